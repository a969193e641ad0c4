// Reading single particles and listing all of them: the hit test on the drawn squares, the
// read-out label's place, the captions and rows of positions and velocities, moving a
// particle out of the others and back into the box, and the stacking of a frozen picture.
#pragma once

#include <string>
#include <vector>

#include "lab/model/gas_model.h"
#include "lab/model/tables.h"

namespace orvanel {

// The first particle, in index order, whose drawn square holds the point (edges included),
// or -1. The square encloses the drawn circle; a later particle drawn on top does not win.
int HitParticle(const GasModel& model, double x, double y);

// Top-left corner of the read-out label of particle i, in twips of the box picture: next to
// the particle, but kept inside the box picture's start-up size.
struct LabelPlace {
    float left, top;
};
LabelPlace ReadoutLabelPlace(const GasModel& model, int i);

// Caption of the read-out label and the table row of one particle.
struct Reading {
    std::string caption;
    TableRow row;
};
// The centre, measured from the left wall, the floor and the back wall.
Reading PositionReading(const GasModel& model, int i);
// Velocity per tick times 100, scaled by speedScale / speedReference.
Reading VelocityReading(const GasModel& model, int i, float speedScale, float speedReference);

// One row per particle, each particle first moved by SeparateAndConfine; the model keeps the
// moved positions.
DataTable AllPositionsTable(GasModel& model);
DataTable AllVelocitiesTable(const GasModel& model, float speedScale, float speedReference);

// Moves particle k along the line from each overlapping particle (in index order, coincident
// ones skipped) to one diameter from it, then back inside the bounds. The confinement tests
// against the last drawn size; x and y go to max + min - diameter, z to max + min - drawSize.
// It may push k back into a particle it has just left.
void SeparateAndConfine(GasModel& model, int k, float maxX, float maxY, float maxZ, float minX,
                        float minY, float minZ);

// The tidy picture of a freeze: every particle separated, confined and projected again.
void TidyForFreeze(GasModel& model);

// The re-stacking of a frozen picture, over the particles in play.
std::vector<StackStep> DepthStackSteps(const GasModel& model);

}  // namespace orvanel
