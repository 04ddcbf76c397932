// The standard colour list and stepping through it.
#include "cmn/view/AColor.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(AColor, StepsWrapRoundTheStandardList) {
    AColor white(0xFFFFFF);
    white.NextStandardColor();
    EXPECT_EQ(white.value, 0xC0DCC0u);  // (192, 220, 192)
    AColor black(0);
    black.PreviousStandardColor();
    EXPECT_EQ(black.value, 0xA4A0A0u);  // (160, 160, 164)
    black.NextStandardColor();
    EXPECT_EQ(black.value, 0u);
    // Nearest by RGB distance, the first entry on ties.
    EXPECT_EQ(AColor(0x000070).NearestStandardIndex(), 1);
    EXPECT_EQ(AColor(0x404040).NearestStandardIndex(), 0);
}

TEST(AColor, IndexOutsideTheListIsReported) {
    test::AssertRecorder rec;
    EXPECT_EQ(AColor::StandardColor(20), 0u);
    EXPECT_EQ(AColor::StandardColor(-1), 0u);
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_EQ(AColor::StandardColor(9), 0x0000FFu);
}

}  // namespace
