#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "platform/flood_fill.h"
#include "platform/twips.h"

namespace orvanel {
namespace {

// Whole pixels, or nothing for a place too far off to draw.
bool ToPixel(double v, int& pixel) {
    if (!(std::fabs(v) < 1e7)) return false;
    pixel = static_cast<int>(std::floor(v + 0.5));
    return true;
}

// The shape's box at a scale of device pixels per twip.
QRect CircleBoxAt(const PictureBox::Shape& s, double scale) {
    int x, y, w, h;
    if (!ToPixel(s.left * scale, x) || !ToPixel(s.top * scale, y) || !ToPixel(s.width * scale, w) ||
        !ToPixel(s.height * scale, h)) {
        return {};
    }
    return {x, y, std::max(0, w), std::max(0, h)};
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

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_ = QImage(1, 1, QImage::Format_RGB32);
    picture_.fill(backColor_);
}

int PictureBox::addShape(ShapeKind kind) {
    Shape s;
    s.kind = kind;
    shapes_.push_back(s);
    const int id = static_cast<int>(shapes_.size()) - 1;
    stacking_.push_back(id);
    return id;
}

PictureBox::Shape& PictureBox::changing(int id) {
    shapesChanged_ = true;
    return shapes_[static_cast<std::size_t>(id)];
}

void PictureBox::setShapeSize(int id, float width, float height) {
    Shape& s = changing(id);
    s.width = width;
    s.height = height;
}

void PictureBox::moveShape(int id, float left, float top) {
    Shape& s = changing(id);
    s.left = left;
    s.top = top;
}

void PictureBox::setShapeVisible(int id, bool visible) { changing(id).visible = visible; }

void PictureBox::setShapeColors(int id, QColor fill, QColor border) {
    Shape& s = changing(id);
    s.fillColor = fill;
    s.borderColor = border;
}

void PictureBox::zOrder(int id, int position) {
    auto it = std::find(stacking_.begin(), stacking_.end(), id);
    if (it == stacking_.end()) return;
    shapesChanged_ = true;
    stacking_.erase(it);
    if (position == 0)
        stacking_.push_back(id);
    else
        stacking_.insert(stacking_.begin(), id);
}

void PictureBox::updateShapes() {
    // The whole box in one rectangle: for the window system as cheap as the places the shapes
    // left and took, and nothing to work out.
    if (!shapesChanged_) return;
    shapesChanged_ = false;
    update();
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
    return CircleBoxAt(s, pixelRatio / TwipsPerPixel());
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
        const QRect box = CircleBoxAt(s, ratio / tpp);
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

const Disc* PictureBox::discImage(const Shape& s, qreal ratio, double tpp, QPoint& at) const {
    if (s.kind != ShapeKind::Circle) return nullptr;
    const QRect box = CircleBoxAt(s, ratio / tpp);
    if (box.isNull()) return nullptr;
    const int pad = DiscPad(ratio);
    at = QPoint(box.x() - pad, box.y() - pad);
    return discs_.find(box.size(), s.fillColor.rgba(), s.borderColor.rgba(), ratio);
}

void PictureBox::drawCircle(QPainter& painter, const Shape& s) const {
    const qreal ratio = DevicePixelRatio(painter);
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

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    lastRefusal_ = paintDirect(painter, event->region());
    if (lastRefusal_ != DirectRefusal::None) paintContent(painter, event->region(), true);
    paintOutlines(painter);
}

void PictureBox::setRinged(int id, bool ringed) {
    const auto it = std::find(ringed_.begin(), ringed_.end(), id);
    if ((it != ringed_.end()) == ringed) return;
    if (ringed)
        ringed_.push_back(id);
    else
        ringed_.erase(it);
    shapesChanged_ = true;
}

bool PictureBox::ringed(int id) const {
    return std::find(ringed_.begin(), ringed_.end(), id) != ringed_.end();
}

void PictureBox::setFramedShape(int id) {
    if (framed_ == id) return;
    framed_ = id;
    shapesChanged_ = true;
}

void PictureBox::paintOutlines(QPainter& painter) const {
    if (ringed_.empty() && framed_ < 0) return;
    const double tpp = TwipsPerPixel();
    const auto boxOf = [this, tpp](int id) {
        const Shape& s = shapes_[static_cast<std::size_t>(id)];
        return QRectF(s.left / tpp, s.top / tpp, s.width / tpp, s.height / tpp);
    };
    const auto visible = [this](int id) {
        return id >= 0 && id < shapeCount() && shapes_[static_cast<std::size_t>(id)].visible;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int id : ringed_) {
        if (!visible(id)) continue;
        // Black outside white: seen on the white box and on the blue particles alike.
        const QRectF box = boxOf(id);
        painter.setPen(QPen(QColor(255, 255, 255), 1.5));
        painter.drawEllipse(box.adjusted(-1.5, -1.5, 1.5, 1.5));
        painter.setPen(QPen(QColor(0, 0, 0), 2));
        painter.drawEllipse(box.adjusted(-3, -3, 3, 3));
    }
    if (visible(framed_)) {
        const QRectF frame = boxOf(framed_).adjusted(-5, -5, 5, 5);
        painter.setPen(QPen(QColor(255, 255, 255), 4));
        painter.drawRect(frame);
        painter.setPen(QPen(QColor(0, 0, 0), 2, Qt::DashLine));
        painter.drawRect(frame);
    }
    painter.restore();
}

DirectRefusal PictureBox::paintDirect(QPainter& painter, const QRegion& region) const {
    const DirectTarget target = DirectTargetOf(painter, picture_, size());
    if (target.refusal != DirectRefusal::None) return target.refusal;
    const double tpp = TwipsPerPixel();
    placed_.clear();
    for (int id : stacking_) {
        const Shape& s = shapes_[static_cast<std::size_t>(id)];
        if (!s.visible) continue;
        QPoint at;
        if (const Disc* disc = discImage(s, 1, tpp, at))
            placed_.push_back({disc, at});
        else if (!(reachAt(s, 1, tpp) & rect()).isEmpty())
            return DirectRefusal::NotADisc;
    }
    PaintDirect(painter, target, picture_, region, placed_);
    return DirectRefusal::None;
}

void PictureBox::paintContent(QPainter& painter, const QRegion& region, bool cull) const {
    const qreal ratio = DevicePixelRatio(painter);
    const QImage& picture = pictureAt(ratio);
    for (const QRect& r : region) {
        painter.drawImage(
            QRectF(r), picture,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    // Only a paint of part of the box passes over the shapes it leaves alone.
    cull = cull && !(region.rectCount() == 1 && region.boundingRect().contains(rect()));
    const double tpp = TwipsPerPixel();
    QColor pen, brush;
    for (int id : stacking_) {
        const Shape& s = shapes_[static_cast<std::size_t>(id)];
        if (!s.visible || (cull && !region.intersects(reachAt(s, ratio, tpp)))) continue;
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
    paintOutlines(painter);
    return image;
}

}  // namespace orvanel
