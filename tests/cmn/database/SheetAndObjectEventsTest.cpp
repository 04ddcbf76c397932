/*
 * Checks that events about objects, sheets and observer resets reach the matching observer
 * notification, in order and grouped in batches. SheetLog turns the notifications it overrides
 * into strings, so a test compares a whole sequence with one expected vector. The first fixture
 * drives a bare ObserverMgr through Notify and Flush, while ResetObserversTest goes through a
 * Design, whose BeginUpdate, EndUpdate and ResetObservers affect when a batch is delivered. Events
 * go to Notify as raw pointers that the tests do not free afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "tests/cmn/database/EventFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Logs the notifications of objects and sheets coming and going; "|" ends a batch.
class SheetLog : public Observer {
public:
    void OnObjectAdded(MorvelObj* o) override { Add("ObjectAdded", o); }
    void OnObjectDeleted(MorvelObj* o) override { Add("ObjectDeleted", o); }
    void OnSheetAdded(const AString& s) override { log.push_back("SheetAdded(" + s + ")"); }
    void OnSheetDeleted(const AString& s) override { log.push_back("SheetDeleted(" + s + ")"); }
    void OnSheetNameChanged(const AString& a, const AString& b) override {
        log.push_back("SheetNameChanged(" + a + "," + b + ")");
    }
    void OnResetObserver() override { log.push_back("Reset()"); }
    void OnCompMove(const AString& c) override { log.push_back("CompMove(" + c + ")"); }
    void OnEventsProcessed() override { log.push_back("|"); }

    void Add(const char* what, MorvelObj* o) {
        log.push_back(std::string(what) + (o == object ? "(obj)" : "(other)"));
    }

    MorvelObj* object = nullptr;
    std::vector<std::string> log;
};

// Gives the address of an int the type of an object pointer. It serves as an identity to compare
// and must not be dereferenced, since no MorvelObj lives there.
MorvelObj* Object(int* storage) {
    return reinterpret_cast<MorvelObj*>(storage);
}

class SheetAndObjectEventsTest : public ::testing::Test {
protected:
    SheetAndObjectEventsTest() {
        observer.object = Object(&storage);
        mgr.AddObserver(&observer);
    }

    int storage = 0;
    SheetLog observer;
    ObserverMgr mgr;
};

TEST_F(SheetAndObjectEventsTest, EachEventReachesItsNotificationAndItsCloneTheSame) {
    std::vector<std::unique_ptr<DesignChangeEvent>> events;
    events.emplace_back(new ObjectAddedEvent(observer.object));
    events.emplace_back(new ObjectDeletedEvent(observer.object));
    events.emplace_back(new SheetAddedEvent("Sheet2"));
    events.emplace_back(new SheetDeletedEvent("Sheet3"));
    events.emplace_back(new SheetNameChangedEvent("OLD", "NEW"));
    events.emplace_back(new ResetObserverEvent());
    for (auto& event : events) {
        // The clone keeps its names after the original is gone.
        mgr.Notify(event->Clone());
        event.reset();
    }
    // All originals are destroyed by now, so the names in the log can come only from the clones. A
    // single "|" at the end shows that the six events were delivered as one batch.
    mgr.Flush();
    EXPECT_EQ(observer.log,
              (std::vector<std::string>{"ObjectAdded(obj)", "ObjectDeleted(obj)",
                                        "SheetAdded(Sheet2)", "SheetDeleted(Sheet3)",
                                        "SheetNameChanged(OLD,NEW)", "Reset()", "|"}));
}

TEST_F(SheetAndObjectEventsTest, AnEventNotifiedWithNotificationsOffIsDroppedUnseen) {
    mgr.SetEnabled(false);
    mgr.Notify(new ObjectAddedEvent(observer.object));
    // The event must be missing from both places where it could wait: the manager's pending events
    // and the observer's own queue. The Flush that follows still ends a batch, so "|" is logged
    // with nothing before it.
    EXPECT_EQ(mgr.GetPendingCount(), 0u);
    EXPECT_EQ(observer.GetQueuedCount(), 0u);
    mgr.Flush();
    EXPECT_EQ(observer.log, (std::vector<std::string>{"|"}));
}

TEST_F(SheetAndObjectEventsTest, AnObserverWithoutTheSchematicNotificationsIgnoresThem) {
    test::LogObserver plain;
    mgr.AddObserver(&plain);
    mgr.Notify(new ObjectAddedEvent(observer.object));
    mgr.Notify(new ObjectDeletedEvent(observer.object));
    mgr.Notify(new SheetAddedEvent("S"));
    mgr.Notify(new SheetDeletedEvent("S"));
    mgr.Notify(new SheetNameChangedEvent("S", "T"));
    mgr.Notify(new ResetObserverEvent());
    mgr.Flush();
    EXPECT_EQ(plain.own, (std::vector<std::string>{"|"}));
    // Six notifications and one "|" make 7. This shows that the events really were sent, and that
    // the plain observer's lone "|" comes from ignoring them.
    EXPECT_EQ(observer.log.size(), 7u);
}

TEST(SheetAndObjectEventsContract, ANullObjectOrAnEmptyNameIsAnInternalError) {
    test::AssertRecorder recorder;
    // Constructing the events is enough to raise the reports; none is sent. The rename is tried
    // with either name empty, so one missing side suffices, which brings the count to 6.
    ObjectAddedEvent added(nullptr);
    ObjectDeletedEvent deleted(nullptr);
    SheetAddedEvent sheet("");
    SheetDeletedEvent gone("");
    SheetNameChangedEvent renamedFrom("", "B");
    SheetNameChangedEvent renamedTo("A", "");
    EXPECT_EQ(recorder.Count(), 6u);
    for (const auto& report : recorder.Reports()) {
        EXPECT_EQ(report.source, "cmn/DesignChangeEvent");
    }
}

// Designs made here own a real observer manager.
class ResetObserversTest : public ::testing::Test {
protected:
    ResetObserversTest() { design.GetObserverMgr()->AddObserver(&observer); }

    // Declared ahead of the design because members are constructed in this order, so the hooks
    // exist before the Design is made.
    test::ObserverDesignHooks hooks;
    Design design;
    SheetLog observer;
};

TEST_F(ResetObserversTest, AResetInsideABatchIsProcessedAtOnceWithWhatWasQueuedBefore) {
    design.BeginUpdate();
    design.GetObserverMgr()->Notify(new CompMoveEvent("N1"));
    // Does not wait for EndUpdate: the queued move of N1 goes out first, then the reset, and the
    // batch is closed. The move of N2 comes later and gets a batch of its own.
    design.ResetObservers();
    EXPECT_EQ(observer.log, (std::vector<std::string>{"CompMove(N1)", "Reset()", "|"}));
    design.GetObserverMgr()->Notify(new CompMoveEvent("N2"));
    design.EndUpdate();
    EXPECT_EQ(observer.log,
              (std::vector<std::string>{"CompMove(N1)", "Reset()", "|", "CompMove(N2)", "|"}));
}

TEST_F(ResetObserversTest, AfterNotificationsComeBackOnTheResetIsAllObserversLearn) {
    design.SetObserversEnabled(false);
    // Sent while notifications are off, so it is dropped rather than kept for later: Sheet2 does
    // not show up once they are on again.
    design.GetObserverMgr()->Notify(new SheetAddedEvent("Sheet2"));
    design.SetObserversEnabled(true);
    design.ResetObservers();
    EXPECT_EQ(observer.log, (std::vector<std::string>{"Reset()", "|"}));
}

}  // namespace
