#include "lab/office/table_files.h"

#include <zip.h>

#include <QSaveFile>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "lab/office/office_commands.h"

namespace orvanel {
namespace {

// Shortest plain decimal that reads back as the same double.
std::string PlainNumber(double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string CsvField(const TableCell& cell) {
    if (cell.isNumber) {
        std::string text = PlainNumber(cell.number);
        for (char& c : text) {
            if (c == '.') c = ',';
        }
        return text;
    }
    if (cell.text.find_first_of(";\"\r\n") == std::string::npos) return cell.text;
    std::string quoted = "\"";
    for (char c : cell.text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A paragraph keeps leading and repeated blanks only as <text:s/>.
std::string TextParagraph(const std::string& text) {
    std::string out = "<text:p>";
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            std::size_t j = i;
            while (j < text.size() && text[j] == ' ') ++j;
            const std::size_t run = j - i;
            if (i == 0 || run > 1 || j == text.size()) {
                out += "<text:s text:c=\"" + std::to_string(run) + "\"/>";
            } else {
                out += ' ';
            }
            i = j;
            continue;
        }
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        out += XmlEscaped(text.substr(i, j - i));
        i = j;
    }
    return out + "</text:p>";
}

const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";
const char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

bool AddEntry(zip_t* archive, const char* name, const std::string& bytes, bool stored) {
    // The archive copies nothing until it is closed: the bytes must outlive the source, so
    // the source takes its own copy.
    void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (!source) {
        std::free(copy);
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                    stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
}

bool WriteOds(const QString& path, const TableGrid& cells) {
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(
        zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) return false;
    // The media type comes first and uncompressed, so a reader finds it at a fixed offset.
    if (!AddEntry(archive.get(), "mimetype", kMimeType, true) ||
        !AddEntry(archive.get(), "content.xml", TableOdsContent(cells), false) ||
        !AddEntry(archive.get(), "META-INF/manifest.xml", kManifest, false)) {
        return false;
    }
    // zip_close writes a temporary file beside the target and renames it over the target.
    if (zip_close(archive.get()) != 0) return false;
    archive.release();
    return true;
}

bool WriteCsv(const QString& path, const TableGrid& cells) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string bytes = TableCsv(cells);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

std::string TableCsv(const TableGrid& cells) {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& row : cells) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0) out += ';';
            out += CsvField(row[k]);
        }
        out += "\r\n";
    }
    return out;
}

std::string TableOdsContent(const TableGrid& cells) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"" +
        std::string(kExportSheet) + "\">\n";
    // A table holds at least one row.
    const TableGrid oneEmptyCell(1, std::vector<TableCell>(1));
    const TableGrid& rows = cells.empty() ? oneEmptyCell : cells;
    for (const auto& row : rows) {
        out += "<table:table-row>";
        for (const TableCell& cell : row) {
            if (cell.isNumber) {
                const std::string value = PlainNumber(cell.number);
                out += "<table:table-cell office:value-type=\"float\" office:value=\"" + value +
                       "\"><text:p>" + value + "</text:p></table:table-cell>";
            } else if (cell.text.empty()) {
                out += "<table:table-cell/>";
            } else {
                out += "<table:table-cell office:value-type=\"string\">" +
                       TextParagraph(cell.text) + "</table:table-cell>";
            }
        }
        out += "</table:table-row>\n";
    }
    return out + "</table:table></office:spreadsheet></office:body></office:document-content>\n";
}

bool SaveTable(const QString& path, const TableGrid& cells) {
    if (path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive)) return WriteOds(path, cells);
    return WriteCsv(path, cells);
}

}  // namespace orvanel
