// Text styles: setting one up from its fonts, records with the fonts and texts that use the
// style, equality, names, the text design format block, and applying and replacing styles in a
// design.
#include "cmn/text/TxtStyle.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/database/Locator.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/WinFont.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MakeText;

using test::TextCollector;

class TxtStyleTest : public ::testing::Test {
protected:
    TxtStyleTest() {
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(stroke.Select("QUALITY", 3, 1000, 100, 400, 0));
        EXPECT_TRUE(trueType.Select("Arial", 1, 3200, 0, 700, 1));
    }

    // Writes the records and opens them for reading, the first record read.
    void Reopen() {
        ASSERT_TRUE(stream.Rewind());
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    }
    // Writes the head of a style's record set. The switch bytes are whether TrueType is allowed,
    // then whether it is shown; an empty list gives a head without them. The font records follow,
    // then WriteStyleTail.
    void WriteStyleRecord(std::initializer_list<uint8_t> switches) {
        ASSERT_TRUE(stream.BeginRecord(TextStyle::kRecordType));
        for (uint8_t b : switches) {
            ASSERT_TRUE(stream.PutByte(b));
        }
        ASSERT_TRUE(stream.EndRecord());
    }
    // Ends a record set with the second name and then the set record, which carries index 5 and
    // the name. TextStyle::Read starts from a head already read and stops after this record, so
    // the next ReadRecord finds the head of the next style.
    void WriteStyleTail(const char* name) {
        ASSERT_TRUE(stream.BeginRecord(StyleObj::kSecondNameRecordType) && stream.PutString("") &&
                    stream.EndRecord());
        ASSERT_TRUE(stream.BeginRecord(SetObj::kRecordType) && stream.PutInt16(5) &&
                    stream.PutString(name) && stream.EndRecord());
    }

    // Provides the design from which a style read without a stroke font takes one.
    test::TextScene scene;
    Morvel3Font stroke;
    TTFont trueType;
    test::MemoryRecordStream stream;
};

TEST_F(TxtStyleTest, RecordSetsReadWithTheirFonts) {
    ASSERT_TRUE(stream.OpenWrite());
    // Stroke only, without switch bytes.
    WriteStyleRecord({});
    ASSERT_TRUE(stroke.Write(stream));
    WriteStyleTail("Plain");
    // Switches on but only a TrueType font: the design's "QUALITY" joins it.
    WriteStyleRecord({1, 1});
    ASSERT_TRUE(trueType.Write(stream));
    WriteStyleTail("TT");
    // Switches on without a TrueType font: both off.
    WriteStyleRecord({1, 1});
    ASSERT_TRUE(stroke.Write(stream));
    WriteStyleTail("Off");
    Reopen();

    // Constructed with index 0; the 5 seen below comes from the set record.
    TextStyle plain(0);
    ASSERT_TRUE(plain.Read(&stream));
    EXPECT_EQ(plain.GetNameString(), "Plain");
    EXPECT_EQ(plain.GetIndex(), 5);
    EXPECT_TRUE(plain.GetStrokeFont()->IsEqual(stroke));
    EXPECT_EQ(plain.GetTrueTypeFont(), nullptr);
    EXPECT_FALSE(plain.IsTrueTypeAllowed());

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    TextStyle tt(0);
    ASSERT_TRUE(tt.Read(&stream));
    EXPECT_STREQ(tt.GetStrokeFont()->Face(), "QUALITY");
    // 254000 rather than the 1000 of the fixture's stroke font shows that this "QUALITY" came from
    // the design and not from the stream.
    EXPECT_EQ(tt.GetStrokeFont()->height, 254000);
    ASSERT_NE(tt.GetTrueTypeFont(), nullptr);
    EXPECT_TRUE(tt.GetTrueTypeFont()->IsEqual(trueType));
    EXPECT_TRUE(tt.IsTrueTypeAllowed());
    EXPECT_TRUE(tt.IsTrueTypeShown());

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    TextStyle off(0);
    ASSERT_TRUE(off.Read(&stream));
    // The stored switches were both 1. Without a TrueType font to apply to they are dropped.
    EXPECT_FALSE(off.IsTrueTypeAllowed());
    EXPECT_FALSE(off.IsTrueTypeShown());
}

