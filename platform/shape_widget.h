// A filled shape standing directly on a window (thermometer parts, accent bars), placed in twips.
#pragma once

#include <QColor>
#include <QWidget>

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
    double leftTwips() const { return left_; }
    double topTwips() const { return top_; }
    double widthTwips() const { return width_; }
    double heightTwips() const { return height_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    Kind kind_;
    QColor fill_, border_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace orvanel
