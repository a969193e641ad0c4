// The motion rules shared by the lab's gas, the launcher's calibration and its decorative
// balls: placement without overlap, random directions, the equal-mass contact rule, wall
// reflection and the oblique depth projection. Plain functions on arrays of singles; time and
// randomness come in from the caller.
#pragma once

#include <vector>

#include "common/random.h"

namespace orvanel {

// Structure-of-arrays view of a set of equal spheres. Positions are the corner of a body's
// bounding cube nearest the origin; velocities are units per tick.
struct Bodies {
    float* x;
    float* y;
    float* z;
    float* vx;
    float* vy;
    float* vz;
};

// How two touching equal spheres respond. kExchangeAxes is the rule of all three animations:
// the components are exchanged axis by axis, the one handed to i rounded half to even. For
// equal masses that is the two passing through each other, so the speed distribution never
// changes. kElastic exchanges only the components along the line of centres and keeps the
// perpendicular ones, the elastic collision of equal masses in 3-D: energy and momentum are
// kept to rounding and the speeds relax to the Maxwell-Boltzmann distribution.
enum class ContactRule { kExchangeAxes, kElastic };

// Contacts of body i with every later body j < count, in increasing j. Touching or overlapping
// bodies (0 < distance <= diameter) respond by `rule`; i is then put exactly one diameter from
// j along the line of centres. Coincident centres are left alone.
void CollideWithLater(const Bodies& bodies, int i, int count, float diameter,
                      ContactRule rule = ContactRule::kExchangeAxes);

// The equal-mass response to one contact, q = distance / diameter in (0, 1]: the components
// exchanged axis by axis, then i put one diameter from j. Only i moves.
void ExchangeAndSeparate(const Bodies& bodies, int i, int j, float q);
// The elastic response to one contact: with the unit normal n from i to j,
// vi' = vi - ((vi - vj).n) n and vj' = vj + ((vi - vj).n) n; then the same separation. Only i
// moves; coincident centres are left alone.
void ExchangeElasticAndSeparate(const Bodies& bodies, int i, int j, float q);

// The pair loop of a whole tick in which every body i in increasing order meets its later
// bodies (CollideWithLater) and then moves on its own: a grid of cells at least a diameter
// wide, built from the positions at the start of the tick, finds only the nearby later bodies,
// in the same order, with the same tests, so every result is bit for bit that of the loop over
// all pairs. It relies on the responses moving only i: a later body stays where the grid has
// it until its own turn. Anything the grid cannot place (a position that is not finite or is
// far out, a diameter that is not positive) goes to the loop over all pairs.
class LaterContacts {
  public:
    LaterContacts(const Bodies& bodies, int count, float diameter,
                  ContactRule rule = ContactRule::kExchangeAxes);
    // The same as CollideWithLater(bodies, i, count, diameter, rule), bodies i + 1 .. count - 1
    // not having moved since construction.
    void collide(int i);

  private:
    int cellOf(const float* p, int axis) const;

    Bodies bodies_;
    int count_;
    float diameter_;
    ContactRule rule_;
    double apartBeyond_;
    bool usable_ = false;
    double origin_[3]{}, perCell_ = 1;
    int cells_[3]{1, 1, 1};
    std::vector<int> start_;  // first entry in order_ of every cell, and the end
    std::vector<int> order_;  // bodies by cell, each cell in increasing index
};

// One axis of a wall bounce, on the position before the move: at or beyond either limit the
// velocity reverses, then the body moves and is clamped into [low, high]. Each reversal adds
// the impulse it gives the wall, 2 |v|, to `impulse`.
void ReflectAndMove(float& position, float& velocity, float low, float high, float& impulse);

// Draws body m's position (whole numbers in [0, extent - diameter - 1)) until it overlaps none
// of bodies 0..m-1 or 9 draws have failed; the last draw stays. Touching is no overlap.
void PlaceWithoutOverlap(const Bodies& bodies, int m, float diameter, float width, float height,
                         float depth, Random& random);

// Direction cosines drawn as two angles to two axes, the second constrained so that
// c1^2 + c2^2 <= 1; c3 >= 0 (1 when rounding leaves nothing for it).
struct DirectionCosines {
    float c1, c2, c3;
};
DirectionCosines DrawDirectionCosines(Random& random);
// A whole number 1..6 choosing which cosine goes to which axis.
int DrawAxisOrder(Random& random);
// Velocity of the given speed with the cosines assigned to x, y, z by the axis order.
void OrientVelocity(float speed, const DirectionCosines& c, int axisOrder, float& vx, float& vy,
                    float& vz);

// Oblique projection of a body at depth z: f = z / depthRange runs 0 (front) .. 1 (back).
// The front face is drawn offsetY below the model's y, the back face shifted by the depth
// axis. A body at the back is drawn at 0.8 of its size; its square's corner is the point.
struct Projection {
    float size, left, top;
};

// The drawn depth axis of a back face shifted by (offsetX, offsetY): its length and angle.
struct DepthAxis {
    float length, angle;
};
DepthAxis DepthAxisOf(float offsetX, float offsetY);
Projection Project(float x, float y, float z, float depthRange, float depthLength, float depthAngle,
                   float offsetY, float diameter);

// One stacking move: the shape of body `index` to the front (0) or the back (1).
struct StackStep {
    int index;
    int position;
};
// Re-stacking by depth: for every pair k < i whose drawn discs overlap on screen (half the
// summed sizes beyond the distance of their corners), in the order visited, k goes in front
// when it is drawn larger (so nearer) than i, else to the back. Later steps may undo earlier
// ones: the result is this sequence, not a full sort.
std::vector<StackStep> DepthStackSteps(const float* size, const float* left, const float* top,
                                       int count);

}  // namespace orvanel
