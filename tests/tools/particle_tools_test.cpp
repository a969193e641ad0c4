#include "lab/tools/particle_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lab/model/particles.h"

namespace orvanel {
namespace {

// A 7000 cube with its start-up canvas and depth axis, and `count` particles far apart.
GasModel Cube(int count) {
    GasModel m;
    SetCubeEdge(m, 7000);
    m.canvasWidth = 8750;
    m.canvasHeight = 8750;
    m.diameter = 128;
    m.particleCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m.posX[k] = static_cast<float>(200 * (i % 20));
        m.posY[k] = static_cast<float>(200 * (i / 20));
        m.posZ[k] = 1000;
        ProjectBall(m, i);
    }
    return m;
}

void Draw(GasModel& m, int i, float left, float top, float size) {
    const auto k = static_cast<std::size_t>(i);
    m.drawLeft[k] = left;
    m.drawTop[k] = top;
    m.drawSize[k] = size;
}

TEST(HitParticle, FindsTheFirstSquareHoldingThePointEdgesIncluded) {
    GasModel m = Cube(3);
    Draw(m, 0, 1000, 1000, 100);
    Draw(m, 1, 1050, 1050, 100);  // overlaps 0 from (1050, 1050) to (1100, 1100)
    Draw(m, 2, 3000, 3000, 100);
    m.particleCount = 2;  // particle 2 is not in play
    const struct {
        double x, y;
        int hit;
    } cases[] = {
        {1000, 1000, 0},    // top-left corner
        {1100, 1100, 0},    // bottom-right corner, the overlap: the lower index wins
        {1075, 1060, 0},    // inside both
        {1100.5, 1100, 1},  // just past 0's edge, inside 1
        {1150, 1150, 1},    // 1's far corner
        {1150.5, 1150, -1}, {999.5, 1050, -1}, {3050, 3050, -1},  // beyond particleCount
    };
    for (const auto& c : cases) EXPECT_EQ(HitParticle(m, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(ReadoutLabelPlace, FollowsTheParticleUpToTheStartUpCanvasLimits) {
    const struct {
        float scale, canvas, left, top;
        float expectLeft, expectTop;
    } cases[] = {
        // limits 8750 - 3100 = 5650 and 8750 - 250 = 8500
        {1, 8750, 1000, 2000, 1000, 2128},
        {1, 8750, 5649, 8499, 5649, 8627},  // the top test uses the particle's top, not the label's
        {1, 8750, 5650, 8500, 5650, 8500},
        {1, 8750, 7000, 8600, 5650, 8500},
        // scaled layout: 6835.9375 - 2421.875 and 6835.9375 - 195.3125
        {0.78125f, 6835.9375f, 6000, 6700, 4414.0625f, 6640.625f},
    };
    for (const auto& c : cases) {
        GasModel m = Cube(1);
        m.screenScale = c.scale;
        m.canvasWidth = m.canvasHeight = c.canvas;
        Draw(m, 0, c.left, c.top, 120);
        const LabelPlace p = ReadoutLabelPlace(m, 0);
        EXPECT_FLOAT_EQ(p.left, c.expectLeft) << c.left;
        EXPECT_FLOAT_EQ(p.top, c.expectTop) << c.top;
    }
}

TEST(Readings, PositionIsTheCentreFromLeftFloorAndBackRoundedHalfEven) {
    const struct {
        float x, y, z;
        const char* caption;
        const char* row;
    } cases[] = {
        {448, 7000 - 804 - 64, 7000 - 612 - 64, "x: 512, y: 804, z: 612", " 512\t 804\t 612\r\n"},
        {-61.5f, 6933.5f, 6932.5f, "x: 2, y: 2, z: 4", " 2\t 2\t 4\r\n"},  // 2.5, 2.5, 3.5
        {-100, 7000, 0, "x:-36, y:-64, z: 6936", "-36\t-64\t 6936\r\n"},
    };
    for (const auto& c : cases) {
        GasModel m = Cube(1);
        m.posX[0] = c.x;
        m.posY[0] = c.y;
        m.posZ[0] = c.z;
        const Reading r = PositionReading(m, 0);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(RowText(r.row), c.row);
    }
}

TEST(Readings, VelocityIsPerTickTimesHundredScaledWithItsSign) {
    const struct {
        float vx, vy, vz, scale, reference;
        const char* caption;
        const char* row;
    } cases[] = {
        {-0.12f, 0.03f, 0, 128, 128, " Vx:-12 , Vy: 3 , Vz: 0", "-12\t 3\t 0\r\n"},
        {-0.125f, 0.025f, 0.035f, 128, 128, " Vx:-12 , Vy: 2 , Vz: 4", "-12\t 2\t 4\r\n"},
        {1.5f, -2, 221.5f, 256, 128, " Vx: 300 , Vy:-400 , Vz: 44300", " 300\t-400\t 44300\r\n"},
    };
    for (const auto& c : cases) {
        GasModel m = Cube(1);
        m.velX[0] = c.vx;
        m.velY[0] = c.vy;
        m.velZ[0] = c.vz;
        const Reading r = VelocityReading(m, 0, c.scale, c.reference);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(RowText(r.row), c.row);
    }
}

TEST(Tables, HeadersAndRowsEndInCrLf) {
    EXPECT_EQ(AllPositionsHeader(), "   X\t   Y\t   Z\r\n");
    EXPECT_EQ(OnePositionHeader(), "   X\t   Y\t   Z\t\r\n");
    EXPECT_EQ(VelocityHeader(), "   Vx\t   Vy\t   Vz\r\n");

    GasModel m = Cube(400);
    const std::string positions = TableText(AllPositionsTable(m));
    const std::string velocities = TableText(AllVelocitiesTable(m, 128, 128));
    for (const std::string* text : {&positions, &velocities}) {
        int lines = 0;
        for (std::size_t i = 0; i < text->size(); ++i) {
            if ((*text)[i] != '\n') continue;
            ++lines;
            ASSERT_GT(i, 0u);
            EXPECT_EQ((*text)[i - 1], '\r');
        }
        EXPECT_EQ(lines, 401);
        EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
    }
    const std::string firstRows = AllPositionsHeader() + " 64\t 6936\t 5936\r\n";
    EXPECT_EQ(positions.substr(0, firstRows.size()), firstRows);
}

TEST(AllPositionsTable, MovesTheEarlierOfTwoOverlappingParticlesAndListsItMoved) {
    GasModel m = Cube(2);
    m.posX[0] = 3000, m.posY[0] = 3000, m.posZ[0] = 3000;
    m.posX[1] = 3100, m.posY[1] = 3000, m.posZ[1] = 3000;
    const std::string text = TableText(AllPositionsTable(m));
    EXPECT_FLOAT_EQ(m.posX[0], 2972);  // one diameter from particle 1
    EXPECT_FLOAT_EQ(m.posX[1], 3100);  // already one diameter away in its turn
    EXPECT_EQ(text, AllPositionsHeader() + " 3036\t 3936\t 3936\r\n" + " 3164\t 3936\t 3936\r\n");
}

TEST(SeparateAndConfine, MovesOnlyOverlappingNonCoincidentParticlesToOneDiameter) {
    const struct {
        float dx, dy, dz;  // particle 1 relative to particle 0
        float expectX, expectY, expectZ;
    } cases[] = {
        {100, 0, 0, 3100 - 128, 3000, 3000},  // along x: 0 ends 128 from 1
        {0, -64, 0, 3000, 2936 + 128, 3000},
        {60, 80, 0, 3060 - 76.8f, 3080 - 102.4f, 3000},  // distance 100 along (0.6, 0.8)
        {0, 0, 0, 3000, 3000, 3000},                     // coincident: left alone
        {128, 0, 0, 3000, 3000, 3000},                   // touching
        {0, 0, 200, 3000, 3000, 3000},                   // apart
    };
    for (const auto& c : cases) {
        GasModel m = Cube(2);
        m.posX[0] = m.posY[0] = m.posZ[0] = 3000;
        m.posX[1] = 3000 + c.dx, m.posY[1] = 3000 + c.dy, m.posZ[1] = 3000 + c.dz;
        const GasModel before = m;
        SeparateAndConfine(m, 0, 7000, 7000, 7000, 0, 0, 0);
        EXPECT_NEAR(m.posX[0], c.expectX, 1e-3) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_NEAR(m.posY[0], c.expectY, 1e-3);
        EXPECT_NEAR(m.posZ[0], c.expectZ, 1e-3);
        EXPECT_EQ(m.posX[1], before.posX[1]);
        EXPECT_EQ(m.drawSize, before.drawSize);
        EXPECT_EQ(m.velX, before.velX);
    }
}

TEST(SeparateAndConfine, TestsTheDrawnSizeAndResetsXYByDiameterButZByDrawnSize) {
    // Diameter 128, drawn size 120: the tests use 7000 - 120 = 6880.
    const struct {
        float x, y, z;
        float expectX, expectY, expectZ;
    } cases[] = {
        {6875, 6880, 6880, 6875, 6880, 6880},  // out by less than diameter - drawSize: stays
        {6881, 6900, 6881, 6872, 6872, 6880},  // x, y to 7000 - 128; z to 7000 - 120
        {-5, -0.5f, -3, 0, 0, 0},
        {8000, 100, 9000, 6872, 100, 6880},
    };
    for (const auto& c : cases) {
        GasModel m = Cube(1);
        m.posX[0] = c.x, m.posY[0] = c.y, m.posZ[0] = c.z;
        m.drawSize[0] = 120;
        SeparateAndConfine(m, 0, 7000, 7000, 7000, 0, 0, 0);
        EXPECT_FLOAT_EQ(m.posX[0], c.expectX) << c.x;
        EXPECT_FLOAT_EQ(m.posY[0], c.expectY) << c.y;
        EXPECT_FLOAT_EQ(m.posZ[0], c.expectZ) << c.z;
    }
}

TEST(TidyForFreeze, LeavesEveryParticleInsideAndProjectedAtItsPlace) {
    GasModel m = Cube(3);
    m.posX[0] = 7500, m.posY[0] = -40, m.posZ[0] = 6990;
    m.posX[1] = 2000, m.posY[1] = 2000, m.posZ[1] = 2000;
    m.posX[2] = 2050, m.posY[2] = 2000, m.posZ[2] = 2000;
    TidyForFreeze(m);
    EXPECT_FLOAT_EQ(m.posX[0], 6872);
    EXPECT_FLOAT_EQ(m.posY[0], 0);
    EXPECT_LT(m.posZ[0], 6990);
    EXPECT_FLOAT_EQ(m.posX[1], 2050 - 128);
    for (int i = 0; i < 3; ++i) {
        GasModel projected = m;
        ProjectBall(projected, i);
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(m.drawSize[k], projected.drawSize[k]);
        EXPECT_EQ(m.drawLeft[k], projected.drawLeft[k]);
        EXPECT_EQ(m.drawTop[k], projected.drawTop[k]);
    }
}

TEST(DepthStackSteps, PutsTheLargerOfTwoOverlappingShapesInFrontInVisitOrder) {
    using Steps = std::vector<std::pair<int, int>>;
    const struct {
        float size0, size1, size2;
        float gap;  // distance between neighbouring corners along x
        Steps expected;
    } cases[] = {
        {110, 110, 110, 50, {{0, 1}, {0, 1}, {1, 1}}},  // equal sizes: the lower index to the back
        {120, 110, 100, 50, {{0, 0}, {0, 0}, {1, 0}}},  // each drawn larger than the later ones
        {100, 110, 120, 50, {{0, 1}, {0, 1}, {1, 1}}},
        {110, 110, 110, 110, {}},  // corners one size apart: touching is not overlapping
        {110, 100, 110, 104, {{0, 0}, {1, 1}}},  // 0 and 2 are 208 apart
    };
    for (const auto& c : cases) {
        GasModel m = Cube(3);
        Draw(m, 0, 1000, 1000, c.size0);
        Draw(m, 1, 1000 + c.gap, 1000, c.size1);
        Draw(m, 2, 1000 + 2 * c.gap, 1000, c.size2);
        Steps got;
        for (const StackStep& s : DepthStackSteps(m)) got.emplace_back(s.index, s.position);
        EXPECT_EQ(got, c.expected) << c.size0 << " " << c.size1 << " " << c.size2 << " " << c.gap;
    }
}

TEST(TableNumber, WritesWholeDigitsWithBlankOrMinus) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{512, " 512"}, {-47, "-47"},  {2.5f, " 2"},  {3.5f, " 4"},
                 {-0.4f, " 0"}, {-0.5f, " 0"}, {-1.5f, "-2"}, {12345678, " 12345678"},
                 {0, " 0"}};
    for (const auto& c : cases) EXPECT_EQ(TableNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace orvanel
