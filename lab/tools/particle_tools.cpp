#include "lab/tools/particle_tools.h"

#include <cmath>

#include "common/numbers.h"
#include "lab/captions.h"

namespace orvanel {
namespace {

// Velocity component as shown: per tick times 100, scaled by the ratio of the two stored
// copies of the diameter.
float ShownVelocity(float v, float speedScale, float speedReference) {
    return static_cast<float>(static_cast<double>(v) * 100 * speedScale / speedReference);
}

}  // namespace

int HitParticle(const GasModel& m, double x, double y) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    for (int i = 0; i < m.particleCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float h = m.drawSize[k] / 2;
        const float dx = static_cast<float>(
            std::fabs(static_cast<double>(px) - static_cast<double>(m.drawLeft[k]) - h));
        const float dy = static_cast<float>(
            std::fabs(static_cast<double>(py) - static_cast<double>(m.drawTop[k]) - h));
        if (dx <= h && dy <= h) return i;
    }
    return -1;
}

LabelPlace ReadoutLabelPlace(const GasModel& m, int i) {
    const auto k = static_cast<std::size_t>(i);
    // Margins leave room for the widest caption and one line of text.
    const float limitX = m.canvasWidth - 3100 * m.screenScale;
    const float limitY = m.canvasHeight - 250 * m.screenScale;
    LabelPlace place{};
    place.left = limitX > m.drawLeft[k] ? m.drawLeft[k] : limitX;
    place.top = limitY > m.drawTop[k] ? m.drawTop[k] + m.diameter : limitY;
    return place;
}

Reading PositionReading(const GasModel& m, int i) {
    const auto k = static_cast<std::size_t>(i);
    const double half = static_cast<double>(m.diameter) / 2;
    const TableRow row{
        TableKind::Positions,
        {static_cast<float>(m.posX[k] + half), static_cast<float>(m.boxHeight - m.posY[k] - half),
         static_cast<float>(m.boxDepth - m.posZ[k] - half)}};
    const auto& v = row.values;
    const auto& c = captions::kPositionReadout;
    return {c[0] + TableNumber(v[0]) + c[1] + TableNumber(v[1]) + c[2] + TableNumber(v[2]), row};
}

Reading VelocityReading(const GasModel& m, int i, float speedScale, float speedReference) {
    const auto k = static_cast<std::size_t>(i);
    const TableRow row{TableKind::Velocities,
                       {ShownVelocity(m.velX[k], speedScale, speedReference),
                        ShownVelocity(m.velY[k], speedScale, speedReference),
                        ShownVelocity(m.velZ[k], speedScale, speedReference)}};
    const auto& v = row.values;
    const auto& c = captions::kVelocityReadout;
    return {c[0] + TableNumber(v[0]) + c[1] + TableNumber(v[1]) + c[2] + TableNumber(v[2]), row};
}

DataTable AllPositionsTable(GasModel& m) {
    DataTable table = ParticleTable(TableKind::Positions, false);
    const int count = m.particleCount;
    for (int i = 0; i < count; ++i) {
        SeparateAndConfine(m, i, m.boxWidth, m.boxHeight, m.boxDepth, 0, 0, 0);
        table.rows.push_back(PositionReading(m, i).row);
    }
    return table;
}

DataTable AllVelocitiesTable(const GasModel& m, float speedScale, float speedReference) {
    DataTable table = ParticleTable(TableKind::Velocities, false);
    for (int i = 0; i < m.particleCount; ++i)
        table.rows.push_back(VelocityReading(m, i, speedScale, speedReference).row);
    return table;
}

void SeparateAndConfine(GasModel& m, int k, float maxX, float maxY, float maxZ, float minX,
                        float minY, float minZ) {
    const auto kk = static_cast<std::size_t>(k);
    std::array<float, kParticleSlots>* const axes[3] = {&m.posX, &m.posY, &m.posZ};
    for (int i = 0; i < m.particleCount; ++i) {
        if (i == k) continue;
        const auto ii = static_cast<std::size_t>(i);
        const double dy = static_cast<double>(m.posY[ii]) - m.posY[kk];
        const double dx = static_cast<double>(m.posX[ii]) - m.posX[kk];
        const double dz = static_cast<double>(m.posZ[ii]) - m.posZ[kk];
        const float r = static_cast<float>(std::sqrt(dy * dy + dx * dx + dz * dz) / m.diameter);
        if (!(r > 0 && r < 1)) continue;
        for (auto* p : axes) {
            (*p)[kk] =
                static_cast<float>((*p)[ii] - (static_cast<double>((*p)[ii]) - (*p)[kk]) / r);
        }
    }
    const float size = m.drawSize[kk];
    auto confine = [&](float& p, float lo, float hi, float reset) {
        if (p < lo) p = lo;
        if (static_cast<float>(static_cast<double>(hi) + lo - size) < p)
            p = static_cast<float>(static_cast<double>(hi) + lo - reset);
    };
    confine(m.posX[kk], minX, maxX, m.diameter);
    confine(m.posY[kk], minY, maxY, m.diameter);
    confine(m.posZ[kk], minZ, maxZ, size);
}

void TidyForFreeze(GasModel& m) {
    const int count = m.particleCount;
    for (int k = 0; k < count; ++k) {
        SeparateAndConfine(m, k, m.boxWidth, m.boxHeight, m.boxDepth, 0, 0, 0);
        ProjectBall(m, k);
    }
}

std::vector<StackStep> DepthStackSteps(const GasModel& m) {
    return orvanel::DepthStackSteps(m.drawSize.data(), m.drawLeft.data(), m.drawTop.data(),
                                    m.particleCount);
}

}  // namespace orvanel
