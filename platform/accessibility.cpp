#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <cmath>

#include "platform/scroll_bar.h"

namespace orvanel {
namespace {

const char* const kRoleProperty = "orvanelAccessibleRole";

// A scroll bar whose value is read as the quantity it sets, in the quantity's own units, so a
// screen reader says "39" for the bar of 39 K; the value text carries the unit.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ScrollBarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    ScrollBar* bar() const { return static_cast<ScrollBar*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const ScrollBar::Quantity& q = bar()->accessibleQuantity();
            return q.text ? q.text(bar()->value()) : QString::number(bar()->value());
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return quantityAt(bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        const ScrollBar::Quantity& q = bar()->accessibleQuantity();
        const double v = value.toDouble();
        bar()->setValue(q.barValue ? q.barValue(v) : static_cast<int>(std::lround(v)));
    }
    QVariant maximumValue() const override {
        return std::max(quantityAt(bar()->minimum()), quantityAt(bar()->maximum()));
    }
    QVariant minimumValue() const override {
        return std::min(quantityAt(bar()->minimum()), quantityAt(bar()->maximum()));
    }
    QVariant minimumStepSize() const override { return 1; }

  private:
    double quantityAt(int barValue) const {
        const ScrollBar::Quantity& q = bar()->accessibleQuantity();
        return q.of ? q.of(barValue) : barValue;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* bar = dynamic_cast<ScrollBar*>(widget)) return new ScrollBarAccessible(bar);
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    // A window made of a plain widget would be told as a filler: it is a window, or a dialog
    // where it has a dialog's frame.
    if (widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject) {
        return new QAccessibleWidget(
            widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    InstallAccessibleFactory();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    SetAccessibleRole(this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A reader speaks the notification's label; a pixel of room keeps it "showing".
    text_ = new QLabel(this);
    text_->setGeometry(0, 0, 1, 1);
    text_->setStyleSheet(QStringLiteral("color: transparent; background: transparent;"));
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& text) {
    last_ = text;
    ++count_;
    hide();
    text_->setText(text);
    setAccessibleName(text);
    show();
}

}  // namespace orvanel
