#include "common/numbers.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "tests/support/catalan_locale.h"

namespace orvanel {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {2.5, 2}, {3.5, 4},     {-2.5, -2}, {0.5, 0},        {1.5, 2},    {2.4, 2},
        {2.6, 3}, {-12.5, -12}, {-0.5, 0},  {5468.75, 5469}, {937.5, 938}};
    for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(ToInt16, RangeEndsAfterRounding) {
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);
    EXPECT_EQ(ToInt16(342.99), 343);
    for (double bad : {32767.5, -32769.0, 1e9, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(ToInt16(bad), RangeError) << bad;
    }
}

TEST(NumberText, SinglesAsTheProgramWritesThem) {
    const std::pair<double, const char*> cases[] = {
        {0.5, " .5"},           {10, " 10"},
        {-0.5, "-.5"},          {0.07f, " .07"},
        {5468.75, " 5468.75"},  {0, " 0"},
        {1234567, " 1234567"},  {12345678, " 1.234568E+07"},
        {0.00001, " 1E-05"},    {0.0001, " .0001"},
        {-47, "-47"},           {3244, " 3244"},
        {1.5, " 1.5"},          {0.1f, " .1"},
        {1.0 / 3, " .3333333"}, {-1234.5, "-1234.5"},
        {-0.0, " 0"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NumberText(in), out) << in;
}

TEST(NumberText, WholeNumbersKeepEveryDigit) {
    EXPECT_EQ(NumberText(125), " 125");
    EXPECT_EQ(NumberText(-12), "-12");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(123456789LL), " 123456789");
}

TEST(TextToNumber, LongestLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {" 150", 150},   {"abc", 0},    {"1.5e2", 150}, {"-12", -12},
        {" 1 2 3", 123}, {"12abc", 12}, {".5", 0.5},    {"1D2", 100},
        {"", 0},         {"+7", 7},     {"3e", 3},      {"4,5", 4},
        {"\t 9\n", 9},   {"-", 0},      {"1e-400", 0},  {"2E+0000000001", 20},
    };
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(TextToNumber(in), out) << in;
}

TEST(TextToNumber, OverflowIsAnError) {
    EXPECT_THROW(TextToNumber("1e400"), RangeError);
    EXPECT_THROW(TextToNumber("9e99999999999"), RangeError);
    EXPECT_THROW(TextToNumber("0.000123e313"), RangeError);
    EXPECT_THROW(TextToNumber("-18e307"), RangeError);
}

TEST(TextToNumber, UnderflowIsZero) {
    const std::pair<const char*, double> cases[] = {
        {"1e-999", 0},
        {"-1e-999", -0.0},
        {"123e-330", 0},
        {"0.0001e-321", 0},
        {"5e-324", 4.9406564584124654e-324},  // the smallest subnormal is still a number
        {"0e99999999", 0},
    };
    for (const auto& [in, out] : cases) {
        const double v = TextToNumber(in);
        EXPECT_EQ(v, out) << in;
        EXPECT_EQ(std::signbit(v), std::signbit(out)) << in;
    }
}

// The C library in its "C" locale, on this thread only, whatever the process's locale is.
class CLocaleReference {
  public:
    CLocaleReference()
        : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))), previous_(uselocale(c_)) {}
    ~CLocaleReference() {
        uselocale(previous_);
        freelocale(c_);
    }

  private:
    locale_t c_;
    locale_t previous_;
};

std::string PrintfG7(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(std::fabs(f)));
    std::string digits(buf);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (std::signbit(f) && f != 0 ? "-" : " ") + digits;
}

// The same text as the C library's "%.7G" in the C locale for singles of every magnitude.
TEST(NumberText, MatchesTheCLibraryInTheCLocale) {
    std::mt19937 bits(12345);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t word = bits();
        float f;
        std::memcpy(&f, &word, sizeof f);
        if (!std::isfinite(f)) continue;
        std::string expected;
        {
            CLocaleReference c;
            expected = PrintfG7(f);
        }
        ASSERT_EQ(NumberText(f), expected) << word;
        ++checked;
    }
    // Round values and halves, where the choice between fixed and exponent form is made.
    for (const float f : {1e6f, 9999999.f, 9999999.5f, 1e7f, 1e-4f, 9.9999999e-5f, 0.00012345f,
                          123456.75f, 5e-45f, 3.4028235e38f, 0.5f, 100.f}) {
        std::string expected;
        {
            CLocaleReference c;
            expected = PrintfG7(f);
        }
        EXPECT_EQ(NumberText(f), expected) << f;
    }
    EXPECT_GT(checked, 100000);
}

// The same number as strtod in the C locale for plain decimal texts.
TEST(TextToNumber, MatchesTheCLibraryInTheCLocale) {
    std::mt19937 pick(99);
    const char* const digits = "0123456789";
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        if (pick() % 4 == 0) text += "-";
        for (unsigned n = pick() % 25; n > 0; --n) text += digits[pick() % 10];
        text += ".";
        for (unsigned n = pick() % 25 + 1; n > 0; --n) text += digits[pick() % 10];
        text += "e" + std::to_string(static_cast<int>(pick() % 700) - 350);
        double expected;
        {
            CLocaleReference c;
            expected = std::strtod(text.c_str(), nullptr);
        }
        if (std::isinf(expected)) {
            EXPECT_THROW(TextToNumber(text), RangeError) << text;
        } else {
            ASSERT_EQ(TextToNumber(text), expected) << text;
        }
    }
}

// A process switched to a locale whose decimal mark is a comma, as QApplication does on a
// Catalan desktop, still writes and reads "." only.
TEST(NumberText, IgnoresTheProcessLocale) {
    const testing::CatalanLocale catalan;
    if (!catalan.active()) GTEST_SKIP() << "the ca_ES.UTF-8 locale is not installed";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    EXPECT_EQ(NumberText(0.07f), " .07");
    EXPECT_EQ(NumberText(1.5), " 1.5");
    EXPECT_EQ(NumberText(12345678.0), " 1.234568E+07");
    EXPECT_EQ(NumberText(-1234567890LL), "-1234567890");
    EXPECT_DOUBLE_EQ(TextToNumber(" .07"), 0.07);
    EXPECT_DOUBLE_EQ(TextToNumber("1.5e2"), 150);
    EXPECT_DOUBLE_EQ(TextToNumber("4,5"), 4);
}

// The graphs window's numbers: comma, real minus, powers of ten with superscripts, in either
// process locale.
TEST(CatalanNumber, CommaMinusAndPowersOfTen) {
    struct Case {
        double value;
        char format;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {5940000, 'g', 4, "5,94×10⁶"},  {6.02e6, 'g', 3, "6,02×10⁶"}, {75.1672, 'g', 4, "75,17"},
        {-9.4108, 'f', 2, "−9,41"},     {-273.02, 'f', 1, "−273,0"},  {1.5e-7, 'g', 2, "1,5×10⁻⁷"},
        {-2.5e12, 'g', 2, "−2,5×10¹²"}, {0.99999, 'f', 4, "1,0000"},  {-0.004, 'f', 1, "0,0"},
        {3244, 'f', 0, "3244"},         {0.00012, 'g', 2, "0,00012"},
    };
    for (const bool catalan : {false, true}) {
        std::optional<testing::CatalanLocale> locale;
        if (catalan) {
            locale.emplace();
            if (!locale->active()) continue;
        }
        for (const Case& c : cases) {
            EXPECT_EQ(CatalanNumber(c.value, c.format, c.digits), c.text) << c.value << catalan;
        }
    }
}

}  // namespace
}  // namespace orvanel
