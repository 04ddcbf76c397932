// The drag payload's string array: its bytes for the short and the long count and length
// forms, and a reader that refuses every block whose count or lengths do not fit it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/designmgr/StringArrayArchive.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Head(const Bytes& bytes, size_t n) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(StringArrayArchive, WritesTheCountAndLengthFormsByte_ForByte) {
    EXPECT_EQ(WriteStringArray({"R1", "C10"}),
              (Bytes{0x02, 0x00, 0x02, 'R', '1', 0x03, 'C', '1', '0'}));
    EXPECT_EQ(WriteStringArray({""}), (Bytes{0x01, 0x00, 0x00}));
    EXPECT_EQ(Head(WriteStringArray(std::vector<std::string>(65535)), 6),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(Head(WriteStringArray(std::vector<std::string>(65534)), 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Head(WriteStringArray({std::string(255, 'A')}), 5),
              (Bytes{0x01, 0x00, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(Head(WriteStringArray({std::string(254, 'A')}), 3), (Bytes{0x01, 0x00, 0xFE}));
    const Bytes huge = WriteStringArray({std::string(0xFFFE, 'A')});
    EXPECT_EQ(Head(huge, 9), (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}));
}

TEST(StringArrayArchive, ReadsBackWhatItWrote) {
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"R1", "C10"},
                                                         {"", "J-1"},
                                                         {std::string(300, 'x')},
                                                         {std::string(70000, 'y')},
                                                         std::vector<std::string>(70000, "U")};
    for (const auto& names : cases) {
        const Bytes bytes = WriteStringArray(names);
        std::vector<std::string> read;
        ASSERT_TRUE(ReadStringArray(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read, names);
    }
}

TEST(StringArrayArchive, RefusesBlocksWhoseCountOrLengthsDoNotFit) {
    const Bytes good = WriteStringArray({"R1", "C10"});
    const std::vector<Bytes> bad = {
        {},
        {0x02},
        Head(good, good.size() - 1),                             // the last name cut short
        {0x02, 0x00, 0x02, 'R', '1'},                            // a name missing
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},                    // a count far beyond the block
        {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a length far beyond it
        {0x01, 0x00, 0xFF, 0x10},                                // a length form cut short
        {0x01, 0x00, 0x01, 'A', 'B'},                            // bytes after the last name
    };
    for (const Bytes& block : bad) {
        std::vector<std::string> read = {"left over"};
        EXPECT_FALSE(ReadStringArray(block.data(), block.size(), read)) << block.size();
        EXPECT_TRUE(read.empty());
    }
    std::vector<std::string> read;
    EXPECT_FALSE(ReadStringArray(nullptr, 4, read));
}

}  // namespace
