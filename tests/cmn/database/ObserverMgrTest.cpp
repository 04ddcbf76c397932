/*
 * The tests post events to a manager and compare what its observers write down. Two logging
 * observers share one log, told apart by a prefix, so the log shows who was notified and in which
 * order; an entry ending in | closes an observer's batch. Posted events wait until Flush, which
 * serves the observers in the order they were added. The counter live rises with each counted
 * event and falls when it is destroyed, so 0 means that none is left.
 */
#include "cmn/database/ObserverMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/Observer.h"
#include "tests/cmn/database/EventFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::CountedEvent;
using test::LogObserver;

class ObserverMgrTest : public ::testing::Test {
protected:
    ObserverMgrTest() {
        mgr.AddObserver(&first);
        mgr.AddObserver(&second);
    }
    // Ownership of the raw pointer passes to the manager in Notify, so a test must not delete the
    // event itself.
    CountedEvent* Event(const std::string& tag) { return new CountedEvent(&live, tag); }

    int live = 0;
    std::vector<std::string> log;
    LogObserver first{&log, "1:"};
    LogObserver second{&log, "2:"};
    // Declared last, so it is destroyed first, while the observers, the log and live still exist;
    // events it still holds can then lower the counter.
    ObserverMgr mgr;
};

TEST_F(ObserverMgrTest, ABatchReachesEachObserverInPostingOrderOneObserverAfterTheOther) {
    mgr.Notify(Event("A"));
    mgr.Notify(Event("B"));
    EXPECT_TRUE(log.empty());
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(A)", "1:Counted(B)", "1:|", "2:Counted(A)",
                                             "2:Counted(B)", "2:|"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(mgr.GetPendingCount(), 0u);
}

TEST_F(ObserverMgrTest, PostingWhileNotificationsAreOffDeletesTheEventAtOnce) {
    mgr.SetEnabled(false);
    mgr.Notify(Event("A"));
    EXPECT_EQ(live, 0);
    mgr.SetEnabled(true);
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:|", "2:|"}));
}

TEST_F(ObserverMgrTest, SwitchingNotificationsOffKeepsWhatIsPending) {
    mgr.Notify(Event("A"));
    mgr.SetEnabled(false);
    EXPECT_EQ(live, 1);
    // The switch is read at posting, not at delivery: A was accepted while notifications were on,
    // so it still goes out now that they are off.
    mgr.Flush();
    EXPECT_EQ(log.front(), "1:Counted(A)");
    EXPECT_EQ(live, 0);
}

TEST_F(ObserverMgrTest,
       EventsBuiltInPlaceKeepTheirPlaceAmongPostedOnesAndAreDestroyedWithTheBatch) {
    mgr.Notify(Event("A"));
    // The manager builds this event itself from the constructor arguments. B must still come out
    // between A and C, so both kinds of event need one common order.
    mgr.NotifyInPlace<CountedEvent>(&live, "B");
    mgr.Notify(Event("C"));
    EXPECT_EQ(mgr.GetPendingCount(), 3u);
    mgr.Flush();
    EXPECT_EQ(log,
              (std::vector<std::string>{"1:Counted(A)", "1:Counted(B)", "1:Counted(C)", "1:|",
                                        "2:Counted(A)", "2:Counted(B)", "2:Counted(C)", "2:|"}));
    EXPECT_EQ(live, 0);

    // Off: built and dropped at once. Discard and the manager's end drop the rest.
    mgr.SetEnabled(false);
    mgr.NotifyInPlace<CountedEvent>(&live, "off");
    EXPECT_EQ(live, 0);
    mgr.SetEnabled(true);
    mgr.NotifyInPlace<CountedEvent>(&live, "D");
    mgr.Discard();
    EXPECT_EQ(live, 0);
    {
        ObserverMgr dying;
        dying.AddObserver(&first);
        dying.NotifyInPlace<CountedEvent>(&live, "E");
    }
    EXPECT_EQ(live, 0);
    // This observer was registered with both managers. Its queue must be empty here, or the next
    // flush of mgr would make it read an event that died with the other one.
    EXPECT_EQ(first.GetQueuedCount(), 0u);
}

