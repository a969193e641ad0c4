// The menu window's decorative balls, free of widgets: 100 coloured balls in a space larger
// than the box that shows them, drawn in oblique projection, bouncing off the space's limits
// and off each other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "common/clock.h"
#include "common/physics.h"
#include "common/random.h"

namespace orvanel {

constexpr int kDecoArraySize = 401;

struct DecoBalls {
    // Geometry in twips, base values; the window multiplies the sizes by its scale.
    float decoDiameter = 400;
    float decoBoxWidth = 5000, decoBoxHeight = 5000, decoBoxDepth = 5000;
    float decoCanvasWidth = 3400, decoCanvasHeight = 3400;
    float decoDepthX = 0, decoDepthY = 0, decoDepthLength = 0, decoDepthAngle = 0;
    float decoSpeed = 400;
    std::int16_t decoCount = 100;
    std::int16_t decoShapeCount = 400;

    std::array<float, kDecoArraySize> decoX{}, decoY{}, decoZ{};
    std::array<float, kDecoArraySize> decoVX{}, decoVY{}, decoVZ{};
    std::array<float, kDecoArraySize> decoSize{}, decoLeft{}, decoTop{};
    // Blue part of each ball's colour; red is 75 and green 175 for all.
    std::array<int, kDecoArraySize> decoBlue{};

    Bodies bodies() {
        return {decoX.data(),  decoY.data(),  decoZ.data(),
                decoVX.data(), decoVY.data(), decoVZ.data()};
    }
};

// Lower limits of the space: fixed, whatever the scale, so balls drift in from the left and top.
constexpr float kDecoLowX = -1000;
constexpr float kDecoLowY = -1500;
constexpr float kDecoLowZ = 0;

// Base geometry of the ball box.
void SetDecoGeometry(DecoBalls& b);
// Multiplies the sizes by the layout scale.
void ScaleDecoGeometry(DecoBalls& b, float screenScale);
// The projection constants derived from the (scaled) box; the ball counts.
void DeriveDecoProjection(DecoBalls& b);

void ProjectDecoBall(DecoBalls& b, int i);

// Colours, placements without overlap where 9 draws allow, and velocities of one diameter per
// step. Draws per ball: blue; x, y, z of every placement; then the two angles and the axis order.
void PlaceDecoBalls(DecoBalls& b, Random& random, const Clock& clock);

// Ball i's step after its contacts: the limits on each axis, the move and the projection.
void MoveDecoBall(DecoBalls& b, int i);

// Stacking moves that draw the nearer of two balls overlapping on screen on top, in the order
// they must be applied: `zOrder(i, 0)` brings ball i to the front, `zOrder(i, 1)` to the back.
// Equal sizes send the lower-numbered ball to the back. Not a full sort.
void OrderDecoBallsByDepth(const DecoBalls& b, const std::function<void(int, int)>& zOrder);

}  // namespace orvanel
