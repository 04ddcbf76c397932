// Bus nets: names, member nets and records; the touch tests; the geometry repairs over small
// sheets; wires meeting a bus through entries; a re-filing that fails keeps the segment.
#include "Sch/nets/BusNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SchRubberMgr.h"
#include "tests/support/SchRubberFollowers.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "tests/Sch/fixtures/RecordingSheetPort.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using test::SchSheetBuilder;
// Points in mil from a place well inside the sheet.
AppPoint Mil(int32_t x, int32_t y) {
    return SchSheetBuilder::Mil(2000 + x, 2000 + y);
}

// A bus segment or an entry of a bus net on sheet 1, made but not filed.
std::unique_ptr<Wire> Segment(int32_t busNet, AppPoint a, AppPoint b, int16_t sheet = 1) {
    std::unique_ptr<Wire> s(Wire::WireFromPoints(ObjKind::kBus, a, b, 0, 0));
    s->SetNetIndex(busNet);
    s->SetLayer(sheet);
    s->UpdateBounds();
    return s;
}

std::unique_ptr<ChicFoot> Entry(int32_t busNet, int32_t net, AppPoint at, int16_t sheet = 1) {
    auto e = std::make_unique<ChicFoot>(at, 2700, ChicFoot::kBothLegs, ChicFoot::kDefaultWidth);
    e->SetBusNet(busNet);
    e->SetNetIndex(net);
    e->SetLayer(sheet);
    e->UpdateBounds();
    return e;
}

TEST(BusNetTest, NamesOfThirtyCharactersAreTakenLongerOnesRefused) {
    BusNet bus(1);
    const std::string thirty(30, 'D');
    EXPECT_TRUE(bus.SetName(thirty.c_str()));
    EXPECT_FALSE(bus.SetName((thirty + "X").c_str()));
    EXPECT_EQ(bus.GetNameString(), thirty);
    EXPECT_EQ(bus.GetKind(), ObjKind::kBusNet);
}

TEST(BusNetTest, EntriesOfOneNetListItsIdOncePerEntry) {
    BusNet bus(3);
    auto a = Entry(3, 7, Mil(0, 0), 2);
    auto b = Entry(3, 7, Mil(0, 100), 2);
    auto c = Entry(3, 9, Mil(0, 200), 2);
    ASSERT_TRUE(bus.AddEntry(a.get()) && bus.AddEntry(b.get()) && bus.AddEntry(c.get()));
    EXPECT_EQ(bus.MemberNetIds(), (std::vector<int32_t>{7, 7, 9}));
    EXPECT_TRUE(bus.IsSheetDirty(2));
    EXPECT_FALSE(bus.IsSheetDirty(1));
    ASSERT_TRUE(bus.RemoveEntry(a.get()));
    EXPECT_EQ(bus.MemberNetIds(), (std::vector<int32_t>{7, 9}));
    EXPECT_FALSE(bus.RemoveEntry(a.get()));
    // A segment of another bus net is refused.
    test::AssertRecorder asserts;
    auto foreign = Segment(4, Mil(0, 0), Mil(0, 500));
    EXPECT_FALSE(bus.AddSegment(foreign.get()));
    EXPECT_TRUE(asserts.Raised("Sch/BusNet"));
}

TEST(BusNetTest, RecordRoundTripsAndAPayloadIsRefused) {
    BusNet written(5);
    ASSERT_TRUE(written.SetName("DATA"));
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite() && written.Write(&stream) && stream.Rewind());
    BusNet read(0);
    ASSERT_TRUE(stream.ReadRecord(BusNet::kRecordType) && read.Read(&stream));
    EXPECT_EQ(read.GetIndex(), 5);
    EXPECT_EQ(read.GetNameString(), "DATA");

    test::MemoryRecordStream bad;
    ASSERT_TRUE(bad.OpenWrite() && bad.BeginRecord(BusNet::kRecordType) && bad.PutByte(1) &&
                bad.EndRecord() && written.SetObj::Write(&bad) && bad.Rewind());
    test::AssertRecorder asserts;
    BusNet refused(0);
    ASSERT_TRUE(bad.ReadRecord(BusNet::kRecordType));
    EXPECT_FALSE(refused.Read(&bad));
    EXPECT_TRUE(asserts.Raised("Sch/BusNet"));
}

