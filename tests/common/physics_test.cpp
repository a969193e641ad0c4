#include "common/physics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/support/all_pairs.h"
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

// A set of bodies run side by side through the reference loop and a faster one.
struct Swarm {
    explicit Swarm(int n) : x(n), y(n), z(n), vx(n), vy(n), vz(n) {}
    Bodies bodies() { return {x.data(), y.data(), z.data(), vx.data(), vy.data(), vz.data()}; }
    int size() const { return static_cast<int>(x.size()); }
    bool operator==(const Swarm& o) const {
        for (const auto& [a, b] : {std::pair{&x, &o.x},
                                   {&y, &o.y},
                                   {&z, &o.z},
                                   {&vx, &o.vx},
                                   {&vy, &o.vy},
                                   {&vz, &o.vz}}) {
            if (std::memcmp(a->data(), b->data(), a->size() * sizeof(float)) != 0) return false;
        }
        return true;
    }
    std::vector<float> x, y, z, vx, vy, vz;
};

// The squared-distance reject passes over exactly the pairs the reference finds apart: pairs
// a few units in the last place either side of one diameter, along an axis and a diagonal,
// at every scale, and pairs with nothing finite in them.
TEST(CollideWithLater, TheSquaredDistanceRejectKeepsEveryContact) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int contacts = 0;
    for (float diameter : {1e-30f, 1e-3f, 0.7f, 1.0f, 64.0f, 128.0f, 172.5f, 3e5f, 1e30f}) {
        for (int ulps = -6; ulps <= 6; ++ulps) {
            for (int diagonal = 0; diagonal < 2; ++diagonal) {
                Swarm fast(2);
                const float reach = diameter * (1 + ulps * 0x1p-24f);
                fast.x = {1.5f * diameter,
                          1.5f * diameter + (diagonal ? reach / std::sqrt(2.0f) : reach)};
                fast.y = {0, diagonal ? reach / std::sqrt(2.0f) : 0};
                fast.vx = {3.5f, -2.5f};
                Swarm reference = fast;
                CollideWithLater(fast.bodies(), 0, 2, diameter);
                testing::AllPairsCollideWithLater(reference.bodies(), 0, 2, diameter);
                EXPECT_TRUE(fast == reference) << diameter << " " << ulps << " " << diagonal;
                contacts += reference.vx[0] != 3.5f;
            }
        }
    }
    EXPECT_GT(contacts, 50);  // the cases do reach both sides of the limit
    for (float odd : {nan, inf, -inf, 0.0f, -128.0f}) {
        Swarm fast(3);
        fast.x = {0, 100, odd};
        fast.vx = {1, 2, 3};
        Swarm reference = fast;
        for (float diameter : {128.0f, odd}) {
            CollideWithLater(fast.bodies(), 0, 3, diameter);
            testing::AllPairsCollideWithLater(reference.bodies(), 0, 3, diameter);
            EXPECT_TRUE(fast == reference) << odd;
        }
    }
}

struct GridCase {
    const char* name;
    int count;
    float diameter, extent;
    float stray;  // a value written into body 3's x, 0 for none
};

Swarm RandomSwarm(const GridCase& c) {
    MixRandom random{77};
    Swarm s(c.count);
    for (int k = 0; k < c.count; ++k) {
        const auto u = static_cast<std::size_t>(k);
        s.x[u] = c.extent * random.next();
        s.y[u] = c.extent * random.next();
        s.z[u] = c.extent * random.next();
        s.vx[u] = c.extent * (random.next() - 0.5f) / 20;
        s.vy[u] = c.extent * (random.next() - 0.5f) / 20;
        s.vz[u] = c.extent * (random.next() - 0.5f) / 20;
    }
    if (c.stray != 0 || std::isnan(c.stray)) s.x[3] = c.stray;
    return s;
}

