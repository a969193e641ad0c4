#include "common/ball_set.h"

namespace orvanel {

void SetDepthOffsets(BallSet& b, float offsetX, float offsetY) {
    b.depthOffsetX = offsetX;
    b.depthOffsetY = offsetY;
    const DepthAxis axis = DepthAxisOf(offsetX, offsetY);
    b.depthDiagonal = axis.length;
    b.depthAngle = axis.angle;
}

void PlaceBalls(BallSet& b, int count, Random& random, const Clock& clock,
                const std::function<float(int)>& speedOf,
                const std::function<void(int)>& beforeEach) {
    random.randomize(clock.timeOfDay());
    const Bodies bodies = b.bodies();
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (beforeEach) beforeEach(i);
        PlaceWithoutOverlap(bodies, i, b.diameter, b.boxWidth, b.boxHeight, b.boxDepth, random);
        ProjectBall(b, i);
        random.randomize(clock.timeOfDay());
        const DirectionCosines c = DrawDirectionCosines(random);
        const float speed = speedOf(i);
        OrientVelocity(speed, c, DrawAxisOrder(random), b.velX[k], b.velY[k], b.velZ[k]);
    }
}

}  // namespace orvanel
