#include "lab/model/motion.h"

#include "common/physics.h"
#include "lab/model/particles.h"

namespace orvanel {

void MotionStep(GasModel& m, float& impulse) {
    const Bodies bodies = m.bodies();
    const int count = m.particleCount;
    const float limitX = m.boxWidth - m.diameter;
    const float limitY = m.boxHeight - m.diameter;
    const float limitZ = m.boxDepth - m.diameter;
    // Built before anything moves: every later particle is still where the grid has it.
    const ContactRule rule = m.realCollisions ? ContactRule::kElastic : ContactRule::kExchangeAxes;
    LaterContacts contacts(bodies, count, m.diameter, rule);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        contacts.collide(i);
        ReflectAndMove(m.posX[k], m.velX[k], 0, limitX, impulse);
        ReflectAndMove(m.posY[k], m.velY[k], 0, limitY, impulse);
        ReflectAndMove(m.posZ[k], m.velZ[k], 0, limitZ, impulse);
        ProjectParticle(m, i);
    }
}

}  // namespace orvanel
