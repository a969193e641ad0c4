#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include "common/screen_scale.h"
#include "platform/flood_fill.h"
#include "platform/picture_box.h"
#include "platform/single_instance.h"
#include "platform/twips.h"

namespace orvanel {
namespace {

TEST(ScaleForWidth, ThresholdsAreExclusive) {
    const std::pair<double, float> cases[] = {{16000, 1},          {14000, 1}, {16000.5, 1.125f},
                                              {13999.5, 0.78125f}, {15360, 1}, {19200, 1.125f}};
    for (const auto& [width, scale] : cases) {
        const ScreenScale s = ScaleForWidth(width);
        EXPECT_EQ(s.screenScale, scale) << width;
        EXPECT_EQ(s.screenScaled, scale != 1) << width;
    }
}

TEST(FloodFill, FillsTheFourConnectedRegionOnly) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A diagonal line splits the image; 4-connected filling cannot slip between its pixels.
    for (int i = 0; i < 10; ++i) image.setPixel(i, 9 - i, qRgb(255, 50, 200));
    FloodFill(image, 0, 0, QColor(255, 255, 180));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 180));
    EXPECT_EQ(image.pixel(8, 0), qRgb(255, 255, 180));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 50, 200));
    FloodFill(image, 20, 20, QColor(0, 0, 0));  // outside: nothing happens
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
}

TEST(PictureBox, ZOrderFrontAndBack) {
    PictureBox box;
    const int a = box.addShape(PictureBox::ShapeKind::Circle);
    const int b = box.addShape(PictureBox::ShapeKind::Circle);
    const int c = box.addShape(PictureBox::ShapeKind::Circle);
    EXPECT_EQ(box.stacking(), (std::vector<int>{a, b, c}));
    box.zOrder(a, 0);
    EXPECT_EQ(box.stacking(), (std::vector<int>{b, c, a}));
    box.zOrder(c, 1);
    EXPECT_EQ(box.stacking(), (std::vector<int>{c, b, a}));
}

TEST(PictureBox, ShapesPaintOverThePictureInStackingOrder) {
    SetTwipsPerPixel(15);
    PictureBox box;
    box.setBackColor(Qt::white);
    box.setSizeTwips(600, 600);
    const int low = box.addShape(PictureBox::ShapeKind::Rectangle);
    const int high = box.addShape(PictureBox::ShapeKind::Rectangle);
    for (auto [id, color] :
         {std::pair{low, QColor(0, 0, 255)}, std::pair{high, QColor(255, 0, 0)}}) {
        box.shape(id).fillColor = box.shape(id).borderColor = color;
        box.shape(id).visible = true;
        box.setShapeSize(id, 300, 300);
        box.moveShape(id, 150, 150);
    }
    EXPECT_EQ(box.render().pixel(20, 20), qRgb(255, 0, 0));
    box.zOrder(low, 0);
    EXPECT_EQ(box.render().pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(box.render().pixel(2, 2), qRgb(255, 255, 255));
}

TEST(SingleInstance, SecondCopyHandsOverAndFirstIsRaised) {
    const QString key =
        QStringLiteral("orvanel-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(key), second(key);
    int raised = 0;
    ASSERT_FALSE(first.handOverToRunningCopy([&] { ++raised; }));
    EXPECT_TRUE(second.handOverToRunningCopy([] {}));
    QElapsedTimer waited;
    waited.start();
    while (raised == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace orvanel

#include <QTemporaryDir>

#include "common/calibration_file.h"
#include "startup/control_pantalla.h"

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
