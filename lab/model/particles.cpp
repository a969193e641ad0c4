#include "lab/model/particles.h"

#include <cmath>
#include <numbers>

#include "common/numbers.h"

namespace orvanel {
namespace {

// Nominal cubic units in a cm3.
constexpr double kCubicUnitsPerCm3 = 100000000;

int DrawSpeedIndex(GasModel& m, Random& random) {
    int j = 0;
    for (int tries = 0; tries < 1000;) {
        j = static_cast<int>(std::floor(random.next() * kMaxParticles));
        ++tries;
        if (m.speedTable[static_cast<std::size_t>(j)] != 0) return j;
    }
    // All draws hit taken entries: take the next entry not yet taken instead of a zero speed.
    for (int k = 1; k <= kMaxParticles; ++k) {
        const int candidate = (j + k) % kMaxParticles;
        if (m.speedTable[static_cast<std::size_t>(candidate)] != 0) return candidate;
    }
    return j;
}

// A particle's speed per tick for a table value: the default size's whatever the size, since the
// temperature comes from the clock alone and the same clock must mean the same kinetic energy.
float SpeedFor(const GasModel& m, int tableValue) {
    return static_cast<float>(tableValue * 1.0 / 58.0) * m.defaultDiameter;
}

}  // namespace

void BuildSpeedTable(GasModel& m, Random& random, const Clock& clock) {
    random.randomize(clock.timeOfDay());
    static constexpr int kBandSizes[5] = {8, 16, 32, 64, 80};
    int i = 0;
    for (int band = 0; band < 5; ++band) {
        for (int n = 0; n < kBandSizes[band]; ++n, ++i) {
            const int low =
                band == 0 ? 10 : 10 * band + static_cast<int>(std::floor(random.next() * 10 + 1));
            const int high = 90 - 10 * band + static_cast<int>(std::floor(random.next() * 10 + 1));
            m.speedTable[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(low);
            m.speedTable[static_cast<std::size_t>(kMaxParticles - 1 - i)] =
                static_cast<std::int16_t>(high);
        }
    }
}

void PlaceParticles(GasModel& m, Random& random, const Clock& clock) {
    m.diameter = m.diameterSetting;
    m.particleCount = ToInt16(m.requestedCount);
    m.marked.fill(false);
    BuildSpeedTable(m, random, clock);
    // Every speed is drawn from the table without replacement.
    PlaceBalls(m, m.particleCount, random, clock, [&m, &random](int) {
        const auto j = static_cast<std::size_t>(DrawSpeedIndex(m, random));
        const float speed = SpeedFor(m, m.speedTable[j]);
        m.speedTable[j] = 0;
        return speed;
    });
}

float FreeVolume(const GasModel& m) {
    const double d = m.diameter;
    const ReachableBox box = ReachableBoxOf(m);
    const double free =
        (box.y * box.x * box.z - d * std::numbers::pi * d * d * m.particleCount / 6) /
        kCubicUnitsPerCm3;
    return static_cast<float>(RoundHalfEven(free));
}

std::string FreeVolumeText(const GasModel& m) { return NumberText(FreeVolume(m)); }

}  // namespace orvanel
