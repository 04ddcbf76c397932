// Pad and via styles: records, the layer lookup with masks, pastes, planes and spans, the
// simple editor's setter and view, comparison, and the default styles of a new board.
#include "Pcb/objects/PadStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/framework/MessageBox.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// One record 1 as the file holds it.
struct FileEntry {
    // The shape as numbered in files, which differs from the PadShape value in places; 11 in a
    // file is shape 4 in memory, for example.
    int16_t fileCode;
    int32_t width;
    int32_t height;
    int16_t layerClass;
    // 0 makes the entry count for the whole layer class instead of for one layer.
    int16_t layerNumber;
    // Has a default so that the entries without spokes can leave it out.
    int32_t spokes = 0;
};

// The five entries a style must begin with, in the order the read insists on: layer 1, layer 2,
// then one entry for each of the classes 0, 1 and 2. Tests copy the list and spoil or extend the
// copy.
const std::vector<FileEntry> kFiveEntries = {{0, 1000, 1000, 0, 1},
                                             {0, 1000, 1000, 0, 2},
                                             {0, 1000, 1000, 0, 0},
                                             {7, 2000, 1500, 1, 0, 300},
                                             {0, 0, 0, 2, 0}};

// A pad style's records written by hand: the style record with the given fields, the style
// records, the entries and the list end.
std::vector<uint8_t> StyleFile(const std::function<void(FileObj&)>& styleRecord,
                               const std::vector<FileEntry>& entries) {
    // The callback fills the first record because its length is what differs between older and
    // newer files; the rest is the same for each test. The order of the records is fixed, and the
    // end record closes the list of entries.
    test::MemoryRecordStream s;
    EXPECT_TRUE(s.OpenWrite());
    s.BeginRecord(PadViaStyle::kPadStyleRecord);
    styleRecord(s);
    s.EndRecord();
    s.BeginRecord(StyleObj::kSecondNameRecordType);
    s.PutString("from a file");
    s.EndRecord();
    s.BeginRecord(SetObj::kRecordType);
    // The index of the style and then its name.
    s.PutInt16(3);
    s.PutString("P3");
    s.EndRecord();
    for (const FileEntry& e : entries) {
        s.BeginRecord(PadViaStyle::kEntryRecord);
        s.PutInt16(e.fileCode);
        s.PutInt32(e.width);
        s.PutInt32(e.height);
        s.PutInt16(e.layerClass);
        s.PutInt16(e.layerNumber);
        s.PutInt32(e.spokes);
        s.EndRecord();
    }
    s.WriteEndRecord();
    EXPECT_TRUE(s.Close());
    // Taken after Close, once the stream has been finished.
    return s.Bytes();
}

// The short form of the style record: a 30 mil hole and two zero offsets. The swell, the span and
// the plating are left out, so the read has to supply them.
void OnlyHoleAndOffsets(FileObj& s) {
    s.PutInt32(Mil(30));
    s.PutInt32(0);
    s.PutInt32(0);
}

// Gives each test a board of its own and a store for loose styles that are not entered in the
// board's style sets.
class PadStyleTest : public testing::Test {
protected:
    // The fixture owns the style, and the plain pointer stays good when more are made, because the
    // vector moves its unique pointers and not the styles. All get index 4 and the name S; a hole
    // of 0 makes a surface pad.
    PadViaStyle* MakeStyle(int32_t kind = ObjKind::kPadStyle, int32_t hole = Mil(30)) {
        owned.push_back(std::make_unique<PadViaStyle>(kind, int16_t{4}));
        PadViaStyle* style = owned.back().get();
        EXPECT_TRUE(style->Create("S", "style", hole, true, 0, 0, true));
        return style;
    }
    // A failed lookup is reported with its layer and the test goes on with an untouched parameter
    // block, so look at the first failure before any wrong sizes after it.
    PadShapeParams Shape(const PadViaStyle& style, int32_t layer) {
        PadShapeParams p;
        EXPECT_TRUE(style.GetLayerShape(layer, p)) << layer;
        return p;
    }

    // Declared before the styles and therefore destroyed after them, so the board is there for as
    // long as a style is.
    boardtest::Board board;
    std::vector<std::unique_ptr<PadViaStyle>> owned;
};

