#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "common/numbers.h"

namespace orvanel {
namespace {
double g_override = 0;
}

double TwipsPerPixel() {
    if (g_override > 0) return g_override;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

void SetTwipsPerPixel(double twipsPerPixel) { g_override = twipsPerPixel; }

int TwipsToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel())); }

double PixelsToTwips(double pixels) { return pixels * TwipsPerPixel(); }

QRect TwipsRect(const TwipsGeometry& g) {
    return QRect(TwipsToPixels(g.left), TwipsToPixels(g.top), TwipsToPixels(g.width),
                 TwipsToPixels(g.height));
}

}  // namespace orvanel
