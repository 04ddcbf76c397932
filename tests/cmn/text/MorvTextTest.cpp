// The text object: style lookup, its record, the text box and bounds, justification changes,
// the right-reading rule, editing, comparison and hit tests.
#include "cmn/text/MorvText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelArray.h"
#include "gen/Dbcs.h"
#include "gen/GenMath.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MakeText;

// Most expected numbers in these tests come from this one style: height 1000 and stroke 100 give a
// margin of 1000 / 16 + 100 / 2 = 112 units, and a box 225 units larger than the measured text
// both ways.
class MorvTextTest : public ::testing::Test {
protected:
    // Font 1000 high with a stroke of 100: "AB" measures 1400 by 1100 (line spacing 125).
    MorvTextTest() : style(scene.AddStyle("Small", 1000, 100)) {}

    // Declared before style because the constructor's initialiser asks the scene for the new
    // style's index.
    test::TextScene scene;
    int16_t style;
};

TEST_F(MorvTextTest, StyleLookupTriesBothSetsThenTheCurrentStyle) {
    auto* second = new TextStyle(7);
    Morvel3Font font;
    ASSERT_TRUE(font.Select("QUALITY", 3, 5000, 100, 400, 0));
    ASSERT_TRUE(second->Set("Pattern", "Pattern", &font, nullptr, false, false));
    // Index 7 is put in the fallback set alone, so finding it shows that the lookup goes on after
    // the design's own set has no match.
    ASSERT_TRUE(scene.design.GetFallbackStyles().SetMgr::Add(second));

    MorvelText text(7);
    EXPECT_EQ(text.GetTextStyle(), second);
    text.SetStyleIndex(style);
    EXPECT_EQ(text.GetTextStyle(), scene.Style(style));
    // Neither set has 9: the design's current style.
    text.SetStyleIndex(9);
    EXPECT_EQ(text.GetTextStyle(), scene.design.GetTextStyles().GetCurrent());
    // -1 is the accepted value for no style. It resolves to the current style just as an unknown
    // index does, so GetTextStyle still has a style to give.
    text.SetStyleIndex(-1);
    EXPECT_EQ(text.GetTextStyle(), scene.design.GetTextStyles().GetCurrent());
    test::AssertRecorder rec;
    // Below -1 the setter raises an assertion and keeps the former index, here -1. Reading a
    // record is more lenient: -32768 is taken as it stands in the placement test further down.
    text.SetStyleIndex(-2);
    EXPECT_TRUE(rec.Raised("cmn/MorvText"));
    EXPECT_EQ(text.GetStyleIndex(), -1);
}

TEST_F(MorvTextTest, RecordRoundTripsAndShortAndLongRecordsRead) {
    auto text = MakeText("Tag~X~", style, {5000, 6000}, 5, 900);
    text->SetRightReading(1);
    text->SetLayer(3);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(text->Write(&stream));
    // A record that ends after the style index, and one with a string of 2500 characters.
    ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("short") &&
                stream.PutInt16(0) && stream.PutInt16(2) && stream.PutInt16(style) &&
                stream.EndRecord() && AppPoint(1, 2).Write(&stream) &&
                text->DrawObj::Write(&stream));
    const std::string longText(2500, 'x');
    ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString(longText.c_str()) &&
                stream.PutInt16(0) && stream.PutInt16(0) && stream.PutInt16(style) &&
                stream.PutByte(0) && stream.PutByte(1) && stream.EndRecord() &&
                AppPoint(1, 2).Write(&stream) && text->DrawObj::Write(&stream));
    // Each ReadRecord below loads a text's own record, and Read then fetches the point and base
    // records behind it. That is why one ReadRecord per text is enough to stay in step.
    ASSERT_TRUE(stream.Rewind());

    MorvelText back;
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_TRUE(back.IsEqual(text.get()));
    // Checked apart from IsEqual, which ignores the rotation and would let a wrong one through.
    EXPECT_EQ(back.GetRotation(), 900);
    EXPECT_EQ(back.GetRightReading(), 1);
    EXPECT_EQ(back.GetLayer(), 3);
    EXPECT_EQ(back.GetBounds(), text->GetBounds());

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetTextString(), "short");
    // The same object held option 1 from the record before, so a missing byte has to reset the
    // option to 0 and not leave the old value standing.
    EXPECT_EQ(back.GetRightReading(), 0);
    EXPECT_EQ(back.GetLocation(), AppPoint(1, 2));

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    // A string longer than 2000 characters is cut to 2000 and the read still succeeds, so the
    // fields behind the string must be found at their place after the full 2500.
    EXPECT_EQ(back.GetTextString(), std::string(2000, 'x'));
}

