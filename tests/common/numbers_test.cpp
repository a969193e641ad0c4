#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
}

}  // namespace
}  // namespace orvanel
