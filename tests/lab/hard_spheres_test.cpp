#include "lab/model/hard_spheres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "lab/model/motion.h"
#include "lab/model/particles.h"
#include "tests/support/fakes.h"
#include "tests/support/sphere_gas.h"

namespace orvanel {
namespace {

using testing::LatticeGas;
using testing::LatticeModel;
using testing::SphereGas;

// The whole gas advanced together from event to event, each found by trying every pair and
// every wall: the slow and plain form of the same flight.
struct Reference {
    long collisions = 0;
    double impulse = 0;
};
Reference EveryEventInTurn(SphereGas& g) {
    const int n = g.count;
    const double d2 = static_cast<double>(g.diameter) * g.diameter;
    std::vector<std::array<double, 3>> p(static_cast<std::size_t>(n)), v(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = {g.x[i], g.y[i], g.z[i]};
        v[i] = {g.vx[i], g.vy[i], g.vz[i]};
        for (int a = 0; a < 3; ++a) p[i][a] = std::clamp(p[i][a], g.box.low[a], g.box.high[a]);
    }
    Reference r;
    double now = 0;
    for (;;) {
        double next = 1;
        std::size_t first = 0, second = 0;
        int wall = -1;
        bool any = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (int a = 0; a < 3; ++a) {
                if (v[i][a] == 0) continue;
                const double limit = v[i][a] > 0 ? g.box.high[a] : g.box.low[a];
                const double t = now + std::max(0.0, (limit - p[i][a]) / v[i][a]);
                if (t < next) next = t, first = i, wall = a, any = true;
            }
            for (std::size_t j = i + 1; j < p.size(); ++j) {
                double b = 0, rr = 0, vv = 0;
                for (int a = 0; a < 3; ++a) {
                    const double dr = p[j][a] - p[i][a], dv = v[j][a] - v[i][a];
                    b += dr * dv;
                    rr += dr * dr;
                    vv += dv * dv;
                }
                if (!(b < -1e-10 * std::sqrt(rr * vv))) continue;
                const double c = rr - d2, disc = b * b - vv * c;
                if (c > 0 && disc < 0) continue;
                const double t = now + (c <= 0 ? 0 : c / (-b + std::sqrt(disc)));
                if (t < next) next = t, first = i, second = j, wall = -1, any = true;
            }
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (int a = 0; a < 3; ++a) p[i][a] += v[i][a] * (next - now);
        }
        now = next;
        if (!any) break;
        if (wall >= 0) {
            double& u = v[first][wall];
            p[first][wall] = u > 0 ? g.box.high[wall] : g.box.low[wall];
            u = -u;
            r.impulse += 2 * std::fabs(u);
            continue;
        }
        double normal[3], length = 0, closing = 0;
        for (int a = 0; a < 3; ++a) {
            normal[a] = p[second][a] - p[first][a];
            length += normal[a] * normal[a];
        }
        length = std::sqrt(length);
        for (int a = 0; a < 3; ++a) closing += (v[first][a] - v[second][a]) * normal[a] / length;
        for (int a = 0; a < 3; ++a) {
            v[first][a] -= closing * normal[a] / length;
            v[second][a] += closing * normal[a] / length;
        }
        ++r.collisions;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        g.x[i] = static_cast<float>(std::clamp(p[i][0], g.box.low[0], g.box.high[0]));
        g.y[i] = static_cast<float>(std::clamp(p[i][1], g.box.low[1], g.box.high[1]));
        g.z[i] = static_cast<float>(std::clamp(p[i][2], g.box.low[2], g.box.high[2]));
        g.vx[i] = static_cast<float>(v[i][0]);
        g.vy[i] = static_cast<float>(v[i][1]);
        g.vz[i] = static_cast<float>(v[i][2]);
    }
    return r;
}

// One tick of the grid and its calendar of events against every event found in turn, from the
// same start: the same collisions, the same impulse and, to the rounding of the stored singles,
// the same particles. The fast gases cross several cells a tick, so that stale events and cell
// changes interleave with the collisions.
TEST(HardSpheres, ATickIsEveryEventOfTheGasInTimeOrder) {
    struct Case {
        const char* name;
        int count;
        double packing;
        double speed;  // mean, in diameters per tick
    };
    const Case cases[] = {
        {"dilute", 150, 0.02, 0.93}, {"dense", 216, 0.3, 0.93}, {"dense and fast", 216, 0.3, 3},
        {"crowded", 125, 0.38, 1.5}, {"one cell", 8, 0.2, 2},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            SphereGas fast = LatticeGas(c.count, c.packing, 128, c.speed * 128, seed);
            // A tick from a molten state, not from the lattice.
            for (int t = 0; t < 3; ++t) {
                double ignored = 0;
                ASSERT_TRUE(FlyHardSpheres(fast.bodies(), fast.count, 128, fast.box, ignored));
            }
            SphereGas slow = fast;
            double impulse = 0;
            const auto met = FlyHardSpheres(fast.bodies(), fast.count, 128, fast.box, impulse);
            const Reference ref = EveryEventInTurn(slow);
            ASSERT_TRUE(met);
            EXPECT_GT(met->collisions, 0);
            EXPECT_EQ(met->collisions, ref.collisions);
            EXPECT_NEAR(impulse, ref.impulse, 1e-9 * ref.impulse);
            float worst = 0;
            for (std::size_t i = 0; i < fast.x.size(); ++i) {
                for (const auto& [a, b] : {std::pair{fast.x[i], slow.x[i]},
                                           {fast.y[i], slow.y[i]},
                                           {fast.z[i], slow.z[i]},
                                           {fast.vx[i], slow.vx[i]},
                                           {fast.vy[i], slow.vy[i]},
                                           {fast.vz[i], slow.vz[i]}}) {
                    worst = std::max(worst, std::fabs(a - b));
                }
            }
            EXPECT_LT(worst, 0.01f);
        }
    }
}

// Small gases worked by hand in a cube of edge 7000 (corners in 0 .. 6872), diameter 128.
TEST(HardSpheres, ContactsAtTheInstantTheyHappen) {
    struct Body {
        float x, y, vx, vy;
    };
    struct Case {
        const char* name;
        std::vector<Body> start, end;  // z = 1000 and vz = 0 throughout
        long collisions;
        float impulse;
    };
    // Oblique: the line of centres at contact is (cos 30, sin 30); i travels 200 - 128 cos 30
    // at 100 a tick, then the normal component, 100 cos 30, passes to j.
    const float dx = 128 * std::sqrt(3.0f) / 2, tc = (200 - dx) / 100, rest = 1 - tc;
    const float ci = 100 * std::sqrt(3.0f) / 2;
    const float ivx = 100 - ci * std::sqrt(3.0f) / 2, ivy = -ci / 2;
    const Case cases[] = {
        // Meet at t = 0.72 and part with exchanged velocities.
        {"head on",
         {{1000, 1000, 50, 0}, {1200, 1000, -50, 0}},
         {{1022, 1000, -50, 0}, {1178, 1000, 50, 0}},
         1,
         0},
        // The wall at t = 0.25, then away from it for the rest of the tick.
        {"wall", {{5, 1000, -20, 0}}, {{15, 1000, 20, 0}}, 0, 40},
        {"far wall", {{6860, 1000, 30, 0}}, {{6854, 1000, -30, 0}}, 0, 60},
        // Overlapping pairs respond only while they approach.
        {"overlap parting",
         {{1000, 1000, -10, 0}, {1100, 1000, 10, 0}},
         {{990, 1000, -10, 0}, {1110, 1000, 10, 0}},
         0,
         0},
        {"overlap closing",
         {{1000, 1000, 10, 0}, {1100, 1000, -10, 0}},
         {{990, 1000, -10, 0}, {1110, 1000, 10, 0}},
         1,
         0},
        // The first ball stops, the one at rest passes the blow on to the third at once.
        {"three in a row",
         {{1000, 1000, 100, 0}, {1200, 1000, 0, 0}, {1328, 1000, 0, 0}},
         {{1072, 1000, 0, 0}, {1200, 1000, 0, 0}, {1356, 1000, 100, 0}},
         2,
         0},
        {"oblique",
         {{1000, 1000, 100, 0}, {1200, 1064, 0, 0}},
         {{1000 + 100 * tc + ivx * rest, 1000 + ivy * rest, ivx, ivy},
          {1200 + ci * std::sqrt(3.0f) / 2 * rest, 1064 + ci / 2 * rest, ci * std::sqrt(3.0f) / 2,
           ci / 2}},
         1,
         0},
        // Too slow to reach each other this tick.
        {"apart",
         {{1000, 1000, 30, 0}, {1200, 1000, -30, 0}},
         {{1030, 1000, 30, 0}, {1170, 1000, -30, 0}},
         0,
         0},
        // Left beyond the wall by a smaller box: put on it and turned back at once.
        {"beyond the wall", {{9000, 1000, 30, 0}}, {{6842, 1000, -30, 0}}, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GasModel m;
        SetModelDefaults(m);
        SetCubeEdge(m, 7000);
        m.diameter = 128;
        m.realCollisions = true;
        m.particleCount = static_cast<std::int16_t>(c.start.size());
        for (std::size_t i = 0; i < c.start.size(); ++i) {
            m.posX[i] = c.start[i].x;
            m.posY[i] = c.start[i].y;
            m.posZ[i] = 1000;
            m.velX[i] = c.start[i].vx;
            m.velY[i] = c.start[i].vy;
            m.velZ[i] = 0;
        }
        float impulse = 0;
        const HardSphereEvents met = HardSphereStep(m, impulse);
        EXPECT_EQ(met.collisions, c.collisions);
        EXPECT_FLOAT_EQ(impulse, c.impulse);
        for (std::size_t i = 0; i < c.end.size(); ++i) {
            EXPECT_NEAR(m.posX[i], c.end[i].x, 1e-3) << i;
            EXPECT_NEAR(m.posY[i], c.end[i].y, 1e-3) << i;
            EXPECT_NEAR(m.velX[i], c.end[i].vx, 1e-4) << i;
            EXPECT_NEAR(m.velY[i], c.end[i].vy, 1e-4) << i;
            EXPECT_EQ(m.posZ[i], 1000);
            // The drawn square follows the new position.
            const Projection drawn =
                Project(m.posX[i], m.posY[i], m.posZ[i], m.boxDepth - m.diameter, m.depthDiagonal,
                        m.depthAngle, m.depthOffsetY, m.diameter);
            EXPECT_EQ(m.drawLeft[i], drawn.left);
            EXPECT_EQ(m.drawTop[i], drawn.top);
        }
    }
}

// A box with no room to move along an axis leaves the flight nothing to do: the contact rule of
// the later particles takes the tick, as it would have.
TEST(HardSpheres, NoRoomFallsBackToTheContactRule) {
    GasModel m;
    SetModelDefaults(m);
    SetCubeEdge(m, 7000);
    m.diameter = 128;
    m.boxDepth = 128;  // corners confined to z = 0
    m.realCollisions = true;
    m.particleCount = 2;
    m.posX[0] = 1000;
    m.posX[1] = 1100;
    m.velX[0] = 10;
    float impulse = 0;
    EXPECT_EQ(HardSphereStep(m, impulse).collisions, 0);
    // The later-particle rule exchanges the normal components and puts 0 one diameter off 1.
    EXPECT_EQ(m.velX[1], 10);
    EXPECT_EQ(m.velX[0], 0);
    EXPECT_FLOAT_EQ(m.posX[0], 1100 - 128);
    SphereGas g = LatticeGas(8, 0.1, 128, 100, 1);
    g.box.high[1] = g.box.low[1];
    double flightImpulse = 0;
    EXPECT_FALSE(FlyHardSpheres(g.bodies(), g.count, 128, g.box, flightImpulse));
    g.box.high[1] = g.box.high[0];
    g.vx[3] = NAN;
    EXPECT_FALSE(FlyHardSpheres(g.bodies(), g.count, 128, g.box, flightImpulse));
}

double Energy(const GasModel& m) {
    double e = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.particleCount); ++i) {
        e += static_cast<double>(m.velX[i]) * m.velX[i] +
             static_cast<double>(m.velY[i]) * m.velY[i] +
             static_cast<double>(m.velZ[i]) * m.velZ[i];
    }
    return e / 2;
}

