#include "common/ball_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/fakes.h"

namespace orvanel {
namespace {

// The three animations start bit for bit as they always have only while every ball takes its
// draws in the same order: the caller's own draw, x, y, z, the two angles, the caller's speed
// (which may draw, as the lab's speed table does), then the axis order.
TEST(PlaceBalls, DrawsInTheOrderEveryAnimationRelies) {
    const std::vector<float> script = {
        0.33f, 0.1f, 0.1f, 0.1f, 0.3f, 0.6f, 0.9f, 0.05f,   // ball 0
        0.66f, 0.8f, 0.8f, 0.8f, 0.7f, 0.2f, 0.5f, 0.95f};  // ball 1, far from ball 0
    testing::ScriptedRandom random(script);
    testing::FakeClock clock;
    BallSet b;
    b.boxWidth = b.boxHeight = b.boxDepth = 7000;
    b.diameter = 128;
    std::vector<float> ownDraws;
    PlaceBalls(
        b, 2, random, clock,
        [&random](int i) {
            EXPECT_EQ(random.draws(), 8u * i + 6) << i;
            return 100 + 1000 * random.next();
        },
        [&](int i) {
            EXPECT_EQ(random.draws(), 8u * i) << i;
            ownDraws.push_back(random.next());
        });
    EXPECT_EQ(random.draws(), 16u);
    EXPECT_EQ(random.reseeds, 3);  // before the placements and before each direction
    EXPECT_EQ(ownDraws, (std::vector<float>{0.33f, 0.66f}));
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float* s = script.data() + 8 * i;
        EXPECT_EQ(b.posX[k], std::floor((7000 - 128 - 1) * s[1])) << i;
        EXPECT_EQ(b.posY[k], std::floor((7000 - 128 - 1) * s[2])) << i;
        EXPECT_EQ(b.posZ[k], std::floor((7000 - 128 - 1) * s[3])) << i;
        testing::ScriptedRandom angles({s[4], s[5]});
        const DirectionCosines c = DrawDirectionCosines(angles);
        testing::ScriptedRandom order({s[7]});
        float vx, vy, vz;
        OrientVelocity(100 + 1000 * s[6], c, DrawAxisOrder(order), vx, vy, vz);
        EXPECT_EQ(b.velX[k], vx) << i;
        EXPECT_EQ(b.velY[k], vy) << i;
        EXPECT_EQ(b.velZ[k], vz) << i;
    }
}

TEST(ProjectBall, ABallThatFillsTheDepthIsDrawnOnTheFrontFace) {
    const struct {
        float depth, z;
        float size, left, top;
    } cases[] = {
        {7000, 0, 128, 100, 1950},        // front of a deep box
        {7000, 6872, 102.4f, 1850, 200},  // back of a deep box
        {128, 0, 128, 100, 1950},         // no depth left: the front face
        {100, 50, 128, 100, 1950},        // narrower than the ball: the front face
    };
    for (const auto& c : cases) {
        BallSet b;
        b.diameter = 128;
        b.boxDepth = c.depth;
        SetDepthOffsets(b, 1750, 1750);
        b.posX[3] = 100, b.posY[3] = 200, b.posZ[3] = c.z;
        ProjectBall(b, 3);
        EXPECT_NEAR(b.drawSize[3], c.size, 1e-3) << c.depth << " " << c.z;
        EXPECT_NEAR(b.drawLeft[3], c.left, 1e-2) << c.depth << " " << c.z;
        EXPECT_NEAR(b.drawTop[3], c.top, 1e-2) << c.depth << " " << c.z;
    }
}

}  // namespace
}  // namespace orvanel
