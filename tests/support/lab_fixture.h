// A lab window started headless with a fake clock and a seeded generator; its timers are
// stopped, so tests drive the ticks themselves.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "lab/window/vimbel.h"
#include "platform/data_folder.h"
#include "platform/twips.h"
#include "startup/control_pantalla.h"
#include "tests/support/fakes.h"

namespace orvanel::testing {

class LabFixture : public ::testing::Test {
  protected:
    // The build folder is the delivered folder; the tests' executables lie elsewhere.
    void SetUp() override {
        SetDeliveredFolder(QDir::currentPath());
        Start(125);
    }
    void TearDown() override { SetDeliveredFolder({}); }

    // `twipsPerPixel` other than 15 lays the 1024-pixel layout out smaller or larger.
    void Start(int calibratedCount, ScreenScale scale = {}, double twipsPerPixel = 15) {
        SetTwipsPerPixel(twipsPerPixel);
        ProbeResult probe;
        probe.scale = scale;
        probe.budget.calibratedCount = static_cast<std::int16_t>(calibratedCount);
        lab = std::make_unique<Vimbel>(probe, clock, random, nullptr);
        ASSERT_TRUE(lab->Load());
        lab->tmrRellotge->stop();
        lab->tmrPropietats->stop();
    }

    // Runs the two timers as they would run in `seconds` of real time at their nominal rates.
    void RunFor(double seconds) {
        const int motionMs = lab->state.clockInterval;
        for (int ms = 10; ms <= static_cast<int>(seconds * 1000 + 0.5); ms += 10) {
            clock.advance(0.01);
            lab->tmrPropietats_Timer();
            if (ms % motionMs == 0) lab->tmrRellotge_Timer();
        }
    }

    FakeClock clock;
    MixRandom random{12345};
    std::unique_ptr<Vimbel> lab;
};

}  // namespace orvanel::testing
