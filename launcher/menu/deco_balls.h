// The menu window's decorative balls, free of widgets: 100 coloured balls in a space larger
// than the box that shows them, drawn in oblique projection, bouncing off the space's limits
// and off each other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "common/ball_set.h"
#include "common/clock.h"
#include "common/random.h"

namespace orvanel {

// Lower limits of the space: fixed, whatever the scale, so balls drift in from the left and top.
constexpr float kDecoLowX = -1000;
constexpr float kDecoLowY = -1500;
constexpr float kDecoLowZ = 0;

// Geometry in twips, base values; the window multiplies the sizes by its scale.
struct DecoBalls : BallSet {
    DecoBalls() {
        diameter = 400;
        boxWidth = boxHeight = boxDepth = 5000;
        lowX = kDecoLowX, lowY = kDecoLowY, lowZ = kDecoLowZ;
        depthOffsetX = depthOffsetY = 0;
        canvasWidth = canvasHeight = 3400;
    }

    float decoSpeed = 400;
    std::int16_t decoCount = 100;
    std::int16_t decoShapeCount = kMaxParticles;
    // Blue part of each ball's colour; red is 75 and green 175 for all.
    std::array<int, kParticleSlots> decoBlue{};
};

// Base geometry of the ball box.
void SetDecoGeometry(DecoBalls& b);
// Multiplies the sizes by the layout scale.
void ScaleDecoGeometry(DecoBalls& b, float screenScale);
// The projection constants derived from the (scaled) box; the ball counts.
void DeriveDecoProjection(DecoBalls& b);

// Colours, placements without overlap where 9 draws allow, and velocities of one diameter per
// step. Draws per ball: blue; x, y, z of every placement; then the two angles and the axis order.
void PlaceDecoBalls(DecoBalls& b, Random& random, const Clock& clock);

// Stacking moves that draw the nearer of two balls overlapping on screen on top, in the order
// they must be applied: `zOrder(i, 0)` brings ball i to the front, `zOrder(i, 1)` to the back.
// Equal sizes send the lower-numbered ball to the back. Not a full sort.
void OrderDecoBallsByDepth(const DecoBalls& b, const std::function<void(int, int)>& zOrder);

}  // namespace orvanel
