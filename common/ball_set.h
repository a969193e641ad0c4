// The set of balls that all three animations move: the lab's gas, the launcher's calibration
// and its decorative balls. Positions, velocities and drawn squares of every ball, the box they
// move in and its oblique drawing; the placement, the move of one ball and its projection.
// Lengths are twips of the box picture, velocities units per tick.
#pragma once

#include <array>
#include <functional>

#include "common/clock.h"
#include "common/physics.h"
#include "common/random.h"

namespace orvanel {

// The most balls any animation shows: the lab's largest gas, the calibration's last trial.
constexpr int kMaxParticles = 400;
// Arrays have room for index kMaxParticles, which is never used.
constexpr int kParticleSlots = kMaxParticles + 1;

struct BallSet {
    // Positions are the corner of a ball's bounding cube nearest the origin.
    std::array<float, kParticleSlots> posX{}, posY{}, posZ{};
    std::array<float, kParticleSlots> velX{}, velY{}, velZ{};
    // The drawn square of every ball: side and top-left corner.
    std::array<float, kParticleSlots> drawSize{}, drawLeft{}, drawTop{};
    float diameter = 128;

    // A corner moves within [low, box size - diameter] on each axis.
    float boxWidth = 7000, boxHeight = 7000, boxDepth = 7000;
    float lowX = 0, lowY = 0, lowZ = 0;
    // The back face is drawn shifted by the depth offsets; the depth axis joins the corners.
    float depthOffsetX = 1750, depthOffsetY = 1750;
    float depthDiagonal = 0, depthAngle = 0;
    // The picture the box is drawn in.
    float canvasWidth = 8750, canvasHeight = 8750;

    Bodies bodies() {
        return {posX.data(), posY.data(), posZ.data(), velX.data(), velY.data(), velZ.data()};
    }
};

// The back face's shift, and from it the depth axis's length and angle.
void SetDepthOffsets(BallSet& balls, float offsetX, float offsetY);

// Depth projection of ball i into its drawn square. A diameter that fills the box's depth
// leaves no depth to project along: such balls are drawn on the front face. This and the move
// are inline: they run for every ball on every tick.
inline void ProjectBall(BallSet& balls, int i) {
    const auto k = static_cast<std::size_t>(i);
    const float depthRange = balls.boxDepth - balls.diameter;
    const Projection p =
        depthRange > 0
            ? Project(balls.posX[k], balls.posY[k], balls.posZ[k], depthRange, balls.depthDiagonal,
                      balls.depthAngle, balls.depthOffsetY, balls.diameter)
            : Project(balls.posX[k], balls.posY[k], 0, 1, balls.depthDiagonal, balls.depthAngle,
                      balls.depthOffsetY, balls.diameter);
    balls.drawSize[k] = p.size;
    balls.drawLeft[k] = p.left;
    balls.drawTop[k] = p.top;
}

// Ball i's move after its contacts: the walls of each axis, the move and the projection. Every
// wall reflection adds 2 |v| to wallImpulse.
inline void MoveBall(BallSet& balls, int i, float& wallImpulse) {
    const auto k = static_cast<std::size_t>(i);
    const float d = balls.diameter;
    ReflectAndMove(balls.posX[k], balls.velX[k], balls.lowX, balls.boxWidth - d, wallImpulse);
    ReflectAndMove(balls.posY[k], balls.velY[k], balls.lowY, balls.boxHeight - d, wallImpulse);
    ReflectAndMove(balls.posZ[k], balls.velZ[k], balls.lowZ, balls.boxDepth - d, wallImpulse);
    ProjectBall(balls, i);
}
inline void MoveBall(BallSet& balls, int i) {
    float impulse = 0;  // only the lab measures a pressure
    MoveBall(balls, i, impulse);
}

// Balls 0..count-1 in turn: beforeEach(i) if given, a placement without overlap where 9 draws
// allow, the projection, a re-seeding from the clock, the two angles of a direction, the speed
// speedOf(i) and the axis order. The generator is re-seeded from the clock before the first
// placement too.
void PlaceBalls(BallSet& balls, int count, Random& random, const Clock& clock,
                const std::function<float(int)>& speedOf,
                const std::function<void(int)>& beforeEach = nullptr);

}  // namespace orvanel
