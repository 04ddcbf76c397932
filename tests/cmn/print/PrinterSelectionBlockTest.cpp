// The printer selection block from another program: sizes checked in 64 bits, names inside
// their record.
#include <gtest/gtest.h>

#include "cmn/print/PrinterSelectionBlock.h"

namespace {

// Low byte first: a value of 20 becomes 14 00 00 00 in hex. The parser under test reads its sizes
// in this order.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Sizes, a 4-byte mode record, and a names record with the three offsets and texts.
std::vector<uint8_t> Block(uint32_t modeSize, uint32_t namesSize, uint16_t deviceOffset = 12) {
    // With the sizes 4 and 20 the block is 8 bytes of sizes, 4 of mode record and 20 of names, 32
    // in all. Other sizes change only the two leading numbers. The bytes behind them stay the
    // same, so a test can make the sizes lie about the contents.
    std::vector<uint8_t> bytes;
    PutU32(bytes, modeSize);
    PutU32(bytes, namesSize);
    bytes.insert(bytes.end(), 4, 0xAA);
    // Offsets count from the start of the names record: 8 is "drv", 12 "dev" and 16 "lpt". The
    // fourth number fills the header up to 8 bytes, where the first text begins.
    const uint16_t offsets[] = {8, deviceOffset, 16, 0};
    for (uint16_t offset : offsets) {
        bytes.push_back(static_cast<uint8_t>(offset));
        bytes.push_back(static_cast<uint8_t>(offset >> 8));
    }
    for (const char* text : {"drv", "dev", "lpt"}) {
        bytes.insert(bytes.end(), text, text + 3);
        bytes.push_back(0);
    }
    return bytes;
}

TEST(PrinterSelectionBlockTest, AWholeBlockGivesItsNames) {
    const std::vector<uint8_t> block = Block(4, 20);
    const auto parsed = ParsePrinterSelection(block, block.size());
    ASSERT_TRUE(std::holds_alternative<PrinterSelection>(parsed));
    EXPECT_EQ(std::get<PrinterSelection>(parsed).device, "dev");
    EXPECT_EQ(std::get<PrinterSelection>(parsed).port, "lpt");
}

TEST(PrinterSelectionBlockTest, BadSizesAndOffsetsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        uint64_t declared;
        int32_t answer;
    };
    const std::vector<uint8_t> whole = Block(4, 20);
    // Six bytes end in the middle of the second size, so neither record can even be measured.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 6);
    // Too few bytes for the two sizes answer 3; every other refusal here answers 4. Offset 200
    // lies beyond the 20-byte names record, and offset 2 points among the offsets themselves
    // instead of at a text.
    const Case cases[] = {
        {"shorter than the sizes", cut, cut.size(), 3},
        {"zero mode size", Block(0, 24), 36, 4},
        {"sizes that wrap 32 bits", Block(0xFFFFFFF8u, 32), 36, 4},
        {"declared size differs", whole, whole.size() + 1, 4},
        {"device offset outside", Block(4, 20, 200), 32, 4},
        {"device offset into the header", Block(4, 20, 2), 32, 4},
    };
    for (const Case& c : cases) {
        const auto parsed = ParsePrinterSelection(c.block, c.declared);
        // The answer is either a selection or a number. The assertion must come first, because
        // std::get throws on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<int32_t>(parsed)) << c.what;
        EXPECT_EQ(std::get<int32_t>(parsed), c.answer) << c.what;
    }
}

// The schematic viewer's block puts the names size and record first.
TEST(PrinterSelectionBlockTest, TheNamesFirstOrderReadsTheSameRecords) {
    const std::vector<uint8_t> modeFirst = Block(4, 20);
    std::vector<uint8_t> namesFirst;
    PutU32(namesFirst, 20);
    PutU32(namesFirst, 4);
    // Skipping 12 bytes leaves out the sizes and the mode record, so just the 20-byte names record
    // is copied. Its offsets stay right because they are relative to the record.
    namesFirst.insert(namesFirst.end(), modeFirst.begin() + 12, modeFirst.end());
    namesFirst.insert(namesFirst.end(), 4, 0xAA);
    const auto parsed =
        ParsePrinterSelection(namesFirst, namesFirst.size(), PrinterBlockOrder::kNamesFirst);
    ASSERT_TRUE(std::holds_alternative<PrinterSelection>(parsed));
    EXPECT_EQ(std::get<PrinterSelection>(parsed).driver, "drv");
    EXPECT_EQ(std::get<PrinterSelection>(parsed).device, "dev");
    // Read in the board's order the same bytes give a names record of 4 bytes: refused.
    const auto other = ParsePrinterSelection(namesFirst, namesFirst.size());
    // The swapped sizes still add up to 32, so the declared length agrees and the refusal has to
    // come from the names record: 4 bytes cannot hold its 8-byte header.
    ASSERT_TRUE(std::holds_alternative<int32_t>(other));
    EXPECT_EQ(std::get<int32_t>(other), 4);
}

}  // namespace
