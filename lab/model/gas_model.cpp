#include "lab/model/gas_model.h"

namespace orvanel {

ReachableBox ReachableBoxOf(const GasModel& m) {
    const double d = m.diameter;
    return {m.boxWidth - d, m.boxHeight - d, m.boxDepth - d};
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
