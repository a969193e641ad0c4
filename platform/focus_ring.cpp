#include "platform/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "platform/scroll_bar.h"

namespace orvanel {
namespace {

constexpr int kWidth = 2;

}  // namespace

FocusRing::FocusRing(QWidget* container) : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Drawing only: not a control of its own for assistive technology.
    setAccessibleName(QString());
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
    if (target_) target_->removeEventFilter(this);
    target_ = nullptr;
    // Scroll bars draw their own focus.
    if (!focused || !parentWidget()->isAncestorOf(focused) || qobject_cast<QScrollBar*>(focused)) {
        hide();
        return;
    }
    // A view's viewport takes the focus for its view: the ring goes around the whole view.
    QWidget* around = focused;
    if (focused->focusProxy() == nullptr && focused->parentWidget() &&
        focused->parentWidget()->focusProxy() == focused) {
        around = focused->parentWidget();
    }
    target_ = around;
    target_->installEventFilter(this);
    place();
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    const QPoint at = target_->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(
        QRect(at, target_->size()).adjusted(-kWidth - 1, -kWidth - 1, kWidth + 1, kWidth + 1));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(color(), kWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}

}  // namespace orvanel
