// One tick of the gas. By the lab's own rule, for every particle in index order, its contacts
// with the later particles, the six walls, the move and the depth projection; with real elastic
// collisions, the exact flight of hard spheres over the tick.
#pragma once

#include "lab/model/gas_model.h"

namespace orvanel {

// Moves every particle once, contacts by the model's rule (realCollisions); every wall reflection
// adds 2 |v| to wallImpulse.
void MotionStep(GasModel& model, float& wallImpulse);

}  // namespace orvanel
