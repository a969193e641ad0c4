#include "launcher/calibration/calibration.h"

namespace orvanel {

void SetCalibrationGeometry(CalibrationState& s) {
    s.calTickLimit = 0.07f;
    s.boxWidth = s.boxHeight = s.boxDepth = 6000;
    s.diameter = 256;
    s.canvasWidth = s.canvasHeight = 8000;
    SetDepthOffsets(s, 1500, 1500);
    s.calCount = kFirstTrialCount;
}

void PlaceCalibrationBalls(CalibrationState& s, Random& random, const Clock& clock) {
    s.calSpeed = s.diameter;
    PlaceBalls(s, s.calCount, random, clock, [&s](int) { return s.calSpeed; });
}

bool TrialKeptUp(float elapsed, float tickLimit, std::int16_t count) {
    return elapsed <= kTicksPerTrial * tickLimit && count <= kLastTrialCount - kTrialStep;
}

}  // namespace orvanel
