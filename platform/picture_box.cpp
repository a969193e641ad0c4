#include "platform/picture_box.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/numbers.h"
#include "platform/flood_fill.h"
#include "platform/twips.h"

namespace orvanel {
namespace {

// Device pixels around a disc image's box: room for the outline at any pixel ratio.
int DiscPad(qreal pixelRatio) { return 2 * static_cast<int>(std::ceil(pixelRatio)); }
// Larger discs are drawn directly rather than kept as images.
constexpr int kLargestDisc = 2048;
// Images kept at most; a box that sees more sizes and colours starts the set again.
constexpr std::size_t kMostDiscs = 4096;
// The repaint after a tick covers whole tiles: a few dozen rectangles for the window system
// instead of thousands of fragments of the shapes' outlines.
constexpr int kTile = 16;
// Shapes standing still that a paint by places checks against every place at most.
constexpr int kMostStill = 8;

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

// A kept disc laid over an opaque image at `at`, within `clip`: only the columns it inks, and
// its opaque run of each row copied whole.
template <class Disc>
void BlendOver(uchar* bits, qsizetype stride, const Disc& disc, QPoint at, const QRect& clip) {
    // Most discs of a row of tiles miss a given rectangle of it: a plain test first.
    const QRect& inked = disc.inked;
    if (at.x() + inked.right() < clip.left() || at.x() + inked.left() > clip.right() ||
        at.y() + inked.bottom() < clip.top() || at.y() + inked.top() > clip.bottom()) {
        return;
    }
    const QRect area = inked.translated(at) & clip;
    if (area.isEmpty()) return;
    const uchar* source = disc.image.constBits();
    const qsizetype sourceStride = disc.image.bytesPerLine();
    const int left = area.left() - at.x(), right = area.right() + 1 - at.x();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto& row = disc.rows[static_cast<std::size_t>(y - at.y())];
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

// Whole pixels, or nothing for a place too far off to draw.
bool ToPixel(double v, int& pixel) {
    if (!(std::fabs(v) < 1e7)) return false;
    pixel = static_cast<int>(std::floor(v + 0.5));
    return true;
}

// The point nearest `p` that the painter puts on whole device pixels. Halfway between two
// pixels, as at a pixel ratio of 1.5 for a box at an odd place, the painter rounds one way when
// clipped to a single rectangle and the other way when clipped to a region of several, so a
// disc repainted in part would not stand where a whole repaint puts it.
QPointF OnWholePixels(const QPainter& painter, QPointF p) {
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) return p;
    const QPointF d = toDevice.map(p);
    // Rounding half up, with room for the error of the products on the way.
    constexpr double kSlack = 1e-6;
    const QPointF whole(std::floor(d.x() + 0.5 + kSlack), std::floor(d.y() + 0.5 + kSlack));
    return toDevice.inverted().map(whole);
}

QRect Scaled(const QRect& device, qreal pixelRatio) {
    return QRectF(device.x() / pixelRatio, device.y() / pixelRatio, device.width() / pixelRatio,
                  device.height() / pixelRatio)
        .toAlignedRect();
}

}  // namespace

std::size_t PictureBox::DiscKeyHash::operator()(const DiscKey& k) const {
    std::uint64_t h = static_cast<std::uint32_t>(k.width) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint32_t>(k.height) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= k.fill + 0x9E3779B9ull + (h << 6) + (h >> 2);
    h ^= k.border + 0x85EBCA6Bull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint32_t>(k.ratioMilli) + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_ = QImage(1, 1, QImage::Format_RGB32);
    picture_.fill(backColor_);
}

int PictureBox::addShape(ShapeKind kind) {
    Shape s;
    s.kind = kind;
    shapes_.push_back(s);
    reach_.push_back(reachAt(s, ratio_, TwipsPerPixel()));
    moved_.push_back(0);
    movedSincePaint_.push_back(0);
    const int id = static_cast<int>(shapes_.size()) - 1;
    stacking_.push_back(id);
    return id;
}

void PictureBox::noteChange(int id) {
    const auto k = static_cast<std::size_t>(id);
    if (moved_[k]) return;
    moved_[k] = 1;
    movedIds_.push_back(id);
    if (shapes_[k].visible) uncovered_.push_back(reach_[k]);
}

void PictureBox::setShapeSize(int id, float width, float height) {
    noteChange(id);
    Shape& s = shapes_[static_cast<std::size_t>(id)];
    s.width = width;
    s.height = height;
}

void PictureBox::moveShape(int id, float left, float top) {
    noteChange(id);
    Shape& s = shapes_[static_cast<std::size_t>(id)];
    s.left = left;
    s.top = top;
}

void PictureBox::updateShapes() {
    std::vector<QRect>& changed = uncovered_;
    const double tpp = TwipsPerPixel();
    for (int id : movedIds_) {
        const auto k = static_cast<std::size_t>(id);
        moved_[k] = 0;
        const QRect before = reach_[k];
        reach_[k] = reachAt(shapes_[k], ratio_, tpp);
        if (!shapes_[k].visible) continue;
        changed.push_back(reach_[k]);
        notePlaces(id, before, reach_[k]);
    }
    movedIds_.clear();
    if (wholeBoxChanged_) {
        // Asked once: a box whose paints never cover it in one piece (a widget above it cuts
        // them) must not be repainted whole on every tick after.
        wholeBoxChanged_ = false;
        changed.clear();
        placesKept_ = false;
        update();
        return;
    }
    const int columns = (width() + kTile - 1) / kTile;
    const int rows = (height() + kTile - 1) / kTile;
    if (columns <= 0 || rows <= 0) {
        changed.clear();
        return;
    }
    dirty_.assign(static_cast<std::size_t>(columns * rows), 0);
    const QRect whole = rect();
    bool any = false;
    for (const QRect& r : changed) {
        const QRect c = r & whole;
        if (c.isEmpty()) continue;
        any = true;
        for (int y = c.top() / kTile; y <= c.bottom() / kTile; ++y) {
            for (int x = c.left() / kTile; x <= c.right() / kTile; ++x)
                dirty_[static_cast<std::size_t>(y * columns + x)] = 1;
        }
    }
    changed.clear();
    if (!any) return;
    // Runs of tiles row by row: y-x banded and apart, as a region's rectangles must be.
    runs_.clear();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns;) {
            if (!dirty_[static_cast<std::size_t>(y * columns + x)]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < columns && dirty_[static_cast<std::size_t>(y * columns + x)]) ++x;
            runs_.push_back(QRect(first * kTile, y * kTile, (x - first) * kTile, kTile) & whole);
        }
    }
    QRegion region;
    region.setRects(runs_.data(), static_cast<int>(runs_.size()));
    requested_ = requested_.isEmpty() ? region : requested_.united(region);
    update(region);
}

