#include "platform/direct_paint.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace orvanel {

qreal DevicePixelRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    return (device != nullptr ? device : painter.device())->devicePixelRatio();
}

DirectTarget DirectTargetOf(QPainter& painter, const QImage& picture, QSize boxSize) {
    DirectTarget target;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    if (DevicePixelRatio(painter) != 1) {
        target.refusal = DirectRefusal::PixelRatio;
    } else if (device == nullptr || device->devType() != QInternal::Image) {
        target.refusal = DirectRefusal::OtherDevice;
    } else if (toDevice.type() > QTransform::TxTranslate ||
               toDevice.dx() != std::floor(toDevice.dx()) ||
               toDevice.dy() != std::floor(toDevice.dy())) {
        target.refusal = DirectRefusal::Transformed;
    } else if (const auto* image = static_cast<QImage*>(device);
               image->format() != QImage::Format_RGB32 &&
               image->format() != QImage::Format_ARGB32_Premultiplied) {
        target.refusal = DirectRefusal::ImageFormat;
    } else if (picture.size() != boxSize) {
        target.refusal = DirectRefusal::PictureSize;
    } else {
        target.image = static_cast<QImage*>(device);
        target.offset = QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    }
    return target;
}

void PaintDirect(QPainter& painter, const DirectTarget& target, const QImage& picture,
                 const QRegion& region, const std::vector<PlacedDisc>& discs) {
    const QPoint offset = target.offset;
    QRegion area = region & picture.rect() & target.image->rect().translated(-offset);
    const QRegion clip = painter.paintEngine()->systemClip();
    if (!clip.isEmpty()) area &= clip.translated(-offset);
    // One detach at most, then plain addresses.
    uchar* bits = target.image->bits();
    const qsizetype stride = target.image->bytesPerLine();
    const uchar* source = picture.constBits();
    const qsizetype sourceStride = picture.bytesPerLine();
    constexpr auto kPixel = qsizetype(sizeof(QRgb));
    for (const QRect& r : area) {
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(bits + (y + offset.y()) * stride + (r.left() + offset.x()) * kPixel,
                        source + y * sourceStride + r.left() * kPixel, bytes);
        }
        const QRect inImage = r.translated(offset);
        for (const PlacedDisc& p : discs) p.disc->blendOnto(bits, stride, p.at + offset, inImage);
    }
}

}  // namespace orvanel
