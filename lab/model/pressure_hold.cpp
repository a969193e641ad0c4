#include "lab/model/pressure_hold.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "lab/captions.h"

namespace orvanel {

void SwitchHoldOn(PressureHold& hold, std::optional<float> lastReading) {
    hold = PressureHold{};
    hold.on = true;
    // A gas without pressure (no particle moving) gives nothing to hold.
    if (lastReading && *lastReading > 0) hold.target = lastReading;
}

void RestartHold(PressureHold& hold) {
    hold.sinceChange = true;
    hold.firstSide = 0;
    hold.settled = false;
    hold.pastEnd = 0;
}

HoldStep StepPressureHold(PressureHold& hold, float measured, float edge, float diameter,
                          EdgeRange bar) {
    HoldStep step;
    step.edge = static_cast<int>(RoundHalfEven(edge));
    if (!hold.target) {
        if (measured > 0) hold.target = measured;
        hold.sinceChange = false;
        return step;
    }
    const double reach = static_cast<double>(edge) - diameter;
    if (!(measured > 0) || !(reach > 0)) return step;
    const double ratio = measured / static_cast<double>(*hold.target);
    const int side = ratio > 1 ? 1 : ratio < 1 ? -1 : 0;
    const bool whole = hold.sinceChange;
    if (whole) {
        hold.firstSide = side;
        hold.settled = side == 0;
    } else if (side == 0 || side != hold.firstSide) {
        hold.settled = true;
    }
    hold.sinceChange = false;
    // V = reach^3: the volume's factor ratio^g is the edge's ratio^(g/3).
    const double gain = whole ? 1 : 0.5;
    const double wanted = diameter + reach * std::pow(ratio, gain / 3);
    const int rounded = static_cast<int>(RoundHalfEven(wanted));
    const int beyond = rounded > bar.high ? 1 : rounded < bar.low ? -1 : 0;
    const bool atThatEnd =
        (beyond > 0 && step.edge >= bar.high) || (beyond < 0 && step.edge <= bar.low);
    hold.pastEnd = atThatEnd ? hold.pastEnd + 1 : 0;
    if (hold.pastEnd >= 2) step.unholdable = beyond;
    const int next = std::clamp(rounded, bar.low, bar.high);
    // A half step within one step of the bar: the lab no longer moves the box.
    if (!whole && std::abs(next - step.edge) <= 1) hold.settled = true;
    step.settled = hold.settled && !atThatEnd;
    step.discard = whole && next != step.edge;
    step.edge = next;
    return step;
}

std::string HeldCaption(const PressureHold& hold, std::optional<float> measured, bool settled) {
    if (!hold.target) return captions::kHeldNext;
    const std::string held = captions::kHeldBefore + NumberText(*hold.target);
    if (!measured) return held + captions::kHeldPa;
    return held + captions::kHeldMeasured + NumberText(*measured) +
           (settled ? captions::kHeldSettled : captions::kHeldAdjusting);
}

std::string UnholdableCaption(float target, int side, bool tableStopped) {
    return captions::kCannotHoldBefore + NumberText(target) +
           (side > 0 ? captions::kCannotHoldLarger : captions::kCannotHoldSmaller) +
           (tableStopped ? captions::kTableStopped : "");
}

}  // namespace orvanel
