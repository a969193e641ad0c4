#include "lab/model/particles.h"

#include <cmath>

#include "common/numbers.h"
#include "common/physics.h"

namespace orvanel {
namespace {

constexpr double kPi = 3.14159265358979;
// Nominal cubic units in a cm3.
constexpr double kCubicUnitsPerCm3 = 100000000;

int DrawSpeedIndex(GasModel& m, Random& random) {
    int j = 0;
    for (int tries = 0; tries < 1000;) {
        j = static_cast<int>(std::floor(random.next() * 400));
        ++tries;
        if (m.speedTable[static_cast<std::size_t>(j)] != 0) return j;
    }
    // All draws hit taken entries: take the next entry not yet taken instead of a zero speed.
    for (int k = 1; k <= 400; ++k) {
        const int candidate = (j + k) % 400;
        if (m.speedTable[static_cast<std::size_t>(candidate)] != 0) return candidate;
    }
    return j;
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
            m.speedTable[static_cast<std::size_t>(399 - i)] = static_cast<std::int16_t>(high);
        }
    }
}

void ProjectParticle(GasModel& m, int i) {
    const auto k = static_cast<std::size_t>(i);
    // A diameter that fills the cube's depth leaves no depth to project along (z / 0): such
    // particles are drawn on the front face.
    const float depthRange = m.boxDepth - m.diameter;
    const Projection p = depthRange > 0
                             ? Project(m.posX[k], m.posY[k], m.posZ[k], depthRange, m.depthDiagonal,
                                       m.depthAngle, m.depthOffsetY, m.diameter)
                             : Project(m.posX[k], m.posY[k], 0, 1, m.depthDiagonal, m.depthAngle,
                                       m.depthOffsetY, m.diameter);
    m.drawSize[k] = p.size;
    m.drawLeft[k] = p.left;
    m.drawTop[k] = p.top;
}

void PlaceParticles(GasModel& m, Random& random, const Clock& clock) {
    m.diameter = m.diameterSetting;
    m.particleCount = ToInt16(m.requestedCount);
    BuildSpeedTable(m, random, clock);
    random.randomize(clock.timeOfDay());
    const Bodies bodies = m.bodies();
    const int count = m.particleCount;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        PlaceWithoutOverlap(bodies, i, m.diameter, m.boxWidth, m.boxHeight, m.boxDepth, random);
        ProjectParticle(m, i);
        random.randomize(clock.timeOfDay());
        const DirectionCosines c = DrawDirectionCosines(random);
        const int j = DrawSpeedIndex(m, random);
        const float s =
            static_cast<float>(m.speedTable[static_cast<std::size_t>(j)] * m.diameterRatio / 58.0);
        m.speedTable[static_cast<std::size_t>(j)] = 0;
        OrientVelocity(s * m.diameter, c, DrawAxisOrder(random), m.velX[k], m.velY[k], m.velZ[k]);
    }
}

float FreeVolume(const GasModel& m) {
    const double d = m.diameter;
    const ReachableBox box = ReachableBoxOf(m);
    const double free =
        (box.y * box.x * box.z - d * kPi * d * d * m.particleCount / 6) / kCubicUnitsPerCm3;
    return static_cast<float>(RoundHalfEven(free));
}

std::string FreeVolumeText(const GasModel& m) { return NumberText(FreeVolume(m)); }

}  // namespace orvanel
