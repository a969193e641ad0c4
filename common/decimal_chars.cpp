#include "common/decimal_chars.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvanel {
namespace portable {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library writes and reads the locale's decimal mark; this text uses ".".
const char* LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

std::string WithPoint(const char* written) {
    std::string text(written);
    const char* point = LocalePoint();
    const std::size_t at = text.find(point);
    if (at != std::string::npos && std::strcmp(point, ".") != 0) {
        text.replace(at, std::strlen(point), ".");
    }
    return text;
}

// "inf", "infinity" or "nan" (with an optional "(...)"), any case, at p: its length or 0.
std::size_t SpecialLength(const char* p, const char* last) {
    const auto starts = [&](const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t k = 0; k < n; ++k) {
            if ((p[k] | 0x20) != word[k]) return false;
        }
        return true;
    };
    if (starts("infinity")) return 8;
    if (starts("inf")) return 3;
    if (!starts("nan")) return 0;
    const char* q = p + 3;
    if (q < last && *q == '(') {
        const char* r = q + 1;
        while (r < last && (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_'))
            ++r;
        if (r < last && *r == ')') return static_cast<std::size_t>(r + 1 - p);
    }
    return 3;
}

}  // namespace

std::string GeneralText(double value, int precision) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return WithPoint(buffer);
}

DecimalRead ReadDecimal(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (const std::size_t special = SpecialLength(p, last)) {
        const bool nan = (*p | 0x20) == 'n';
        const double magnitude = nan ? std::nan("") : HUGE_VAL;
        value = negative ? -magnitude : magnitude;
        return {p + special, std::errc()};
    }
    // The extent of the number: digits, a point and digits, an exponent that has digits.
    std::string text(first, p);
    bool anyDigit = false, nonZero = false;
    for (; p < last && IsDigit(*p); ++p) {
        text += *p;
        anyDigit = true;
        nonZero = nonZero || *p != '0';
    }
    if (p < last && *p == '.') {
        text += LocalePoint();
        for (++p; p < last && IsDigit(*p); ++p) {
            text += *p;
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q)) ++q;
            text.append(p, q);
            p = q;
        }
    }
    const double result = std::strtod(text.c_str(), nullptr);
    // Beyond the largest double, or a number that is not zero rounded to zero.
    if (std::isinf(result) || (result == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = result;
    return {p, std::errc()};
}

std::string ShortestFixedText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    // The fewest significant digits that read back as the value, correctly rounded.
    const double magnitude = std::fabs(value);
    char buffer[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
        const std::string scientific = WithPoint(buffer);
        double back = 0;
        ReadDecimal(scientific.data(), scientific.data() + scientific.size(), back);
        if (back != magnitude && precision < 17) continue;
        // d.ddde+x: the digits and the power of ten of the first.
        const std::size_t e = scientific.find('e');
        std::string digits = scientific.substr(0, 1) + scientific.substr(2, e > 2 ? e - 2 : 0);
        const int exponent = std::atoi(scientific.c_str() + e + 1);
        const int before = exponent + 1;  // digits before the point
        const int n = static_cast<int>(digits.size());
        // A whole number is written with all its digits, as exact as the double holds it.
        if (before >= n) {
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", magnitude);
            return sign + whole;
        }
        if (before <= 0)
            return sign + "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
        return sign + digits.substr(0, static_cast<std::size_t>(before)) + "." +
               digits.substr(static_cast<std::size_t>(before));
    }
    return sign;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string GeneralText(double value, int precision) {
    char buffer[512];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, written.ptr);
}

std::string ShortestFixedText(double value) {
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

DecimalRead ReadDecimal(const char* first, const char* last, double& value) {
    const auto read = std::from_chars(first, last, value);
    return {read.ptr, read.ec};
}

#else

std::string GeneralText(double value, int precision) {
    return portable::GeneralText(value, precision);
}
std::string ShortestFixedText(double value) { return portable::ShortestFixedText(value); }
DecimalRead ReadDecimal(const char* first, const char* last, double& value) {
    return portable::ReadDecimal(first, last, value);
}

#endif

}  // namespace orvanel
