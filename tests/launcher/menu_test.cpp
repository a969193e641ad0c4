// The menu window: its layout at the three scales with the panel pictures made for them, the
// panels, the hover borders, the menu, starting the lab and leaving.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "tests/launcher/models_fixture.h"

namespace orvanel::testing {
namespace {

// 1 when the label shows a single-line border: its text is blue, so black is the border's.
int Border(QLabel* label) {
    const QImage image = label->grab().toImage();
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, 0) != QColor(0, 0, 0)) return 0;
    return 1;
}

struct ScaleCase {
    const char* name;
    ScreenScale scale;
    double cajaLeft, cajaTop, cajaSize;
    double subtitleLeft, subtitleTop;
    double sobreLeft, sobreWidth, sobreHeight;
    double recomLeft, recomWidth, recomHeight;
    double cmdSobreLeft, cmdSobreTop, cmdSobreWidth;
    double barWidth, barHeight;
};

class Layout : public ModelsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Layout, ScalesEveryControlAndShowsThePicturesMadeForTheScale) {
    const ScaleCase& c = GetParam();
    Start(c.scale);
    const Models& w = *window;
    const auto caja = w.geometryOf(w.Caja);
    EXPECT_DOUBLE_EQ(caja.left, c.cajaLeft);
    EXPECT_DOUBLE_EQ(caja.top, c.cajaTop);
    EXPECT_DOUBLE_EQ(caja.width, c.cajaSize);
    EXPECT_DOUBLE_EQ(caja.height, c.cajaSize);
    EXPECT_DOUBLE_EQ(w.Caja->widthTwips(), c.cajaSize);
    EXPECT_DOUBLE_EQ(w.geometryOf(w.lblSubtitol).left, c.subtitleLeft);
    EXPECT_DOUBLE_EQ(w.geometryOf(w.lblSubtitol).top, c.subtitleTop);
    const auto sobre = w.geometryOf(w.picSobre);
    EXPECT_DOUBLE_EQ(sobre.left, c.sobreLeft);
    EXPECT_DOUBLE_EQ(sobre.width, c.sobreWidth);
    EXPECT_DOUBLE_EQ(sobre.height, c.sobreHeight);
    const auto recom = w.geometryOf(w.picRecom);
    EXPECT_DOUBLE_EQ(recom.left, c.recomLeft);
    EXPECT_DOUBLE_EQ(recom.width, c.recomWidth);
    EXPECT_DOUBLE_EQ(recom.height, c.recomHeight);
    const auto cmd = w.geometryOf(w.cmdSobre);
    EXPECT_DOUBLE_EQ(cmd.left, c.cmdSobreLeft);
    EXPECT_DOUBLE_EQ(cmd.top, c.cmdSobreTop);
    EXPECT_DOUBLE_EQ(cmd.width, c.cmdSobreWidth);
    for (const ShapeWidget* bar : {w.shpEstats, w.shpMescles, w.shpReac}) {
        EXPECT_DOUBLE_EQ(bar->widthTwips(), c.barWidth);
        EXPECT_DOUBLE_EQ(bar->heightTwips(), c.barHeight);
    }
    // Each panel's picture is the one made for its area at this scale.
    ASSERT_FALSE(w.picSobre->pixmap().isNull());
    ASSERT_FALSE(w.picRecom->pixmap().isNull());
    EXPECT_EQ(w.picSobre->pixmap().size(), w.picSobre->size());
    EXPECT_EQ(w.picRecom->pixmap().size(), w.picRecom->size());
    EXPECT_FLOAT_EQ(w.lblSubtitol->font().pointSizeF(), 32 * c.scale.screenScale);
    EXPECT_FLOAT_EQ(w.balls.diameter, 400 * c.scale.screenScale);
}