void PictureBox::notePlaces(int id, const QRect& before, const QRect& after) {
    if (!placesKept_) return;
    const auto k = static_cast<std::size_t>(id);
    if (!movedSincePaint_[k]) {
        movedSincePaint_[k] = 1;
        movedSincePaintIds_.push_back(id);
    }
    // One place for a shape that moved a little; two for one that jumped, not all in between.
    const QRect whole = rect();
    for (const QRect& r : {before.intersects(after) ? before | after : before,
                           before.intersects(after) ? QRect() : after}) {
        const QRect c = r & whole;
        if (!c.isEmpty()) places_.push_back(c);
    }
    // A box that is not painted for a long time keeps no endless list.
    if (places_.size() > 4 * shapes_.size() + 64) {
        placesKept_ = false;
        places_.clear();
    }
}

void PictureBox::zOrder(int id, int position) {
    auto it = std::find(stacking_.begin(), stacking_.end(), id);
    if (it == stacking_.end()) return;
    stacking_.erase(it);
    if (position == 0)
        stacking_.push_back(id);
    else
        stacking_.insert(stacking_.begin(), id);
}

void PictureBox::setSizeTwips(double width, double height) {
    widthTwips_ = width;
    heightTwips_ = height;
    const int w = std::max(1, TwipsToPixels(width));
    const int h = std::max(1, TwipsToPixels(height));
    resize(w, h);
    if (picture_.width() != w || picture_.height() != h) {
        QImage grown(w, h, QImage::Format_RGB32);
        grown.fill(backColor_);
        QPainter p(&grown);
        p.drawImage(0, 0, picture_);
        picture_ = grown;
        pictureChanged();
    }
}

void PictureBox::setBackColor(QColor color) {
    backColor_ = color;
    clearPicture();
}

void PictureBox::clearPicture() {
    picture_.fill(backColor_);
    pictureChanged();
}

