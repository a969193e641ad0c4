#include "lab/office/table_fields.h"

#include <charconv>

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

}  // namespace orvanel
