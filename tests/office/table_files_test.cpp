// "Desar taula...": the CSV and .ods files of every kind of table, read back cell by cell.
#include "lab/office/table_files.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <charconv>
#include <sstream>

#include "lab/office/office_services.h"
#include "tests/office/table_samples.h"

namespace orvanel::testing {
namespace {

struct Cell {
    bool isNumber = false;
    double number = 0;
    std::string text;
    bool operator==(const Cell& o) const {
        return isNumber == o.isNumber && (isNumber ? number == o.number : text == o.text);
    }
};
using Sheet = std::vector<std::vector<Cell>>;

std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return c.isNumber ? out << "number " << c.number : out << "text '" << c.text << "'";
}

// The cells a paste gives, worked out here from the text: fields between TABs, a number when
// the field without blanks is one; rows padded to the widest.
Sheet Expected(const std::string& text) {
    Sheet sheet;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        std::stringstream line(text.substr(start, end - start));
        std::vector<Cell> row;
        std::string field;
        while (std::getline(line, field, '\t')) {
            Cell c;
            c.text = field;
            const std::size_t b = field.find_first_not_of(' ');
            if (b != std::string::npos) {
                const std::string core = field.substr(b, field.find_last_not_of(' ') + 1 - b);
                // Locale-free, as the users' Catalan locale must not change the reading.
                const std::string unsigned_ = core[0] == '+' ? core.substr(1) : core;
                double v = 0;
                const auto r =
                    std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), v);
                c.isNumber = r.ec == std::errc() && r.ptr == unsigned_.data() + unsigned_.size() &&
                             core.find_first_of("0123456789") != std::string::npos &&
                             core.find_first_not_of("0123456789+-.eE") == std::string::npos;
                if (c.isNumber) c.number = v;
            }
            row.push_back(c);
        }
        if (!text.empty() && text[end - 1] == '\t') row.push_back({});
        sheet.push_back(row);
        start = end + 2;
    }
    std::size_t width = 0;
    for (const auto& r : sheet) width = std::max(width, r.size());
    for (auto& r : sheet) r.resize(width);
    return sheet;
}

// A Catalan spreadsheet's reading of the CSV: ";" fields, quotes doubled inside quoted
// fields, "," as decimal mark.
Sheet ReadCsv(const std::string& bytes) {
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    Sheet sheet;
    std::vector<Cell> row;
    std::string field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        Cell c;
        c.text = field;
        if (!wasQuoted && !field.empty() &&
            field.find_first_not_of("0123456789-,") == std::string::npos) {
            std::string dotted = field;
            std::replace(dotted.begin(), dotted.end(), ',', '.');
            c.isNumber = true;
            std::from_chars(dotted.data(), dotted.data() + dotted.size(), c.number);
        }
        row.push_back(c);
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (quoted) {
            if (ch == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = wasQuoted = true;
        } else if (ch == ';') {
            endField();
        } else if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            endField();
            sheet.push_back(row);
            row.clear();
            ++i;
        } else {
            field += ch;
        }
    }
    EXPECT_TRUE(row.empty() && field.empty()) << "the last row ends in CR LF";
    return sheet;
}

std::string Entry(zip_t* archive, const char* name, zip_uint16_t* method = nullptr) {
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0) return "<missing>";
    if (method) *method = st.comp_method;
    zip_file_t* f = zip_fopen(archive, name, 0);
    std::string bytes(st.size, '\0');
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return bytes;
}

// The sheets of an .ods, by name, as LibreOffice would show their cells.
std::map<std::string, Sheet> ReadOds(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive) return {};
    zip_uint16_t method = 99;
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "mimetype");
    EXPECT_EQ(Entry(archive, "mimetype", &method),
              "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(method, ZIP_CM_STORE);
    EXPECT_NE(Entry(archive, "META-INF/manifest.xml").find("content.xml"), std::string::npos);
    const std::string content = Entry(archive, "content.xml");
    zip_close(archive);

    std::map<std::string, Sheet> sheets;
    QXmlStreamReader xml(QByteArray::fromStdString(content));
    Sheet* sheet = nullptr;
    Cell* cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"table") {
                sheet = &sheets[xml.attributes().value("table:name").toString().toStdString()];
            } else if (name == u"table-row") {
                sheet->emplace_back();
            } else if (name == u"table-cell") {
                sheet->back().emplace_back();
                cell = &sheet->back().back();
                if (xml.attributes().value("office:value-type") == u"float") {
                    cell->isNumber = true;
                    cell->number = xml.attributes().value("office:value").toDouble();
                }
            } else if (name == u"s") {
                const auto n = xml.attributes().value("text:c");
                cell->text += std::string(n.isEmpty() ? 1 : n.toUInt(), ' ');
            }
        } else if (xml.isCharacters() && cell && !cell->isNumber) {
            cell->text += xml.text().toString().toStdString();
        } else if (xml.isEndElement() && name == u"table-cell") {
            cell = nullptr;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheets;
}

void ExpectSameCells(const Sheet& got, const Sheet& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(got[r].size(), expected[r].size()) << "row " << r;
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            EXPECT_EQ(got[r][c], expected[r][c]) << "row " << r << " column " << c;
        }
    }
}

class TableFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString Path(const std::string& name) const {
        return dir.path() + "/" + QString::fromStdString(name);
    }
    std::string Bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
};

// The cells as the sheet of a file gives them back.
Sheet SheetOf(const TableGrid& cells) {
    Sheet sheet;
    for (const auto& row : cells) {
        sheet.emplace_back();
        for (const TableCell& c : row) sheet.back().push_back({c.isNumber, c.number, c.text});
    }
    return sheet;
}

