// Cutouts and keepouts: their records, the outlines they offer and the ones they test with,
// templates with a mixed layer, fixing, the text forms and the exchange items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Points;
using boardtest::Poly;

// Counterclockwise, the direction in which GetOutline answers, so it can be compared point by
// point with what comes back.
const AppPoly kKeepoutSquare = Poly({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
// The same square walked the other way round, for the case where the stored direction and the
// answered one differ.
const AppPoly kClockwise = Poly({{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}});

using KeepoutTest = boardtest::AreaTest;

// Any area type with a default constructor, SetPolygon and SetLayer will do; the caller owns the
// result.
template <class T>
std::unique_ptr<T> Area(const AppPoly& outline, int16_t layer) {
    auto area = std::make_unique<T>();
    area->SetPolygon(outline, false);
    area->SetLayer(layer);
    return area;
}

TEST_F(KeepoutTest, RecordsRoundTripEachUnderItsOwnType) {
    std::unique_ptr<PolyCutout> cutout = Area<PolyCutout>(kKeepoutSquare, 1);
    std::unique_ptr<PolyKeepout> keepout = Area<PolyKeepout>(kKeepoutSquare, 0);
    LineKeepout line({100, 200}, {3000, 4000});
    line.SetLayer(2);
    line.SetWidth(77);

    const auto cutoutBytes = boardtest::RecordBytes(*cutout);
    const auto keepoutBytes = boardtest::RecordBytes(*keepout);
    const auto lineBytes = boardtest::RecordBytes(line);
    // The record type is the first byte of the stream, and the refusals further down depend on
    // these three being different.
    EXPECT_EQ(cutoutBytes[0], PolyCutout::kRecordType);
    EXPECT_EQ(keepoutBytes[0], PolyKeepout::kRecordType);
    EXPECT_EQ(lineBytes[0], LineKeepout::kRecordType);

    PolyCutout cutoutRead;
    ASSERT_TRUE(boardtest::ReadBack(cutoutBytes, cutoutRead));
    EXPECT_TRUE(cutoutRead.IsEqual(cutout.get()));
    // The layer is checked apart from IsEqual, so the test does not depend on whether that
    // comparison takes it in.
    EXPECT_EQ(cutoutRead.GetLayer(), 1);
    PolyKeepout keepoutRead;
    ASSERT_TRUE(boardtest::ReadBack(keepoutBytes, keepoutRead));
    EXPECT_TRUE(keepoutRead.IsEqual(keepout.get()));
    LineKeepout lineRead;
    ASSERT_TRUE(boardtest::ReadBack(lineBytes, lineRead));
    EXPECT_EQ(lineRead.StartPoint(), AppPoint(100, 200));
    EXPECT_EQ(lineRead.EndPoint(), AppPoint(3000, 4000));
    EXPECT_EQ(lineRead.GetWidth(), 77);
    EXPECT_EQ(lineRead.GetLayer(), 2);
    // Nobody sets a pen here: dashed is the line keepout's own style and must survive the read.
    EXPECT_EQ(lineRead.GetPenStyle(), Line::kPenDashed);

    // Each refuses the others' records.
    PolyKeepout notACutout;
    // The three refusals run in a circle, cutout to keepout, line to cutout and keepout to line,
    // so each type is once the reader and once the foreign record.
    EXPECT_FALSE(boardtest::ReadBack(cutoutBytes, notACutout));
    PolyCutout notAKeepout;
    EXPECT_FALSE(boardtest::ReadBack(lineBytes, notAKeepout));
    LineKeepout notALine;
    EXPECT_FALSE(boardtest::ReadBack(keepoutBytes, notALine));
    // Nothing is built of ends beyond the largest workspace.
    LineKeepout far({0, 0}, {-2000000000, 0});
    // A negative coordinate, which a check against an upper limit alone would let through.
    LineKeepout farRead;
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(far), farRead));
}

