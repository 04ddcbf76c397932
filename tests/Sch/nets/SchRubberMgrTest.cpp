// The rubber-band manager on its own: which ends of the clones follow an owner through moves,
// quarter turns and mirrors, what a commit and a cancel leave in the design, owners without a
// record, and the checks of Add.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;

// Clones of design wires are hung on one junction as owner, the owner's record is moved, turned or
// mirrored, and the clone ends are compared with worked coordinates. SetUp has to succeed first:
// it makes the net, initialises the manager and files the owner at (1000, 1000) mils. DesignWire
// files a source wire, Follow registers a clone of it with an end code, and DesignWiresAt shows
// what the design itself holds at a point. Once Add accepts a clone, the manager holds it until
// Commit puts it into the design or Cancel drops it, so a test keeps the raw pointer for checking
// alone.
class SchRubberMgrTest : public ::testing::Test {
protected:
    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }
    void SetUp() override {
        ASSERT_NE(scene.mgr, nullptr);
        netId = SchSheetBuilder::NetId("N1");
        ASSERT_GT(netId, 0);
        ASSERT_TRUE(rubber.Init());
        owner = scene.File(scene.builder.Dot(Mil(1000, 1000), netId));
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        // Whatever a test left open goes without leaking its clones.
        for (const auto& record : rubber.Records()) {
            DrawObj* left = record->owner;
            rubber.Cancel(left);
        }
    }
    // A wire of the design on the test's net.
    Wire* DesignWire(AppPoint a, AppPoint b) {
        Wire* wire = scene.builder.WireFrom(a, b, 0, netId);
        // A non-fatal check, because gtest's ASSERT macros need a function that returns void.
        // After a failed insert the wire is still returned, with the manager's error in the
        // report.
        EXPECT_TRUE(scene.mgr->InsertObject(wire)) << scene.mgr->lastError;
        return wire;
    }
    // A clone of the design wire that follows the owner by the end.
    Wire* Follow(Wire* source, int32_t end) {
        auto* clone = static_cast<Wire*>(source->Clone());
        // When Add accepts, the clone passes to the manager; the pointer returned here must not be
        // deleted by the test, nor read after a Cancel.
        EXPECT_TRUE(rubber.Add(owner, clone, source, end));
        return clone;
    }
    std::vector<Wire*> DesignWiresAt(AppPoint p) {
        std::vector<Wire*> wires;
        // The lookup is limited to wires, which is what makes the downcast below valid. The order
        // is that of the lookup, so comparisons of several wires need sorting.
        for (DrawObj* obj : scene.At(p, ObjKind::kWire)) {
            wires.push_back(static_cast<Wire*>(obj));
        }
        return wires;
    }

    test::ScopedSchEnvironment environment;
    test::NetScene scene;
    SchRubberMgr rubber;
    Junction* owner = nullptr;
    int32_t netId = 0;
};

TEST_F(SchRubberMgrTest, AWholeWireMovesAndAOneEndedWireKeepsItsFarEnd) {
    Wire* whole = Follow(DesignWire(Mil(1000, 1000), Mil(2000, 1000)), SchRubberMgr::kWhole);
    Wire* first = Follow(DesignWire(Mil(1000, 1000), Mil(1000, 3000)), SchRubberMgr::kFirstEnd);
    // This wire's following end, (1000, 500), does not lie on the owner at (1000, 1000): the end
    // code decides what follows, not the position.
    Wire* second = Follow(DesignWire(Mil(200, 500), Mil(1000, 500)), SchRubberMgr::kSecondEnd);
    ASSERT_TRUE(whole->IsDragging() && first->IsDragging() && second->IsDragging());

    // MoveBy takes plain offsets in database units, so one coordinate is picked out of each
    // converted point. With +100 and +50 mils the attached end (1000, 500) of the last wire goes
    // to (1100, 550).
    ASSERT_TRUE(rubber.MoveBy(owner, Mil(100, 0).x, Mil(0, 50).y));
    EXPECT_EQ(whole->StartPoint(), Mil(1100, 1050));
    EXPECT_EQ(whole->EndPoint(), Mil(2100, 1050));
    EXPECT_EQ(first->StartPoint(), Mil(1100, 1050));
    EXPECT_EQ(first->EndPoint(), Mil(1000, 3000));
    EXPECT_EQ(second->StartPoint(), Mil(200, 500));
    EXPECT_EQ(second->EndPoint(), Mil(1100, 550));
    // The bounds follow the ends.
    EXPECT_GE(whole->GetBounds().right, Mil(2100, 0).x);
}

