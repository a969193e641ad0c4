#include "launcher/calibration/calibration.h"

#include <cmath>

namespace orvanel {

void SetCalibrationGeometry(CalibrationState& s) {
    s.calTickLimit = 0.07f;
    s.calBoxWidth = s.calBoxHeight = s.calBoxDepth = 6000;
    s.calDiameter = 256;
    s.calCanvasWidth = s.calCanvasHeight = 8000;
    s.calDepthX = s.calDepthY = 1500;
    const DepthAxis axis = DepthAxisOf(s.calDepthX, s.calDepthY);
    s.calDepthLength = axis.length;
    s.calDepthAngle = axis.angle;
    s.calCount = kFirstTrialCount;
}

void ProjectCalibrationBall(CalibrationState& s, int i) {
    const auto k = static_cast<std::size_t>(i);
    // The calibration draws every ball at its full size; only the position is projected.
    const Projection p = Project(s.calX[k], s.calY[k], s.calZ[k], s.calBoxDepth - s.calDiameter,
                                 s.calDepthLength, s.calDepthAngle, s.calDepthY, s.calDiameter);
    s.calLeft[k] = p.left;
    s.calTop[k] = p.top;
}

void PlaceCalibrationBalls(CalibrationState& s, Random& random, const Clock& clock) {
    random.randomize(clock.timeOfDay());
    const Bodies bodies = s.bodies();
    for (int i = 0; i < s.calCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        PlaceWithoutOverlap(bodies, i, s.calDiameter, s.calBoxWidth, s.calBoxHeight, s.calBoxDepth,
                            random);
        ProjectCalibrationBall(s, i);
        s.calSpeed = s.calDiameter;
        random.randomize(clock.timeOfDay());
        const DirectionCosines c = DrawDirectionCosines(random);
        OrientVelocity(s.calSpeed, c, DrawAxisOrder(random), s.calVX[k], s.calVY[k], s.calVZ[k]);
    }
}

void MoveCalibrationBall(CalibrationState& s, int i) {
    const auto k = static_cast<std::size_t>(i);
    float impulse = 0;  // the calibration measures no pressure
    ReflectAndMove(s.calX[k], s.calVX[k], 0, s.calBoxWidth - s.calDiameter, impulse);
    ReflectAndMove(s.calY[k], s.calVY[k], 0, s.calBoxHeight - s.calDiameter, impulse);
    ReflectAndMove(s.calZ[k], s.calVZ[k], 0, s.calBoxDepth - s.calDiameter, impulse);
    ProjectCalibrationBall(s, i);
}

bool TrialKeptUp(float elapsed, float tickLimit, std::int16_t count) {
    return elapsed <= kTicksPerTrial * tickLimit && count <= kLastTrialCount - kTrialStep;
}

}  // namespace orvanel
