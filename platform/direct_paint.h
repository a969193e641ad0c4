// The paint of a picture box straight into the image its painter draws on: plain copies of
// the picture and the disc images rather than the painter's clipping and blending, where the
// painter draws on an image at whole pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <vector>

#include "platform/disc_cache.h"

class QPainter;

namespace orvanel {

// Why a paint could not be done by copies; None where it was.
enum class DirectRefusal {
    None,
    PixelRatio,   // a logical pixel is not one device pixel
    OtherDevice,  // the painter draws on something other than an image
    Transformed,  // the painter scales, turns or stands between pixels
    ImageFormat,  // the image is not of opaque or premultiplied 32-bit pixels
    PictureSize,  // the picture does not cover the box exactly
    NotADisc,     // a visible shape is not a kept disc image
};

// The image under the painter and the box's place in it.
struct DirectTarget {
    QImage* image = nullptr;
    QPoint offset;
    DirectRefusal refusal = DirectRefusal::None;
};

// The pixel ratio of the device the painter's strokes land on: for a widget's painter, the
// window's image or the image the widget is rendered into, not the widget's screen.
qreal DevicePixelRatio(const QPainter& painter);

// Where a painter on a box of `boxSize` with this picture may be painted by copies.
DirectTarget DirectTargetOf(QPainter& painter, const QImage& picture, QSize boxSize);

// A disc image and where it goes, in pixels of the box.
struct PlacedDisc {
    const Disc* disc;
    QPoint at;
};

// Paints the region of the box: the picture, then the discs back to front.
void PaintDirect(QPainter& painter, const DirectTarget& target, const QImage& picture,
                 const QRegion& region, const std::vector<PlacedDisc>& discs);

}  // namespace orvanel
