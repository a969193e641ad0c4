#include "common/physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numbers.h"

namespace orvanel {
namespace {
// Shrink of a body's drawn size from the front to the back wall.
constexpr double kDepthShrink = 1.0 - 0.8;
}  // namespace

namespace {

// The squared distance beyond which a pair's ratio q certainly rounds above 1, so the pair can
// be passed over without the square root and the division: the margin of 2^-20 is far beyond
// their rounding. Nothing is passed over for a diameter that is not a positive number.
double ApartBeyond(float diameter) {
    if (!(diameter > 0) || !std::isfinite(diameter)) return HUGE_VAL;
    const double reach = diameter * (1 + 0x1p-20);
    return reach * reach;
}

// The pair test of the contact rule: contact unless q > 1 (apart) or q <= 0 (coincident).
bool InContact(const Bodies& b, int i, int j, float diameter, double apartBeyond, float& q) {
    const double dy = static_cast<double>(b.y[j]) - b.y[i];
    const double dx = static_cast<double>(b.x[j]) - b.x[i];
    const double dz = static_cast<double>(b.z[j]) - b.z[i];
    const double squared = dy * dy + dx * dx + dz * dz;
    if (squared > apartBeyond) return false;
    const float dist = static_cast<float>(std::sqrt(squared));
    q = dist / diameter;
    return !(q > 1.0f || q <= 0.0f);
}

// Puts i exactly one diameter from j along the line of centres; j does not move.
void SeparateFrom(const Bodies& b, int i, int j, float q) {
    float* const p[3] = {b.x, b.y, b.z};
    for (float* axis : p) {
        axis[i] = static_cast<float>(axis[j] - (static_cast<double>(axis[j]) - axis[i]) / q);
    }
}

void Respond(ContactRule rule, const Bodies& b, int i, int j, float q) {
    if (rule == ContactRule::kElastic) {
        ExchangeElasticAndSeparate(b, i, j, q);
    } else {
        ExchangeAndSeparate(b, i, j, q);
    }
}

void CollideFrom(const Bodies& b, int i, int first, int count, float diameter, ContactRule rule) {
    const double apartBeyond = ApartBeyond(diameter);
    for (int j = first; j < count; ++j) {
        float q;
        if (InContact(b, i, j, diameter, apartBeyond, q)) Respond(rule, b, i, j, q);
    }
}

// Positions the grid places; beyond them the loop over all pairs takes over.
constexpr double kGridReach = 1e15;
bool Placeable(double p) { return std::fabs(p) <= kGridReach; }  // false for NaN
// Cells per axis at most: a few cells per body is all the search needs.
constexpr int kMaxCells = 24;

}  // namespace

void ExchangeAndSeparate(const Bodies& b, int i, int j, float q) {
    float* const v[3] = {b.vx, b.vy, b.vz};
    for (float* axis : v) {
        // Rounded without a 16-bit limit: a huge component stays finite instead of failing.
        const float t = static_cast<float>(RoundHalfEven(axis[j]));
        axis[j] = axis[i];
        axis[i] = t;
    }
    // Each axis's position depends only on its own axis and q, never on the velocities.
    SeparateFrom(b, i, j, q);
}

void ExchangeElasticAndSeparate(const Bodies& b, int i, int j, float q) {
    float* const p[3] = {b.x, b.y, b.z};
    float* const v[3] = {b.vx, b.vy, b.vz};
    double n[3], length2 = 0;
    for (int axis = 0; axis < 3; ++axis) {
        n[axis] = static_cast<double>(p[axis][j]) - p[axis][i];
        length2 += n[axis] * n[axis];
    }
    const double length = std::sqrt(length2);
    if (!(length > 0)) return;
    // Closing speed along the normal; only that component changes hands.
    double closing = 0;
    for (int axis = 0; axis < 3; ++axis) {
        n[axis] /= length;
        closing += (static_cast<double>(v[axis][i]) - v[axis][j]) * n[axis];
    }
    for (int axis = 0; axis < 3; ++axis) {
        v[axis][i] = static_cast<float>(v[axis][i] - closing * n[axis]);
        v[axis][j] = static_cast<float>(v[axis][j] + closing * n[axis]);
    }
    SeparateFrom(b, i, j, q);
}

void CollideWithLater(const Bodies& b, int i, int count, float diameter, ContactRule rule) {
    CollideFrom(b, i, i + 1, count, diameter, rule);
}

LaterContacts::LaterContacts(const Bodies& b, int count, float diameter, ContactRule rule)
    : bodies_(b),
      count_(count),
      diameter_(diameter),
      rule_(rule),
      apartBeyond_(ApartBeyond(diameter)) {
    if (count < 2 || !(diameter > 0) || !std::isfinite(diameter)) return;
    const float* const p[3] = {b.x, b.y, b.z};
    double low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = HUGE_VAL;
        high[axis] = -HUGE_VAL;
        for (int k = 0; k < count; ++k) {
            const double v = p[axis][k];
            if (!Placeable(v)) return;
            low[axis] = std::min(low[axis], v);
            high[axis] = std::max(high[axis], v);
        }
    }
    // Wider than the reach of a contact by far more than any rounding of the cell numbers, so
    // two bodies in contact always lie in the same or neighbouring cells; about sixteen cells
    // for every body, so a search meets few bodies.
    double widest = 0;
    for (int axis = 0; axis < 3; ++axis) widest = std::max(widest, high[axis] - low[axis]);
    const double across = std::min<double>(kMaxCells, std::ceil(std::cbrt(16.0 * count)));
    const double cell = std::max(diameter * 1.01, widest / across);
    perCell_ = 1 / cell;
    for (int axis = 0; axis < 3; ++axis) {
        origin_[axis] = low[axis];
        cells_[axis] = std::min(kMaxCells, static_cast<int>((high[axis] - low[axis]) / cell) + 1);
    }
    // Bodies by cell, a counting sort that keeps the index order within each cell.
    start_.assign(static_cast<std::size_t>(cells_[0] * cells_[1] * cells_[2] + 1), 0);
    order_.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const float at[3] = {b.x[k], b.y[k], b.z[k]};
        const int c = (cellOf(at, 2) * cells_[1] + cellOf(at, 1)) * cells_[0] + cellOf(at, 0);
        order_[static_cast<std::size_t>(k)] = c;  // the cell, for now
        ++start_[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    std::vector<int> cellOfBody = std::move(order_);
    order_.assign(static_cast<std::size_t>(count), 0);
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (int k = 0; k < count; ++k) {
        const auto c = static_cast<std::size_t>(cellOfBody[static_cast<std::size_t>(k)]);
        order_[static_cast<std::size_t>(next[c]++)] = k;
    }
    usable_ = true;
}

int LaterContacts::cellOf(const float* p, int axis) const {
    // Clamped: a place beyond the grid searches its edge cells, which hold every body near it.
    const double c = (p[axis] - origin_[axis]) * perCell_;
    if (!(c > 0)) return 0;
    return c < cells_[axis] - 1 ? static_cast<int>(c) : cells_[axis] - 1;
}

void LaterContacts::collide(int i) {
    const Bodies& b = bodies_;
    if (!usable_) {
        CollideWithLater(b, i, count_, diameter_, rule_);
        return;
    }
    int after = i;  // every later body up to this one has been visited
    for (;;) {
        const float at[3] = {b.x[i], b.y[i], b.z[i]};
        if (!Placeable(at[0]) || !Placeable(at[1]) || !Placeable(at[2])) {
            CollideFrom(b, i, after + 1, count_, diameter_, rule_);
            return;
        }
        int low[3], high[3];
        for (int axis = 0; axis < 3; ++axis) {
            const int c = cellOf(at, axis);
            low[axis] = std::max(0, c - 1);
            high[axis] = std::min(cells_[axis] - 1, c + 1);
        }
        // The loop over all pairs would meet, from here, the lowest-numbered body in contact.
        int first = count_;
        float firstQ = 0;
        for (int z = low[2]; z <= high[2]; ++z) {
            for (int y = low[1]; y <= high[1]; ++y) {
                // The cells of one row in x are consecutive in order_.
                const int row = (z * cells_[1] + y) * cells_[0];
                const int from = start_[static_cast<std::size_t>(row + low[0])];
                const int to = start_[static_cast<std::size_t>(row + high[0] + 1)];
                for (int e = from; e < to; ++e) {
                    const int j = order_[static_cast<std::size_t>(e)];
                    float q;
                    if (j > after && j < first && InContact(b, i, j, diameter_, apartBeyond_, q)) {
                        first = j;
                        firstQ = q;
                    }
                }
            }
        }
        if (first == count_) return;
        Respond(rule_, b, i, first, firstQ);
        // Body i stands somewhere else now: search again from there, beyond that body.
        after = first;
    }
}

void ReflectAndMove(float& position, float& velocity, float low, float high, float& impulse) {
    if (position <= low) {
        velocity = -velocity;
        impulse += 2 * std::fabs(velocity);
    }
    if (position >= high) {
        velocity = -velocity;
        impulse += 2 * std::fabs(velocity);
    }
    position += velocity;
    if (position < low) position = low;
    if (position > high) position = high;
}

void PlaceWithoutOverlap(const Bodies& b, int m, float diameter, float width, float height,
                         float depth, Random& random) {
    const float d2 = static_cast<float>(static_cast<double>(diameter) * diameter);
    for (int failed = 0;;) {
        b.x[m] = std::floor((width - diameter - 1) * random.next());
        b.y[m] = std::floor((height - diameter - 1) * random.next());
        b.z[m] = std::floor((depth - diameter - 1) * random.next());
        bool overlaps = false;
        for (int k = 0; k < m && !overlaps; ++k) {
            const double dy = static_cast<double>(b.y[k]) - b.y[m];
            const double dx = static_cast<double>(b.x[k]) - b.x[m];
            const double dz = static_cast<double>(b.z[k]) - b.z[m];
            overlaps = d2 > static_cast<float>(dy * dy + dx * dx + dz * dz);
        }
        if (!overlaps || ++failed >= 9) return;
    }
}

DirectionCosines DrawDirectionCosines(Random& random) {
    const float a1 = random.next() * 180;
    float lo, hi;
    if (a1 > 90) {
        lo = a1 - 90;
        hi = 270 - a1;
    } else {
        lo = 90 - a1;
        hi = a1 + 90;
    }
    const float a2 = lo + (hi - lo) * random.next();
    DirectionCosines c{};
    c.c1 = static_cast<float>(std::cos(a1 * std::numbers::pi / 180));
    c.c2 = static_cast<float>(std::cos(a2 * std::numbers::pi / 180));
    const double rest = 1.0 - static_cast<double>(c.c1) * c.c1 - static_cast<double>(c.c2) * c.c2;
    c.c3 = static_cast<float>(rest) > 0 ? static_cast<float>(std::sqrt(rest)) : 1.0f;
    return c;
}

int DrawAxisOrder(Random& random) { return static_cast<int>(std::floor(random.next() * 6 + 1)); }

void OrientVelocity(float speed, const DirectionCosines& c, int axisOrder, float& vx, float& vy,
                    float& vz) {
    float a = c.c1, b = c.c2, d = c.c3;
    switch (axisOrder) {
        case 1:
            vx = a, vy = b, vz = d;
            break;
        case 2:
            vx = a, vy = d, vz = b;
            break;
        case 3:
            vx = b, vy = a, vz = d;
            break;
        case 4:
            vx = b, vy = d, vz = a;
            break;
        case 5:
            vx = d, vy = a, vz = b;
            break;
        default:
            vx = d, vy = b, vz = a;
            break;
    }
    vx *= speed;
    vy *= speed;
    vz *= speed;
}

Projection Project(float x, float y, float z, float depthRange, float depthLength, float depthAngle,
                   float offsetY, float diameter) {
    const double f = static_cast<double>(z) / depthRange;
    Projection p{};
    p.size = static_cast<float>(diameter * std::fabs(1.0 - kDepthShrink * f));
    p.left = static_cast<float>(f * depthLength * std::cos(depthAngle) + x);
    p.top = static_cast<float>(offsetY + static_cast<double>(y) -
                               f * depthLength * std::sin(depthAngle));
    return p;
}

DepthAxis DepthAxisOf(float offsetX, float offsetY) {
    const double x = offsetX, y = offsetY;
    return {static_cast<float>(std::sqrt(y * y + x * x)), static_cast<float>(std::atan(y / x))};
}

std::vector<StackStep> DepthStackSteps(const float* size, const float* left, const float* top,
                                       int count) {
    std::vector<StackStep> steps;
    for (int k = 0; k < count; ++k) {
        for (int i = k + 1; i < count; ++i) {
            const double dt = static_cast<double>(top[i]) - top[k];
            const double dl = static_cast<double>(left[i]) - left[k];
            const auto reach = static_cast<float>((static_cast<double>(size[k]) + size[i]) / 2);
            const auto distance = static_cast<float>(std::sqrt(dt * dt + dl * dl));
            if (!(reach > distance)) continue;
            // The whole part of the size ratio is 0 exactly when k is drawn larger than i.
            steps.push_back({k, std::floor(size[i] / size[k]) == 0 ? 0 : 1});
        }
    }
    return steps;
}

}  // namespace orvanel