// One tick of both: the grid for `fast`, the reference loop for `reference`.
void TickBoth(Swarm& fast, Swarm& reference, const GridCase& c, ContactRule rule,
              float& impulseFast, float& impulseReference) {
    const float high = c.extent - c.diameter;
    LaterContacts contacts(fast.bodies(), c.count, c.diameter, rule);
    for (int i = 0; i < c.count; ++i) {
        const auto u = static_cast<std::size_t>(i);
        contacts.collide(i);
        // The elastic rule's reference is the plain loop over all later bodies.
        if (rule == ContactRule::kElastic) {
            CollideWithLater(reference.bodies(), i, c.count, c.diameter, rule);
        } else {
            testing::AllPairsCollideWithLater(reference.bodies(), i, c.count, c.diameter);
        }
        for (Swarm* s : {&fast, &reference}) {
            float& impulse = s == &fast ? impulseFast : impulseReference;
            ReflectAndMove(s->x[u], s->vx[u], 0, high, impulse);
            ReflectAndMove(s->y[u], s->vy[u], 0, high, impulse);
            ReflectAndMove(s->z[u], s->vz[u], 0, high, impulse);
        }
    }
}

// Whole ticks through the grid against the reference: crowded clusters with chains of
// contacts, bodies strayed far outside the others, and sets the grid must hand back to the
// loop over all pairs.
TEST(LaterContacts, WholeTicksMatchTheLoopOverAllPairs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const GridCase cases[] = {
        {"sparse", 200, 128, 7000, 0},       {"crowded", 300, 128, 1200, 0},
        {"packed", 120, 100, 400, 0},        {"tiny", 150, 1e-3f, 0.02f, 0},
        {"strayed", 100, 128, 1200, 5e6f},   {"far out", 60, 128, 1200, 1e20f},
        {"not a number", 40, 128, 800, nan}, {"one", 1, 128, 800, 0},
        {"no diameter", 40, 0, 800, 0},
    };
    for (ContactRule rule : {ContactRule::kExchangeAxes, ContactRule::kElastic})
        for (const GridCase& c : cases) {
            Swarm fast = RandomSwarm(c);
            Swarm reference = fast;
            float impulseFast = 0, impulseReference = 0;
            for (int tick = 0; tick < 300; ++tick) {
                TickBoth(fast, reference, c, rule, impulseFast, impulseReference);
                ASSERT_TRUE(fast == reference)
                    << c.name << ", tick " << tick << ", rule " << static_cast<int>(rule);
                ASSERT_EQ(std::memcmp(&impulseFast, &impulseReference, sizeof(float)), 0) << c.name;
            }
        }
}

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Velocity(const Pair& p, int k) { return {p.vx[k], p.vy[k], p.vz[k]}; }
Vec Position(const Pair& p, int k) { return {p.x[k], p.y[k], p.z[k]}; }
Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Along(const Vec& v, const Vec& n) {
    const double c = Dot(v, n);
    return {c * n[0], c * n[1], c * n[2]};
}

// Two touching or overlapping bodies, i = 0 and j = 1, under the elastic rule.
struct ElasticCase {
    const char* name;
    Vec xi, xj, vi, vj;
};
const ElasticCase kElasticCases[] = {
    {"head-on along x", {1000, 0, 0}, {1100, 0, 0}, {30, 5, -7}, {-12.5, 3, 2}},
    {"glancing in the x-y plane", {0, 0, 0}, {60, 80, 0}, {10, 0, 0}, {0, 0, 0}},
    {"moving apart sideways", {0, 0, 0}, {128, 0, 0}, {0, 7, 0}, {0, -3, 1}},
    {"oblique in 3-D", {500, 400, 300}, {560, 470, 340}, {-41.5, 88, 12.25}, {17, -63, 101}},
};

