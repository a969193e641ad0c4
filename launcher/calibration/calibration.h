// The calibration benchmark's rules, free of widgets: the ball population of one trial, the
// motion of one ball per tick, and the decision after ten ticks. The window drives them and
// redraws the shapes, so the drawing cost stays part of what is measured.
#pragma once

#include <array>
#include <cstdint>

#include "common/clock.h"
#include "common/physics.h"
#include "common/random.h"

namespace orvanel {

constexpr int kCalibrationShapes = 400;
constexpr std::int16_t kFirstTrialCount = 50;
constexpr std::int16_t kTrialStep = 10;
constexpr std::int16_t kLastTrialCount = 400;
constexpr int kTicksPerTrial = 10;

struct CalibrationState {
    float calTickLimit = 0.07f;  // longest acceptable mean tick, seconds
    std::int16_t calCount = kFirstTrialCount;
    std::int16_t calTicks = 0;
    // Monotonic clock reading at the end of the trial's setup: a trial across midnight or a
    // clock change is timed correctly.
    double calStart = 0;
    float calDiameter = 256;
    float calSpeed = 256;
    float calBoxWidth = 6000, calBoxHeight = 6000, calBoxDepth = 6000;
    float calCanvasWidth = 8000, calCanvasHeight = 8000;
    float calDepthX = 1500, calDepthY = 1500;
    float calDepthLength = 0, calDepthAngle = 0;
    std::array<float, kCalibrationShapes + 1> calX{}, calY{}, calZ{};
    std::array<float, kCalibrationShapes + 1> calVX{}, calVY{}, calVZ{};
    std::array<float, kCalibrationShapes + 1> calLeft{}, calTop{};

    Bodies bodies() {
        return {calX.data(), calY.data(), calZ.data(), calVX.data(), calVY.data(), calVZ.data()};
    }
};

// The box, ball size and projection constants the window's start-up sets; the first trial.
void SetCalibrationGeometry(CalibrationState& s);

// Places calCount balls without overlap where 9 draws allow, projects them and gives each the
// speed of one diameter per tick in a random direction. The generator is re-seeded from the
// clock before the placements and before each ball's direction.
void PlaceCalibrationBalls(CalibrationState& s, Random& random, const Clock& clock);

void ProjectCalibrationBall(CalibrationState& s, int i);

// Ball i's move after its contacts: the six walls, the move and the projection.
void MoveCalibrationBall(CalibrationState& s, int i);

// Whether a trial that took `elapsed` seconds for its ten ticks kept up and is followed by a
// larger one. The trial of 400 balls always ends the calibration.
bool TrialKeptUp(float elapsed, float tickLimit, std::int16_t count);

}  // namespace orvanel
