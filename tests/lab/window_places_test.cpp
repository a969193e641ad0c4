// Where the lab's windows go, tried on screens of several sizes without one, and on the lab
// itself: the secondary windows are tool windows of the lab, placed inside the screen.
#include "lab/window/window_places.h"

#include <gtest/gtest.h>

#include <QScreen>

#include "platform/window.h"
#include "tests/support/lab_fixture.h"

namespace orvanel::testing {
namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The lab maximised on a screen of `width` x `height` with a 30-pixel panel at the bottom,
// its controls laid out for 1024 pixels times the scale: what stays in view and the panel.
struct Screen {
    QRect available, keep, panel;
};
Screen Maximised(int left, int width, int height, double scale) {
    const auto px = [scale](int v) { return static_cast<int>(v * scale); };
    const QRect available(left, 0, width, height - 30);
    const int top = 45;  // title bar and menu bar
    const QRect keep(left + px(24), top + px(24), px(985), px(628));
    const QRect panel(QPoint(left + px(717), top + px(10)),
                      QPoint(available.right(), top + px(370)));
    return {available, keep, panel};
}

TEST(WindowPlaces, SecondaryWindowsBesideTheControlsOrOverThePanelInsideTheScreen) {
    const QMargins frame(1, 22, 1, 1);
    const QSize graphs(427, 573), help(340, 705), speeds(533, 440);
    const struct {
        const char* name;
        Screen screen;
        QSize wanted;
        QRect expected;
        bool overPanel;
    } cases[] = {
        // No room beside at 1024x768: over the properties panel and the table, no larger.
        {"graphs 1024x768", Maximised(0, 1024, 768, 1), graphs, {718, 77, 305, 338}, true},
        {"help 1024x768", Maximised(0, 1024, 768, 1), help, {718, 77, 305, 338}, true},
        {"speeds 1024x768", Maximised(0, 1024, 768, 1), speeds, {718, 77, 305, 338}, true},
        // A wide screen: on the right of the controls, at full size.
        {"graphs 1920x1080", Maximised(0, 1920, 1080, 1), graphs, {1014, 91, 427, 573}, false},
        {"help 1920x1080, as tall as it fits",
         Maximised(0, 1920, 1080, 1),
         help,
         {1014, 91, 340, 705},
         false},
        {"help 1366x768, cut to the screen",
         Maximised(0, 1366, 768, 1),
         help,
         {1014, 32, 340, 705},
         false},
        // A second screen to the right of the first.
        {"speeds on a second screen",
         Maximised(1920, 1920, 1080, 1),
         speeds,
         {2934, 91, 533, 440},
         false},
        // A tall screen: below the controls.
        {"speeds 1024x1280", Maximised(0, 1024, 1280, 1), speeds, {25, 723, 533, 440}, false},
        // At 1.125 on 1152x864 the controls fill the width: over the panel again.
        {"graphs 1152x864", Maximised(0, 1152, 864, 1.125), graphs, {807, 78, 344, 383}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect got = SecondaryWindowGeometry(c.screen.available, c.screen.keep, c.screen.panel,
                                                  c.wanted, frame);
        EXPECT_EQ(got, c.expected) << Text(got);
        const QRect outer = got.marginsAdded(frame);
        EXPECT_TRUE(c.screen.available.contains(outer)) << Text(outer);
        if (c.overPanel) {
            EXPECT_TRUE(c.screen.panel.contains(outer)) << Text(outer);
        } else {
            EXPECT_FALSE(outer.intersects(c.screen.keep)) << Text(outer);
        }
        EXPECT_LE(got.width(), c.wanted.width());
        EXPECT_LE(got.height(), c.wanted.height());
    }
}

TEST(WindowPlaces, TheRestoredLabKeepsItsTitleBarOnTheScreen) {
    const struct {
        QRect available;
        QMargins frame;
        QRect expected;
    } cases[] = {{{0, 0, 1024, 738}, {1, 22, 1, 1}, {1, 22, 1022, 715}},
                 {{0, 30, 1280, 994}, {4, 24, 4, 4}, {4, 54, 1272, 966}},
                 {{1920, 0, 1920, 1050}, {0, 0, 0, 0}, {1920, 0, 1920, 1050}}};
    for (const auto& c : cases) {
        const QRect got = RestoredLabGeometry(c.available, c.frame);
        EXPECT_EQ(got, c.expected) << Text(got);
        EXPECT_TRUE(c.available.contains(got.marginsAdded(c.frame)));
    }
}

// The lab maximised on the test screen, its layout shrunk to fit it as on a 1024x768 screen.
class SecondaryWindows : public LabFixture {
  protected:
    void SetUp() override {
        LabFixture::SetUp();
        Start(125, {}, 15.0 * 1024 / 790);
        ShowMaximized(lab.get());
    }
};

// The help, graphs and speed windows belong to the lab as tool windows (the window manager
// keeps them above it) and open inside the screen, off the box, the thermometer and the readings
// or over the panel.
TEST_F(SecondaryWindows, AreToolWindowsOfTheLabInsideTheScreen) {
    const QRect available = lab->screen()->availableGeometry();
    const struct {
        const char* name;
        QAction* Vimbel::*item;
        QWidget* (*window)(const Vimbel&);
    } cases[] = {
        {"help", &Vimbel::mnuAjuda, [](const Vimbel& l) -> QWidget* { return l.HelpWindow(); }},
        {"graphs", &Vimbel::FinGrafiques,
         [](const Vimbel& l) -> QWidget* { return l.GraphsWindow(); }},
        {"speeds", &Vimbel::FinVelocitats,
         [](const Vimbel& l) -> QWidget* { return l.SpeedWindow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (lab.get()->*c.item)->trigger();
        QWidget* w = c.window(*lab);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowType(), Qt::Tool);
        EXPECT_EQ(w->parentWidget(), lab.get());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        EXPECT_TRUE(available.contains(w->frameGeometry()))
            << Text(w->frameGeometry()) << " in " << Text(available) << " keep "
            << Text(lab->KeptInView()) << " panel " << Text(lab->SecondaryPanel()) << " lab "
            << Text(lab->geometry());
        EXPECT_TRUE(!w->frameGeometry().intersects(lab->KeptInView()) ||
                    lab->SecondaryPanel().contains(w->frameGeometry()))
            << Text(w->frameGeometry());
    }
}

}  // namespace
}  // namespace orvanel::testing
