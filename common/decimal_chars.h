// Decimal text of doubles and back, with "." whatever the locale: what <charconv> gives for
// floating point. Where the standard library has no floating-point to_chars and from_chars (the
// browser edition's toolchain), the same results come from the C library's printf and strtod,
// with the locale's decimal mark swapped for ".". Both builds can reach that way through
// `portable`, so the desktop's tests hold it to the standard library's results.
#pragma once

#include <string>
#include <system_error>

namespace orvanel {

// As to_chars(value, chars_format::general, precision): printf's "%.*g" with ".".
std::string GeneralText(double value, int precision);
// As to_chars(value, chars_format::fixed): the shortest digits that read back as the same
// double, written without an exponent ("0.5", "15000000").
std::string ShortestFixedText(double value);

// As from_chars(first, last, value) in the general format: ec is result_out_of_range, and value
// untouched, when the text's number is beyond the largest double or rounds to zero without
// being zero; invalid_argument when no number starts the text. ptr is past what was read.
struct DecimalRead {
    const char* ptr;
    std::errc ec;
};
DecimalRead ReadDecimal(const char* first, const char* last, double& value);

// The printf and strtod way, whatever the standard library has.
namespace portable {
std::string GeneralText(double value, int precision);
std::string ShortestFixedText(double value);
DecimalRead ReadDecimal(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace orvanel