TEST_F(PadStyleTest, RecordsRoundTripWithEveryEntryAndThePolygon) {
    PadViaStyle* style = MakeStyle();
    // False turns the board-wide swell off, so the style's own 7 mil is in force and is worth
    // checking after the read.
    style->SetSwell(false, Mil(7));
    style->SetSpan(1, board.kInner);
    PolyShape hexagon(6, 0, Mil(80));
    // The outline has to be built before the shape is handed to the style.
    ASSERT_TRUE(hexagon.Build(nullptr, nullptr, true));
    ASSERT_TRUE(style->SetLayerShape(board.kInner, PadShape::kPolygon, Mil(80), Mil(70), 0, true,
                                     &hexagon));
    // Extra layer entries follow the five fixed ones in the order they are added, so the polygon
    // is entry 5 and this one entry 6, seven in all.
    ASSERT_TRUE(style->SetLayerShape(4, PadShape::kRect, Mil(70), Mil(50), 0, false, nullptr));

    const std::vector<uint8_t> bytes = boardtest::RecordBytes(*style);
    PadViaStyle read(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_TRUE(read.IsSameStyle(*style));
    EXPECT_EQ(read.GetNameString(), "S");
    EXPECT_STREQ(read.GetSecondNameText(), "style");
    // The reader was made with index 0; the 4 of the written style must replace it.
    EXPECT_EQ(read.GetIndex(), 4);
    EXPECT_EQ(read.GetEntryCount(), 7);
    EXPECT_EQ(read.GetLocalSwell(), Mil(7));
    EXPECT_EQ(read.GetEndLayer(), board.kInner);
    const LayerShape* poly = read.GetEntry(5);
    ASSERT_NE(poly->polygon, nullptr);
    // Compares the contents: the style read back has a polygon of its own.
    EXPECT_TRUE(poly->polygon->IsEqual(hexagon));
    EXPECT_EQ(poly->noCopperPourConnect, 1);
    // Written again, the same bytes.
    EXPECT_EQ(boardtest::RecordBytes(read), bytes);

    // A via style's record is 21, which a pad style refuses.
    PadViaStyle* via = MakeStyle(ObjKind::kViaStyle);
    const std::vector<uint8_t> viaBytes = boardtest::RecordBytes(*via);
    PadViaStyle wrongKind(ObjKind::kPadStyle, 0);
    EXPECT_FALSE(boardtest::ReadBack(viaBytes, wrongKind));
    PadViaStyle viaRead(ObjKind::kViaStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(viaBytes, viaRead));
    EXPECT_TRUE(viaRead.IsSameStyle(*via));
}

TEST_F(PadStyleTest, FileShapeCodesMapBothWays) {
    // Indexed by the shape in memory, with the file's code as the value. The two agree up to 3;
    // shape 4 is written as 11, and shape 5 as 4.
    const int32_t fileCodes[PadShape::kCount] = {0, 1, 2, 3, 11, 4, 5, 6, 7, 8, 12, 9, 10};
    // Going there and back for each shape also proves that no two shapes share a file code.
    for (int32_t code = 0; code < PadShape::kCount; ++code) {
        EXPECT_EQ(PadShape::ToFileCode(code), fileCodes[code]);
        EXPECT_EQ(PadShape::FromFileCode(fileCodes[code]), code);
    }
    // Read from a file: the codes that need no polygon outline behind their record.
    struct Case {
        int16_t fileCode;
        int32_t shape;
    };
    const Case cases[] = {{8, PadShape::kDirect},
                          {12, PadShape::kNoConnect},
                          {9, PadShape::kTarget},
                          {10, PadShape::kMountingHole}};
    for (const Case& c : cases) {
        std::vector<FileEntry> entries = kFiveEntries;
        // Just the first entry is changed, and the other four keep the file in its required form.
        entries[0].fileCode = c.fileCode;
        PadViaStyle read(ObjKind::kPadStyle, 0);
        ASSERT_TRUE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, entries), read))
            << c.fileCode;
        EXPECT_EQ(read.GetEntry(0)->shape, c.shape) << c.fileCode;
    }
    std::vector<FileEntry> entries = kFiveEntries;
    // One past the highest code in use, 12. A single unknown shape refuses the whole style, even
    // in a later entry.
    entries[2].fileCode = 13;
    PadViaStyle bad(ObjKind::kPadStyle, 0);
    EXPECT_FALSE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, entries), bad));
}

TEST_F(PadStyleTest, OldRecordWithOnlyTheHoleTakesTheDefaults) {
    PadViaStyle read(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, kFiveEntries), read));
    EXPECT_TRUE(read.UsesGlobalSwell());
    EXPECT_EQ(read.GetLocalSwell(), 0);
    // Without a span in the record the style runs through the whole board, from layer 1 to layer
    // 2.
    EXPECT_EQ(read.GetStartLayer(), 1);
    EXPECT_EQ(read.GetEndLayer(), 2);
    // Plating is missing from this record too and follows the hole: 30 mil means plated, and the
    // hole of 0 below means not plated.
    EXPECT_TRUE(read.IsPlated());

    PadViaStyle surface(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(StyleFile(
                                        [](FileObj& s) {
                                            s.PutInt32(0);
                                            s.PutInt32(0);
                                            s.PutInt32(0);
                                        },
                                        kFiveEntries),
                                    surface));
    EXPECT_FALSE(surface.IsPlated());
}

