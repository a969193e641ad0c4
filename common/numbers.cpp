#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/decimal_chars.h"

namespace orvanel {

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    return std::nearbyint(value);
}

std::int16_t ToInt16(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) throw RangeError("value outside the 16-bit range");
    return static_cast<std::int16_t>(r);
}

namespace {

// The power of ten of the first significant digit of a cleaned number text ("0.05e3" -> 1),
// which tells an overflow from an underflow.
long long DecimalMagnitude(const std::string& clean) {
    const std::size_t e = std::min(clean.find('e'), clean.size());
    const std::size_t point = std::min(clean.find('.'), e);
    long long exponent = 0;  // stays 0 for an exponent of only zeros, "e" or "e-"
    const char* exponentText = clean.data() + std::min(e + 1, clean.size());
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, clean.data() + clean.size(), exponent);
    const std::size_t digit = clean.find_first_of("123456789");
    if (digit >= e) return -1;  // all zeros
    const long long place = digit < point ? static_cast<long long>(point - digit) - 1
                                          : -static_cast<long long>(digit - point);
    return place + exponent;
}

}  // namespace

std::string NumberText(double value) {
    const float f = static_cast<float>(value);
    if (std::isnan(f)) return " NaN";
    if (std::isinf(f)) return f > 0 ? " inf" : "-inf";
    // The C library's "%.7G", but never with the locale's decimal comma.
    std::string digits = GeneralText(static_cast<double>(std::fabs(f)), 7);
    for (char& c : digits) {
        if (c == 'e') c = 'E';
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    const bool negative = std::signbit(f) && f != 0.0f;
    digits.insert(digits.begin(), negative ? '-' : ' ');
    return digits;
}

double WrittenValue(double value) {
    const float f = static_cast<float>(value);
    const std::string digits = GeneralText(static_cast<double>(std::fabs(f)), 7);
    double magnitude = 0;
    ReadDecimal(digits.data(), digits.data() + digits.size(), magnitude);
    return std::signbit(f) && f != 0.0f ? -magnitude : magnitude;
}

std::string NumberText(long long value) {
    char buf[32];
    buf[0] = ' ';
    const auto written = std::to_chars(buf + 1, buf + sizeof buf, value);
    return std::string(value < 0 ? buf + 1 : buf, written.ptr);
}

std::string CatalanNumber(double value, char format, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format == 'g' ? "%.*g" : "%.*f", digits, value);
    const std::string printed = buf;
    const std::size_t e = printed.find_first_of("eE");
    const std::string mantissa = printed.substr(0, e);
    // A value that rounds to zero is written without a sign.
    const bool negative =
        mantissa[0] == '-' && mantissa.find_first_of("123456789") != std::string::npos;
    std::string text = negative ? "\u2212" : "";
    for (char c : mantissa) {
        if (c == '.')
            text += ',';
        else if (c != '-')
            text += c;
    }
    if (e == std::string::npos) return text;
    static const char* const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const int exponent = std::atoi(printed.c_str() + e + 1);
    text += "×10";
    if (exponent < 0) text += "⁻";
    for (char c : std::to_string(std::abs(exponent))) text += kSuperscript[c - '0'];
    return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view text, std::size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
}

// Appends the digits from i on, with the blanks between them skipped; true when there was one.
bool TakeDigits(std::string_view text, std::size_t& i, std::string& clean) {
    bool any = false;
    for (SkipBlanks(text, i); i < text.size() && IsDigit(text[i]); SkipBlanks(text, i)) {
        clean += text[i++];
        any = true;
    }
    return any;
}

// The exponent whose sign and digits start at j: "e", the sign and the digits without leading
// zeros, or nothing when it has no digit.
std::string TakeExponent(std::string_view text, std::size_t j) {
    std::string exponent = "e";
    SkipBlanks(text, j);
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool significant = false, any = false;
    for (SkipBlanks(text, j); j < text.size() && IsDigit(text[j]); SkipBlanks(text, j)) {
        // Leading zeros dropped, absurd lengths capped: they overflow or underflow anyway.
        significant = significant || text[j] != '0';
        if (significant && exponent.size() < 9) exponent += text[j];
        ++j;
        any = true;
    }
    return any ? exponent : std::string();
}

}  // namespace

double TextToNumber(std::string_view text) {
    std::string clean;
    std::size_t i = 0;
    SkipBlanks(text, i);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool anyDigit = TakeDigits(text, i, clean);
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        anyDigit = TakeDigits(text, i, clean) || anyDigit;
    }
    if (!anyDigit) return 0.0;
    SkipBlanks(text, i);
    const char letter = i < text.size() ? text[i] : '\0';
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        clean += TakeExponent(text, i + 1);
    }
    // The reader takes no leading "+" and, unlike strtod, never the locale's decimal comma.
    const char* first = clean.data() + (clean[0] == '+' ? 1 : 0);
    double result = 0;
    const auto parsed = ReadDecimal(first, clean.data() + clean.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (DecimalMagnitude(clean) >= 0) throw RangeError("number too large");
        return clean[0] == '-' ? -0.0 : 0.0;  // too small: zero, as strtod gives
    }
    if (std::isinf(result)) throw RangeError("number too large");
    return result;
}

}  // namespace orvanel
