#include "launcher/menu/mouse_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvanel {

MouseLabel::MouseLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setContentsMargins(1, 1, 1, 1);
}

void MouseLabel::setSingleBorder(bool on) {
    border_ = on;
    setProperty("BorderStyle", on ? 1 : 0);
    update();
}

void MouseLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!border_) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MouseLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseMove) onMouseMove();
}

void MouseLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void MouseLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    event->accept();
}

void MouseLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && onClick) onClick();
}

Backdrop::Backdrop(QColor backColor, QPixmap picture, QWidget* parent)
    : QWidget(parent), backColor_(backColor), picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    p.drawPixmap(0, 0, picture_);
}

void Backdrop::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseMove) onMouseMove();
}

void BorderedPictureBox::paintEvent(QPaintEvent* event) {
    PictureBox::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace orvanel
