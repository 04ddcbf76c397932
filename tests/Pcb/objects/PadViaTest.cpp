// Pads and vias: records, style lookup in the first and the fallback set, free-pad keys,
// identity, property templates, nets and the router's predicates.
#include "Pcb/objects/PadVia.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/PadViaStyleCache.h"
#include "cmn/util/MorvelArray.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// Stands in for the property sheets while in scope: the constructor installs it as the hooks and
// the destructor puts the earlier ones back, so nested uses must end in reverse order. A sheet
// call notes the prototype and returns answer, where false acts as a cancelled sheet.
class PadSheets : public BoardObjectHooks {
public:
    PadSheets() : previous_(SetBoardObjectHooks(this)) {}
    ~PadSheets() override { SetBoardObjectHooks(previous_); }
    bool RunFreePadSheet(PadVia* prototype, bool forSelection, int32_t mode,
                         plat::Window*) override {
        shown.push_back(prototype);
        return answer;
    }
    bool RunViaSheet(PadVia* prototype, bool) override {
        shown.push_back(prototype);
        return answer;
    }
    bool answer = true;
    std::vector<PadVia*> shown;

private:
    // Declared last, so answer and shown are already set up when its initialiser registers this
    // object.
    BoardObjectHooks* previous_;
};

class PadViaTest : public testing::Test {
protected:
    // P1 and V1 go into separate sets yet get the same index, which the redraw tests use to check
    // that pads and vias are not mixed up.
    PadViaTest() {
        style = board.AddStyle(ObjKind::kPadStyle, "P1", Mil(30));
        viaStyle = board.AddStyle(ObjKind::kViaStyle, "V1", Mil(12));
    }
    boardtest::Board board;
    PadViaStyle* style;
    PadViaStyle* viaStyle;
};

TEST_F(PadViaTest, NamesUpToTwentyCharactersRoundTrip) {
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), {Mil(1), Mil(1)}, 1);
    const std::string longest(PadVia::kMaxName, 'N');
    ASSERT_TRUE(pad.SetPadName(longest.c_str()));
    {
        test::AssertRecorder rec;
        // The 21-character name is refused whole, not cut to 20: the earlier name is still there
        // afterwards.
        EXPECT_FALSE(pad.SetPadName((longest + "X").c_str()));
    }
    EXPECT_EQ(pad.GetPadNameText(), longest);
    PadVia read(ObjKind::kPad, 0);
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(pad), read));
    EXPECT_EQ(read.GetPadNameText(), longest);
    // One byte beyond the limit holds the terminator, which the returned length of 20 leaves out.
    char buffer[PadVia::kMaxName + 1];
    EXPECT_EQ(read.GetPadName(buffer, sizeof buffer), PadVia::kMaxName);
    EXPECT_EQ(std::string(buffer), longest);
}

TEST_F(PadViaTest, RecordsRoundTripAndRefuseTheOtherKind) {
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), {Mil(100), Mil(200)}, 7);
    pad.rotation = 450;
    pad.componentIndex = 3;
    pad.SetPadName("A1");
    pad.SetNetIndex(5);
    pad.SetFlipped(1);
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(pad);
    PadVia read(ObjKind::kPad, 0);
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    // IsEqual passes over the name, net and flip side, as EqualityAndCopies shows, so a reader
    // that lost one of them would still pass here. They are compared one by one below.
    EXPECT_TRUE(read.IsEqual(&pad));
    EXPECT_EQ(read.componentIndex, 3);
    EXPECT_EQ(read.GetPadNameText(), "A1");
    EXPECT_EQ(read.GetNetIndex(), 5);
    EXPECT_EQ(read.GetFlipped(), 1);
    EXPECT_EQ(read.GetBounds(), pad.GetBounds());

    PadVia via(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), {Mil(5), Mil(5)}, 0);
    const std::vector<uint8_t> viaBytes = boardtest::RecordBytes(via);
    PadVia asPad(ObjKind::kPad, 0);
    EXPECT_FALSE(boardtest::ReadBack(viaBytes, asPad));
    PadVia asVia(ObjKind::kVia, 0);
    // The same bytes read well into a via, which shows that the refusal above came from the kind
    // and not from a damaged record.
    EXPECT_TRUE(boardtest::ReadBack(viaBytes, asVia));
}

TEST_F(PadViaTest, ARecordWithoutTheNameReadsAnEmptyName) {
    // Builds by hand a pad record that stops after the rotation. The reader must notice the end of
    // the record and not take the location that follows for a name. The order matters: record
    // body, location, then the DrawObj part. The rotation folds as 4500 - 3600 = 900.
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    s.BeginRecord(PadVia::kPadRecord);
    s.PutInt16(2);
    s.PutInt16(0);
    s.PutInt16(0);
    s.PutInt16(4500);  // beyond a turn: folded into 0..3599
    s.EndRecord();
    AppPoint(10, 20).Write(&s);
    PadVia base(ObjKind::kPad, 0);
    base.DrawObj::Write(&s);
    ASSERT_TRUE(s.Close());
    PadVia read(ObjKind::kPad, 0);
    ASSERT_TRUE(boardtest::ReadBack(s.Bytes(), read));
    EXPECT_EQ(read.padNumber, 2);
    EXPECT_EQ(read.rotation, 900);
    EXPECT_EQ(read.location, AppPoint(10, 20));
    EXPECT_EQ(read.GetPadNameText(), "");
    // Written again, the name field is there, empty.
    PadVia again(ObjKind::kPad, 0);
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(read), again));
    EXPECT_EQ(again.GetPadNameText(), "");
}

TEST_F(PadViaTest, StylesComeFromTheFirstSetThenTheFallback) {
    // An index that only the fallback set holds.
    auto* fallback = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    ASSERT_TRUE(fallback->Create("F9", "fallback", Mil(40), true, 0, 0, true));
    StyleObj* entered = fallback;
    // Three fillers push F9 to an index that the first set does not hold, which is checked below.
    // F9 has to go in after them; otherwise its index could be the one P1 holds, and the first set
    // would answer instead.
    for (int i = 0; i < 3; ++i) {
        auto* filler = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
        filler->Create(("X" + std::to_string(i)).c_str(), "x", Mil(10 + i), true, 0, 0, true);
        StyleObj* f = filler;
        board.design.GetFallbackPadStyles().AddStyle(f);
    }
    board.design.GetFallbackPadStyles().AddStyle(entered);
    ASSERT_EQ(board.design.GetPadStyles().GetByIndex(entered->GetIndex()), nullptr);
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(entered->GetIndex()));
    EXPECT_EQ(pad.GetStyle(), fallback);
    EXPECT_EQ(pad.GetHoleDiameter(), Mil(40));

    // 0xFFFF means no style: no assertion, and the bounds stay as they were.
    PadVia none(ObjKind::kVia, PadVia::kNoStyle);
    // The preset rectangle makes it visible whether UpdateBounds left the bounds alone.
    none.SetBounds(AppRect(AppRect::kCorners, 1, 2, 3, 4));
    none.UpdateBounds();
    EXPECT_EQ(none.GetStyle(), nullptr);
    EXPECT_EQ(none.GetBounds(), AppRect(AppRect::kCorners, 1, 2, 3, 4));

    // An index neither set holds is a consistency failure.
    test::AssertRecorder asserts;
    PadVia lost(ObjKind::kPad, 300);
    EXPECT_EQ(lost.GetStyle(), nullptr);
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
}

