// A filled shape standing directly on a window (thermometer parts, accent bars), placed in twips.
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/twips.h"

namespace orvanel {

class ShapeWidget : public QWidget {
  public:
    enum class Kind { Rectangle, Oval };
    ShapeWidget(Kind kind, QColor fill, QWidget* parent);

    void setFillColor(QColor color);
    QColor fillColor() const { return fill_; }
    void setBorderColor(QColor color);  // invalid colour: no outline
    // Geometry in twips; the values are kept as set so that later arithmetic reads them back.
    void setLeftTwips(double v);
    void setTopTwips(double v);
    void setWidthTwips(double v);
    void setHeightTwips(double v);
    void setTwips(const TwipsGeometry& g);
    const TwipsGeometry& twips() const { return twips_; }
    double leftTwips() const { return twips_.left; }
    double topTwips() const { return twips_.top; }
    double widthTwips() const { return twips_.width; }
    double heightTwips() const { return twips_.height; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    Kind kind_;
    QColor fill_, border_;
    TwipsGeometry twips_;
};

}  // namespace orvanel
