// The lab window's gas as a student meets it, on the fake clock: the pressure does not depend on
// the particle size, and no count, diameter or volume leads to a state the spheres cannot be in.
#include <gtest/gtest.h>

#include <vector>

#include "common/numbers.h"
#include "lab/model/gas_laws.h"
#include "lab/model/particles.h"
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

const char* const kBoxEnlarged =
    "Volum augmentat: en un recipient m\u00e9s petit les part\u00edcules n'ocuparien m\u00e9s del "
    "49 %.";
const char* const kNoRoom =
    "No hi caben: fins i tot al volum m\u00e0xim les part\u00edcules n'ocuparien m\u00e9s del 49 "
    "%.";

class RoomForParticles : public GasStates {
  protected:
    std::string Status() const { return lab->lblPresTemp->text().toStdString(); }
    double Volume() const { return TextToNumber(lab->txtVolum->text().toStdString()); }
    // The gas as it is: within the packing limit, its volume shown as at least 1.
    void ExpectPossible(const char* where) const {
        const GasModel& m = lab->model;
        EXPECT_LE(PackingFraction(m.particleCount, m.diameter, m.boxWidth), kMaxPackingFraction)
            << where;
        EXPECT_GE(Volume(), 1) << where;
        EXPECT_EQ(FreeVolumeText(m), lab->txtVolum->text().toStdString()) << where;
        EXPECT_EQ(lab->HScrollVolum->value(), m.boxWidth) << where;
    }
    void ToSmallestVolume() { lab->HScrollVolum->triggerAction(QAbstractSlider::SliderToMinimum); }
};

// 400 particles in the 1200 cube read -5 at "1,5:1" and -27 at "2:1", the spheres filling 86 % and
// 203 % of it. Each choice now enlarges the box to the smallest that holds it, and says so; the
// bar stops there, and goes back to its end when the particles shrink again.
TEST_F(RoomForParticles, ASizeThatCannotFitEnlargesTheBox) {
    Start(400);
    lab->HScrollVolum->setValue(1200);
    ExpectPossible("1:1 in the 1200 cube");
    const struct {
        QAction* item;
        int edge;
    } steps[] = {{lab->EinesDiam15, 1639}, {lab->EinesDiam2, 2185}};
    for (const auto& step : steps) {
        const std::string name = step.item->text().toStdString();
        step.item->trigger();
        EXPECT_TRUE(step.item->isChecked()) << name;
        EXPECT_EQ(lab->model.boxWidth, step.edge) << name;
        EXPECT_EQ(lab->HScrollVolum->minimum(), step.edge) << name;
        EXPECT_EQ(Status(), kBoxEnlarged) << name;
        EXPECT_TRUE(lab->state.discardNextMeasure) << name;
        ExpectPossible(name.c_str());
        lab->HScrollVolum->setValue(1200);
        EXPECT_EQ(lab->model.boxWidth, step.edge) << name;
    }
    lab->EinesDiamPre->trigger();
    EXPECT_EQ(lab->HScrollVolum->minimum(), 1200);
    EXPECT_EQ(lab->model.boxWidth, 2185);  // the box stays as it was
    ToSmallestVolume();
    EXPECT_EQ(lab->model.boxWidth, 1200);
    ExpectPossible("1:1 back in the 1200 cube");
}

TEST_F(RoomForParticles, MoreParticlesThanTheBoxHoldsEnlargeIt) {
    Start(343);
    lab->EinesDiam2->trigger();
    EXPECT_EQ(lab->HScrollVolum->minimum(), 2089);
    ToSmallestVolume();
    EXPECT_EQ(lab->model.boxWidth, 2089);
    ExpectPossible("343 of 2:1");
    lab->EinesNombrePAug->trigger();
    EXPECT_EQ(lab->model.particleCount, 393);
    EXPECT_EQ(lab->model.boxWidth, 2174);
    EXPECT_EQ(Status(), kBoxEnlarged);
    ExpectPossible("393 of 2:1");
    lab->EinesNombrePDis->trigger();
    EXPECT_EQ(lab->HScrollVolum->minimum(), 2089);
    EXPECT_EQ(lab->model.boxWidth, 2174);
}

