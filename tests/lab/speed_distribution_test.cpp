#include "lab/model/speed_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "lab/model/motion.h"
#include "lab/model/particles.h"
#include "tests/support/fakes.h"

namespace orvanel {
namespace {

using testing::FakeClock;

// 5 % critical value of the KS statistic for 343 speeds drawn from the distribution itself.
const double kKsBound = 1.36 / std::sqrt(343.0);

double Energy(const GasModel& m) {
    double e = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.particleCount); ++i) {
        e += static_cast<double>(m.velX[i]) * m.velX[i] +
             static_cast<double>(m.velY[i]) * m.velY[i] +
             static_cast<double>(m.velZ[i]) * m.velZ[i];
    }
    return e / 2;
}

// The lab's start-up gas: 343 particles of the default diameter in the full cube.
GasModel StartGas(unsigned seed) {
    GasModel m;
    SetCubeEdge(m, 7000);
    m.requestedCount = 343;
    m.diameterSetting = 128;
    MixRandom random(seed);
    FakeClock clock;
    PlaceParticles(m, random, clock);
    return m;
}

TEST(MaxwellBoltzmann, DensityIntegratesToTheCdfAndHasTheGivenMeanSquare) {
    const double meanSquare = 3 * 50.0 * 50.0;
    double area = 0, second = 0;
    const double dv = 0.01;
    for (double v = dv / 2; v < 1000; v += dv) {
        const double f = MaxwellBoltzmannDensity(v, meanSquare);
        area += f * dv;
        second += v * v * f * dv;
        if (std::fabs(v - 80.005) < dv / 2) {
            EXPECT_NEAR(area, MaxwellBoltzmannCdf(80.01, meanSquare), 1e-4);
        }
    }
    EXPECT_NEAR(area, 1, 1e-6);
    EXPECT_NEAR(second, meanSquare, 1e-3 * meanSquare);
    EXPECT_NEAR(MaxwellBoltzmannCdf(1e6, meanSquare), 1, 1e-12);
}

TEST(MaxwellBoltzmann, KsDistanceOfATrueSampleIsSmallAndOfEqualSpeedsLarge) {
    // Speeds of velocities with normal components: a Maxwell-Boltzmann sample.
    MixRandom random(3);
    auto normal = [&random] {
        const double u1 = 1 - random.next(), u2 = random.next();
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * 3.14159265358979 * u2);
    };
    std::vector<double> sample;
    for (int k = 0; k < 343; ++k) {
        const double x = normal(), y = normal(), z = normal();
        sample.push_back(40 * std::sqrt(x * x + y * y + z * z));
    }
    EXPECT_LT(KsDistanceToMaxwell(sample), kKsBound);
    EXPECT_NEAR(SpeedFlatness(sample), 5.0 / 3, 0.12);
    const std::vector<double> equal(343, 100.0);
    EXPECT_GT(KsDistanceToMaxwell(equal), 0.4);
    EXPECT_DOUBLE_EQ(SpeedFlatness(equal), 1);
}

TEST(SpeedHistogram, BinsOverThreeRmsWithTheMeans) {
    const std::vector<double> speeds = {0, 1, 2, 3, 4, 100};
    const SpeedHistogram h = HistogramOfSpeeds(speeds, 20);
    const double rms = std::sqrt((1 + 4 + 9 + 16 + 10000) / 6.0);
    EXPECT_NEAR(h.rmsSpeed, rms, 1e-9);
    EXPECT_NEAR(h.meanSpeed, 110 / 6.0, 1e-9);
    EXPECT_NEAR(h.binWidth, 3 * rms / 20, 1e-9);
    ASSERT_EQ(h.counts.size(), 20u);
    EXPECT_EQ(std::accumulate(h.counts.begin(), h.counts.end(), 0), 6);
    EXPECT_EQ(h.counts[0], 5);                              // 0 .. 4 lie below one bin width (6.13)
    EXPECT_EQ(h.counts[16], 1);                             // 100 / 6.13
    EXPECT_EQ(HistogramOfSpeeds({0, 0}, 20).counts[0], 2);  // at rest: no width, one bin
}

// Over 6000 ticks of the start-up gas the elastic rule keeps the energy and takes the speeds
// to Maxwell-Boltzmann; the axis rule keeps the start-up table's shape. Two distances: the KS
// statistic must fall below its 5 % critical value, and the flatness <v^4>/<v^2>^2, which
// starts about 0.2 below the 5/3 of Maxwell-Boltzmann, must come within 0.1 of it on average.
TEST(SpeedDistribution, RelaxesToMaxwellBoltzmannOnlyWithRealCollisions) {
    for (unsigned seed : {11u, 12u}) {
        for (bool real : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (real ? " real" : " axes"));
            GasModel m = StartGas(seed);
            m.realCollisions = real;
            const double startEnergy = Energy(m);
            const std::vector<double> start = ParticleSpeeds(m);
            const double startFlatness = SpeedFlatness(start);
            EXPECT_GT(5.0 / 3 - startFlatness, 0.15);
            float impulse = 0;
            // The flatness of one moment of a few hundred particles wanders by 0.15 for
            // hundreds of ticks even in equilibrium (a few fast particles carry <v^4>): it is
            // averaged after the first thousand ticks, a snapshot every 20.
            double flatness = 0;
            int snapshots = 0;
            for (int t = 1; t <= 6000; ++t) {
                MotionStep(m, impulse);
                if (t > 1000 && t % 20 == 0) {
                    flatness += SpeedFlatness(ParticleSpeeds(m));
                    ++snapshots;
                }
            }
            flatness /= snapshots;
            const std::vector<double> end = ParticleSpeeds(m);
            if (real) {
                EXPECT_NEAR(Energy(m), startEnergy, 0.005 * startEnergy);
                EXPECT_LT(KsDistanceToMaxwell(end), kKsBound);
                EXPECT_NEAR(flatness, 5.0 / 3, 0.1);
            } else {
                EXPECT_NEAR(KsDistanceToMaxwell(end), KsDistanceToMaxwell(start), 0.01);
                EXPECT_NEAR(flatness, startFlatness, 0.01);
            }
        }
    }
}

}  // namespace
}  // namespace orvanel
