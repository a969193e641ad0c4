// The export and report commands as call sequences, the table split and the helper protocol.
#include "lab/office/office_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "lab/office/helper_protocol.h"
#include "lab/office/table_cells.h"
#include "platform/data_folder.h"
#include "tests/office/recording_office.h"

namespace orvanel::testing {
namespace {

const std::string kTable = "P\tV\r\n 1.5\t 7000\r\n";
const std::vector<std::string> kExportCalls = {
    "release",        "application",    "openWorkbook /d/Arxius_models/DadesPV.xls",
    "activeWorkbook", "sheet Hoja1",    "visible 0",
    "fullScreen 1",   "fullScreen 0",   "visible 1",
    "activateSheet",  "selectRange A1", "paste " + kTable,
    "selectRange A1"};

std::vector<std::string> Prefix(const std::vector<std::string>& calls, std::size_t n) {
    return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(ExportTable, MakesTheCallsInOrderAndSucceeds) {
    CallLog log;
    RecordingSpreadsheet app(log);
    EXPECT_TRUE(ExportTable(app, "/d/Arxius_models/DadesPV.xls", kTable));
    EXPECT_EQ(log.calls(), kExportCalls);
}

// Each refused call ends the export there: nothing after it is asked for.
TEST(ExportTable, StopsAtTheFirstRefusedCall) {
    for (std::size_t i = 1; i < kExportCalls.size(); ++i) {
        SCOPED_TRACE(kExportCalls[i]);
        CallLog log;
        log.refuseAt = static_cast<int>(i);
        RecordingSpreadsheet app(log);
        EXPECT_FALSE(ExportTable(app, "/d/Arxius_models/DadesPV.xls", kTable));
        EXPECT_EQ(log.calls(), Prefix(kExportCalls, i + 1));
    }
}

TEST(OpenReport, ExampleOpensVisibleAndKeepsTheApplication) {
    CallLog log;
    RecordingWordProcessor word(log);
    EXPECT_TRUE(OpenReportExample(word, "/d/Arxius_models/InformExemGas.doc"));
    EXPECT_EQ(log.calls(), (std::vector<std::string>{
                               "createApplication",
                               "openDocument /d/Arxius_models/InformExemGas.doc", "visible 1"}));
}

TEST(OpenReport, FormPastesTheTitleAtTheFirstLineThenReleasesTheApplication) {
    const std::vector<std::string> calls = {
        "createApplication", "openDocument /d/Arxius_models/InformFitxa.doc",
        "visible 1",         "selection",
        "goTo 3 1",          "paste Orvanel (ideals)",
        "releaseApplication"};
    CallLog log;
    RecordingWordProcessor word(log);
    EXPECT_TRUE(OpenReportForm(word, "/d/Arxius_models/InformFitxa.doc", kLabTitle));
    EXPECT_EQ(log.calls(), calls);
    // A refusal keeps what was obtained: the application is not released.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        SCOPED_TRACE(calls[i]);
        CallLog failing;
        failing.refuseAt = static_cast<int>(i);
        RecordingWordProcessor refusing(failing);
        EXPECT_FALSE(OpenReportForm(refusing, "/d/Arxius_models/InformFitxa.doc", kLabTitle));
        EXPECT_EQ(failing.calls(), Prefix(calls, i + 1));
    }
}

TEST(LabFolder, EndsInExactlyOneSeparator) {
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
    EXPECT_EQ(WithTrailingSeparator("/home/alumne"), "/home/alumne/");
    EXPECT_EQ(WithTrailingSeparator("/home/alumne/"), "/home/alumne/");
    SetDeliveredFolder(QStringLiteral("/srv/orvanel"));
    EXPECT_EQ(LabFolder(), "/srv/orvanel/");
    SetDeliveredFolder(QStringLiteral("/"));
    EXPECT_EQ(LabFolder(), "/");
    SetDeliveredFolder({});
}

TEST(SplitTable, OneRowPerLineOneCellPerFieldNumbersWhenWhole) {
    const auto rows = SplitTable("Pressió\tVolum\r\n .5\t 7000\r\n-12\t 1.5E+07\r\n1.5x\t \r\n");
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_FALSE(rows[0][0].isNumber);
    EXPECT_EQ(rows[0][0].text, "Pressió");
    EXPECT_TRUE(rows[1][0].isNumber);
    EXPECT_DOUBLE_EQ(rows[1][0].number, 0.5);
    EXPECT_DOUBLE_EQ(rows[1][1].number, 7000);
    EXPECT_DOUBLE_EQ(rows[2][0].number, -12);
    EXPECT_DOUBLE_EQ(rows[2][1].number, 1.5e7);
    EXPECT_FALSE(rows[3][0].isNumber);  // a number followed by more is text
    EXPECT_FALSE(rows[3][1].isNumber);  // a blank field is no number
}

TEST(SplitTable, HeaderOnlyAndRaggedRows) {
    EXPECT_TRUE(SplitTable("").empty());
    const auto header = SplitTable("Partícula\tx\ty\tz\r\n");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].size(), 4u);
    const auto ragged = SplitTable("T ref.\t 300\r\nP\tT\tV\r\n");
    ASSERT_EQ(ragged.size(), 2u);
    EXPECT_EQ(ragged[0].size(), 3u);
    EXPECT_EQ(ragged[0][2].text, "");
}