TEST_F(TxtStyleTest, StyleFontAndTextRecordsReadBackIntoADesign) {
    TextStyle style(3);
    // Allowed but not shown: unequal switches, so a mix-up of the two in the record would be
    // noticed after reading.
    ASSERT_TRUE(style.Set("Mixed", "Second", &trueType, &stroke, true, false));
    auto text = MakeText("AB", 0, {10000, 10000});
    text->SetStyleIndex(3);  // no such style yet: the current one
    ASSERT_TRUE(stream.OpenWrite());
    // The style goes first, so that it can be read and added to the design before the text that
    // refers to it.
    ASSERT_TRUE(style.Write(&stream));
    ASSERT_TRUE(text->Write(&stream));
    Reopen();

    // Made with new because it is handed to the design's style set below; the test does not delete
    // it.
    auto* back = new TextStyle(0);
    ASSERT_TRUE(back->Read(&stream));
    EXPECT_EQ(back->GetIndex(), 3);
    EXPECT_STREQ(back->GetSecondNameText(), "Second");
    EXPECT_TRUE(back->IsSameStyle(style));
    EXPECT_TRUE(back->IsTrueTypeAllowed());
    EXPECT_FALSE(back->IsTrueTypeShown());
    // Has to come before the text is read: the text stores only index 3, and GetTextStyle must
    // then find this very object. The qualified name calls the base class's Add.
    ASSERT_TRUE(scene.design.GetTextStyles().SetMgr::Add(back));

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    MorvelText read;
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetTextStyle(), back);
    // The bounds depend on the style's font, so they are worked out once the style can be found.
    // The margins come to 1625 - 1400 = 225.
    read.UpdateBounds();
    // "AB" in the 1000-unit font: 1400 wide plus the margins.
    EXPECT_EQ(read.GetBounds().right - read.GetBounds().left, 1625);
}

TEST_F(TxtStyleTest, ForeignRecordsAmongTheFontsFail) {
    ASSERT_TRUE(stream.OpenWrite());
    WriteStyleRecord({0, 0});
    // A record of type 5 stands where a font or the tail is expected; Read must stop with false
    // and an assertion instead of skipping it.
    ASSERT_TRUE(stream.BeginRecord(5) && stream.PutInt16(0) && stream.EndRecord());
    Reopen();
    TextStyle style(0);
    test::AssertRecorder rec;
    EXPECT_FALSE(style.Read(&stream));
    EXPECT_TRUE(rec.Raised("cmn/TxtStyle"));
}

TEST_F(TxtStyleTest, WindowsFontRecordReadsIntoTheStrokePlace) {
    WinFont windows;
    ASSERT_TRUE(windows.Select("Script", 2, 5000, 50, 400, 0));
    ASSERT_TRUE(stream.OpenWrite());
    WriteStyleRecord({0, 0});
    ASSERT_TRUE(windows.Write(stream));
    WriteStyleTail("Win");
    Reopen();
    TextStyle style(0);
    ASSERT_TRUE(style.Read(&stream));
    ASSERT_NE(style.GetStrokeFont(), nullptr);
    // The stroke place can hold a Windows font too, so code that needs a Morvel3Font has to look
    // at kind before casting.
    EXPECT_EQ(style.GetStrokeFont()->kind, MorvelFont::kKindWindows);
    EXPECT_STREQ(style.GetStrokeFont()->Face(), "Script");
    EXPECT_EQ(style.GetStrokeFont()->height, 5000);
    EXPECT_EQ(style.GetStrokeFont()->family, 2);
}

TEST_F(TxtStyleTest, SetSortsFontsAndFillsWhatIsMissing) {
    TextStyle allowed(1);
    // TrueType is allowed but none is given, so Set adds Arial at 317500, with the derived stroke
    // width 317500 / 16 = 19843.
    ASSERT_TRUE(allowed.Set("A", "A", &stroke, nullptr, true, false));
    ASSERT_NE(allowed.GetTrueTypeFont(), nullptr);
    EXPECT_STREQ(allowed.GetTrueTypeFont()->Face(), "Arial");
    EXPECT_EQ(allowed.GetTrueTypeFont()->height, 317500);
    EXPECT_EQ(allowed.GetTrueTypeFont()->GetStrokeWidth(), 19843);
    EXPECT_FALSE(allowed.IsTrueTypeShown());

    TextStyle shown(1);
    // Shown without allowed: showing implies allowing, so both come out true.
    ASSERT_TRUE(shown.Set("S", "S", &stroke, &trueType, false, true));
    EXPECT_TRUE(shown.IsTrueTypeAllowed());
    EXPECT_EQ(shown.GetTrueTypeFont()->height, 3200);

    TextStyle only(1);
    // The TrueType font is passed in the first place, yet Set sorts by the kind of font and not by
    // position. The empty stroke place gets "QUALITY", and both switches turn on although false
    // was passed for each.
    ASSERT_TRUE(only.Set("O", "O", &trueType, nullptr, false, false));
    EXPECT_STREQ(only.GetStrokeFont()->Face(), "QUALITY");
    EXPECT_TRUE(only.IsTrueTypeAllowed());
    EXPECT_TRUE(only.IsTrueTypeShown());
    // The fonts were cloned.
    EXPECT_NE(only.GetTrueTypeFont(), &trueType);

    // GetFonts hands out both fonts and both switches in one go, as they stand after Set corrected
    // them.
    TextFontPair pair;
    ASSERT_TRUE(shown.GetFonts(pair));
    EXPECT_TRUE(pair.stroke->IsEqual(stroke));
    EXPECT_TRUE(pair.trueType->IsEqual(trueType));
    EXPECT_TRUE(pair.allowed && pair.shown);
}