// Rotation, justification and style index read back as the record gave them, also the values
// a text keeps apart from its compact placement, and they go with copies and new settings.
TEST_F(MorvTextTest, PlacementValuesReadBackWholeAndGoWithCopies) {
    struct Placement {
        int16_t rotation;
        int16_t justification;
        int16_t styleIndex;
    };
    // Every justification of the set; a record with another is refused (below).
    const Placement cases[] = {
        {0, 0, 0},
        {3599, 10, 1},
        {4094, 9, 32767},
        {4095, 0, 0},
        {-1, 8, -1},
        {-900, 5, 2},
        {30000, 2, 0},
        {900, 6, 3},
        {900, 4, 3},
        {0, 0, -32768},
        {-32768, 1, -32768},
    };
    auto text = MakeText("AB", style, {0, 0});
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // One table drives both the writing and the reading loop, so the records come back in the same
    // order and each can be held against its own row.
    for (const Placement& c : cases) {
        ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("AB") &&
                    stream.PutInt16(c.rotation) && stream.PutInt16(c.justification) &&
                    stream.PutInt16(c.styleIndex) && stream.PutByte(0) && stream.PutByte(0) &&
                    stream.EndRecord() && AppPoint(1, 2).Write(&stream) &&
                    text->DrawObj::Write(&stream));
    }
    ASSERT_TRUE(stream.Rewind());
    for (const Placement& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotation << " " << c.justification << " " << c.styleIndex);
        // Held on the heap so that it can be destroyed halfway through the loop body. A copy that
        // still leaned on its source's storage would then show up in the checks below.
        auto back = std::make_unique<MorvelText>();
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
        ASSERT_TRUE(back->Read(&stream));
        EXPECT_EQ(back->GetRotation(), c.rotation);
        EXPECT_EQ(back->GetJustification(), c.justification);
        EXPECT_EQ(back->GetStyleIndex(), c.styleIndex);
        MorvelText viaCopyTo;
        ASSERT_TRUE(back->CopyTo(viaCopyTo));
        MorvelText constructed(*back);
        back.reset();  // the copies outlive their source
        for (const MorvelText* copy : {&viaCopyTo, &constructed}) {
            EXPECT_EQ(copy->GetRotation(), c.rotation);
            EXPECT_EQ(copy->GetJustification(), c.justification);
            EXPECT_EQ(copy->GetStyleIndex(), c.styleIndex);
        }
        // One field set in range keeps the other two as they were.
        viaCopyTo.SetRotation(900);
        EXPECT_EQ(viaCopyTo.GetRotation(), 900);
        EXPECT_EQ(viaCopyTo.GetJustification(), c.justification);
        EXPECT_EQ(viaCopyTo.GetStyleIndex(), c.styleIndex);
        // Both copies come from one source, so a change to one must not reach the other through
        // shared storage.
        EXPECT_EQ(constructed.GetRotation(), c.rotation);
    }
}

// The record's option keeps both of its bits through a read and a copy.
TEST_F(MorvTextTest, RightReadingOptionThreeSurvivesReadAndCopy) {
    auto text = MakeText("AB", style, {0, 0});
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("AB") &&
                stream.PutInt16(0) && stream.PutInt16(0) && stream.PutInt16(style) &&
                stream.PutByte(0) && stream.PutByte(3) && stream.EndRecord() &&
                AppPoint(1, 2).Write(&stream) && text->DrawObj::Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    MorvelText back;
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetRightReading(), 3);
    MorvelText copy;
    ASSERT_TRUE(back.CopyTo(copy));
    EXPECT_EQ(copy.GetRightReading(), 3);
    copy.SetRightReading(0);
    EXPECT_EQ(copy.GetRightReading(), 0);
    // The source still has 3 after its copy was set to 0, so the two hold separate options.
    EXPECT_EQ(back.GetRightReading(), 3);
}

TEST_F(MorvTextTest, ReadFailsWithoutItsRecordsAndKeepsTheOldString) {
    auto text = MakeText("old", style, {0, 0});
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("new") &&
                stream.PutInt16(0) && stream.EndRecord());
    // This record has the fields up to the style index, which is enough for a short record, so the
    // refusal can come only from the missing point record behind it.
    ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("new") &&
                stream.PutInt16(0) && stream.PutInt16(0) && stream.PutInt16(0) &&
                stream.EndRecord() && stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(text->Read(&stream));  // short of the style index
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(text->Read(&stream));  // no point record behind it
    // Both failed reads ran on the same object. The new string was already readable in each
    // record, so Read must not take it over until the rest has been read.
    EXPECT_EQ(text->GetTextString(), "old");
}

