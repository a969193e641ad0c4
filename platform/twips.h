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
QRect TwipsRect(double left, double top, double width, double height);

}  // namespace orvanel
