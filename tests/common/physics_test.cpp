#include "common/physics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/support/fakes.h"

namespace orvanel {
namespace {

struct Pair {
    std::array<float, 3> x{}, y{}, z{}, vx{}, vy{}, vz{};
    Bodies bodies() { return {x.data(), y.data(), z.data(), vx.data(), vy.data(), vz.data()}; }
};

TEST(ReflectAndMove, ParticleCrossingAWallIsPutOnItThenTurned) {
    float x = 5, v = -20, impulse = 0;
    ReflectAndMove(x, v, 0, 6872, impulse);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(v, -20);
    EXPECT_EQ(impulse, 0);
    ReflectAndMove(x, v, 0, 6872, impulse);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(v, 20);
    EXPECT_EQ(impulse, 40);
}

TEST(ReflectAndMove, OnTheWallMovingAwayTurnsTwiceOverTwoTicks) {
    // A body on the upper wall moving away is reversed into the wall, clamped, and reversed
    // again next tick: both reversals count.
    float x = 100, v = -10, impulse = 0;
    ReflectAndMove(x, v, -1000, 100, impulse);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(v, 10);
    ReflectAndMove(x, v, -1000, 100, impulse);
    EXPECT_EQ(x, 90);
    EXPECT_EQ(v, -10);
    EXPECT_EQ(impulse, 40);
}

TEST(CollideWithLater, ExchangesAndSeparatesAlongTheLineOfCentres) {
    Pair p;
    p.x = {1000, 1100};
    p.vx = {30, -12.5f};
    CollideWithLater(p.bodies(), 0, 2, 128);
    EXPECT_EQ(p.vx[0], -12);  // -12.5 rounded half to even
    EXPECT_EQ(p.vx[1], 30);
    EXPECT_FLOAT_EQ(p.x[0], 972);
    EXPECT_EQ(p.x[1], 1100);
}

TEST(CollideWithLater, RoundingOfTheHandedComponent) {
    const std::pair<float, float> cases[] = {{282.5f, 282}, {283.5f, 284}, {-0.5f, 0}};
    for (const auto& [given, received] : cases) {
        Pair p;
        p.x = {0, 128};  // touching counts as a contact
        p.vx = {7.25f, given};
        CollideWithLater(p.bodies(), 0, 2, 128);
        EXPECT_EQ(p.vx[0], received) << given;
        EXPECT_EQ(p.vx[1], 7.25f) << given;  // the later body's component is not rounded
    }
}

TEST(CollideWithLater, ApartAndCoincidentBodiesAreLeftAlone) {
    for (float gap : {0.0f, 128.5f}) {
        Pair p;
        p.x = {500, 500 + gap};
        p.vx = {1, 2};
        CollideWithLater(p.bodies(), 0, 2, 128);
        EXPECT_EQ(p.vx[0], 1) << gap;
        EXPECT_EQ(p.x[0], 500) << gap;
    }
}

TEST(CollideWithLater, ThreeBodiesUseTheStateLeftByTheEarlierContact) {
    Pair p;
    p.x = {1000, 1100, 900};
    p.vx = {10, 20, 30};
    CollideWithLater(p.bodies(), 0, 3, 128);
    // First contact with 1: body 0 takes 20, moves to 972. Then body 2 at 72 from it: takes 30.
    EXPECT_EQ(p.vx[1], 10);
    EXPECT_EQ(p.vx[2], 20);
    EXPECT_EQ(p.vx[0], 30);
    EXPECT_FLOAT_EQ(p.x[0], 900 + 128);
}

TEST(PlaceWithoutOverlap, GivesUpAfterNineFailedDraws) {
    // Every draw lands at the same spot: the second body overlaps the first nine times.
    testing::ScriptedRandom random({0.5f});
    Pair p;
    PlaceWithoutOverlap(p.bodies(), 0, 128, 7000, 7000, 7000, random);
    EXPECT_EQ(random.draws(), 3u);
    PlaceWithoutOverlap(p.bodies(), 1, 128, 7000, 7000, 7000, random);
    EXPECT_EQ(random.draws(), 3u + 27u);
    EXPECT_EQ(p.x[1], p.x[0]);
    EXPECT_EQ(p.x[0], std::floor((7000 - 128 - 1) * 0.5f));
}

TEST(Direction, CosinesFormAUnitVectorAndAxisOrderIsOneToSix) {
    MixRandom random(7);
    for (int k = 0; k < 2000; ++k) {
        const DirectionCosines c = DrawDirectionCosines(random);
        const double norm = c.c1 * c.c1 + c.c2 * c.c2 + c.c3 * c.c3;
        EXPECT_GE(c.c3, 0);
        if (c.c3 != 1.0f) {
            EXPECT_NEAR(norm, 1.0, 1e-5);
        }
        const int order = DrawAxisOrder(random);
        EXPECT_GE(order, 1);
        EXPECT_LE(order, 6);
    }
}

TEST(OrientVelocity, AxisOrderTable) {
    const DirectionCosines c{1, 2, 3};
    const std::array<std::array<float, 3>, 6> expected = {
        {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};
    for (int r = 1; r <= 6; ++r) {
        float vx, vy, vz;
        OrientVelocity(10, c, r, vx, vy, vz);
        EXPECT_EQ((std::array<float, 3>{vx, vy, vz}),
                  (std::array<float, 3>{expected[r - 1][0] * 10, expected[r - 1][1] * 10,
                                        expected[r - 1][2] * 10}))
            << r;
    }
}

TEST(Project, FrontAndBackFaces) {
    const float angle = std::atan(1.0f);
    const float length = std::sqrt(2.0f) * 1750;
    const Projection front = Project(100, 200, 0, 6872, length, angle, 1750, 128);
    EXPECT_FLOAT_EQ(front.size, 128);
    EXPECT_FLOAT_EQ(front.left, 100);
    EXPECT_FLOAT_EQ(front.top, 1950);
    const Projection back = Project(100, 200, 6872, 6872, length, angle, 1750, 128);
    EXPECT_NEAR(back.size, 102.4, 1e-3);
    EXPECT_NEAR(back.left, 1850, 1e-2);
    EXPECT_NEAR(back.top, 200, 1e-2);
}

TEST(MixRandom, ReseedingNeverRestartsASequence) {
    MixRandom random(1);
    random.randomize(43200.5f);
    const float a = random.next();
    random.randomize(43200.5f);
    const float b = random.next();
    EXPECT_NE(a, b);
    for (int k = 0; k < 10000; ++k) {
        const float v = random.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace orvanel