// Turns and mirrors move only the attached end, about the centre; a mirror changes x alone.
TEST_F(SchRubberMgrTest, TurnsAndMirrorsMoveOnlyTheAttachedEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; it lets one loop
        // drive calls with different parameters.
        bool (*step)(SchRubberMgr&, DrawObj*, const AppPoint&);
        AppPoint centre;
        AppPoint attachedAfter;
    };
    // Angles count tenths of a degree. The attached end (1000, 1000) lies (0, 1000) from the
    // centre (1000, 0): a quarter turn makes that (-1000, 0), hence (0, 0), and a half turn makes
    // it (0, -1000), hence (1000, -1000). The mirror gives x = 2 * 500 - 1000 = 0, and the
    // centre's y of 9000 has no effect.
    const Case cases[] = {
        {"quarter turn",
         [](SchRubberMgr& m, DrawObj* o, const AppPoint& c) { return m.Rotate90(o, c); },
         Mil(1000, 0), Mil(0, 0)},
        {"turn by 900",
         [](SchRubberMgr& m, DrawObj* o, const AppPoint& c) { return m.Rotate(o, 900, c); },
         Mil(1000, 0), Mil(0, 0)},
        {"half turn",
         [](SchRubberMgr& m, DrawObj* o, const AppPoint& c) { return m.Rotate(o, 1800, c); },
         Mil(1000, 0), Mil(1000, -1000)},
        {"mirror", [](SchRubberMgr& m, DrawObj* o, const AppPoint& c) { return m.Mirror(o, c); },
         Mil(500, 9000), Mil(0, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wire* source = DesignWire(Mil(1000, 1000), Mil(3000, 1000));
        Wire* first = Follow(source, SchRubberMgr::kFirstEnd);
        // The same corner is attached here by the wire's second end, so one step checks both end
        // codes against the same expected point.
        Wire* second = Follow(DesignWire(Mil(1000, 3000), Mil(1000, 1000)),
                              SchRubberMgr::kSecondEnd);
        ASSERT_TRUE(c.step(rubber, owner, c.centre));
        EXPECT_EQ(first->StartPoint(), c.attachedAfter);
        EXPECT_EQ(first->EndPoint(), Mil(3000, 1000));
        EXPECT_EQ(second->StartPoint(), Mil(1000, 3000));
        EXPECT_EQ(second->EndPoint(), c.attachedAfter);
        // Cancelling closes the record, so the next case starts with unmoved clones. The sources
        // stay in the design and later cases file further wires over them.
        ASSERT_TRUE(rubber.Cancel(owner));
    }
    // A mirror of a whole wire flips both ends about the centre's x.
    Wire* whole = Follow(DesignWire(Mil(1200, 1000), Mil(1500, 1000)), SchRubberMgr::kWhole);
    // About x = 1000 the ends become 2 * 1000 - 1200 = 800 and 2 * 1000 - 1500 = 500; the centre's
    // y of 5000 leaves both at y = 1000.
    ASSERT_TRUE(rubber.Mirror(owner, Mil(1000, 5000)));
    EXPECT_EQ(whole->StartPoint(), Mil(800, 1000));
    EXPECT_EQ(whole->EndPoint(), Mil(500, 1000));
}

TEST_F(SchRubberMgrTest, CommitReplacesTheSourcesByTheClonesOnTheNet) {
    Wire* source = DesignWire(Mil(1000, 1000), Mil(2000, 1000));
    Wire* clone = Follow(source, SchRubberMgr::kFirstEnd);
    // A stub of no length on the owner, with no design wire behind it. It is not a clone, so its
    // layer and net have to be set by hand before Add.
    auto* stub = Wire::WireFromPoints(ObjKind::kWire, Mil(1000, 1000), Mil(1000, 1000), 0, 0);
    stub->SetLayer(1);
    stub->SetNetIndex(netId);
    ASSERT_TRUE(rubber.Add(owner, stub, nullptr, SchRubberMgr::kFirstEnd));
    ASSERT_TRUE(source->IsRubberBand());
    // Both first ends go to (1000, 1500). The stub, whose second end stays at (1000, 1000),
    // thereby becomes a real wire 500 mils long.
    ASSERT_TRUE(rubber.MoveBy(owner, 0, Mil(0, 500).y));

    ASSERT_TRUE(rubber.Commit(owner, 0, 0, netId));
    EXPECT_TRUE(rubber.IsEmpty());
    EXPECT_EQ(rubber.FindRecord(owner), nullptr);
    // The source is out of the design; the stretched clone and the stub stand in its place.
    const std::vector<Wire*> atFar = DesignWiresAt(Mil(2000, 1000));
    ASSERT_EQ(atFar.size(), 1u);
    // Pointer equality: the clone itself enters the design, not a copy of it.
    EXPECT_EQ(atFar[0], clone);
    // The source is gone and the clone now starts at (1000, 1500), so the stub's fixed end is all
    // that still touches this point.
    EXPECT_EQ(DesignWiresAt(Mil(1000, 1000)), std::vector<Wire*>{stub});
    EXPECT_EQ(clone->StartPoint(), Mil(1000, 1500));
    EXPECT_FALSE(clone->IsDragging());
    EXPECT_EQ(clone->GetNetIndex(), netId);
    EXPECT_EQ(stub->GetNetIndex(), netId);
}

TEST_F(SchRubberMgrTest, CancelLeavesExactlyTheSources) {
    Wire* a = DesignWire(Mil(1000, 1000), Mil(2000, 1000));
    Wire* b = DesignWire(Mil(1000, 1000), Mil(1000, 2000));
    Follow(a, SchRubberMgr::kFirstEnd);
    Follow(b, SchRubberMgr::kWhole);
    ASSERT_TRUE(rubber.MoveBy(owner, Mil(300, 0).x, 0));

    ASSERT_TRUE(rubber.Cancel(owner));
    EXPECT_TRUE(rubber.IsEmpty());
    EXPECT_FALSE(a->IsRubberBand());
    EXPECT_FALSE(b->IsRubberBand());
    std::vector<Wire*> at = DesignWiresAt(Mil(1000, 1000));
    // Both lists are sorted by pointer because the lookup's order is not what is being tested.
    std::sort(at.begin(), at.end());
    std::vector<Wire*> sources{a, b};
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(at, sources);
    EXPECT_EQ(a->EndPoint(), Mil(2000, 1000));
    // After the 300 mil move both clones had an end at (1300, 1000); an empty lookup shows that
    // neither reached the design.
    EXPECT_TRUE(DesignWiresAt(Mil(1300, 1000)).empty());
}

TEST_F(SchRubberMgrTest, AnOwnerWithoutARecordChangesNothing) {
    Wire* clone = Follow(DesignWire(Mil(1000, 1000), Mil(2000, 1000)), SchRubberMgr::kWhole);
    Junction* stranger = scene.File(scene.builder.Dot(Mil(4000, 4000), netId));
    ASSERT_NE(stranger, nullptr);
    const AppPoint c = Mil(0, 0);
    // Having nothing to do counts as success: without a record each of these calls returns true,
    // including Commit and Cancel.
    EXPECT_TRUE(rubber.Erase(stranger));
    EXPECT_TRUE(rubber.Draw(stranger));
    EXPECT_TRUE(rubber.MoveBy(stranger, 100, 100));
    EXPECT_TRUE(rubber.Rotate(stranger, 450, c));
    EXPECT_TRUE(rubber.Rotate90(stranger, c));
    EXPECT_TRUE(rubber.Mirror(stranger, c));
    EXPECT_TRUE(rubber.Commit(stranger, 0, 0, netId));
    EXPECT_TRUE(rubber.Cancel(stranger));
    // The clone of the real owner is unmoved and its record is still open, so calls for one owner
    // do not reach another's record.
    EXPECT_EQ(clone->StartPoint(), Mil(1000, 1000));
    EXPECT_EQ(clone->EndPoint(), Mil(2000, 1000));
    EXPECT_EQ(rubber.Records().size(), 1u);
}

// What Add refuses: no owner, no clone, a bad end, a source already replaced or of
// another net; none of them leaves a record or a mark behind.
TEST_F(SchRubberMgrTest, AddRefusesWhatCannotFollow) {
    test::AssertRecorder asserts;
    Wire* source = DesignWire(Mil(1000, 1000), Mil(2000, 1000));
    // A refused Add leaves the clone with the caller, so a unique_ptr holds it through the failing
    // calls.
    std::unique_ptr<Wire> clone(static_cast<Wire*>(source->Clone()));
    EXPECT_FALSE(rubber.Add(nullptr, clone.get(), source, SchRubberMgr::kWhole));
    EXPECT_FALSE(rubber.Add(owner, nullptr, nullptr, SchRubberMgr::kWhole));
    EXPECT_FALSE(rubber.Add(owner, clone.get(), source, 4));
    // The clone now disagrees with its source about the net, which is the mismatch the next Add
    // has to refuse.
    clone->SetNetIndex(netId + 1);
    EXPECT_FALSE(rubber.Add(owner, clone.get(), source, SchRubberMgr::kWhole));
    EXPECT_FALSE(source->IsRubberBand());
    EXPECT_TRUE(rubber.IsEmpty());
    EXPECT_TRUE(asserts.Raised("Sch/SchRubberMgr"));

    clone->SetNetIndex(netId);
    // The net matches again and the call is accepted, so release() gives the clone up to the
    // manager.
    ASSERT_TRUE(rubber.Add(owner, clone.release(), source, SchRubberMgr::kWhole));
    std::unique_ptr<Wire> again(static_cast<Wire*>(source->Clone()));
    // The source already has a clone following it; a different end code does not make a second one
    // acceptable.
    EXPECT_FALSE(rubber.Add(owner, again.get(), source, SchRubberMgr::kFirstEnd));
    // Init refuses while a record is open. TearDown cancels the record left here.
    EXPECT_FALSE(rubber.Init());
}

}  // namespace
