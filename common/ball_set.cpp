#include "common/ball_set.h"

namespace orvanel {

void SetDepthOffsets(BallSet& b, float offsetX, float offsetY) {
    b.depthOffsetX = offsetX;
    b.depthOffsetY = offsetY;
    const DepthAxis axis = DepthAxisOf(offsetX, offsetY);
    b.depthDiagonal = axis.length;
    b.depthAngle = axis.angle;
}

void ProjectBall(BallSet& b, int i) {
    const auto k = static_cast<std::size_t>(i);
    const float depthRange = b.boxDepth - b.diameter;
    const Projection p = depthRange > 0
                             ? Project(b.posX[k], b.posY[k], b.posZ[k], depthRange, b.depthDiagonal,
                                       b.depthAngle, b.depthOffsetY, b.diameter)
                             : Project(b.posX[k], b.posY[k], 0, 1, b.depthDiagonal, b.depthAngle,
                                       b.depthOffsetY, b.diameter);
    b.drawSize[k] = p.size;
    b.drawLeft[k] = p.left;
    b.drawTop[k] = p.top;
}

void MoveBall(BallSet& b, int i, float& impulse) {
    const auto k = static_cast<std::size_t>(i);
    ReflectAndMove(b.posX[k], b.velX[k], b.lowX, b.boxWidth - b.diameter, impulse);
    ReflectAndMove(b.posY[k], b.velY[k], b.lowY, b.boxHeight - b.diameter, impulse);
    ReflectAndMove(b.posZ[k], b.velZ[k], b.lowZ, b.boxDepth - b.diameter, impulse);
    ProjectBall(b, i);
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
