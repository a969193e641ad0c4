// The pair loop as first written, over every later body with a square root and a division per
// pair: the reference that the faster loops must match bit for bit.
#pragma once

#include <cmath>

#include "common/numbers.h"
#include "common/physics.h"

namespace orvanel::testing {

inline void AllPairsCollideWithLater(const Bodies& b, int i, int count, float diameter) {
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
            const float t = static_cast<float>(RoundHalfEven(v[axis][j]));
            v[axis][j] = v[axis][i];
            v[axis][i] = t;
            p[axis][i] =
                static_cast<float>(p[axis][j] - (static_cast<double>(p[axis][j]) - p[axis][i]) / q);
        }
    }
}

}  // namespace orvanel::testing
