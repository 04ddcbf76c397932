/*
 * Pins down that a design change event owns its payload. Events go through an observer that logs
 * them, so a clone is compared with its original by what is delivered. Attribute events copy their
 * attribute through test hooks, whose live counter shows how many copies exist and whose
 * failCopies switch makes copying fail. The hooks are declared before the events and therefore
 * destroyed after them.
 */
#include "cmn/database/DesignChangeEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/cmn/database/EventFixtures.h"

namespace {

using test::AsAttr;
using test::FromAttr;
using test::LogObserver;

// A new observer for each call keeps earlier events out of the log. The caller keeps ownership of
// the event.
std::vector<std::string> Delivered(DesignChangeEvent* event) {
    LogObserver observer;
    observer.QueueEvent(event);
    observer.ProcessEvents();
    return observer.own;
}

TEST(DesignChangeEventTest, ACloneDeliversTheSamePayloadAndOutlivesItsOriginal) {
    test::TestAttrHooks hooks;
    test::TestAttr attr{{"W", "5", "", "", 53}};
    int obj = 0;
    std::vector<std::unique_ptr<DesignChangeEvent>> events;
    events.emplace_back(new NetsChangedEvent({}));
    events.emplace_back(new NetsChangedEvent({"N3", "N1", "N2"}));
    events.emplace_back(new GateSwapEvent("U1", 2, "U5", 1));
    events.emplace_back(new RoomRenameEvent("OLD", "NEW"));
    events.emplace_back(new ObjectFlippedEvent(reinterpret_cast<MorvelObj*>(&obj)));
    events.emplace_back(new ObjectSelectionChangedEvent(nullptr));
    events.emplace_back(new AllObjectSelectionChangedEvent(true));
    events.emplace_back(new DesignClearedEvent());
    events.emplace_back(new LayerAttrModifiedEvent("TOP", *AsAttr(attr)));
    events.emplace_back(new RoomAttrDeletedEvent("R", *AsAttr(attr)));
    for (auto& original : events) {
        const std::vector<std::string> expected = Delivered(original.get());
        std::unique_ptr<DesignChangeEvent> clone(original->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetEventKind(), original->GetEventKind());
        // Destroyed before the clone is delivered, so a clone still pointing into the original's
        // strings or attribute would show up here.
        original.reset();
        EXPECT_EQ(Delivered(clone.get()), expected) << expected.front();
    }
    EXPECT_EQ(hooks.live, 0);
}

TEST(DesignChangeEventTest, AnAttributeEventHoldsItsOwnCopyOfTheAttribute) {
    test::TestAttrHooks hooks;
    auto attr = std::make_unique<test::TestAttr>(test::TestAttr{{"W", "5", "", "", 53}});
    LayerAttrModifiedEvent event("TOP", *AsAttr(*attr));
    std::unique_ptr<DesignChangeEvent> clone(event.Clone());
    attr->text.value = "7";
    attr.reset();
    EXPECT_EQ(FromAttr(event.GetAttr()).text.value, "5");
    auto* copy = static_cast<LayerAttrModifiedEvent*>(clone.get());
    EXPECT_NE(copy->GetAttr(), event.GetAttr());
    EXPECT_EQ(FromAttr(copy->GetAttr()).text.value, "5");
    // One copy sits in the event and one in the clone; the source is gone by now.
    EXPECT_EQ(hooks.live, 2);
}

TEST(DesignChangeEventTest, AnAttributeThatCannotBeCopiedLeavesNoEvent) {
    test::TestAttrHooks hooks;
    test::TestAttr attr{{"W", "5", "", "", 53}};
    hooks.failCopies = true;
    EXPECT_THROW(LayerAttrAddedEvent("TOP", *AsAttr(attr)), std::bad_alloc);
    hooks.failCopies = false;
    LayerAttrAddedEvent event("TOP", *AsAttr(attr));
    hooks.failCopies = true;
    // The constructor reports a failed copy by throwing, Clone by returning null, so callers of
    // Clone have to test the result.
    EXPECT_EQ(event.Clone(), nullptr);
    EXPECT_EQ(hooks.live, 1);
}

TEST(DesignChangeEventTest, ThePadNodeNameJoinsComponentAndPin) {
    EXPECT_EQ(PadPropertyChangeEvent::MakeNodeName("U12", "A3"), "U12-A3");
}

}  // namespace