TEST_F(TxtStyleTest, SameStyleComparesFontsOnly) {
    TextStyle a(1), b(2), c(3);
    ASSERT_TRUE(a.Set("A", "A", &stroke, nullptr, false, false));
    // Index, name and second name all differ from a's, and none of them counts.
    ASSERT_TRUE(b.Set("B", "other", &stroke, nullptr, false, false));
    ASSERT_TRUE(c.Set("C", "C", &stroke, &trueType, false, false));
    EXPECT_TRUE(a.IsSameStyle(b));
    // Asked in both directions, since a TrueType font that one side lacks must count whichever
    // style does the comparing.
    EXPECT_FALSE(a.IsSameStyle(c));
    EXPECT_FALSE(c.IsSameStyle(a));
    EXPECT_TRUE(c.IsSameStyle(c));
}

TEST_F(TxtStyleTest, BuiltInAndDefaultNames) {
    struct Case {
        const char* name;
        bool builtIn, isDefault;
    };
    // Built-in needs both parentheses, with nothing required between them. The default test also
    // looks for "Default" in exactly that spelling: "(DefAuLT)" fails, while "(My Default)" passes
    // with other words before it.
    const Case cases[] = {
        {"(Default)", true, true},  {"(DefAuLT)", true, false},   {"Default", false, false},
        {"(Default", false, false}, {"(My Default)", true, true}, {"()", true, false},
        {"", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextStyle::IsBuiltInName(c.name), c.builtIn) << c.name;
        EXPECT_EQ(TextStyle::IsDefaultName(c.name), c.isDefault) << c.name;
    }
}

TEST_F(TxtStyleTest, TextFormBlockWithItsFonts) {
    test::ScopedMilConfig mil;
    Morvel3Font milFont;
    // A mil is 2540 units, so 254000 is written as 100.0mil and 25400 as 10.0mil.
    ASSERT_TRUE(milFont.Select("QUALITY", 3, 254000, 25400, 400, 0));
    TTFont milTrueType;
    // The height 508000 gives 200.0mil. The stroke width passed is 0, but the block shows 12.5mil:
    // 508000 / 16 = 31750 units.
    ASSERT_TRUE(milTrueType.Select("Arial", 1, 508000, 0, 700, 1));
    TextStyle style(1);
    ASSERT_TRUE(style.Set("", "", &milFont, &milTrueType, true, false));
    TextCollector writer;
    ASSERT_TRUE(style.WriteTextForm(&writer, nullptr));
    // The stroke font's block stops after the stroke width; weight, italic and the logical font
    // values are written for the TrueType font alone.
    EXPECT_EQ(writer.out,
              "(TEXTSTYLEDEF \"OMBRIXText\"\n"
              "(FONT \n(FONTTYPE STROKE)\n(FONTFAMILY SANSERIF)\n(FONTFACE \"QUALITY\")\n"
              "(FONTHEIGHT 100.0mil)\n(STROKEWIDTH 10.0mil)\n)\n"
              "(FONT \n(FONTTYPE TRUETYPE)\n(FONTFAMILY MODERN)\n(FONTFACE \"Arial\")\n"
              "(FONTHEIGHT 200.0mil)\n(STROKEWIDTH 12.5mil)\n(FONTWEIGHT 700)\n"
              "(FONTITALIC TRUE)\n(FONTCHARSET 0)\n(FONTOUTPRECISION 7)\n"
              "(FONTCLIPPRECISION 32)\n(FONTQUALITY 1)\n(FONTPITCHANDFAMILY 6)\n)\n"
              "(TEXTSTYLEALLOWTTYPE TRUE)\n(TEXTSTYLEDISPLAYTTYPE FALSE)\n)\n");
    // Each opened block was closed again, so the writer can go on at the outer level.
    EXPECT_EQ(writer.GetIndentLevel(), 0);
    // Nested deeper than the writer allows: refused.
    TextCollector narrow;
    narrow.indentBound = 2;
    EXPECT_FALSE(style.WriteTextForm(&narrow, nullptr));
}