TEST_F(PadStyleTest, FilesWithoutTheFiveFixedEntriesAreRefused) {
    // Leaves out the last class entry.
    std::vector<FileEntry> four(kFiveEntries.begin(), kFiveEntries.begin() + 4);
    std::vector<FileEntry> swapped = kFiveEntries;
    // All five entries are there, but layers 1 and 2 have changed places. The order is part of the
    // rule, since the fixed entries are found by position.
    std::swap(swapped[0], swapped[1]);
    for (const auto& entries : {four, swapped}) {
        PadViaStyle read(ObjKind::kPadStyle, 0);
        EXPECT_FALSE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, entries), read));
    }
    // Lengths beyond the largest workspace (60 inch) are refused: no outline is built of them.
    std::vector<FileEntry> huge = kFiveEntries;
    // 60 inches are 60000 mil of 2540 units, 152400000. One unit more is refused, and the limit
    // itself is accepted below.
    huge[1].width = 152400001;
    PadViaStyle tooWide(ObjKind::kPadStyle, 0);
    EXPECT_FALSE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, huge), tooWide));
    huge[1].width = 152400000;
    PadViaStyle widest(ObjKind::kPadStyle, 0);
    EXPECT_TRUE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, huge), widest));
    // The hole is fine here and the first offset is too far out on the negative side, so the limit
    // must hold for offsets and for both signs.
    PadViaStyle farHole(ObjKind::kPadStyle, 0);
    EXPECT_FALSE(boardtest::ReadBack(StyleFile(
                                         [](FileObj& f) {
                                             f.PutInt32(2540);
                                             f.PutInt32(-200000000);
                                             f.PutInt32(0);
                                         },
                                         kFiveEntries),
                                     farHole));
    // Out-of-range classes and layer numbers from a file are refused as well.
    std::vector<FileEntry> badClass = kFiveEntries;
    // Comes after five good entries, so the refusal is due to its class 7 and not to a missing
    // fixed entry.
    badClass.push_back({0, 1, 1, 7, 20});
    PadViaStyle read(ObjKind::kPadStyle, 0);
    EXPECT_FALSE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, badClass), read));
}

TEST_F(PadStyleTest, ExtraClassEntriesOfAFileDoNotChangeTheLookup) {
    std::vector<FileEntry> entries = kFiveEntries;
    entries.push_back({2, 5000, 5000, 0, 0});  // a second signal class entry
    PadViaStyle read(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(StyleFile(OnlyHoleAndOffsets, entries), read));
    // Class entries are taken from their fixed position, so the added one, which matches just as
    // well, is not picked up.
    const LayerShape* found = read.FindEntry(board.kInner, LayerClass::kSignal);
    EXPECT_EQ(found, read.GetEntry(PadViaStyle::kSignalEntry));
    PadShapeParams inner;
    // The inner layer has no entry of its own and falls back to the signal class: 1000 wide as in
    // the fixed entry, not 5000.
    ASSERT_TRUE(read.GetLayerShape(board.kInner, inner));
    EXPECT_EQ(inner.shape, found->shape);
    EXPECT_EQ(inner.width, found->width);
}

TEST_F(PadStyleTest, APolygonThatFailsItsCheckBecomesARectangleUnlessTheUserStops) {
    PadViaStyle* style = MakeStyle();
    PolyShape square(4, 0, Mil(60));
    ASSERT_TRUE(square.Build(nullptr, nullptr, true));
    ASSERT_TRUE(style->SetLayerShape(board.kInner, PadShape::kPolygon, 1, 1, 0, false, &square));
    // Mangle the stored outline so that it no longer holds the origin.
    const_cast<PolyShape*>(style->GetEntry(5)->polygon.get())
        ->SetOutline(AppPoly({{1000, 1000}, {2000, 1000}, {2000, 2000}}));
    const_cast<PolyShape*>(style->GetEntry(5)->polygon.get())->size = 0;
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(*style);

    // The answers are used up in order: Yes for the first read, No for the second.
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Yes, plat::MessageAnswer::No};
    PadViaStyle kept(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(boardtest::ReadBack(bytes, kept));
    // After Yes the entry stays as a rectangle and the polygon is dropped, so the style can still
    // be used.
    EXPECT_EQ(kept.GetEntry(5)->shape, PadShape::kRect);
    EXPECT_EQ(kept.GetEntry(5)->polygon, nullptr);
    PadViaStyle stopped(ObjKind::kPadStyle, 0);
    // After No the same bytes make the whole read fail.
    EXPECT_FALSE(boardtest::ReadBack(bytes, stopped));
    // One question for each read.
    ASSERT_EQ(boxes.Count(), 2u);
    // The message names the style, so the user can tell which one is meant.
    EXPECT_NE(boxes.Last().text.find("S"), std::string::npos);
}

