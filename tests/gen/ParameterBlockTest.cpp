// Parameter blocks: the wire form reads back, and bytes that do not hold what they announce
// are refused without reading past them or reserving what they claim.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "gen/ParameterBlock.h"

namespace {

void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

// A wire block of (id, size) parameters whose data is size bytes of the id's low byte, with
// the count given.
std::vector<uint8_t> Wire(int32_t count, const std::vector<std::pair<int32_t, int32_t>>& params) {
    std::vector<uint8_t> bytes;
    Put32(bytes, count);
    for (const auto& [id, size] : params) {
        Put32(bytes, id);
        Put32(bytes, size);
        bytes.insert(bytes.end(), size > 0 ? size : 0, static_cast<uint8_t>(id));
    }
    return bytes;
}

TEST(ParameterBlockTest, SevenParametersRoundTripInOrderTheSixthAtPositionFive) {
    ParameterBlock block;
    const std::vector<uint8_t> large(3000, 0x5A);
    for (int32_t id = 1; id <= 7; ++id) {
        // The third is larger than a cell: it goes to the heap and reads back the same.
        const std::vector<uint8_t> data = id == 3 ? large : std::vector<uint8_t>(id, 0x10 + id);
        ASSERT_TRUE(block.Add(id * 10, data.data(), static_cast<int32_t>(data.size())));
    }
    EXPECT_EQ(block.Find(60), 5);
    uint8_t sixth[6] = {};
    int32_t id = 0;
    EXPECT_EQ(block.GetAt(5, &id, sixth, 6), 0);
    EXPECT_EQ(id, 60);
    EXPECT_EQ(sixth[5], 0x16);
    EXPECT_EQ(block.GetAt(5, &id, sixth, 5), 2);

    std::vector<uint8_t> wire(static_cast<size_t>(block.SerializedSize()));
    ASSERT_TRUE(block.Serialize(wire.data(), static_cast<int64_t>(wire.size())));
    EXPECT_FALSE(block.Serialize(wire.data(), static_cast<int64_t>(wire.size()) - 1));
    ParameterBlock again;
    ASSERT_TRUE(again.Parse(wire.data(), static_cast<int64_t>(wire.size())));
    ASSERT_EQ(again.Count(), 7);
    for (int32_t position = 0; position < 7; ++position) {
        EXPECT_EQ(again.IdAt(position), block.IdAt(position));
        const auto a = again.DataAt(position);
        const auto b = block.DataAt(position);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << position;
    }
}

TEST(ParameterBlockTest, GetByIdCopiesOnlyARecordOfTheSizeAsked) {
    ParameterBlock block;
    const int32_t value = 77;
    block.Add(5, &value, 4);
    int32_t out = -1;
    EXPECT_EQ(block.GetById(5, &out, 4), 0);
    EXPECT_EQ(out, 77);
    int64_t wide = -1;
    EXPECT_EQ(block.GetById(5, &wide, 8), 0);
    EXPECT_EQ(wide, -1);
    EXPECT_EQ(block.GetById(6, &out, 4), 1);
}

TEST(ParameterBlockTest, ParseKeepsWhatTheBytesHoldAndRefusesWhatTheyOnlyAnnounce) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool parsed;
        std::vector<int32_t> ids;
    } cases[] = {
        {"no parameters", Wire(0, {}), true, {}},
        {"three announced, two there", Wire(3, {{1, 4}, {2, 4}}), false, {}},
        {"a size-0 parameter is dropped", Wire(2, {{1, 0}, {2, 4}}), true, {2}},
        {"a negative size counts as 0", Wire(2, {{1, -5}, {2, 4}}), true, {2}},
        {"data past the end", [] {
             auto bytes = Wire(1, {{1, 4}});
             bytes.pop_back();
             return bytes;
         }(), false, {}},
        {"under 4 bytes", {0, 0, 0}, false, {}},
        {"a negative count", Wire(-1, {}), false, {}},
        // A count the bytes cannot hold fails without reserving room for it.
        {"a count of 2^31-1", Wire(INT32_MAX, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}),
         false, {}},
        {"bytes after the last parameter", [] {
             auto bytes = Wire(1, {{9, 4}});
             bytes.push_back(0xFF);
             return bytes;
         }(), true, {9}},
    };
    for (const auto& c : cases) {
        ParameterBlock block;
        block.Add(99, "x", 1);
        EXPECT_EQ(block.Parse(c.bytes.data(), static_cast<int64_t>(c.bytes.size())), c.parsed)
            << c.what;
        std::vector<int32_t> ids;
        for (int32_t position = 0; position < block.Count(); ++position) {
            ids.push_back(block.IdAt(position));
        }
        EXPECT_EQ(ids, c.ids) << c.what;
    }
}

}  // namespace
