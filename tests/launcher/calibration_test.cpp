// The calibration window with the clock replaced: trials grow while ten ticks fit in 0.7 s,
// the 400-ball trial always ends, and the file written holds the count as the lab reads it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "common/calibration_file.h"
#include "launcher/calibration/optim_boles.h"
#include "launcher/calibration/system_preset.h"
#include "platform/twips.h"
#include "tests/support/fakes.h"

namespace orvanel::testing {
namespace {

QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CalibrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetTwipsPerPixel(15);
        QFile::remove(QString::fromStdString(path));
        Start(path);
    }

    void Start(const std::string& filePath, ScreenScale scale = {}) {
        window = std::make_unique<Optim_Boles>(scale, clock, random, filePath,
                                               [this] { ++menusOpened; });
        window->Load();
        window->tmrRelloOptim->stop();
    }

    // Runs the current trial's ten ticks, then the measuring tick `elapsed` seconds after the
    // trial's start.
    void RunTrial(double elapsed) {
        while (window->state.calTicks < kTicksPerTrial) {
            clock.advance(0.001);
            window->tmrRelloOptim_Timer();
        }
        clock.set(window->state.calStart + elapsed);
        window->tmrRelloOptim_Timer();
    }

    int VisibleShapes() const {
        int n = 0;
        for (int id : window->Cercle) n += window->Caja->shape(id).visible ? 1 : 0;
        return n;
    }

    std::string path = CalibrationFilePath();
    FakeClock clock;
    MixRandom random{2024};
    int menusOpened = 0;
    std::unique_ptr<Optim_Boles> window;
};

struct TrialCase {
    const char* name;
    int fastTrials;      // trials before the last one, each well within the limit
    double lastElapsed;  // seconds taken by the last trial's ten ticks
    int expectedCount;   // balls of the trial running after the last measurement
    bool ends;
};

class StopRule : public CalibrationTest, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(StopRule, GrowsWhileTenTicksFitAndEndsAtFourHundred) {
    const TrialCase& c = GetParam();
    for (int t = 0; t < c.fastTrials; ++t) RunTrial(0.5);
    RunTrial(c.lastElapsed);