// A justification outside the set came in from a damaged file and met an internal error only
// when the text was written out again: the record is refused as it is read.
TEST_F(MorvTextTest, ARecordWithAJustificationOutsideTheSetIsRefused) {
    // A valid code is column + 4 * row with both from 0 to 2. 3, 7 and 11 fall in column 3. 20561
    // has a valid column, 20561 % 4 = 1, but row 20561 / 4 = 5140. -1 stands for an unset value in
    // prototypes and templates and is still no valid value in a record.
    for (const int16_t code : {-1, 3, 7, 11, 20561}) {
        SCOPED_TRACE(code);
        auto text = MakeText("old", style, {0, 0});
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenWrite());
        // The rest of the record and the two behind it are complete, so the justification is the
        // one reason for the refusal.
        ASSERT_TRUE(stream.BeginRecord(MorvelText::kRecordType) && stream.PutString("new") &&
                    stream.PutInt16(0) && stream.PutInt16(code) && stream.PutInt16(style) &&
                    stream.PutByte(0) && stream.PutByte(0) && stream.EndRecord() &&
                    AppPoint(1, 2).Write(&stream) && text->DrawObj::Write(&stream));
        ASSERT_TRUE(stream.Rewind());
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
        EXPECT_FALSE(text->Read(&stream));
        EXPECT_EQ(text->GetTextString(), "old");
    }
}

// At 900 the box of each justification turns about the anchor: the bounds are the box's corners
// turned by a quarter.
TEST_F(MorvTextTest, BoxAndBoundsAtRotation900ForAllJustifications) {
    // One value for both coordinates keeps the quarter turn below easy to write, since x and y
    // swap about the same number.
    const int32_t a = 50000;
    for (int32_t code : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        auto text = MakeText("AB", style, {a, a}, code, 900);
        AppRect box;
        text->GetTextBox(box, text->GetTextStyle());
        // Measured 1400 by 1100, a margin of 1000 / 16 + 100 / 2 on each side.
        const int32_t left = a - (code % 4) * 700 - 112;
        // The column shifts the box left by half the width per step and the row shifts it down by
        // half the height. For code 5, left is 50000 - 700 - 112 = 49188 and bottom is 50000 - 550
        // - 112 = 49338.
        const int32_t bottom = a - (code / 4) * 550 - 112;
        // GetTextBox gives the box before the turn, even at rotation 900. Its width is 1400 + 125
        // + 100 = 1625 and its height 1100 + 225 = 1325. The division 1000 / 16 drops a half, so
        // the far sides get 113 units of margin and the near ones 112.
        EXPECT_EQ(box, AppRect(AppRect::kCorners, left, bottom, left + 1625, bottom + 1325))
            << code;
        const int32_t top = bottom + 1325;
        const int32_t right = left + 1625;
        // A quarter turn takes (x, y) to (a - (y - a), a + (x - a)), so the old top becomes the
        // new left. For code 0, top is 51213 and right is 51513, and the bounds run from (48787,
        // 49888) to (50112, 51513).
        EXPECT_EQ(text->GetBounds(), AppRect(AppRect::kCorners, a - (top - a), a + (left - a),
                                             a - (bottom - a), a + (right - a)))
            << code;
    }
}

TEST_F(MorvTextTest, JustificationChangeKeepsTheBoxWhereItIs) {
    auto text = MakeText("AB", style, {50000, 50000}, 0, 900);
    const AppRect before = text->GetBounds();
    // With false the anchor moves so that the text stays in place. With true, as further down, the
    // anchor stays and the justification alone is replaced.
    text->SetJustification(10, false);
    // The diagonally opposite corner of the turned box.
    EXPECT_EQ(text->GetLocation(), AppPoint(48899, 51400));
    // The change leaves the stored bounds as they were. Measured again from the rounded anchor,
    // they may differ by one unit in x, so the checks after UpdateBounds allow for it there.
    EXPECT_EQ(text->GetBounds(), before);
    text->UpdateBounds();
    EXPECT_NEAR(text->GetBounds().left, before.left, 1);
    EXPECT_NEAR(text->GetBounds().right, before.right, 1);
    EXPECT_EQ(text->GetBounds().bottom, before.bottom);
    EXPECT_EQ(text->GetBounds().top, before.top);

    text->SetJustification(4, true);
    EXPECT_EQ(text->GetLocation(), AppPoint(48899, 51400));
    test::AssertRecorder rec;
    // 3 would be a fourth column, which the set doesn't have, so the setter raises an assertion.
    text->SetJustification(3, true);
    EXPECT_TRUE(rec.Raised("cmn/MorvText"));
}

TEST_F(MorvTextTest, LineBreaksAndOverlineMarksMeasureTheDisplayedForm) {
    // Two lines at a spacing of 250: (10 + 2) units each. The marks are not measured.
    auto text = MakeText("A~B~\r\nC", style, {0, 0});
    AppRect box;
    text->GetTextBox(box, text->GetTextStyle());
    // The wider of the two lines, AB with 1400, sets the width. 225 is the margin of both sides,
    // 1000 / 8 + 100.
    EXPECT_EQ(box.right - box.left, 1400 + 225);
    EXPECT_EQ(box.top - box.bottom, 2400 + 225);
    auto marked = MakeText("~AB~", style, {0, 0});
    marked->GetTextBox(box, marked->GetTextStyle());
    // Overline marks call for the wider spacing even on a single line: it measures 1200, not the
    // 1100 of the same letters without marks.
    EXPECT_EQ(box.top - box.bottom, 1200 + 225);
}

TEST_F(MorvTextTest, StripMarksKeepsLiteralTildesAndDoubleByteCharacters) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Outside an overline a pair of marks stands for one literal tilde, so A~~B shows A~B. Inside
    // one, the first mark closes the bar and the second opens the next, so ~A~~B~ shows AB. 0x81
    // begins a double-byte character that takes the next byte with it: in \x81~~x the first tilde
    // belongs to the character and the second is a mark.
    const Case cases[] = {
        {"A~B~C", "ABC"},       {"~~", "~"},           {"A~~B", "A~B"},    {"~A~~B~", "AB"},
        {"~A\r\n~B", "A\r\nB"}, {"\x81~~x", "\x81~x"}, {"\x81~", "\x81~"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        EXPECT_STREQ(MorvelText::StripMarks(c.text, buffer, sizeof buffer), c.shown) << c.text;
    }
}

TEST_F(MorvTextTest, RightReadingRule) {
    struct Case {
        int32_t option, rotation, code, expectRotation, expectCode;
    };
    // A text that would read upside down is turned by 1800, and its code becomes 10 - code, the
    // opposite corner, so that it covers the same place. 2700 with code 4 becomes 900 with code 6,
    // and the centre, 5, maps to itself. 900 counts as readable and stays. Option 0 changes
    // nothing, and -1 acts like 1 here.
    const Case cases[] = {
        {1, 2700, 4, 900, 6}, {1, 1800, 5, 0, 5},    {1, 450, 8, 450, 8},
        {-1, 1800, 0, 0, 10}, {0, 1800, 0, 1800, 0}, {1, 900, 0, 900, 0},
    };
    for (const Case& c : cases) {
        MorvelText text(style);
        text.SetRightReading(c.option);
        int32_t rotation = c.rotation;
        int32_t code = c.code;
        // Both arguments are changed in place, which is why the table's values are first copied to
        // locals.
        text.ApplyRightReading(rotation, code);
        EXPECT_EQ(rotation, c.expectRotation) << c.option << " " << c.rotation;
        EXPECT_EQ(code, c.expectCode) << c.option << " " << c.rotation;
    }
    MorvelText unset(style);
    unset.SetRightReading(-1);
    // The stored option stays -1 and isn't replaced by the value it acts as.
    EXPECT_EQ(unset.GetRightReading(), -1);
}

TEST_F(MorvTextTest, RotateFlipAndTranslate) {
    auto text = MakeText("A", style, {1000, 1000}, 0, 100);
    text->Flip(nullptr, 0);
    EXPECT_TRUE(text->IsMirrored());
    text->Rotate(900, nullptr, 0);
    EXPECT_EQ(text->GetRotation(), 2800);  // (100 + 2700) for a mirrored text
    const AppPoint centre(0, 0);
    text->Rotate(900, &centre, 0);
    // The anchor turns counterclockwise about the centre, from (1000, 1000) to (-1000, 1000),
    // although the mirrored text's own angle runs the other way.
    EXPECT_EQ(text->GetLocation(), AppPoint(-1000, 1000));
    // Flipping about a centre negates the x distance from it and toggles the mirror state, so this
    // second flip makes the text unmirrored again.
    text->Flip(&centre, 0);
    EXPECT_FALSE(text->IsMirrored());
    EXPECT_EQ(text->GetLocation(), AppPoint(1000, 1000));
    const AppRect before = text->GetBounds();
    text->Translate(AppPoint(10, -20), 0);
    EXPECT_EQ(text->GetLocation(), AppPoint(1010, 980));
    // The stored bounds have to move along with the anchor, or hit tests would go on using the old
    // place.
    EXPECT_EQ(text->GetBounds().left, before.left + 10);
    EXPECT_EQ(text->GetBounds().top, before.top - 20);
}

