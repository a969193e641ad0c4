// A gas of hard spheres of any density and size for the tests and the benchmark: the lab's own
// placement leaves overlaps in a dense box, so the spheres start on a cubic lattice (which melts
// within a few collisions) with velocities of normal components, the Maxwell-Boltzmann
// distribution.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "common/physics.h"
#include "common/random.h"
#include "lab/model/gas_model.h"
#include "lab/model/hard_spheres.h"

namespace orvanel::testing {

struct SphereGas {
    int count = 0;
    float diameter = 128;
    CornerBox box{};
    std::vector<float> x, y, z, vx, vy, vz;

    Bodies bodies() { return {x.data(), y.data(), z.data(), vx.data(), vy.data(), vz.data()}; }
    // The corners' cube: its edge and volume.
    double edge() const { return box.high[0] - box.low[0]; }
    double volume() const { return edge() * edge() * edge(); }
};

// `count` spheres in the cube whose corners' volume makes `packing` = count pi d^3 / (6 V), each
// velocity component normal with the mean speed `meanSpeed` (units per tick).
inline SphereGas LatticeGas(int count, double packing, float diameter, double meanSpeed,
                            std::uint64_t seed) {
    SphereGas g;
    g.count = count;
    g.diameter = diameter;
    const double d = diameter;
    const double edge = std::cbrt(count * std::numbers::pi * d * d * d / (6 * packing));
    g.box = {{0, 0, 0}, {edge, edge, edge}};
    const int across = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
    const double spacing = edge / across;  // at least a diameter up to a packing of 0.4
    MixRandom random(seed);
    const auto normal = [&random] {
        const double u1 = 1 - static_cast<double>(random.next()), u2 = random.next();
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    };
    // The mean speed of Maxwell-Boltzmann is sigma sqrt(8 / pi).
    const double sigma = meanSpeed / std::sqrt(8 / std::numbers::pi);
    for (int i = 0; i < count; ++i) {
        g.x.push_back(static_cast<float>((i % across + 0.5) * spacing));
        g.y.push_back(static_cast<float>((i / across % across + 0.5) * spacing));
        g.z.push_back(static_cast<float>((i / across / across + 0.5) * spacing));
        g.vx.push_back(static_cast<float>(sigma * normal()));
        g.vy.push_back(static_cast<float>(sigma * normal()));
        g.vz.push_back(static_cast<float>(sigma * normal()));
    }
    return g;
}

// The same gas as the lab's particles (at most 400), with real collisions, in a cube whose inner
// edge is the corners' edge plus a diameter.
inline GasModel LatticeModel(int count, double packing, float diameter, double meanSpeed,
                             std::uint64_t seed) {
    const SphereGas g = LatticeGas(count, packing, diameter, meanSpeed, seed);
    GasModel m;
    SetModelDefaults(m);
    SetCubeEdge(m, static_cast<float>(g.edge() + diameter));
    m.diameter = diameter;
    m.realCollisions = true;
    m.particleCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m.posX[k] = g.x[k];
        m.posY[k] = g.y[k];
        m.posZ[k] = g.z[k];
        m.velX[k] = g.vx[k];
        m.velY[k] = g.vy[k];
        m.velZ[k] = g.vz[k];
    }
    return m;
}

}  // namespace orvanel::testing
