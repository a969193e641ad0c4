// One table of each kind the lab builds, from the lab's own rules, plus one with decimals,
// exponents and fields a CSV must quote.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/random.h"
#include "lab/model/particles.h"
#include "lab/model/tables.h"
#include "lab/tools/particle_tools.h"
#include "tests/support/fakes.h"

namespace orvanel::testing {

inline std::vector<std::pair<std::string, std::string>> SampleTables() {
    GasModel m;
    SetCubeEdge(m, 7000);
    m.requestedCount = 6;
    m.diameterSetting = 128;
    MixRandom random(8);
    FakeClock clock;
    PlaceParticles(m, random, clock);
    std::string onePosition = OnePositionHeader();
    for (int i = 0; i < 3; ++i) onePosition += PositionReading(m, i).row;
    std::string oneVelocity = VelocityHeader();
    for (int i = 0; i < 3; ++i) oneVelocity += VelocityReading(m, i, 128, 128).row;
    std::string pv = PvTableHeader(1, 125, 24);
    pv += PvTableRow(1726, " 3244") + PvTableRow(3905, " 1464") + PvTableRow(602073, " 11");
    std::string pt = PtTableHeader(1.5f, 343, " 3244");
    pt += PtTableRow(1726, 25) + PtTableRow(6904, 100) + PtTableRow(43150, 625);
    return {
        {"positions", AllPositionsTable(m)},
        {"velocities", AllVelocitiesTable(m, 128, 128)},
        {"one-position", onePosition},
        {"one-velocity", oneVelocity},
        {"pressure-volume", pv},
        {"pressure-temperature", pt},
        {"mixed", " .5\t-12.25\t 1.5E+07\t+3\r\nA;B\t\"cometes\"\t  dos  blancs\r\n\t 7\r\n"},
    };
}

}  // namespace orvanel::testing
