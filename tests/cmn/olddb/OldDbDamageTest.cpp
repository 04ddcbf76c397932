// Damaged copies of a generated database: cut at the boundaries of its kinds, with counts
// raised, links looped and tags flipped. Each loads, is refused or fails, and a failed open
// leaves the empty default design; the conversions then run over what loaded.
#include <gtest/gtest.h>

#include <random>

#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

class OldDbDamage : public test::OldDbTest {};

uint32_t WordAt(const std::vector<unsigned char>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

void PutWord(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

TEST_F(OldDbDamage, DamagedCopiesLoadOrFailWithoutHarm) {
    OldDbTree expected;
    OldDbWriter writer(kMdFlavourBoard);
    OldDbGenerator(7, kMdFlavourBoard).Generate(150, writer, expected);
    md_shutdown();
    const std::vector<unsigned char> whole = writer.Encode();
    // Where each kind starts, from the counts record.
    const size_t counts = 324;
    const size_t sizes[] = {44, 44, 32, 68, 84, 8};
    const int32_t countAt[] = {MdCountsAt::Instances, MdCountsAt::Definitions, MdCountsAt::Holders,
                               MdCountsAt::Nets, MdCountsAt::Pins, MdCountsAt::Pairs};
    std::vector<size_t> starts = {0, 320, 324, 400, 1308, 1308 + 24 * 127};
    for (size_t k = 0; k < 6; ++k) {
        starts.push_back(starts.back() + sizes[k] * WordAt(whole, counts + static_cast<size_t>(countAt[k])));
    }
    const size_t holdersAt = starts[7];
    const size_t holderCount = WordAt(whole, counts + MdCountsAt::Holders);
    const size_t pairsAt = starts[10];
    const size_t pairCount = WordAt(whole, counts + MdCountsAt::Pairs);
    const size_t pinsAt = starts[9];
    const size_t pinCount = WordAt(whole, counts + MdCountsAt::Pins);

    std::mt19937 random(11);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int32_t loaded = 0;
    for (int32_t copy = 0; copy < 300; ++copy) {
        std::vector<unsigned char> bytes = whole;
        switch (copy % 5) {
            case 0: {  // cut at a kind's start, or a little after it
                const size_t at = starts[pick(starts.size())] + pick(3) * 4;
                bytes.resize(std::min(at, bytes.size()));
                break;
            }
            case 1:  // a count raised
                PutWord(bytes, counts + static_cast<size_t>(countAt[pick(6)]),
                        WordAt(bytes, counts + static_cast<size_t>(countAt[pick(6)])) + 1 + static_cast<uint32_t>(pick(1000)));
                break;
            case 2: {  // a holder's next link looped back, to itself or another
                const size_t h = pick(holderCount);
                PutWord(bytes, holdersAt + 32 * h + 24, static_cast<uint32_t>(pick(holderCount)));
                break;
            }
            case 3: {  // a pin's next links looped
                const size_t p = pick(pinCount);
                PutWord(bytes, pinsAt + 84 * p + (pick(2) == 0 ? 64 : 72), static_cast<uint32_t>(pick(pinCount)));
                break;
            }
            default: {  // a pair's tag flipped to another tag or to data
                const size_t p = pick(pairCount);
                static const uint32_t kTags[] = {0x80000373, 0x80000374, 0x80000375, 0x800003EA,
                                                 0x800003F0, 0x80000413, 0x800004AE, 0x8000047C,
                                                 0x80000404, 0x800004DD, 0x800004DF, 7};
                PutWord(bytes, pairsAt + 8 * p + (pick(4) == 0 ? 4 : 0), kTags[pick(12)]);
                break;
            }
        }
        const std::string path = WriteBytes("damaged.db", bytes);
        WrafReader reader(kWrafBoardMode, 1.0);
        const int32_t opened = Open(reader, path);
        if (opened != 0) {
            ASSERT_EQ(md_table_count(MdTable::Instances), 1) << "copy " << copy;
            ASSERT_EQ(md_table_count(MdTable::Nets), 0) << "copy " << copy;
        } else {
            ++loaded;
        }
        ASSERT_EQ(md_open_slot_count(), 0) << "copy " << copy;
        OldDbTree tree;
        std::string step;
        OldDbConvertAll(reader, path.c_str(), tree, step);
        reader.CloseOldDatabase();
    }
    EXPECT_GT(loaded, 0);  // not every damage is fatal
}

}  // namespace
