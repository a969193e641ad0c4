// What a window's own image holds under a widget once the pending paints are done: the pixels
// the window system is given, as opposed to a fresh drawing of the widget.
#pragma once

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace orvanel::testing {

// The device pixels of the window's image that the widget's logical place touches: at a pixel
// ratio that is not whole, a widget at an odd place starts and ends halfway into a pixel.
inline QRect DevicePlace(const QWidget& widget, qreal pixelRatio) {
    const QPointF at = widget.mapTo(widget.window(), QPoint());
    return QRectF(at * pixelRatio, QSizeF(widget.size()) * pixelRatio).toAlignedRect();
}

// Null where the window has no image of its own.
inline QImage HeldByWindow(const QWidget& widget) {
    QCoreApplication::processEvents();
    QBackingStore* store = widget.backingStore();
    if (store == nullptr || store->paintDevice()->devType() != QInternal::Image) return QImage();
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    QImage held = image->copy(DevicePlace(widget, image->devicePixelRatio()))
                      .convertToFormat(QImage::Format_RGB32);
    held.setDevicePixelRatio(image->devicePixelRatio());
    return held;
}

// The same pixels from the whole window drawn afresh.
inline QImage DrawnAfresh(const QWidget& widget) {
    const QImage window = widget.window()->grab().toImage();
    QImage drawn = window.copy(DevicePlace(widget, window.devicePixelRatio()))
                       .convertToFormat(QImage::Format_RGB32);
    drawn.setDevicePixelRatio(window.devicePixelRatio());
    return drawn;
}

}  // namespace orvanel::testing