// What the saved cells make of a paste: no blanks around a text, no column at the right that
// is empty in every row.
Sheet Shaped(Sheet sheet) {
    std::size_t width = 0;
    for (auto& row : sheet) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            std::string& t = row[c].text;
            t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
            t.erase(t.find_last_not_of(' ') + 1);
            if (row[c].isNumber || !t.empty()) width = std::max(width, c + 1);
        }
    }
    for (auto& row : sheet) row.resize(width);
    return sheet;
}

TEST_F(TableFiles, SavedCellsAreThePasteWithoutTheBoxsLayout) {
    for (const auto& [name, text, cells] : SampleTables()) {
        if (name == "mixed") continue;  // not a lab table
        SCOPED_TRACE(name);
        ExpectSameCells(SheetOf(cells), Shaped(Expected(text)));
    }
    // P-V and P-T alike: two columns, headers without their padding.
    DataTable pv = PvTable(1, 125, 24);
    pv.rows = {PvRow(1726, 3244), PvRow(3905, 1464)};
    EXPECT_EQ(TableCsv(TableCells(pv)),
              "\xEF\xBB\xBF"
              "Taula de Pressi\u00f3-Volum a Temperatura constant;\r\n"
              "Di\u00e0metre:  1   Part\u00edcules:  125;\r\n"
              "Temp(K):  24;\r\n"
              "P(Pa);V(cm3)\r\n"
              "1726;3244\r\n"
              "3905;1464\r\n");
    DataTable pt = PtTable(1.5f, 343, 3244);
    pt.rows = {PtRow(1726, 25)};
    EXPECT_EQ(TableCsv(TableCells(pt)),
              "\xEF\xBB\xBF"
              "Dades Pressi\u00f3-Temperatura a Volum constant;\r\n"
              "Di\u00e0metre:  1.5   Part\u00edcules:  343;\r\n"
              "Volum (cm3):  3244;\r\n"
              "P (Pa);T(K)\r\n"
              "0;0\r\n"
              "1726;25\r\n");
    // The one-particle position header's last TAB makes no fourth column.
    DataTable one = ParticleTable(TableKind::Positions, true);
    one.rows = {{TableKind::Positions, {512, 804, 612}}};
    EXPECT_EQ(TableCsv(TableCells(one)), "\xEF\xBB\xBFX;Y;Z\r\n512;804;612\r\n");
    // The box and the clipboard keep the padding and the empty field.
    EXPECT_EQ(TableText(pv).substr(TableText(pv).find("  P(Pa)")),
              "  P(Pa)   \tV(cm3)\r\n 1726\t 3244\t\r\n 3905\t 1464\t\r\n");
}

TEST_F(TableFiles, EveryKindOfTableReadsBackWithEveryCell) {
    for (const auto& [name, text, cells] : SampleTables()) {
        SCOPED_TRACE(name);
        // The files hold the cells given, numbers as numbers and texts as written.
        const Sheet expected = SheetOf(cells);
        ASSERT_TRUE(SaveTable(Path(name + ".csv"), cells));
        ExpectSameCells(ReadCsv(Bytes(Path(name + ".csv"))), expected);
        ASSERT_TRUE(SaveTable(Path(name + ".ODS"), cells));  // the ending in any case
        const auto sheets = ReadOds(Path(name + ".ODS"));
        ASSERT_EQ(sheets.size(), 1u);
        ASSERT_EQ(sheets.begin()->first, "Hoja1");
        ExpectSameCells(sheets.begin()->second, expected);
    }
}

TEST_F(TableFiles, CsvWritesDecimalCommasAndQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(TableCsv(SplitTable(" .5\t-12.25\t 1.5E+07\t+3\r\nA;B\t\"x\"\t   X\r\n")),
              "\xEF\xBB\xBF"
              "0,5;-12,25;15000000;3\r\n\"A;B\";\"\"\"x\"\"\";   X;\r\n");
}

TEST_F(TableFiles, FieldsThatOnlyLookLikeNumbersStayText) {
    const auto sheets = [&] {
        const std::string text = "1.2.3\t12a\t-\t.\tinf\t0x10\t1e\r\n";
        EXPECT_TRUE(SaveTable(Path("t.ods"), SplitTable(text)));
        return ReadOds(Path("t.ods"));
    }();
    for (const Cell& c : sheets.at("Hoja1").at(0)) EXPECT_FALSE(c.isNumber) << c;
}

TEST_F(TableFiles, AFileThatCannotBeWrittenFails) {
    const TableGrid table = SplitTable("   X\t   Y\r\n 1\t 2\r\n");
    ASSERT_TRUE(QDir().mkpath(Path("a-folder.ods")));
    ASSERT_TRUE(QDir().mkpath(Path("a-folder.csv")));
    for (const char* path :
         {"no-such-folder/t.csv", "no-such-folder/t.ods", "a-folder.ods", "a-folder.csv"}) {
        EXPECT_FALSE(SaveTable(Path(path), table)) << path;
    }
}

TEST(WithTableEnding, ATypedEndingWinsElseTheChosenTypeGivesIt) {
    const struct {
        const char* typed;
        bool csvChosen;
        const char* saved;
    } cases[] = {{"/d/taula", false, "/d/taula.ods"}, {"/d/taula", true, "/d/taula.csv"},
                 {"/d/t.csv", false, "/d/t.csv"},     {"/d/t.ODS", true, "/d/t.ODS"},
                 {"/d/t.txt", true, "/d/t.txt.csv"},  {"/d/v1.5", false, "/d/v1.5.ods"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WithTableEnding(QString::fromUtf8(c.typed), c.csvChosen).toStdString(), c.saved)
            << c.typed;
    }
}

}  // namespace
}  // namespace orvanel::testing