TEST(BusNetTest, TouchTests) {
    auto horizontal = Segment(1, Mil(0, 0), Mil(1000, 0));
    auto joined = Segment(1, Mil(1000, 0), Mil(1000, 500));
    auto tee = Segment(1, Mil(500, 0), Mil(500, 500));
    auto elsewhere = Segment(1, Mil(1000, 0), Mil(1000, 500), 2);
    auto atEnd = Entry(1, 2, Mil(1000, 0));
    auto inside = Entry(1, 2, Mil(300, 0));
    struct Case {
        const DrawObj* a;
        const DrawObj* b;
        bool interior;
        bool touch;
    };
    const Case cases[] = {
        {horizontal.get(), joined.get(), false, true},
        {horizontal.get(), tee.get(), false, false},
        {horizontal.get(), tee.get(), true, true},
        {horizontal.get(), elsewhere.get(), true, false},
        {atEnd.get(), horizontal.get(), false, true},
        {horizontal.get(), inside.get(), false, false},
        {horizontal.get(), inside.get(), true, true},
        {atEnd.get(), inside.get(), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BusObjectsTouch(*c.a, *c.b, c.interior), c.touch)
            << &c - cases << " interior " << c.interior;
    }
    EXPECT_TRUE(BusObjectAtPoint(*horizontal, Mil(1000, 0), 1));
    EXPECT_FALSE(BusObjectAtPoint(*horizontal, Mil(500, 0), 1));
    EXPECT_FALSE(BusObjectAtPoint(*horizontal, Mil(1000, 0), 2));
    EXPECT_TRUE(BusObjectAtPoint(*inside, Mil(300, 0), 1));
}

// A new schematic whose sheet 1 gets objects filed as a reader files them (no derivation).
class BusRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(scene.mgr, nullptr);
        mgr = scene.mgr;
        bus = new BusNet(mgr->FindFreeBusNetId());
        bus->SetName("ADDR");
        ASSERT_TRUE(mgr->AddBusNet(bus));
        net = mgr->CreateDefaultNet();
        ASSERT_NE(net, nullptr);
    }
    Wire* File(std::unique_ptr<Wire> w) {
        EXPECT_TRUE(mgr->InsertObject(w.get())) << mgr->lastError;
        return w.release();
    }
    ChicFoot* File(std::unique_ptr<ChicFoot> e) {
        EXPECT_TRUE(mgr->InsertObject(e.get())) << mgr->lastError;
        return e.release();
    }
    Wire* AddSegment(AppPoint a, AppPoint b) { return File(Segment(bus->GetIndex(), a, b)); }
    ChicFoot* AddEntry(AppPoint at) { return File(Entry(bus->GetIndex(), net->GetIndex(), at)); }
    // The segments' ends in list order, as pairs of mil points.
    std::vector<std::pair<AppPoint, AppPoint>> Ends() const {
        std::vector<std::pair<AppPoint, AppPoint>> out;
        for (const Wire* s : bus->Segments()) {
            out.emplace_back(s->StartPoint(), s->EndPoint());
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
                   std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
        });
        return out;
    }

    test::ScopedSchEnvironment environment;
    test::NetScene scene;
    SchNetMgr* mgr = nullptr;
    BusNet* bus = nullptr;
    SchNet* net = nullptr;
};

TEST_F(BusRepairTest, WithoutDirtySheetsNothingIsDoneAndRemoveIfEmptyStillClears) {
    AddSegment(Mil(0, 0), Mil(0, 100));
    AddSegment(Mil(0, 0), Mil(0, 100));
    bus->GetDirtySheets().ClearAll();
    EXPECT_TRUE(bus->ValidateAll());
    EXPECT_EQ(bus->SegmentCount(), 2u);
    bus->MarkSheetDirty(1);
    EXPECT_TRUE(bus->RemoveIfEmpty());
    EXPECT_FALSE(bus->HasDirtySheet());
    EXPECT_EQ(bus->SegmentCount(), 2u);
}

TEST_F(BusRepairTest, EntryInsideASegmentSplitsItAndStaysOnTheNewEnd) {
    AddSegment(Mil(0, 0), Mil(0, 1000));
    ChicFoot* entry = AddEntry(Mil(0, 400));
    ASSERT_TRUE(bus->ValidateAll());
    using P = std::pair<AppPoint, AppPoint>;
    EXPECT_EQ(Ends(), (std::vector<P>{{Mil(0, 0), Mil(0, 400)}, {Mil(0, 400), Mil(0, 1000)}}));
    ASSERT_EQ(bus->EntryCount(), 1u);
    EXPECT_EQ(bus->Entries()[0], entry);
    EXPECT_FALSE(bus->HasDirtySheet());
}

