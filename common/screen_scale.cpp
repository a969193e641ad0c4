#include "common/screen_scale.h"

namespace orvanel {

ScreenScale ScaleForWidth(double outerWidthTwips) {
    ScreenScale s;
    if (outerWidthTwips > 16000) s = {1.125f, true};
    if (outerWidthTwips < 14000) s = {0.78125f, true};
    return s;
}

}  // namespace orvanel
