// A picture box: a background image that drawing goes into, and above it a list of light
// shapes (circles and rectangles) painted in their stacking order. Coordinates are twips.
// Circles stand on whole device pixels and are copied from a disc image made once per size,
// colours and pixel ratio; a repaint after shapes changed covers the whole box.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/direct_paint.h"
#include "platform/disc_cache.h"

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

    // Shapes: ids are their creation order; a new shape is stacked in front. The setters keep
    // the change for the next updateShapes().
    int addShape(ShapeKind kind);
    const Shape& shape(int id) const { return shapes_[static_cast<std::size_t>(id)]; }
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    void setShapeSize(int id, float width, float height);
    void moveShape(int id, float left, float top);
    void setShapeVisible(int id, bool visible);
    void setShapeColors(int id, QColor fill, QColor border);
    // 0 brings the shape to the front of the box's shapes, 1 sends it to the back.
    void zOrder(int id, int position);
    // Shape ids from back to front.
    const std::vector<int>& stacking() const { return stacking_; }
    // Asks for a repaint if a shape changed since the last call.
    void updateShapes();

    // Marks drawn above every shape, so a shape stands out by more than its colour: a ring
    // around any number of shapes, and a dashed square frame (a keyboard cursor) around one
    // shape or none (-1).
    void setRinged(int id, bool ringed);
    bool ringed(int id) const;
    void setFramedShape(int id);
    int framedShape() const { return framed_; }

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
    // Why the last paint was not done by plain copies into the window's image; None if it was.
    DirectRefusal lastRefusal() const { return lastRefusal_; }

    // Where a circle of the shape's geometry stands, in device pixels at the given pixel
    // ratio: its box rounded to whole pixels. Empty for a place that is not a finite number.
    QRect circleBox(const Shape& shape, qreal pixelRatio) const;
    // A circle drawn into `painter` the way a shape is drawn: from its disc image.
    void drawCircle(QPainter& painter, const Shape& shape) const;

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
    Shape& changing(int id);
    // The region painted by plain copies; a refusal, with nothing drawn, where it cannot be.
    DirectRefusal paintDirect(QPainter& painter, const QRegion& region) const;
    // The region painted through the painter; `cull` skips the shapes wholly outside it.
    void paintContent(QPainter& painter, const QRegion& region, bool cull) const;
    void paintOutlines(QPainter& painter) const;
    // The kept image of a circle and where it goes in device pixels; none for another shape or
    // a disc too large to keep.
    const Disc* discImage(const Shape& shape, qreal pixelRatio, double tpp, QPoint& at) const;
    // Everything a shape may paint, in widget pixels, at the given pixel ratio: for a kept disc,
    // the pixels it inks.
    QRect reachAt(const Shape& shape, qreal pixelRatio, double tpp) const;
    const QImage& pictureAt(qreal pixelRatio) const;
    void pictureChanged();
    QPointF toPixels(double x, double y) const;

    std::vector<Shape> shapes_;
    std::vector<int> stacking_;
    std::vector<int> ringed_;
    int framed_ = -1;
    bool shapesChanged_ = false;
    DirectRefusal lastRefusal_ = DirectRefusal::None;
    mutable DiscCache discs_;
    // Scratch of the paint by copies, kept to spare an allocation on every paint.
    mutable std::vector<PlacedDisc> placed_;
    mutable QImage scaledPicture_;  // the picture at a pixel ratio other than 1
    mutable bool scaledPictureStale_ = true;
    QImage picture_;
    QColor backColor_{255, 255, 255};
    QColor fillColor_{0, 0, 0};
    double widthTwips_ = 0, heightTwips_ = 0;
};

}  // namespace orvanel
