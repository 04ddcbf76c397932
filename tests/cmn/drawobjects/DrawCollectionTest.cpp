/*
 * Checks that a DrawCollection, a group holding clones of the objects added to it, keeps its own
 * state, its bounds and its members in step. The fixture makes a design with a small record
 * factory the current one, which lets a stored collection create its members again when it is
 * read. Most checks look at the members, because the test boxes note the draws, erases and move
 * areas that reach them. Members are added first and the bounds updated afterwards, which the
 * fixture's helper does in one go. The last test covers the free function that labels zones.
 */
#include "cmn/drawobjects/DrawCollection.h"

#include <gtest/gtest.h>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::BoxObj;
using test::MarkObj;

// A design whose record factory makes point objects (type 4) and collections (type 0x62).
class FactoryDesign : public Design {
public:
    // The result has three forms: false for a failure, true with a null object at the end of a
    // list, and true with an object that the caller then owns. A caller must look at both the
    // return value and the pointer.
    bool CreateObjectForRecord(FileObj* stream, DrawObj** out) override {
        *out = nullptr;
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        std::unique_ptr<DrawObj> obj;
        switch (stream->GetRecordType()) {
            case FileObj::kListEnd:
                return true;
            case 4:
                obj = std::make_unique<MarkObj>();
                break;
            case DrawCollection::kRecordType:
                obj = std::make_unique<DrawCollection>();
                break;
            default:
                return false;
        }
        // The record's type has already been read at this point, and Read carries on from there.
        // If it fails, the unique_ptr frees the half-read object and the caller's pointer stays
        // null.
        if (!obj->Read(stream)) {
            return false;
        }
        *out = obj.release();
        return true;
    }
};

class DrawCollectionTest : public ::testing::Test {
protected:
    // The workspace test points the design at a layer manager on its own stack, which is gone by
    // the time the fixture is destroyed. Clearing the pointer keeps the design's teardown from
    // following it.
    ~DrawCollectionTest() override { design.layerMgr = nullptr; }

    // A collection at the origin with boxes around the given centres.
    static void Fill(DrawCollection& c, std::initializer_list<AppPoint> centres) {
        for (const AppPoint& p : centres) {
            // A local box is enough, as AddMember stores a clone. The centres are absolute because
            // of the false argument.
            BoxObj box(p, 10);
            c.AddMember(&box, false);
        }
        c.UpdateBounds();
    }

