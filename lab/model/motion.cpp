#include "lab/model/motion.h"

#include "common/physics.h"
#include "lab/model/hard_spheres.h"

namespace orvanel {

void MotionStep(GasModel& m, float& impulse) {
    if (m.realCollisions) {
        HardSphereStep(m, impulse);
        return;
    }
    const Bodies bodies = m.bodies();
    const int count = m.particleCount;
    // Built before anything moves: every later particle is still where the grid has it.
    LaterContacts contacts(bodies, count, m.diameter, ContactRule::kExchangeAxes);
    for (int i = 0; i < count; ++i) {
        contacts.collide(i);
        MoveBall(m, i, impulse);
    }
}

}  // namespace orvanel