// The styles a redraw keeps: by kind, for the board it began on, and never past its end.
TEST_F(PadViaTest, KeptStylesServeOneRedrawOfOneBoard) {
    const auto index = static_cast<uint16_t>(style->GetIndex());
    // The test depends on equal indices: a cache keyed by index alone would give the via the pad's
    // style.
    ASSERT_EQ(index, static_cast<uint16_t>(viaStyle->GetIndex()));
    PadVia pad(ObjKind::kPad, index);
    PadVia via(ObjKind::kVia, index);
    {
        const PadViaStyleCache kept;
        EXPECT_EQ(pad.GetStyle(), style);
        EXPECT_EQ(via.GetStyle(), viaStyle);
        EXPECT_EQ(pad.GetStyle(), style);
        {
            // While it exists the second board is the current one, and its Q1 has the same index
            // as P1, so the kept P1 must not be served for it. Once that board is gone, P1 answers
            // again.
            boardtest::Board other;
            PadViaStyle* otherStyle = other.AddStyle(ObjKind::kPadStyle, "Q1", Mil(50));
            ASSERT_EQ(static_cast<uint16_t>(otherStyle->GetIndex()), index);
            EXPECT_EQ(pad.GetStyle(), otherStyle);
        }
        EXPECT_EQ(pad.GetStyle(), style);
    }
    // With the redraw over and P1 deleted, a kept pointer would dangle. The lookup has to go to
    // the sets again and finds nothing there.
    ASSERT_TRUE(board.design.GetPadStyles().DeleteStyle("P1"));
    test::AssertRecorder asserts;
    EXPECT_EQ(pad.GetStyle(), nullptr);
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
}

// A redraw keeps what a style's pads share, for each side: of one top-only style, a pad as
// placed and one flipped still differ in lying on the current layer (the top) and in having a
// shape on an enabled layer (only the top is on), whichever is asked first.
TEST_F(PadViaTest, KeptStyleFactsTellFlippedPadsApart) {
    PadViaStyle* top = board.AddStyle(ObjKind::kPadStyle, "T1", 0);
    ASSERT_TRUE(top->SetSimpleShapes(1, PadShape::kEllipse, 0, false, Mil(40), Mil(40),
                                     PadShape::kDirect));
    std::vector<PcbLayer*> switchedOff;
    // Leaves the top as the one enabled layer and remembers those it turned off, so that layers
    // already off before the test are not turned on at the end.
    for (Layer* layer : board.Layers().GetLayers()) {
        auto* pcbLayer = static_cast<PcbLayer*>(layer);
        if (pcbLayer->GetNumber() != PcbLayerMgr::kTop && pcbLayer->IsEnabled()) {
            pcbLayer->SetEnabled(false);
            switchedOff.push_back(pcbLayer);
        }
    }
    PadVia placed(ObjKind::kPad, static_cast<uint16_t>(top->GetIndex()));
    PadVia flipped(ObjKind::kPad, static_cast<uint16_t>(top->GetIndex()));
    flipped.SetFlipped(1);
    // Both orders run with a cache of their own: the first pad asked fills it, and the other must
    // not be given that pad's answer. The inner second pass is then served from what was kept.
    for (const bool flippedFirst : {false, true}) {
        const PadViaStyleCache kept;
        for (int32_t i = 0; i < 2; ++i) {
            const PadVia& first = flippedFirst ? flipped : placed;
            const PadVia& second = flippedFirst ? placed : flipped;
            // With flippedFirst false, first is the placed pad on the top and true is expected.
            // With flippedFirst true it is the flipped pad, whose shape lies on the bottom, and
            // false is expected.
            EXPECT_EQ(first.IsStyleOnCurrentLayer(), !flippedFirst);
            EXPECT_EQ(second.IsStyleOnCurrentLayer(), flippedFirst);
            EXPECT_EQ(first.HasShapeOnAnyLayer(), !flippedFirst);
            EXPECT_EQ(second.HasShapeOnAnyLayer(), flippedFirst);
        }
    }
    // Past the redraw the answers follow the layers again.
    for (PcbLayer* layer : switchedOff) {
        layer->SetEnabled(true);
    }
    // The bottom is enabled again, so the flipped pad has a shape to show, but the current layer
    // is still the top.
    EXPECT_TRUE(flipped.HasShapeOnAnyLayer());
    EXPECT_FALSE(flipped.IsStyleOnCurrentLayer());
}