    FactoryDesign design;
    // Declared after the design, so it is destroyed first and the current context does not outlive
    // the design it names.
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

TEST_F(DrawCollectionTest, NewCollection) {
    DrawCollection c;
    EXPECT_EQ(c.GetKind(), ObjKind::kDrawCollection);
    EXPECT_EQ(c.IsVisible(), 1);
    EXPECT_TRUE(c.GetMembers().empty());
    c.SetBounds(AppRect(AppRect::kCorners, 1, 2, 3, 4));
    c.UpdateBounds();  // no members: bounds stay
    EXPECT_EQ(c.GetBounds(), AppRect(AppRect::kCorners, 1, 2, 3, 4));
    EXPECT_FALSE(c.ApplyPrototype(&c));
}

TEST_F(DrawCollectionTest, MembersAreClonesAndBoundsCoverThem) {
    DrawCollection c;
    c.SetOrigin({100, 0});
    c.SetSelected(true);
    BoxObj box({0, 0}, 10);
    // The box around (0, 0) is shifted by the origin (100, 0) and so spans 90 to 110 in x. The
    // clone also takes on the collection's selection.
    ASSERT_TRUE(c.AddMember(&box, true));  // relative to the origin
    ASSERT_EQ(c.GetMembers().size(), 1u);
    EXPECT_NE(c.GetMembers()[0], &box);
    EXPECT_TRUE(c.GetMembers()[0]->IsSelected());
    EXPECT_EQ(c.GetMembers()[0]->GetBounds(), AppRect(AppRect::kCorners, 90, -10, 110, 10));
    Fill(c, {{0, 50}});
    // The union of the shifted box and one around (0, 50), whose top is at 60.
    EXPECT_EQ(c.GetBounds(), AppRect(AppRect::kCorners, -10, -10, 110, 60));
    test::AssertRecorder rec;
    EXPECT_FALSE(c.AddMember(nullptr, false));
    EXPECT_TRUE(rec.Raised("cmn/DrawCollection"));
}

TEST_F(DrawCollectionTest, StatePassesToEveryMember) {
    DrawCollection c;
    Fill(c, {{0, 0}, {50, 0}});
    c.SetHighlightColor(3);
    c.SetLayer(7);
    c.SetDragging(true);
    // A collection does not take the fixed flag through its own setter; it still reads 0
    // afterwards. The drawing test sets it through the base class instead.
    c.SetFixed(1);
    EXPECT_EQ(c.GetFixed(), 0);
    for (DrawObj* m : c.GetMembers()) {
        EXPECT_EQ(m->GetHighlight(), 3);
        EXPECT_EQ(m->GetLayer(), 7);
        EXPECT_TRUE(m->IsDragging());
    }
    // A null argument selects the collection, and the members follow.
    c.SelectIfMatching(nullptr);
    EXPECT_TRUE(c.IsSelected());
    EXPECT_TRUE(c.GetMembers()[1]->IsSelected());
}

TEST_F(DrawCollectionTest, OutlineIsTheGrownBoundsOnItsOwnLayer) {
    DrawCollection c;
    Fill(c, {{0, 0}});
    c.SetLayer(2);
    AppPoly poly;
    ASSERT_TRUE(c.GetOutline(poly, 5, 2, 0));
    EXPECT_EQ(poly.GetBounds(), AppRect(AppRect::kCorners, -15, -15, 15, 15));
    // Asking for another layer still returns true but leaves an empty outline, so callers have to
    // look at the polygon and not just at the result.
    ASSERT_TRUE(c.GetOutline(poly, 5, 3, 0));
    EXPECT_EQ(poly.GetBounds(), AppRect());
    // The edges belong to the collection: 10 is inside and 11 is not, and a rectangle that only
    // touches the corner counts as a hit.
    EXPECT_TRUE(c.ContainsPoint({10, 10}));
    EXPECT_FALSE(c.ContainsPoint({11, 10}));
    EXPECT_TRUE(c.HitTestRect(AppRect(AppRect::kCorners, 10, 10, 20, 20)));
}

TEST_F(DrawCollectionTest, TranslateStaysInsideTheWorkspace) {
    // A layer manager of no layers, with the workspace set directly.
    struct Workspace : LayerMgr {
        explicit Workspace(const AppRect& r) { workspace = r; }
    } layers(AppRect(AppRect::kCorners, -100, -100, 100, 100));
    design.layerMgr = &layers;
    DrawCollection c;
    Fill(c, {{0, 0}});
    EXPECT_TRUE(c.Translate({90, 0}, 0));  // right edge on the workspace edge
    EXPECT_EQ(c.GetOrigin(), AppPoint(90, 0));
    EXPECT_FALSE(c.Translate({1, 0}, 0));  // one unit past it
    // The bottom edge would come to -10 - 91 = -101, one unit below the workspace.
    EXPECT_FALSE(c.Translate({0, -91}, 0));
    EXPECT_EQ(c.GetOrigin(), AppPoint(90, 0));
    EXPECT_EQ(c.GetBounds(), AppRect(AppRect::kCorners, 80, -10, 100, 10));
    // A refused move changes neither the collection nor its members.
    EXPECT_EQ(c.GetMembers()[0]->GetBounds(), c.GetBounds());
    // MoveTo takes the new origin itself, not an offset, so the members go back by 90.
    c.MoveTo({0, 0});
    EXPECT_EQ(c.GetMembers()[0]->GetBounds(), AppRect(AppRect::kCorners, -10, -10, 10, 10));
}

TEST_F(DrawCollectionTest, RotationCountsBackwardsWhenFlipped) {
    struct Case {
        bool quarter;  // Rotate90 rather than Rotate
        uint8_t flipped;
        int32_t start;
        int32_t angle;
        int32_t expected;
    };
    // Angles are in tenths of a degree and stay within 0 to 3599. Flipped, 0 and a turn of 900
    // give -900, which wraps to 2700; unflipped, 3000 + 900 gives 300 and 100 + 3500 gives exactly
    // 0, not 3600.
    const Case cases[] = {
        {false, 1, 0, 900, 2700}, {false, 0, 3000, 900, 300}, {true, 0, 3000, 0, 300},
        {true, 1, 0, 0, 2700},    {false, 0, 100, 3500, 0},
    };
    for (const Case& k : cases) {
        DrawCollection c;
        Fill(c, {{100, 0}});
        c.SetFlipped(k.flipped);
        c.SetRotation(k.start);
        AppPoint centre(0, 0);
        EXPECT_TRUE(k.quarter ? c.Rotate90(&centre, 0) : c.Rotate(k.angle, &centre, 0));
        EXPECT_EQ(c.GetRotation(), k.expected);
    }
}

TEST_F(DrawCollectionTest, RotateAndFlipCarryTheMembers) {
    DrawCollection c;
    c.SetOrigin({100, 0});
    Fill(c, {{100, 0}});
    AppPoint centre(0, 0);
    // A positive angle turns anticlockwise, taking (100, 0) to (0, 100).
    ASSERT_TRUE(c.Rotate(900, &centre, 0));
    EXPECT_EQ(c.GetOrigin(), AppPoint(0, 100));
    EXPECT_EQ(c.GetBounds(), AppRect(AppRect::kCorners, -10, 90, 10, 110));
    ASSERT_TRUE(c.Flip(&centre, 0));
    EXPECT_EQ(c.GetFlipped(), 1);
    // The flag goes on the stored clone. When one member refuses to turn, the whole rotation fails
    // and the collection's angle must not advance to 1800.
    static_cast<BoxObj*>(c.GetMembers()[0])->failRotate = true;
    EXPECT_FALSE(c.Rotate(900, &centre, 0));
    EXPECT_EQ(c.GetRotation(), 900);  // left as it was
}

TEST_F(DrawCollectionTest, MovePassesTheAreaAndShiftsTheOrigin) {
    DrawCollection c;
    Fill(c, {{0, 0}});
    AppRect extra(AppRect::kCorners, 50, 50, 60, 60);
    ASSERT_TRUE(c.BeginMove({0, 0}, {}, &extra));
    EXPECT_TRUE(c.IsDragging());
    auto* box = static_cast<BoxObj*>(c.GetMembers()[0]);
    ASSERT_EQ(box->moveAreas.size(), 1u);
    // Members receive the union of the collection's bounds and the extra area, not their own
    // bounds: -10 to 10 joined with 50 to 60 gives -10 to 60.
    EXPECT_EQ(box->moveAreas[0], AppRect(AppRect::kCorners, -10, -10, 60, 60));
    ASSERT_TRUE(c.MoveBy({}, {5, 0}, nullptr));
    // EndMove applies its offset too and does not merely finish the drag: 5 from MoveBy and 5 from
    // here make the origin's 10.
    ASSERT_TRUE(c.EndMove({}, {5, 0}, nullptr));
    EXPECT_FALSE(c.IsDragging());
    EXPECT_EQ(c.GetOrigin(), AppPoint(10, 0));
    EXPECT_EQ(c.GetBounds(), AppRect(AppRect::kCorners, 0, -10, 20, 10));
    EXPECT_EQ(box->GetBounds(), c.GetBounds());
}

TEST_F(DrawCollectionTest, CloneIsDeep) {
    DrawCollection c;
    c.SetOrigin({3, 4});
    c.SetRotation(450);
    c.SetNetIndex(2);
    Fill(c, {{0, 0}, {40, 0}});
    // The caller owns the clone.
    std::unique_ptr<DrawObj> copy(c.Clone());
    auto* cc = dynamic_cast<DrawCollection*>(copy.get());
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->GetOrigin(), AppPoint(3, 4));
    EXPECT_EQ(cc->GetRotation(), 450);
    EXPECT_EQ(cc->GetNetIndex(), 2);
    ASSERT_EQ(cc->GetMembers().size(), 2u);
    EXPECT_NE(cc->GetMembers()[0], c.GetMembers()[0]);
    EXPECT_EQ(cc->GetMembers()[1]->GetBounds(), c.GetMembers()[1]->GetBounds());
}

