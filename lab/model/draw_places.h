// Where the picture shows the particles between two motion ticks: at a slow clock the picture
// moves at the display's rate, each particle on the straight line from the place it was shown at
// when the tick came to the place the tick gave it. The model's ticks are not touched.
#pragma once

#include <array>

#include "lab/model/gas_model.h"

namespace orvanel {

struct DrawPlaces {
    std::array<float, kParticleSlots> size{}, left{}, top{};
};

DrawPlaces DrawPlacesOf(const GasModel& model);

// The places a fraction t (clamped to 0 ... 1) of the way from `from` to the model's own.
// The projection is linear in the position, so this is the projection of the blended position.
void BlendPlaces(const DrawPlaces& from, const GasModel& to, double t, DrawPlaces& out);

// A clock slower than two display frames per tick is drawn between its ticks; a faster one
// shows each tick as it comes.
bool DrawsBetweenTicks(int clockIntervalMs, double framePeriodMs);

}  // namespace orvanel
