// The platform's scroll bar: a tab stop that the arrow keys move by its small step and Page Up
// and Page Down by its large step, with its focus drawn around it. Left, Up and Page Up go
// towards the minimum (the left or top end), Right, Down and Page Down towards the maximum.
#pragma once

#include <QScrollBar>
#include <QString>
#include <functional>

namespace orvanel {

class ScrollBar : public QScrollBar {
  public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    // What the bar sets, for assistive technology: the quantity at a bar value, the bar value
    // nearest a quantity, and the quantity as spoken, with its unit. Without them the bar
    // value itself is read.
    struct Quantity {
        std::function<double(int)> of;
        std::function<int(double)> barValue;
        std::function<QString(int)> text;
    };
    void setAccessibleQuantity(Quantity quantity) { quantity_ = std::move(quantity); }
    const Quantity& accessibleQuantity() const { return quantity_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Quantity quantity_;
};

}  // namespace orvanel
