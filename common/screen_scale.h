// Layout scale of every window, chosen once from the width of a maximized window: layouts are
// given for a screen 1024 pixels wide.
#pragma once

namespace orvanel {

struct ScreenScale {
    float screenScale = 1;
    bool screenScaled = false;
};

// Above 16000 twips 1.125 (1152/1024), below 14000 0.78125 (800/1024), otherwise 1.
ScreenScale ScaleForWidth(double outerWidthTwips);

}  // namespace orvanel
