/*
 * The tests queue events on a single observer directly, without a manager, and check which
 * notification each one turns into. Process queues a list, runs the observer once and returns its
 * log, in which | closes the batch. The observer does not own what it is given, so the fixture
 * holds the events in owned. For faulty input the tests check both that it is reported and what
 * still reaches the log.
 */
#include "cmn/database/Observer.h"

#include <gtest/gtest.h>

#include <memory>

#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoEvent.h"
#include "tests/cmn/database/EventFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::AsAttr;
using test::LogObserver;

// An attribute event whose owner kind no initialiser accepts.
class StrayOwnerAttrEvent : public AttrAddEvent {
public:
    StrayOwnerAttrEvent() {
        ownerKind_ = 4;
        // Init is not called for this event, so it marks itself as filled, which leaves the owner
        // kind as what sets it apart.
        filled_ = true;
    }
};

class ObserverTest : public ::testing::Test {
protected:
    // Queues the events on the observer, processes them and gives back the log.
    std::vector<std::string> Process(const std::vector<DesignChangeEvent*>& events) {
        for (DesignChangeEvent* e : events) {
            observer.QueueEvent(e);
        }
        observer.ProcessEvents();
        // The log is not cleared between calls, so a second call also returns the entries of the
        // first.
        return observer.own;
    }
    // For events filled through Init; Plain serves those that take their payload in the
    // constructor. The arguments are taken by value, so string literals arrive as plain pointers.
    // A failed Init is recorded as a test failure, but the event is still returned.
    template <typename E, typename... A>
    E* Eco(A... args) {
        auto* e = new E;
        EXPECT_TRUE(e->Init(args...));
        owned.emplace_back(e);
        return e;
    }
    template <typename E, typename... A>
    E* Plain(A&&... args) {
        auto* e = new E(std::forward<A>(args)...);
        owned.emplace_back(e);
        return e;
    }

    test::TestAttrHooks attrHooks;
    test::TestAttr attr{{"WIDTH", "10", "", "", 53}};
    LogObserver observer;
    // Declared last, so the events are deleted before the observer is destroyed. Each test runs
    // the queue through Process before that.
    std::vector<std::unique_ptr<DesignChangeEvent>> owned;
};

TEST_F(ObserverTest, EachEventReachesItsNotificationWithItsPayload) {
    int obj = 0;
    // Only the address matters here, as a non-null object to be logged as obj. The pointer must
    // never be followed, since no MorvelObj lies behind it.
    auto* object = reinterpret_cast<MorvelObj*>(&obj);
    // An attribute event picks its notification by owner kind: an addition gives AttrAdd(WIDTH=10)
    // for the design but CompAttrAdd(U1,WIDTH=10) for component U1. The null last argument of
    // CompAddEvent is logged as an empty field.
    const std::vector<std::pair<DesignChangeEvent*, std::string>> cases = {
        {Plain<NetsChangedEvent>(std::vector<AString>{"N1", "N2"}), "NetsChanged(N1,N2)"},
        {Plain<GateSwapEvent>("U1", 1, "U2", 3), "GateSwap(U1,1,U2,3)"},
        {Plain<PinSwapEvent>("U1", "3", "U1", "4"), "PinSwap(U1,3,U1,4)"},
        {Eco<NetRenameEvent>("A", "B"), "NetRename(A,B)"},
        {Eco<NetNodeAddEvent>("GND", "U1", "7"), "NetNodeAdd(GND,U1,7)"},
        {Plain<NetMergeEvent>("A", "B"), "NetMerge(A,B)"},
        {Eco<CompAddEvent>("R0805", "R1", nullptr), "CompAdd(R0805,R1,)"},
        {Eco<CompReplaceEvent>("R1", "R0805", "R0603"), "CompReplace(R1,R0805,R0603)"},
        {Eco<WasIsEvent>("R1", "R10"), "WasIs(R1,R10)"},
        {Eco<AttrAddEvent>(kEcoOwnerDesign, nullptr, AsAttr(attr)), "AttrAdd(WIDTH=10)"},
        {Eco<AttrAddEvent>(kEcoOwnerComponent, "U1", AsAttr(attr)), "CompAttrAdd(U1,WIDTH=10)"},
        {Eco<AttrModifyEvent>(kEcoOwnerNet, "GND", AsAttr(attr)), "NetAttrModify(GND,WIDTH=10)"},
        {Eco<AttrDeleteEvent>(kEcoOwnerDesign, nullptr, "X"), "AttrDelete(X)"},
        {Eco<AttrDeleteEvent>(kEcoOwnerComponent, "U1", "X"), "CompAttrDelete(U1,X)"},
        {Eco<AttrDeleteEvent>(kEcoOwnerNet, "GND", "X"), "NetAttrDelete(GND,X)"},
        {Eco<NetClassRenameEvent>("P", "Q"), "NetClassRename(P,Q)"},
        {Eco<NetClassAttrAddEvent>("P", AsAttr(attr)), "NetClassAttrAdd(P,WIDTH=10)"},
        {Eco<NetClassNetDeleteEvent>("P", "GND"), "NetClassNetDelete(P,GND)"},
        {Eco<ClassToClassAttrDeleteEvent>("P", "Q", "GAP"), "ClassToClassAttrDelete(P,Q,GAP)"},
        {Plain<RoomRenameEvent>("R_A", "R_B"), "RoomRename(R_A,R_B)"},
        {Plain<RoomComponentAddEvent>("R_A", "U1"), "RoomComponentAdd(R_A,U1)"},
        {Plain<RoomAttrDeletedEvent>("R_A", *AsAttr(attr)), "RoomAttrDeleted(R_A,WIDTH=10)"},
        {Plain<PadPropertyChangeEvent>(PadPropertyChangeEvent::MakeNodeName("U1", "7")),
         "PadPropertyChange(U1-7)"},
        {Plain<PadStyleRenameEvent>("P1", "P2"), "PadStyleRename(P1,P2)"},
        {Plain<ShowConnectionChangedEvent>("VCC"), "ShowConnectionChanged(VCC)"},
        {Plain<ObjectSelectionChangedEvent>(nullptr), "ObjectSelectionChanged(null)"},
        {Plain<ObjectFlippedEvent>(object), "ObjectFlipped(obj)"},
        {Plain<AllObjectSelectionChangedEvent>(false), "AllObjectSelectionChanged(false)"},
        {Plain<DesignClearedEvent>(), "DesignCleared()"},
        {Plain<LayerAttrModifiedEvent>("TOP", *AsAttr(attr)), "LayerAttrModified(TOP,WIDTH=10)"},
    };
    for (const auto& [event, expected] : cases) {
        observer.own.clear();
        EXPECT_EQ(Process({event}), (std::vector<std::string>{expected, "|"})) << expected;
        EXPECT_EQ(observer.GetQueuedCount(), 0u);
    }
}

