#include "common/random.h"

#include <cstring>
#include <random>

namespace orvanel {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

MixRandom::MixRandom(std::uint64_t seed) : state_(SplitMix(seed)) {}

float MixRandom::next() {
    state_ = SplitMix(state_);
    // 24 random bits make every single in [0, 1) with that spacing equally likely.
    return static_cast<float>(state_ >> 40) * (1.0f / 16777216.0f);
}

void MixRandom::randomize(float clockReading) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &clockReading, sizeof bits);
    // The state moves on before and after the mix, so an equal reading never brings back an
    // earlier state.
    state_ = SplitMix(SplitMix(state_) ^ (static_cast<std::uint64_t>(bits) << 17));
}

Random& DefaultRandom() {
    static MixRandom random{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                            std::random_device{}()};
    return random;
}

}  // namespace orvanel