// Adds two texts that use one style and are filed in the layer index, so that a change of the
// style has users to refit.
class TxtStyleDesignTest : public TxtStyleTest {
protected:
    TxtStyleDesignTest() {
        // The style comes first, as both texts are made with its index.
        index = scene.AddStyle("Small", 1000, 100);
        // One text well inside the workspace, one 3000 units below its upper right corner.
        inside = MakeText("AB", index, {500000, 500000}).release();
        // Room to the corner is 3000 units each way. "AB" is 1.4 heights wide without margins:
        // 2800 at height 2000 still fits, 7000 at height 5000 does not.
        edge = MakeText("AB", index, {997000, 997000}).release();
        scene.layers.Index()->Insert(inside);
        scene.layers.Index()->Insert(edge);
    }
    // A copy of the style with a font of the height.
    std::unique_ptr<TextStyle> Edited(int32_t height) {
        Morvel3Font font;
        font.Select("QUALITY", 3, height, 100, 400, 0);
        // Carries the index of the real style without being in the design, so it can stand for
        // that style in UpdateUsers and ModifyFrom.
        auto edited = std::make_unique<TextStyle>(index);
        edited->Set("Small", "Small", &font, nullptr, false, false);
        return edited;
    }

    int16_t index = 0;
    MorvelText* inside = nullptr;
    MorvelText* edge = nullptr;
};

TEST_F(TxtStyleDesignTest, UseAndRefitAcrossTheLayers) {
    TextStyle* style = scene.Style(index);
    EXPECT_TRUE(style->IsInUse());
    EXPECT_FALSE(scene.Style(0)->IsInUse());
    EXPECT_TRUE(style->UpdateUsers());
    // The users are found through the shared index, although this object was not added to the
    // design.
    EXPECT_FALSE(Edited(5000)->UpdateUsers());  // the text at the edge would leave
}

TEST_F(TxtStyleDesignTest, EditThatPushesATextOutIsRefusedAndOneThatFitsApplies) {
    TextStyle* style = scene.Style(index);
    // Cleared so that the flag, looked at after the refused edit, tells whether that edit touched
    // the design.
    scene.design.SetModifiedFlag(false);
    EXPECT_FALSE(style->ModifyFrom(*Edited(5000)));
    // A refusal must leave no trace: the old height stays and the design remains unmodified.
    EXPECT_EQ(style->GetHeight(), 1000);
    EXPECT_FALSE(scene.design.IsModified());

    ASSERT_TRUE(style->ModifyFrom(*Edited(2000)));
    // The edit changes the style in place, so pointers to it stay valid.
    EXPECT_EQ(scene.Style(index), style);
    EXPECT_EQ(style->GetHeight(), 2000);
    EXPECT_EQ(style->GetNameString(), "Small");
    EXPECT_TRUE(scene.design.IsModified());
    // The style's users were refiled and the documentation objects refreshed.
    EXPECT_EQ(scene.hooks.redraws, 2);
    EXPECT_EQ(scene.hooks.selectionCleared, 2);
}

TEST_F(TxtStyleDesignTest, ReplacementKeepsTheOldStyleWhereTheNewOneDoesNotFit) {
    Morvel3Font big;
    // At height 8000 "AB" is 11200 wide, which the inner text has room for but the one 3000 units
    // from the corner has not.
    ASSERT_TRUE(big.Select("QUALITY", 3, 8000, 100, 400, 0));
    StyleObj* large = new TextStyle(0);
    ASSERT_TRUE(static_cast<TextStyle*>(large)->Set("Large", "Large", &big, nullptr, false, false));
    ASSERT_TRUE(scene.design.GetTextStyles().AddStyle(large));
    scene.Style(index)->ReplaceWith(large);
    // Decided text by text: one takes the new index while the other keeps its own. The new index
    // is read from the style after AddStyle, not assumed.
    EXPECT_EQ(inside->GetStyleIndex(), large->GetIndex());
    EXPECT_EQ(edge->GetStyleIndex(), index);
    // The texts left behind are reported in a message box, once for the whole replacement.
    ASSERT_EQ(scene.boxes.Count(), 1u);
    EXPECT_EQ(scene.boxes.Last().text, "Some texts keep their style.");
    // The bounds follow the new font and are not left at the 1625 of the old one.
    EXPECT_GT(inside->GetBounds().right - inside->GetBounds().left, 8000);
    // Both went back into the index.
    EXPECT_TRUE(scene.layers.Index()->Remove(inside));
    EXPECT_TRUE(scene.layers.Index()->Remove(edge));
    // Deleted after leaving the index, which would otherwise keep pointers to freed texts.
    delete inside;
    delete edge;
}

}  // namespace
