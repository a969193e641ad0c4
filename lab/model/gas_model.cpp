#include "lab/model/gas_model.h"

namespace orvanel {

ReachableBox ReachableBoxOf(const GasModel& m) {
    const double d = m.diameter;
    return {m.boxWidth - d, m.boxHeight - d, m.boxDepth - d};
}

bool HasSecondGas(const GasModel& m) {
    for (int i = 0; i < m.particleCount; ++i) {
        if (m.gas[static_cast<std::size_t>(i)] != 0) return true;
    }
    return false;
}

std::array<int, kGases> GasCounts(const GasModel& m) {
    std::array<int, kGases> counts{};
    for (int i = 0; i < m.particleCount; ++i) ++counts[m.gas[static_cast<std::size_t>(i)] != 0];
    return counts;
}

void SetModelDefaults(GasModel& m) {
    m.defaultDiameter = 128;
    m.boxWidthMax = m.boxHeight = m.boxDepth = 7000;
    m.frameInset = 10;
    m.boxWidthMin = 1200;
}

void SetCubeEdge(GasModel& m, float edge) {
    m.boxWidth = m.boxHeight = m.boxDepth = edge;
    SetDepthOffsets(m, edge * 0.25f, edge * 0.25f);
}

}  // namespace orvanel