TEST_F(MorvTextTest, PrototypesLeaveTheirUnsetFieldsAlone) {
    auto text = MakeText("AB", style, {3000, 4000}, 0, 0);
    MorvelText prototype(-1);
    // In a prototype -1 means leave alone, for each coordinate separately and for rotation and
    // justification, and 255 means the same for mirroring. Here only y = 500 is to be taken over,
    // and x stays 3000.
    prototype.SetPlacement(AppPoint(-1, 500), -1, -1, 255);
    ASSERT_TRUE(text->ApplyPrototype(&prototype));
    EXPECT_EQ(text->GetLocation(), AppPoint(3000, 500));
    EXPECT_EQ(text->GetTextString(), "AB");
    EXPECT_EQ(text->GetStyleIndex(), style);

    prototype.SetPlacement(AppPoint(-1, -1), 900, 10, 0);
    ASSERT_TRUE(text->ApplyPrototype(&prototype));
    EXPECT_EQ(text->GetRotation(), 900);
    EXPECT_EQ(text->GetJustification(), 10);
    EXPECT_EQ(text->GetLocation(), AppPoint(3000, 500));  // the anchor stays, the box moves

    Line line(1, 0);
    // A prototype of another object type is refused through the return value.
    EXPECT_FALSE(text->ApplyPrototype(&line));
}