TEST_F(PadStyleTest, MasksAndPastesDeriveFromTheOuterCopper) {
    board.design.solderMaskSwell = Mil(4);
    board.design.pasteSwell = Mil(3);
    PadViaStyle* style = MakeStyle();
    ASSERT_TRUE(style->SetSimpleShapes(0, PadShape::kEllipse, Mil(30), true, Mil(60), Mil(60),
                                       PadShape::kThermal4At45));
    PadShapeParams mask = Shape(*style, 4);
    EXPECT_EQ(mask.shape, PadShape::kEllipse);
    // The swell counts on both sides: 60 + 2 * 4 = 68.
    EXPECT_EQ(mask.width, Mil(68));
    EXPECT_EQ(mask.height, Mil(68));
    // A through-hole pad has copper on other layers: no paste.
    EXPECT_EQ(Shape(*style, 8).width, 0);

    struct Case {
        int32_t shape;
        int32_t expectedShape;
        int32_t expectedWidth;
    };
    // A mounting hole gets a round mask, swollen to 68 mil; a target is copied at its own 60 mil
    // without a swell; a rectangle keeps its shape and is swollen.
    const Case cases[] = {{PadShape::kMountingHole, PadShape::kEllipse, Mil(68)},
                          {PadShape::kTarget, PadShape::kTarget, Mil(60)},
                          {PadShape::kRect, PadShape::kRect, Mil(68)}};
    for (const Case& c : cases) {
        // The mask on layer 4 has no entry of its own and follows layer 1, so changing that entry
        // is enough to change the answer.
        ASSERT_TRUE(style->SetLayerShape(1, c.shape, Mil(60), Mil(60), 0, false, nullptr));
        const PadShapeParams p = Shape(*style, 4);
        EXPECT_EQ(p.shape, c.expectedShape) << c.shape;
        EXPECT_EQ(p.width, c.expectedWidth) << c.shape;
    }
    // A direct shape passes through to the mask even with no size.
    ASSERT_TRUE(style->SetLayerShape(1, PadShape::kDirect, 0, 0, 0, false, nullptr));
    EXPECT_EQ(Shape(*style, 4).shape, PadShape::kDirect);

    // A top-only surface pad shrinks by twice the paste swell, never below 0.
    PadViaStyle* smd = MakeStyle(ObjKind::kPadStyle, 0);
    // The side argument 1 puts copper on the top alone; without a hole and without other copper
    // the pad gets paste.
    ASSERT_TRUE(smd->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(40), Mil(4),
                                     PadShape::kThermal4At45));
    const PadShapeParams paste = Shape(*smd, 8);
    // 40 - 2 * 3 = 34 in width, while the height would be 4 - 6 = -2 and is held at 0.
    EXPECT_EQ(paste.width, Mil(34));
    EXPECT_EQ(paste.height, 0);
    EXPECT_EQ(Shape(*smd, 9).width, 0);  // the bottom has no copper
}

TEST_F(PadStyleTest, PadShapesOnPlanesAndOutsideTheSpan) {
    board.design.planeSwell = Mil(10);
    // Made through the board, unlike the loose styles of the other tests, because pads and vias
    // are placed with it.
    PadViaStyle* style = board.AddStyle(ObjKind::kPadStyle, "T", Mil(30));
    style->SetSimpleShapes(0, PadShape::kEllipse, Mil(30), true, Mil(60), Mil(60),
                           PadShape::kThermal4At45);
    PadVia* pad = board.Place(ObjKind::kPad, style, {Mil(1000), Mil(1000)});
    int32_t rotation = 0;
    PadShapeParams p;
    ASSERT_TRUE(style->GetPadShape(p, *pad, board.Layer(board.kPlane), rotation));
    EXPECT_EQ(p.shape, PadShape::kEllipse);
    // On this plane the shape is worked out from the hole, 30 + 2 * 10 = 50, and neither the 60
    // mil pad nor the thermal of the plane entry is used.
    EXPECT_EQ(p.width, Mil(50));
    EXPECT_EQ(p.holeOffsetX, 0);
    // The answer carries the number of the layer asked for, although the shape was derived.
    EXPECT_EQ(p.layerNumber, board.kPlane);

    // A blind via from Top to Inner reaches nothing below the inner layer.
    PadViaStyle* blind = board.AddStyle(ObjKind::kViaStyle, "B", Mil(12));
    blind->SetSpan(1, board.kInner);
    PadVia* via = board.Place(ObjKind::kVia, blind, {Mil(2000), Mil(1000)});
    EXPECT_TRUE(blind->GetPadShape(p, *via, board.Layer(board.kInner), rotation));
    // False means that the via has no shape on this layer at all, which callers must keep apart
    // from a shape of size 0.
    EXPECT_FALSE(blind->GetPadShape(p, *via, board.Layer(2), rotation));
    EXPECT_FALSE(blind->SpansLayer(board.Layer(board.kPlane)));
    EXPECT_TRUE(blind->SpansLayers(1, board.kInner));

    // A flipped pad shows its bottom entry on top and turns the other way.
    style->SetLayerShape(2, PadShape::kRect, Mil(20), Mil(40), 0, false, nullptr);
    pad->SetFlipped(1);
    // The rotation goes in and comes out through the same variable: 300 comes back as 1800 - 300 =
    // 1500.
    rotation = 300;
    ASSERT_TRUE(style->GetPadShape(p, *pad, board.Layer(1), rotation));
    EXPECT_EQ(p.shape, PadShape::kRect);
    EXPECT_EQ(rotation, 1500);
}

