// The lab's values as spoken: Catalan numbers and units, rows with their columns, the scene.
#include "lab/tools/spoken.h"

#include <gtest/gtest.h>

#include "lab/model/particles.h"

namespace orvanel {
namespace {

TEST(Spoken, NumbersTakeTheDecimalCommaAndAZeroBeforeIt) {
    const std::pair<const char*, const char*> cases[] = {
        {" 3171", "3171"},         {" .5", "0,5"}, {"-.25", "-0,25"},
        {" 12258.37", "12258,37"}, {"-12", "-12"}, {" 0", "0"},
    };
    for (const auto& [text, spoken] : cases) EXPECT_EQ(SpokenNumber(text), spoken) << text;
    EXPECT_EQ(SpokenVolume(3171), "3171 cm³");
    EXPECT_EQ(SpokenTemperature(39.0625f), "39 K");
    EXPECT_EQ(SpokenTemperature(38.5f), "38 K");  // halves to even, as the lab rounds
    EXPECT_EQ(MeasurementSpeech(12258.5f, 625),
              "Nova mesura: pressió 12258,5 Pa, temperatura 625 K");
}

TEST(Spoken, RowsNameTheirColumns) {
    EXPECT_EQ(NumberedRowSpeech(PvRow(1520, 3171), 3), "Fila 3: P 1520 Pa, V 3171 cm³");
    EXPECT_EQ(RowSpeech(PtRow(98.5f, 39)), "P 98,5 Pa, T 39 K");
    EXPECT_EQ(RowSpeech({TableKind::Positions, {512, 804, 612}}), "x 512, y 804, z 612");
    EXPECT_EQ(RowSpeech({TableKind::Velocities, {-12, 3, 0}}), "Vx -12, Vy 3, Vz 0");
    EXPECT_EQ(ColumnsSpeech(TableKind::None), "");
}

TEST(Spoken, TheSceneTellsCountVolumeTemperatureMarksAndFreezing) {
    Scene s;
    s.particles = 125;
    s.freeVolume = 3171;
    s.requestedTemperature = 39.06f;
    EXPECT_EQ(SceneDescription(s),
              "Recipient cúbic amb 125 partícules. Volum lliure: 3171 cm³. Encara no s'ha "
              "mesurat la temperatura; demanada pel rellotge: 39 K. Cap partícula marcada. Les "
              "partícules es mouen.");
    s.measuredTemperature = 38.2f;
    s.markedCount = 2;
    s.firstMarked = {TableKind::Positions, {512, 804, 612}};
    s.frozen = true;
    EXPECT_EQ(SceneDescription(s),
              "Recipient cúbic amb 125 partícules. Volum lliure: 3171 cm³. Temperatura "
              "mesurada: 38 K; demanada pel rellotge: 39 K. 2 partícules marcades; la primera: "
              "x 512, y 804, z 612. La imatge està congelada.");
}

}  // namespace
}  // namespace orvanel
