// The names of the electrical pin types.
#include "etc/EtcLib.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Checks the resource ids and texts of the pin types, with numbers at both ends of the range and
// just outside it.
TEST(EtcLibTest, TypesOneToTenHaveTheirOwnNameAndEveryOtherTheFirst) {
    for (const auto& [type, id] : {std::pair{0, 2860u}, {1, 2861u}, {10, 2870u}, {11, 2860u},
                                   {-1, 2860u}}) {
        EXPECT_EQ(PinTypeNameId(type), id) << type;
    }
    test::ScopedBuiltResourceModule module("Brasca");
    EXPECT_EQ(PinTypeName(1), "Input");
    EXPECT_EQ(PinTypeName(42), "Unknown");
    // Three characters and the terminator fit, so "Out" is expected, and the call still returns
    // true.
    char buffer[4];
    EXPECT_TRUE(PinTypeNameToBuffer(2, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Out");
}

}  // namespace
