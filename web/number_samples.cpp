#include "web/number_samples.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/numbers.h"
#include "common/table_formats.h"

namespace orvanel {
namespace {

std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t x = state += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(b));
    return text;
}

}  // namespace

std::string NumberSamples(std::uint64_t seed, int count) {
    std::string out;
    std::uint64_t state = seed;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t bits = Next(state);
        double v = 0;
        if (i % 3 == 0) {
            std::memcpy(&v, &bits, sizeof v);
        } else if (i % 3 == 1) {
            const auto low = static_cast<std::uint32_t>(bits);
            float f = 0;
            std::memcpy(&f, &low, sizeof f);
            v = f;
        } else {
            v = (static_cast<double>(bits % 2000000000) - 1e9) /
                static_cast<double>(1 << (bits % 12));
        }
        if (!std::isfinite(v)) continue;
        const std::string text = NumberText(v);
        std::string read;
        try {
            read = Bits(TextToNumber(text));
        } catch (const RangeError&) {
            read = "range";
        }
        out += text + "|" + Bits(WrittenValue(v)) + "|" + PlainNumber(v) + "|" + read + "\n";
    }
    return out;
}

}  // namespace orvanel