TEST_F(KeepoutTest, OutlinesOfferedAndOutlinesTested) {
    std::unique_ptr<PolyKeepout> keepout = Area<PolyKeepout>(kKeepoutSquare, 0);
    AppPoly out;
    for (int32_t purpose : {0, 1, 2, 3}) {
        // True with an empty outline means that there is nothing to offer for this purpose; it is
        // not a failure, so callers must look at the count as well.
        ASSERT_TRUE(keepout->GetOutline(out, 500, 1, purpose));
        EXPECT_EQ(out.GetCount(), 0) << purpose;
    }
    for (int32_t purpose : {4, 5}) {
        // The outline comes back at its stored size although a distance of 500 is passed.
        ASSERT_TRUE(keepout->GetOutline(out, 500, 1, purpose));
        EXPECT_EQ(Points(out), Points(kKeepoutSquare)) << purpose;
    }
    // The tests grow the outline by the distance, whatever GetOutline offers.
    auto neighbour = test::MakePoly({{10500, 0}, {20000, 0}, {20000, 10000}, {10500, 10000}});
    // The gap between the square's edge at 10000 and the neighbour's at 10500 is 500. Distance 0
    // leaves it open, while 1000 moves the edge to 11000, past the neighbour's.
    EXPECT_FALSE(keepout->IntersectsObject(0, 1, neighbour.get()));
    EXPECT_TRUE(keepout->IntersectsObject(1000, 1, neighbour.get()));
    // A point on the edge is not inside.
    EXPECT_FALSE(keepout->ContainsPointOnLayer(0, 1, {10000, 5000}));
    EXPECT_TRUE(keepout->ContainsPointOnLayer(0, 1, {9999, 5000}));
    // Grown by 100 the edge lies at 10100, so the point that was on the edge is now inside.
    EXPECT_TRUE(keepout->ContainsPointOnLayer(100, 1, {10000, 5000}));

    // A clockwise cutout answers its outline counterclockwise and stays as it is.
    std::unique_ptr<PolyCutout> cutout = Area<PolyCutout>(kClockwise, 1);
    // A distance of 3000 is passed and the bounds still equal the plain square's: this call turns
    // the outline round but does not grow it.
    ASSERT_TRUE(cutout->GetOutline(out, 3000, 1, 0));
    EXPECT_FALSE(out.IsClockwise());
    EXPECT_EQ(out.GetBounds(), kKeepoutSquare.GetBounds());
    // The turning is done on the answer; the stored polygon keeps its direction.
    EXPECT_TRUE(cutout->GetPolygonRef().IsClockwise());
    // This is the call that does grow: 0 - 1000 = -1000 and 10000 + 1000 = 11000.
    ASSERT_TRUE(cutout->GetGrownOutline(out, 1000, 1));
    EXPECT_EQ(out.GetBounds(), AppRect(AppRect::kCorners, -1000, -1000, 11000, 11000));

    LineKeepout line({0, 0}, {10000, 0});
    ASSERT_TRUE(line.GetOutline(out, 100, 1, 1));
    // The outline still held the grown cutout from the call before, so a count of 0 shows that
    // GetOutline empties it and does not just leave it alone.
    EXPECT_EQ(out.GetCount(), 0);
    ASSERT_TRUE(line.GetOutline(out, 100, 1, 4));
    EXPECT_GT(out.GetCount(), 3);
    // The line runs at y 0, so a distance of 100 puts the top near 100; one unit more is allowed.
    EXPECT_LE(out.GetBounds().top, 101);
    // With no outline of its own, a line keepout meets a rectangle at an end only.
    EXPECT_FALSE(line.HitTestRect(AppRect(AppRect::kCorners, 4000, -3000, 6000, 3000)));
    EXPECT_TRUE(line.HitTestRect(AppRect(AppRect::kCorners, 9000, -10, 11000, 10)));
}

