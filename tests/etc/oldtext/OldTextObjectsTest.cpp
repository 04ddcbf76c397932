// The justification and turn that the older text format's codes carry.
#include <gtest/gtest.h>

#include "etc/oldtext/OldTextObjects.h"

namespace {

// The upper four bits hold two pairs: the lower pair gives 0, 4 or 8, the upper 0, 1 or 2, and a 3
// in either makes the whole justification 0. Code 0x62 gives 8 + 1 = 9 and a turn of 2 * 900 =
// 1800; low digits 4 and F give no turn.
TEST(OldTextCodes, TheHighBitsJustifyAndTheLowBitsTurn) {
    struct Case {
        int32_t code;
        int32_t justification;
        int32_t rotation;
    } cases[] = {
        {0x00, 0, 0},     {0x10, 4, 0},     {0x20, 8, 0},     {0x30, 0, 0},   {0x40, 1, 0},
        {0x51, 5, 900},   {0x62, 9, 1800},  {0x73, 0, 2700},  {0x80, 2, 0},   {0x94, 6, 0},
        {0xA3, 10, 2700}, {0xB1, 0, 900},   {0xFF, 0, 0},     {0x0F, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OldTextJustification(c.code), c.justification) << c.code;
        EXPECT_EQ(OldTextRotation(c.code), c.rotation) << c.code;
    }
}

}  // namespace
