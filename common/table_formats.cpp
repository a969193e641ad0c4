#include "common/table_formats.h"

#include "common/decimal_chars.h"

namespace orvanel {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none. Overlong
// forms, surrogates and code points past U+10FFFF are not well-formed.
std::size_t Utf8Length(const std::string& text, std::size_t i, char32_t* code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        *code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        *code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        *code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
        *code = (*code << 6) | (b & 0x3F);
    }
    return length;
}

bool XmlAllows(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

const char* const kOdsManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

std::string PlainNumber(double value) { return ShortestFixedText(value); }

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

std::string XmlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const std::size_t length = Utf8Length(text, i, &code);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (XmlAllows(code)) out.append(text, i, length);
        i += length;
    }
    return out;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : XmlCharacters(text)) {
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
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string TextParagraph(const std::string& cellText) {
    // Left-out characters must not bring blanks together that the reader would then fold.
    const std::string text = XmlCharacters(cellText);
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

}  // namespace orvanel