TEST_F(ObserverMgrTest, BatchesOfManyEventsBuiltInPlaceArriveWholeAndInOrderBatchAfterBatch) {
    // Enough to fill several blocks of the store, twice, so the second batch reuses them.
    constexpr int kEvents = 5000;
    for (int batch = 0; batch < 2; ++batch) {
        log.clear();
        for (int i = 0; i < kEvents; ++i) {
            // Tags run on from batch to batch, 0 to 4999 and then 5000 to 9999, so an event left
            // over from the first batch would show up as a wrong tag in the second.
            mgr.NotifyInPlace<CountedEvent>(&live, std::to_string(batch * kEvents + i));
        }
        EXPECT_EQ(live, kEvents);
        mgr.Flush();
        EXPECT_EQ(live, 0);
        // Each observer logs 5000 events and one batch end, 5001 entries, which makes 10002 for
        // the two; the second observer's entries start at index 5001. The size is asserted first
        // because the loop below indexes the log without a bounds check.
        ASSERT_EQ(log.size(), 2u * (kEvents + 1));
        for (int i = 0; i < kEvents; ++i) {
            const std::string expected = "Counted(" + std::to_string(batch * kEvents + i) + ")";
            ASSERT_EQ(log[i], "1:" + expected);
            ASSERT_EQ(log[kEvents + 1 + i], "2:" + expected);
        }
    }
}

TEST_F(ObserverMgrTest, AnEventBuiltInPlaceDuringAFlushOutlivesThatFlush) {
    // The batch's storage is emptied after its flush; the late event must not go with it.
    bool posted = false;
    second.onBatchEnd = [&] {
        if (!posted) {
            posted = true;
            mgr.NotifyInPlace<CountedEvent>(&live, "late");
        }
    };
    mgr.NotifyInPlace<CountedEvent>(&live, "A");
    mgr.Flush();
    EXPECT_EQ(live, 1);
    // Built while the late event is still pending, so it must not be placed over it; the next
    // batch then holds both in posting order.
    mgr.NotifyInPlace<CountedEvent>(&live, "next");
    log.clear();
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(late)", "1:Counted(next)", "1:|",
                                             "2:Counted(late)", "2:Counted(next)", "2:|"}));
    EXPECT_EQ(live, 0);
}

TEST_F(ObserverMgrTest, AFlushWithNothingPendingStillEndsEveryObserversBatch) {
    // Filing brackets every object, and most post nothing: each such flush must still reach
    // every observer in order, and what an observer posts then must wait for the next one.
    second.onBatchEnd = [&] {
        if (live == 0) {
            mgr.Notify(Event("plain"));
            mgr.NotifyInPlace<CountedEvent>(&live, "in place");
        }
    };
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:|", "2:|"}));
    EXPECT_EQ(live, 2);
    EXPECT_EQ(mgr.GetPendingCount(), 2u);
    log.clear();
    second.onBatchEnd = nullptr;
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(plain)", "1:Counted(in place)", "1:|",
                                             "2:Counted(plain)", "2:Counted(in place)", "2:|"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(mgr.GetPendingCount(), 0u);
}

TEST(ObserverMgrAloneTest, WithoutObserversEventsWaitForTheNextFlushOrDiscard) {
    int live = 0;
    ObserverMgr mgr;
    mgr.Notify(new CountedEvent(&live));
    mgr.Notify(nullptr);
    EXPECT_EQ(mgr.GetPendingCount(), 1u);
    mgr.Flush();
    EXPECT_EQ(live, 0);
    mgr.Notify(new CountedEvent(&live));
    mgr.Discard();
    EXPECT_EQ(live, 0);
    {
        ObserverMgr dying;
        dying.Notify(new CountedEvent(&live));
    }
    EXPECT_EQ(live, 0);
}

TEST_F(ObserverMgrTest, AnObserverDisabledAtPostingNeverGetsThatEventButStillEndsItsBatch) {
    second.SetEnabled(false);
    mgr.Notify(Event("A"));
    // Enabling it again before the flush does not bring A back: whether an observer gets an event
    // is settled when the event is posted.
    second.SetEnabled(true);
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(A)", "1:|", "2:|"}));
}

TEST_F(ObserverMgrTest, DiscardNotifiesNobodyAndDeletesEveryPendingEvent) {
    mgr.Notify(Event("A"));
    mgr.Notify(Event("B"));
    mgr.Discard();
    EXPECT_EQ(live, 0);
    // Notify has already queued the events with the observers, so Discard must empty those queues
    // too; a pointer left there would be followed in the next flush, after its event was deleted.
    EXPECT_EQ(first.GetQueuedCount(), 0u);
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:|", "2:|"}));
}

TEST_F(ObserverMgrTest, DestroyingTheManagerDeletesPendingEventsUnannounced) {
    auto owned = std::make_unique<ObserverMgr>();
    owned->AddObserver(&first);
    owned->Notify(Event("A"));
    owned.reset();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(log.empty());
    // The observer kept nothing of the dead manager.
    EXPECT_EQ(first.GetQueuedCount(), 0u);
}

TEST_F(ObserverMgrTest, ANullObserverIsReportedAndNotRegistered) {
    test::AssertRecorder rec;
    mgr.AddObserver(nullptr);
    EXPECT_TRUE(rec.Raised("cmn/ObserverMgr"));
    EXPECT_EQ(mgr.GetObserverCount(), 2u);
}

