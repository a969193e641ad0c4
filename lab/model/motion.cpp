#include "lab/model/motion.h"

#include "common/physics.h"

namespace orvanel {

void MotionStep(GasModel& m, float& impulse) {
    const Bodies bodies = m.bodies();
    const int count = m.particleCount;
    // Built before anything moves: every later particle is still where the grid has it.
    const ContactRule rule = m.realCollisions ? ContactRule::kElastic : ContactRule::kExchangeAxes;
    LaterContacts contacts(bodies, count, m.diameter, rule);
    for (int i = 0; i < count; ++i) {
        contacts.collide(i);
        MoveBall(m, i, impulse);
    }
}

}  // namespace orvanel