// Shapes a redraw keeps answer as the style does, for every style and layer in any order,
// and leave the caller's layer class alone; past the redraw a changed style answers anew.
TEST_F(PadViaTest, KeptLayerShapesAnswerAsTheirStyles) {
    // A bottom-only surface pad.
    PadViaStyle* sided = board.AddStyle(ObjKind::kPadStyle, "S1", 0);
    ASSERT_TRUE(sided->SetSimpleShapes(2, PadShape::kRect, 0, false, Mil(60), Mil(30),
                                       PadShape::kDirect));
    const PadViaStyle* styles[] = {style, viaStyle, sided};
    const int32_t layers[] = {PcbLayerMgr::kTop, PcbLayerMgr::kBottom, PcbLayerMgr::kTopMask,
                              PcbLayerMgr::kBottomPaste, 99};
    auto same = [](const PadShapeParams& a, const PadShapeParams& b) {
        return a.holeDiameter == b.holeDiameter && a.plated == b.plated &&
               a.holeOffsetX == b.holeOffsetX && a.holeOffsetY == b.holeOffsetY &&
               a.shape == b.shape && a.width == b.width && a.height == b.height &&
               a.spokeWidth == b.spokeWidth && a.layerNumber == b.layerNumber &&
               a.useGlobalSwell == b.useGlobalSwell && a.localSwell == b.localSwell &&
               a.noCopperPourConnect == b.noCopperPourConnect && a.layerClass == b.layerClass;
    };
    {
        const PadViaStyleCache kept;
        // The first round fills the cache and the second reads from it. The styles alternate
        // within a layer, so an entry served for the wrong style shows up as a difference.
        for (int32_t round = 0; round < 2; ++round) {
            for (const int32_t layer : layers) {
                for (const PadViaStyle* each : styles) {
                    PadShapeParams expected;
                    // Both parameter sets start with a class chosen by the caller. Since the
                    // comparison includes layerClass, a kept answer that copied a class of its own
                    // over it would be caught.
                    expected.layerClass = LayerClass::kPlane;
                    PadShapeParams got = expected;
                    test::AssertRecorder asserts;
                    const bool found = each->GetLayerShape(layer, expected);
                    EXPECT_EQ(KeptLayerShape(*each, layer, got), found) << layer;
                    EXPECT_TRUE(same(got, expected)) << each->GetNameText() << " on " << layer;
                }
            }
        }
    }
    // The size changes from 60 by 30 to 80 by 80 between two redraws; a new cache that took over
    // the old entry would still answer 60.
    ASSERT_TRUE(sided->SetSimpleShapes(2, PadShape::kRect, 0, false, Mil(80), Mil(80),
                                       PadShape::kDirect));
    const PadViaStyleCache next;
    PadShapeParams got;
    ASSERT_TRUE(KeptLayerShape(*sided, PcbLayerMgr::kBottom, got));
    EXPECT_EQ(got.width, Mil(80));
}

TEST_F(PadViaTest, FreePadKeys) {
    // Style 5 exists in no set here; the key only carries the index.
    std::unique_ptr<PadVia> made;
    {
        // Index 5 is in neither set, so an assertion raised while the pad is built is caught in
        // this scope. The pad is on the heap so that it outlives the recorder.
        test::AssertRecorder missingStyle;
        made = std::make_unique<PadVia>(ObjKind::kPad, 5);
    }
    PadVia& pad = *made;
    pad.location = {100, -200};
    pad.rotation = 900;
    pad.SetFlipped(1);
    char key[64];
    // The fields are x, y, style index, a fourth written as 0, rotation and flip state; 18 is the
    // length without the terminator. Matching ignores the fourth field, so 42 still fits, but the
    // flip state must agree and the last field may not be missing.
    EXPECT_EQ(pad.FormatFreePadKey(key, sizeof key), 18);
    EXPECT_STREQ(key, "100,-200,5,0,900,1");
    EXPECT_TRUE(pad.MatchesFreePadKey("100,-200,5,42,900,1"));
    EXPECT_FALSE(pad.MatchesFreePadKey("100,-200,5,0,900,0"));
    EXPECT_FALSE(pad.MatchesFreePadKey("100,-200,5,0,900"));
    pad.SetFlipped(2);
    pad.FormatFreePadKey(key, sizeof key);
    EXPECT_STREQ(key, "100,-200,5,0,900,-1");

    // A pad with a component index is not a free one and gets no key. The buffer is emptied too,
    // so the previous key cannot be taken for a new one.
    pad.componentIndex = 1;
    test::AssertRecorder asserts;
    EXPECT_EQ(pad.FormatFreePadKey(key, sizeof key), 0);
    EXPECT_STREQ(key, "");
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
}

