#include "lab/model/pressure_hold.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvanel {
namespace {

const EdgeRange kBar{1200, 7000};

PressureHold HoldAt(float target) {
    PressureHold h;
    SwitchHoldOn(h, target);
    return h;
}

// The edge whose reachable volume is `factor` times that of `edge`, for diameter 128.
double EdgeFor(double edge, double factor) { return 128 + (edge - 128) * std::cbrt(factor); }

// The first reading after a change corrects the whole of it (V x P / Ptarget) and waits an
// interval for the gas to fill the box; later ones correct half of it in volume and keep the
// interval.
TEST(PressureHold, AWholeStepAfterAChangeThenHalfSteps) {
    PressureHold h = HoldAt(1000);
    HoldStep s = StepPressureHold(h, 2000, 3000, 128, kBar);
    EXPECT_EQ(s.edge, std::lround(EdgeFor(3000, 2)));
    EXPECT_TRUE(s.discard);
    EXPECT_FALSE(s.settled);
    s = StepPressureHold(h, 1100, 3000, 128, kBar);
    EXPECT_EQ(s.edge, std::lround(EdgeFor(3000, std::sqrt(1.1))));
    EXPECT_FALSE(s.discard);
    EXPECT_FALSE(s.settled);  // still above, as the first reading was
    // Below the target now: the volume has settled, and stays so until the next change.
    s = StepPressureHold(h, 990, 3040, 128, kBar);
    EXPECT_TRUE(s.settled);
    EXPECT_EQ(s.edge, std::lround(EdgeFor(3040, std::sqrt(0.99))));
    EXPECT_TRUE(StepPressureHold(h, 1020, 3030, 128, kBar).settled);
    RestartHold(h);
    s = StepPressureHold(h, 500, 3000, 128, kBar);
    EXPECT_FALSE(s.settled);
    EXPECT_TRUE(s.discard);
    EXPECT_EQ(s.edge, std::lround(EdgeFor(3000, 0.5)));
}

// A reading that asks the lab to move the box by no more than a step of the bar has settled, on
// whichever side it falls.
TEST(PressureHold, AStepWithinOneOfTheBarHasSettled) {
    PressureHold h = HoldAt(1000);
    StepPressureHold(h, 1200, 3000, 128, kBar);
    const HoldStep s = StepPressureHold(h, 1001, 3000, 128, kBar);
    EXPECT_EQ(s.edge, 3000);
    EXPECT_TRUE(s.settled);
}

// Without a pressure to hold the first reading gives it and the box stays.
TEST(PressureHold, TheFirstReadingGivesTheTargetWhenThereWasNone) {
    PressureHold h;
    SwitchHoldOn(h, std::nullopt);
    EXPECT_EQ(HeldCaption(h, std::nullopt, false),
              "Pressi\u00f3 constant: es mantindr\u00e0 la de la mesura seg\u00fcent.");
    const HoldStep s = StepPressureHold(h, 1726, 3000, 128, kBar);
    EXPECT_EQ(h.target, 1726);
    EXPECT_EQ(s.edge, 3000);
    EXPECT_FALSE(s.discard);
    EXPECT_EQ(HeldCaption(h, std::nullopt, false), "Pressi\u00f3 constant: 1726 Pa.");
    EXPECT_EQ(HeldCaption(h, 1730, true),
              "Pressi\u00f3 constant: 1726 Pa; mesurada: 1730 Pa. Volum estable.");
    EXPECT_EQ(HeldCaption(h, 1900, false),
              "Pressi\u00f3 constant: 1726 Pa; mesurada: 1900 Pa. S'ajusta el volum...");
}

// Beyond the bar's ends the box stops at the end; two readings there that still want beyond it
// make the pressure unholdable, towards that end. Rows are not made at the end.
TEST(PressureHold, TwoReadingsAtAnEndThatWantBeyondItCannotBeHeld) {
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side);
        PressureHold h = HoldAt(1000);
        const float far = side > 0 ? 30000 : 10;
        HoldStep s = StepPressureHold(h, far, 3000, 128, kBar);
        const int end = side > 0 ? kBar.high : kBar.low;
        EXPECT_EQ(s.edge, end);
        EXPECT_EQ(s.unholdable, 0);
        s = StepPressureHold(h, side > 0 ? 1500 : 700, static_cast<float>(end), 128, kBar);
        EXPECT_EQ(s.unholdable, 0);
        EXPECT_FALSE(s.settled);
        s = StepPressureHold(h, side > 0 ? 1400 : 800, static_cast<float>(end), 128, kBar);
        EXPECT_EQ(s.unholdable, side);
        EXPECT_EQ(s.edge, end);
    }
    // One reading that wants beyond, then one that does not: it holds.
    PressureHold h = HoldAt(1000);
    StepPressureHold(h, 30000, 3000, 128, kBar);
    StepPressureHold(h, 1500, 7000, 128, kBar);
    EXPECT_EQ(StepPressureHold(h, 990, 7000, 128, kBar).unholdable, 0);
    EXPECT_EQ(StepPressureHold(h, 1500, 7000, 128, kBar).unholdable, 0);
    EXPECT_EQ(UnholdableCaption(1726, 1, true),
              "No es pot mantenir la pressi\u00f3 de 1726 Pa: caldria un volum m\u00e9s gran "
              "que el m\u00e0xim. S'ha aturat la taula.");
    EXPECT_EQ(UnholdableCaption(1726, -1, false),
              "No es pot mantenir la pressi\u00f3 de 1726 Pa: caldria un volum m\u00e9s petit "
              "que el m\u00ednim.");
}

}  // namespace
}  // namespace orvanel
