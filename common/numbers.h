// Numeric semantics shared by every window: rounding, 16-bit conversion,
// the number text written into captions, tables and the calibration file,
// and the text-to-number conversion used when that file is read back.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvanel {

// A value that does not fit where it must be stored (a 16-bit integer, a double).
class RangeError : public std::range_error {
  public:
    using std::range_error::range_error;
};

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Rounds half to even and stores into 16 bits; throws RangeError outside -32768..32767 or for NaN.
std::int16_t ToInt16(double value);

// Decimal text of a single-precision value: leading blank when not negative, "." as decimal
// point regardless of locale, no zero before the point, at most 7 significant digits,
// exponent form ("1.234568E+07") where 7 digits do not reach.
std::string NumberText(double value);
// The value that NumberText writes, read back: the value to 7 significant digits (+0 for
// either zero). For finite values only.
double WrittenValue(double value);
// The same for whole numbers held in integer variables: every digit is written.
std::string NumberText(long long value);
inline std::string NumberText(int value) { return NumberText(static_cast<long long>(value)); }

// A number as a Catalan reader writes it in a caption: the decimal comma, the minus sign
// U+2212 and a power of ten as ×10 with superscript digits ("5,94×10⁶", not "5.94e+06").
// `format` is 'f' (`digits` decimals) or 'g' (`digits` significant digits). UTF-8.
std::string CatalanNumber(double value, char format, int digits);

// The longest leading part of the text that forms a decimal number (sign, digits, ".",
// exponent with E or D; blanks, tabs and line feeds anywhere are ignored), or 0 when there is
// none. Throws RangeError when the number does not fit a double.
double TextToNumber(std::string_view text);

}  // namespace orvanel
