#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(f)),
                                       std::chars_format::general, 7);
    std::string digits(buf, written.ptr);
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
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(f)),
                                       std::chars_format::general, 7);
    double magnitude = 0;
    std::from_chars(buf, written.ptr, magnitude);
    return std::signbit(f) && f != 0.0f ? -magnitude : magnitude;
}

std::string NumberText(long long value) {
    char buf[32];
    buf[0] = ' ';
    const auto written = std::to_chars(buf + 1, buf + sizeof buf, value);
    return std::string(value < 0 ? buf + 1 : buf, written.ptr);
}

double TextToNumber(std::string_view text) {
    auto skipBlanks = [&](std::size_t& i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    std::string clean;
    std::size_t i = 0;
    skipBlanks(i);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool anyDigit = false;
    auto takeDigits = [&] {
        for (skipBlanks(i); i < text.size() && text[i] >= '0' && text[i] <= '9'; skipBlanks(i)) {
            clean += text[i++];
            anyDigit = true;
        }
    };
    takeDigits();
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        takeDigits();
    }
    if (!anyDigit) return 0.0;
    skipBlanks(i);
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        skipBlanks(j);
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool expDigit = false, sawExpDigit = false;
        for (skipBlanks(j); j < text.size() && text[j] >= '0' && text[j] <= '9'; skipBlanks(j)) {
            // Leading zeros dropped, absurd lengths capped: they overflow or underflow anyway.
            const bool leadingZero = text[j] == '0' && !expDigit;
            if (!leadingZero && exponent.size() < 9) exponent += text[j];
            if (!leadingZero) expDigit = true;
            ++j;
            sawExpDigit = true;
        }
        if (sawExpDigit) clean += exponent;
    }
    // from_chars takes no leading "+" and, unlike strtod, never the locale's decimal comma.
    const char* first = clean.data() + (clean[0] == '+' ? 1 : 0);
    double result = 0;
    const auto parsed = std::from_chars(first, clean.data() + clean.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (DecimalMagnitude(clean) >= 0) throw RangeError("number too large");
        return clean[0] == '-' ? -0.0 : 0.0;  // too small: zero, as strtod gives
    }
    if (std::isinf(result)) throw RangeError("number too large");
    return result;
}

}  // namespace orvanel
