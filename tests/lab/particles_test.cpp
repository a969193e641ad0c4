#include "lab/model/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "lab/model/gas_laws.h"
#include "lab/model/motion.h"
#include "lab/model/speed_distribution.h"
#include "tests/support/fakes.h"

namespace orvanel {
namespace {

using testing::FakeClock;
using testing::ScriptedRandom;

int RangeOf(int speed) { return speed == 10 ? 0 : (speed - 1) / 10; }

TEST(BuildSpeedTable, BandsFromBothEndsTowardsTheMiddle) {
    GasModel m;
    MixRandom random(99);
    FakeClock clock;
    BuildSpeedTable(m, random, clock);
    std::map<int, int> perRange;
    for (int i = 0; i < 400; ++i) {
        const int s = m.speedTable[static_cast<std::size_t>(i)];
        ++perRange[RangeOf(s)];
        // Index bands: 0..7, 8..23, 24..55, 56..119, 120..199 and their mirrors.
        const int fromEnd = i < 200 ? i : 399 - i;
        const int band = fromEnd < 8     ? 0
                         : fromEnd < 24  ? 1
                         : fromEnd < 56  ? 2
                         : fromEnd < 120 ? 3
                                         : 4;
        EXPECT_EQ(RangeOf(s), i < 200 ? band : 9 - band) << i << " " << s;
    }
    const std::map<int, int> expected = {{0, 8},  {1, 16}, {2, 32}, {3, 64}, {4, 80},
                                         {5, 80}, {6, 64}, {7, 32}, {8, 16}, {9, 8}};
    EXPECT_EQ(perRange, expected);
    EXPECT_EQ(m.speedTable[400], 0);
}

TEST(BuildSpeedTable, ExtremeDrawsGiveTheBandLimits) {
    FakeClock clock;
    for (auto [draw, low1, high0] : {std::tuple{0.0f, 11, 91}, std::tuple{0.99999f, 20, 100}}) {
        GasModel m;
        ScriptedRandom random({draw});
        BuildSpeedTable(m, random, clock);
        EXPECT_EQ(m.speedTable[0], 10);  // band 0's low end takes no draw
        EXPECT_EQ(m.speedTable[399], high0);
        EXPECT_EQ(m.speedTable[8], low1);
        EXPECT_EQ(random.draws(), 392u);  // 200 high ends + 192 low ends
        EXPECT_EQ(random.reseeds, 1);
    }
}

GasModel Cube(float edge, int count, float diameter = 128, float ratio = 1) {
    GasModel m;
    SetCubeEdge(m, edge);
    m.requestedCount = static_cast<float>(count);
    m.diameterSetting = diameter;
    m.diameterRatio = ratio;
    return m;
}

// Table value of a speed at the default size's scale, v = table value / 58 x 128; -1 when the
// speed is none of them.
double TableValueOf(const GasModel& m, int i) {
    const auto k = static_cast<std::size_t>(i);
    const double speed =
        std::sqrt(m.velX[k] * m.velX[k] + m.velY[k] * m.velY[k] + m.velZ[k] * m.velZ[k]);
    const double value = speed * 58 / 128;
    return std::fabs(value - std::round(value)) < 1e-3 ? std::round(value) : -1;
}

// The lab's temperature comes from the clock alone: the speeds per tick, and so the kinetic
// energy, must be the same at every size, fine-tuned ones included.
TEST(PlaceParticles, SpeedsComeFromTheTableWithoutReplacementAtEverySize) {
    const std::pair<float, float> sizes[] = {
        {1, 128}, {0.5f, 64}, {1.5f, 192}, {2, 256}, {2, 256 * 1.01f * 1.01f}, {1, 128 * 0.99f}};
    for (auto [ratio, diameter] : sizes) {
        GasModel m = Cube(7000, 343, diameter, ratio);
        MixRandom random(3);
        FakeClock clock;
        PlaceParticles(m, random, clock);
        EXPECT_EQ(m.particleCount, 343);
        EXPECT_EQ(m.diameter, diameter);
        int taken = 0;
        for (int i = 0; i < 400; ++i) taken += m.speedTable[static_cast<std::size_t>(i)] == 0;
        EXPECT_EQ(taken, 343);
        for (int i = 0; i < m.particleCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double value = TableValueOf(m, i);
            EXPECT_GE(value, 10) << ratio << " " << diameter << " particle " << i;
            EXPECT_LE(value, 100) << ratio << " " << diameter << " particle " << i;
            EXPECT_GE(m.posX[k], 0);
            EXPECT_LE(m.posX[k], 7000 - diameter - 1);
            EXPECT_EQ(m.posZ[k], std::floor(m.posZ[k]));
        }
    }
}

// The speed table's ten ranges hold 8, 16, 32, 64, 80, 80, 64, 32, 16 and 8 of its 400 entries.
// Drawn one from each of N equal slices of the sorted table, every count keeps that bell: each
// range gets its share of N to within the two slices that straddle its ends. A plain draw misses
// some range's share by 2 or more at nearly every setup.
TEST(PlaceParticles, EveryCountGetsTheTablesBell) {
    const double share[10] = {8, 16, 32, 64, 80, 80, 64, 32, 16, 8};
    for (int count : {14, 25, 43, 64, 125, 216, 343}) {
        for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
            GasModel m = Cube(7000, count);
            MixRandom random(seed);
            FakeClock clock;
            PlaceParticles(m, random, clock);
            int perRange[10] = {};
            for (int i = 0; i < count; ++i)
                ++perRange[RangeOf(static_cast<int>(TableValueOf(m, i)))];
            for (int r = 0; r < 10; ++r) {
                EXPECT_LT(std::fabs(perRange[r] - count * share[r] / 400), 2)
                    << count << " particles, seed " << seed << ", range " << r;
            }
        }
    }
}

// Kinetic theory's pressure is N m <v^2> / 3V: a setup's <v^2> is its pressure. The entries
// drawn must have their table's, and 50 setups of 64 particles must agree to within 1 %.
TEST(PlaceParticles, EverySetupHasTheTablesMeanSquare) {
    std::vector<double> meanSquares;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        GasModel m = Cube(7000, 64);
        MixRandom random(seed);
        FakeClock clock;
        PlaceParticles(m, random, clock);
        // The same table again: the setup builds it first, from the same generator and clock.
        GasModel built;
        MixRandom again(seed);
        BuildSpeedTable(built, again, clock);
        double drawn = 0, table = 0;
        for (int j = 0; j < 400; ++j) {
            const double v = built.speedTable[static_cast<std::size_t>(j)];
            table += v * v / 400;
            if (m.speedTable[static_cast<std::size_t>(j)] == 0) drawn += v * v / 64;
        }
        EXPECT_NEAR(drawn / table, 1, 0.01) << "seed " << seed;
        double particles = 0;
        for (double v : ParticleSpeeds(m)) particles += v * v / 64;
        meanSquares.push_back(particles);
    }
    const auto spread = SpreadOf(meanSquares);
    ASSERT_TRUE(spread);
    EXPECT_LT(spread->sdPercent, 1);
}

