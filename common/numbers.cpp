#include "common/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

std::string NumberText(double value) {
    const float f = static_cast<float>(value);
    if (std::isnan(f)) return " NaN";
    if (std::isinf(f)) return f > 0 ? " inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(std::fabs(f)));
    std::string digits(buf);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    const bool negative = std::signbit(f) && f != 0.0f;
    digits.insert(digits.begin(), negative ? '-' : ' ');
    return digits;
}

std::string NumberText(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, value < 0 ? "%lld" : " %lld", value);
    return buf;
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
    errno = 0;
    const double result = std::strtod(clean.c_str(), nullptr);
    if (std::isinf(result)) throw RangeError("number too large");
    return result;
}

}  // namespace orvanel
