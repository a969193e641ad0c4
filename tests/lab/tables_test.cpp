#include "lab/model/tables.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

TEST(PressureTables, TextsByteForByte) {
    EXPECT_EQ(PtTableHeader(1, 125, 3244),
              "Dades Pressi\u00f3-Temperatura a Volum constant\r\n"
              "Di\u00e0metre:  1   Part\u00edcules:  125\r\n"
              "Volum (cm3):  3244\r\n"
              "  P (Pa)  \tT(K)\r\n"
              "0\t0\r\n");
    EXPECT_EQ(PvTableHeader(0.5f, 343, 25),
              "Taula de Pressi\u00f3-Volum a Temperatura constant\r\n"
              "Di\u00e0metre:  .5   Part\u00edcules:  343\r\n"
              "Temp(K):  25\r\n"
              "  P(Pa)   \tV(cm3)\r\n");
    EXPECT_EQ(PtTableRow(1234, 625), " 1234\t 625\r\n");
    EXPECT_EQ(PvTableRow(1650, 3244), " 1650\t 3244\t\r\n");
}

// The tables of the other gas laws: the header of the pressure tables with what each holds
// constant, and two numbers a row.
TEST(GasLawTables, TextsByteForByte) {
    DataTable vt = VtTable(1, 125, 57537);
    vt.rows = {VtRow(102, 25), VtRow(2563, 625)};
    EXPECT_EQ(TableText(vt),
              "Dades Volum-Temperatura a Pressi\u00f3 constant\r\n"
              "Di\u00e0metre:  1   Part\u00edcules:  125\r\n"
              "Pressi\u00f3 (Pa):  57537\r\n"
              "  V (cm3)  \tT(K)\r\n"
              " 102\t 25\r\n 2563\t 625\r\n");
    DataTable pn = PnTable(0.5f, 3244, 25);
    pn.rows = {PnRow(1726, 125), PnRow(1864, 135)};
    EXPECT_EQ(TableText(pn),
              "Dades Pressi\u00f3-Nombre de part\u00edcules a Volum constant\r\n"
              "Di\u00e0metre:  .5   Volum (cm3):  3244\r\n"
              "Temp(K):  25\r\n"
              "  P (Pa)  \tN\r\n"
              " 1726\t 125\r\n 1864\t 135\r\n");
    DataTable vn = VnTable(1.5f, 1726, 625);
    vn.rows = {VnRow(3244, 125)};
    EXPECT_EQ(TableText(vn),
              "Dades Volum-Nombre de part\u00edcules a Pressi\u00f3 constant\r\n"
              "Di\u00e0metre:  1.5   Pressi\u00f3 (Pa):  1726\r\n"
              "Temp(K):  625\r\n"
              "  V (cm3)  \tN\r\n"
              " 3244\t 125\r\n");
    for (TableKind k :
         {TableKind::PressureVolume, TableKind::PressureTemperature, TableKind::VolumeTemperature,
          TableKind::PressureCount, TableKind::VolumeCount})
        EXPECT_TRUE(IsGasLawTable(k));
    for (TableKind k : {TableKind::None, TableKind::Positions, TableKind::Velocities})
        EXPECT_FALSE(IsGasLawTable(k));
}

// At constant volume P is proportional to T: a reading taken warmer than the reference is
// scaled down to it, one taken cooler is scaled up.
TEST(PressureTables, DriftingTemperatureIsBroughtBackToTheReference) {
    const struct {
        float temperature, pressure, reference, corrected;
    } cases[] = {
        {55, 1500, 50, 1364},                  // 1363.6
        {45, 1500, 50, 1667},                  // 1666.7
        {50, 1500, 50, 1500}, {50, 3, 25, 2},  // 1.5 rounds to even
        {50, 5, 25, 2},                        // 2.5 rounds to even
        {0, 1500, 50, 1500},                   // no temperature measured: nothing to scale by
        {55, 1500, 0, 1500},                   // no reference temperature
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PvCorrectedPressure(c.temperature, c.pressure, c.reference), c.corrected)
            << c.pressure << " Pa at " << c.temperature << " K, reference " << c.reference;
    }
}

}  // namespace
}  // namespace orvanel

namespace orvanel {
namespace {

// The partial pressures of two gases: a title, the size line, five columns and a row per
// reading; the saved cells are numbers, the pressures as written and the counts whole.
TEST(PartialPressureTable, TextAndCells) {
    DataTable t = PartialPressureTable(1, 250);
    t.rows.push_back(PartialPressureRow(1242, 1380, 2622, 125, 125));
    EXPECT_EQ(TableText(t),
              "Dades de pressions parcials\r\n"
              "Di\u00e0metre:  1   Part\u00edcules:  250\r\n"
              "  P\u2081 (Pa)  \t  P\u2082 (Pa)  \t  P (Pa)  \t  N\u2081  \t  N\u2082  \r\n"
              " 1242\t 1380\t 2622\t 125\t 125\r\n");
    const TableGrid cells = TableCells(t);
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_EQ(cells[3].size(), 5u);
    EXPECT_EQ(cells[2][0].text, "P\u2081 (Pa)");
    for (std::size_t k = 0; k < 5; ++k) EXPECT_TRUE(cells[3][k].isNumber);
    EXPECT_EQ(cells[3][2].number, 2622);
    EXPECT_EQ(cells[3][4].number, 125);
    // The wider row leaves the three-value rows as they were.
    EXPECT_EQ(RowText(PvRow(1650, 3244)), " 1650\t 3244\t\r\n");
}

}  // namespace
}  // namespace orvanel
