#include "common/screen_scale.h"

#include <gtest/gtest.h>

#include <utility>

namespace orvanel {
namespace {

TEST(ScaleForWidth, ThresholdsAreExclusive) {
    const std::pair<double, float> cases[] = {{16000, 1},          {14000, 1}, {16000.5, 1.125f},
                                              {13999.5, 0.78125f}, {15360, 1}, {19200, 1.125f}};
    for (const auto& [width, scale] : cases) {
        const ScreenScale s = ScaleForWidth(width);
        EXPECT_EQ(s.screenScale, scale) << width;
        EXPECT_EQ(s.screenScaled, scale != 1) << width;
    }
}

}  // namespace
}  // namespace orvanel
