#include "platform/shape_widget.h"

#include <QPainter>

#include "platform/twips.h"

namespace orvanel {

ShapeWidget::ShapeWidget(Kind kind, QColor fill, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), border_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setFillColor(QColor color) {
    fill_ = color;
    update();
}
void ShapeWidget::setBorderColor(QColor color) {
    border_ = color;
    update();
}
void ShapeWidget::setLeftTwips(double v) { twips_.left = v, place(); }
void ShapeWidget::setTopTwips(double v) { twips_.top = v, place(); }
void ShapeWidget::setWidthTwips(double v) { twips_.width = v, place(); }
void ShapeWidget::setHeightTwips(double v) { twips_.height = v, place(); }
void ShapeWidget::setTwips(const TwipsGeometry& g) { twips_ = g, place(); }

void ShapeWidget::place() { setGeometry(TwipsRect(twips_)); }

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, kind_ == Kind::Oval);
    p.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
    p.setBrush(fill_);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Kind::Oval)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

}  // namespace orvanel