// Fine tuning has no limit of its own: a diameter that not even the largest box holds at the
// packing limit is refused, and so is a count that would need more room than that.
TEST_F(RoomForParticles, WhatNotEvenTheLargestBoxHoldsIsRefused) {
    Start(343);
    lab->EinesDiam2->trigger();
    float diameter = lab->model.diameter;
    int grown = 0;
    while (grown < 200 && Status() != kNoRoom) {
        diameter = lab->model.diameter;
        lab->EinesDiamAfAu->trigger();
        ++grown;
    }
    ASSERT_EQ(Status(), kNoRoom);
    EXPECT_GT(grown, 100);
    EXPECT_EQ(lab->model.diameter, diameter);
    EXPECT_EQ(lab->model.diameterSetting, diameter);
    EXPECT_EQ(lab->model.diameterRatio, 2);
    EXPECT_TRUE(lab->EinesDiam2->isChecked());
    EXPECT_LE(SmallestEdge(343, diameter), 7000);
    EXPECT_GT(SmallestEdge(343, static_cast<float>(diameter * 1.01)), 7000);
    EXPECT_EQ(lab->HScrollVolum->minimum(), SmallestEdge(343, diameter));
    ExpectPossible("the largest diameter that fits");

    lab->EinesNombrePAug->trigger();
    EXPECT_EQ(Status(), kNoRoom);
    EXPECT_EQ(lab->model.particleCount, 343);
    EXPECT_EQ(lab->model.requestedCount, 343);
    EXPECT_TRUE(lab->EinesNombrePPre->isChecked());
    EXPECT_FALSE(lab->EinesNombrePAug->isChecked());
    EXPECT_TRUE(lab->EinesNombrePDis->isEnabled());

    lab->EinesDiamAfDi->trigger();  // smaller fits again
    EXPECT_FLOAT_EQ(lab->model.diameter, diameter * 0.99f);
    ExpectPossible("one step smaller");
}

// Neither the volume box nor a table ever shows a volume below 1: every size at its smallest
// volume, with a pressure-volume table recording it and a pressure-temperature table fixing it.
TEST_F(RoomForParticles, NoVolumeShownOrTabulatedIsBelowOne) {
    for (int count : {14, 64, 393}) {
        Start(count == 393 ? 343 : 64);
        if (count == 14) lab->EinesNombrePDis->trigger();
        if (count == 393) lab->EinesNombrePAug->trigger();
        ASSERT_EQ(lab->model.particleCount, count);
        for (QAction* item :
             {lab->EinesDiam05, lab->EinesDiamPre, lab->EinesDiam15, lab->EinesDiam2}) {
            SCOPED_TRACE(::testing::Message() << count << " of " << item->text().toStdString());
            item->trigger();
            lab->DadesPV_Click();
            ToSmallestVolume();
            ExpectPossible("P-V table");
            RunFor(20.1);
            const auto rows = PressureTableRows(lab->state.table, TableKind::PressureVolume);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_GE(rows[0].x, 1);
            lab->DadesEsborrar_Click();
            lab->DadesPT_Click();
            EXPECT_GE(lab->state.table.volume, 1);
            lab->DadesEsborrar_Click();
        }
    }
}

// No longer than the status line's other reasons, which take its three lines.
TEST_F(RoomForParticles, TheReasonsFitTheStatusLine) {
    QLabel* line = lab->lblPresTemp;
    line->setText(QString::fromStdString(ClockBehindCaption(625)));
    const int threeLines = line->heightForWidth(line->width());
    for (const char* caption : {kBoxEnlarged, kNoRoom}) {
        line->setText(QString::fromUtf8(caption));
        EXPECT_LE(line->heightForWidth(line->width()), threeLines) << caption;
    }
}

}  // namespace
}  // namespace orvanel