TEST(PlaceParticles, ExhaustedDrawsStillGiveEveryParticleASpeed) {
    GasModel m = Cube(7000, 400);
    MixRandom random(11);
    FakeClock clock;
    PlaceParticles(m, random, clock);
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(m.speedTable[static_cast<std::size_t>(i)], 0) << i;
        const auto k = static_cast<std::size_t>(i);
        EXPECT_GT(std::fabs(m.velX[k]) + std::fabs(m.velY[k]) + std::fabs(m.velZ[k]), 0) << i;
    }
}

// Particles added to a moving gas: the others untouched, the new ones clear of every other,
// with speeds of the table's entries not yet given out, and the gas's <v^2>, so that its
// pressure grows with the number alone; as many as the shapes and the packing limit allow.
TEST(AddParticles, NewParticlesJoinAtTheGassOwnMeanSquareWithoutMovingTheOthers) {
    for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        GasModel m = Cube(3000, 125);
        MixRandom random(seed);
        FakeClock clock;
        PlaceParticles(m, random, clock);
        float impulse = 0;
        for (int t = 0; t < 20; ++t) MotionStep(m, impulse);  // a gas that has moved
        const GasModel before = m;
        ASSERT_EQ(ParticlesToAdd(m, 10), 10);
        AddParticles(m, 10, random, clock);
        ASSERT_EQ(m.particleCount, 135);
        for (std::size_t i = 0; i < 125; ++i) {
            EXPECT_EQ(m.posX[i], before.posX[i]);
            EXPECT_EQ(m.velZ[i], before.velZ[i]);
        }
        int given = 0;
        for (int j = 0; j < 400; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (before.speedTable[k] != 0 && m.speedTable[k] == 0) ++given;
            EXPECT_TRUE(before.speedTable[k] != 0 || m.speedTable[k] == 0) << j;
        }
        EXPECT_EQ(given, 10);
        const double d2 = 128.0 * 128;
        for (std::size_t i = 125; i < 135; ++i) {
            EXPECT_GE(TableValueOf(m, static_cast<int>(i)), 10) << i;
            EXPECT_LE(m.posY[i], 3000 - 128 - 1);
            for (std::size_t j = 0; j < i; ++j) {
                const double dx = m.posX[i] - m.posX[j], dy = m.posY[i] - m.posY[j],
                             dz = m.posZ[i] - m.posZ[j];
                EXPECT_GE(dx * dx + dy * dy + dz * dz, d2) << i << " overlaps " << j;
            }
        }
        const std::vector<double> all = ParticleSpeeds(m);
        double old = 0, added = 0;
        for (std::size_t i = 0; i < all.size(); ++i) (i < 125 ? old : added) += all[i] * all[i];
        EXPECT_NEAR(added / 10 / (old / 125), 1, 0.01);
    }
}

