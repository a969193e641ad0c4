// A ring drawn around whichever control inside a container has the keyboard focus, for the
// controls whose style draws no focus or one too faint to see: dark blue, two pixels, at more
// than 3:1 against the light and the white backgrounds of the windows.
#pragma once

#include <QPointer>
#include <QWidget>

namespace orvanel {

class FocusRing : public QWidget {
  public:
    // Follows the focus among the descendants of `container`, and lives in it.
    explicit FocusRing(QWidget* container);

    static QColor color() { return {0, 0, 160}; }
    // The control the ring is drawn around now; null when it is hidden.
    QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow(QWidget* focused);
    void place();
    QPointer<QWidget> target_;
};

}  // namespace orvanel