// The lab's start-up gas of 400 particles in the largest cube.
GasModel LabGas(std::uint64_t seed) {
    GasModel m;
    SetModelDefaults(m);
    SetCubeEdge(m, 7000);
    m.requestedCount = 400;
    m.diameterSetting = 128;
    MixRandom random(seed);
    testing::FakeClock clock;
    PlaceParticles(m, random, clock);
    m.realCollisions = true;
    return m;
}

#ifdef NDEBUG
constexpr int kLongRun = 10000;
#else
constexpr int kLongRun = 500;  // the sanitizer build checks the memory, not the long run
#endif

// Kinetic energy over 10 000 ticks, kept to 1e-6 of itself: the lab's start-up gas, a dense
// gas, and the start-up gas squeezed into the smallest cube, whose particles the walls pile up
// on each other at first.
TEST(HardSpheres, EnergyIsKeptOverTenThousandTicks) {
    struct Case {
        const char* name;
        GasModel gas;
    };
    GasModel squeezed = LabGas(3);
    SetCubeEdge(squeezed, 1600);
    const Case cases[] = {
        {"start-up gas", LabGas(1)},
        {"packing 0.3", LatticeModel(400, 0.3, 128, 0.93 * 128, 2)},
        {"squeezed", squeezed},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const double start = Energy(c.gas);
        float impulse = 0;
        for (int t = 0; t < kLongRun; ++t) MotionStep(c.gas, impulse);
        EXPECT_NEAR(Energy(c.gas), start, 1e-6 * start);
        for (std::size_t i = 0; i < static_cast<std::size_t>(c.gas.particleCount); ++i) {
            ASSERT_GE(c.gas.posX[i], 0);
            ASSERT_LE(c.gas.posX[i], c.gas.boxWidth - c.gas.diameter);
        }
    }
}