TEST_F(PadStyleTest, SimpleShapesSetEveryFixedEntry) {
    PadViaStyle* style = MakeStyle();
    ASSERT_TRUE(style->SetSimpleShapes(0, PadShape::kEllipse, Mil(30), true, Mil(60), Mil(60),
                                       PadShape::kThermal4At45));
    // The plane entry gets the thermal named in the last argument, with sizes of its own beside
    // the pad's 60 mil.
    const LayerShape* plane = style->GetEntry(PadViaStyle::kPlaneEntry);
    EXPECT_EQ(plane->shape, PadShape::kThermal4At45);
    EXPECT_EQ(plane->width, Mil(60));
    EXPECT_EQ(plane->height, Mil(45));
    EXPECT_EQ(plane->spokeWidth, Mil(10));
    // Kind 1 is the through-hole pad with copper on both sides.
    EXPECT_EQ(style->GetSimpleKind(), 1);

    // A plane shape the editor does not know leaves the style as it was.
    test::AssertRecorder asserts;
    // The hole, shape and sizes all differ from those set before, so an early write before the
    // plane shape is checked would show in the values below.
    EXPECT_FALSE(style->SetSimpleShapes(0, PadShape::kRect, Mil(10), true, Mil(90), Mil(90),
                                        PadShape::kThermal2));
    EXPECT_TRUE(asserts.Raised("Pcb/PadStyle"));
    EXPECT_EQ(style->GetHoleDiameter(), Mil(30));
    EXPECT_EQ(style->GetEntry(0)->shape, PadShape::kEllipse);
    EXPECT_EQ(style->GetEntry(0)->width, Mil(60));
}

TEST_F(PadStyleTest, SimpleKindOfSurfacePadsAndItsLimits) {
    PadViaStyle* smd = MakeStyle(ObjKind::kPadStyle, 0);
    ASSERT_TRUE(smd->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(40), Mil(20),
                                     PadShape::kThermal4At45));
    // Top gives kind 2 and bottom kind 3; GetSurfaceSide turns these into layers 1 and 2.
    EXPECT_EQ(smd->GetSimpleKind(), 2);
    EXPECT_EQ(smd->GetSurfaceSide(), 1);
    ASSERT_TRUE(smd->SetSimpleShapes(2, PadShape::kRect, 0, false, Mil(40), Mil(20),
                                     PadShape::kThermal4At45));
    EXPECT_EQ(smd->GetSimpleKind(), 3);
    EXPECT_EQ(smd->GetSurfaceSide(), 2);
    // Even an entry of size 0 counts: a style with more than the five fixed entries is no longer
    // simple, whatever the sixth one holds.
    ASSERT_TRUE(smd->SetLayerShape(board.kInner, PadShape::kEllipse, 0, 0, 0, false, nullptr));
    EXPECT_EQ(smd->GetSimpleKind(), 0);  // a sixth entry
    ASSERT_TRUE(smd->RemoveLayerEntry(board.kInner));
    EXPECT_EQ(smd->GetSimpleKind(), 3);
    // Entries for single added layers can go, but layer 1 belongs to the five fixed ones and has
    // to stay.
    EXPECT_FALSE(smd->RemoveLayerEntry(1));
}

TEST_F(PadStyleTest, PourConnectFlagKeptOnlyForSizedPadShapes) {
    PadViaStyle* style = MakeStyle();
    // The flag is passed as true and is not kept, because the shape is a thermal.
    ASSERT_TRUE(style->SetLayerShape(board.kInner, PadShape::kThermal2, Mil(80), Mil(60), 0, true,
                                     nullptr));
    EXPECT_EQ(style->GetEntry(5)->noCopperPourConnect, 0);
    // The same layer again, so entry 5 is replaced and no new one is added; the oval does keep the
    // flag.
    ASSERT_TRUE(
        style->SetLayerShape(board.kInner, PadShape::kOval, Mil(80), Mil(60), 0, true, nullptr));
    EXPECT_EQ(style->GetEntry(5)->noCopperPourConnect, 1);
    // Changes the class of the existing entry in place.
    style->SetEntryClass(board.kInner, LayerClass::kPlane);
    EXPECT_EQ(style->GetEntry(5)->layerClass, LayerClass::kPlane);
}