TEST_F(MorvTextTest, SelectionByTemplateAndEquality) {
    auto a = MakeText("Net", style, {0, 0}, 0, 0);
    auto b = MakeText("NET", style, {0, 0}, 0, 900);
    EXPECT_TRUE(a->IsEqual(b.get()));  // case and rotation do not count
    // One unit of difference in the location is enough to make two texts unequal, while the case
    // of the letters isn't.
    auto moved = MakeText("Net", style, {1, 0});
    EXPECT_FALSE(a->IsEqual(moved.get()));
    MorvelText empty(style);
    MorvelText none(style);
    // Two texts that were never given a string are equal, so the comparison has to cope with both
    // strings unset.
    EXPECT_TRUE(empty.IsEqual(&none));

    MorvelText any(-1);
    // -1 passes the setter as the unset justification, unlike 3 in the test above. With style -1
    // as well, neither value narrows the selection.
    any.SetJustification(-1, true);
    any.SetText("");
    for (auto* t : {a.get(), b.get(), moved.get()}) {
        t->SelectIfMatching(&any);
        EXPECT_TRUE(t->IsSelected());
        // Cleared again so that the checks below see the result of their own template and not a
        // selection left from this loop.
        t->SetSelected(false);
    }
    MorvelText exact(-1);
    exact.SetJustification(-1, true);
    exact.SetText("Net");
    b->SelectIfMatching(&exact);  // strings compare with case here
    EXPECT_FALSE(b->IsSelected());
    a->SelectIfMatching(&exact);
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(MorvTextTest, StyleChangeThatReachesTheWorkspaceEdgeDoesNotFit) {
    // 2000 units from the edge: the default style's 100 mil text reaches past it.
    auto text = MakeText("AB", style, {2000, 2000});
    EXPECT_TRUE(text->UsesStyle(scene.Style(style)));
    EXPECT_TRUE(text->FitsWithStyle(scene.Style(style)));
    // Carries the index the text uses but takes its contents from style 0, as if the text's own
    // style had been edited. At 100 mil, or 254000 units, the margin of 254000 / 16 = 15875 alone
    // exceeds the 2000 units to the edge.
    auto big = std::make_unique<TextStyle>(style);
    ASSERT_TRUE(scene.Style(0)->CopyTo(*big));
    EXPECT_FALSE(text->FitsWithStyle(big.get()));
    // The index decides whether the text is affected at all. Style 0 has the same large size as
    // the copy, but the text doesn't use it, so the answer is true.
    EXPECT_TRUE(text->FitsWithStyle(scene.Style(0)));  // another style's index: not a user
}

TEST_F(MorvTextTest, ShapesHitsAndOutlines) {
    auto text = MakeText("AB", style, {50000, 50000}, 0, 450);
    text->SetLayer(2);
    // A text gives a shape for its own layer alone, and the caller gets null for another one.
    EXPECT_EQ(text->GetShape(3, 0, true), nullptr);
    // The caller owns the shape that GetShape returns, hence the unique_ptr. A turned text yields
    // a polygon, an upright one a rectangle.
    std::unique_ptr<Shape> turned(text->GetShape(2, 0, true));
    EXPECT_NE(dynamic_cast<AbstractPolygon*>(turned.get()), nullptr);
    auto upright = MakeText("AB", style, {50000, 50000});
    upright->SetLayer(2);
    std::unique_ptr<Shape> rect(upright->GetShape(2, 10, true));
    EXPECT_NE(dynamic_cast<AbstractRectangle*>(rect.get()), nullptr);

    // A corner of the bounds that the turned box does not cover.
    const AppRect& b = text->GetBounds();
    // HitTestRect tests against the turned box, so the empty corner of the bounds misses.
    // ContainsPoint further down goes by the bounds and accepts that very corner.
    EXPECT_FALSE(text->HitTestRect(
        AppRect(AppRect::kCorners, b.left, b.bottom, b.left + 50, b.bottom + 50)));
    EXPECT_TRUE(text->HitTestRect(AppRect(AppRect::kCorners, 50000, 50000, 50010, 50010)));
    EXPECT_TRUE(text->ContainsPoint(AppPoint(b.left, b.bottom)));

    AppPoly outline;
    ASSERT_TRUE(upright->GetOutline(outline, 10, 0, 0));
    // The clearance of 10 is added on each side of the box: 50000 - 112 - 10 = 49878 at the left
    // and bottom, 49888 + 1625 + 10 = 51523 at the right and 49888 + 1325 + 10 = 51223 at the top.
    EXPECT_EQ(outline.GetBounds(), AppRect(AppRect::kCorners, 49878, 49878, 51523, 51223));
}

// The environment keeps the prototypes; the modeless dialog takes the selection's template and
// its clones.
class TextDialogs : public TextHooks {
public:
    // Installs itself for its own lifetime and keeps the hooks it replaced. The destructor puts
    // them back, so an instance must end before the next test relies on its own hooks.
    TextDialogs() : previous_(SetTextHooks(this)) {}
    ~TextDialogs() override { SetTextHooks(previous_); }
    // Hands out a plain pointer while current keeps the ownership. The argument is ignored, so one
    // object serves whatever kind is asked for.
    DrawObj* GetCurrentObject(int32_t) override { return current.get(); }
    bool SetCurrentObject(DrawObj* object) override {
        // Takes ownership of the object and destroys the one held before, so pointers got earlier
        // from GetCurrentObject end here.
        current.reset(object);
        return true;
    }
    // Counts the calls and returns the count, so the result is nonzero from the first call on.
    int32_t RunTextDialog(MorvelText*, bool) override { return ++modal; }
    void ShowTextDialogModeless(std::unique_ptr<MorvelText> p,
                                std::vector<std::unique_ptr<MorvelText>> c) override {
        // Prototype and clones are moved in and outlive the call, which lets the test look at them
        // afterwards.
        prototype = std::move(p);
        clones = std::move(c);
    }
    std::unique_ptr<DrawObj> current;
    int32_t modal = 0;
    std::unique_ptr<MorvelText> prototype;
    std::vector<std::unique_ptr<MorvelText>> clones;

private:
    TextHooks* previous_;
};

TEST_F(MorvTextTest, PropertiesOfTheSelectionAndOfNewTexts) {
    TextDialogs dialogs;
    auto a = MakeText("AB", style, {1000, 2000}, 0, 900);
    auto b = MakeText("AB", style, {1000, 3000}, 5, 900);
    b->Flip(nullptr, 0);
    MorvelArray selection(4);
    selection.Append(a.get());
    selection.Append(b.get());
    // The modeless dialog receives its prototype and clones through the hook, so there is no
    // result to return and the call gives null.
    EXPECT_EQ(a->EditTextProperties(true, &selection, false), nullptr);
    ASSERT_NE(dialogs.prototype, nullptr);
    EXPECT_EQ(dialogs.prototype->GetTextString(), "AB");
    EXPECT_EQ(dialogs.prototype->GetRotation(), 900);
    EXPECT_EQ(dialogs.prototype->GetJustification(), -1);
    // Values the selected texts share are kept, and those that differ are set to unset. Both have
    // x = 1000, but y is 2000 and 3000, so y becomes -1, as does the justification from 0 and 5.
    // One text mirrored and the other not reads as 2.
    EXPECT_EQ(dialogs.prototype->GetLocation(), AppPoint(1000, -1));
    EXPECT_EQ(dialogs.prototype->GetFlipped(), 2);
    ASSERT_EQ(dialogs.clones.size(), 2u);
    // The dialog works on copies in the order of the selection, so its edits don't touch the
    // selected texts directly.
    EXPECT_NE(dialogs.clones[1].get(), b.get());
    EXPECT_TRUE(dialogs.clones[1]->IsEqual(b.get()));

    MorvelText* defaults = a->EditTextProperties(false, nullptr, true);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetLocation(), AppPoint(-1, -1));
    EXPECT_EQ(defaults->GetRotation(), -1);
    // The second call finds the prototype that the first one stored through the hooks and returns
    // the same object. Were a new one stored, the old pointer would be left dangling by the reset
    // in SetCurrentObject.
    EXPECT_EQ(a->EditTextProperties(false, nullptr, true), defaults);
    EXPECT_EQ(dialogs.modal, 2);
}

