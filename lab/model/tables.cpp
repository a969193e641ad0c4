#include "lab/model/tables.h"

#include "common/numbers.h"

namespace orvanel {
namespace {
const std::string kTab = "\t";
const std::string kEol = "\r\n";

std::string SizeLine(float ratio, int count) {
    return "Diàmetre: " + NumberText(ratio) + "   Partícules: " + NumberText(count) + kEol;
}
}  // namespace

std::string PtTableHeader(float ratio, int count, const std::string& volumeText) {
    return "Dades Pressió-Temperatura a Volum constant" + kEol + SizeLine(ratio, count) +
           "Volum (cm3): " + volumeText + kEol + "  P (Pa)  " + kTab + "T(K)" + kEol + "0" + kTab +
           "0" + kEol;
}

std::string PvTableHeader(float ratio, int count, float referenceTemp) {
    return "Taula de Pressió-Volum a Temperatura constant" + kEol + SizeLine(ratio, count) +
           "Temp(K): " + NumberText(referenceTemp) + kEol + "  P(Pa)   " + kTab + "V(cm3)" + kEol;
}

std::string PtTableRow(float pressure, float temperature) {
    return NumberText(pressure) + kTab + NumberText(temperature) + kEol;
}

std::string PvTableRow(float pressure, const std::string& volumeText) {
    return NumberText(pressure) + kTab + volumeText + kTab + kEol;
}

float PvCorrectedPressure(float temperature, float pressure, float referenceTemp) {
    // At constant volume P is proportional to T, so P x Tref / T is the pressure the gas would
    // have at the reference temperature. Without both temperatures (an interval without motion
    // ticks) there is nothing to scale by: the measured pressure stands.
    if (temperature == 0 || referenceTemp == 0) return pressure;
    return static_cast<float>(
        RoundHalfEven(static_cast<double>(pressure) * referenceTemp / temperature));
}

}  // namespace orvanel
