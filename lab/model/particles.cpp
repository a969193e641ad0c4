#include "lab/model/particles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

#include "common/numbers.h"

namespace orvanel {
namespace {

// Nominal cubic units in a cm3.
constexpr double kCubicUnitsPerCm3 = 100000000;

// A particle's speed per tick for a table value: the default size's whatever the size, since the
// temperature comes from the clock alone and the same clock must mean the same kinetic energy.
float SpeedFor(const GasModel& m, int tableValue) {
    return static_cast<float>(tableValue * 1.0 / 58.0) * m.defaultDiameter;
}

// Entries for `count` particles, one from each of `count` equal slices of the sorted table (the
// positions in `sorted`), each at a random place in its slice, then shuffled over the particles.
// The slices are cut at fractional places, so that every entry has the same chance; an entry
// that two slices share, taken by the lower, moves the upper one entry up, so none serves twice.
std::vector<std::size_t> DrawFromSlices(const std::vector<std::size_t>& sorted, int count,
                                        Random& random) {
    const double slice = static_cast<double>(sorted.size()) / std::max(count, 1);
    std::vector<std::size_t> entries;
    std::size_t position = 0;
    for (int k = 0; k < count; ++k) {
        // Below (k + 1) slices, so below the table's end, also when moved up.
        const auto place = static_cast<std::size_t>(std::floor((k + random.next()) * slice));
        position = k > 0 && place <= position ? position + 1 : place;
        entries.push_back(sorted[std::min(position, sorted.size() - 1)]);
    }
    for (std::size_t i = entries.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.next() * static_cast<float>(i));
        std::swap(entries[i - 1], entries[std::min(j, i - 1)]);
    }
    return entries;
}

// The mean of the squared table values of the entries: <v^2> in table units.
double MeanSquareEntry(const GasModel& m, const std::vector<std::size_t>& entries) {
    double sum = 0;
    for (std::size_t j : entries) sum += static_cast<double>(m.speedTable[j]) * m.speedTable[j];
    return entries.empty() ? 0 : sum / static_cast<double>(entries.size());
}

// `count` of the table's entries `available`, drawn from slices of them sorted so that every
// count gets their bell. The place in a slice still makes <v^2> stray (by 0.4 % at 64
// particles, 3 % at 14), and <v^2> is the pressure: of up to 50 such draws the first within
// 0.2 % of `targetMeanSquare` is taken, else the nearest.
std::vector<std::size_t> DrawSpeedEntries(const GasModel& m, std::vector<std::size_t> available,
                                          int count, double targetMeanSquare, Random& random) {
    std::stable_sort(available.begin(), available.end(), [&m](std::size_t a, std::size_t b) {
        return m.speedTable[a] < m.speedTable[b];
    });
    const int n = std::clamp(count, 0, static_cast<int>(available.size()));
    std::vector<std::size_t> best;
    double bestGap = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<std::size_t> entries = DrawFromSlices(available, n, random);
        const double gap = std::fabs(MeanSquareEntry(m, entries) / targetMeanSquare - 1);
        if (attempt == 0 || gap < bestGap) {
            best = std::move(entries);
            bestGap = gap;
        }
        if (bestGap <= 0.002) break;
    }
    return best;
}

std::vector<std::size_t> WholeTable() {
    std::vector<std::size_t> all(kMaxParticles);
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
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
    m.gas.fill(0);
    m.mass.fill(1);
    // A new gas: the hole's counts start again.
    m.escaped = {};
    m.presentTicks = {};
    BuildSpeedTable(m, random, clock);
    const int first = m.particleCount;
    const std::vector<std::size_t> all = WholeTable();
    const double meanSquare = MeanSquareEntry(m, all);
    const std::vector<std::size_t> entries = DrawSpeedEntries(m, all, first, meanSquare, random);
    // The second gas draws its own slices of the same table, at the first gas's temperature: the
    // same mean kinetic energy, so speeds smaller by the square root of the mass ratio.
    std::vector<float> secondSpeeds;
    if (m.secondGasRatio > 0) {
        const int second = std::clamp<int>(m.secondGasCount, 0, kMaxParticles - first);
        const float scale = 1 / std::sqrt(m.secondGasRatio);
        for (std::size_t j : DrawSpeedEntries(m, all, second, meanSquare, random))
            secondSpeeds.push_back(SpeedFor(m, m.speedTable[j]) * scale);
        m.particleCount = static_cast<std::int16_t>(first + second);
    }
    PlaceBalls(m, m.particleCount, random, clock, [&m, &entries, &secondSpeeds, first](int i) {
        if (i >= first) {
            const auto k = static_cast<std::size_t>(i);
            m.gas[k] = 1;
            m.mass[k] = m.secondGasRatio;
            return secondSpeeds[k - static_cast<std::size_t>(first)];
        }
        const std::size_t j = entries[static_cast<std::size_t>(i)];
        const float speed = SpeedFor(m, m.speedTable[j]);
        m.speedTable[j] = 0;
        return speed;
    });
}

