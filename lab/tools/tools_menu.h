// Rules of the Tools menu that need no widget: the particle count in steps of fifty with the
// check marks and enabled states of its three items, and the diameter choices.
#pragma once

#include <cstdint>

#include "lab/model/gas_model.h"

namespace orvanel {

// The count submenu: the requested count and the state of "Predeterminat", "Augmentar" and
// "Disminuir".
struct CountMenu {
    float requestedCount = 0;
    bool defaultChecked = true, increaseChecked = false, decreaseChecked = false;
    bool increaseEnabled = true, decreaseEnabled = true;
};

// Fifty more while the count is at most 350, so it never passes 400.
void IncreaseCount(CountMenu& menu);
// Fifty fewer while the count is above 50.
void DecreaseCount(CountMenu& menu);
// Back to the start-up count; the enabled states stay as they are.
void RestoreDefaultCount(CountMenu& menu, std::int16_t calibratedCount);

// A size ratio of the Diameter submenu: the diameter scales with it and the table headers name
// it; the speeds stay those of the default size.
void ChooseDiameterRatio(GasModel& model, float ratio);
// The default diameter and ratio again.
void RestoreDefaultDiameter(GasModel& model);
// Fine tuning works on the current setting, so repeated steps compound; the ratio stays.
void FineTuneDiameter(GasModel& model, double factor);

}  // namespace orvanel