TEST_F(DrawCollectionTest, StoredCollectionReadsBackItsMembersInOrder) {
    DrawCollection c;
    c.SetRotation(900);
    c.SetOrigin({5, 6});
    MarkObj a({1, 1}, 10), b({2, 2}, 10);
    c.AddMember(&a, false);
    c.AddMember(&b, false);
    c.UpdateBounds();
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(c.Write(&stream));
    // A record following the collection. Reading must leave it on the stream for whoever reads
    // next, which the peek at the end confirms.
    ASSERT_TRUE(stream.BeginRecord(0x42) && stream.EndRecord());
    ASSERT_TRUE(stream.Rewind());
    // Read expects its caller to have stepped onto the collection's record already.
    ASSERT_TRUE(stream.ReadRecord(DrawCollection::kRecordType));
    DrawCollection read;
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetRotation(), 900);
    EXPECT_EQ(read.GetOrigin(), AppPoint(5, 6));
    ASSERT_EQ(read.GetMembers().size(), 2u);
    EXPECT_EQ(static_cast<MarkObj*>(read.GetMembers()[0])->GetPoint(), AppPoint(1, 1));
    EXPECT_EQ(static_cast<MarkObj*>(read.GetMembers()[1])->GetPoint(), AppPoint(2, 2));
    EXPECT_EQ(read.GetBounds(), c.GetBounds());
    EXPECT_EQ(stream.PeekType(), 0x42);  // stopped at the end record
}

