// Pressure from the impulse on the walls and temperature from the motion clock's tick rate
// against the 10 ms reference timer, over one measuring interval.
#pragma once

#include <cstdint>
#include <optional>

#include "lab/model/gas_model.h"

namespace orvanel {

struct MeasuredValues {
    float pressure;     // Pa, scaled model units, rounded
    float temperature;  // K, rounded
};

// n motion ticks and m reference ticks (0.01 s each) in which the walls took impulse F.
// Pressure is F n / (2 A t^2) with t = m / 100 and A the three inner face areas, times 1e7;
// temperature is (50 n / m)^2. Nothing when m is 0 (the reference timer never ran).
std::optional<MeasuredValues> MeasureGas(std::int32_t n, std::int32_t m, float impulse,
                                         const GasModel& model);

// Top of the thermometer scale: the next whole thousand above T.
float ThermoScaleMax(float temperature);

struct ThermometerHeights {
    float empty;  // the tube above the column
    float fill;   // the column
};
// The two heights always add up to 2H: 0.1 H of column at T = 0, 1.9 H at T = S.
ThermometerHeights ThermometerFor(float thermoHeight, float temperature, float scaleMax);

}  // namespace orvanel