void PictureBox::pictureChanged() {
    scaledPictureStale_ = true;
    placesKept_ = false;
    update();
}

QPointF PictureBox::toPixels(double x, double y) const {
    const double tpp = TwipsPerPixel();
    return {x / tpp, y / tpp};
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, QColor color, int width) {
    {
        QPainter p(&picture_);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    }
    pictureChanged();
}

void PictureBox::drawFilledBox(double x1, double y1, double x2, double y2, QColor border,
                               int width) {
    {
        QPainter p(&picture_);
        p.setPen(QPen(border, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(fillColor_);
        p.drawRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)));
    }
    pictureChanged();
}

void PictureBox::floodFill(double x, double y) {
    const double tpp = TwipsPerPixel();
    FloodFill(picture_, static_cast<int>(RoundHalfEven(x / tpp)),
              static_cast<int>(RoundHalfEven(y / tpp)), fillColor_);
    pictureChanged();
}

QRect PictureBox::circleBox(const Shape& s, qreal pixelRatio) const {
    return circleBoxAt(s, pixelRatio / TwipsPerPixel());
}

QRect PictureBox::circleBoxAt(const Shape& s, double scale) const {
    int x, y, w, h;
    if (!ToPixel(s.left * scale, x) || !ToPixel(s.top * scale, y) || !ToPixel(s.width * scale, w) ||
        !ToPixel(s.height * scale, h)) {
        return {};
    }
    return {x, y, std::max(0, w), std::max(0, h)};
}

QRect PictureBox::reachAt(const Shape& s, qreal ratio, double tpp) const {
    if (s.kind == ShapeKind::Circle) {
        QPoint at;
        if (const Disc* disc = discImage(s, ratio, tpp, at)) {
            if (disc->inked.isEmpty()) return {};
            // A box at a place between device pixels has its discs a pixel aside at most.
            const int aside = ratio == std::floor(ratio) ? 0 : 1;
            return Scaled(disc->inked.translated(at).adjusted(-aside, -aside, aside, aside), ratio);
        }
        const QRect box = circleBoxAt(s, ratio / tpp);
        if (box.isNull()) return {};
        const int pad = DiscPad(ratio);
        return Scaled(box.adjusted(-pad, -pad, pad, pad), ratio);
    }
    const QRectF r = QRectF(s.left / tpp, s.top / tpp, s.width / tpp, s.height / tpp).normalized();
    if (!(std::fabs(r.left()) < 1e7 && std::fabs(r.top()) < 1e7 && r.width() < 1e7 &&
          r.height() < 1e7)) {
        return {};
    }
    return r.adjusted(-2, -2, 2, 2).toAlignedRect();
}

const PictureBox::Disc& PictureBox::discFor(const DiscKey& key, qreal pixelRatio) const {
    if (lastDisc_ != nullptr && key == lastKey_) return *lastDisc_;
    auto it = discs_.find(key);
    if (it == discs_.end()) it = discs_.emplace(key, makeDisc(key, pixelRatio)).first;
    lastKey_ = key;
    lastDisc_ = &it->second;
    return it->second;
}

PictureBox::Disc PictureBox::makeDisc(const DiscKey& key, qreal pixelRatio) const {
    if (discs_.size() >= kMostDiscs) {
        discs_.clear();
        lastDisc_ = nullptr;
    }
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
        const auto* line = reinterpret_cast<const QRgb*>(disc.constScanLine(y));
        Disc::Row& row = made.rows[static_cast<std::size_t>(y)];
        row.begin = disc.width();
        for (int x = 0; x < disc.width(); ++x) {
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
        if (row.begin < row.end) made.inked |= QRect(row.begin, y, row.end - row.begin, 1);
    }
    made.image = std::move(disc);
    return made;
}

const PictureBox::Disc* PictureBox::discImage(const Shape& s, qreal ratio, double tpp,
                                              QPoint& at) const {
    if (s.kind != ShapeKind::Circle) return nullptr;
    const QRect box = circleBoxAt(s, ratio / tpp);
    if (box.isNull() || box.width() > kLargestDisc || box.height() > kLargestDisc) return nullptr;
    const DiscKey key{box.width(), box.height(), s.fillColor.rgba(), s.borderColor.rgba(),
                      static_cast<int>(std::lround(ratio * 1000))};
    const int pad = DiscPad(ratio);
    at = QPoint(box.x() - pad, box.y() - pad);
    return &discFor(key, ratio);
}