TEST_F(MorvTextTest, ExchangeItemCarriesLayerBoundsAndPenWidth) {
    auto text = MakeText("AB", style, {50000, 50000});
    text->SetLayer(3);
    {
        test::AssertRecorder rec;
        // With no channel set, the write raises an assertion and returns false.
        EXPECT_FALSE(text->WriteExchange(0, nullptr));  // no channel open
        EXPECT_TRUE(rec.Raised("cmn/MorvText"));
    }
    test::RecordingChannel channel;
    scene.design.exchangeChannel = &channel;
    int context = 0;
    EXPECT_TRUE(text->WriteExchange(0, &context));
    const AppRect& b = text->GetBounds();
    // The item holds the four edges of the bounds, and its 100 is the stroke of the style, used as
    // the pen width. The context passed in shows up as the last field.
    EXPECT_EQ(channel.items,
              (std::vector<std::string>{"31: 2 1 4 " + std::to_string(b.left) + " " +
                                        std::to_string(b.bottom) + " " + std::to_string(b.right) +
                                        " " + std::to_string(b.top) + " 0 0 100 @ctx"}));
    // From here the channel turns items down, and WriteExchange must hand that refusal on as
    // false.
    channel.refuseAfter = 3;
    EXPECT_FALSE(text->WriteExchange(0, nullptr));
    // The channel is a local and goes before the scene, which is a member of the fixture, so the
    // pointer to it must not stay behind.
    scene.design.exchangeChannel = nullptr;
}

// A text whose string is set as stored, NUL bytes and all.
class StoredText : public MorvelText {
public:
    explicit StoredText(int32_t style) : MorvelText(style) {}
    // Writes the string member directly, so the length of the view counts and NUL bytes stay in.
    // UpdateBounds has to follow because the assignment alone leaves the old bounds in place.
    void Store(std::string_view text) {
        text_ = text;
        UpdateBounds();
    }
};

// The bounds by the plain measure: the displayed form asked of the font at the single-line
// spacing, asked again at the wider spacing for line breaks and overline marks, and the box's
// corners turned as a polygon, then mirrored.
AppRect PlainMeasuredBounds(const MorvelText& text) {
    const TextStyle* style = text.GetTextStyle();
    MorvelFont* font = text.GetFont(style);
    const int32_t h = font->height;
    const int32_t s = font->GetStrokeWidth();
    // Searches the whole stored string, also past a NUL, while the displayed form ends there. For
    // A\0\nBC only A is measured, yet the line feed behind it still selects the wider spacing.
    const bool breaks = text.GetTextString().find_first_of("\r\n") != std::string::npos;
    const std::string shown = DisplayedText(text.GetTextPtr());
    // The spacing is a field of the font object that GetFont returns. It is changed twice here and
    // must be put back, or later measurements with this font would come out wrong.
    const int32_t savedSpacing = font->lineSpacing;
    font->lineSpacing = breaks ? h / 4 : h / 8;
    TextExtent extent;
    font->Measure(shown.c_str(), extent);
    // An unset justification, -1, is placed like 0. Without this, the remainder and the division
    // below would work on a negative number.
    const int32_t code = std::max(text.GetJustification(), 0);
    // The shifts come from this first measure and must be taken before the second one overwrites
    // extent. For ~AB~ with code 4 the shift is 1100 / 2 = 550, although the final box is built on
    // a height of 1200. The halving comes before the multiplication, so an odd width of 1401 gives
    // 2 * 700 = 1400 in the last column.
    const int64_t dx = -int64_t{code % 4} * (extent.width / 2);
    const int64_t dy = int64_t{code / 4} * (extent.height / 2);
    // The search knows double-byte characters and stops at a NUL. The tilde in \x81~B is part of a
    // character and doesn't count, nor do those in AB\0~C~, while the literal pair in A~~B does.
    if (breaks || DbcsStrChr(text.GetTextPtr(), '~') != nullptr) {
        font->lineSpacing = h / 4;
        font->Measure(shown.c_str(), extent);
    }
    font->lineSpacing = savedSpacing;
    const AppPoint& at = text.GetLocation();
    // Computed in 64 bits because an anchor may lie within 500 units of the int32_t limits, where
    // the sum would overflow.
    const int64_t left = int64_t{at.x} + dx - h / 16 - s / 2;
    const int64_t bottom = int64_t{at.y} - dy - h / 16 - s / 2;
    AppRect box;
    box.left = Clamp32(left);
    box.bottom = Clamp32(bottom);
    // Built from the unclamped left edge, so that clamping one side doesn't move the other. For AB
    // in the small style at x = INT32_MAX - 500, left is INT32_MAX - 612, and right would be
    // INT32_MAX + 1013 and is cut to INT32_MAX.
    box.right = Clamp32(left + extent.width + h / 8 + s);
    box.top = Clamp32(bottom + extent.height + h / 8 + s);
    AppRect placed = box;
    if (text.GetRotation() != 0) {
        AppPoly poly;
        EXPECT_TRUE(box.ToPolygon(at, text.GetRotation(), poly));
        placed = poly.GetBounds();
    }
    // Mirroring comes after the turn. The other order would give the bounds of a text turned in
    // the opposite direction.
    if (text.IsMirrored()) {
        placed.MirrorAboutX(at);
    }
    return placed;
}