TEST_F(ObserverTest, AnEmptyQueueStillEndsOneBatch) {
    EXPECT_EQ(Process({}), std::vector<std::string>{"|"});
    EXPECT_EQ(Process({}), (std::vector<std::string>{"|", "|"}));
}

TEST_F(ObserverTest, NetSplitNotifiesOncePerNewNetThenLaterEventsFollow) {
    test::TestEcoHooks eco;
    for (const char* name : {"A1", "A2", "A3"}) {
        eco.nets[name] = EcoNetCopy{1, name, {}};
    }
    auto* split = Eco<NetSplitEvent>("A", std::vector<AString>{"A1", "A2", "A3"});
    // One split into three nets gives three notifications in list order, then the next event
    // follows, and the batch still ends only once.
    EXPECT_EQ(Process({split, Eco<NetAddEvent>("B")}),
              (std::vector<std::string>{"NetSplit(A,A1)", "NetSplit(A,A2)", "NetSplit(A,A3)",
                                        "NetAdd(B)", "|"}));
}

TEST_F(ObserverTest, AttributeEventOfAnUnknownOwnerIsReportedAndSkipped) {
    test::AssertRecorder rec;
    auto* stray = Plain<StrayOwnerAttrEvent>();
    EXPECT_EQ(Process({stray, Eco<NetAddEvent>("B")}),
              (std::vector<std::string>{"NetAdd(B)", "|"}));
    EXPECT_TRUE(rec.Raised("cmn/Observer"));
}

TEST_F(ObserverTest, UnknownClassesAndVariantEventsDeliverThemselves) {
    int live = 0;
    auto* counted = Plain<test::CountedEvent>(&live, "x");
    auto* variant = Eco<VariantComponentIncludeEvent>("V1", "U1");
    // The counted event writes its own entry, while the variant event leaves none in this log.
    EXPECT_EQ(Process({counted, variant}), (std::vector<std::string>{"Counted(x)", "|"}));
}

TEST_F(ObserverTest, ANullEntryIsReportedAndTheBatchGoesOn) {
    test::AssertRecorder rec;
    EXPECT_EQ(Process({nullptr, Eco<NetAddEvent>("B")}),
              (std::vector<std::string>{"NetAdd(B)", "|"}));
    EXPECT_TRUE(rec.Raised("cmn/Observer"));
}

TEST_F(ObserverTest, AMissingRenameNameIsReportedButStillDelivered) {
    test::AssertRecorder rec;
    // Unlike a null entry or an unknown owner, an empty old name does not suppress the
    // notification; the field is logged empty.
    EXPECT_EQ(Process({Plain<RoomRenameEvent>("", "R_B")}),
              (std::vector<std::string>{"RoomRename(,R_B)", "|"}));
    EXPECT_TRUE(rec.Raised("cmn/Observer"));
}

TEST_F(ObserverTest, DiscardEmptiesTheQueueWithoutNotifying) {
    observer.QueueEvent(Eco<NetAddEvent>("B"));
    observer.DiscardEvents();
    // Had the event stayed queued, NetAdd(B) would come before the batch end.
    EXPECT_EQ(Process({}), std::vector<std::string>{"|"});
}

}  // namespace
