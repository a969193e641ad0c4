// Disc images: a circle drawn once per size, colours and pixel ratio and then copied, and
// laid over opaque pixels with the painter's own rounding, so a copy is the drawn disc.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace orvanel {

// Device pixels around a disc image's box: room for the outline at any pixel ratio.
int DiscPad(qreal pixelRatio);

// A kept disc image, and per row the columns it inks and within them its longest opaque run,
// which a copy may take whole instead of blending pixel by pixel; `inked` bounds the pixels it
// changes.
struct Disc {
    struct Row {
        int begin = 0, end = 0, solidBegin = 0, solidEnd = 0;
    };
    QImage image;
    std::vector<Row> rows;
    QRect inked;

    // Lays the disc over an opaque 32-bit image at `at`, within `clip`, both in its pixels.
    void blendOnto(uchar* bits, qsizetype stride, QPoint at, const QRect& clip) const;
};

class DiscCache {
  public:
    // The disc of an outlined, filled ellipse in a box of whole device pixels, whose image
    // starts DiscPad() pixels up and left of the box; null for one too large to keep.
    const Disc* find(QSize box, QRgb fill, QRgb border, qreal pixelRatio);

  private:
    struct Key {
        int width, height;
        QRgb fill, border;
        int ratioMilli;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Disc make(const Key& key, qreal pixelRatio);

    std::unordered_map<Key, Disc, KeyHash> discs_;
    // The last disc looked up: the shapes of a box mostly share one.
    Key lastKey_{};
    const Disc* lastDisc_ = nullptr;
};

}  // namespace orvanel
