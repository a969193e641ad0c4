// The guides' own PDF window, headless, on a small guide made here: opening, pages, zoom,
// search, printing, the desktop's program one click away, Esc; and the lab's guide items,
// which show the shipped guides there while the slide show still goes to the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "lab/office/office_commands.h"
#include "tests/office/recording_office.h"
#include "tests/support/lab_fixture.h"

namespace orvanel::testing {
namespace {

constexpr int kPages = 4;

// Page n (from 1) says "Pàgina n" and names the gas n times: the search finds 1 + 2 + 3 + 4.
void WriteGuide(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(20);
    painter.setFont(font);
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1) writer.newPage();
        painter.drawText(600, 1200, QStringLiteral("Pàgina %1").arg(page));
        for (int n = 0; n < page; ++n) painter.drawText(600, 2400 + 900 * n, QStringLiteral("gas"));
    }
}
constexpr int kGasHits = 1 + 2 + 3 + 4;

// Lets the view lay out and the search go through every page.
void SettleSearch(const frmGuia& window, int expected) {
    QDeadlineTimer deadline(10000);
    while (window.hitCount() != expected && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class GuideWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        guide = dir.filePath(QStringLiteral("guia.pdf"));
        WriteGuide(guide);
        owner.resize(1000, 800);
        owner.show();
        window = new frmGuia(&owner, [this](const QString& path) { opened.push_back(path); });
        ASSERT_TRUE(window->Open(guide, QStringLiteral("Guia didàctica")));
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { delete window.data(); }

    QTemporaryDir dir;
    QString guide;
    QWidget owner;
    QPointer<frmGuia> window;
    QStringList opened;
};

TEST_F(GuideWindowTest, OpensAtTheFirstPageAsAToolWindowOfTheLab) {
    EXPECT_EQ(window->pageCount(), kPages);
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_EQ(window->txtPagina->value(), 1);
    EXPECT_EQ(window->txtPagina->maximum(), kPages);
    EXPECT_EQ(window->lblPagines->text(), QStringLiteral("de 4"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guia didàctica (guia.pdf)"));
    EXPECT_EQ(window->pdfGuia->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    // Above its lab, never a window of its own in the taskbar.
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(window->windowType(), Qt::Tool);
    // Every control carries its name and says what it is to a screen reader.
    for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(window->cmdSistema->accessibleName(),
              QStringLiteral("Obrir amb l'aplicació del sistema"));
}

TEST_F(GuideWindowTest, NextAndPreviousStopAtTheEnds) {
    EXPECT_FALSE(window->cmdAnterior->isEnabled());
    struct Step {
        QToolButton* frmGuia::*button;
        int page;
    } steps[] = {{&frmGuia::cmdSeguent, 1},
                 {&frmGuia::cmdSeguent, 2},
                 {&frmGuia::cmdSeguent, 3},
                 {&frmGuia::cmdSeguent, 3},
                 {&frmGuia::cmdAnterior, 2}};
    for (const Step& s : steps) {
        QTest::mouseClick(window->*s.button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->currentPage(), s.page);
        EXPECT_EQ(window->txtPagina->value(), s.page + 1);
    }
    window->cmdSeguent_Click();
    EXPECT_FALSE(window->cmdSeguent->isEnabled());
    EXPECT_TRUE(window->cmdAnterior->isEnabled());
    window->txtPagina->setValue(2);  // typed page numbers count from 1
    EXPECT_EQ(window->currentPage(), 1);
}

// + and − go through the list's steps from whatever is shown, a fitted page included; the
// list's fits give the fitting back.
TEST_F(GuideWindowTest, ZoomStepsThroughTheListAndBackToTheFits) {
    window->cboZoom_Click(window->cboZoom->findText(QStringLiteral("100\u00A0%")));
    EXPECT_EQ(window->pdfGuia->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(window->pdfGuia->zoomFactor(), 1.0);
    const std::pair<void (frmGuia::*)(), double> steps[] = {
        {&frmGuia::cmdAmpliar_Click, 1.25}, {&frmGuia::cmdAmpliar_Click, 1.5},
        {&frmGuia::cmdReduir_Click, 1.25},  {&frmGuia::cmdReduir_Click, 1.0},
        {&frmGuia::cmdReduir_Click, 0.75},
    };
    for (const auto& [click, factor] : steps) {
        (window.data()->*click)();
        EXPECT_DOUBLE_EQ(window->pdfGuia->zoomFactor(), factor);
        EXPECT_EQ(window->cboZoom->currentText(),
                  QStringLiteral("%1\u00A0%").arg(qRound(factor * 100)));
    }
    for (int i = 0; i < 12; ++i) window->cmdReduir_Click();
    EXPECT_DOUBLE_EQ(window->pdfGuia->zoomFactor(), 0.25);
    window->cboZoom_Click(1);
    EXPECT_EQ(window->pdfGuia->zoomMode(), QPdfView::ZoomMode::FitInView);
    window->cboZoom_Click(0);
    EXPECT_EQ(window->pdfGuia->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    // A page fitted into a window 900 wide shows at more than 100 %: + goes on from there.
    window->resize(900, 700);
    QCoreApplication::processEvents();
    window->cmdAmpliar_Click();
    EXPECT_GE(window->pdfGuia->zoomFactor(), 1.25);
    EXPECT_EQ(window->pdfGuia->zoomMode(), QPdfView::ZoomMode::Custom);
}

TEST_F(GuideWindowTest, SearchCountsTheHitsAndGoesToThem) {
    window->txtCercar->setText(QStringLiteral("gas"));
    SettleSearch(*window, kGasHits);
    EXPECT_EQ(window->hitCount(), kGasHits);
    EXPECT_EQ(window->lblCerca->text(), QStringLiteral("10 coincidències"));
    // Hits in page order: the first on page 1, the second and third on page 2...
    const int pages[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(window->txtCercar, Qt::Key_Return);
        EXPECT_EQ(window->currentPage(), pages[i]) << i;
        EXPECT_EQ(window->lblCerca->text(), QStringLiteral("%1 de 10").arg(i + 1));
    }
    window->cmdCercaAnterior_Click();
    EXPECT_EQ(window->lblCerca->text(), QStringLiteral("3 de 10"));
    // Back past the first hit wraps round to the last, on the last page.
    for (int i = 0; i < 3; ++i) window->cmdCercaAnterior_Click();
    EXPECT_EQ(window->lblCerca->text(), QStringLiteral("10 de 10"));
    EXPECT_EQ(window->currentPage(), 3);

    window->txtCercar->setText(QStringLiteral("Pàgina 3"));
    SettleSearch(*window, 1);
    EXPECT_EQ(window->lblCerca->text(), QStringLiteral("1 coincidència"));
    window->txtCercar->setText(QStringLiteral("hidrogen"));
    QTest::qWait(200);
    EXPECT_EQ(window->hitCount(), 0);
    EXPECT_EQ(window->lblCerca->text(), QStringLiteral("Cap coincidència"));
    EXPECT_FALSE(window->cmdCercaSeguent->isEnabled());
    window->cmdCercaSeguent_Click();  // nothing to go to
    window->txtCercar->clear();
    EXPECT_EQ(window->lblCerca->text(), QString());
}

// Printing goes to the printer the dialog chose: here a PDF file, read back page by page.
TEST_F(GuideWindowTest, PrintsEveryPageOrTheChosenOnes) {
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        int pages;
    } cases[] = {{QPrinter::AllPages, 0, 0, kPages},
                 {QPrinter::PageRange, 2, 3, 2},
                 {QPrinter::PageRange, 4, 9, 1},
                 {QPrinter::CurrentPage, 0, 0, 1}};
    for (const Case& c : cases) {
        QFile::remove(printed);
        int asked = 0;
        window->choosePrinter = [&](QPrinter& printer, QWidget* parent) {
            ++asked;
            EXPECT_EQ(parent, window.data());
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPrintRange(c.range);
            if (c.range == QPrinter::PageRange) printer.setFromTo(c.from, c.to);
            return true;
        };
        QTest::mouseClick(window->cmdImprimir, Qt::LeftButton);
        EXPECT_EQ(asked, 1);
        QPdfDocument back;
        ASSERT_EQ(back.load(printed), QPdfDocument::Error::None) << c.from;
        EXPECT_EQ(back.pageCount(), c.pages) << c.from;
    }
    // A cancelled dialog prints nothing.
    QFile::remove(printed);
    window->choosePrinter = [](QPrinter&, QWidget*) { return false; };
    window->cmdImprimir_Click();
    EXPECT_FALSE(QFile::exists(printed));
}

TEST_F(GuideWindowTest, TheDesktopsProgramIsOneClickAwayAndEscCloses) {
    QTest::mouseClick(window->cmdSistema, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{guide});
    window->activateWindow();
    window->txtCercar->setFocus();
    QTest::keyClick(window->txtCercar, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(GuideWindowTest, AFileThatIsNoPdfLeavesTheShownGuide) {
    QFile text(dir.filePath(QStringLiteral("notes.pdf")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("no és cap PDF\n") > 0);
    text.close();
    for (const QString& bad :
         {text.fileName(), dir.filePath(QStringLiteral("gone.pdf")), dir.path()}) {
        EXPECT_FALSE(window->Open(bad, QStringLiteral("Altra"))) << bad.toStdString();
        EXPECT_EQ(window->path(), guide);
        EXPECT_EQ(window->pageCount(), kPages);
    }
}

// The lab's guide items with the guides in its own window: the shipped guides show there, one
// window for all of them, and the desktop is asked only for the slide show and for the
// window's own button.
class LabGuidesTest : public LabFixture {
  protected:
    void SetUp() override {
        LabFixture::SetUp();
        OfficeServices services;
        services.spreadsheet = std::make_shared<RecordingSpreadsheet>(log);
        services.wordProcessor = std::make_shared<RecordingWordProcessor>(log);
        services.setClipboardText = [](const QString&) { return true; };
        services.shellCanOpen = [this](const QString& path) {
            return log.record("shellCanOpen " + path.toStdString());
        };
        services.shellOpen = [this](const QString& path) {
            return log.record("shellOpen " + path.toStdString());
        };
        services.showMessage = [this](QWidget*, const QString& text) {
            messages.push_back(text.toStdString());
        };
        services.worker = std::make_shared<OfficeWorker>();
        services.guidesInOwnWindow = true;
        lab->SetOfficeServices(std::move(services));
    }
    void Settle() {
        QDeadlineTimer deadline(10000);
        while (!lab->OfficeIdle() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const std::string data = QDir::currentPath().toStdString() + "/Arxius_models/";
    CallLog log;
    std::vector<std::string> messages;
};

TEST_F(LabGuidesTest, PdfGuidesShowInTheLabsWindowAndTheSlideShowGoesToTheDesktop) {
    const std::tuple<void (Vimbel::*)(), const char*, const char*> guides[] = {
        {&Vimbel::FinTeo_Click, "T_Gas.pdf", "Introducció teòrica (T_Gas.pdf)"},
        {&Vimbel::FinProp_Click, "P_Gas.pdf", "Propostes de treball (P_Gas.pdf)"},
        {&Vimbel::FinGuia_Click, "G_Gas.pdf", "Guia didàctica (G_Gas.pdf)"}};
    frmGuia* first = nullptr;
    for (const auto& [click, file, title] : guides) {
        SCOPED_TRACE(file);
        (lab.get()->*click)();
        Settle();
        frmGuia* window = lab->GuideWindow();
        ASSERT_NE(window, nullptr);
        if (!first) first = window;
        EXPECT_EQ(window, first);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->parentWidget(), lab.get());
        EXPECT_EQ(window->path().toStdString(), data + file);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(title));
        EXPECT_GE(window->pageCount(), 2);
        EXPECT_EQ(window->currentPage(), 0);
    }
    EXPECT_TRUE(log.calls().empty());
    EXPECT_TRUE(messages.empty());

    lab->GuideWindow()->cmdSistema_Click();
    Settle();
    const std::string shown = data + "G_Gas.pdf";
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"shellCanOpen " + shown, "shellOpen " + shown}));

    log.reset();
    lab->FinPre_Click();
    Settle();
    const std::string slides = data + "T_Gas.pps";
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"shellCanOpen " + slides, "shellOpen " + slides}));
    EXPECT_TRUE(messages.empty());
}

// The window's keys reach it above the lab, whose menu bar also listens while its tool window
// is active: the desktop's program is Alt+S (Alt+O is the lab's "Operacions"), Esc closes.
TEST_F(LabGuidesTest, TheWindowsKeysAreItsOwnAboveTheLab) {
    lab->show();
    lab->FinGuia_Click();
    frmGuia* window = lab->GuideWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);  // a button's mnemonic clicks it after a short press
    Settle();
    const std::string shown = data + "G_Gas.pdf";
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"shellCanOpen " + shown, "shellOpen " + shown}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the lab opened";
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lab->GuideWindow(), nullptr);
}

TEST_F(LabGuidesTest, AMissingGuideShowsTheMessageAndNoWindow) {
    QTemporaryDir delivered;
    ASSERT_TRUE(QDir(delivered.path()).mkpath(QStringLiteral("Arxius_models")));
    SetDeliveredFolder(delivered.path());
    lab->FinTeo_Click();
    Settle();
    EXPECT_EQ(messages, std::vector<std::string>{kFailureMessage});
    EXPECT_EQ(lab->GuideWindow(), nullptr);
    EXPECT_TRUE(log.calls().empty());
}

}  // namespace
}  // namespace orvanel::testing