TEST(ParseNumberField, AcceptsOnlyPlainDecimalNumbers) {
    const std::pair<const char*, bool> cases[] = {{" 12", true},  {"+3.", true},  {"-.25", true},
                                                  {"1e3", true},  {"1e", false},  {".", false},
                                                  {"inf", false}, {"nan", false}, {"0x10", false},
                                                  {"1 2", false}, {"1,5", false}, {"", false}};
    for (const auto& [field, number] : cases) {
        double value = 0;
        EXPECT_EQ(ParseNumberField(field, &value), number) << '"' << field << '"';
    }
}

TEST(HelperProtocol, FieldsSurviveTabsLineEndsAndBackslashes) {
    const std::vector<std::string> fields = {"paste", "a\tb\r\nc\\d\n", "", "\\t"};
    const std::string line = EncodeLine(fields);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(DecodeLine(line.substr(0, line.size() - 1)), fields);
}

// The user's notes file: a writable copy of the shipped one, made once and then kept.
class UserNotesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        Write(shipped, "Notes\r\n");
        // A read-only install: the shipped file cannot be written, and neither may its copy be
        // left so.
        ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup));
    }
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("Dades.txt"));
    const QString documents = root.filePath(QStringLiteral("home/Documents"));
    const QString notes = documents + QStringLiteral("/Orvanel/Dades.txt");
};

TEST_F(UserNotesFileTest, FirstUseCopiesTheShippedFileWritableForTheUser) {
    EXPECT_EQ(UserNotesFile(documents, shipped), notes);
    EXPECT_EQ(Read(notes), "Notes\r\n");
    EXPECT_TRUE(QFile::permissions(notes) & QFile::WriteOwner);
}

TEST_F(UserNotesFileTest, LaterUsesKeepTheCopyAsTheUserLeftIt) {
    ASSERT_EQ(UserNotesFile(documents, shipped), notes);
    for (const QByteArray& text : {QByteArray("Notes\r\nP = 1.5\r\n"), QByteArray()}) {
        Write(notes, text);
        EXPECT_EQ(UserNotesFile(documents, shipped), notes);
        EXPECT_EQ(Read(notes), text);
    }
    // Also when the shipped file has gone.
    QFile::setPermissions(shipped, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::remove(shipped));
    EXPECT_EQ(UserNotesFile(documents, shipped), notes);
}

TEST_F(UserNotesFileTest, NothingWhenTheCopyCannotBeMade) {
    EXPECT_EQ(UserNotesFile(QString(), shipped), QString());
    EXPECT_EQ(UserNotesFile(documents, root.filePath(QStringLiteral("missing.txt"))), QString());
    EXPECT_FALSE(QFile::exists(notes));
    Write(root.filePath(QStringLiteral("file")), "");
    EXPECT_EQ(UserNotesFile(root.filePath(QStringLiteral("file")), shipped), QString());
}

}  // namespace
}  // namespace orvanel::testing