TEST_F(DrawCollectionTest, DeepNestingInAFileIsRefused) {
    // Collections inside collections, one deeper than allowed.
    std::vector<std::unique_ptr<DrawCollection>> chain;
    chain.push_back(std::make_unique<DrawCollection>());
    DrawCollection* inner = chain.back().get();
    MarkObj leaf({0, 0}, 10);
    inner->AddMember(&leaf, false);
    // Each pass wraps a clone of the chain so far in one more collection. With the innermost one
    // counted, the last entry is kMaxReadDepth + 1 collections deep.
    for (int32_t i = 0; i < DrawCollection::kMaxReadDepth; ++i) {
        auto outer = std::make_unique<DrawCollection>();
        outer->AddMember(chain.back().get(), false);
        chain.push_back(std::move(outer));
    }
    test::MemoryRecordStream stream(32767, 32767);
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(chain.back()->Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(DrawCollection::kRecordType));
    DrawCollection read;
    EXPECT_FALSE(read.Read(&stream));

    // One level less reads.
    test::MemoryRecordStream ok(32767, 32767);
    ASSERT_TRUE(ok.OpenWrite());
    // The last entry but one is exactly kMaxReadDepth collections deep, so the limit itself is
    // still allowed.
    ASSERT_TRUE(chain[chain.size() - 2]->Write(&ok));
    ASSERT_TRUE(ok.Rewind());
    ASSERT_TRUE(ok.ReadRecord(DrawCollection::kRecordType));
    DrawCollection fine;
    EXPECT_TRUE(fine.Read(&ok));
}

TEST_F(DrawCollectionTest, ReadRefusesAWrongFirstRecordOrMember) {
    test::MemoryRecordStream stream;
    stream.OpenWrite();
    stream.BeginRecord(DrawCollection::kRecordType);
    stream.PutInt16(0);
    stream.EndRecord();
    AppPoint().Write(&stream);
    BoxObj().Write(&stream);
    stream.BeginRecord(0x55);  // no object of that kind
    stream.EndRecord();
    stream.Rewind();
    ASSERT_TRUE(stream.ReadRecord(DrawCollection::kRecordType));
    DrawCollection c;
    EXPECT_FALSE(c.Read(&stream));

    test::MemoryRecordStream point;
    point.OpenWrite();
    AppPoint().Write(&point);
    point.Rewind();
    // Stepping onto the point's record succeeds. The collection has to check the type of the
    // current record itself and refuse it.
    ASSERT_TRUE(point.ReadRecord(4));
    DrawCollection d;
    EXPECT_FALSE(d.Read(&point));
}

