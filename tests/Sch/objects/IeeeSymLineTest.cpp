// IEEE marks and schematic lines: sizes, bounds, turns and their text forms.
#include <gtest/gtest.h>

#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/SchLine.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Sch/fixtures/SchScene.h"

namespace {

using schtest::StringWriter;

// IEEE marks and schematic lines are built directly, then measured, turned, drawn into a recording
// port or written as text, and the results are compared with worked numbers. The shared scene
// supplies the port whose window fixes the scale from units to pixels.
class IeeeSymTest : public testing::Test {
protected:
    schtest::Scene scene;
};

TEST_F(IeeeSymTest, WidthsBoundsAndTurns) {
    EXPECT_EQ(IeeeSym(AppPoint(), 2, 100000).Width(), 250000);
    // The width is one and a half times the height, cut to a whole number: 100001 gives 150001.5
    // and so 150001.
    EXPECT_EQ(IeeeSym(AppPoint(), 4, 100001).Width(), 150001);
    IeeeSym sigma(AppPoint(), 0, 100000);
    // The mark is 100000 square, with a margin of 5000 on every side.
    EXPECT_EQ(sigma.GetBounds(), AppRect(AppRect::kCorners, -5000, -5000, 105000, 105000));
    const AppPoint axis(0, 0);
    // Mirrored about x = 0 the mark covers -100000 to 0, and the anchor moves to the new left
    // edge.
    sigma.Flip(&axis, 0);
    EXPECT_EQ(sigma.AnchorX(), -100000);
    EXPECT_EQ(sigma.GetBounds(), AppRect(AppRect::kCorners, -105000, -5000, 5000, 105000));
    IeeeSym turned(AppPoint(), 0, 100000);
    // Angles go to the nearest quarter turn: 449 falls back to 0 and 450 goes up to 900.
    turned.Rotate(449, nullptr, 0);
    EXPECT_EQ(turned.GetRotation(), 0);
    turned.Rotate(450, nullptr, 0);
    EXPECT_EQ(turned.GetRotation(), 900);
    // A size from a file that no coordinate holds stays in the range.
    IeeeSym huge(AppPoint(INT32_MAX - 5, 0), 2, INT32_MAX);
    EXPECT_EQ(huge.Width(), INT32_MAX);
    // Had the right edge overflowed, it would have wrapped below the left one.
    EXPECT_LE(huge.GetBounds().left, huge.GetBounds().right);
}

TEST_F(IeeeSymTest, PulseEdgesWhereTheTableHasThem) {
    IeeeSym pulses(AppPoint(), 2, 100000);
    scene.port.SetWorldWindow(0, 0, 1000000, 1000000, false);
    const auto lines = scene.Record([&] { pulses.Draw(0, 0); });
    // 1000 units a pixel: the edges at 50000, 100000, 150000 and 200000.
    for (const char* edge : {"LineTo 50 1000", "LineTo 100 900", "LineTo 150 1000",
                             "LineTo 200 900"}) {
        EXPECT_TRUE(schtest::Has(lines, edge)) << edge;
    }
}

TEST_F(IeeeSymTest, TextFormInMils) {
    IeeeSym mark(AppPoint(), 1, 254000);
    // At 2540 units a mil, a height of 254000 is written as 100 mils.
    StringWriter w;
    ASSERT_TRUE(mark.WriteAscii(&w, nullptr));
    EXPECT_NE(w.out.find("(HEIGHT 100.00000) "), std::string::npos) << w.out;
    EXPECT_EQ(w.out.rfind("(IEEESYMBOL AMPLIFIER", 0), 0u) << w.out;
}

TEST_F(IeeeSymTest, SchematicLineTextFormAndTemplates) {
    SchLine line(25400, Line::kPenContinuous);
    line.SetPoints(AppPoint(0, 0), AppPoint(254000, 0), 25400);
    StringWriter w;
    ASSERT_TRUE(line.WriteAscii(&w, nullptr));
    EXPECT_EQ(w.out.find("(WIDTH"), std::string::npos) << w.out;
    EXPECT_EQ(w.out.find("(STYLE"), std::string::npos);
    EXPECT_EQ(w.out.rfind("(LINE (PT ", 0), 0u);
    EXPECT_EQ(w.out.back(), ')');
    SchLine dashed(5080, Line::kPenDashed);
    dashed.SetPoints(AppPoint(0, 0), AppPoint(10, 0), 5080);
    SchLine dotted(5080, Line::kPenDotted);
    dotted.SetPoints(AppPoint(0, 0), AppPoint(20, 5), 5080);
    std::vector<DrawObj*> both = {&dashed, &dotted};
    std::unique_ptr<SchLine> t(SchLine::MergeIntoTemplate(both, nullptr));
    ASSERT_NE(t, nullptr);
    // Properties on which the lines agree are kept, here the width and the start. Differing pens
    // become the mixed style and differing ends become (-1, -1).
    EXPECT_EQ(t->GetPenStyle(), Line::kPenMixed);
    EXPECT_EQ(t->GetWidth(), 5080);
    EXPECT_EQ(t->StartPoint(), AppPoint(0, 0));
    EXPECT_EQ(t->EndPoint(), AppPoint(-1, -1));
    SchLine any(1, 0);
    // This line's width of 1 differs from the template's 5080, so it is not selected; the template
    // that matches everything selects it.
    any.SelectIfMatching(t.get());
    EXPECT_FALSE(any.IsSelected());
    std::unique_ptr<SchLine> all(SchLine::MakeMatchAll());
    any.SelectIfMatching(all.get());
    EXPECT_TRUE(any.IsSelected());
}

}  // namespace
