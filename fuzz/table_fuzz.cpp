// The cells of a saved table, from any text: a CSV field reads back as the text or number it
// was written from, and an OpenDocument paragraph is well-formed XML whose text is the cell's,
// less only what XML cannot hold, with no blank an OpenDocument reader would fold. Runs in the
// locale of the environment, as the lab does.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/table_formats.h"
#include "fuzz/fuzz_locale.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// A field as a Catalan spreadsheet reads it: quoted with doubled quotes inside, or as it is.
std::string ReadCsvField(const std::string& field) {
    if (field.empty() || field[0] != '"') {
        Check(field.find_first_of(";\"\r\n") == std::string::npos, "unquoted ; \" CR or LF");
        return field;
    }
    Check(field.size() >= 2 && field.back() == '"', "a quoted field without its end");
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] == '"') {
            Check(i + 2 < field.size() && field[i + 1] == '"', "a lone quote inside quotes");
            ++i;
        }
        text += field[i];
    }
    return text;
}

// The next character of well-formed UTF-8 at text[*i], or -1.
long NextChar(const std::string& text, std::size_t* i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(*i);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    if (length == 0 || *i + length > text.size()) return -1;
    long code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if (b(*i + k) >> 6 != 2) return -1;
        code = code << 6 | (b(*i + k) & 0x3F);
    }
    static const long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return -1;
    *i += length;
    return code;
}

bool XmlChar(long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether the text is UTF-8 holding only characters XML allows.
bool XmlCanHold(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const long c = NextChar(text, &i);
        if (c < 0 || !XmlChar(c)) return false;
    }
    return true;
}

// Reads XML character data, with the references of the five markup characters and numeric
// ones, and (when `spaces`) <text:s text:c="N"/> elements, into *text; a parser's reading, in
// which a CR written as it is would have become LF. Literal blanks are counted in *folded when
// a reader would fold them: first, last or next to another.
void ReadXmlText(const std::string& xml, bool spaces, std::string* text, int* folded) {
    std::size_t i = 0;
    bool lastWasBlank = true;
    while (i < xml.size()) {
        if (xml[i] == '<') {
            Check(spaces, "an element in escaped text");
            const std::string prefix = "<text:s text:c=\"";
            Check(xml.compare(i, prefix.size(), prefix) == 0, "an element other than <text:s>");
            std::size_t n = 0;
            const char* first = xml.data() + i + prefix.size();
            const auto r = std::from_chars(first, xml.data() + xml.size(), n);
            Check(r.ec == std::errc() && n > 0 && std::strncmp(r.ptr, "\"/>", 3) == 0,
                  "a malformed <text:s>");
            text->append(n, ' ');
            i = static_cast<std::size_t>(r.ptr + 3 - xml.data());
            lastWasBlank = false;
            continue;
        }
        if (xml[i] == '&') {
            const std::size_t end = xml.find(';', i);
            Check(end != std::string::npos, "an unended reference");
            const std::string name = xml.substr(i + 1, end - i - 1);
            if (name == "amp")
                *text += '&';
            else if (name == "lt")
                *text += '<';
            else if (name == "gt")
                *text += '>';
            else if (name == "quot")
                *text += '"';
            else if (name == "apos")
                *text += '\'';
            else if (name == "#13")
                *text += '\r';
            else
                Check(false, "an unknown reference");
            i = end + 1;
            lastWasBlank = false;
            continue;
        }
        const std::size_t start = i;
        const long c = NextChar(xml, &i);
        Check(c >= 0, "not UTF-8");
        Check(XmlChar(c), "a character XML does not allow");
        Check(c != '\r', "a CR that a parser would turn into LF");
        if (c == ' ' && lastWasBlank) ++*folded;
        lastWasBlank = c == ' ';
        text->append(xml, start, i - start);
    }
    if (lastWasBlank && !xml.empty() && xml.back() == ' ') ++*folded;
}

void CheckParagraph(const std::string& cell) {
    const std::string xml = orvanel::TextParagraph(cell);
    const std::string open = "<text:p>", close = "</text:p>";
    Check(xml.compare(0, open.size(), open) == 0 && xml.size() >= open.size() + close.size() &&
              xml.compare(xml.size() - close.size(), close.size(), close) == 0,
          "a paragraph without <text:p>");
    std::string text;
    int folded = 0;
    ReadXmlText(xml.substr(open.size(), xml.size() - open.size() - close.size()), true, &text,
                &folded);
    Check(folded == 0, "a blank the reader would fold");
    Check(XmlCanHold(text), "read back, not what XML holds");
    if (XmlCanHold(cell)) Check(text == cell, "a paragraph that XML could hold whole changed");
    // What was read back is written the same way: nothing more is lost a second time.
    Check(orvanel::TextParagraph(text) == xml, "a paragraph that does not read back to itself");

    std::string escaped;
    folded = 0;
    ReadXmlText(orvanel::XmlEscaped(cell), false, &escaped, &folded);
    Check(escaped == text, "escaped text and paragraph disagree");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvanel::fuzzing::UseLocaleOfEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    orvanel::TableCell cell;
    cell.text = text;
    Check(ReadCsvField(orvanel::CsvField(cell)) == text, "a CSV text field read back");

    if (size >= sizeof(double)) {
        orvanel::TableCell number;
        number.isNumber = true;
        std::memcpy(&number.number, data, sizeof(double));
        if (std::isfinite(number.number)) {
            std::string field = orvanel::CsvField(number);
            Check(field.find_first_of(";\"\r\n.") == std::string::npos, "a number field's marks");
            for (char& c : field) {
                if (c == ',') c = '.';
            }
            double back = 0;
            const auto r = std::from_chars(field.data(), field.data() + field.size(), back);
            Check(r.ec == std::errc() && r.ptr == field.data() + field.size() &&
                      back == number.number,
                  "a CSV number field read back");
        }
    }

    CheckParagraph(text);
    return 0;
}
