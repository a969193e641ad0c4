#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "platform/flood_fill.h"
#include "platform/twips.h"

namespace orvanel {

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

void PictureBox::setShapeSize(int id, float width, float height) {
    shape(id).width = width;
    shape(id).height = height;
}

void PictureBox::moveShape(int id, float left, float top) {
    shape(id).left = left;
    shape(id).top = top;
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
    }
}

void PictureBox::setBackColor(QColor color) {
    backColor_ = color;
    clearPicture();
}

void PictureBox::clearPicture() {
    picture_.fill(backColor_);
    update();
}

QPointF PictureBox::toPixels(double x, double y) const {
    const double tpp = TwipsPerPixel();
    return {x / tpp, y / tpp};
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, QColor color, int width) {
    QPainter p(&picture_);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    update();
}

void PictureBox::drawFilledBox(double x1, double y1, double x2, double y2, QColor border,
                               int width) {
    QPainter p(&picture_);
    p.setPen(QPen(border, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fillColor_);
    p.drawRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)));
    update();
}

void PictureBox::floodFill(double x, double y) {
    const double tpp = TwipsPerPixel();
    FloodFill(picture_, static_cast<int>(RoundHalfEven(x / tpp)),
              static_cast<int>(RoundHalfEven(y / tpp)), fillColor_);
    update();
}

void PictureBox::paintContent(QPainter& painter) const {
    painter.drawImage(0, 0, picture_);
    const double tpp = TwipsPerPixel();
    for (int id : stacking_) {
        const Shape& s = shapes_[static_cast<std::size_t>(id)];
        if (!s.visible) continue;
        const QRectF r(s.left / tpp, s.top / tpp, s.width / tpp, s.height / tpp);
        painter.setPen(QPen(s.borderColor, 1));
        painter.setBrush(s.fillColor);
        if (s.kind == ShapeKind::Circle)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintContent(painter);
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
    paintContent(painter);
    return image;
}

}  // namespace orvanel
