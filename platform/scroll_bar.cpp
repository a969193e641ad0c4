#include "platform/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "platform/accessibility.h"

namespace orvanel {
namespace {

// Against the light troughs of the styles (luminance above 0.7): more than 4:1.
const QColor kThumb(96, 96, 96);

}  // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // Qt's scroll bars take no focus; the keys they already answer need it.
    setFocusPolicy(Qt::StrongFocus);
    InstallAccessibleFactory();
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's scroll bars step away from the Left or Right arrow pressed (a horizontal bar's thumb
    // runs against the arrow); here Left goes towards the minimum, as Up does.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const bool towardsMaximum = (event->key() == Qt::Key_Right) != isRightToLeft();
        triggerAction(towardsMaximum ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    QPainter p(this);
    // The styles draw the thumb in a grey close to its trough's: it is drawn again in a dark
    // grey that stands out at more than 3:1, whatever the style.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (thumb.isValid() && isEnabled()) {
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(kThumb);
        p.drawRect(QRectF(thumb).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (!hasFocus()) return;
    // The styles draw no focus on a scroll bar: a frame in the selection colour, two pixels wide,
    // inside the bar's edge.
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace orvanel
