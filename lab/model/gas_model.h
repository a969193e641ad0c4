// The lab's state: the module state shared by all the lab's windows (particles, container,
// budget and scale, the inspection modes) and the lab window's own measurement, table and
// display state. Lengths are twips of the box picture, velocities units per motion tick,
// a particle's mass is 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/physics.h"
#include "lab/model/tables.h"

namespace orvanel {

constexpr int kMaxParticles = 400;
// Arrays have room for index 400, which is never used.
constexpr int kParticleSlots = kMaxParticles + 1;

struct GasModel {
    std::array<float, kParticleSlots> posX{}, posY{}, posZ{};
    std::array<float, kParticleSlots> velX{}, velY{}, velZ{};
    std::array<float, kParticleSlots> drawSize{}, drawLeft{}, drawTop{};

    std::int16_t particleCount = 0;
    float requestedCount = 0;
    std::int16_t calibratedCount = 64;
    float particlesPerEdge = 4;
    float defaultDiameter = 128;
    float diameterSetting = 128;
    float diameter = 128;
    float diameterRatio = 1;
    float boxWidth = 7000, boxHeight = 7000, boxDepth = 7000;
    float boxWidthMax = 7000;
    float boxWidthMin = 1200;
    float frameInset = 10;
    float depthOffsetX = 1750, depthOffsetY = 1750;
    float depthDiagonal = 0, depthAngle = 0;
    float canvasWidth = 8750, canvasHeight = 8750;
    std::array<std::int16_t, kParticleSlots> speedTable{};

    float screenScale = 1;
    bool screenScaled = false;
    bool markMode = false;
    bool pickPositions = false, pickVelocities = false;
    // Contacts exchange only the components along the line of centres ("Xocs elàstics reals").
    bool realCollisions = false;

    Bodies bodies() {
        return {posX.data(), posY.data(), posZ.data(), velX.data(), velY.data(), velZ.data()};
    }
};

// Variables of the lab window.
struct LabWindowState {
    std::int16_t clockInterval = 100;  // ms per motion tick, the temperature setting
    float measureInterval = 10;        // s per measurement
    double intervalStart = 0;          // monotonic clock reading, s
    std::int32_t motionTicks = 0;
    // Reference periods of 10 ms since referenceStart, from the monotonic clock: a timer on a
    // busy thread would lose periods and make the gas read hot.
    std::int32_t referenceTicks = 0;
    double referenceStart = 0;  // monotonic clock reading, s; the last measurement's restart
    float wallImpulse = 0;
    float measuredPressure = 0;
    float measuredTemperature = 0;
    bool discardNextMeasure = false;
    bool pvTableActive = false, ptTableActive = false;
    // None while a P-V table waits for its first reading, which fixes it.
    std::optional<float> pvReferenceTemp;
    DataTable table;
    // The table as it was last saved or exported: rows beyond it would be lost on leaving.
    DataTable savedTable;
    float speedScale = 0, speedReference = 0;
    float thermoHeight = 0, thermoFillHeight = 0, thermoEmptyHeight = 0;
    float thermoScaleMax = 1000;
    bool propertiesToggle = true;
    double propertiesSwitchTime = 0;  // monotonic clock reading, s
};

// Pressures are shown in model units (impulse per twip squared per second squared) times this.
constexpr double kPressureScale = 1e7;
// Periods of the reference timer in one second: it ticks every 10 ms.
constexpr double kReferencePerSecond = 100;

// The box the particles' corners can reach: each inner edge less a diameter (twips).
struct ReachableBox {
    double x, y, z;
};
ReachableBox ReachableBoxOf(const GasModel& model);

// Container defaults before any scaling.
void SetModelDefaults(GasModel& model);
// Cube of the given edge: the three sizes and the depth offsets, axis length and angle.
void SetCubeEdge(GasModel& model, float edge);

}  // namespace orvanel
