#include "lab/model/measurement.h"

#include <cmath>

#include "common/basic.h"

namespace orvanel {

std::optional<MeasuredValues> MeasureGas(std::int32_t n, std::int32_t m, float impulse,
                                         const GasModel& g) {
    if (m <= 0) return std::nullopt;
    const double lx = g.boxWidth - g.diameter;
    const double ly = g.boxHeight - g.diameter;
    const double lz = g.boxDepth - g.diameter;
    const double area = lz * lx + ly * lx + lz * ly;
    // Squares in floating point: tick counts above 46340 would overflow 32 bits.
    const double n2 = static_cast<double>(n) * n;
    const double m2 = static_cast<double>(m) * m;
    // A diameter equal to the cube's edge leaves no inner wall area: no pressure is measured.
    const float p =
        area == 0
            ? 0.0f
            : static_cast<float>(impulse * static_cast<double>(n) / (area * (m2 / 10000) * 2));
    MeasuredValues v{};
    v.pressure = static_cast<float>(RoundHalfEven(static_cast<double>(p) * 10000000));
    v.temperature = static_cast<float>(RoundHalfEven(n2 / (m2 / 2500)));
    return v;
}

float ThermoScaleMax(float temperature) {
    return static_cast<float>((std::floor(temperature / 1000.0) + 1) * 1000);
}

ThermometerHeights ThermometerFor(float h, float t, float s) {
    ThermometerHeights r{};
    r.empty = static_cast<float>((static_cast<double>(s) - t) * (h * 1.8) / s + h * 0.1);
    r.fill = static_cast<float>(h * 1.8 * t / s + h * 0.1);
    return r;
}

}  // namespace orvanel