TEST(AddParticles, AsManyAsTheShapesAndThePackingLimitAllow) {
    GasModel m = Cube(7000, 395);
    MixRandom random(4);
    FakeClock clock;
    PlaceParticles(m, random, clock);
    EXPECT_EQ(ParticlesToAdd(m, 10), 5);
    AddParticles(m, 10, random, clock);
    EXPECT_EQ(m.particleCount, 400);
    EXPECT_EQ(ParticlesToAdd(m, 10), 0);
    // In the smallest box that holds 125, ten more would fill more than the limit.
    GasModel full = Cube(SmallestEdge(125, 256), 125, 256, 2);
    PlaceParticles(full, random, clock);
    EXPECT_EQ(ParticlesToAdd(full, 10), 0);
    SetCubeEdge(full, SmallestEdge(135, 256));
    EXPECT_EQ(ParticlesToAdd(full, 10), 10);
}

TEST(FreeVolumeText, ParticlesOwnVolumeIsSubtracted) {
    const std::tuple<float, int, const char*> cases[] = {
        {7000, 125, " 3244"}, {1200, 125, " 11"}, {7000, 0, " 3245"}, {1200, 400, " 8"}};
    for (const auto& [edge, count, text] : cases) {
        GasModel m = Cube(edge, count);
        m.particleCount = static_cast<std::int16_t>(count);
        EXPECT_EQ(FreeVolumeText(m), text) << edge << " " << count;
    }
}

// The smallest edge that count and diameter allow: the first whole edge with the packing
// fraction at most 0.49 and a free volume that reads at least 1 (which binds only for few small
// particles). 400 particles of "1,5:1" and "2:1" in the 1200 cube read -5 and -27; they need
// larger cubes, while the default diameter fits even 400 in the smallest cube the bar offers.
TEST(SmallestEdge, TheFirstEdgeWithinThePackingLimit) {
    const std::tuple<int, float, float> cases[] = {
        {400, 128, 1093}, {400, 192, 1639}, {400, 256, 2185},
        {393, 192, 1630}, {14, 64, 438},    {64, 128, 652},
        {14, 2000, 6929}, {400, 820, 6997}, {125, 256 * 1.01f, 1581},
        {0, 128, 497},    {1, 6000, 12135},
    };
    for (const auto& [count, diameter, edge] : cases) {
        SCOPED_TRACE(::testing::Message() << count << " of " << diameter);
        const float smallest = SmallestEdge(count, diameter);
        EXPECT_EQ(smallest, edge);
        for (float e : {smallest - 1, smallest}) {
            GasModel m = Cube(e, count, diameter);
            m.diameter = diameter;
            m.particleCount = static_cast<std::int16_t>(count);
            const bool fits =
                PackingFraction(count, diameter, e) <= kMaxPackingFraction && FreeVolume(m) >= 1;
            EXPECT_EQ(fits, e == smallest)
                << e << ": packing " << PackingFraction(count, diameter, e) << ", volume "
                << FreeVolume(m);
        }
    }
    // There the spheres' own volume is 86 % and 203 % of the whole cube, 145 % and 418 % of the
    // cube their centres reach.
    EXPECT_NEAR(PackingFraction(400, 192, 1200), 1.45, 0.01);
    EXPECT_NEAR(PackingFraction(400, 256, 1200), 4.18, 0.01);
    EXPECT_EQ(PackingFraction(1, 128, 128), std::numeric_limits<double>::infinity());
}

TEST(MotionStep, EveryParticleStaysInsideTheShrunkCube) {
    GasModel m = Cube(7000, 216);
    MixRandom random(5);
    FakeClock clock;
    PlaceParticles(m, random, clock);
    SetCubeEdge(m, 1200);
    float impulse = 0;
    for (int t = 0; t < 50; ++t) MotionStep(m, impulse);
    for (int i = 0; i < m.particleCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (float p : {m.posX[k], m.posY[k], m.posZ[k]}) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 1200 - 128);
        }
    }
    EXPECT_GT(impulse, 0);
}

}  // namespace
}  // namespace orvanel
