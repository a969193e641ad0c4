#include "platform/flood_fill.h"

#include <vector>

namespace orvanel {

namespace {

// Queues one seed for each run of target pixels of row y between left and right.
void QueueRuns(const QImage& image, int y, int left, int right, QRgb target,
               std::vector<QPoint>& stack) {
    if (y < 0 || y >= image.height()) return;
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x <= right; ++x) {
        if (row[x] == target && (x == left || row[x - 1] != target)) stack.push_back({x, y});
    }
}

}  // namespace

void FloodFill(QImage& image, int seedX, int seedY, QColor fill) {
    if (seedX < 0 || seedY < 0 || seedX >= image.width() || seedY >= image.height()) return;
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb target = image.pixel(seedX, seedY);
    const QRgb replacement = fill.rgb();
    if (target == replacement) return;
    const int w = image.width();
    // Scanline fill: each popped seed fills its whole run, then queues the rows above and below.
    std::vector<QPoint> stack{{seedX, seedY}};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(s.y()));
        if (row[s.x()] != target) continue;
        int left = s.x(), right = s.x();
        while (left > 0 && row[left - 1] == target) --left;
        while (right < w - 1 && row[right + 1] == target) ++right;
        for (int x = left; x <= right; ++x) row[x] = replacement;
        QueueRuns(image, s.y() - 1, left, right, target, stack);
        QueueRuns(image, s.y() + 1, left, right, target, stack);
    }
}

}  // namespace orvanel
