#include "lab/model/measurement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvanel {
namespace {

GasModel DefaultCube() {
    GasModel m;
    SetCubeEdge(m, 7000);
    m.diameter = 128;
    return m;
}

TEST(MeasureGas, TemperatureFromTheTwoTickCounts) {
    const GasModel m = DefaultCube();
    const std::tuple<int, int, float> cases[] = {
        {100, 1000, 25},       // 100 ms clock, nominal periods
        {500, 1000, 625},      // 20 ms clock
        {80, 1000, 16},        // a loaded machine ticks late
        {60000, 60000, 2500},  // squares beyond 32 bits
        {0, 1000, 0},
    };
    for (const auto& [n, ref, t] : cases) {
        const auto v = MeasureGas(n, ref, 0, m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->temperature, t) << n << "/" << ref;
    }
}

TEST(MeasureGas, PressureIsImpulsePerAreaAndTime) {
    const GasModel m = DefaultCube();
    // A = 3 x 6872^2; p = F n / (A (m^2 / 1e4) 2), shown x 1e7 rounded.
    const double area = 3.0 * 6872 * 6872;
    const float impulse = 1.0e6f;
    const auto v = MeasureGas(100, 1000, impulse, m);
    ASSERT_TRUE(v);
    const float p = static_cast<float>(impulse * 100.0 / (area * 100 * 2));
    EXPECT_EQ(v->pressure, std::nearbyint(static_cast<double>(p) * 1e7));
    EXPECT_NEAR(v->pressure, 35293, 1);
}

TEST(MeasureGas, NoReferenceTicksNoMeasurement) {
    EXPECT_FALSE(MeasureGas(100, 0, 5000, DefaultCube()));
}

TEST(Thermometer, ScaleSwitchesAtEachThousand) {
    const std::pair<float, float> cases[] = {{0, 1000}, {999, 1000}, {1000, 2000}, {2500, 3000}};
    for (const auto& [t, s] : cases) EXPECT_EQ(ThermoScaleMax(t), s) << t;
    const ThermometerHeights at999 = ThermometerFor(2000, 999, 1000);
    EXPECT_NEAR(at999.fill, 200 + 3600 * 0.999, 1e-2);
    const ThermometerHeights at1000 = ThermometerFor(2000, 1000, 2000);
    EXPECT_NEAR(at1000.fill, 200 + 1800, 1e-2);
    for (float t : {0.0f, 250.0f, 999.0f}) {
        const ThermometerHeights h = ThermometerFor(2000, t, 1000);
        EXPECT_NEAR(h.fill + h.empty, 4000, 1e-2);
    }
}

}  // namespace
}  // namespace orvanel