INSTANTIATE_TEST_SUITE_P(Scales, Layout,
                         ::testing::Values(ScaleCase{"Base",
                                                     {1, false},
                                                     11200,
                                                     400,
                                                     3400,
                                                     2000,
                                                     2000,
                                                     5550,
                                                     6015,
                                                     9015,
                                                     3550,
                                                     4455,
                                                     9200,
                                                     10300,
                                                     8520,
                                                     1095,
                                                     80,
                                                     2000},
                                           ScaleCase{"Small",
                                                     {0.78125f, true},
                                                     8750,
                                                     312.5,
                                                     2656.25,
                                                     1562.5,
                                                     1562.5,
                                                     4335.9375,
                                                     4699.21875,
                                                     7042.96875,
                                                     2773.4375,
                                                     3480.46875,
                                                     7187.5,
                                                     8046.875,
                                                     6656.25,
                                                     855.46875,
                                                     62.5,
                                                     1562.5},
                                           ScaleCase{"Large",
                                                     {1.125f, true},
                                                     12600,
                                                     450,
                                                     3825,
                                                     2250,
                                                     2250,
                                                     6243.75,
                                                     6766.875,
                                                     10141.875,
                                                     3993.75,
                                                     5011.875,
                                                     10350,
                                                     11587.5,
                                                     9585,
                                                     1231.875,
                                                     90,
                                                     2250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelsFixture, MissingPanelPictureLeavesAnEmptyPanelThatStillCloses) {
    QTemporaryDir empty;
    delivered = empty.path();
    Start();
    EXPECT_TRUE(window->picSobre->pixmap().isNull());
    window->mnuAutor->trigger();
    EXPECT_FALSE(window->picSobre->isHidden());
    Click(window->cmdSobre);
    EXPECT_TRUE(window->picSobre->isHidden());
}

TEST_F(ModelsFixture, AtMostOnePanelShowsAndTancarHidesOnlyItsOwn) {
    Start();
    Models& w = *window;
    auto shown = [&w] {
        return std::array<bool, 4>{!w.picSobre->isHidden(), !w.cmdSobre->isHidden(),
                                   !w.picRecom->isHidden(), !w.cmdRecom->isHidden()};
    };
    using S = std::array<bool, 4>;
    EXPECT_EQ(shown(), (S{false, false, false, false}));
    w.mnuAutor->trigger();
    EXPECT_EQ(shown(), (S{true, true, false, false}));
    w.FinRecom->trigger();
    EXPECT_EQ(shown(), (S{false, false, true, true}));
    w.FinRecom->trigger();
    EXPECT_EQ(shown(), (S{false, false, true, true}));
    w.mnuAutor->trigger();
    Click(w.cmdSobre);
    EXPECT_EQ(shown(), (S{false, false, false, false}));
    w.FinRecom->trigger();
    Click(w.cmdRecom);
    EXPECT_EQ(shown(), (S{false, false, false, false}));
}

TEST_F(ModelsFixture, HoverBordersFollowTheMouse) {
    Start();
    Models& w = *window;
    EXPECT_EQ(Border(w.lblSubtitol) + Border(w.lblFi), 0);
    SendMouse(w.lblFi, QEvent::MouseMove);
    EXPECT_EQ(Border(w.lblFi), 1);
    // Straight from the exit label onto the title: both stay bordered.
    SendMouse(w.lblSubtitol, QEvent::MouseMove);
    EXPECT_EQ(Border(w.lblSubtitol), 1);
    EXPECT_EQ(Border(w.lblFi), 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // The subtitle and the panels pass no move to the background.
    SendMouse(w.lblTitol[0], QEvent::MouseMove);
    EXPECT_EQ(Border(w.lblSubtitol) + Border(w.lblFi), 2);
    w.mnuAutor->trigger();
    SendMouse(w.picSobre, QEvent::MouseMove);
    EXPECT_EQ(Border(w.lblSubtitol) + Border(w.lblFi), 2);
    // The accent bars are part of the background: the mouse over one is over the window.
    EXPECT_EQ(w.client->childAt(w.shpEstats->geometry().center()), nullptr);
    SendMouse(w.client, QEvent::MouseMove);
    EXPECT_EQ(Border(w.lblSubtitol) + Border(w.lblFi), 0);
}

TEST_F(ModelsFixture, MenuItemsCarryTheirNamesAndCaptions) {
    Start();
    const std::pair<const char*, const char*> items[] = {
        {"mnuOpcions", "&Opcions"},         {"OpcionsMinim", "Minimitzar"},
        {"OpcionsSortir", "Sortir"},        {"ModelP", "Orvanel"},
        {"FinRecom", "Recomanacions d'ús"}, {"mnuAutor", "Sobre aquest treball...."},
    };
    for (const auto& [name, caption] : items) {
        const QAction* a = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // The caption as seen, each with an Alt letter of its own.
        EXPECT_EQ(QString(a->text()).remove(QLatin1Char('&')),
                  QString::fromUtf8(caption).remove(QLatin1Char('&')));
        EXPECT_FALSE(QKeySequence::mnemonic(a->text()).isEmpty()) << name;
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pellinor"));
}

// Only the two exit commands end the launcher: a close request from the window manager is
// refused.
TEST_F(ModelsFixture, TheWindowRefusesCloseRequests) {
    Start();
    window->show();
    ASSERT_TRUE(window->windowHandle());
    // What the window system delivers for its close button: the event at the native window.
    QCloseEvent request;
    QApplication::sendEvent(window->windowHandle(), &request);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(programEnds, 0);
}

// The menu bar shows the application's regular font, the one of its drop-down menu, at every
// scale.
TEST_F(ModelsFixture, TheMenuBarKeepsTheRegularFontOfItsMenu) {
    for (const ScreenScale scale :
         {ScreenScale{}, ScreenScale{1.125f, true}, ScreenScale{0.78125f, true}}) {
        SCOPED_TRACE(scale.screenScale);
        Start(scale);
        const QFont bar = window->menuBar()->font();
        EXPECT_FALSE(bar.bold());
        EXPECT_EQ(bar, QApplication::font(window->menuBar()));
        EXPECT_EQ(bar, window->mnuOpcions->font());
    }
}

TEST_F(ModelsFixture, EachClickOnTheTitleOrTheMenuStartsOneMoreLab) {
    ASSERT_TRUE(WriteCalibrationFile(path, 0.07f, 400));
    Start();
    Click(window->lblSubtitol);
    window->ModelP->trigger();
    ASSERT_EQ(starter.starts.size(), 2u);
    for (const auto& s : starter.starts) {
        EXPECT_EQ(s.program, QDir::currentPath() + QStringLiteral("/Arxius_models/Vimbel"));
        EXPECT_EQ(s.workingDirectory, QDir::currentPath());
    }
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    EXPECT_FALSE(window->tmrRellotge->isActive());
    // Starting a lab leaves the file for the labs still to start.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

// Started from another folder (a shared one, say), the launcher still starts its own lab in
// its own folder, and shows its own panels.
TEST_F(ModelsFixture, TheLabAndThePanelsComeFromTheLaunchersFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("Arxius_models")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Start();
    Click(window->lblSubtitol);
    QDir::setCurrent(before);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, delivered + QStringLiteral("/Arxius_models/Vimbel"));
    EXPECT_EQ(starter.starts[0].workingDirectory, delivered);
    EXPECT_FALSE(window->picSobre->pixmap().isNull());
}

// The second press of a double click is the double click itself, not one more click.
TEST_F(ModelsFixture, ADoubleClickOnTheTitleStartsOneLab) {
    Start();
    Click(window->lblSubtitol);
    SendMouse(window->lblSubtitol, QEvent::MouseButtonDblClick);
    SendMouse(window->lblSubtitol, QEvent::MouseButtonRelease);
    EXPECT_EQ(starter.starts.size(), 1u);
    Click(window->lblSubtitol);
    EXPECT_EQ(starter.starts.size(), 2u);
}

// The box names, in Catalan, the program that did not start and then gives the system's reason.
TEST_F(ModelsFixture, MissingLabShowsACatalanMessageWithTheReasonAndLeavesBallsFrozen) {
    QtProcessStarter real;
    QTemporaryDir empty;
    delivered = empty.path();
    Start({}, &real);
    window->tmrRellotge->start();
    Click(window->lblSubtitol);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Pellinor"));
    const QString& text = messages[0].text;
    // The program by the absolute path it was looked for at.
    EXPECT_TRUE(text.startsWith(QStringLiteral("No s'ha pogut iniciar el programa ") + delivered +
                                QStringLiteral("/Arxius_models/Vimbel: ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("exec"))) << text.toStdString();
    EXPECT_EQ(messages[0].pointerWhileShown, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    EXPECT_FALSE(window->tmrRellotge->isActive());
    // A tick while frozen would move the balls; the mouse over the box resumes them.
    SendMouse(window->Caja, QEvent::MouseMove);
    EXPECT_TRUE(window->tmrRellotge->isActive());
}

TEST(LabStartFailure, NamesTheProgramThenTheSystemsReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"execv: No such file or directory", "No such file or directory"},
        {"execv: Permission denied", "Permission denied"},
        {"fork: Resource temporarily unavailable", "Resource temporarily unavailable"},
        {"No such file or directory", "No such file or directory"},
        {"Process failed to start: Permission denied",
         "Process failed to start: Permission denied"},
    };
    for (const auto& [platform, reason] : cases) {
        EXPECT_EQ(LabStartFailureText(QStringLiteral("Arxius_models/Vimbel"),
                                      QString::fromLatin1(platform)),
                  QStringLiteral("No s'ha pogut iniciar el programa Arxius_models/Vimbel: ") +
                      QString::fromLatin1(reason))
            << platform;
    }
}

TEST(PlainMessage, HasOnlyOkNoIconAndTheCaption) {
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    QString title, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        buttons = box->standardButtons();
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    ShowPlainMessage(nullptr, QStringLiteral("Pellinor"), QStringLiteral("execve: No such file"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(title, QStringLiteral("Pellinor"));
    EXPECT_EQ(text, QStringLiteral("execve: No such file"));
}

enum class FileState { Written, Missing, ReadOnly };
struct ExitCase {
    const char* name;
    FileState file;
    bool throughMenu;
};

class Leaving : public ModelsFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Leaving, DeletesTheCalibrationFileUnlessReadOnlyAndEndsAnyway) {
    const ExitCase& c = GetParam();
    QFile::remove(QString::fromStdString(path));
    if (c.file != FileState::Missing) {
        ASSERT_TRUE(WriteCalibrationFile(path, 0.07f, 200));
    }
    if (c.file == FileState::ReadOnly) {
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    Start();
    if (c.throughMenu)
        window->OpcionsSortir->trigger();
    else
        Click(window->lblFi);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(QFile::exists(QString::fromStdString(path)), c.file == FileState::ReadOnly);
    ::chmod(path.c_str(), 0600);
    QFile::remove(QString::fromStdString(path));
}

INSTANTIATE_TEST_SUITE_P(Exits, Leaving,
                         ::testing::Values(ExitCase{"SortirDeletes", FileState::Written, true},
                                           ExitCase{"FiDeletes", FileState::Written, false},
                                           ExitCase{"FiWithoutFile", FileState::Missing, false},
                                           ExitCase{"SortirKeepsReadOnly", FileState::ReadOnly,
                                                    true},
                                           ExitCase{"FiKeepsReadOnly", FileState::ReadOnly, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanel::testing