TEST_F(BusRepairTest, CollinearSegmentsJoinUnlessAnEntryOrACornerHoldsTheJoint) {
    using P = std::pair<AppPoint, AppPoint>;
    // Without an entry two straight pieces become one.
    AddSegment(Mil(0, 0), Mil(500, 0));
    AddSegment(Mil(500, 0), Mil(1000, 0));
    ASSERT_TRUE(bus->ValidateAll());
    EXPECT_EQ(Ends(), (std::vector<P>{{Mil(0, 0), Mil(1000, 0)}}));
    // An entry at the joint keeps two.
    AddSegment(Mil(0, 200), Mil(500, 200));
    AddSegment(Mil(500, 200), Mil(1000, 200));
    AddEntry(Mil(500, 200));
    // A right angle never joins.
    AddSegment(Mil(0, 600), Mil(500, 600));
    AddSegment(Mil(500, 600), Mil(500, 900));
    ASSERT_TRUE(bus->ValidateAll());
    EXPECT_EQ(Ends(), (std::vector<P>{{Mil(0, 0), Mil(1000, 0)},
                                      {Mil(0, 200), Mil(500, 200)},
                                      {Mil(0, 600), Mil(500, 600)},
                                      {Mil(500, 200), Mil(1000, 200)},
                                      {Mil(500, 600), Mil(500, 900)}}));
}

TEST_F(BusRepairTest, ASegmentOnTopOfAnotherGoesOnceAndZeroLengthOnesGo) {
    AddSegment(Mil(0, 0), Mil(0, 800));
    AddSegment(Mil(0, 0), Mil(0, 800));
    // Filing refuses a segment of no length; one can still shrink to none in place.
    Wire* shrunk = AddSegment(Mil(300, 200), Mil(300, 300));
    shrunk->SetEnd(shrunk->StartPoint());
    ASSERT_TRUE(bus->Validate());
    ASSERT_EQ(bus->SegmentCount(), 1u);
    EXPECT_EQ(bus->Segments()[0]->EndPoint(), Mil(0, 800));
}

TEST_F(BusRepairTest, EntriesOffEverySegmentEndGo) {
    AddSegment(Mil(0, 0), Mil(0, 800));
    AddEntry(Mil(0, 800));
    AddEntry(Mil(300, 300));
    ASSERT_TRUE(bus->ValidateOrRemove());
    ASSERT_EQ(bus->EntryCount(), 1u);
    EXPECT_EQ(bus->Entries()[0]->GetLocation(), Mil(0, 800));
    EXPECT_EQ(bus->MemberNetIds(), (std::vector<int32_t>{net->GetIndex()}));
}

TEST_F(BusRepairTest, ABusNetWithoutSegmentsLeavesTheManager) {
    const int32_t id = bus->GetIndex();
    AddEntry(Mil(0, 0));
    ASSERT_TRUE(bus->ValidateOrRemove());
    EXPECT_EQ(mgr->GetBusNetById(id), nullptr);
}

// Inside a batch the removal is an undo step that holds the bus net; undoing files it again.
TEST_F(BusRepairTest, ARemovalInsideABatchIsUndone) {
    const int32_t id = bus->GetIndex();
    AddEntry(Mil(0, 0));
    ASSERT_TRUE(mgr->BeginBatch());
    ASSERT_TRUE(bus->ValidateOrRemove());
    EXPECT_EQ(mgr->GetBusNetById(id), nullptr);
    ASSERT_TRUE(mgr->EndBatch(false));
    ASSERT_TRUE(mgr->GetUndoMgr().CanUndo());
    mgr->GetUndoMgr().Undo();
    ASSERT_EQ(mgr->GetBusNetById(id), bus);
    EXPECT_EQ(bus->GetNameString(), "ADDR");
}

TEST_F(BusRepairTest, ShortStubFromAVerticalBusBecomesOneEntryAtTheFoot) {
    AddSegment(Mil(0, 0), Mil(0, 1000));
    std::unique_ptr<Wire> stub(Wire::WireFromPoints(ObjKind::kWire, Mil(0, 300), Mil(100, 350),
                                                    0, 0));
    stub->SetNetIndex(net->GetIndex());
    stub->SetLayer(1);
    stub->UpdateBounds();
    Wire* filed = File(std::move(stub));
    Wire* rest = bus->ConnectWire(filed);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->StartPoint(), rest->EndPoint());
    ASSERT_EQ(bus->EntryCount(), 1u);
    const ChicFoot* entry = bus->Entries()[0];
    EXPECT_EQ(entry->GetLocation(), Mil(0, 350));
    EXPECT_EQ(entry->GetRotation(), 2700);
    EXPECT_EQ(entry->GetNetIndex(), net->GetIndex());
    EXPECT_EQ(net->GetObjectCount(), 1);  // the entry; no wire is left

    // A long wire at a right angle keeps its far part, from the entry's wire point on.
    std::unique_ptr<Wire> lead(Wire::WireFromPoints(ObjKind::kWire, Mil(0, 700), Mil(-400, 700),
                                                    0, 0));
    lead->SetNetIndex(net->GetIndex());
    lead->SetLayer(1);
    lead->UpdateBounds();
    rest = bus->ConnectWire(File(std::move(lead)));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->StartPoint(), Mil(-100, 700));
    EXPECT_EQ(rest->EndPoint(), Mil(-400, 700));
    EXPECT_EQ(rest->GetNetIndex(), net->GetIndex());
}

