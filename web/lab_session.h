// The browser edition's lab: what the desktop lab window's handlers do to the model, without
// their widgets. The page runs the two timers and the controls through it and shows what it
// reads back; the model, its measurement and its tables are the desktop's own code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/random.h"
#include "lab/model/draw_places.h"
#include "lab/model/gas_laws.h"
#include "lab/model/gas_model.h"
#include "lab/model/measurement.h"
#include "lab/model/tables.h"

namespace orvanel {

// What the fits of the table shown say, for the live graphs.
struct TableFits {
    TableKind kind = TableKind::None;
    std::vector<Point> rows;  // (V or T, P) as written
    std::optional<HyperbolaFit> hyperbola;
    std::optional<LineFit> line;  // P against 1/V, or against T
    std::optional<Spread> productSpread;
    std::optional<AbsoluteZero> zero;
};

// One measurement as the graphs keep it.
struct Sample {
    double time;
    float pressure, temperature, requested;
    std::optional<double> theory;
};

class LabSession {
  public:
    // The lab window's start-up with the given particle count.
    LabSession(Clock& clock, Random& random, int calibratedCount);

    // The 10 ms reference timer: its count from the clock, and the properties text's turn.
    void ReferenceTimer();
    // The motion clock: the measurement when due, then the motion step.
    void MotionTimer();
    // The picture at the page's display frame: between two slow ticks, on the way.
    const DrawPlaces& Frame();
    void SetFramePeriod(double ms) { framePeriodMs_ = ms; }

    // The controls. Each one that changes the conditions discards the running interval.
    void SetVolumeEdge(int edge);
    void SetClockInterval(int ms);
    void StartPressureTable(TableKind kind);
    void ClearTables();
    void SetCount(int count);
    void SetDiameterRatio(float ratio);
    void SetMeasureInterval(float seconds);
    void SetRealCollisions(bool on);
    void NewPositions();
    // The motion clock stops and starts; starting again discards the interval, which the frozen
    // time would spoil.
    void Freeze();
    void Unfreeze();
    bool frozen() const { return frozen_; }

    // What the page shows.
    const std::string& status() const { return status_; }
    const std::string& pressureText() const { return pressureText_; }
    const std::string& temperatureText() const { return temperatureText_; }
    std::string volumeText() const;
    // 0 before the first turn, then 1 (pressure) and 2 (temperature) in turn.
    int propertiesText() const { return propertiesText_; }
    bool pressureTablesEnabled() const { return pressureTablesEnabled_; }
    TableKind tableKind() const;
    std::string tableText() const { return TableText(state.table); }
    std::string tableCsv() const;
    std::string tableOdsContent() const;
    // Counts every table change, so the page redraws what depends on it.
    int tableVersion() const { return tableVersion_; }
    // Each measurement, the last 30.
    const std::vector<Sample>& history() const { return history_; }
    int measurements() const { return measurements_; }
    bool clockBehind() const { return clockBehind_; }
    ThermometerHeights thermometer() const;
    TableFits fits() const;

    GasModel model;
    LabWindowState state;

  private:
    void SetupParticles();
    void DiscardRunningInterval();
    void MeasurementCycle();
    void TableChanged() { ++tableVersion_; }

    Clock& clock_;
    Random& random_;
    std::string status_, pressureText_, temperatureText_;
    int propertiesText_ = 0;
    bool pressureTablesEnabled_ = false;
    bool intervalDisturbed_ = false;
    bool frozen_ = false;
    bool clockBehind_ = false;
    int tableVersion_ = 0;
    int measurements_ = 0;
    std::vector<Sample> history_;
    double framePeriodMs_ = 1000.0 / 60;
    DrawPlaces shown_, tickStart_;
    bool betweenTicks_ = false;
    double tickTime_ = 0;
};

}  // namespace orvanel
