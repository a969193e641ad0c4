// What a window's own image holds under a widget once the pending paints are done: the pixels
// the window system is given, as opposed to a fresh drawing of the widget.
#pragma once

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace orvanel::testing {

// Null where the window has no image of its own.
inline QImage HeldByWindow(const QWidget& widget) {
    QCoreApplication::processEvents();
    QBackingStore* store = widget.backingStore();
    if (store == nullptr || store->paintDevice()->devType() != QInternal::Image) return QImage();
    return static_cast<QImage*>(store->paintDevice())
        ->copy(QRect(widget.mapTo(widget.window(), QPoint()), widget.size()))
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace orvanel::testing