// Splitting a segment at a tee files its pieces with derivation; when a piece is refused (its
// end meets a segment of another user-named bus and the user cancels the merge), the segment
// is back in the design whole and the pass fails.
TEST_F(BusRepairTest, ARefusedPieceLeavesTheSplitSegmentInTheDesign) {
    Wire* through = AddSegment(Mil(0, 0), Mil(1000, 0));
    AddSegment(Mil(500, 0), Mil(500, 500));
    auto* other = new BusNet(mgr->FindFreeBusNetId());
    other->SetName("DATA");
    ASSERT_TRUE(mgr->AddBusNet(other));
    File(Segment(other->GetIndex(), Mil(500, 0), Mil(500, -500)));
    test::ScriptedDialogs dialogs;
    dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    EXPECT_FALSE(bus->SplitSegmentsAtTees());
    EXPECT_NE(std::find(bus->Segments().begin(), bus->Segments().end(), through),
              bus->Segments().end());
    EXPECT_EQ(bus->SegmentCount(), 2u);
    EXPECT_TRUE(bus->HasDirtySheet());
}

// A dragged entry drags the segments that end at it: one end each, or the whole segment when
// its far end moves too; at the drop the stretched copies take the segments' places.
TEST_F(BusRepairTest, SegmentsEndingAtADraggedEntryFollowIt) {
    Wire* below = AddSegment(Mil(0, 0), Mil(0, 500));
    Wire* above = AddSegment(Mil(0, 500), Mil(0, 1000));
    ChicFoot* joint = AddEntry(Mil(0, 500));
    ChicFoot* top = AddEntry(Mil(0, 1000));
    joint->SetSelected(true);
    top->SetSelected(true);
    std::unique_ptr<DrawObj> copy(joint->Clone());
    copy->SetSelected(true);
    ASSERT_TRUE(bus->BeginRubber(joint, copy.get()));
    ASSERT_NE(bus->GetRubberMgr(), nullptr);
    const auto records = test::Followers(bus->GetRubberMgr());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].source, below);
    EXPECT_EQ(records[0].end, SchRubberMgr::kSecondEnd);
    EXPECT_EQ(records[1].source, above);
    EXPECT_EQ(records[1].end, SchRubberMgr::kWhole);

    ASSERT_TRUE(bus->MoveRubber(joint, 100 * SchSheetBuilder::kMil, 0));
    ASSERT_TRUE(bus->FinishRubber(joint, 0, 0));
    EXPECT_EQ(bus->GetRubberMgr(), nullptr);
    using P = std::pair<AppPoint, AppPoint>;
    EXPECT_EQ(Ends(), (std::vector<P>{{Mil(0, 0), Mil(100, 500)}, {Mil(100, 500), Mil(100, 1000)}}));
}

// A split segment is erased before its pieces draw, inside the port's drawing bracket, and
// nothing draws for a sheet not shown.
TEST_F(BusRepairTest, SplitsDrawOnlyOnTheSheetShown) {
    test::RecordingSheetPort sheetPort;
    AddSegment(Mil(0, 0), Mil(0, 1000));
    AddEntry(Mil(0, 400));
    sheetPort.Clear();
    ASSERT_TRUE(bus->SplitSegmentsAtEntries());
    EXPECT_FALSE(sheetPort.port.IsDrawing());
    // The segment's strokes in the background first, then the two pieces' (twice as many).
    const std::vector<bool> drawn = sheetPort.Erasing();
    const auto erased = std::count(drawn.begin(), drawn.end(), true);
    EXPECT_GT(erased, 0);
    EXPECT_TRUE(std::is_partitioned(drawn.begin(), drawn.end(), [](bool e) { return e; }));
    EXPECT_EQ(static_cast<long>(drawn.size()), 3 * erased);

    ASSERT_TRUE(scene.schematic.Sheets().AddSheet(
        test::NewSheet(2, "Sheet2", *scene.schematic.design)));
    scene.OpenIndex(2);
    File(Segment(bus->GetIndex(), Mil(0, 0), Mil(0, 1000), 2));
    File(Entry(bus->GetIndex(), net->GetIndex(), Mil(0, 400), 2));
    sheetPort.Clear();
    ASSERT_TRUE(bus->SplitSegmentsAtEntries());
    EXPECT_TRUE(sheetPort.Erasing().empty());
}

}  // namespace