TEST_F(PadStyleTest, ComparisonIgnoresNamesAndTheSpanDirection) {
    PadViaStyle* a = MakeStyle();
    PadViaStyle* b = MakeStyle();
    b->SetName("Other");
    a->SetSpan(1, board.kInner);
    // The same two layers given the other way round, which must make no difference.
    b->SetSpan(board.kInner, 1);
    EXPECT_TRUE(a->IsSameStyle(*b));
    // One entry that differs is enough to make the styles different.
    b->SetLayerShape(1, PadShape::kRect, Mil(60), Mil(60), 0, false, nullptr);
    EXPECT_FALSE(a->IsSameStyle(*b));
}

TEST_F(PadStyleTest, HoleChecksAndEntryNames) {
    PadViaStyle* style = MakeStyle(ObjKind::kPadStyle, Mil(30));
    struct Case {
        int32_t width;
        int32_t height;
        int32_t layer;
        int32_t layerClass;
        int32_t expected;
    };
    // The hole is 30 mil. A side of 20 is smaller and gives 1, whichever side it is; the same 20
    // on layer 4 of class 2 passes, and so does a width of 0.
    const Case cases[] = {{Mil(60), Mil(60), 1, 0, 0},
                          {Mil(20), Mil(60), 1, 0, 1},
                          {Mil(20), Mil(60), 4, 2, 0},
                          {0, Mil(60), 1, 0, 0},
                          {Mil(60), Mil(20), 1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(style->CheckShapeAgainstHole(c.width, c.height, c.layer, c.layerClass,
                                               PadShape::kRect, nullptr),
                  c.expected);
    }
    char name[41];
    ASSERT_TRUE(style->GetEntryName(PadViaStyle::kPlaneEntry, name, sizeof name));
    EXPECT_STREQ(name, "Plane layers");
    ASSERT_TRUE(style->GetEntryName(0, name, sizeof name));
    EXPECT_STREQ(name, "Top");
    // The board has no layer 77, so the name is made from the number.
    ASSERT_TRUE(style->SetLayerShape(77, PadShape::kRect, 1, 1, 0, false, nullptr));
    ASSERT_TRUE(style->GetEntryName(5, name, sizeof name));
    EXPECT_STREQ(name, "(Layer77)");
    // The name has nine characters and a terminator and cannot fit in five bytes, so the call
    // refuses it.
    EXPECT_FALSE(style->GetEntryName(5, name, 5));
}

TEST_F(PadStyleTest, ExtentCoversEveryLayerAndTheMasks) {
    board.design.solderMaskSwell = Mil(5);
    PadViaStyle* style = MakeStyle();
    AppRect extent;
    bool hasPolygon = false;
    ASSERT_TRUE(style->GetExtent(extent, hasPolygon));
    // The 84 mil thermal of the plane entry is the widest, before the 60 mil pad plus mask.
    EXPECT_EQ(extent, AppRect(AppRect::kCorners, -Mil(42), -Mil(42), Mil(42), Mil(42)));
    EXPECT_FALSE(hasPolygon);
    board.design.solderMaskSwell = Mil(20);
    ASSERT_TRUE(style->GetExtent(extent, hasPolygon));
    // Now the mask wins: 60 + 2 * 20 = 100, half of which is 50. The second call must also notice
    // that the board's swell has changed since the first.
    EXPECT_EQ(extent.right, Mil(50));
}

// A style measured once keeps its extent; after each change it must answer what a style
// built with the change from the start answers, and the change must move the extent.
TEST_F(PadStyleTest, AKeptExtentFollowsEveryChangeOfTheStyleAndOfTheBoardSwells) {
    PolyShape hexagon(6, 0, Mil(160));
    ASSERT_TRUE(hexagon.Build(nullptr, nullptr, true));
    // A wide, flat layer entry and a plane entry sized by the hole and the plane swell:
    // x within 75 mil, y within 30 mil.
    auto setUp = [](PadViaStyle& s) {
        ASSERT_TRUE(s.SetLayerShape(7, PadShape::kRect, Mil(150), Mil(20), 0, false, nullptr));
        ASSERT_TRUE(s.SetClassShape(LayerClass::kPlane, PadShape::kDirect, Mil(60), Mil(60), 0,
                                    false, nullptr));
    };
    // The same function is run on the measured style and on the fresh one, so it must give the
    // same result however often it is applied. Changes to the board ignore the style passed in.
    struct Change {
        const char* what;
        std::function<void(PadViaStyle&)> apply;
    };
    PcbDesign& d = board.design;
    // One change for each way the extent can move, whether through an entry, the hole, the style's
    // swell or a swell of the board. The paste swell is negative because paste is made smaller by
    // it, so a positive one could not push the extent outwards.
    const Change changes[] = {
        {"a fixed entry's size",
         [](PadViaStyle& s) {
             s.SetLayerShape(1, PadShape::kRect, Mil(60), Mil(100), 0, false, nullptr);
         }},
        {"a new layer entry",
         [](PadViaStyle& s) {
             s.SetLayerShape(9, PadShape::kOval, Mil(40), Mil(200), 0, false, nullptr);
         }},
        {"a polygon entry",
         [&](PadViaStyle& s) {
             s.SetLayerShape(board.kInner, PadShape::kPolygon, Mil(160), Mil(160), 0, false,
                             &hexagon);
         }},
        {"a class entry",
         [](PadViaStyle& s) {
             s.SetClassShape(LayerClass::kNonSignal, PadShape::kRect, Mil(200), Mil(200), 0, false,
                             nullptr);
         }},
        {"an entry's class", [](PadViaStyle& s) { s.SetEntryClass(7, LayerClass::kPlane); }},
        {"an entry removed", [](PadViaStyle& s) { s.RemoveLayerEntry(7); }},
        {"the simple shapes",
         [](PadViaStyle& s) {
             s.SetSimpleShapes(0, PadShape::kRect, Mil(30), true, Mil(200), Mil(180),
                               PadShape::kDirect);
         }},
        {"the hole", [](PadViaStyle& s) { s.SetHole(Mil(30), true, 0, Mil(80)); }},
        {"the style's swell", [](PadViaStyle& s) { s.SetSwell(false, Mil(60)); }},
        {"the board's plane swell", [&](PadViaStyle&) { d.planeSwell = Mil(60); }},
        {"the board's mask swell", [&](PadViaStyle&) { d.solderMaskSwell = Mil(50); }},
        {"the board's paste swell", [&](PadViaStyle&) { d.pasteSwell = -Mil(50); }},
    };
    struct Extent {
        AppRect rect;
        bool hasPolygon = false;
        // Compares both the rectangle and the polygon flag, so a stale flag is caught as well as a
        // stale size.
        bool operator==(const Extent&) const = default;
    };
    auto measure = [](const PadViaStyle& s) {
        Extent e;
        // A lambda that returns a value cannot use the fatal assertions, which need a void
        // function.
        EXPECT_TRUE(s.GetExtent(e.rect, e.hasPolygon));
        return e;
    };
    for (const Change& change : changes) {
        // The board is shared by all the rounds, and a swell left over from one case would shift
        // the start of the next.
        d.planeSwell = d.solderMaskSwell = d.pasteSwell = 0;
        PadViaStyle* kept = MakeStyle();
        setUp(*kept);
        // Must come before the change, so that there is a kept extent that could go stale.
        const Extent before = measure(*kept);
        EXPECT_EQ(before.rect, AppRect(AppRect::kCorners, -Mil(75), -Mil(30), Mil(75), Mil(30)));
        // A second measurement with nothing changed has to repeat the first.
        EXPECT_EQ(measure(*kept), before) << change.what;
        change.apply(*kept);
        const Extent after = measure(*kept);

        // This style has never been measured before its change, so its answer is worked out anew
        // and serves as the reference.
        PadViaStyle* fresh = MakeStyle();
        setUp(*fresh);
        change.apply(*fresh);
        EXPECT_EQ(after, measure(*fresh)) << change.what;
        // Without this check a change that did not affect the extent would pass even if the old
        // value were kept.
        EXPECT_NE(after, before) << change.what;
    }
}

TEST_F(PadStyleTest, ANewBoardHasFourDefaultStyles) {
    struct Case {
        StyleMgr* set;
        const char* name;
        const char* description;
        int32_t kind;
        double hole;
        double pad;
    };
    PcbDesign& d = board.design;
    // The two names of each kind differ in upper and lower case alone, so the comparison below has
    // to be exact. Sizes are in mil.
    const Case cases[] = {
        {&d.GetPadStyles(), "(Default)", "Default pad style", ObjKind::kPadStyle, 38, 60},
        {&d.GetFallbackPadStyles(), "(DefAuLT)", "DefAuLT pad style", ObjKind::kPadStyle, 38, 60},
        {&d.GetViaStyles(), "(Default)", "Default via style", ObjKind::kViaStyle, 18, 40},
        {&d.GetFallbackViaStyles(), "(DefAuLT)", "DefAuLT via style", ObjKind::kViaStyle, 18, 40},
    };
    for (const Case& c : cases) {
        // The set hands out its common style type, and the kind checked below confirms the cast; a
        // null pointer stays null and is caught on the next line.
        auto* style = static_cast<PadViaStyle*>(c.set->GetDefault());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetKind(), c.kind);
        EXPECT_EQ(style->GetNameString(), c.name);
        EXPECT_STREQ(style->GetSecondNameText(), c.description);
        EXPECT_EQ(style->GetHoleDiameter(), Mil(c.hole));
        EXPECT_TRUE(style->IsPlated());
        // A new default has the five fixed entries and none for single layers.
        EXPECT_EQ(style->GetEntryCount(), PadViaStyle::kFixedEntries);
        EXPECT_EQ(style->GetEntry(0)->width, Mil(c.pad));
        EXPECT_EQ(style->GetEntry(PadViaStyle::kPlaneEntry)->shape, PadShape::kThermal4At45);
    }
}

