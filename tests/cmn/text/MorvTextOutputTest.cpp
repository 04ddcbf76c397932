// A text towards outside files: exchange TEXT entities with their overline lines and split
// lines, and the text design format entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "cmn/text/CrossReference.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/cmn/fixtures/TextFixtures.h"

namespace {

using test::MakeText;

using test::TextCollector;

// The text goes out as a std::string, so nothing points into the local buffer once the function
// has returned. The tests use it to spell expected sizes from a measured box instead of fixed
// numbers.
std::string DesignUnits(int32_t units) {
    char text[60];
    return UnitsToDesignText(units, text, sizeof text, true, false);
}

class MorvTextOutputTest : public ::testing::Test {
protected:
    MorvTextOutputTest() : style(scene.AddStyle("Small", 1000, 100)) {
        // WriteReport takes the layout of its lines from these two string table entries, so the
        // expected strings below follow their order of fields and their number of decimals.
        scene.strings.Module().SetString(2335, "LINE %s %s %f %f %f %f\n");
        scene.strings.Module().SetString(2337, "TEXT %s %f %f %f %s %f %s %.0f %.0f\n");
    }

    // Must stay ahead of style: members are built in the order of declaration, and the initialiser
    // of style calls into the scene.
    test::TextScene scene;
    int16_t style;
    test::ScopedMilConfig mil;
    TextCollector writer;
};

TEST_F(MorvTextOutputTest, OverlinedTextWritesItsBarBeforeTheTextWithoutMarks) {
    auto text = MakeText("A~B~C", style, {100000, 200000});
    ASSERT_TRUE(text->WriteReport(&writer, 2, nullptr, false, 0));
    // One written unit is 100000 internal units. In the font used, B begins 1000 units right of
    // the anchor and is 400 wide, so the bar runs from 1.010000 to 1.014000 and covers the marked
    // letter alone. The three letters still go out as one TEXT entry.
    EXPECT_EQ(writer.out,
              "LINE 0 CONTINUOUS 1.010000 2.010750 1.014000 2.010750\n"
              "TEXT 0 1.000000 2.000000 0.008000 ABC 0.000000 STANDARD 0 0\n");
}

TEST_F(MorvTextOutputTest, LinesAreWrittenAsTextsFiveQuartersOfTheHeightApart) {
    auto text = MakeText("AB\r\nC", style, {100000, 200000});
    ASSERT_TRUE(text->WriteReport(&writer, 2, "SILK", false, 0));
    // The first line lies higher: 2.013000 - 2.000500 = 0.012500, which is 1250 units or 5/4 of
    // the height of 1000. The last line sits 50 units, half the stroke, above the anchor.
    EXPECT_EQ(writer.out,
              "TEXT SILK 1.000000 2.013000 0.008000 AB 0.000000 STANDARD 0 0\n"
              "TEXT SILK 1.000000 2.000500 0.008000 C 0.000000 STANDARD 0 0\n");

    // A lone line feed breaks the line too, and the writer comes to an end.
    writer.out.clear();
    auto fed = MakeText("A\nB", style, {100000, 200000});
    std::vector<std::unique_ptr<MorvelText>> lines;
    ASSERT_TRUE(fed->SplitLines(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->GetTextString(), "B");
    ASSERT_TRUE(fed->WriteReport(&writer, 2, nullptr, false, 0));
    // Equal positions mean that the entry at the lower line's height is the last TEXT in the
    // output, so nothing follows the second line.
    EXPECT_EQ(writer.out.find("TEXT 0 1.000000 2.000500"), writer.out.rfind("TEXT"));
}

TEST_F(MorvTextOutputTest, MirroredAndHiddenTexts) {
    auto text = MakeText("AB", style, {100000, 200000}, 0, 900);
    text->Flip(nullptr, 0);
    ASSERT_TRUE(text->WriteReport(&writer, 2, nullptr, false, 0));
    // The mirrored text's 900 tenths of a degree go out as -90, and the field after STANDARD holds
    // 2 where an unmirrored text has 0.
    EXPECT_NE(writer.out.find(" AB -90.000000 STANDARD 2 0\n"), std::string::npos);
    writer.out.clear();
    text->SetVisibility(0);
    // A hidden text counts as a success with no output, so a caller can't take the empty result
    // for a failed write.
    EXPECT_TRUE(text->WriteReport(&writer, 2, nullptr, false, 0));
    EXPECT_EQ(writer.out, "");
}

TEST_F(MorvTextOutputTest, TextFormWritesOnlyTheClausesThatDifferFromTheDefaults) {
    auto text = MakeText("say \"hi\"", style, {254000, 508000});
    ASSERT_TRUE(text->WriteAscii(&writer, nullptr));
    AppRect box;
    text->GetTextBox(box, text->GetTextStyle());
    // The extent comes from the box before any turn, margins included, so this expectation follows
    // the font's measure.
    const std::string extent = "(EXTENT " + DesignUnits(box.right - box.left) + " " +
                               DesignUnits(box.top - box.bottom) + ") )\n";
    // 254000 units are 100.0 mil, at 2540 units to the mil. The quotes inside the string are
    // escaped, and rotation 0, justification 0 and no mirroring leave no clause behind.
    EXPECT_EQ(writer.out,
              "(TEXT (PT 100.0mil 200.0mil) \"say \\\"hi\\\"\" (TEXTSTYLEREF \"Small\") " + extent);

    writer.out.clear();
    auto turned = MakeText("X", style, {254000, 508000}, 5, 900);
    turned->Flip(nullptr, 0);
    const AppPoint origin(254000, 0);
    // The origin is subtracted from the anchor: x is 254000 - 254000 = 0 and y stays 508000, or
    // 200.0 mil. Justification 5 is column 5 % 4 = 1 and row 5 / 4 = 1, hence CENTER.
    ASSERT_TRUE(turned->WriteAscii(&writer, &origin));
    EXPECT_EQ(writer.out.substr(0, writer.out.find("(EXTENT")),
              "(TEXT (PT 0.0mil 200.0mil) \"X\" (TEXTSTYLEREF \"Small\") (ROTATION 90.0) "
              "(ISFLIPPED TRUE) (JUSTIFY CENTER) ");

    // The string goes out with a continuation indent of 1, which is put back.
    writer.out.clear();
    writer.SetContinuationIndent(5, nullptr);
    ASSERT_TRUE(text->WriteAscii(&writer, nullptr));
    EXPECT_EQ(writer.GetContinuationIndent(), 5);
    // With a line width of 1 the form can't be laid out, and WriteAscii has to report that to its
    // caller.
    writer.SetLineWidth(1);
    EXPECT_FALSE(text->WriteAscii(&writer, nullptr));
}

TEST_F(MorvTextOutputTest, TextFormFailsAtTheFirstFailedWrite) {
    auto text = MakeText("AB", style, {254000, 508000}, 2, 900);
    // A new collector each time starts the count of writes afresh, so the failure moves through
    // the form, from its opening to its later clauses. The rotation and the justification make the
    // form longer than the plain one.
    for (int n = 0; n < 12; ++n) {
        TextCollector failing;
        failing.failAfter = n;
        EXPECT_FALSE(text->WriteAscii(&failing, nullptr)) << n;
    }
    // A text whose style is not in the set is written under the style it is drawn with, the
    // current one, which the reader finds by name; a failed write would lose the board's save.
    MorvelText unknownStyle(42);
    unknownStyle.SetText("AB");
    writer.out.clear();
    ASSERT_TRUE(unknownStyle.WriteAscii(&writer, nullptr));
    // Has to stop the test on null, since the next check dereferences the style to get its name.
    ASSERT_NE(unknownStyle.GetTextStyle(), nullptr);
    EXPECT_NE(writer.out.find("(TEXTSTYLEREF \"" + unknownStyle.GetTextStyle()->GetNameString() +
                              "\")"),
              std::string::npos)
        << writer.out;
}

TEST_F(MorvTextOutputTest, CrossReferenceWrapsTheTextForm) {
    CrossReference xref(style);
    xref.SetPlacement(AppPoint(254000, 508000), 0, 0, 0);
    xref.SetText("U1");
    ASSERT_TRUE(xref.WriteAscii(&writer, nullptr));
    EXPECT_EQ(writer.out.substr(0, 18), "(XREF (TEXT (PT 10");
    // The first line end closes the text form and the second closes the wrapper around it.
    EXPECT_EQ(writer.out.substr(writer.out.size() - 4), ")\n)\n");
}

}  // namespace