TEST_F(ObserverMgrTest, AnObserverAddedTwiceProcessesTwice) {
    mgr.AddObserver(&first);
    mgr.Notify(Event("A"));
    mgr.Flush();
    EXPECT_EQ(std::count(log.begin(), log.end(), "1:Counted(A)"), 2);
}

TEST_F(ObserverMgrTest, EventPostedDuringFlushWasLeftDanglingInAnEarlierObserversQueue) {
    // The second observer reacts to its batch by posting a new change. The first observer's
    // turn is over, so the new event must outlive this flush and reach both in the next one.
    bool posted = false;
    second.onBatchEnd = [&] {
        if (!posted) {
            posted = true;
            mgr.Notify(Event("late"));
        }
    };
    mgr.Notify(Event("A"));
    mgr.Flush();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(mgr.GetPendingCount(), 1u);
    // The late event is already queued with the first observer although its turn has passed. Only
    // events of the flushed batch may be deleted, so A is gone and the late one is the one still
    // live.
    EXPECT_EQ(first.GetQueuedCount(), 1u);
    log.clear();
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(late)", "1:|", "2:Counted(late)", "2:|"}));
    EXPECT_EQ(live, 0);
}

TEST_F(ObserverMgrTest, EventPostedWhileAnObserverDeliversWaitsForItsNextBatch) {
    // Posting from inside a notification appends to the queue being walked.
    class Reposter : public LogObserver {
    public:
        using LogObserver::LogObserver;
        void OnNetAdd(const AString& net) override {
            LogObserver::OnNetAdd(net);
            if (net == "A") {
                // So many appends are likely to make a growing queue move its storage, which would
                // break a walk that keeps a reference or iterator across the callback.
                for (int i = 0; i < 64; ++i) {
                    target->Notify(new NetAddEvent());
                }
            }
        }
        ObserverMgr* target = nullptr;
    };
    ObserverMgr own;
    Reposter reposter(&log, "r:");
    reposter.target = &own;
    own.AddObserver(&reposter);
    auto* a = new NetAddEvent();
    ASSERT_TRUE(a->Init("A"));
    own.Notify(a);
    own.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"r:NetAdd(A)", "r:|"}));
    EXPECT_EQ(own.GetPendingCount(), 64u);
    EXPECT_EQ(reposter.GetQueuedCount(), 64u);
}

TEST_F(ObserverMgrTest, DestroyedObserverWasLeftRegisteredAsADanglingEntry) {
    auto doomed = std::make_unique<LogObserver>(&log, "3:");
    mgr.AddObserver(doomed.get());
    mgr.AddObserver(doomed.get());
    EXPECT_EQ(mgr.GetObserverCount(), 4u);
    doomed.reset();
    // Both entries go at once: 2 from the fixture plus 2 for the doomed observer make 4, and its
    // destruction brings the count back to 2.
    EXPECT_EQ(mgr.GetObserverCount(), 2u);
    mgr.Notify(Event("A"));
    mgr.Flush();
    mgr.Discard();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ObserverMgrTest, ObserverDestroyedDuringAFlushIsSkippedFromThenOn) {
    auto* doomed = new LogObserver(&log, "3:");
    mgr.AddObserver(doomed);
    // The hook runs while the manager is walking its observers. The third one already has A queued
    // but has not had its turn, so the walk must notice that it is gone; the log shows no 3:
    // entry.
    first.onBatchEnd = [&] { delete doomed; };
    mgr.Notify(Event("A"));
    mgr.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"1:Counted(A)", "1:|", "2:Counted(A)", "2:|"}));
    EXPECT_EQ(mgr.GetObserverCount(), 2u);
}

TEST_F(ObserverMgrTest, ObserverOutlivingItsManagerLeavesNothingBehind) {
    auto outer = std::make_unique<LogObserver>();
    {
        ObserverMgr shortLived;
        shortLived.AddObserver(outer.get());
    }
    outer.reset();  // must not reach the dead manager
}

TEST(ObserverMgrDesignTest, NestedUpdatesDeliverExactlyOneBatchAtTheOuterEnd) {
    test::ObserverDesignHooks hooks;
    Design design;
    ASSERT_NE(design.GetObserverMgr(), nullptr);
    std::vector<std::string> log;
    LogObserver panel(&log);
    design.GetObserverMgr()->AddObserver(&panel);

    design.BeginUpdate();
    design.BeginUpdate();
    design.GetObserverMgr()->Notify(new DesignClearedEvent());
    // This closes only the inner update, so nothing is delivered yet. The outer EndUpdate brings
    // the batch; the test never calls Flush itself.
    design.EndUpdate();
    EXPECT_TRUE(log.empty());
    design.EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"DesignCleared()", "|"}));
    EXPECT_EQ(design.GetObserverMgr()->GetPendingCount(), 0u);
}

}  // namespace
