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
    b.decoDepthLength =
        static_cast<float>(std::sqrt(static_cast<double>(b.decoDepthX) * b.decoDepthX +
                                     static_cast<double>(b.decoDepthY) * b.decoDepthY));
    b.decoDepthAngle =
        static_cast<float>(std::atan(static_cast<double>(b.decoDepthY) / b.decoDepthX));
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
    for (int i = 0; i < b.decoCount; ++i) {
        const auto ki = static_cast<std::size_t>(i);
        for (int j = i + 1; j < b.decoCount; ++j) {
            const auto kj = static_cast<std::size_t>(j);
            const double dt = static_cast<double>(b.decoTop[kj]) - b.decoTop[ki];
            const double dl = static_cast<double>(b.decoLeft[kj]) - b.decoLeft[ki];
            const auto distance = static_cast<float>(std::sqrt(dt * dt + dl * dl));
            const auto reach =
                static_cast<float>((static_cast<double>(b.decoSize[ki]) + b.decoSize[kj]) / 2);
            if (reach > distance) {
                // A smaller drawn size lies farther back: the quotient is 0 exactly then.
                const double ratio =
                    std::floor(static_cast<double>(b.decoSize[kj]) / b.decoSize[ki]);
                zOrder(i, ratio == 0 ? 0 : 1);
            }
        }
    }
}

}  // namespace orvanel