// Each state gets a colour of its own, so the colour a box was drawn with tells which state won.
class ColourHooks : public DrawCollectionHooks {
public:
    int32_t SelectionColor() override { return 0x111; }
    int32_t HighlightColor(uint8_t n) override { return 0x200 + n; }
    bool ShowsFixedObjects() override { return showFixed; }
    int32_t FixedColor() override { return 0x333; }
    void DrawFieldForVariant(DrawObj*, Variant* v, int32_t, int32_t) override { ++fields; }
    bool showFixed = true;
    int fields = 0;
};

TEST_F(DrawCollectionTest, MembersDrawInTheCollectionsStateColour) {
    ColourHooks hooks;
    // The hooks are global and this object is local, so the previous ones are put back at the end
    // of the test.
    DrawCollectionHooks* previous = SetDrawCollectionHooks(&hooks);
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::ScopedCurrentContext ctx(nullptr, &port, &design);
    ASSERT_TRUE(port.BeginDraw());
    struct Case {
        bool selected;
        uint8_t highlight;
        uint8_t fixed;
        bool showFixed;
        std::pair<int32_t, int32_t> expected;
    };
    // Selection wins over highlight, and highlight over fixed. Fixed counts for any nonzero value,
    // 0xFF included, but only while the hooks show fixed objects. A state colour comes with 1 as
    // the first argument; without one, the caller's 7 and 9 pass through unchanged.
    const Case cases[] = {
        {true, 4, 1, true, {1, 0x111}},  {false, 4, 1, true, {1, 0x204}},
        {false, 0, 1, true, {1, 0x333}}, {false, 0, 0xFF, true, {1, 0x333}},
        {false, 0, 1, false, {7, 9}},    {false, 0, 0, true, {7, 9}},
    };
    for (const Case& k : cases) {
        DrawCollection c;
        Fill(c, {{0, 0}});
        // The base class setters change the collection's own state only. Its overrides would pass
        // the state on to the members, and its SetFixed would leave the flag at 0.
        c.DrawObj::SetSelected(k.selected);
        c.DrawObj::SetHighlightColor(k.highlight);
        c.DrawObj::SetFixed(k.fixed);
        hooks.showFixed = k.showFixed;
        c.Draw(7, 9);
        auto* box = static_cast<BoxObj*>(c.GetMembers()[0]);
        ASSERT_EQ(box->draws.size(), 1u);
        EXPECT_EQ(box->draws[0], k.expected);
    }
    DrawCollection hidden;
    Fill(hidden, {{0, 0}});
    // Hiding the collection stops both drawing and erasing from reaching the members.
    hidden.SetVisibility(0);
    hidden.Draw(0, 0);
    hidden.Erase();
    EXPECT_TRUE(static_cast<BoxObj*>(hidden.GetMembers()[0])->draws.empty());
    EXPECT_EQ(static_cast<BoxObj*>(hidden.GetMembers()[0])->erases, 0);
    port.EndDraw();
    SetDrawCollectionHooks(previous);
}

TEST(DrawCollectionZoneTest, ZoneLabels) {
    struct Case {
        int32_t direction, style, index, count;
        const char* expected;
    };
    // Direction 1 counts up and 2 counts down from the last zone: index 0 of 8 becomes "8", and
    // index 7 of 8 becomes "A". Style 1 gives letters, which go on with "AA" after the 26th, and
    // style 2 gives numbers starting at 1. An unknown direction or style gives an empty label.
    const Case cases[] = {
        {1, 1, 0, 8, "A"}, {1, 1, 26, 30, "AA"}, {2, 2, 0, 8, "8"}, {1, 2, 3, 8, "4"},
        {2, 1, 7, 8, "A"}, {3, 1, 0, 8, ""},     {1, 3, 0, 8, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeZoneLabel(c.direction, c.style, c.index, c.count), c.expected)
            << c.direction << " " << c.style << " " << c.index;
    }
}

}  // namespace
