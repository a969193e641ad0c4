// The lab window's gas as a student meets it, on the fake clock: the pressure does not depend on
// the particle size, and no count, diameter or volume leads to a state the spheres cannot be in.
#include <gtest/gtest.h>

#include <vector>

#include "common/numbers.h"
#include "lab/model/gas_laws.h"
#include "tests/support/lab_fixture.h"

namespace orvanel {
namespace {

using testing::LabFixture;

class GasStates : public LabFixture {
  protected:
    // P V of 30 s readings, V the volume the box shows: three new placements of the particles,
    // three readings of each after the discarded interval.
    std::vector<double> PressureVolumeReadings() {
        std::vector<double> products;
        for (int setup = 0; setup < 3; ++setup) {
            lab->AccionsNovesPos_Click();
            RunFor(30.02);
            for (int k = 0; k < 3; ++k) {
                RunFor(30);
                products.push_back(TextToNumber(lab->txtPres->text().toStdString()) *
                                   TextToNumber(lab->txtVolum->text().toStdString()));
            }
        }
        return products;
    }
};

// 64 particles at 100 K in the largest box (packing fraction 2e-4 at "2:1"): an ideal gas, whose
// pressure at a given N, V and T does not depend on the size of its particles. V is the volume
// the gas has, as the volume box shows it: larger spheres keep their centres further from the
// walls, and at the same edge "2:1" leaves 6 % less of it than "1:1".
TEST_F(GasStates, ParticleSizeLeavesThePressureAsItIs) {
    Start(64);
    lab->VScrollTemp->setValue(50);
    lab->EinesTempsP30->trigger();
    const auto reference = SpreadOf(PressureVolumeReadings());
    ASSERT_TRUE(reference);
    // The spread of single readings, new placements included.
    const double noise = reference->sd;
    EXPECT_LT(reference->sdPercent, 2);
    for (QAction* item : {lab->EinesDiam2, lab->EinesDiam05, lab->EinesDiam15}) {
        item->trigger();
        const auto sized = SpreadOf(PressureVolumeReadings());
        ASSERT_TRUE(sized);
        EXPECT_EQ(lab->state.measuredTemperature, 100);
        EXPECT_NEAR(sized->mean, reference->mean, 2 * noise)
            << item->text().toStdString() << ": P V " << sized->mean << " against "
            << reference->mean << " at 1:1, one reading's noise " << noise;
    }
}

}  // namespace
}  // namespace orvanel