TEST_F(PadViaTest, EqualityAndCopies) {
    const auto index = static_cast<uint16_t>(style->GetIndex());
    PadVia a(ObjKind::kPad, index, {Mil(10), Mil(10)}, 1);
    PadVia b(ObjKind::kPad, index, {Mil(10), Mil(10)}, 1);
    // Flip side, net and name may differ between pads that count as equal; the rotation, changed
    // below, may not.
    b.SetFlipped(1);
    b.SetNetIndex(4);
    b.SetPadName("Other");
    EXPECT_TRUE(a.IsEqual(&b));
    b.rotation = 900;
    EXPECT_FALSE(a.IsEqual(&b));

    Pattern* owner = reinterpret_cast<Pattern*>(&a);  // any non-null owner; never used
    a.ownerPattern = owner;
    a.componentIndex = 6;
    a.SetNetIndex(3);
    a.SetFixed(1);
    a.AddDimensionLink(9, 2);
    // Clone keeps the component index, net and dimension links but drops the owning pattern, so
    // the copy does not claim a place in it.
    std::unique_ptr<PadVia> clone(static_cast<PadVia*>(a.Clone()));
    EXPECT_EQ(clone->componentIndex, 6);
    EXPECT_EQ(clone->ownerPattern, nullptr);
    EXPECT_EQ(clone->GetNetIndex(), 3);
    EXPECT_EQ(clone->GetDimensionLinkCount(), 1);
    // Duplicate clears the component, the net and the fixed flag, which gives a pad that stands
    // alone.
    std::unique_ptr<PadVia> detached(static_cast<PadVia*>(a.Duplicate()));
    EXPECT_EQ(detached->componentIndex, 0);
    EXPECT_EQ(detached->GetNetIndex(), 0);
    EXPECT_FALSE(detached->IsFixed());
}

TEST_F(PadViaTest, MergedTemplatesKeepWhatDiffersAlone) {
    const auto index = static_cast<uint16_t>(style->GetIndex());
    PadVia a(ObjKind::kPad, index, {Mil(10), Mil(10)}, 1);
    PadVia b(ObjKind::kPad, index, {Mil(20), Mil(10)}, 1);
    a.SetPadName("A");
    b.SetPadName("B");
    MorvelArray selection(4);
    selection.Append(&a);
    selection.Append(&b);
    // The merged pad is a new object that the caller owns. A field that differs becomes -1, and x
    // and y are judged apart: x is 10 against 20 mil and becomes -1, y is 10 in both and stays.
    std::unique_ptr<PadVia> merged(a.MergeSelection(&selection));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetPadNameText(), "-1");
    EXPECT_EQ(merged->location, AppPoint(-1, Mil(10)));
    EXPECT_EQ(merged->padNumber, 1);
    EXPECT_EQ(merged->GetStyleIndex(), index);
    merged->padNumber = 9;
    // Applying skips the fields that hold -1, so names and positions stay as they were, while the
    // new number 9 reaches both pads.
    ASSERT_TRUE(a.ApplyPrototype(merged.get()));
    ASSERT_TRUE(b.ApplyPrototype(merged.get()));
    EXPECT_EQ(a.GetPadNameText(), "A");
    EXPECT_EQ(b.GetPadNameText(), "B");
    EXPECT_EQ(a.padNumber, 9);
    EXPECT_EQ(b.location, AppPoint(Mil(20), Mil(10)));

    // A via in the selection ends the merge.
    PadVia via(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()));
    selection.Append(&via);
    EXPECT_EQ(a.MergeSelection(&selection), nullptr);

    // Selecting by template: mixed fields match anything.
    merged->padNumber = -1;
    b.SetSelected(false);
    b.SelectIfMatching(merged.get());
    EXPECT_TRUE(b.IsSelected());
    merged->padNumber = 4;
    a.SetSelected(false);
    a.SelectIfMatching(merged.get());
    EXPECT_FALSE(a.IsSelected());
}

