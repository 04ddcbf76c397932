// The message queue: posting and sending, timers on the virtual clock, idle processing, quit.
#include "platform/framework/MessageQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/RegisteredMessage.h"
#include "platform/framework/Window.h"

namespace {

using namespace plat;

// A window that logs the messages it is given, with the virtual time.
class LogWindow : public Window {
public:
    // The log is borrowed, not owned, so it must outlive the window. In these tests it belongs to
    // the fixture, and the windows are locals that go first.
    explicit LogWindow(std::vector<std::string>* log) : log_(log) {}
    // An entry reads name:first@time, so a message with first 3 at time 0 is logged as "p:3@0".
    // The answer is ten times first, which lets a test tell a real answer from the 0 of a message
    // nobody took.
    void Take(uint32_t id, const std::string& name) {
        MapMessage(id, [this, name](const Message& m) {
            log_->push_back(name + ":" + std::to_string(m.first) + "@" +
                            std::to_string(TheMessageQueue().Now()));
            return static_cast<int64_t>(m.first) * 10;
        });
    }

private:
    std::vector<std::string>* log_;
};

// The queue is one object for the whole process. Resetting it on both sides keeps messages, timers
// and idle handlers of one test out of the next, and lets the expected times count from 0.
class MessageQueueTest : public testing::Test {
protected:
    void SetUp() override { TheMessageQueue().Reset(); }
    void TearDown() override { TheMessageQueue().Reset(); }
    MessageQueue& queue = TheMessageQueue();
    std::vector<std::string> log;
};

TEST_F(MessageQueueTest, PostedMessagesWaitInOrderAndSentOnesAnswerAtOnce) {
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
    w.Take(kMsgFirstPrivate, "p");
    EXPECT_TRUE(w.Post(kMsgFirstPrivate, 1));
    EXPECT_TRUE(w.Post(kMsgFirstPrivate, 2));
    // The sent message runs inside the call and overtakes the two posted before it, so 3 is logged
    // first and 1 and 2 follow only in Pump.
    EXPECT_EQ(w.Send(kMsgFirstPrivate, 3), 30);
    EXPECT_EQ(log, (std::vector<std::string>{"p:3@0"}));
    queue.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"p:3@0", "p:1@0", "p:2@0"}));
}

TEST_F(MessageQueueTest, MessagesToAWindowThatWentAreDropped) {
    {
        LogWindow w(&log);
        ASSERT_TRUE(w.Create(nullptr, {}));
        w.Take(kMsgFirstPrivate, "p");
        // This message is already waiting when the window is destroyed. Pump has to drop it, since
        // by then the window object is out of scope too.
        w.Post(kMsgFirstPrivate, 1);
        w.Destroy();
        EXPECT_FALSE(queue.Post(w.Id(), kMsgFirstPrivate));
        // The handler would have answered 50; 0 shows that it was not called.
        EXPECT_EQ(queue.Send(w.Id(), kMsgFirstPrivate, 5), 0);
    }
    queue.Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageQueueTest, TimersFireInDueOrderTiesAsSetAndRearm) {
    LogWindow a(&log), b(&log);
    ASSERT_TRUE(a.Create(nullptr, {}));
    ASSERT_TRUE(b.Create(nullptr, {}));
    a.Take(kMsgTimer, "a");
    b.Take(kMsgTimer, "b");
    EXPECT_EQ(queue.SetTimer(a.Id(), 7, 100), 7u);
    EXPECT_EQ(queue.SetTimer(b.Id(), 9, 50), 9u);
    EXPECT_EQ(queue.SetTimer(b.Id(), 8, 100), 8u);
    // Timer 9 fires at 50 and is armed again for 100, after timers 7 and 8 were already waiting
    // for that moment. The order of arming settles ties, so at 100 it comes last although it was
    // set before 8.
    queue.AdvanceClock(99);
    EXPECT_EQ(log, (std::vector<std::string>{"b:9@50"}));
    // The clock goes from 99 to 200 in one step, yet each tick is handled at its own due time,
    // which is why the entries say 100, 150 and 200 and not 200 throughout.
    queue.AdvanceClock(101);
    EXPECT_EQ(log, (std::vector<std::string>{"b:9@50", "a:7@100", "b:8@100", "b:9@100", "b:9@150",
                                             "a:7@200", "b:8@200", "b:9@200"}));
    EXPECT_EQ(queue.Now(), 200);
}