TEST(ElasticContact, ExchangesTheNormalComponentsAndKeepsThePerpendicularOnes) {
    for (const ElasticCase& c : kElasticCases) {
        SCOPED_TRACE(c.name);
        Pair p;
        for (int a = 0; a < 3; ++a) {
            std::array<float, 3>* pos[3] = {&p.x, &p.y, &p.z};
            std::array<float, 3>* vel[3] = {&p.vx, &p.vy, &p.vz};
            (*pos[a])[0] = static_cast<float>(c.xi[a]);
            (*pos[a])[1] = static_cast<float>(c.xj[a]);
            (*vel[a])[0] = static_cast<float>(c.vi[a]);
            (*vel[a])[1] = static_cast<float>(c.vj[a]);
        }
        const Vec d = Minus(c.xj, c.xi);
        const double length = std::sqrt(Dot(d, d));
        const Vec n = {d[0] / length, d[1] / length, d[2] / length};
        CollideWithLater(p.bodies(), 0, 2, 128, ContactRule::kElastic);
        const Vec vi = Velocity(p, 0), vj = Velocity(p, 1);
        // Normal components swapped, perpendicular ones kept.
        EXPECT_NEAR(Dot(vi, n), Dot(c.vj, n), 1e-4);
        EXPECT_NEAR(Dot(vj, n), Dot(c.vi, n), 1e-4);
        const Vec keptI = Minus(vi, Along(vi, n)), wasI = Minus(c.vi, Along(c.vi, n));
        const Vec keptJ = Minus(vj, Along(vj, n)), wasJ = Minus(c.vj, Along(c.vj, n));
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(keptI[a], wasI[a], 1e-4) << a;
            EXPECT_NEAR(keptJ[a], wasJ[a], 1e-4) << a;
        }
        // Energy and momentum to 1e-4 relative.
        const double energy = Dot(c.vi, c.vi) + Dot(c.vj, c.vj);
        EXPECT_NEAR(Dot(vi, vi) + Dot(vj, vj), energy, 1e-4 * energy);
        const double scale = std::sqrt(energy);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(vi[a] + vj[a], c.vi[a] + c.vj[a], 1e-4 * scale);
        // The same separation step: i one diameter from j on the same line; j stays.
        const Vec gap = Minus(Position(p, 1), Position(p, 0));
        EXPECT_NEAR(std::sqrt(Dot(gap, gap)), 128, 1e-3);
        EXPECT_NEAR(Dot(gap, n), 128, 1e-3);
        EXPECT_EQ(Position(p, 1), c.xj);
    }
}

TEST(ElasticContact, WorkedGlancingContact) {
    // n = (0.6, 0.8, 0), closing speed 6: i keeps (6.4, -4.8, 0), j takes (3.6, 4.8, 0).
    Pair p;
    p.x = {0, 60};
    p.y = {0, 80};
    p.vx = {10, 0};
    CollideWithLater(p.bodies(), 0, 2, 128, ContactRule::kElastic);
    EXPECT_NEAR(p.vx[0], 6.4, 1e-5);
    EXPECT_NEAR(p.vy[0], -4.8, 1e-5);
    EXPECT_NEAR(p.vx[1], 3.6, 1e-5);
    EXPECT_NEAR(p.vy[1], 4.8, 1e-5);
    EXPECT_EQ(p.vz[0], 0);
    EXPECT_EQ(p.vz[1], 0);
}

TEST(ElasticContact, ApartAndCoincidentBodiesAreLeftAlone) {
    for (float gap : {0.0f, 128.5f}) {
        Pair p;
        p.x = {500, 500 + gap};
        p.vx = {1, 2};
        p.vy = {3, -4};
        CollideWithLater(p.bodies(), 0, 2, 128, ContactRule::kElastic);
        EXPECT_EQ(p.vx, (std::array<float, 3>{1, 2, 0})) << gap;
        EXPECT_EQ(p.vy, (std::array<float, 3>{3, -4, 0})) << gap;
        EXPECT_EQ(p.x[0], 500) << gap;
    }
}

TEST(ElasticContact, UnroundedWhereTheAxisRuleRounds) {
    // The head-on case of the axis rule: there i receives -12 (rounded), here -12.5.
    Pair p;
    p.x = {1000, 1100};
    p.vx = {30, -12.5f};
    CollideWithLater(p.bodies(), 0, 2, 128, ContactRule::kElastic);
    EXPECT_EQ(p.vx[0], -12.5f);
    EXPECT_EQ(p.vx[1], 30);
    EXPECT_FLOAT_EQ(p.x[0], 972);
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
