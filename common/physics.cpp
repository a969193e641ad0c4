#include "common/physics.h"

#include <cmath>

#include "common/numbers.h"

namespace orvanel {
namespace {
constexpr double kPi = 3.14159265358979;
// Shrink of a body's drawn size from the front to the back wall.
constexpr double kDepthShrink = 1.0 - 0.8;
}  // namespace

void CollideWithLater(const Bodies& b, int i, int count, float diameter) {
    float* const p[3] = {b.x, b.y, b.z};
    float* const v[3] = {b.vx, b.vy, b.vz};
    for (int j = i + 1; j < count; ++j) {
        const double dy = static_cast<double>(b.y[j]) - b.y[i];
        const double dx = static_cast<double>(b.x[j]) - b.x[i];
        const double dz = static_cast<double>(b.z[j]) - b.z[i];
        const float dist = static_cast<float>(std::sqrt(dy * dy + dx * dx + dz * dz));
        const float q = dist / diameter;
        if (q > 1.0f || q <= 0.0f) continue;
        for (int axis = 0; axis < 3; ++axis) {
            // Rounded without a 16-bit limit: a huge component stays finite instead of failing.
            const float t = static_cast<float>(RoundHalfEven(v[axis][j]));
            v[axis][j] = v[axis][i];
            v[axis][i] = t;
            p[axis][i] =
                static_cast<float>(p[axis][j] - (static_cast<double>(p[axis][j]) - p[axis][i]) / q);
        }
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
    c.c1 = static_cast<float>(std::cos(a1 * kPi / 180));
    c.c2 = static_cast<float>(std::cos(a2 * kPi / 180));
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
