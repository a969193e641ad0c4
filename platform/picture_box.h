// A picture box: a background image that drawing goes into, and above it a list of light
// shapes (circles and rectangles) painted in their stacking order. Coordinates are twips.
// Circles stand on whole device pixels and are copied from a disc image made once per size,
// colours and pixel ratio; a repaint after moving shapes covers only what they left and reach.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <unordered_map>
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
    // A shape changed through this reference is repainted by the next update() of the whole
    // box; updateShapes() then repaints the whole box too.
    Shape& shape(int id) {
        wholeBoxChanged_ = true;
        return shapes_[static_cast<std::size_t>(id)];
    }
    const Shape& shape(int id) const { return shapes_[static_cast<std::size_t>(id)]; }
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    void setShapeSize(int id, float width, float height);
    void moveShape(int id, float left, float top);
    // Asks for the repaint of the places that the shapes moved or resized since the last call
    // have left and now take.
    void updateShapes();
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
    // How many paints wiped and drew only the places that discs moved from and to.
    int paintsByPlaces() const { return paintsByPlaces_; }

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
    struct DiscKey {
        int width, height;
        QRgb fill, border;
        int ratioMilli;
        bool operator==(const DiscKey&) const = default;
    };
    struct DiscKeyHash {
        std::size_t operator()(const DiscKey& k) const;
    };
    // A kept disc image, and per row the columns it inks and within them its longest opaque
    // run, which a copy may take whole instead of blending pixel by pixel; `inked` bounds
    // the pixels it changes.
    struct Disc {
        struct Row {
            int begin = 0, end = 0, solidBegin = 0, solidEnd = 0;
        };
        QImage image;
        std::vector<Row> rows;
        QRect inked;
    };
    // A disc image and where it goes, in device pixels.
    struct Placed {
        const Disc* disc;
        QPoint at;
    };
    // The image a painter at whole pixels draws into, and the box's place in it; none for
    // another device or a painter that scales.
    QImage* directImage(QPainter& painter, QPoint& offset) const;
    // The paint after ticks that only moved kept discs, when the window's image still holds
    // the last paint everywhere else: the places the discs left and took are wiped back to the
    // picture and the discs drawn again. False, with nothing drawn, where it cannot.
    bool copyPlaces(QPainter& painter, const QRegion& region, const QRegion& over);
    // What other widgets paint over the box: its visible children and the widgets above it;
    // all of the box where an ancestor cuts it.
    QRegion paintedOver() const;
    // Keeps, for the next paint, where a shape that moved stood and now stands.
    void notePlaces(int id, const QRect& before, const QRect& after);
    // Paints the region; `cull` skips the shapes that lie wholly outside it.
    void paintContent(QPainter& painter, const QRegion& region, bool cull) const;
    // The same for a painter on an image at whole pixels, with plain copies of the picture and
    // the disc images rather than the painter's clipping; false where it cannot.
    bool copyContent(QPainter& painter, const QRegion& region) const;
    // The kept image of a circle and where it goes in device pixels; none for another shape or
    // a disc too large to keep.
    const Disc* discImage(const Shape& shape, qreal pixelRatio, double tpp, QPoint& at) const;
    const QImage& pictureAt(qreal pixelRatio) const;
    const Disc& discFor(const DiscKey& key, qreal pixelRatio) const;
    Disc makeDisc(const DiscKey& key, qreal pixelRatio) const;
    // Everything a shape may paint, in widget pixels, at the given pixel ratio: for a kept disc,
    // the pixels it inks.
    QRect reachAt(const Shape& shape, qreal pixelRatio, double tpp) const;
    // circleBox() at a scale of device pixels per twip.
    QRect circleBoxAt(const Shape& shape, double scale) const;
    void noteChange(int id);
    void pictureChanged();
    QPointF toPixels(double x, double y) const;

    std::vector<Shape> shapes_;
    std::vector<int> stacking_;
    qreal ratio_ = 1;           // the pixel ratio of the last paint
    std::vector<QRect> reach_;  // per shape: its reach when it last stood still
    std::vector<char> moved_;   // per shape: moved or resized since the last updateShapes()
    std::vector<int> movedIds_;
    std::vector<QRect> uncovered_;  // places that moved shapes have left
    bool wholeBoxChanged_ = false;
    mutable std::unordered_map<DiscKey, Disc, DiscKeyHash> discs_;
    // The last disc looked up: the shapes of a box mostly share one.
    mutable DiscKey lastKey_{};
    mutable const Disc* lastDisc_ = nullptr;
    // Scratch of the paint by copies, kept to spare allocations on every tick: the shapes
    // per row of tiles, back to front.
    mutable std::vector<Placed> placed_, sorted_;
    mutable std::vector<int> rowStart_, rowOf_, next_;
    // Scratch of updateShapes().
    std::vector<QRect> runs_;
    std::vector<char> dirty_;
    // Since the last paint: the places that moved shapes left and took, the shapes, and the
    // region asked for; what other widgets covered at the last paint.
    std::vector<QRect> places_;
    bool placesKept_ = true;
    std::vector<char> movedSincePaint_;
    std::vector<int> movedSincePaintIds_;
    QRegion requested_;
    QRegion paintedOverBefore_;
    int paintsByPlaces_ = 0;
    mutable QImage scaledPicture_;  // the picture at a pixel ratio other than 1
    mutable bool scaledPictureStale_ = true;
    QImage picture_;
    QColor backColor_{255, 255, 255};
    QColor fillColor_{0, 0, 0};
    double widthTwips_ = 0, heightTwips_ = 0;
};

}  // namespace orvanel