TEST_F(KeepoutTest, TemplatesWithAMixedLayerAndNoFixing) {
    std::unique_ptr<PolyKeepout> onTop = Area<PolyKeepout>(kKeepoutSquare, 1);
    std::unique_ptr<PolyKeepout> onBottom = Area<PolyKeepout>(kKeepoutSquare, 2);
    PolyKeepout any;
    // Layer -1 stands for a mixed layer: as a filter it matches both areas, and when applied it
    // leaves their layers alone.
    any.SetLayer(-1);
    VPcbPolyObj::InitPrototype(&any);
    for (PolyKeepout* k : {onTop.get(), onBottom.get()}) {
        k->SelectIfMatching(&any);
        EXPECT_TRUE(k->IsSelected());
        // Applying the mixed layer keeps each one's own.
        const int16_t layer = k->GetLayer();
        ASSERT_TRUE(k->ApplyPrototype(&any));
        EXPECT_EQ(k->GetLayer(), layer);
        // Asks for fixing and expects to be ignored, since a keepout cannot be fixed.
        k->SetFixed(1);
        EXPECT_FALSE(k->IsFixed());
    }
    PolyKeepout topOnly;
    topOnly.SetLayer(1);
    VPcbPolyObj::InitPrototype(&topOnly);
    // The loop above left it selected, and without this reset the check below could not tell a
    // refused match from the old selection.
    onBottom->SetSelected(false);
    onBottom->SelectIfMatching(&topOnly);
    EXPECT_FALSE(onBottom->IsSelected());
    ASSERT_TRUE(onBottom->ApplyPrototype(&topOnly));
    // A definite layer does overwrite: the area moves from 2 to 1.
    EXPECT_EQ(onBottom->GetLayer(), 1);
    // A template of another kind changes nothing.
    PolyCutout cutout;
    EXPECT_FALSE(onBottom->ApplyPrototype(&cutout));

    LineKeepout line({0, 0}, {10, 0});
    line.SetFixed(1);
    EXPECT_FALSE(line.IsFixed());
    LineKeepout lineTemplate;
    // Layer and width -1 and the fixed flag 0xFF all leave their field open, so the line is
    // matched whatever it holds.
    lineTemplate.SetLayer(-1);
    lineTemplate.SetWidth(-1);
    lineTemplate.SetFixed(0xFF);
    line.SelectIfMatching(&lineTemplate);
    EXPECT_TRUE(line.IsSelected());
    // Now one field is definite and is applied, while the width stays open.
    lineTemplate.SetLayer(4);
    ASSERT_TRUE(line.ApplyPrototype(&lineTemplate));
    EXPECT_EQ(line.GetLayer(), 4);

    // Merging a selection of two layers gives the mixed layer; another kind, no template.
    test::AssertRecorder asserts;
    boardtest::Selection mixed{onTop.get(), &cutout};
    EXPECT_EQ(onTop->EditProperties(true, &mixed.list, 0), nullptr);
    boardtest::Selection lines{&line, onTop.get()};
    EXPECT_EQ(line.EditProperties(true, &lines.list, 0), nullptr);
    // With no prototype wanted and no list given, the answer is again null.
    EXPECT_EQ(line.EditProperties(false, nullptr, 1), nullptr);
}

TEST_F(KeepoutTest, TextFormsAndExchangeItems) {
    test::ScopedMilConfig mil;
    std::unique_ptr<PolyCutout> cutout =
        Area<PolyCutout>(Poly({{0, 0}, {2540, 0}, {2540, 2540}}), 1);
    test::TextCollector text;
    ASSERT_TRUE(cutout->WriteAscii(&text, nullptr));
    EXPECT_EQ(text.out,
              "(POLYCUTOUT \n(PCBPOLY \n(PT 0.0mil 0.0mil) \n(PT 1.0mil 0.0mil) \n"
              "(PT 1.0mil 1.0mil) \n)\n)\n")
        << text.out;
    test::TextCollector keepoutText;
    ASSERT_TRUE(Area<PolyKeepout>(kKeepoutSquare, 0)->WriteAscii(&keepoutText, nullptr));
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test; the points that follow are not compared.
    EXPECT_EQ(keepoutText.out.rfind("(POLYKEEPOUT \n(PCBPOLY ", 0), 0u) << keepoutText.out;
    // At 2540 units to the mil the ends read 1.0, 0.0 and 2.0, 1.0. The width is not part of the
    // text form, though it is the last number of the exchange item below.
    LineKeepout line({2540, 0}, {5080, 2540});
    line.SetWidth(2540);
    test::TextCollector lineText;
    ASSERT_TRUE(line.WriteAscii(&lineText, nullptr));
    EXPECT_EQ(lineText.out, "(LINEKEEPOUT (PT 1.0mil 0.0mil) (PT 2.0mil 1.0mil) )\n");

    test::RecordingChannel channel;
    board.design.exchangeChannel = &channel;
    std::unique_ptr<PolyKeepout> keepout = Area<PolyKeepout>(Poly({{0, 0}, {30, 0}, {0, 40}}), 0);
    EXPECT_TRUE(keepout->WriteExchange(0, nullptr));
    line.SetLayer(1);
    EXPECT_TRUE(line.WriteExchange(0, nullptr));
    // Answers true yet adds no item: the expected list ends with the line keepout.
    EXPECT_TRUE(cutout->WriteExchange(0, nullptr));
    // The recording channel is local, so the board must stop pointing at it before the test ends.
    board.design.exchangeChannel = nullptr;
    // The polygon gives one head item, with its bounds 0 0 30 40, followed by one item per corner.
    // Corners are numbered from 1, and the last carries its number negated, -3, which marks the
    // end.
    const std::vector<std::string> expected = {"31: 4 1 0 0 0 30 40 0 0 0", "31: 5 1 0 0",
                                               "31: 5 2 30 0", "31: 5 -3 0 40",
                                               "31: 1 1 2 2540 0 5080 2540 0 0 2540"};
    EXPECT_EQ(channel.items, expected);
}

}  // namespace
