#include "lab/window/container.h"

namespace orvanel {

void DrawContainerInto(PictureBox& pic, float W, float H, float ox, float oy, float i) {
    const QColor edge(255, 50, 200);
    const double w = W, h = H, x = ox, y = oy, in = i;
    // The front face is filled before any other edge is drawn, so the hidden edges drawn later
    // cross it and the box reads as transparent.
    pic.drawFilledBox(in, y + in, w + in, h + y - 2 * in, edge, 2);
    pic.setFillColor(QColor(255, 255, 180));
    pic.floodFill(10 * in, 10 * in + y);
    pic.drawLine(in, y + in, x + in, in, edge, 2);
    pic.drawLine(x + in, in, x + in + w, in, edge, 2);
    pic.drawLine(w + in, y + in, x + in + w, in, edge, 2);
    pic.drawLine(x + w - in, in, x + w - in, h + in, edge, 2);
    pic.drawLine(w + in, h + y - 2 * in, x + w - in, h + in, edge, 2);
    pic.drawLine(in, h + in + y, x + in, h + in, edge, 1);
    pic.drawLine(x + in, h + in, x + in, in, edge, 1);
    pic.drawLine(x + in, h + in, x + in + w, h + in, edge, 1);
    pic.setFillColor(QColor(255, 245, 180));
    pic.floodFill(10 * in + x, 25 * in);
    pic.floodFill(20 * in, y - 10 * in);
    pic.setFillColor(QColor(255, 235, 180));
    pic.floodFill(0.9 * (x + w), 0.5 * h);
    pic.floodFill(0.9 * (x + w), 0.1 * y + h);
}

}  // namespace orvanel
