#include "lab/tools/tools_menu.h"

namespace orvanel {

void IncreaseCount(CountMenu& m) {
    if (m.requestedCount <= 350) {
        m.requestedCount += 50;
        m.increaseChecked = true;
        m.decreaseChecked = false;
        m.defaultChecked = false;
    }
    m.decreaseEnabled = true;
    if (m.requestedCount > 350) m.increaseEnabled = false;
}

void DecreaseCount(CountMenu& m) {
    if (m.requestedCount > 50) {
        m.requestedCount -= 50;
        m.decreaseChecked = true;
        m.increaseChecked = false;
        m.defaultChecked = false;
    }
    m.increaseEnabled = true;
    if (m.requestedCount <= 50) m.decreaseEnabled = false;
}

void RestoreDefaultCount(CountMenu& m, std::int16_t calibratedCount) {
    m.requestedCount = calibratedCount;
    m.defaultChecked = true;
    m.increaseChecked = false;
    m.decreaseChecked = false;
}

void ChooseDiameterRatio(GasModel& model, float ratio) {
    model.diameterRatio = ratio;
    model.diameterSetting = model.defaultDiameter * ratio;
}

void RestoreDefaultDiameter(GasModel& model) {
    model.diameterRatio = 1;
    model.diameterSetting = model.defaultDiameter;
}

void FineTuneDiameter(GasModel& model, double factor) {
    model.diameterSetting = static_cast<float>(model.diameterSetting * factor);
}

}  // namespace orvanel
