// "Pressió constant": after each reading the lab moves the box's edge so that the next reading
// comes nearer the pressure it holds, by Boyle's law at the gas's own temperature.
#pragma once

#include <optional>
#include <string>

namespace orvanel {

struct PressureHold {
    bool on = false;
    // The pressure held (Pa): the last reading when the hold was switched on, else the next.
    std::optional<float> target;
    // Since the conditions last changed (the temperature, the particles, a new gas):
    bool sinceChange = true;  // no reading yet
    int firstSide = 0;        // the side of the target the first reading fell on: +1 above
    bool settled = false;     // a later reading fell on the target or on its other side
    int pastEnd = 0;          // readings in a row that wanted the box beyond the bar's end
};

// The edges the volume bar allows (twips).
struct EdgeRange {
    int low = 0, high = 0;
};

// What one reading made of the hold.
struct HoldStep {
    bool settled = false;  // the reading was taken at a settled volume: it may make a row
    int edge = 0;          // the box's edge for the next interval
    // The box moved by a whole correction: the next interval waits for the gas to fill it.
    bool discard = false;
    // +1 when the pressure held would need a larger box than the bar allows, -1 a smaller one.
    int unholdable = 0;
};

// Switches the hold on at `lastReading` (none before the first reading: the next one).
void SwitchHoldOn(PressureHold& hold, std::optional<float> lastReading);
// The conditions changed: the next reading starts the settling again.
void RestartHold(PressureHold& hold);

// The step after a reading of `measured` Pa in a cube of `edge` for particles of `diameter`.
// The gas's volume is that its corners reach, (edge - diameter)^3, which the pressure is
// inversely proportional to. The first reading after a change moves the box by the whole
// correction V x P / Ptarget, since it carries the change itself, far above the reading noise;
// every later one by half of it (its square root), so that the noise moves the box by about
// 0.58 of its own size (a variance of g / (2 - g) for a gain g) while what is left of an error
// still halves at each reading. The volume has settled once a reading falls on the target or on
// the other side of it from the first, or asks for a half step of at most one step of the bar:
// from then on what is left of the change is smaller than the noise. Two readings in a row that
// want the box beyond an end of the bar while it is there make the pressure unholdable.
HoldStep StepPressureHold(PressureHold& hold, float measured, float edge, float diameter,
                          EdgeRange bar);

// The status line while the pressure is held: the pressure held and the last reading, if any,
// and whether the volume has settled; before there is a pressure to hold, that the next reading
// gives it.
std::string HeldCaption(const PressureHold& hold, std::optional<float> measured, bool settled);
// Where it cannot be held: the pressure, which end of the bar (+1 the largest box), and
// whether a table was stopped.
std::string UnholdableCaption(float target, int side, bool tableStopped);

}  // namespace orvanel
