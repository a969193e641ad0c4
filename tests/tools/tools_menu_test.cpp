#include "lab/tools/tools_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanel {
namespace {

struct CountStep {
    char item;  // '+' "Augmentar", '-' "Disminuir", 'P' "Predeterminat"
    float count;
    bool increaseEnabled, decreaseEnabled;
    std::string checked;  // which of P, +, - carry the check mark
};

std::string Checked(const CountMenu& m) {
    return std::string(m.defaultChecked ? "P" : "") + (m.increaseChecked ? "+" : "") +
           (m.decreaseChecked ? "-" : "");
}

void Play(std::int16_t start, const std::vector<CountStep>& steps) {
    CountMenu menu;
    menu.requestedCount = start;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const CountStep& s = steps[n];
        if (s.item == '+')
            IncreaseCount(menu);
        else if (s.item == '-')
            DecreaseCount(menu);
        else
            RestoreDefaultCount(menu, start);
        EXPECT_EQ(menu.requestedCount, s.count) << "step " << n;
        EXPECT_EQ(menu.increaseEnabled, s.increaseEnabled) << "step " << n;
        EXPECT_EQ(menu.decreaseEnabled, s.decreaseEnabled) << "step " << n;
        EXPECT_EQ(Checked(menu), s.checked) << "step " << n;
    }
}

TEST(CountMenu, From343UpDisablesIncreaseAndDownEnablesItAgain) {
    Play(343, {{'+', 393, false, true, "+"},
               {'-', 343, true, true, "-"},
               {'-', 293, true, true, "-"},
               {'P', 343, true, true, "P"}});
}

TEST(CountMenu, From125InFiftiesUpToTheLastStepBelow400) {
    Play(125, {{'+', 175, true, true, "+"},
               {'+', 225, true, true, "+"},
               {'+', 275, true, true, "+"},
               {'+', 325, true, true, "+"},
               {'+', 375, false, true, "+"},
               // The default count does not enable "Augmentar"; one "Disminuir" does.
               {'P', 125, false, true, "P"},
               {'-', 75, true, true, "-"}});
}

TEST(CountMenu, DownStopsAboveZeroAndThenChangesNothingButTheEnabledStates) {
    Play(64,
         {{'-', 14, true, false, "-"}, {'-', 14, true, false, "-"}, {'+', 64, true, true, "+"}});
    Play(125,
         {{'-', 75, true, true, "-"}, {'-', 25, true, false, "-"}, {'P', 125, true, false, "P"}});
}

TEST(DiameterMenu, RatiosScaleTheDefaultAndFineTuningCompounds) {
    GasModel m;
    const struct { float ratio, setting; } ratios[] = {{0.5f, 64}, {1.5f, 192}, {2, 256}};
    for (const auto& r : ratios) {
        ChooseDiameterRatio(m, r.ratio);
        EXPECT_EQ(m.diameterSetting, r.setting);
        EXPECT_EQ(m.diameterRatio, r.ratio);
    }
    FineTuneDiameter(m, 1.01);
    FineTuneDiameter(m, 1.01);
    EXPECT_EQ(m.diameterSetting, static_cast<float>(static_cast<float>(256 * 1.01) * 1.01));
    EXPECT_EQ(m.diameterRatio, 2);
    FineTuneDiameter(m, 0.99);
    EXPECT_NEAR(m.diameterSetting, 256 * 1.01 * 1.01 * 0.99, 1e-3);
}

TEST(DiameterMenu, DefaultAfterFineTuningIsExactly128AndRatioOne) {
    GasModel m;
    ChooseDiameterRatio(m, 1.5f);
    for (int n = 0; n < 3; ++n) FineTuneDiameter(m, 1.01);
    EXPECT_NE(m.diameterSetting, 192);
    RestoreDefaultDiameter(m);
    EXPECT_EQ(m.diameterSetting, 128.0f);
    EXPECT_EQ(m.diameterRatio, 1.0f);
}

}  // namespace
}  // namespace orvanel
