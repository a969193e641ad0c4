// A picture box: a background image that drawing goes into, and above it a list of light
// shapes (circles and rectangles) painted in their stacking order. Coordinates are twips.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace orvanel {

class PictureBox : public QWidget {
  public:
    enum class ShapeKind { Circle, Rectangle };
    struct Shape {
        ShapeKind kind = ShapeKind::Circle;
        QColor fillColor{0, 0, 255};
        QColor borderColor{0, 0, 255};
        float left = 0, top = 0, width = 255, height = 255;
        bool visible = false;
    };

    explicit PictureBox(QWidget* parent = nullptr);

    // Shapes: ids are their creation order; a new shape is stacked in front.
    int addShape(ShapeKind kind);
    Shape& shape(int id) { return shapes_[static_cast<std::size_t>(id)]; }
    const Shape& shape(int id) const { return shapes_[static_cast<std::size_t>(id)]; }
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    void setShapeSize(int id, float width, float height);
    void moveShape(int id, float left, float top);
    // 0 brings the shape to the front of the box's shapes, 1 sends it to the back.
    void zOrder(int id, int position);
    // Shape ids from back to front.
    const std::vector<int>& stacking() const { return stacking_; }

    // Size of the box in twips; the picture keeps what fits and grows with the back colour.
    void setSizeTwips(double width, double height);
    double widthTwips() const { return widthTwips_; }
    double heightTwips() const { return heightTwips_; }

    void setBackColor(QColor color);
    QColor backColor() const { return backColor_; }
    // Empties the picture to the back colour.
    void clearPicture();
    const QImage& picture() const { return picture_; }

    // Drawing into the picture, in twips. Line widths are pixels.
    void setFillColor(QColor color) { fillColor_ = color; }
    QColor fillColor() const { return fillColor_; }
    void drawLine(double x1, double y1, double x2, double y2, QColor color, int width);
    // Outlined box filled with the current fill colour.
    void drawFilledBox(double x1, double y1, double x2, double y2, QColor border, int width);
    void floodFill(double x, double y);

    // The widget as drawn now, for tests and screenshots.
    QImage render() const;

    // Mouse events with the pointer position in twips of the box.
    using MouseHandler =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, double, double)>;
    MouseHandler onMouseDown, onMouseUp, onMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The second press of a double click is a double click, not another press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void paintContent(QPainter& painter) const;
    QPointF toPixels(double x, double y) const;

    std::vector<Shape> shapes_;
    std::vector<int> stacking_;
    QImage picture_;
    QColor backColor_{255, 255, 255};
    QColor fillColor_{0, 0, 0};
    double widthTwips_ = 0, heightTwips_ = 0;
};

}  // namespace orvanel
