#include "lab/model/measurement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lab/model/tables.h"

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

// One interval of 10 s at the 100 ms clock: 100 motion ticks against 1000 reference ticks.
LabWindowState ElapsedInterval() {
    LabWindowState st;
    st.measureInterval = 10;
    st.intervalStart = 0;
    st.motionTicks = 100;
    st.referenceTicks = 1000;
    st.wallImpulse = 1.0e6f;
    return st;
}

TEST(MeasurementCycle, WaitsForTheIntervalThenReadsAndRestarts) {
    const GasModel m = DefaultCube();
    LabWindowState st = ElapsedInterval();
    EXPECT_FALSE(MeasurementTick(st, m, 9.99, 3244));
    EXPECT_EQ(st.motionTicks, 100);

    const auto r = MeasurementTick(st, m, 10, 3244);
    ASSERT_TRUE(r && r->measured);
    EXPECT_EQ(r->measured->temperature, 25);
    EXPECT_EQ(st.measuredTemperature, 25);
    EXPECT_FALSE(r->tableChanged);
    // A new interval from now, with both counts from zero and no pressure held.
    EXPECT_EQ(st.intervalStart, 10);
    EXPECT_EQ(st.motionTicks, 0);
    EXPECT_EQ(st.referenceTicks, 0);
    EXPECT_EQ(st.wallImpulse, 0);
    EXPECT_EQ(st.measuredPressure, 0);
}

TEST(MeasurementCycle, ReferencePeriodsAreTheClocksTenMilliseconds) {
    const std::tuple<double, double, std::int32_t> cases[] = {
        {0, 10, 1000},          {1000, 1010.0049, 1000},  // the ending motion tick came late
        {1000, 1009.996, 1000},                           // the starting one came later still
        {1000, 1010.1, 1010},                             // a frozen tenth of a second counts
        {1000, 1000.004, 0},    {5, 4, 0},                // a clock that stepped back
        {0, 1e12, 2000000000},
    };
    for (const auto& [start, now, periods] : cases)
        EXPECT_EQ(ReferencePeriods(start, now), periods) << start << " .. " << now;
}

TEST(MeasurementCycle, TheReadingTakesTheReferenceCountFromTheClock) {
    const GasModel m = DefaultCube();
    LabWindowState st = ElapsedInterval();
    st.referenceTicks = 300;  // a reference timer that lost most of its ticks
    st.referenceStart = -0.02;
    const auto r = MeasurementTick(st, m, 10, 3244);
    ASSERT_TRUE(r && r->measured);
    EXPECT_EQ(r->measured->temperature, 25);  // (50 x 100 / 1002)^2 = 24.9, rounded
    EXPECT_EQ(st.referenceTicks, 0);
    EXPECT_EQ(st.referenceStart, 10);
}

TEST(MeasurementCycle, DiscardedOrUntimedIntervalsOnlyRestart) {
    const GasModel m = DefaultCube();
    LabWindowState discarded = ElapsedInterval();
    discarded.discardNextMeasure = true;
    // An interval shorter than half a reference period counts no period.
    LabWindowState untimed = ElapsedInterval();
    untimed.measureInterval = 0.001f;
    untimed.intervalStart = untimed.referenceStart = 9.998;
    for (LabWindowState* st : {&discarded, &untimed}) {
        st->ptTableActive = true;
        const auto r = MeasurementTick(*st, m, 10, 3244);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->measured);
        EXPECT_FALSE(r->tableChanged);
        EXPECT_TRUE(IsEmpty(st->table));
        EXPECT_FALSE(st->discardNextMeasure);
        EXPECT_EQ(st->motionTicks, 0);
    }
}

TEST(MeasurementCycle, PressureTablesGainTheirRows) {
    const GasModel m = DefaultCube();
    LabWindowState pv = ElapsedInterval();
    pv.pvTableActive = true;
    pv.pvReferenceTemp.reset();  // waiting for its reference
    const auto first = MeasurementTick(pv, m, 10, 3244);
    ASSERT_TRUE(first && first->measured);
    EXPECT_TRUE(first->tableChanged);
    EXPECT_EQ(pv.pvReferenceTemp, 25);
    EXPECT_EQ(TableText(pv.table), PvTableHeader(m.diameterRatio, m.particleCount, 25) +
                                       PvTableRow(first->measured->pressure, 3244));

    LabWindowState pt = ElapsedInterval();
    pt.ptTableActive = true;
    pt.table = PtTable(1, 64, 3244);
    const std::string header = TableText(pt.table);
    const auto row = MeasurementTick(pt, m, 10, 3244);
    ASSERT_TRUE(row && row->measured);
    EXPECT_EQ(TableText(pt.table), header + PtTableRow(row->measured->pressure, 25));
}

// A P-V row read at 25 K for a table whose reference is 50 K: the gas at 50 K would press twice
// as hard, and that is the pressure the row records.
TEST(MeasurementCycle, PressureVolumeRowsAreScaledToTheReferenceTemperature) {
    const GasModel m = DefaultCube();
    LabWindowState pv = ElapsedInterval();
    pv.pvTableActive = true;
    pv.pvReferenceTemp = 50;
    const auto r = MeasurementTick(pv, m, 10, 3244);
    ASSERT_TRUE(r && r->measured);
    ASSERT_EQ(r->measured->temperature, 25);
    const float corrected = 2 * r->measured->pressure;
    EXPECT_EQ(TableText(pv.table), PvTableRow(corrected, 3244));
}

TEST(MeasurementCycle, RestartKeepsTheReferenceCount) {
    LabWindowState st = ElapsedInterval();
    st.measuredPressure = 5;
    st.referenceStart = -2;
    RestartInterval(st, 3.5);
    EXPECT_EQ(st.intervalStart, 3.5);
    EXPECT_EQ(st.referenceStart, -2);
    EXPECT_EQ(st.motionTicks, 0);
    EXPECT_EQ(st.wallImpulse, 0);
    EXPECT_EQ(st.measuredPressure, 0);
    EXPECT_EQ(st.referenceTicks, 1000);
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
