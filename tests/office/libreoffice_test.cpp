// The documents commands against a real, headless LibreOffice: what the sheet and the form
// hold afterwards, read back through the office, and that the files on disk stay as shipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include "lab/office/office_commands.h"
#include "tests/office/office_fixture.h"
#include "tests/support/lab_fixture.h"

namespace orvanel::testing {
namespace {

// A pressure–volume table as the lab writes it: header lines, then number texts.
const std::string kPvTable =
    "T ref.=\t 312.5\r\n"
    "Pressió\tVolum\r\n"
    " 1.25\t 7000\r\n"
    " .625\t 14000\r\n"
    "-3E-02\t 2.5E+07\r\n";
const std::vector<std::string> kPvCells = {"sT ref.=", "n312.5", "sPressió", "sVolum", "n1.25",
                                           "n7000",    "n0.625", "n14000",   "n-0.03", "n25000000"};

class LibreOfficeTest : public RealOfficeTest {
  protected:
    std::vector<std::string> Cells(int rows, int cols) {
        std::vector<std::string> cells;
        EXPECT_TRUE(helper->request({"cells", std::to_string(rows), std::to_string(cols)}, &cells));
        return cells;
    }
};

TEST_F(LibreOfficeTest, ExportsWriteTheTableCellByCellAndLeaveTheWorkbooksAsShipped) {
    const QString workbooks[] = {"Dadespos.xls", "Dadesvel.xls", "DadesPV.xls", "DadesPT.xls"};
    for (const QString& name : workbooks) AddDataFile("book.xls", name);
    const QByteArray shipped = FileBytes("DadesPV.xls");
    LibreOfficeCalc calc(helper);
    for (const QString& name : workbooks) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(
            ExportTable(calc, CurrentFolder() + "Arxius_models/" + name.toStdString(), kPvTable));
        // One row further down and one column further right stay empty.
        auto cells = Cells(6, 3);
        ASSERT_EQ(cells.size(), 18u);
        std::vector<std::string> block;
        for (int r = 0; r < 5; ++r) {
            block.push_back(cells[r * 3]);
            block.push_back(cells[r * 3 + 1]);
            EXPECT_EQ(cells[r * 3 + 2], "s");
        }
        EXPECT_EQ(block, kPvCells);
        EXPECT_EQ(cells[15], "s");
    }
    // Exporting again into a workbook already open works the same.
    ASSERT_TRUE(ExportTable(calc, CurrentFolder() + "Arxius_models/DadesPV.xls", "P\tV\r\n"));
    EXPECT_EQ(Cells(1, 2), (std::vector<std::string>{"sP", "sV"}));
    for (const QString& name : workbooks) EXPECT_EQ(FileBytes(name), shipped);
}

TEST_F(LibreOfficeTest, ExportFailsAtTheStepThatFindsNoWorkbookOrNoSheet) {
    AddDataFile("nosheet.xls", "DadesPT.xls");
    LibreOfficeCalc calc(helper);
    EXPECT_FALSE(ExportTable(calc, CurrentFolder() + "Arxius_models/DadesPV.xls", kPvTable));
    EXPECT_FALSE(calc.activeWorkbook());  // nothing was opened
    EXPECT_FALSE(ExportTable(calc, CurrentFolder() + "Arxius_models/DadesPT.xls", kPvTable));
    EXPECT_TRUE(calc.activeWorkbook());  // opened, but it has no "Hoja1"
    EXPECT_FALSE(calc.sheet("Hoja1"));

    // A later helper (a lab started again) finds the office running and uses it: this one
    // could not start another.
    LibreOfficeCalc again(MakeHelper({"--soffice", "/nonexistent/soffice"}));
    EXPECT_TRUE(again.application());
}

// Through the lab window, its office worker and the clipboard, as a user's click runs.
TEST_F(LibreOfficeTest, ReportFormGetsTheTitleAtTheStartOfItsFirstLine) {
    AddDataFile("form.doc", "InformFitxa.doc");
    AddDataFile("form.doc", "InformExemGas.doc");
    const QByteArray shipped = FileBytes("InformFitxa.doc");
    SetTwipsPerPixel(15);
    FakeClock clock;
    MixRandom random{1};
    Vimbel lab(ProbeResult{}, clock, random, nullptr);
    ASSERT_TRUE(lab.Load());
    lab.tmrRellotge->stop();
    lab.tmrPropietats->stop();
    std::vector<std::string> messages;
    OfficeServices services;
    services.spreadsheet = std::make_shared<LibreOfficeCalc>(helper);
    services.wordProcessor = std::make_shared<LibreOfficeWriter>(helper);
    services.setClipboardText = SetSystemClipboardText;
    services.showMessage = [&](QWidget*, const QString& text) {
        messages.push_back(text.toStdString());
    };
    services.worker = std::make_shared<OfficeWorker>();
    lab.SetOfficeServices(std::move(services));
    auto settle = [&] {
        QDeadlineTimer deadline(90000);
        while (!lab.OfficeIdle() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(lab.OfficeIdle());
    };
    lab.ArxiuInformExem_Click();
    settle();
    lab.ArxiuInformFitxa_Click();
    settle();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kLabTitle);
    std::vector<std::string> first;
    ASSERT_TRUE(helper->request({"wfirstline"}, &first));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rfind(kLabTitle, 0), 0u) << first[0];
    EXPECT_EQ(FileBytes("InformFitxa.doc"), shipped);

    // A form missing from the data folder is reported; the title is on the clipboard anyway.
    QFile::remove(folder + "/Arxius_models/InformExemGas.doc");
    lab.ArxiuInformExem_Click();
    settle();
    EXPECT_EQ(messages, std::vector<std::string>{kFailureMessage});
}

TEST_F(LibreOfficeTest, NoOfficeToStartIsAFailure) {
    helper = MakeHelper({"--soffice", "/nonexistent/soffice"});
    LibreOfficeCalc calc(helper);
    EXPECT_FALSE(calc.application());
    OfficeHelper::Options missing;
    missing.helperPath = folder.toStdString() + "/no-helper";
    LibreOfficeWriter word(std::make_shared<OfficeHelper>(missing));
    EXPECT_FALSE(word.createApplication());
}

// Anyone can create a file in /tmp: a pipe path that is not this user's socket is refused.
TEST_F(LibreOfficeTest, APlantedPipePathIsNotTrusted) {
    QFile planted(QString::fromStdString(SocketPath()));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    LibreOfficeCalc calc(helper);
    EXPECT_FALSE(calc.application());
    EXPECT_TRUE(OfficePids().empty());
}

}  // namespace
}  // namespace orvanel::testing
