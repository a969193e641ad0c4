#include "lab/model/motion.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lab/model/particles.h"
#include "lab/tools/tools_menu.h"
#include "tests/support/all_pairs.h"
#include "tests/support/fakes.h"

namespace orvanel {
namespace {

// The tick as first written: every particle against every later one.
void AllPairsMotionStep(GasModel& m, float& impulse) {
    const Bodies bodies = m.bodies();
    const int count = m.particleCount;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        testing::AllPairsCollideWithLater(bodies, i, count, m.diameter);
        ReflectAndMove(m.posX[k], m.velX[k], 0, m.boxWidth - m.diameter, impulse);
        ReflectAndMove(m.posY[k], m.velY[k], 0, m.boxHeight - m.diameter, impulse);
        ReflectAndMove(m.posZ[k], m.velZ[k], 0, m.boxDepth - m.diameter, impulse);
        ProjectBall(m, i);
    }
}

bool SameBits(const GasModel& a, const GasModel& b) {
    const auto same = [](const auto& x, const auto& y) {
        return std::memcmp(x.data(), y.data(), sizeof(x)) == 0;
    };
    return same(a.posX, b.posX) && same(a.posY, b.posY) && same(a.posZ, b.posZ) &&
           same(a.velX, b.velX) && same(a.velY, b.velY) && same(a.velZ, b.velZ) &&
           same(a.drawSize, b.drawSize) && same(a.drawLeft, b.drawLeft) &&
           same(a.drawTop, b.drawTop);
}

// The lab's tick against the loop over all pairs, tick by tick, in the conditions that crowd
// the particles most: every position, velocity, projection and the wall impulse bit for bit.
TEST(MotionStep, BitForBitTheLoopOverAllPairs) {
#ifdef NDEBUG
    const int ticks = 20000;
#else
    const int ticks = 1000;  // the sanitizer build checks the memory, not the long run
#endif
    struct Case {
        const char* name;
        int count;
        float edge;   // the cube after the particles were placed in the default one
        float ratio;  // the diameter choice
        int fineSteps;
    };
    const Case cases[] = {
        {"default box", 343, 7000, 1, 0},       {"smallest cube", 343, 1200, 1, 0},
        {"393 particles", 393, 7000, 1, 0},     {"diameter 2:1", 343, 7000, 2, 0},
        {"(+) thirty times", 343, 7000, 1, 30},
    };
    for (const Case& c : cases) {
        GasModel fast;
        SetModelDefaults(fast);
        SetCubeEdge(fast, 7000);
        fast.requestedCount = static_cast<float>(c.count);
        ChooseDiameterRatio(fast, c.ratio);
        for (int n = 0; n < c.fineSteps; ++n) FineTuneDiameter(fast, 1.01);
        MixRandom random{4242};
        testing::FakeClock clock;
        PlaceParticles(fast, random, clock);
        SetCubeEdge(fast, c.edge);
        GasModel reference = fast;
        float impulseFast = 0, impulseReference = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            MotionStep(fast, impulseFast);
            AllPairsMotionStep(reference, impulseReference);
            ASSERT_TRUE(SameBits(fast, reference)) << c.name << ", tick " << tick;
            ASSERT_EQ(std::memcmp(&impulseFast, &impulseReference, sizeof(float)), 0)
                << c.name << ", tick " << tick;
        }
    }
}

}  // namespace
}  // namespace orvanel
