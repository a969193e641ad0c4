// The decorative balls: limits of their space, the pair rule, their colours and speed, and the
// re-stacking that puts the nearer of two overlapping balls on top.
#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>

#include "launcher/menu/deco_balls.h"
#include "tests/launcher/models_fixture.h"
#include "tests/support/wait.h"

namespace orvanel::testing {
namespace {

struct WallCase {
    const char* name;
    int axis;  // 0 x, 1 y, 2 z
    float scale;
    float position, velocity;
    int steps;
    float expectedPosition, expectedVelocity;
};

class DecoWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(DecoWalls, TurnAtOrBeyondALimitThenMoveAndClamp) {
    const WallCase& c = GetParam();
    DecoBalls b;
    SetDecoGeometry(b);
    if (c.scale != 1) ScaleDecoGeometry(b, c.scale);
    DeriveDecoProjection(b);
    std::array<float, kParticleSlots>* pos[3] = {&b.posX, &b.posY, &b.posZ};
    std::array<float, kParticleSlots>* vel[3] = {&b.velX, &b.velY, &b.velZ};
    for (int a = 0; a < 3; ++a) (*pos[a])[0] = 2000;
    (*pos[c.axis])[0] = c.position;
    (*vel[c.axis])[0] = c.velocity;
    for (int s = 0; s < c.steps; ++s) MoveBall(b, 0);
    EXPECT_FLOAT_EQ((*pos[c.axis])[0], c.expectedPosition);
    EXPECT_FLOAT_EQ((*vel[c.axis])[0], c.expectedVelocity);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DecoWalls,
    ::testing::Values(WallCase{"LowXBouncesIn", 0, 1, -1000, -400, 1, -600, 400},
                      WallCase{"LowXTurnsWhateverTheSign", 0, 1, -1000, 400, 1, -1000, -400},
                      WallCase{"PushedPastLowXTurnsTwice", 0, 1, -1100, 400, 2, -600, 400},
                      WallCase{"HighX", 0, 1, 4600, 400, 1, 4200, -400},
                      WallCase{"HighXClamps", 0, 1, 4500, 400, 1, 4600, 400},
                      WallCase{"LowY", 1, 1, -1500, -400, 1, -1100, 400},
                      WallCase{"HighY", 1, 1, 4600, 10, 1, 4590, -10},
                      WallCase{"FrontZ", 2, 1, 0, -400, 1, 400, 400},
                      WallCase{"BackZClamps", 2, 1, 4500, 400, 1, 4600, 400},
                      WallCase{"UpperLimitFollowsScale", 0, 1.125f, 5175, 10, 1, 5165, -10},
                      WallCase{"LowerLimitDoesNotScale", 0, 0.78125f, -1000, -10, 1, -990, 10},
                      WallCase{"LowYDoesNotScale", 1, 1.125f, -1500, -10, 1, -1490, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct PairCase {
    const char* name;
    float separation;  // along x, centre to centre
    float laterVX;
    float expectedEarlierVX, expectedLaterVX;
};

class DecoPairs : public ModelsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DecoPairs, TouchingBallsSwapVelocitiesTheEarlierRounded) {
    const PairCase& c = GetParam();
    Start();
    UseBalls(2);
    PutBall(0, 1000, 1000, 1000, 5);
    PutBall(1, 1000 + c.separation, 1000, 1000, c.laterVX);
    window->tmrRellotge_Timer();
    EXPECT_FLOAT_EQ(window->balls.velX[0], c.expectedEarlierVX);
    EXPECT_FLOAT_EQ(window->balls.velX[1], c.expectedLaterVX);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DecoPairs,
                         ::testing::Values(PairCase{"TouchingHalfDown", 400, 282.5f, 282, 5},
                                           PairCase{"TouchingHalfUp", 400, 283.5f, 284, 5},
                                           PairCase{"Overlapping", 100, -7.25f, -7, 5},
                                           PairCase{"Apart", 400.5f, 283.5f, 5, 283.5f},
                                           PairCase{"Coincident", 0, 283.5f, 5, 283.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelsFixture, BallColoursVaryOnlyInBlueFromOneTo255) {
    for (float draw : {0.0f, 0.99999f}) {
        random = std::make_unique<ScriptedRandom>(std::vector<float>{draw});
        Start();
        for (int i = 0; i < 100; ++i) {
            const PictureBox::Shape& s = window->Caja->shape(window->Cercle[i]);
            EXPECT_EQ(s.fillColor, QColor(75, 175, draw == 0 ? 1 : 255));
            EXPECT_EQ(s.borderColor, s.fillColor);
            EXPECT_TRUE(s.visible);
        }
        for (int i = 100; i < 400; ++i)
            EXPECT_FALSE(window->Caja->shape(window->Cercle[i]).visible);
    }
}

TEST_F(ModelsFixture, EveryBallStartsAtOneDiameterPerStepInsideTheBox) {
    for (ScreenScale scale : {ScreenScale{}, ScreenScale{1.125f, true}}) {
        Start(scale);
        const DecoBalls& b = window->balls;
        for (int i = 0; i < b.decoCount; ++i) {
            const double speed =
                std::sqrt(b.velX[i] * b.velX[i] + b.velY[i] * b.velY[i] + b.velZ[i] * b.velZ[i]);
            // Longer only where rounding leaves nothing for the third cosine.
            EXPECT_GE(speed, b.diameter * 0.9999);
            for (float v : {b.posX[i], b.posY[i], b.posZ[i]}) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, b.boxWidth - b.diameter - 1);
                EXPECT_EQ(v, std::floor(v));
            }
        }
    }
}

// A real mouse over the box sends a move every 8-16 ms. The moves resume a frozen animation and
// must do nothing to a running one: restarting its 50 ms timer on each would hold off every tick.
TEST_F(ModelsFixture, MouseMovesOverTheBoxDoNotHoldUpRunningBalls) {
    Start();
    window->tmrRellotge->start();
    int ticks = 0;
    QObject::connect(window->tmrRellotge, &QTimer::timeout, [&ticks] { ++ticks; });
    const DecoBalls before = window->balls;
    // A move at least every 20 ms, more often than the timer's interval, until it has ticked.
    EXPECT_TRUE(WaitUntil([&] {
        SendMouse(window->Caja, QEvent::MouseMove);
        return ticks >= 5;
    }));
    EXPECT_GE(ticks, 5);
    int moved = 0;
    for (int i = 0; i < before.decoCount; ++i) moved += window->balls.posX[i] != before.posX[i];
    EXPECT_GT(moved, 0);
}

struct DepthCase {
    const char* name;
    float z0, z1;     // depths of balls 0 and 1, drawn overlapping
    int expectedTop;  // the ball drawn on top afterwards
};

class DepthOrder : public ModelsFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrder, NearerOfTwoOverlappingBallsEndsOnTop) {
    const DepthCase& c = GetParam();
    Start();
    UseBalls(2);
    // Same drawn corner whatever the depth: x and y make up for the projection's shift.
    const float t0 = c.z0 / 4600, t1 = c.z1 / 4600;
    PutBall(0, 1000 - 1000 * t0, 1000 + 1000 * t0, c.z0);
    PutBall(1, 1100 - 1000 * t1, 1000 + 1000 * t1, c.z1);
    // Start from the opposite stacking, so the re-stacking has to move something.
    window->Caja->zOrder(window->Cercle[static_cast<std::size_t>(1 - c.expectedTop)], 0);
    window->OrderDecoBallsByDepth();
    EXPECT_GT(StackPosition(c.expectedTop), StackPosition(1 - c.expectedTop));
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthOrder,
                         ::testing::Values(DepthCase{"EqualSizesLowerIndexToBack", 2000, 2000, 1},
                                           DepthCase{"FirstNearerOnTop", 0, 4600, 0},
                                           DepthCase{"SecondNearerOnTop", 4600, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelsFixture, BallsApartOnScreenKeepTheirStacking) {
    Start();
    UseBalls(2);
    PutBall(0, 0, 0, 0);
    PutBall(1, 2000, 2000, 0);
    window->Caja->zOrder(window->Cercle[0], 0);
    window->OrderDecoBallsByDepth();
    EXPECT_GT(StackPosition(0), StackPosition(1));
}

}  // namespace
}  // namespace orvanel::testing
