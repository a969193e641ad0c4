// Widgets of the menu window that report mouse moves and clicks to the window's handlers.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>

#include "platform/picture_box.h"

namespace orvanel {

// A label whose moves and clicks (press and release inside it) go to callbacks; tracks the
// mouse without a button held.
class MouseLabel : public QLabel {
  public:
    explicit MouseLabel(QWidget* parent);
    std::function<void()> onMouseMove, onClick;
    // A single-line border inside the label's edge; its room is kept when it is off, so the
    // label neither grows nor moves its text.
    void setSingleBorder(bool on);
    bool singleBorder() const { return border_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click makes no click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
    bool border_ = false;
};

// The window's client area: its back colour with the background picture unscaled from the
// top-left corner; reports mouse moves over itself and over shapes standing on it.
class Backdrop : public QWidget {
  public:
    Backdrop(QColor backColor, QPixmap picture, QWidget* parent);
    std::function<void()> onMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QColor backColor_;
    QPixmap picture_;
};

// A picture box with a single-line border drawn over its edge.
class BorderedPictureBox : public PictureBox {
  public:
    using PictureBox::PictureBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanel
