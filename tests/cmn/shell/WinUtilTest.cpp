// Window utilities: resource strings into buffers, the abort poll of long redraws, the router
// message, and the print abort procedure.
#include "cmn/shell/WinUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// A text that is too long is cut and still counts as success. An empty resource string is treated
// like a missing one: the answer is false and the buffer keeps its old content.
TEST(WinUtilTest, LoadStringToBufferTruncatesAndLeavesTheBufferAloneWhenMissing) {
    test::ScopedResourceStrings res{{10, "Hello"}, {11, ""}};
    char buffer[4] = "xyz";
    EXPECT_FALSE(LoadStringToBuffer(12, buffer, sizeof buffer));
    EXPECT_FALSE(LoadStringToBuffer(11, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "xyz");
    // Four bytes hold three characters and the terminator, so "Hello" becomes "Hel". With a size
    // of 1 only the terminator fits, and the call still succeeds.
    EXPECT_TRUE(LoadStringToBuffer(10, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Hel");
    EXPECT_TRUE(LoadStringToBuffer(10, buffer, 1));
    EXPECT_STREQ(buffer, "");

    // Three asserts are expected from the three faulty calls below: no buffer, a size of 0, and a
    // missing string asked for through LoadResString().
    test::AssertRecorder rec;
    EXPECT_FALSE(LoadStringToBuffer(10, nullptr, 4));
    EXPECT_FALSE(LoadStringToBuffer(10, buffer, 0));
    EXPECT_EQ(LoadResString(12), "");
    EXPECT_EQ(rec.Count(), 3u);
}

// Gives the poll its flags and counts the requests to abort the view. Setting active to false
// makes Flags() return null.
class FakeRedraw : public RedrawAbortHooks {
public:
    RedrawAbortFlags* Flags() override { return active ? &flags : nullptr; }
    void AbortCurrentView() override { ++aborts; }
    bool active = true;
    RedrawAbortFlags flags;
    int aborts = 0;
};

class PollUserAbortTest : public testing::Test {
protected:
    PollUserAbortTest() {
        previous_ = SetRedrawAbortHooks(&redraw_);
        // The poll keeps its call count between tests, so it is reset here. Poll() then starts at
        // the first of its 25 calls and, by making exactly 25, leaves the next Poll() aligned as
        // well.
        ResetPollUserAbort();
        plat::ResetHeadlessInput();
    }
    ~PollUserAbortTest() override {
        SetRedrawAbortHooks(previous_);
        plat::ResetHeadlessInput();
        ResetPollUserAbort();
    }
    // The answer of the next poll that looks at the keys (every 25th).
    bool Poll() {
        // Even with a key down, the 24 calls before the deciding one must answer false.
        for (int i = 0; i < 24; ++i) {
            EXPECT_FALSE(PollUserAbort());
        }
        return PollUserAbort();
    }
    FakeRedraw redraw_;
    RedrawAbortHooks* previous_;
};

TEST_F(PollUserAbortTest, KeysAreLookedAtOnlyEveryTwentyFifthCall) {
    // With the release already noted, a held Esc counts at the first look at the keys.
    redraw_.flags.escReleased = true;
    plat::SetHeadlessKeyDown(plat::kKeyEscape, true);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(redraw_.aborts, 1);
    EXPECT_TRUE(Poll());
    // Without a view manager or current view nothing stops.
    redraw_.active = false;
    EXPECT_FALSE(Poll());
}

TEST_F(PollUserAbortTest, KeyHeldFromBeforeTheRedrawStopsItOnlyAfterRelease) {
    plat::SetHeadlessKeyDown(plat::kKeyEscape, true);  // held as the redraw starts
    EXPECT_FALSE(Poll());
    plat::SetHeadlessKeyDown(plat::kKeyEscape, false);
    // The release is noticed only by a poll that runs while the key is up. This one sets
    // escReleased, and the next press then stops the redraw.
    EXPECT_FALSE(Poll());
    EXPECT_TRUE(redraw_.flags.escReleased);
    plat::SetHeadlessKeyDown(plat::kKeyEscape, true);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(redraw_.aborts, 1);

    // Keypad plus and minus stop the redraw without the view's abort flag.
    plat::ResetHeadlessInput();
    redraw_.flags = {};
    // Both keys are down before the first look, so neither counts yet. Each needs its own release:
    // plus stops the redraw after being let go and pressed again, while minus, still held from the
    // start, has to go through the same steps later.
    plat::SetHeadlessKeyDown(plat::kKeyAdd, true);
    plat::SetHeadlessKeyDown(plat::kKeySubtract, true);
    EXPECT_FALSE(Poll());
    plat::SetHeadlessKeyDown(plat::kKeyAdd, false);
    EXPECT_FALSE(Poll());
    plat::SetHeadlessKeyDown(plat::kKeyAdd, true);
    EXPECT_TRUE(Poll());
    plat::SetHeadlessKeyDown(plat::kKeyAdd, false);
    plat::SetHeadlessKeyDown(plat::kKeySubtract, false);
    EXPECT_FALSE(Poll());
    plat::SetHeadlessKeyDown(plat::kKeySubtract, true);
    EXPECT_TRUE(Poll());
    // Still 1 from the Esc above: the keypad keys make the poll answer true but never call
    // AbortCurrentView().
    EXPECT_EQ(redraw_.aborts, 1);
}

TEST_F(PollUserAbortTest, SecondaryButtonFollowsTheSwap) {
    // The physical left button is held throughout. It becomes the secondary button only when the
    // buttons are swapped, and then it stops the redraw and aborts the view as Esc does.
    plat::SetHeadlessKeyDown(plat::kKeyLeftButton, true);
    EXPECT_FALSE(IsSecondaryButtonDown());
    EXPECT_FALSE(Poll());
    plat::SetHeadlessButtonsSwapped(true);
    EXPECT_TRUE(IsSecondaryButtonDown());
    EXPECT_TRUE(Poll());
    EXPECT_EQ(redraw_.aborts, 1);
}

TEST(WinUtilTest, PendingMessagesAreDispatchedUntilTheQueueIsEmptyOrQuitting) {
    class Counter : public plat::Window {
    public:
        int64_t HandleMessage(const plat::Message& message) override {
            if (message.id == plat::kMsgFirstPrivate) {
                ++count;
            }
            return plat::Window::HandleMessage(message);
        }
        int32_t count = 0;
    };
    plat::TheMessageQueue().Reset();
    Counter target;
    ASSERT_TRUE(target.Create(nullptr, {0, 0, 10, 10}));
    target.Post(plat::kMsgFirstPrivate);
    target.Post(plat::kMsgFirstPrivate);
    // True means that the queue ran empty, with both messages delivered. After PostQuit() the
    // answer is false and the quit state stays set, so an outer loop can still see it.
    EXPECT_TRUE(PumpPendingMessages());
    EXPECT_EQ(target.count, 2);
    plat::TheMessageQueue().PostQuit(0);
    target.Post(plat::kMsgFirstPrivate);
    EXPECT_FALSE(PumpPendingMessages());
    EXPECT_TRUE(plat::TheMessageQueue().IsQuitting());
    target.Destroy();
    plat::TheMessageQueue().Reset();
}

TEST(WinUtilTest, BusyPumpDropsInputDispatchesTheRestAndStopsAtEscOrQuit) {
    class Recorder : public plat::Window {
    public:
        int64_t HandleMessage(const plat::Message& message) override {
            seen.push_back(message.id);
            return plat::Window::HandleMessage(message);
        }
        std::vector<uint32_t> seen;
    };
    plat::MessageQueue& queue = plat::TheMessageQueue();
    queue.Reset();
    Recorder target;
    ASSERT_TRUE(target.Create(nullptr, {0, 0, 10, 10}));
    // Creating the window may itself send messages, so the record starts afresh here and holds
    // only what the pump delivers.
    target.seen.clear();
    // Of these five, the character and the mouse press are dropped, the first private message is
    // delivered, and Esc ends the pump with false without reaching the window. The last one waits
    // for the next call.
    target.Post(plat::kMsgChar, 'a');
    target.Post(plat::kMsgLeftDown);
    target.Post(plat::kMsgFirstPrivate);
    target.Post(plat::kMsgKeyDown, plat::kKeyEscape);
    target.Post(plat::kMsgFirstPrivate + 1);
    EXPECT_FALSE(PumpMessagesCheckEsc());
    EXPECT_EQ(target.seen, std::vector<uint32_t>{plat::kMsgFirstPrivate});
    // What came after Esc is still waiting.
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_TRUE(PumpMessagesCheckEsc());
    EXPECT_EQ(target.seen.back(), plat::kMsgFirstPrivate + 1);

    target.Post(plat::kMsgFirstPrivate);
    queue.PostQuit(0);
    EXPECT_FALSE(PumpMessagesCheckEsc());
    EXPECT_TRUE(queue.IsQuitting());
    target.Destroy();
    queue.Reset();
}

TEST(WinUtilTest, HeadlessQueueIsEmptyAndTheRouterMessageIsRegisteredOnce) {
    EXPECT_TRUE(PumpPendingMessages());
    EXPECT_TRUE(PumpMessagesCheckEsc());
    const uint32_t id = GetRouterMessage();
    // Ids from 0xC000 up are the range Windows uses for messages registered by name. Asking again
    // must give the same id, or senders and receivers would no longer agree on it.
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(GetRouterMessage(), id);
    EXPECT_TRUE(IsMemoryAvailable(1));
    EXPECT_FALSE(IsMemoryAvailable(UINT64_MAX));
}

TEST(WinUtilTest, PrintAbortFollowsTheCancelDialog) {
    // Static, so that the lambda can read it without a capture.
    static bool cancelled = false;
    SetCancelledQuery([](const CancelDlg*) { return cancelled; });
    // Two bytes provide two distinct non-null addresses to pass as dialog and printer. No such
    // objects exist; the query ignores the pointer it is given.
    char objects[2];
    auto* dialog = reinterpret_cast<CancelDlg*>(&objects[0]);
    auto* printer = reinterpret_cast<PrintPort*>(&objects[1]);
    InstallPrintAbortProc(dialog, printer, nullptr, nullptr);
    // True lets the print job go on, and false, once the query reports a cancel, ends it.
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    cancelled = true;
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
    {
        test::AssertRecorder rec;
        InstallPrintAbortProc(dialog, printer, nullptr, nullptr);  // already installed
        EXPECT_EQ(rec.Count(), 1u);
    }
    RemovePrintAbortProc();
    // With nothing installed, polling and removing both assert, as does installing without a
    // dialog and printer. The three calls raise four asserts in all.
    test::AssertRecorder rec;
    PrintAbortProc(nullptr, 0);
    RemovePrintAbortProc();
    InstallPrintAbortProc(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(rec.Count(), 4u);
    // The query is global, so it is cleared for the tests that follow.
    SetCancelledQuery(nullptr);
}

}  // namespace