void PictureBox::drawCircle(QPainter& painter, const Shape& s) const {
    const qreal ratio = painter.device()->devicePixelRatio();
    QPoint at;
    if (const Disc* disc = discImage(s, ratio, TwipsPerPixel(), at)) {
        painter.drawImage(OnWholePixels(painter, QPointF(at.x() / ratio, at.y() / ratio)),
                          disc->image);
        return;
    }
    const QRect box = circleBox(s, ratio);
    if (box.isNull()) return;
    painter.setPen(QPen(s.borderColor, 1));
    painter.setBrush(s.fillColor);
    painter.drawEllipse(
        QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio));
}

const QImage& PictureBox::pictureAt(qreal pixelRatio) const {
    if (pixelRatio == 1) return picture_;
    if (scaledPictureStale_ || scaledPicture_.devicePixelRatio() != pixelRatio) {
        // The picture as the painter scales it onto the device, kept until it changes.
        scaledPicture_ = QImage(static_cast<int>(std::ceil(picture_.width() * pixelRatio)),
                                static_cast<int>(std::ceil(picture_.height() * pixelRatio)),
                                QImage::Format_RGB32);
        scaledPicture_.setDevicePixelRatio(pixelRatio);
        scaledPicture_.fill(backColor_);
        QPainter p(&scaledPicture_);
        p.drawImage(0, 0, picture_);
        scaledPictureStale_ = false;
    }
    return scaledPicture_;
}

void PictureBox::paintContent(QPainter& painter, const QRegion& region, bool cull) const {
    const qreal ratio = painter.device()->devicePixelRatio();
    const QImage& picture = pictureAt(ratio);
    for (const QRect& r : region) {
        painter.drawImage(
            QRectF(r), picture,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    // The tiles the region touches, to pass over the shapes it leaves alone.
    const QRect bounds = region.boundingRect();
    const int columns = (width() + kTile - 1) / kTile;
    const int rows = (height() + kTile - 1) / kTile;
    const bool byTiles = cull && region.rectCount() > 1 && columns > 0 && rows > 0;
    std::vector<char> touched;
    if (byTiles) {
        touched.assign(static_cast<std::size_t>(columns * rows), 0);
        for (const QRect& r : region) {
            const QRect c = r & rect();
            if (c.isEmpty()) continue;
            for (int y = c.top() / kTile; y <= c.bottom() / kTile; ++y) {
                for (int x = c.left() / kTile; x <= c.right() / kTile; ++x)
                    touched[static_cast<std::size_t>(y * columns + x)] = 1;
            }
        }
    }
    const auto inRegion = [&](const QRect& r) {
        if (!r.intersects(bounds)) return false;
        if (!byTiles) return true;
        const QRect c = r & rect();
        for (int y = c.top() / kTile; y <= c.bottom() / kTile; ++y) {
            for (int x = c.left() / kTile; x <= c.right() / kTile; ++x) {
                if (touched[static_cast<std::size_t>(y * columns + x)]) return true;
            }
        }
        return false;
    };
    const double tpp = TwipsPerPixel();
    QColor pen, brush;
    for (int id : stacking_) {
        const auto k = static_cast<std::size_t>(id);
        const Shape& s = shapes_[k];
        if (!s.visible) continue;
        if (cull && !inRegion(moved_[k] ? reachAt(s, ratio_, tpp) : reach_[k])) continue;
        if (s.kind == ShapeKind::Circle) {
            drawCircle(painter, s);
            continue;
        }
        if (pen != s.borderColor || brush != s.fillColor) {
            pen = s.borderColor;
            brush = s.fillColor;
            painter.setPen(QPen(pen, 1));
            painter.setBrush(brush);
        }
        painter.drawRect(QRectF(s.left / tpp, s.top / tpp, s.width / tpp, s.height / tpp));
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatio();
    if (ratio != ratio_) {
        ratio_ = ratio;
        for (std::size_t k = 0; k < shapes_.size(); ++k)
            reach_[k] = reachAt(shapes_[k], ratio_, TwipsPerPixel());
    }
    const QRegion& region = event->region();
    if (region.rectCount() == 1 && region.boundingRect().contains(rect())) {
        // A paint of the whole box leaves nothing of earlier places on the screen (a box
        // repainted only as a whole, never through updateShapes(), keeps nothing either).
        wholeBoxChanged_ = false;
        uncovered_.clear();
        for (int id : movedIds_) {
            const auto k = static_cast<std::size_t>(id);
            moved_[k] = 0;
            reach_[k] = reachAt(shapes_[k], ratio_, TwipsPerPixel());
        }
        movedIds_.clear();
    }
    const QRegion over = paintedOver();
    if (!copyPlaces(painter, region, over) && !copyContent(painter, region))
        paintContent(painter, region, true);
    // What the next paint by places starts from.
    places_.clear();
    placesKept_ = true;
    requested_ = QRegion();
    for (int id : movedSincePaintIds_) movedSincePaint_[static_cast<std::size_t>(id)] = 0;
    movedSincePaintIds_.clear();
    paintedOverBefore_ = over;
}

QRegion PictureBox::paintedOver() const {
    QRegion over;
    for (const QObject* o : children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w != nullptr && !w->isWindow() && w->isVisible()) over += w->geometry() & rect();
    }
    QPoint at;  // the box's place in the ancestor reached
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget() != nullptr;
         w = w->parentWidget()) {
        at += w->pos();
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(QRect(at, size()))) return rect();
        const QObjectList& siblings = parent->children();
        bool above = false;
        for (const QObject* o : siblings) {
            if (o == w) {
                above = true;
                continue;
            }
            const auto* sibling = qobject_cast<const QWidget*>(o);
            if (above && sibling != nullptr && !sibling->isWindow() && sibling->isVisible())
                over += sibling->geometry().translated(-at) & rect();
        }
    }
    return over;
}