TEST_F(MorvTextTest, BoundsEqualThePlainMeasureForEveryPlacement) {
    using namespace std::string_view_literals;
    // The sv suffix takes the length from the literal, so the strings with a NUL inside keep what
    // follows it. A plain pointer would end at that byte.
    const std::string_view texts[] = {""sv,        "7"sv,        "AB"sv,      "ABCD DCBA"sv,
                                      "A\r\nBC"sv, "\n"sv,       "~AB~"sv,    "A~~B"sv,
                                      "AB~"sv,     "~A~\r\nB"sv, "\x81~B"sv,  "\x81~~AB~"sv,
                                      "\0"sv,      "A\0\nBC"sv,  "AB\0~C~"sv, "Z{}\xFF"sv};
    // Height 3001 and stroke 7 bring out the truncation: 3001 / 16 = 187 but 3001 / 8 = 375, not
    // 374, and 7 / 2 = 3. A shortcut that doubles the margin of one side would be off by a unit.
    const int16_t styles[] = {style, scene.AddStyle("Odd", 3001, 7), scene.AddTrueTypeStyle(4000)};
    // The second anchor lies 500 units inside two limits of int32_t, so box edges have to be
    // clamped there.
    const AppPoint anchors[] = {{50000, 60000}, {INT32_MAX - 500, INT32_MIN + 500}};
    for (const int16_t s : styles) {
        for (const std::string_view t : texts) {
            for (const int32_t rotation : {0, 450, 900, 1234, 1800, 2700}) {
                for (const int32_t code : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
                    for (const AppPoint& at : anchors) {
                        for (const uint8_t mirror : {0, 1}) {
                            StoredText text(s);
                            text.SetPlacement(at, rotation, code, mirror);
                            // Comes after the placement, so the bounds are measured with the final
                            // string, angle, code and mirror state together.
                            text.Store(t);
                            ASSERT_EQ(text.GetBounds(), PlainMeasuredBounds(text))
                                << "style " << s << " text \"" << std::string(t) << "\" rotation "
                                << rotation << " code " << code << " at " << at.x << " mirror "
                                << int{mirror};
                        }
                    }
                }
            }
        }
    }
}

TEST_F(MorvTextTest, TextAndPlacementInOneStepEqualTheTwoSteps) {
    struct Case {
        const char* text;
        AppPoint at;
        int32_t angle;
        int32_t code;
        uint8_t mirror;
    };
    const Case cases[] = {{"12", {50000, 60000}, 0, 0, 0},
                          {"CLK~X~", {50000, 60000}, 1800, 6, 1},
                          {"A\r\nB", {7000, 9000}, 900, 10, 255}};
    // Runs with a known style and with none, since both ways must also agree when the style has to
    // be looked up as the current one.
    for (const int32_t s : {int32_t{style}, MorvelText::kNoStyle}) {
        for (const Case& c : cases) {
            MorvelText together(s);
            MorvelText apart(s);
            // Both start with another string, so bounds left over from it would show up as a
            // difference or a wrong text.
            together.SetText("old");
            apart.SetText("old");
            EXPECT_TRUE(together.SetTextAndPlacement(c.text, c.at, c.angle, c.code, c.mirror));
            apart.SetText(c.text);
            apart.SetPlacement(c.at, c.angle, c.code, c.mirror);
            EXPECT_EQ(together.GetTextString(), c.text);
            EXPECT_EQ(together.GetBounds(), apart.GetBounds()) << c.text << " style " << s;
            // Compared between the two texts and not with the table, because 255 is passed as the
            // unset mirror value and needn't read back as 255.
            EXPECT_EQ(together.GetFlipped(), apart.GetFlipped()) << c.text;
            EXPECT_EQ(together.GetRotation(), c.angle);
        }
    }
    // Without a string the placement is still taken.
    MorvelText text(style);
    test::AssertRecorder rec;
    // A null string makes the call return false and raise an assertion, but the location and
    // rotation are set all the same. A caller can't take false to mean that the text is unchanged.
    EXPECT_FALSE(text.SetTextAndPlacement(nullptr, {100, 200}, 900, 4, 0));
    EXPECT_TRUE(rec.Raised("cmn/MorvText"));
    EXPECT_EQ(text.GetLocation(), AppPoint(100, 200));
    EXPECT_EQ(text.GetRotation(), 900);
}

}  // namespace
