// The printf and strtod conversions that the browser edition's toolchain uses instead of
// <charconv>, held to the standard library's own results over many values: the number texts
// of both editions must be the same bytes.
#include "common/decimal_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/catalan_locale.h"

namespace orvanel {
namespace {

std::string StdGeneral(double v, int precision) {
    char buffer[512];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
    return std::string(buffer, r.ptr);
}

std::string StdFixed(double v) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

// Values of every kind the lab writes: doubles of any bit pattern, singles, singles through
// their 7-digit text (what the tables read back), and whole numbers with a few fraction bits.
std::vector<double> Samples(int count) {
    std::mt19937_64 g(20240611);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1e23,
                                  15000000,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  9007199254740993.0,
                                  0.1,
                                  1.0 / 3};
    for (int i = 0; i < count; ++i) {
        const std::uint64_t bits = g();
        double v = 0;
        switch (i % 4) {
            case 0:
                std::memcpy(&v, &bits, sizeof v);
                break;
            case 1:
            case 3: {
                const auto low = static_cast<std::uint32_t>(bits);
                float f = 0;
                std::memcpy(&f, &low, sizeof f);
                v = f;
                if (i % 4 == 3) v = std::strtod(StdGeneral(v, 7).c_str(), nullptr);
                break;
            }
            default:
                v = (static_cast<double>(bits % 2000000000) - 1e9) /
                    static_cast<double>(1 << (bits % 12));
        }
        if (!std::isnan(v)) values.push_back(v);
    }
    return values;
}

void ExpectSameAsStandardLibrary(int count) {
    int faults = 0;
    for (const double v : Samples(count)) {
        const std::string general = StdGeneral(v, 7);
        const std::string fixed = StdFixed(v);
        EXPECT_EQ(portable::GeneralText(v, 7), general) << v;
        EXPECT_EQ(portable::ShortestFixedText(v), fixed) << v;
        for (const std::string& text : {general, fixed, StdGeneral(v, 17)}) {
            double expected = -1, read = -1;
            const auto a = std::from_chars(text.data(), text.data() + text.size(), expected);
            const DecimalRead b =
                portable::ReadDecimal(text.data(), text.data() + text.size(), read);
            EXPECT_EQ(b.ec, a.ec) << text;
            EXPECT_EQ(b.ptr, a.ptr) << text;
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
        }
        if (::testing::Test::HasFailure() && ++faults > 5) return;
    }
}

TEST(PortableDecimal, WritesAndReadsAsTheStandardLibraryDoes) {
    ExpectSameAsStandardLibrary(200000);
}

// The C library follows the locale, whose decimal mark in Catalan is a comma.
TEST(PortableDecimal, SameInTheCatalanLocale) {
    const testing::CatalanLocale catalan;
    if (!catalan.active()) GTEST_SKIP() << "ca_ES.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    ExpectSameAsStandardLibrary(50000);
}

TEST(PortableDecimal, ReadsWhatFromCharsReadsAndNoMore) {
    const char* const texts[] = {
        "1e-310",    "2e-324", "1e-400", "1e309", "1.8e308", "0e999", "12e", "12e+", "-.5x",
        ".",         "-",      "+1",     " 1",    "1.5.2",   "7E2;",  "inf", "-INF", "nan",
        "infinity9", "0x1p3",  "00012",  "1e-5",  "-0",      "3.",    "e5"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        double expected = -7, read = -7;
        const auto a = std::from_chars(text, end, expected);
        const DecimalRead b = portable::ReadDecimal(text, end, read);
        EXPECT_EQ(b.ec, a.ec) << text;
        EXPECT_EQ(b.ptr - text, a.ptr - text) << text;
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read)) << text;
        } else {
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
        }
    }
}

}  // namespace
}  // namespace orvanel