// Kinetic theory's rate of collisions per particle, sqrt(2) pi d^2 n v, in the lab's start-up
// gas (packing 0.0014): after 1000 ticks that bring the speeds to Maxwell-Boltzmann, 6000 ticks
// count about 11 000 collisions, 1 % of noise. The walls cut the partners of a particle near
// them: of the partners a diameter away in every direction, a uniform gas in a cube of corners'
// edge L holds on average 1 - 3 d / (2 L) inside (each axis loses d |n_a| / L, and |n_a| averages
// 1/2 over directions), 0.972 here, so theory is taken for the box.
TEST(HardSpheres, DiluteCollisionRateIsKineticTheorys) {
#ifndef NDEBUG
    GTEST_SKIP() << "a statistical run for the optimised build";
#endif
    for (std::uint64_t seed : {5, 6}) {
        GasModel m = LabGas(seed);
        float impulse = 0;
        for (int t = 0; t < 1000; ++t) MotionStep(m, impulse);
        const int ticks = 6000;
        long collisions = 0;
        double speeds = 0;
        for (int t = 0; t < ticks; ++t) {
            collisions += HardSphereStep(m, impulse).collisions;
            for (std::size_t i = 0; i < 400; ++i) {
                speeds += std::sqrt(static_cast<double>(m.velX[i]) * m.velX[i] +
                                    static_cast<double>(m.velY[i]) * m.velY[i] +
                                    static_cast<double>(m.velZ[i]) * m.velZ[i]);
            }
        }
        const ReachableBox box = ReachableBoxOf(m);
        const double n = 400 / (box.x * box.y * box.z), d = m.diameter;
        const double meanSpeed = speeds / (400.0 * ticks);
        const double inside = 1 - 1.5 * d / box.x;
        const double theory = std::sqrt(2.0) * std::numbers::pi * d * d * n * meanSpeed * inside;
        // Each collision is two particles' collision.
        const double measured = 2.0 * collisions / (400.0 * ticks);
        EXPECT_NEAR(measured / theory, 1, 0.03) << seed;
    }
}