TEST_F(PadStyleTest, PolygonSignatureOfASquare) {
    PadShapeParams p;
    p.shape = PadShape::kPolygon;
    p.polygon.SetOutline(AppPoly({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}));
    std::string key;
    ASSERT_TRUE(PadViaStyle::MakePolygonSignature(p, key));
    // Four edges of 20; each quadrant adds the directions of the two edges at its corner.
    EXPECT_EQ(key, "V4C80S0Q1A2700Q2A4500Q3A2700Q4A900XD0YD0");
    // The outline is left in place, so it is the shape alone that decides the refusal.
    p.shape = PadShape::kRect;
    EXPECT_FALSE(PadViaStyle::MakePolygonSignature(p, key));
}

}  // namespace

namespace {

TEST_F(PadStyleTest, StylesInUseStayAndGrownStylesMustFitTheWorkspace) {
    PadViaStyle* used = board.AddStyle(ObjKind::kPadStyle, "USED", Mil(30));
    PadViaStyle* spare = board.AddStyle(ObjKind::kPadStyle, "FREE", Mil(30));
    // A pad 50 mil from the workspace's left edge: its 84 mil thermal fits, a 100 mil pad
    // does not.
    board.Place(ObjKind::kPad, used, {Mil(50), Mil(500)});
    EXPECT_TRUE(used->IsInUse());
    EXPECT_FALSE(spare->IsInUse());
    // A style with a pad on it is refused; the next one differs in having no user and can go.
    EXPECT_FALSE(board.design.GetPadStyles().DeleteStyle("USED"));
    EXPECT_TRUE(board.design.GetPadStyles().DeleteStyle("FREE"));
    // Half of 84 is 42, less than the 50 mil to the edge, so the pad still fits.
    EXPECT_TRUE(used->UpdateUsers());
    // The style takes the larger size without a complaint; that a placed pad no longer fits is
    // reported by UpdateUsers, so a caller has to ask for it after a change.
    used->SetLayerShape(1, PadShape::kEllipse, Mil(100), Mil(100), 0, false, nullptr);
    EXPECT_FALSE(used->UpdateUsers());
    // A via of the same index is not a user of a pad style.
    PadViaStyle* viaStyle = board.AddStyle(ObjKind::kViaStyle, "USED", Mil(30));
    EXPECT_EQ(viaStyle->GetIndex(), used->GetIndex());
    EXPECT_FALSE(viaStyle->IsInUse());
}

TEST_F(PadStyleTest, SpansAreKeptInStackOrder) {
    PadViaStyle* style = MakeStyle(ObjKind::kViaStyle);
    // Given with the bottom first; the style turns it round so that the start is the upper layer.
    // The layer numbers do not give this order, since 2 is the bottom.
    style->SetSpan(2, board.kInner);
    EXPECT_EQ(style->GetStartLayer(), board.kInner);
    int32_t start = 0;
    int32_t end = 0;
    style->GetSpan(start, end);
    EXPECT_EQ(start, board.kInner);
    EXPECT_EQ(end, 2);
    PadViaStyle* other = MakeStyle(ObjKind::kViaStyle);
    other->SetSpan(1, board.kPlane);
    // Top to plane and inner to bottom overlap, and each has a layer the other lacks, which is
    // what crossing means here.
    EXPECT_TRUE(style->SpansCross(*other));
    // The full span contains the other one, so nothing crosses even though they share layers.
    other->SetSpan(1, 2);
    EXPECT_FALSE(style->SpansCross(*other));  // one holds the other
    // A span that ends on a non-signal layer is the full span again.
    PadViaStyle* toMask = MakeStyle(ObjKind::kViaStyle);
    // Layer 4 is a mask layer and cannot end a span. ValidateSpan is what puts the span back to 1
    // and 2, so it has to be called after spans whose layers may not be signal layers.
    toMask->SetSpan(1, 4);
    toMask->ValidateSpan();
    EXPECT_EQ(toMask->GetStartLayer(), 1);
    EXPECT_EQ(toMask->GetEndLayer(), 2);
}

}  // namespace
