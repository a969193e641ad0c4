#include "startup/control_pantalla.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "common/calibration_file.h"
#include "common/screen_scale.h"

namespace orvanel {
namespace {

TEST(ControlPantalla, LabProbeReadsTheBudgetAndOpensTheNextWindowOnce) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("Optim_boles.txt")).toStdString();
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 400));
    int opened = 0;
    ProbeResult seen;
    auto* probe = new ControlPantalla(
        ControlPantalla::Variant::Lab,
        [&](const ProbeResult& r) {
            ++opened;
            seen = r;
        },
        file);
    EXPECT_TRUE(probe->Label1->isHidden());
    probe->Timer1_Timer();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(probe->Timer1->isActive());
    EXPECT_EQ(seen.budget.calibratedCount, 343);
    EXPECT_EQ(seen.scale.screenScale, ScaleForWidth(probe->outerWidthTwips()).screenScale);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A student with no calibration of their own gets the machine's preset.
TEST(ControlPantalla, LabProbeFallsBackToTheMachinesPreset) {
    QTemporaryDir dir;
    const std::string own = dir.filePath(QStringLiteral("Optim_boles.txt")).toStdString();
    const std::string preset = dir.filePath(QStringLiteral("preset.txt")).toStdString();
    ASSERT_TRUE(WriteCalibrationFile(preset, 0.07f, 200));
    ProbeResult seen;
    auto* probe = new ControlPantalla(
        ControlPantalla::Variant::Lab, [&](const ProbeResult& r) { seen = r; }, own, preset);
    probe->Timer1_Timer();
    EXPECT_EQ(seen.budget.calibratedCount, 216);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ControlPantalla, LauncherProbeIgnoresTheCalibrationFile) {
    int opened = 0;
    ProbeResult seen;
    seen.budget.calibratedCount = 0;
    auto* probe =
        new ControlPantalla(ControlPantalla::Variant::Launcher, [&](const ProbeResult& r) {
            ++opened;
            seen = r;
        });
    probe->Timer1_Timer();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen.budget.calibratedCount, 64);  // untouched default
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvanel
