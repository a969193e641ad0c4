// The platform's scroll bar: a tab stop that the arrow keys move by its small step and Page Up
// and Page Down by its large step, with its focus drawn around it. Left, Up and Page Up go
// towards the minimum (the left or top end), Right, Down and Page Down towards the maximum.
#pragma once

#include <QScrollBar>

namespace orvanel {

class ScrollBar : public QScrollBar {
  public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orvanel