// Pressure on the walls against Carnahan-Starling, in a gas of 2000 spheres large enough to have
// a bulk: the density is the bulk's, counted at least three diameters from every wall, and the
// pressure the impulse on the middle of the faces, at least three diameters from their edges
// (the gas piles up along the edges and in the corners of a dense box, which press harder).
// Packing fractions 0.1, 0.19 and 0.3 in the bulk.
TEST(HardSpheres, CompressibilityFollowsCarnahanStarling) {
#ifndef NDEBUG
    GTEST_SKIP() << "a statistical run for the optimised build";
#endif
    struct FaceMiddles : WallHitObserver {
        double from, to, impulse = 0;
        void WallHit(int axis, const double corner[3], double hit) override {
            for (int a = 0; a < 3; ++a) {
                if (a != axis && (corner[a] < from || corner[a] > to)) return;
            }
            impulse += hit;
        }
    };
    for (double packing : {0.105, 0.2, 0.34}) {
        SCOPED_TRACE(::testing::Message() << "packing " << packing << " of the corners' cube");
        const float d = 128;
        SphereGas g = LatticeGas(2000, packing, d, 0.93 * d, 9);
        double ignored = 0;
        for (int t = 0; t < 200; ++t) FlyHardSpheres(g.bodies(), g.count, d, g.box, ignored);
        const double edge = g.edge(), from = 3 * d, to = edge - 3 * d;
        FaceMiddles faces;
        faces.from = from;
        faces.to = to;
        const int ticks = 800;
        double inBulk = 0, squares = 0;
        for (int t = 0; t < ticks; ++t) {
            FlyHardSpheres(g.bodies(), g.count, d, g.box, ignored, &faces);
            for (std::size_t i = 0; i < g.x.size(); ++i) {
                const bool inside = g.x[i] >= from && g.x[i] < to && g.y[i] >= from &&
                                    g.y[i] < to && g.z[i] >= from && g.z[i] < to;
                inBulk += inside ? 1 : 0;
                squares += static_cast<double>(g.vx[i]) * g.vx[i] +
                           static_cast<double>(g.vy[i]) * g.vy[i] +
                           static_cast<double>(g.vz[i]) * g.vz[i];
            }
        }
        const double meanSquare = squares / (2000.0 * ticks);
        const double bulk = inBulk / ticks / std::pow(to - from, 3);
        // Impulse per unit of area and of time on the six face middles.
        const double pressure = faces.impulse / (6 * (to - from) * (to - from) * ticks);
        const double z = pressure / (bulk * meanSquare / 3);
        const double eta = PackingFraction(bulk, d);
        EXPECT_NEAR(z / CarnahanStarling(eta), 1, 0.02) << "bulk packing " << eta << ", Z " << z;
    }
}

TEST(HardSpheres, CarnahanStarlingAndPackingFraction) {
    EXPECT_DOUBLE_EQ(CarnahanStarling(0), 1);
    // (1 + 0.3 + 0.09 - 0.027) / 0.343
    EXPECT_NEAR(CarnahanStarling(0.3), 1.363 / 0.343, 1e-12);
    // One sphere per cube of its own diameter fills pi / 6 of it.
    EXPECT_NEAR(PackingFraction(1.0 / (128.0 * 128 * 128), 128), std::numbers::pi / 6, 1e-12);
}

}  // namespace
}  // namespace orvanel
