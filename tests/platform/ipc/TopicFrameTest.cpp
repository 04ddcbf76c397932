// Frames of the topic service: what is written reads back, and what cannot be one is told
// apart from what merely announces too much.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ipc/TopicFrame.h"

namespace {

// Builds a frame from its parts and returns its bytes. The names and data stay alive until
// encoding is done, which the frame view relies on. Callers must not pass more names than
// frame.names has room for. A failed encoding marks the test as failed but does not stop it.
std::vector<uint8_t> Encoded(uint16_t type, std::initializer_list<std::string_view> names,
                             std::vector<uint8_t> data) {
    plat::TopicFrameView frame;
    frame.type = type;
    for (std::string_view name : names) {
        frame.names[frame.nameCount++] = name;
    }
    frame.data = data;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::EncodeTopicFrame(frame, &bytes));
    return bytes;
}

TEST(TopicFrameTest, APokeReadsBackWithItsNamesAndData) {
    const std::vector<uint8_t> bytes =
        Encoded(plat::kTopicPoke, {"NET"}, std::vector<uint8_t>(33, 0x41));
    plat::TopicFrameView frame;
    ASSERT_EQ(plat::DecodeTopicFrame(bytes, &frame), plat::FrameCheck::Good);
    EXPECT_EQ(frame.type, plat::kTopicPoke);
    ASSERT_EQ(frame.nameCount, 1u);
    EXPECT_EQ(frame.names[0], "NET");
    EXPECT_EQ(frame.data.size(), 33u);
    // In order: length, type, format, name count, one length byte plus the three of NET, data
    // length, data. That makes 50 bytes.
    EXPECT_EQ(bytes.size(), 4 + 2 + 2 + 1 + 4 + 4 + 33u);
}

TEST(TopicFrameTest, NamesOver99BytesAndMoreThan64KiBOfDataAreNotWritten) {
    const std::string longest(99, 'n');
    const std::string tooLong(100, 'n');
    std::vector<uint8_t> bytes;
    plat::TopicFrameView frame;
    frame.names[0] = longest;
    frame.nameCount = 1;
    EXPECT_TRUE(plat::EncodeTopicFrame(frame, &bytes));
    frame.names[0] = tooLong;
    EXPECT_FALSE(plat::EncodeTopicFrame(frame, &bytes));
    const std::vector<uint8_t> data(plat::kTopicMostData + 1);
    // The longest allowed name is put back, so the one byte of data over the limit is the only
    // reason left to refuse.
    frame.names[0] = longest;
    frame.data = data;
    EXPECT_FALSE(plat::EncodeTopicFrame(frame, &bytes));
}

TEST(TopicFrameTest, BrokenFramesAreBadOrForeign) {
    // This frame is 22 bytes long. The name count is at offset 8, the length of NET at 9, the
    // length of X at 13, the data length at 15 and the data from 19 on. The edits below depend on
    // these offsets.
    const std::vector<uint8_t> good = Encoded(plat::kTopicPoke, {"NET", "X"}, {1, 2, 3});
    // Each edit works on a fresh copy of the good frame, so the cases do not add up.
    auto edited = [&](const std::function<void(std::vector<uint8_t>&)>& edit) {
        std::vector<uint8_t> bytes = good;
        edit(bytes);
        // The length field follows the edit, so that only what the edit broke is wrong.
        const uint32_t length = static_cast<uint32_t>(bytes.size());
        // The length is stored lowest byte first: 22 becomes 22, 0, 0, 0, and after the push_back
        // case 23, 0, 0, 0.
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<uint8_t>(length >> (8 * i));
        }
        return bytes;
    };
    // Foreign is expected where the outer framing fails: five bytes are too few for a header, and
    // a frame cut to 21 bytes still announces 22. Bad is expected where the length agrees but the
    // content does not. With b[13] set to 90, for example, the name would run from offset 14 to
    // 104 in a packet of 22 bytes.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        plat::FrameCheck check;
    } cases[] = {
        {"too short", {5, 0, 0, 0, 1}, plat::FrameCheck::Foreign},
        {"length not the packet's", std::vector<uint8_t>(good.begin(), good.end() - 1),
         plat::FrameCheck::Foreign},
        {"four names", edited([](auto& b) { b[8] = 4; }), plat::FrameCheck::Bad},
        {"a name of 100 bytes", edited([](auto& b) { b[9] = 100; }), plat::FrameCheck::Bad},
        {"a name past the end", edited([](auto& b) { b[13] = 90; }), plat::FrameCheck::Bad},
        {"data past the end", edited([](auto& b) { b[15] = 9; }), plat::FrameCheck::Bad},
        {"a byte after the data", edited([](auto& b) { b.push_back(0); }), plat::FrameCheck::Bad},
        {"format 2", edited([](auto& b) { b[6] = 2; }), plat::FrameCheck::Bad},
    };
    for (const auto& c : cases) {
        plat::TopicFrameView frame;
        EXPECT_EQ(plat::DecodeTopicFrame(c.bytes, &frame), c.check) << c.what;
    }
}

}  // namespace
