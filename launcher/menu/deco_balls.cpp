#include "launcher/menu/deco_balls.h"

#include <cmath>

namespace orvanel {

void SetDecoGeometry(DecoBalls& b) {
    b.boxWidth = b.boxHeight = b.boxDepth = 5000;
    b.lowX = kDecoLowX, b.lowY = kDecoLowY, b.lowZ = kDecoLowZ;
    b.canvasWidth = b.canvasHeight = 3400;
    b.diameter = 400;
}

void ScaleDecoGeometry(DecoBalls& b, float screenScale) {
    for (float* v :
         {&b.diameter, &b.boxWidth, &b.boxHeight, &b.boxDepth, &b.canvasWidth, &b.canvasHeight}) {
        *v = *v * screenScale;
    }
}

void DeriveDecoProjection(DecoBalls& b) {
    SetDepthOffsets(b, 0.2f * b.boxWidth, 0.2f * b.boxHeight);
    b.decoCount = 100;
    b.decoShapeCount = kMaxParticles;
}

void PlaceDecoBalls(DecoBalls& b, Random& random, const Clock& clock) {
    b.decoSpeed = b.diameter;
    PlaceBalls(
        b, b.decoCount, random, clock, [&b](int) { return b.decoSpeed; },
        [&b, &random](int i) {
            b.decoBlue[static_cast<std::size_t>(i)] =
                static_cast<int>(std::floor(random.next() * 255 + 1));
        });
}

void OrderDecoBallsByDepth(const DecoBalls& b, const std::function<void(int, int)>& zOrder) {
    for (const StackStep& step :
         DepthStackSteps(b.drawSize.data(), b.drawLeft.data(), b.drawTop.data(), b.decoCount)) {
        zOrder(step.index, step.position);
    }
}

}  // namespace orvanel