QImage* PictureBox::directImage(QPainter& painter, QPoint& offset) const {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    if (ratio_ != 1 || picture_.size() != size() || device == nullptr ||
        device->devType() != QInternal::Image || toDevice.type() > QTransform::TxTranslate ||
        toDevice.dx() != std::floor(toDevice.dx()) || toDevice.dy() != std::floor(toDevice.dy())) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied) {
        return nullptr;
    }
    offset = QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    return image;
}

bool PictureBox::copyPlaces(QPainter& painter, const QRegion& region, const QRegion& over) {
    // Only once updateShapes() has placed every moved shape, and nothing else changed.
    if (!placesKept_ || places_.empty() || !movedIds_.empty() || wholeBoxChanged_) return false;
    // Not for a paint of the whole box either, which anyone may ask for any reason.
    qint64 area = 0;
    for (const QRect& r : region) {
        const QRect c = r & rect();
        area += qint64(c.width()) * c.height();
    }
    if (area == qint64(width()) * height()) return false;
    QPoint offset;
    QImage* image = directImage(painter, offset);
    // Only the window's own image still holds the last paint, and not where the window is
    // see-through: its image is cleared before each paint.
    QBackingStore* store = backingStore();
    const QWindow* handle = window()->windowHandle();
    if (image == nullptr || store == nullptr || store->paintDevice() != image ||
        handle == nullptr || handle->format().hasAlpha() ||
        window()->testAttribute(Qt::WA_TranslucentBackground) ||
        !image->rect().contains(rect().translated(offset))) {
        return false;
    }
    // Nothing but what updateShapes() asked for.
    if (!(region ^ requested_).isEmpty()) return false;
    // Other widgets are drawn again over all of the region, and one that has gone leaves its
    // pixels where it stood: either needs all of the region drawn.
    if (region.intersects(over) || region.intersects(paintedOverBefore_)) return false;
    // A shape that stood still is neither wiped nor drawn again: it must not touch the places.
    const double tpp = TwipsPerPixel();
    int still = 0;
    placed_.clear();
    for (int id : stacking_) {
        const auto k = static_cast<std::size_t>(id);
        const Shape& s = shapes_[k];
        if (!s.visible) continue;
        if (movedSincePaint_[k]) {
            QPoint at;
            const Disc* disc = discImage(s, 1, tpp, at);
            if (disc == nullptr) return false;
            placed_.push_back({disc, at + offset});
            continue;
        }
        if (reach_[k].isEmpty()) continue;
        if (++still > kMostStill) return false;
        for (const QRect& r : places_) {
            if (reach_[k].intersects(r)) return false;
        }
    }
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const uchar* source = picture_.constBits();
    const qsizetype sourceStride = picture_.bytesPerLine();
    for (const QRect& r : places_) {
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(bits + (y + offset.y()) * stride +
                            (r.left() + offset.x()) * qsizetype(sizeof(QRgb)),
                        source + y * sourceStride + r.left() * qsizetype(sizeof(QRgb)), bytes);
        }
    }
    const QRect box = rect().translated(offset);
    for (const Placed& p : placed_) BlendOver(bits, stride, *p.disc, p.at, box);
    ++paintsByPlaces_;
    return true;
}