TEST_F(PadViaTest, ThePrototypeForNewPadsHasNoStyle) {
    boardtest::Prototypes environment;
    PadSheets sheets;
    PadVia any(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    // Without a selection the call returns the environment's own current pad, not a copy, so it is
    // not deleted here. It carries no style and the number -1, although the pad it was called on
    // has a real style.
    DrawObj* prototype = any.EditProperties(false, nullptr, 0);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype, environment.GetCurrentObject(ObjKind::kPad));
    EXPECT_EQ(static_cast<PadVia*>(prototype)->GetStyleIndex(), PadVia::kNoStyle);
    EXPECT_EQ(static_cast<PadVia*>(prototype)->padNumber, -1);
    // A cancelled sheet over a selection gives nothing back.
    MorvelArray selection(2);
    selection.Append(&any);
    sheets.answer = false;
    EXPECT_EQ(any.EditProperties(true, &selection, 0), nullptr);
    // The sheet was shown in the cancelled call too, so the null result comes from the answer and
    // not from a skipped sheet.
    EXPECT_EQ(sheets.shown.size(), 2u);
}

TEST_F(PadViaTest, PadsJoinTheirNetsAsNodes) {
    boardtest::TestNets nets;
    boardtest::ScopedNets scoped(&nets);
    nets.planes[4] = 0;
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    pad.SetNetIndex(4);
    EXPECT_TRUE(pad.IsNetNode());
    pad.AttachToNet();
    // The log fixes the order: the net takes the pad first, and the undo entry follows.
    EXPECT_EQ(nets.log, (std::vector<std::string>{"add 4", "undo 0 4"}));
    EXPECT_EQ(pad.GetNetIndex(), 4);
    pad.DetachFromNet(1);
    EXPECT_EQ(nets.log.back(), "undo 1 4");

    // A refusing net: the index comes back and the failure is reported.
    nets.refuse = true;
    test::AssertRecorder asserts;
    pad.AttachToNet();
    EXPECT_EQ(pad.GetNetIndex(), 4);
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));

    PadVia via(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()));
    via.SetNetIndex(4);
    EXPECT_FALSE(via.IsNetNode());
}

