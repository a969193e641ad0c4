#include "web/lab_session.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/table_formats.h"
#include "lab/model/motion.h"
#include "lab/model/particles.h"

namespace orvanel {
namespace {

// The measurements the graphs keep, as the desktop's graphs window does.
constexpr std::size_t kHistory = 30;
// The properties panel changes its text every 15 s.
constexpr double kPropertiesTurn = 15;

}  // namespace

LabSession::LabSession(Clock& clock, Random& random, int calibratedCount)
    : clock_(clock), random_(random) {
    model.diameterRatio = 1;
    state.propertiesToggle = true;
    state.propertiesSwitchTime = clock_.monotonic();
    state.measureInterval = 10;
    state.thermoScaleMax = 1000;
    model.markMode = false;
    SetModelDefaults(model);
    model.boxWidth = model.boxWidthMax;
    model.diameterSetting = model.defaultDiameter;
    model.canvasWidth = 1.25f * model.boxWidthMax;
    model.canvasHeight = 1.25f * model.boxHeight;
    SetDepthOffsets(model, 0.25f * model.boxWidthMax, 0.25f * model.boxHeight);
    // The bars at their start values run their handlers, as the desktop's do.
    SetClockInterval(100);
    SetVolumeEdge(static_cast<int>(RoundHalfEven(model.boxWidthMax)));
    model.calibratedCount = static_cast<std::int16_t>(calibratedCount);
    model.requestedCount = model.calibratedCount;
    SetupParticles();
    state.motionTicks = 0;
    // Heights as fractions of the thermometer's reference length.
    state.thermoHeight = 1;
    state.intervalStart = clock_.monotonic();
    state.referenceStart = state.intervalStart;
    status_ = WaitingCaption(state.measureInterval);
}

void LabSession::SetupParticles() {
    PlaceParticles(model, random_, clock_);
    shown_ = DrawPlacesOf(model);
    betweenTicks_ = false;
    state.speedReference = model.diameter;
    state.speedScale = model.diameter;
    state.table = DataTable();
    TableChanged();
    RestartInterval(state, clock_.monotonic());
    intervalDisturbed_ = true;
}

void LabSession::ReferenceTimer() {
    const double now = clock_.monotonic();
    state.referenceTicks = ReferencePeriods(state.referenceStart, now);
    if (static_cast<float>(now - state.propertiesSwitchTime) > kPropertiesTurn) {
        propertiesText_ = state.propertiesToggle ? 1 : 2;
        state.propertiesToggle = !state.propertiesToggle;
        state.propertiesSwitchTime = now;
    }
}

void LabSession::MotionTimer() {
    MeasurementCycle();
    const DrawPlaces shownAtTick = shown_;
    MotionStep(model, state.wallImpulse);
    if (!DrawsBetweenTicks(state.clockInterval, framePeriodMs_)) {
        shown_ = DrawPlacesOf(model);
        betweenTicks_ = false;
    } else {
        // The picture goes on from where it is; the display frames carry it to the tick's places.
        tickStart_ = shownAtTick;
        tickTime_ = clock_.monotonic();
        betweenTicks_ = true;
    }
    ++state.motionTicks;
}

const DrawPlaces& LabSession::Frame() {
    if (betweenTicks_) {
        const double t = (clock_.monotonic() - tickTime_) * 1000 / state.clockInterval;
        BlendPlaces(tickStart_, model, t, shown_);
        if (t >= 1) betweenTicks_ = false;
    }
    return shown_;
}

void LabSession::MeasurementCycle() {
    const double now = clock_.monotonic();
    const auto reading = MeasurementTick(state, model, now, FreeVolume(model));
    if (!reading) return;
    if (reading->measured) {
        pressureText_ = NumberText(reading->measured->pressure);
        temperatureText_ = NumberText(state.measuredTemperature) + " (K)";
        ++measurements_;
    }
    if (reading->tableChanged) TableChanged();
    if (state.measuredTemperature != 0) pressureTablesEnabled_ = true;
    const float requested = RequestedTemperature(state.clockInterval);
    clockBehind_ = reading->measured && !intervalDisturbed_ &&
                   ClockFallsBehind(reading->measured->temperature, requested);
    intervalDisturbed_ = false;
    status_ =
        clockBehind_ ? ClockBehindCaption(requested) : MeasuringCaption(state.measureInterval);
    if (reading->measured) {
        history_.push_back({now, reading->measured->pressure, reading->measured->temperature,
                            requested,
                            TheoryPressure(model, reading->motionTicks, reading->referenceTicks)});
        if (history_.size() > kHistory) history_.erase(history_.begin());
    }
}

void LabSession::DiscardRunningInterval() {
    state.discardNextMeasure = true;
    status_ = WaitingCaption(state.measureInterval);
    RestartInterval(state, clock_.monotonic());
}

void LabSession::SetVolumeEdge(int edge) {
    SetCubeEdge(model, static_cast<float>(edge));
    DiscardRunningInterval();
}

void LabSession::SetClockInterval(int ms) {
    state.clockInterval = static_cast<std::int16_t>(ms);
    DiscardRunningInterval();
}

void LabSession::StartPressureTable(TableKind kind) {
    if (frozen_) Unfreeze();
    state.pvTableActive = kind == TableKind::PressureVolume;
    state.ptTableActive = kind == TableKind::PressureTemperature;
    // A P-V table's header waits for its reference temperature, the first reading.
    if (kind == TableKind::PressureTemperature) {
        state.table = PtTable(model.diameterRatio, model.particleCount, FreeVolume(model));
    }
    TableChanged();
    DiscardRunningInterval();
    if (kind == TableKind::PressureVolume) state.pvReferenceTemp.reset();
}

void LabSession::ClearTables() {
    state.pvTableActive = false;
    state.ptTableActive = false;
    state.table = DataTable();
    TableChanged();
}

void LabSession::SetCount(int count) {
    model.requestedCount = static_cast<float>(std::clamp(count, 1, kMaxParticles));
    SetupParticles();
}

void LabSession::SetDiameterRatio(float ratio) {
    model.diameterRatio = ratio;
    model.diameterSetting = model.defaultDiameter * ratio;
    SetupParticles();
}

void LabSession::SetMeasureInterval(float seconds) { state.measureInterval = seconds; }

void LabSession::SetRealCollisions(bool on) {
    model.realCollisions = on;
    DiscardRunningInterval();
}

void LabSession::NewPositions() { SetupParticles(); }

void LabSession::Freeze() {
    frozen_ = true;
    intervalDisturbed_ = true;
    shown_ = DrawPlacesOf(model);
    betweenTicks_ = false;
}

void LabSession::Unfreeze() {
    frozen_ = false;
    DiscardRunningInterval();
}

std::string LabSession::volumeText() const { return FreeVolumeText(model); }

TableKind LabSession::tableKind() const {
    if (state.pvTableActive) return TableKind::PressureVolume;
    if (state.ptTableActive) return TableKind::PressureTemperature;
    return TableKind::None;
}

std::string LabSession::tableCsv() const { return TableCsv(TableCells(state.table)); }

std::string LabSession::tableOdsContent() const { return TableOdsContent(TableCells(state.table)); }

ThermometerHeights LabSession::thermometer() const {
    return ThermometerFor(state.thermoHeight, state.measuredTemperature, state.thermoScaleMax);
}

TableFits LabSession::fits() const {
    TableFits f;
    f.kind = tableKind();
    if (f.kind == TableKind::None) return f;
    f.rows = PressureTableRows(state.table, f.kind);
    if (f.kind == TableKind::PressureTemperature) {
        f.line = FitLine(f.rows);
        if (f.line) f.zero = AbsoluteZeroOf(*f.line);
        return f;
    }
    std::vector<Point> inverse;
    std::vector<double> products;
    for (const Point& r : f.rows) {
        if (r.x == 0) continue;
        inverse.push_back({1 / r.x, r.y});
        products.push_back(r.x * r.y);
    }
    if (f.rows.size() >= 2) f.hyperbola = FitHyperbola(f.rows);
    f.line = FitLine(inverse);
    f.productSpread = SpreadOf(products);
    return f;
}

}  // namespace orvanel
