#include "lab/model/gas_model.h"

#include <cmath>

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
    m.depthOffsetX = edge * 0.25f;
    m.depthOffsetY = edge * 0.25f;
    const DepthAxis axis = DepthAxisOf(m.depthOffsetX, m.depthOffsetY);
    m.depthDiagonal = axis.length;
    m.depthAngle = axis.angle;
    m.depthAngle =
        static_cast<float>(std::atan(static_cast<double>(m.depthOffsetY) / m.depthOffsetX));
}

}  // namespace orvanel
