// The container picture, checked by pixel colours at chosen points (twips at 15 a pixel).
#include <gtest/gtest.h>

#include "platform/twips.h"
#include "tests/support/lab_fixture.h"

namespace orvanel {
namespace {

const QRgb kFront = qRgb(255, 255, 180);
const QRgb kTop = qRgb(255, 245, 180);
const QRgb kRight = qRgb(255, 235, 180);
const QRgb kEdge = qRgb(255, 50, 200);
const QRgb kBackground = qRgb(255, 255, 255);

struct Point {
    double x, y;
    QRgb colour;
    const char* what;
};

class ContainerPicture : public testing::LabFixture {
  protected:
    void Expect(const std::vector<Point>& points) {
        const QImage& picture = lab->Caja->picture();
        for (const Point& p : points) {
            const int px = TwipsToPixels(p.x), py = TwipsToPixels(p.y);
            // A line may fall on the neighbouring pixel; faces are checked exactly.
            const int reach = p.colour == kEdge ? 1 : 0;
            bool found = false;
            for (int dx = -reach; dx <= reach; ++dx)
                for (int dy = -reach; dy <= reach; ++dy)
                    found = found || picture.pixel(px + dx, py + dy) == p.colour;
            EXPECT_TRUE(found) << p.what << " at " << px << "," << py << ": " << std::hex
                               << picture.pixel(px, py);
        }
    }
};

TEST_F(ContainerPicture, DefaultCube) {
    Expect({
        {3000, 5000, kFront, "front face"},
        {6000, 3000, kFront, "front face, right of the back left edge"},
        {4000, 800, kTop, "top face"},
        {900, 1500, kTop, "top face, left of the back left edge"},
        {8000, 4000, kRight, "right face"},
        {7500, 7600, kRight, "right face below the back bottom edge"},
        {200, 200, kBackground, "outside, above the top-left depth edge"},
        {8700, 8700, kBackground, "outside, below the right face"},
        {4000, 7010, kEdge, "hidden back bottom edge across the front face"},
        {1760, 4000, kEdge, "hidden back left edge across the front face"},
        {1000, 7770, kEdge, "hidden bottom-left depth edge"},
    });
}

TEST_F(ContainerPicture, SmallestCubeAfterAVolumeChange) {
    lab->HScrollVolum->setValue(1200);
    EXPECT_EQ(lab->Caja->picture().width(), 100);
    Expect({
        {600, 900, kFront, "front face"},
        {700, 150, kTop, "top face"},
        {200, 200, kTop, "second top seed"},
        {1400, 800, kRight, "right face"},
        {60, 60, kBackground, "outside"},
    });
}

}  // namespace
}  // namespace orvanel