    EXPECT_EQ(window->state.calCount, c.expectedCount);
    EXPECT_EQ(window->finished(), c.ends);
    EXPECT_EQ(menusOpened, c.ends ? 1 : 0);
    EXPECT_EQ(window->tmrRelloOptim->isActive(), false);
    const QString squares = window->lblPunts->text();
    EXPECT_EQ(squares.size(), 1 + (c.expectedCount - 50) / 10);
    EXPECT_EQ(squares, QString(squares.size(), QChar(0x25A0)));
    if (c.ends) {
        const std::string expected = " .07\r\n " + std::to_string(c.expectedCount) + "\r\n";
        EXPECT_EQ(ReadAll(path).toStdString(), expected);
        EXPECT_FALSE(window->isVisible());
    } else {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        EXPECT_EQ(VisibleShapes(), c.expectedCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Trials, StopRule,
                         ::testing::Values(TrialCase{"ExactlyLimitKeepsUp", 0, 0.7, 60, false},
                                           TrialCase{"JustOverLimitEndsAtFifty", 0, 0.70001, 50,
                                                     true},
                                           TrialCase{"SlowTrialEndsAt150", 10, 3.0, 150, true},
                                           TrialCase{"KeptUpAt390LeadsTo400", 34, 0.7, 400, false},
                                           TrialCase{"FourHundredAlwaysEnds", 35, 0.01, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SquaresCase {
    const char* name;
    ScreenScale scale;
    int windowWidth;  // pixels, at 15 twips a pixel
};

class SquaresRow : public CalibrationTest, public ::testing::WithParamInterface<SquaresCase> {};

// A computer that keeps up to the end shows 36 squares: every one of them inside the window, right
// after the text, on the usual screen of each scale (800, 1024 and 1152 pixels wide) and on the
// narrowest that still gets the scale 1 or 1.125.
TEST_P(SquaresRow, TheWholeRowFitsInsideTheWindow) {
    const SquaresCase& c = GetParam();
    window.reset();
    Start(path, c.scale);
    window->setWindowState(Qt::WindowNoState);
    window->resize(c.windowWidth, 600);
    window->show();
    ASSERT_EQ(window->width(), c.windowWidth);
    for (int t = 0; t < 35; ++t) RunTrial(0.5);
    ASSERT_EQ(window->lblPunts->text(), QString(36, QChar(0x25A0)));
    const QRect row = window->lblPunts->geometry();
    EXPECT_LT(row.right(), c.windowWidth) << row.right();
    EXPECT_EQ(row.left(), window->lblOptim->geometry().right() + 1);
    EXPECT_EQ(row.width(), window->lblPunts->sizeHint().width());
    const double points = window->lblPunts->font().pointSizeF();
    EXPECT_LE(points, 18);
    EXPECT_GE(points, 7) << "squares too small to see";
}

INSTANTIATE_TEST_SUITE_P(Scales, SquaresRow,
                         ::testing::Values(SquaresCase{"Small800", {0.78125f, true}, 800},
                                           SquaresCase{"Base934", {}, 934},
                                           SquaresCase{"Base1024", {}, 1024},
                                           SquaresCase{"Large1068", {1.125f, true}, 1068},
                                           SquaresCase{"Large1152", {1.125f, true}, 1152}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationTest, EndOverwritesAnOlderLongerFile) {
    ASSERT_TRUE(WriteCalibrationFile(path, 0.07f, 400));
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("left over from before\r\n");
    }
    for (int t = 0; t < 10; ++t) RunTrial(0.5);
    RunTrial(2.0);
    EXPECT_EQ(ReadAll(path), QByteArray(" .07\r\n 150\r\n"));
    EXPECT_EQ(ReadParticleBudget(path).calibratedCount, 125);
}

TEST_F(CalibrationTest, UnwritableFileStillOpensTheMenu) {
    window.reset();
    Start(path + ".missing-folder/Optim_boles.txt");
    RunTrial(1.0);
    EXPECT_TRUE(window->finished());
    EXPECT_FALSE(window->calibrationFileWritten());
    EXPECT_EQ(menusOpened, 1);
}

// A close request from the window manager (its close button, Alt+F4) is refused: the window
// stays in view and the calibration runs on.
TEST_F(CalibrationTest, TheWindowRefusesCloseRequests) {
    window->tmrRelloOptim->start();
    window->show();
    ASSERT_TRUE(window->windowHandle());
    // What the window system delivers for its close button: the event at the native window.
    QCloseEvent request;
    QApplication::sendEvent(window->windowHandle(), &request);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->tmrRelloOptim->isActive());
    RunTrial(0.5);
    EXPECT_EQ(window->state.calCount, 60);
    EXPECT_EQ(menusOpened, 0);
}

TEST_F(CalibrationTest, OneTickCollidesBouncesAndMovesEveryShape) {
    CalibrationState& s = window->state;
    s.calCount = 3;
    auto put = [&s](int i, float x, float y, float vx) {
        s.posX[i] = x, s.posY[i] = y, s.posZ[i] = 1000;
        s.velX[i] = vx, s.velY[i] = 0, s.velZ[i] = 0;
    };
    put(0, 1000, 1000, 10);  // overlaps ball 1 at half a diameter
    put(1, 1128, 1000, -20.5f);
    put(2, 0, 4000, -256);  // at the wall, moving into it
    window->tmrRelloOptim_Timer();

    // Ball 0 takes ball 1's velocity rounded, is put one diameter away, then moves.
    EXPECT_FLOAT_EQ(s.velX[0], -20);
    EXPECT_FLOAT_EQ(s.velX[1], 10);
    EXPECT_FLOAT_EQ(s.posX[0], 1128 - 256 - 20);
    EXPECT_FLOAT_EQ(s.posX[1], 1138);
    EXPECT_FLOAT_EQ(s.velX[2], 256);
    EXPECT_FLOAT_EQ(s.posX[2], 256);
    for (int i = 0; i < 3; ++i) {
        const PictureBox::Shape& shape = window->Caja->shape(window->Cercle[i]);
        EXPECT_FLOAT_EQ(shape.left, s.drawLeft[i]);
        EXPECT_FLOAT_EQ(shape.top, s.drawTop[i]);
        EXPECT_FLOAT_EQ(shape.width, 256);
    }
    EXPECT_EQ(s.calTicks, 1);
}

TEST_F(CalibrationTest, BallsArePaintedInTheBoxColourAndMoveAtOneDiameterPerTick) {
    for (int i = 0; i < window->state.calCount; ++i) {
        const PictureBox::Shape& shape = window->Caja->shape(window->Cercle[i]);
        EXPECT_EQ(shape.fillColor, window->Caja->backColor());
        EXPECT_EQ(shape.borderColor, window->Caja->backColor());
        const double vx = window->state.velX[i], vy = window->state.velY[i],
                     vz = window->state.velZ[i];
        EXPECT_GE(std::sqrt(vx * vx + vy * vy + vz * vz), 255.9);
    }
    EXPECT_EQ(VisibleShapes(), 50);
}

// The preset's folder is made readable by every user however deep, or refused when a file
// stands in its place.
TEST(SystemPreset, FolderForEveryUserOrNone) {
    QTemporaryDir dir;
    const mode_t before = ::umask(077);
    const std::string folder = dir.filePath(QStringLiteral("a/b/orvanel")).toStdString();
    EXPECT_TRUE(PreparePresetFolder(folder));
    EXPECT_TRUE(PreparePresetFolder(folder));  // already there
    ::umask(before);
    for (const char* d : {"a", "a/b", "a/b/orvanel"}) {
        EXPECT_EQ(QFile::permissions(dir.filePath(QString::fromLatin1(d))) & QFile::ExeOther,
                  QFile::ExeOther)
            << d;
    }
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PreparePresetFolder(dir.filePath(QStringLiteral("file")).toStdString()));
    EXPECT_FALSE(PreparePresetFolder(dir.filePath(QStringLiteral("file/sub")).toStdString()));
    EXPECT_FALSE(PreparePresetFolder(""));
}

}  // namespace
}  // namespace orvanel::testing
