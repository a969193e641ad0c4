// The calibration benchmark's rules, free of widgets: the ball population of one trial and the
// decision after ten ticks. The window moves the balls and redraws the shapes, so the drawing
// cost stays part of what is measured.
#pragma once

#include <cstdint>

#include "common/ball_set.h"
#include "common/clock.h"
#include "common/random.h"

namespace orvanel {

constexpr std::int16_t kFirstTrialCount = 50;
constexpr std::int16_t kTrialStep = 10;
// The last trial shows as many balls as the lab's largest gas.
constexpr std::int16_t kLastTrialCount = kMaxParticles;
constexpr int kTicksPerTrial = 10;

// The balls of a trial; the calibration draws every ball at its full size, at its projected
// corner.
struct CalibrationState : BallSet {
    CalibrationState() {
        diameter = 256;
        boxWidth = boxHeight = boxDepth = 6000;
        depthOffsetX = depthOffsetY = 1500;
        canvasWidth = canvasHeight = 8000;
    }

    float calTickLimit = 0.07f;  // longest acceptable mean tick, seconds
    std::int16_t calCount = kFirstTrialCount;
    std::int16_t calTicks = 0;
    // Monotonic clock reading at the end of the trial's setup: a trial across midnight or a
    // clock change is timed correctly.
    double calStart = 0;
    float calSpeed = 256;
};

// The box, ball size and projection constants the window's start-up sets; the first trial.
void SetCalibrationGeometry(CalibrationState& s);

// Places calCount balls without overlap where 9 draws allow, projects them and gives each the
// speed of one diameter per tick in a random direction. The generator is re-seeded from the
// clock before the placements and before each ball's direction.
void PlaceCalibrationBalls(CalibrationState& s, Random& random, const Clock& clock);

// Whether a trial that took `elapsed` seconds for its ten ticks kept up and is followed by a
// larger one. The trial of kLastTrialCount balls always ends the calibration.
bool TrialKeptUp(float elapsed, float tickLimit, std::int16_t count);

}  // namespace orvanel
