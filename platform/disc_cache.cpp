#include "platform/disc_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvanel {
namespace {

// Larger discs are drawn directly rather than kept as images.
constexpr int kLargestDisc = 2048;
// Images kept at most; a box that sees more sizes and colours starts the set again.
constexpr std::size_t kMostDiscs = 4096;

// The painter's product of a pixel's four channels and an alpha, rounded as it rounds.
inline QRgb ByteMul(QRgb x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Premultiplied pixels laid over opaque ones: the painter's source-over with its rounding, so
// the pixels are the ones it gives.
inline void BlendRun(QRgb* d, const QRgb* p, int n) {
    for (int x = 0; x < n; ++x) {
        const uint alpha = qAlpha(p[x]);
        if (alpha == 255)
            d[x] = p[x];
        else if (alpha != 0)
            d[x] = p[x] + ByteMul(d[x], 255 - alpha);
    }
}

// The columns a row of the image inks and its longest opaque run.
Disc::Row RowOf(const QRgb* line, int width) {
    Disc::Row row;
    row.begin = width;
    for (int x = 0; x < width; ++x) {
        if (qAlpha(line[x]) == 0) continue;
        row.begin = std::min(row.begin, x);
        row.end = x + 1;
    }
    for (int x = row.begin; x < row.end;) {
        if (qAlpha(line[x]) != 255) {
            ++x;
            continue;
        }
        const int first = x;
        while (x < row.end && qAlpha(line[x]) == 255) ++x;
        if (x - first > row.solidEnd - row.solidBegin) {
            row.solidBegin = first;
            row.solidEnd = x;
        }
    }
    return row;
}

}  // namespace

int DiscPad(qreal pixelRatio) { return 2 * static_cast<int>(std::ceil(pixelRatio)); }

void Disc::blendOnto(uchar* bits, qsizetype stride, QPoint at, const QRect& clip) const {
    // Most discs miss a given rectangle of a repaint: a plain test first.
    if (at.x() + inked.right() < clip.left() || at.x() + inked.left() > clip.right() ||
        at.y() + inked.bottom() < clip.top() || at.y() + inked.top() > clip.bottom()) {
        return;
    }
    const QRect area = inked.translated(at) & clip;
    if (area.isEmpty()) return;
    const uchar* source = image.constBits();
    const qsizetype sourceStride = image.bytesPerLine();
    const int left = area.left() - at.x(), right = area.right() + 1 - at.x();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Row& row = rows[static_cast<std::size_t>(y - at.y())];
        const int begin = std::max(left, row.begin), end = std::min(right, row.end);
        if (begin >= end) continue;
        const int solidBegin = std::clamp(row.solidBegin, begin, end);
        const int solidEnd = std::clamp(row.solidEnd, solidBegin, end);
        auto* d = reinterpret_cast<QRgb*>(bits + y * stride) + at.x();
        const auto* p = reinterpret_cast<const QRgb*>(source + (y - at.y()) * sourceStride);
        BlendRun(d + begin, p + begin, solidBegin - begin);
        std::memcpy(d + solidBegin, p + solidBegin,
                    static_cast<std::size_t>(solidEnd - solidBegin) * sizeof(QRgb));
        BlendRun(d + solidEnd, p + solidEnd, end - solidEnd);
    }
}

std::size_t DiscCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = static_cast<std::uint32_t>(k.width) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint32_t>(k.height) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= k.fill + 0x9E3779B9ull + (h << 6) + (h >> 2);
    h ^= k.border + 0x85EBCA6Bull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint32_t>(k.ratioMilli) + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

const Disc* DiscCache::find(QSize box, QRgb fill, QRgb border, qreal pixelRatio) {
    if (box.width() > kLargestDisc || box.height() > kLargestDisc) return nullptr;
    const Key key{box.width(), box.height(), fill, border,
                  static_cast<int>(std::lround(pixelRatio * 1000))};
    if (lastDisc_ != nullptr && key == lastKey_) return lastDisc_;
    auto it = discs_.find(key);
    if (it == discs_.end()) {
        if (discs_.size() >= kMostDiscs) discs_.clear();
        it = discs_.emplace(key, make(key, pixelRatio)).first;
    }
    lastKey_ = key;
    lastDisc_ = &it->second;
    return lastDisc_;
}

Disc DiscCache::make(const Key& key, qreal pixelRatio) {
    // The disc drawn exactly as a shape was drawn onto the box, with its pen and brush; on
    // whole pixels the drawing does not depend on the place, so a copy is the same disc.
    const int pad = DiscPad(pixelRatio);
    QImage disc(key.width + 2 * pad, key.height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    disc.setDevicePixelRatio(pixelRatio);
    {
        QPainter p(&disc);
        p.setPen(QPen(QColor::fromRgba(key.border), 1));
        p.setBrush(QColor::fromRgba(key.fill));
        p.drawEllipse(QRectF(pad / pixelRatio, pad / pixelRatio, key.width / pixelRatio,
                             key.height / pixelRatio));
    }
    Disc made;
    made.rows.resize(static_cast<std::size_t>(disc.height()));
    for (int y = 0; y < disc.height(); ++y) {
        const Disc::Row row =
            RowOf(reinterpret_cast<const QRgb*>(disc.constScanLine(y)), disc.width());
        made.rows[static_cast<std::size_t>(y)] = row;
        if (row.begin < row.end) made.inked |= QRect(row.begin, y, row.end - row.begin, 1);
    }
    made.image = std::move(disc);
    return made;
}

}  // namespace orvanel
