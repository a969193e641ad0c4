// Creating the particle population: the bell-shaped speed table, placement without overlap,
// a random direction and a speed drawn without replacement for every particle.
#pragma once

#include <string>

#include "common/clock.h"
#include "common/random.h"
#include "lab/model/gas_model.h"

namespace orvanel {

// Fills speedTable(0..kMaxParticles - 1) in five bands of ten speed units from both ends towards
// the middle: 8, 16, 32, 64 and 80 entries per band and end, values 10 .. 100.
void BuildSpeedTable(GasModel& model, Random& random, const Clock& clock);

// The model's part of a particle setup: count and diameter from the requested values, a fresh
// speed table, no marks, and for each particle its position, projection and velocity. The
// speeds are table entries, one from each of particleCount equal slices of the sorted table,
// shuffled, at the default size's scale whatever the diameter. A second gas follows the first's
// particles, its speeds drawn the same way and divided by the square root of its mass ratio.
void PlaceParticles(GasModel& model, Random& random, const Clock& clock);

// The particles one "Afegir partícules" adds.
constexpr int kParticlesAdded = 10;
// "Afegir partícules": how many of `wanted` more particles the gas takes, none when they
// would fill more than the packing limit of the box as it is; never past kMaxParticles.
int ParticlesToAdd(const GasModel& model, int wanted);
// Adds `count` particles after the others, which keep their places and velocities: each at a
// random place clear of the rest where one is found, in a random direction, with a speed of
// the speed table's entries not yet given out, drawn as a setup draws them, the draw whose
// mean of v^2 is nearest the gas's own, so the pressure grows with the number alone.
void AddParticles(GasModel& model, int count, Random& random, const Clock& clock);

// Free volume in nominal cm3 (1e8 cubic units), the particles' own volume subtracted, rounded;
// and its number text, as the volume box and the tables write it.
float FreeVolume(const GasModel& model);
std::string FreeVolumeText(const GasModel& model);

// The most of the volume their centres reach that the particles' own volume may fill. Hard
// spheres above 0.494 freeze into a solid (random close packing, the densest disorder, is
// 0.64): below it they are still a fluid, a dense gas. The centres' volume, (edge - diameter)^3,
// is the gas's volume as the pressure and the free volume count it; the true packing fraction,
// over the whole cube, is lower still.
constexpr double kMaxPackingFraction = 0.49;
// The particles' own volume over the cube their centres reach, for a cube of the given edge.
double PackingFraction(int count, float diameter, float edge);
// The smallest whole edge at which `count` particles of `diameter` fill at most
// kMaxPackingFraction and leave a free volume that reads at least 1.
float SmallestEdge(int count, float diameter);

}  // namespace orvanel
