// Window coordinates are kept in twips (1440 per inch) as the layouts give them; this converts
// at the screen's logical DPI (15 twips a pixel at 96 dpi).
#pragma once

#include <QRect>

namespace orvanel {

double TwipsPerPixel();
// Overrides the screen's value; tests use it for a fixed geometry.
void SetTwipsPerPixel(double twipsPerPixel);
int TwipsToPixels(double twips);
double PixelsToTwips(double pixels);

// A control's place and size in twips as a layout gives them, kept unrounded so that later
// arithmetic (the scaling for other screens) starts from the layout's own values.
struct TwipsGeometry {
    double left = 0, top = 0, width = 0, height = 0;
};
// The same rectangle in whole pixels.
QRect TwipsRect(const TwipsGeometry& g);

}  // namespace orvanel
