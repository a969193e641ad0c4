#pragma once

#include <QColor>
#include <QImage>

namespace orvanel {

// Surface fill: the 4-connected region of pixels having the seed pixel's colour becomes
// `fill`. A seed outside the image, or already of the fill colour, changes nothing.
void FloodFill(QImage& image, int seedX, int seedY, QColor fill);

}  // namespace orvanel