TEST_F(MessageQueueTest, KillingResettingAndDestroyingStopTimers) {
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    w.Take(kMsgTimer, "t");
    EXPECT_EQ(queue.SetTimer(w.Id(), 0, 10), 0u);  // id 0 is refused
    EXPECT_EQ(queue.SetTimer(12345, 1, 10), 0u);   // no such window
    queue.SetTimer(w.Id(), 1, 10);
    queue.SetTimer(w.Id(), 2, 10);
    queue.AdvanceClock(5);
    // Setting an id again replaces the timer. At time 5 with a period of 30 it is due at 35; the
    // old one would have fired at 10.
    queue.SetTimer(w.Id(), 1, 30);  // restarts from now
    EXPECT_TRUE(queue.KillTimer(w.Id(), 2));
    EXPECT_FALSE(queue.KillTimer(w.Id(), 2));
    // The clock ends at 40, past the tick at 35 and short of the next at 65. The killed timer 2
    // would have shown up at 10.
    queue.AdvanceClock(35);
    EXPECT_EQ(log, (std::vector<std::string>{"t:1@35"}));
    // Timer 1 is still armed for 65 here; destroying its window has to take it along, or a due
    // time would remain.
    w.Destroy();
    EXPECT_FALSE(queue.NextTimerDue().has_value());
}

TEST_F(MessageQueueTest, IdleRunsWithRisingCountsUntilEachHandlerAnswersFalse) {
    std::vector<std::string> calls;
    // A handler that answers true is called again with the next count. This one says true for 0
    // and 1 and false for 2, while the second drops out after 0, giving a0, b0, a1, a2.
    queue.AddIdleHandler([&](int32_t n) {
        calls.push_back("a" + std::to_string(n));
        return n < 2;
    });
    queue.AddIdleHandler([&](int32_t n) {
        calls.push_back("b" + std::to_string(n));
        return false;
    });
    queue.Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "a1", "a2"}));
    // Nothing happened since: no idle work.
    queue.Pump();
    EXPECT_EQ(calls.size(), 4u);
    // A handled message starts it again from 0.
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    // The window maps no handler for this message, and the idle round begins again at 0 all the
    // same.
    w.Post(kMsgFirstPrivate);
    calls.clear();
    queue.Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "a1", "a2"}));
}

TEST_F(MessageQueueTest, IdleStopsWhenAMessageArrivesAndResumesAfterIt) {
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    w.Take(kMsgFirstPrivate, "m");
    std::vector<int32_t> counts;
    queue.AddIdleHandler([&](int32_t n) {
        counts.push_back(n);
        // The check on the log makes the handler post just once: when count 1 comes round again,
        // the first message has been logged.
        if (n == 1 && log.empty()) {
            w.Post(kMsgFirstPrivate, 1);
        }
        return n < 3;
    });
    queue.Pump();
    // The handler answered true at 1, but the waiting message ends the idle round. Pump returns
    // without handling it; the next Pump does so and then counts from 0 up to 3.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(log.empty());
    queue.Pump();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 0, 1, 2, 3}));
}

TEST_F(MessageQueueTest, RunEndsWithTheQuitCodeAfterEarlierMessages) {
    HeadlessBackend backend;
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    w.Take(kMsgFirstPrivate, "m");
    w.Take(kMsgTimer, "t");
    queue.SetTimer(w.Id(), 1, 10000);
    w.Post(kMsgFirstPrivate, 1);
    // The quit waits behind the message posted before it, so "m" is handled first. The timer due
    // at 10000 does not fire, because Run ends before the clock moves.
    queue.PostQuit(3);
    EXPECT_EQ(queue.Run(backend), std::optional<int32_t>(3));
    EXPECT_EQ(log, (std::vector<std::string>{"m:1@0"}));
}

TEST_F(MessageQueueTest, HeadlessRunFollowsTimersUpToTheClockLimit) {
    HeadlessBackend backend;
    backend.SetClockLimit(35000);
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    w.Take(kMsgTimer, "t");
    queue.SetTimer(w.Id(), 1, 10000);
    // With nothing posted, Run moves the clock from one tick to the next. The fourth tick would be
    // at 40000, past the limit of 35000, so Run ends with no quit code.
    EXPECT_EQ(queue.Run(backend), std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"t:1@10000", "t:1@20000", "t:1@30000"}));
}

TEST_F(MessageQueueTest, ATimerTickStartsIdleWorkAgain) {
    HeadlessBackend backend;
    backend.SetClockLimit(30000);
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    queue.SetTimer(w.Id(), 1, 10000);  // not even handled: the tick alone counts
    std::vector<int64_t> idleAt;
    queue.AddIdleHandler([&](int32_t) {
        idleAt.push_back(queue.Now());
        return false;
    });
    EXPECT_EQ(queue.Run(backend), std::nullopt);
    // The first call comes before any tick, then one follows each. The tick at 30000 lies exactly
    // on the limit and still counts.
    EXPECT_EQ(idleAt, (std::vector<int64_t>{0, 10000, 20000, 30000}));
}

TEST_F(MessageQueueTest, RegisteredMessagesReachTheirHandlersByName) {
    LogWindow w(&log);
    ASSERT_TRUE(w.Create(nullptr, {}));
    const uint32_t id = RegisterWindowMessage("QueueTestMessage");
    ASSERT_GE(id, 0xC000u);
    // The handler is stored under the number, so a name in other letter case reaches it as long as
    // it registers to the same id.
    w.Take(id, "r");
    EXPECT_EQ(w.Send(RegisterWindowMessage("queuetestmessage"), 4), 40);
}

}  // namespace
