#include "lab/model/draw_places.h"

#include <algorithm>

namespace orvanel {

DrawPlaces DrawPlacesOf(const GasModel& m) { return {m.drawSize, m.drawLeft, m.drawTop}; }

void BlendPlaces(const DrawPlaces& from, const GasModel& to, double t, DrawPlaces& out) {
    const auto f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    const auto n = static_cast<std::size_t>(std::max<int>(to.particleCount, 0));
    for (std::size_t k = 0; k < n; ++k) {
        out.size[k] = from.size[k] + (to.drawSize[k] - from.size[k]) * f;
        out.left[k] = from.left[k] + (to.drawLeft[k] - from.left[k]) * f;
        out.top[k] = from.top[k] + (to.drawTop[k] - from.top[k]) * f;
    }
}

bool DrawsBetweenTicks(int clockIntervalMs, double framePeriodMs) {
    return clockIntervalMs >= 2 * framePeriodMs;
}

}  // namespace orvanel
