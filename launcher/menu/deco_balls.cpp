#include "launcher/menu/deco_balls.h"

#include <cmath>

namespace orvanel {

void SetDecoGeometry(DecoBalls& b) {
    b.decoBoxWidth = b.decoBoxHeight = b.decoBoxDepth = 5000;
    b.decoCanvasWidth = b.decoCanvasHeight = 3400;
    b.decoDiameter = 400;
}

void ScaleDecoGeometry(DecoBalls& b, float screenScale) {
    for (float* v : {&b.decoDiameter, &b.decoBoxWidth, &b.decoBoxHeight, &b.decoBoxDepth,
                     &b.decoCanvasWidth, &b.decoCanvasHeight}) {
        *v = *v * screenScale;
    }
}

void DeriveDecoProjection(DecoBalls& b) {
    b.decoDepthX = 0.2f * b.decoBoxWidth;
    b.decoDepthY = 0.2f * b.decoBoxHeight;
    const DepthAxis axis = DepthAxisOf(b.decoDepthX, b.decoDepthY);
    b.decoDepthLength = axis.length;
    b.decoDepthAngle = axis.angle;
    b.decoCount = 100;
    b.decoShapeCount = 400;
}

void ProjectDecoBall(DecoBalls& b, int i) {
    const auto k = static_cast<std::size_t>(i);
    const Projection p =
        Project(b.decoX[k], b.decoY[k], b.decoZ[k], b.decoBoxDepth - b.decoDiameter,
                b.decoDepthLength, b.decoDepthAngle, b.decoDepthY, b.decoDiameter);
    b.decoSize[k] = p.size;
    b.decoLeft[k] = p.left;
    b.decoTop[k] = p.top;
}

void PlaceDecoBalls(DecoBalls& b, Random& random, const Clock& clock) {
    random.randomize(clock.timeOfDay());
    const Bodies bodies = b.bodies();
    for (int i = 0; i < b.decoCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        b.decoBlue[k] = static_cast<int>(std::floor(random.next() * 255 + 1));
        PlaceWithoutOverlap(bodies, i, b.decoDiameter, b.decoBoxWidth, b.decoBoxHeight,
                            b.decoBoxDepth, random);
        ProjectDecoBall(b, i);
        b.decoSpeed = b.decoDiameter;
        random.randomize(clock.timeOfDay());
        const DirectionCosines c = DrawDirectionCosines(random);
        OrientVelocity(b.decoSpeed, c, DrawAxisOrder(random), b.decoVX[k], b.decoVY[k],
                       b.decoVZ[k]);
    }
}

void MoveDecoBall(DecoBalls& b, int i) {
    const auto k = static_cast<std::size_t>(i);
    float impulse = 0;  // decoration: no pressure
    ReflectAndMove(b.decoX[k], b.decoVX[k], kDecoLowX, b.decoBoxWidth - b.decoDiameter, impulse);
    ReflectAndMove(b.decoY[k], b.decoVY[k], kDecoLowY, b.decoBoxHeight - b.decoDiameter, impulse);
    ReflectAndMove(b.decoZ[k], b.decoVZ[k], kDecoLowZ, b.decoBoxDepth - b.decoDiameter, impulse);
    ProjectDecoBall(b, i);
}

void OrderDecoBallsByDepth(const DecoBalls& b, const std::function<void(int, int)>& zOrder) {
    for (const StackStep& step :
         DepthStackSteps(b.decoSize.data(), b.decoLeft.data(), b.decoTop.data(), b.decoCount)) {
        zOrder(step.index, step.position);
    }
}

}  // namespace orvanel