namespace {

// A place for ball i clear of balls 0 .. i-1: many more draws than a setup's nine, since the
// others are already spread over the box; the last draw where none is clear.
void PlaceClearOfOthers(GasModel& m, int i, Random& random) {
    const auto k = static_cast<std::size_t>(i);
    const double d2 = static_cast<double>(m.diameter) * m.diameter;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        m.posX[k] = std::floor((m.boxWidth - m.diameter - 1) * random.next());
        m.posY[k] = std::floor((m.boxHeight - m.diameter - 1) * random.next());
        m.posZ[k] = std::floor((m.boxDepth - m.diameter - 1) * random.next());
        bool clear = true;
        for (std::size_t j = 0; j < k && clear; ++j) {
            const double dx = m.posX[j] - m.posX[k], dy = m.posY[j] - m.posY[k],
                         dz = m.posZ[j] - m.posZ[k];
            clear = dx * dx + dy * dy + dz * dz >= d2;
        }
        if (clear) return;
    }
}

}  // namespace

int ParticlesToAdd(const GasModel& m, int wanted) {
    const int count = std::clamp(wanted, 0, kMaxParticles - m.particleCount);
    if (count == 0) return 0;
    return SmallestEdge(m.particleCount + count, m.diameter) <= m.boxWidth ? count : 0;
}

void AddParticles(GasModel& m, int count, Random& random, const Clock& clock) {
    const int first = m.particleCount;
    count = std::clamp(count, 0, kMaxParticles - first);
    double squares = 0;
    for (int i = 0; i < first; ++i) {
        const auto k = static_cast<std::size_t>(i);
        squares += static_cast<double>(m.velX[k]) * m.velX[k] +
                   static_cast<double>(m.velY[k]) * m.velY[k] +
                   static_cast<double>(m.velZ[k]) * m.velZ[k];
    }
    std::vector<std::size_t> available;
    for (std::size_t j = 0; j < static_cast<std::size_t>(kMaxParticles); ++j) {
        if (m.speedTable[j] != 0) available.push_back(j);
    }
    // The gas's <v^2> in table units; an empty box has none yet: the entries' own stands for it.
    const double unit = SpeedFor(m, 1);
    const double target =
        first > 0 ? squares / first / (unit * unit) : MeanSquareEntry(m, available);
    const std::vector<std::size_t> entries = DrawSpeedEntries(m, available, count, target, random);
    random.randomize(clock.timeOfDay());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const int i = first + static_cast<int>(n);
        const auto k = static_cast<std::size_t>(i);
        PlaceClearOfOthers(m, i, random);
        ProjectBall(m, i);
        const DirectionCosines c = DrawDirectionCosines(random);
        const float speed = SpeedFor(m, m.speedTable[entries[n]]);
        m.speedTable[entries[n]] = 0;
        OrientVelocity(speed, c, DrawAxisOrder(random), m.velX[k], m.velY[k], m.velZ[k]);
        m.marked[k] = false;
    }
    m.particleCount = static_cast<std::int16_t>(first + static_cast<int>(entries.size()));
}

namespace {

// The free volume of `count` particles in a cube whose corners reach `reach` on every axis.
double FreeCm3(double reachX, double reachY, double reachZ, double d, int count) {
    return (reachY * reachX * reachZ - d * std::numbers::pi * d * d * count / 6) /
           kCubicUnitsPerCm3;
}

bool Allowed(int count, float diameter, double edge) {
    const double reach = edge - diameter;
    return reach > 0 &&
           PackingFraction(count, diameter, static_cast<float>(edge)) <= kMaxPackingFraction &&
           RoundHalfEven(FreeCm3(reach, reach, reach, diameter, count)) >= 1;
}

}  // namespace

float FreeVolume(const GasModel& m) {
    const ReachableBox box = ReachableBoxOf(m);
    return static_cast<float>(
        RoundHalfEven(FreeCm3(box.x, box.y, box.z, m.diameter, m.particleCount)));
}

double PackingFraction(int count, float diameter, float edge) {
    const double d = diameter, reach = static_cast<double>(edge) - d;
    const double own = count * std::numbers::pi * d * d * d / 6;
    if (!(reach > 0)) return own > 0 ? std::numeric_limits<double>::infinity() : 0;
    return own / (reach * reach * reach);
}

float SmallestEdge(int count, float diameter) {
    const double d = diameter;
    const double own = count * std::numbers::pi * d * d * d / 6;
    // Where the packing fraction reaches its limit, or the free volume half a cm3, a little
    // below for the rounding; the first whole edge from there that passes both is the smallest.
    const double reach =
        std::cbrt(std::max(own / kMaxPackingFraction, own + kCubicUnitsPerCm3 / 2));
    double edge = std::max(std::floor(d + reach) - 2, std::floor(d));
    while (!Allowed(count, diameter, edge)) ++edge;
    return static_cast<float>(edge);
}

std::string FreeVolumeText(const GasModel& m) { return NumberText(FreeVolume(m)); }

}  // namespace orvanel
