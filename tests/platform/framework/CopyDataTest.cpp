// The copy-data relay: bytes arrive as an owned copy and go on as this program's own messages.
#include "platform/framework/CopyData.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/RegisteredMessage.h"
#include "platform/framework/Window.h"

namespace {

using namespace plat;

constexpr uint32_t kPrivate = 2304;

struct Delivery {
    uint32_t id;
    uint64_t count;
    int64_t second;
    std::vector<uint8_t> bytes;
    bool hasData;
};

// A frame that relays what reaches it, and records the relayed private messages.
class RelayFrame : public Window {
public:
    RelayFrame() {
        MapMessage(kMsgCopyData, [this](const Message& m) { return RelayCopyData(*this, m); });
        for (uint32_t id : {kPrivate, kMsgClose, kMsgFirstPrivate - 1}) {
            MapMessage(id, [this](const Message& m) {
                got.push_back({m.id, m.first, m.second, m.data ? *m.data : std::vector<uint8_t>{},
                               m.data != nullptr});
                return 77;
            });
        }
    }
    std::vector<Delivery> got;
};

class CopyDataTest : public testing::Test {
protected:
    void SetUp() override {
        TheMessageQueue().Reset();
        ASSERT_TRUE(frame.Create(nullptr, {}));
    }
    void TearDown() override { TheMessageQueue().Reset(); }
    RelayFrame frame;
    std::vector<uint8_t> block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

TEST_F(CopyDataTest, BitThirtyOnePostsACopyOtherwiseTheMessageIsSent) {
    EXPECT_EQ(SendCopyData(frame.Id(), 0x80000000u | kPrivate, block), 1);
    block[0] = 99;  // the sender's block may change once the call returned
    EXPECT_TRUE(frame.got.empty());
    TheMessageQueue().Pump();
    ASSERT_EQ(frame.got.size(), 1u);
    EXPECT_EQ(frame.got[0].id, kPrivate);
    EXPECT_EQ(frame.got[0].count, 12u);
    EXPECT_EQ(frame.got[0].second, 0);  // never a pointer
    EXPECT_EQ(frame.got[0].bytes[0], 1);

    EXPECT_EQ(SendCopyData(frame.Id(), 0x00AB0000u | kPrivate, block), 77);
    ASSERT_EQ(frame.got.size(), 2u);
    EXPECT_EQ(frame.got[1].bytes, block);
}

TEST_F(CopyDataTest, AnEmptyBlockGoesOnWithoutData) {
    EXPECT_EQ(SendCopyData(frame.Id(), kPrivate, {}), 77);
    ASSERT_EQ(frame.got.size(), 1u);
    EXPECT_EQ(frame.got[0].count, 0u);
    EXPECT_FALSE(frame.got[0].hasData);
}

TEST_F(CopyDataTest, OnlyThisProgramsPrivateMessagesAreRelayed) {
    const uint32_t refused[] = {kMsgClose, kMsgFirstPrivate - 1, kMsgCommand,
                                RegisterWindowMessage("CopyDataTestRegistered") & 0xFFFF};
    for (uint32_t number : refused) {
        EXPECT_EQ(SendCopyData(frame.Id(), number, block), 0) << number;
        EXPECT_EQ(SendCopyData(frame.Id(), 0x80000000u | number, block), 0) << number;
    }
    TheMessageQueue().Pump();
    EXPECT_TRUE(frame.got.empty());
    EXPECT_TRUE(frame.Exists());
}

TEST_F(CopyDataTest, AMessageWithoutABlockOrABadBlockDeliversNothing) {
    EXPECT_EQ(frame.Send(kMsgCopyData, kPrivate), 0);  // no block described
    const uint8_t* nowhere = nullptr;
    EXPECT_EQ(SendCopyData(frame.Id(), kPrivate, std::span<const uint8_t>(nowhere, 4)), 0);
    std::vector<uint8_t> huge(kMaxCopyDataLength + 1);
    EXPECT_EQ(SendCopyData(frame.Id(), kPrivate, huge), 0);
    EXPECT_EQ(SendCopyData(12345, kPrivate, block), 0);  // no such window
    EXPECT_TRUE(frame.got.empty());
}

TEST_F(CopyDataTest, ARangeNarrowsWhatIsRelayed) {
    Message m{frame.Id(), kMsgCopyData, kPrivate, 0,
              std::make_shared<const std::vector<uint8_t>>(block)};
    EXPECT_EQ(RelayCopyData(frame, m, RelayRange{2261, 2346}), 77);
    EXPECT_EQ(RelayCopyData(frame, m, RelayRange{2261, 2300}), 0);
    EXPECT_EQ(frame.got.size(), 1u);
}

}  // namespace