TEST_F(PadViaTest, PlaneConnectionComesFromTheConnectedObjects) {
    boardtest::TestNets nets;
    boardtest::ScopedNets scoped(&nets);
    nets.planes[2] = 1;
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    pad.SetNetIndex(2);
    // The net has a plane, but the pad is not linked to one yet; both are needed.
    EXPECT_FALSE(pad.IsConnectedToPlane(nullptr));
    // What counts here is the kind and the layer set in the constructor; the overrides return
    // fixed answers and change nothing.
    struct PlaneStandIn : DrawObj {
        PlaneStandIn() {
            SetKind(ObjKind::kPlane);
            layer = boardtest::Board::kPlane;
        }
        void UpdateBounds() override {}
        bool HitTestRect(const AppRect&) const override { return false; }
        bool ContainsPoint(const AppPoint&) const override { return false; }
        DrawObj* Clone() const override { return nullptr; }
        void Draw(int32_t, int32_t) override {}
        void Erase() override {}
        bool BeginDrag(const AppPoint&) override { return true; }
        bool DragTo(const AppPoint&) override { return true; }
        bool EndDrag(const AppPoint&) override { return true; }
        bool BeginMove(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool MoveBy(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool EndMove(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool Translate(const AppPoint&, int32_t) override { return true; }
        bool Rotate(int32_t, const AppPoint*, int32_t) override { return true; }
        bool Rotate90(const AppPoint*, int32_t) override { return true; }
    } standIn;
    pad.GetConnectedObjects()->objects.Append(&standIn);
    EXPECT_TRUE(pad.IsConnectedToPlane(nullptr));
    // A null layer accepts the plane wherever it lies; a given layer must be the plane's own.
    EXPECT_TRUE(pad.IsConnectedToPlane(&board.Layer(board.kPlane)));
    EXPECT_FALSE(pad.IsConnectedToPlane(&board.Layer(1)));
    EXPECT_TRUE(pad.HasCopperConnection());
    // A copy on the same net starts without the links: it is not connected until linked.
    PadVia copy(pad);
    EXPECT_FALSE(copy.HasConnectivityRecord());
    EXPECT_FALSE(copy.IsConnectedToPlane(nullptr));
    EXPECT_TRUE(pad.IsConnectedToPlane(nullptr));
    // The link to the plane object is still there, but a plane count of 0 for the net is enough to
    // turn the answer false.
    nets.planes[2] = 0;
    EXPECT_FALSE(pad.IsConnectedToPlane(nullptr));
    // standIn is declared after pad and so is destroyed before it. Taking it out leaves no pointer
    // to a dead object in the pad's list.
    pad.GetConnectedObjects()->objects.Remove(&standIn);
}

TEST_F(PadViaTest, RouterPredicates) {
    PadVia via(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()));
    EXPECT_FALSE(via.CanBePushed());  // no net
    via.SetNetIndex(3);
    EXPECT_TRUE(via.CanBePushed());
    EXPECT_TRUE(via.IsOctilinearTrace());
    EXPECT_TRUE(via.IsOrtho45());
    via.SetFixed(1);
    EXPECT_FALSE(via.IsPushable());
    // Released again, so that the next refusal can come from the shape alone.
    via.SetFixed(0);
    viaStyle->SetLayerShape(1, PadShape::kRect, Mil(40), Mil(40), 0, false, nullptr);
    EXPECT_FALSE(via.CanBePushed());  // not round on the current layer

    PadVia target(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    target.SetNetIndex(3);
    EXPECT_TRUE(target.CanBePushed());
    // The pad takes its shape from the style, so this change reaches target at once.
    style->SetLayerShape(1, PadShape::kTarget, Mil(60), Mil(60), 0, false, nullptr);
    EXPECT_FALSE(target.CanBePushed());
}

}  // namespace

namespace {

// Plane counts by net index, counting the questions.
class PlaneNets : public BoardNetHooks {
public:
    int32_t GetPlaneCount(int32_t netIndex) override {
        ++asked;
        // Net 7 alone has planes. The 0 for other nets lets a test check that a zero answer is
        // kept as well.
        return netIndex == 7 ? planes : 0;
    }
    int32_t planes = 2;
    int32_t asked = 0;
};

}  // namespace

// A redraw asks the nets once for each net's planes; before and after it every question goes
// to the nets, so a change shows at once.
TEST_F(PadViaTest, KeptPlaneCountsServeOneRedraw) {
    PlaneNets nets;
    const boardtest::ScopedNets scoped(&nets);
    EXPECT_EQ(KeptNetPlaneCount(7), 2);
    EXPECT_EQ(nets.asked, 1);
    {
        const PadViaStyleCache kept;
        // Six questions about two nets add two to the one asked before, making 3. The 0 for net 3
        // counts as a known answer; were it taken for a missing one, the total would be 5.
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(KeptNetPlaneCount(7), 2);
            EXPECT_EQ(KeptNetPlaneCount(3), 0);
        }
        EXPECT_EQ(nets.asked, 3);
        // A change made during the redraw must not show until the scope ends: still 2 inside, 0
        // right after.
        nets.planes = 0;
        EXPECT_EQ(KeptNetPlaneCount(7), 2);
    }
    EXPECT_EQ(KeptNetPlaneCount(7), 0);
    nets.planes = 1;
    EXPECT_EQ(KeptNetPlaneCount(7), 1);
    // A new redraw starts empty and asks again; it does not bring back the 2 kept by the earlier
    // one.
    const PadViaStyleCache next;
    EXPECT_EQ(KeptNetPlaneCount(7), 1);
}
