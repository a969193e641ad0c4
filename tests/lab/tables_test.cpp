#include "lab/model/tables.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

TEST(PressureTables, TextsByteForByte) {
    EXPECT_EQ(PtTableHeader(1, 125, " 3244"),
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
    EXPECT_EQ(PvTableRow(1650, " 3244"), " 1650\t 3244\t\r\n");
}

TEST(PressureTables, DriftingTemperatureIsCorrected) {
    EXPECT_EQ(PvCorrectedPressure(55, 1500, 50), 1650);
    EXPECT_EQ(PvCorrectedPressure(50, 1500, 50), 1500);
    EXPECT_EQ(PvCorrectedPressure(25, 3, 50), 2);  // 1.5 rounds to even
}

}  // namespace
}  // namespace orvanel