bool PictureBox::copyContent(QPainter& painter, const QRegion& region) const {
    QPoint offset;
    QImage* direct = directImage(painter, offset);
    if (direct == nullptr) return false;
    QImage& image = *direct;
    const int rows = (height() + kTile - 1) / kTile;
    const double tpp = TwipsPerPixel();
    // Per row of tiles, the shapes that reach into it, back to front, sorted by counting; anything
    // but a kept disc image is left to the painter.
    placed_.clear();
    rowOf_.clear();
    rowStart_.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (int id : stacking_) {
        const auto k = static_cast<std::size_t>(id);
        const Shape& s = shapes_[k];
        if (!s.visible) continue;
        const QRect c = (moved_[k] ? reachAt(s, ratio_, tpp) : reach_[k]) & rect();
        if (c.isEmpty()) continue;
        QPoint at;
        const Disc* disc = discImage(s, 1, tpp, at);
        if (disc == nullptr) return false;
        placed_.push_back({disc, at});
        rowOf_.push_back(c.top() / kTile);
        rowOf_.push_back(c.bottom() / kTile);
        for (int y = c.top() / kTile; y <= c.bottom() / kTile; ++y)
            ++rowStart_[static_cast<std::size_t>(y) + 1];
    }
    for (int y = 0; y < rows; ++y)
        rowStart_[static_cast<std::size_t>(y) + 1] += rowStart_[static_cast<std::size_t>(y)];
    std::vector<Placed>& inRows = sorted_;
    inRows.resize(static_cast<std::size_t>(rowStart_.back()));
    {
        std::vector<int>& next = next_;
        next.assign(rowStart_.begin(), rowStart_.end() - 1);
        for (std::size_t n = 0; n < placed_.size(); ++n) {
            for (int y = rowOf_[2 * n]; y <= rowOf_[2 * n + 1]; ++y)
                inRows[static_cast<std::size_t>(next[static_cast<std::size_t>(y)]++)] = placed_[n];
        }
    }
    QRegion target = region & rect();
    const QRegion clip = painter.paintEngine()->systemClip();
    if (!clip.isEmpty()) target &= clip.translated(-offset);
    // One detach at most, then plain addresses.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uchar* source = picture_.constBits();
    const qsizetype sourceStride = picture_.bytesPerLine();
    const QRect inImage = image.rect().translated(-offset);
    for (const QRect& whole : target) {
        for (int row = whole.top() / kTile; row <= whole.bottom() / kTile; ++row) {
            const QRect band = whole & QRect(0, row * kTile, width(), kTile) & inImage;
            if (band.isEmpty()) continue;
            const QRect at = band.translated(offset);
            const auto bytes = static_cast<std::size_t>(band.width()) * sizeof(QRgb);
            for (int y = band.top(); y <= band.bottom(); ++y) {
                std::memcpy(bits + (y + offset.y()) * stride + at.left() * qsizetype(sizeof(QRgb)),
                            source + y * sourceStride + band.left() * qsizetype(sizeof(QRgb)),
                            bytes);
            }
            const auto first = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(row)]);
            const auto last =
                static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(row) + 1]);
            for (std::size_t n = first; n < last; ++n)
                BlendOver(bits, stride, *inRows[n].disc, inRows[n].at + offset, at);
        }
    }
    return true;
}

namespace {
void Forward(const PictureBox::MouseHandler& handler, QMouseEvent* e) {
    if (!handler) return;
    handler(e->button(), e->modifiers(), PixelsToTwips(e->position().x()),
            PixelsToTwips(e->position().y()));
}
}  // namespace

void PictureBox::mousePressEvent(QMouseEvent* e) { Forward(onMouseDown, e); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) { Forward(onMouseUp, e); }
void PictureBox::mouseMoveEvent(QMouseEvent* e) { Forward(onMouseMove, e); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {}

QImage PictureBox::render() const {
    QImage image(picture_.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintContent(painter, QRegion(image.rect()), false);
    return image;
}

}  // namespace orvanel
