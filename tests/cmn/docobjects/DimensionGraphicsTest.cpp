// What a dimension shows: the graphics each kind builds from its points, the wording of its
// values, and its drawing with the unattached marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/docobjects/Dimensin.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/MetaPort.h"
#include "cmn/view/PrintPort.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using doctest::Count;
using doctest::GraphicCounts;
using doctest::Mil;

// Builds dimensions from points in mil and looks at them in two ways: by counting the graphics in
// their rows, and by drawing them on a recording port and counting the device calls. The static
// helpers need no port; Recorded reads what was drawn since the device was last cleared.
class DimensionGraphicsTest : public ::testing::Test {
protected:
    DimensionGraphicsTest() {
        scene.port.SetDeviceWindow(0, 0, 1000, 1000);
        // A world of 10000 mil across 1000 pixels makes one pixel 10 mil, with the origin in the
        // middle.
        scene.port.SetWorldWindow(-Mil(5000), -Mil(5000), Mil(5000), Mil(5000), false);
    }
    // A dimension of the kind over the points in mil, built as its creator builds it.
    static std::unique_ptr<Dimension> Make(int32_t kind, std::vector<AppPoint> mils) {
        auto d = std::make_unique<Dimension>(kind);
        // The points came in by value, so converting them in place leaves the caller's table
        // alone.
        for (AppPoint& p : mils) {
            p = AppPoint(Mil(p.x), Mil(p.y));
        }
        d->SetPoints(mils);
        d->textStyleIndex = 0;
        // A leader has no measured value to word, so its text must be given before the rebuild.
        if (kind == Dimension::kLeader) {
            d->CreateLeaderText("NOTE");
        }
        d->Rebuild();
        return d;
    }
    static std::string FirstText(const Dimension& d) {
        // Goes through the rows in order, so for a dimension with several rows this is the text of
        // the first row that has one; without any text the result is empty.
        for (const auto& row : d.TextRows()) {
            for (const DrawObj* g : row) {
                if (g->GetKind() == ObjKind::kText) {
                    return static_cast<const MorvelText*>(g)->GetTextString();
                }
            }
        }
        return {};
    }
    size_t Recorded(const char* prefix) const {
        const auto& lines = scene.window.dc.Lines();
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    doctest::DocScene scene;
};

TEST_F(DimensionGraphicsTest, EachKindBuildsItsGraphicsFromItsPoints) {
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<AppPoint> points;
        GraphicCounts dimensionLines;
        GraphicCounts extensionLines;
        GraphicCounts texts;
    };
    // The four counts are lines, arcs, filled polygons and texts. The baseline's points after the
    // first come in pairs of measured point and text position, so five points give two dimensions:
    // four lines, four arrowheads and two texts. The datum's second point places its texts, and
    // the other three points get one line and one text each.
    const std::vector<Case> cases = {
        {"point to point",
         Dimension::kPointToPoint,
         {{0, 0}, {3000, 0}, {1500, 500}},
         {2, 0, 2, 0},
         {2, 0, 0, 0},
         {0, 0, 0, 1}},
        {"baseline",
         Dimension::kBaseline,
         {{0, 0}, {2000, 0}, {1000, 500}, {4000, 0}, {2000, 1000}},
         {4, 0, 4, 0},
         {4, 0, 0, 0},
         {0, 0, 0, 2}},
        {"leader",
         Dimension::kLeader,
         {{0, 0}, {1000, 1000}},
         {1, 0, 0, 0},
         {1, 0, 1, 0},
         {0, 0, 0, 1}},
        {"center mark", Dimension::kCenterMark, {{0, 0}, {500, 0}}, {2, 0, 0, 0}, {}, {}},
        {"radius",
         Dimension::kRadius,
         {{0, 0}, {1000, 0}, {2000, 500}},
         {1, 0, 0, 0},
         {2, 0, 1, 0},
         {0, 0, 0, 1}},
        {"diameter",
         Dimension::kDiameter,
         {{0, 0}, {1000, 0}, {2000, 500}},
         {1, 0, 0, 0},
         {1, 0, 1, 0},
         {0, 0, 0, 1}},
        {"angular",
         Dimension::kAngular,
         {{0, 0}, {3000, 0}, {0, 3000}, {1414, 1414}},
         {0, 2, 2, 0},
         {2, 0, 0, 0},
         {0, 0, 0, 1}},
        {"datum",
         Dimension::kDatum,
         {{0, 0}, {0, -1000}, {2000, 0}, {4000, 0}},
         {},
         {3, 0, 0, 0},
         {0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        // Names the kind in any failure message, since all kinds share the same checks.
        SCOPED_TRACE(c.name);
        std::unique_ptr<Dimension> d = Make(c.kind, c.points);
        EXPECT_EQ(Count(d->DimensionLineRows()), c.dimensionLines);
        EXPECT_EQ(Count(d->ExtensionLineRows()), c.extensionLines);
        EXPECT_EQ(Count(d->TextRows()), c.texts);
        // On the recording port every arrowhead is a filled polygon, and the box covers all.
        scene.window.dc.Clear();
        scene.port.BeginDraw();
        // An id of 0 keeps the unattached marker out of the drawing, so the recorded shapes are
        // the dimension's own.
        d->dimensionId = 0;  // no marker
        d->Draw(0, 0);
        scene.port.EndDraw();
        EXPECT_EQ(Recorded("Polygon"),
                  static_cast<size_t>(c.dimensionLines.polygons + c.extensionLines.polygons));
        // The centre mark and the datum expect no polygons, so this check is what shows that they
        // drew anything.
        EXPECT_GT(scene.window.dc.Lines().size(), 0u);
        for (const auto* rows : {&d->DimensionLineRows(), &d->ExtensionLineRows()}) {
            for (const auto& row : *rows) {
                for (const DrawObj* g : row) {
                    // Joining a box that is already inside changes nothing, so equality after the
                    // union proves that the bounds cover this graphic.
                    AppRect box = d->GetBounds();
                    EXPECT_TRUE(box.Union(g->GetBounds()));
                    EXPECT_EQ(box, d->GetBounds());
                }
            }
        }
    }
}

TEST_F(DimensionGraphicsTest, LayoutEdgeCases) {
    // A text on the left extension line takes the outside layout: the arrow at the right
    // end points in from a 400 mil tail.
    auto onLine = Make(Dimension::kPointToPoint, {{0, 0}, {3000, 0}, {0, 500}});
    bool tail = false;
    // Looks through row 0 for a line from x 3000 to x 3400 mil, which is the 400 mil tail at the
    // right end.
    for (const DrawObj* g : onLine->DimensionLineRows()[0]) {
        if (g->GetKind() == ObjKind::kLine) {
            const auto* l = static_cast<const Line*>(g);
            tail = tail || (l->StartPoint().x == Mil(3000) && l->EndPoint().x == Mil(3400));
        }
    }
    EXPECT_TRUE(tail);

    // A centre mark of a zero circle without extension has arms of 25 mil.
    auto mark = std::make_unique<Dimension>(Dimension::kCenterMark);
    mark->centerMarkExtension = 0;
    // Equal points give a radius of 0, and with no extension either, nothing but the smallest arm
    // length is left.
    mark->SetPoints({{0, 0}, {0, 0}});
    ASSERT_TRUE(mark->RegenerateKind());
    // The first graphic is the horizontal arm, which passes through the centre, so it is 50 mil
    // long from end to end.
    const auto* arm = static_cast<const Line*>(mark->DimensionLineRows()[0][0]);
    EXPECT_EQ(arm->StartPoint(), AppPoint(-Mil(25), 0));
    EXPECT_EQ(arm->EndPoint(), AppPoint(Mil(25), 0));

    // A leader in the circle style of 500 mil encloses its text in a circle of 250 mil.
    auto leader = std::make_unique<Dimension>(Dimension::kLeader);
    // Set before CreateLeaderText, because that call builds the text row together with its circle;
    // no rebuild follows here.
    leader->leaderStyle = Dimension::kLeaderCircle;
    leader->SetPoints({{0, 0}, {Mil(1000), Mil(1000)}});
    leader->CreateLeaderText("7");
    const auto& row = leader->TextRows()[0];
    ASSERT_EQ(row.size(), 2u);
    ASSERT_EQ(row[1]->GetKind(), ObjKind::kArc);
    // The style's 500 mil is a diameter, so the radius is half of it.
    EXPECT_EQ(static_cast<const MorvelArc*>(row[1])->GetAppArc().GetRadius(), Mil(250));

    // An angular text nearer than 287 mil to the vertex has only its text.
    auto near = Make(Dimension::kAngular, {{0, 0}, {3000, 0}, {0, 3000}, {100, 100}});
    // The text at 100, 100 is about 141 mil from the vertex, under the limit. In the table above
    // it is at 1414, 1414, about 2000 mil away, and gets its arcs.
    EXPECT_EQ(Count(near->DimensionLineRows()), GraphicCounts{});
    EXPECT_EQ(Count(near->ExtensionLineRows()), GraphicCounts{});
}

TEST_F(DimensionGraphicsTest, ValueWording) {
    Dimension d(Dimension::kPointToPoint);
    char text[Dimension::kValueSize];
    // Mil and mm without unit names: the two numbers through string 2287, mil first.
    d.displayUnits = 9;
    // 1000 mil are one inch, or 25.4 mm.
    ASSERT_TRUE(d.FormatValue(Mil(1000), text, sizeof text, true, true));
    EXPECT_STREQ(text, "1000.0 [25.4]");
    // With unit names on, each of the two numbers gets its own name, the second inside the
    // brackets.
    d.showUnits = 1;
    ASSERT_TRUE(d.FormatValue(Mil(1000), text, sizeof text, true, true));
    EXPECT_STREQ(text, "1000.0 mil [25.4 mm]");

    // Precision 6: mil keeps one decimal, inch four.
    d.showUnits = 0;
    // The same precision setting gives a different number of decimals for each unit: 12.5 mil
    // reads "12.5", and 1500 mil in inches reads "1.5000".
    d.precision = 6;
    d.displayUnits = 1;
    ASSERT_TRUE(d.FormatValue(Mil(12.5), text, sizeof text, true, true));
    EXPECT_STREQ(text, "12.5");
    d.displayUnits = 0;
    ASSERT_TRUE(d.FormatValue(Mil(1500), text, sizeof text, true, true));
    EXPECT_STREQ(text, "1.5000");

    struct Zeros {
        const char* in;
        uint8_t leading;
        uint8_t trailing;
        const char* out;
    };
    // Trailing suppression also drops a point left with nothing behind it, so "12.000" becomes
    // "12". With both suppressions "0.000" still leaves "0" and never an empty text.
    for (const Zeros& z : std::vector<Zeros>{{"12.500", 0, 1, "12.5"},
                                             {"12.000", 0, 1, "12"},
                                             {"0.5", 1, 0, ".5"},
                                             {"0.000", 1, 1, "0"}}) {
        SCOPED_TRACE(z.in);
        d.suppressLeadingZeros = z.leading;
        d.suppressTrailingZeros = z.trailing;
        char number[16];
        std::strcpy(number, z.in);
        // The text is shortened in place, so it needs a writable buffer and not a literal.
        d.ApplyZeroSuppression(number);
        EXPECT_STREQ(number, z.out);
    }

    // A datum's row 0 shows its zero even with both suppressions.
    auto datum = Make(Dimension::kDatum, {{0, 0}, {0, -1000}});
    datum->suppressLeadingZeros = datum->suppressTrailingZeros = 1;
    // Make has already built the text with the old settings; the new ones take effect at the next
    // rebuild.
    datum->Rebuild();
    // Row 0 belongs to the origin, whose distance from itself is 0.
    EXPECT_EQ(FirstText(*datum), "0");
}

TEST_F(DimensionGraphicsTest, DiameterRadiusAndAngleSymbols) {
    Dimension diameter(Dimension::kDiameter);
    diameter.showDiameterSymbol = 1;
    char text[Dimension::kValueSize];
    ASSERT_TRUE(diameter.FormatValue(Mil(100), text, sizeof text, true, true));
    // Plain char may be signed, in which case code 237 reads as -19, so it is cast before the
    // comparison.
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 237);
    // The value follows the symbol directly: 100 mil are 0.1 inch.
    EXPECT_STREQ(text + 1, "0.1");

    // A TrueType style cannot show the stroke fonts' sign: the suffix instead.
    TTFont face;
    face.Select("Arial", 1, Mil(100), 0, 400, 0);
    Morvel3Font stroke;
    stroke.Select("QUALITY", 3, Mil(100), Mil(10), 400, 0);
    StyleObj* style = new TextStyle(0);
    static_cast<TextStyle*>(style)->Set("TT", "TT", &face, &stroke, true, true);
    // The style joins the table before its index is asked for, and that index then makes it
    // current. The test does not delete it.
    scene.design.GetTextStyles().AddStyle(style);
    scene.design.GetTextStyles().SetCurrentByIndex(style->GetIndex());
    // Nothing in the dimension has changed, just the current text style, so the choice between
    // symbol and suffix is made anew on each call.
    ASSERT_TRUE(diameter.FormatValue(Mil(100), text, sizeof text, true, true));
    EXPECT_STREQ(text, "0.1 DIA");

    Dimension radius(Dimension::kRadius);
    ASSERT_TRUE(radius.FormatValue(Mil(100), text, sizeof text, true, true));
    // The radius prefix is an ordinary letter, so the TrueType style that is still current can
    // show it.
    EXPECT_STREQ(text, "R0.1");

    // The legs run from the origin along the x axis and to 3000, 3000, which is 45 degrees. The
    // text at 2000, 1000 is far enough from the vertex for the normal layout.
    auto angle = Make(Dimension::kAngular, {{0, 0}, {3000, 0}, {3000, 3000}, {2000, 1000}});
    EXPECT_EQ(FirstText(*angle), std::string("45.0") + static_cast<char>(248));
}

TEST_F(DimensionGraphicsTest, ToleranceDecoration) {
    struct Case {
        int32_t plus;
        int32_t minus;
        uint8_t shown;
        int32_t lines;
        int32_t texts;
    };
    // Equal tolerances share one text, so there are two with the value. Unequal ones, 5 and 3 mil,
    // take a text each, which makes three. The three lines come with the tolerance and go when it
    // is not shown.
    for (const Case& c : std::vector<Case>{
             {Mil(5), Mil(5), 1, 3, 2}, {Mil(5), Mil(3), 1, 3, 3}, {Mil(5), Mil(3), 0, 0, 1}}) {
        auto d = std::make_unique<Dimension>(Dimension::kPointToPoint);
        d->plusTolerance = c.plus;
        d->minusTolerance = c.minus;
        d->showTolerance = c.shown;
        d->SetPoints({{0, 0}, {Mil(3000), 0}, {Mil(1500), Mil(500)}});
        // Builds the rows directly, after the tolerances are set, because the layout depends on
        // them.
        ASSERT_TRUE(d->RegenerateKind());
        EXPECT_EQ(Count(d->TextRows()).lines, c.lines);
        EXPECT_EQ(Count(d->TextRows()).texts, c.texts);
    }
}

TEST_F(DimensionGraphicsTest, UnattachedMarkerOnlyOnTheScreen) {
    auto d = Make(Dimension::kPointToPoint, {{0, 0}, {3000, 0}, {1500, 500}});
    auto drawn = [&](APort& port) {
        scene.window.dc.Clear();
        // Whether the marker shows depends on the current port as well as the dimension, so the
        // port being drawn on is made current for the length of the call.
        test::ScopedCurrentContext context{nullptr, &port, &scene.design};
        port.BeginDraw();
        d->Draw(0, 0);
        port.EndDraw();
        // A point to point dimension has no arcs of its own, so any circle recorded here belongs
        // to the marker.
        return Recorded("Arc") + Recorded("Ellipse");
    };
    // The marker's outer circle (the inner one is a dot at this scale).
    EXPECT_GT(drawn(scene.port), 0u);
    APort printer(&scene.window, APort::kKindPrinter);
    // The printer gets the same mapping, so the two drawings differ by the kind of port and not by
    // scale.
    scene.port.CopyMapping(printer);
    EXPECT_EQ(drawn(printer), 0u);
    {
        // Nor into a picture.
        struct Exposed : Dimension {
            // Opens up a member that the base class does not offer to outside code, so the rule
            // can be asked without drawing.
            Exposed() : Dimension(kPointToPoint) {}
            using Dimension::ShowsMarker;
        } exposed;
        EXPECT_TRUE(exposed.ShowsMarker());
        MetaPort picture(&scene.window, true);
        // Making the picture port current is enough to turn the answer round; the context ends
        // with this block.
        test::ScopedCurrentContext context{nullptr, &picture, &scene.design};
        EXPECT_FALSE(exposed.ShowsMarker());
    }
    // A dimension with an id of 0 shows no marker even on the screen.
    d->dimensionId = 0;
    EXPECT_EQ(drawn(scene.port), 0u);
    // The leader keeps the id it was built with, unlike the dimension above, and still draws no
    // circle: its kind has no marker.
    auto leader = Make(Dimension::kLeader, {{0, 0}, {1000, 1000}});
    scene.window.dc.Clear();
    scene.port.BeginDraw();
    leader->Draw(0, 0);
    scene.port.EndDraw();
    EXPECT_EQ(Recorded("Arc") + Recorded("Ellipse"), 0u);
}

TEST_F(DimensionGraphicsTest, RotationMirroringAndOrientation) {
    const AppPoint centre(0, 0);
    auto d = Make(Dimension::kPointToPoint, {{0, 0}, {3000, 0}, {1500, 500}});
    // Angles are in tenths of a degree, so 900 is a quarter turn. It takes the point 3000, 0 to 0,
    // 3000 and adds to rotation, but leaves the orientation as it was.
    ASSERT_TRUE(d->Rotate(900, &centre, 0));
    EXPECT_EQ(d->orientation, Dimension::kHorizontal);
    EXPECT_EQ(d->rotation, 900);
    EXPECT_EQ(d->GetPointList()[1], AppPoint(0, Mil(3000)));
    // Rotate90, in contrast, swaps the orientation itself, and the text's with it.
    ASSERT_TRUE(d->Rotate90(&centre, 0));
    EXPECT_EQ(d->orientation, Dimension::kVertical);
    EXPECT_EQ(d->textOrientation, Dimension::kVertical);
    d->orientation = Dimension::kDiagonal;
    // Diagonal is neither of the two that swap; a quarter turn makes it horizontal.
    ASSERT_TRUE(d->Rotate90(&centre, 0));
    EXPECT_EQ(d->orientation, Dimension::kHorizontal);

    auto mirrored = Make(Dimension::kPointToPoint, {{0, 0}, {3000, 0}, {1500, 500}});
    ASSERT_TRUE(mirrored->Flip(&centre, 0));
    ASSERT_TRUE(mirrored->Rotate(900, &centre, 0));
    // On a flipped dimension the angle runs the other way, and the result is kept from 0 upwards:
    // 3600 less 900 is 2700.
    EXPECT_EQ(mirrored->rotation, 2700);

    {
        test::AssertRecorder rec;
        // A full turn of 3600 is out of range and raises an assertion, so callers must reduce the
        // angle first. The recorder has to exist before the call.
        d->Rotate(3600, &centre, 0);
        EXPECT_TRUE(rec.Raised("cmn/Dimensin"));
    }

    auto angular = Make(Dimension::kAngular, {{0, 0}, {3000, 0}, {0, 3000}, {1414, 1414}});
    ASSERT_TRUE(angular->Flip(&centre, 0));
    // Mirroring takes 3000, 0 to -3000, 0 and leaves 0, 3000 in place; the two leg points then
    // change places. Without that swap the angle would be measured in the opposite direction.
    EXPECT_EQ(angular->GetPointList()[1], AppPoint(0, Mil(3000)));
    EXPECT_EQ(angular->GetPointList()[2], AppPoint(-Mil(3000), 0));
    EXPECT_EQ(angular->GetFlipped(), 1);
    // A second flip mirrors and swaps again, which brings back the first points and clears the
    // flag.
    ASSERT_TRUE(angular->Flip(&centre, 0));
    EXPECT_EQ(angular->GetPointList()[1], AppPoint(Mil(3000), 0));
    EXPECT_EQ(angular->GetFlipped(), 0);
}

TEST_F(DimensionGraphicsTest, MovesWholeOrByOnePoint) {
    auto d = Make(Dimension::kPointToPoint, {{0, 0}, {3000, 0}, {1500, 500}});
    const AppPoint step(Mil(100), Mil(50));
    // Finishing a move outside the point drag moves the graphics, not the definition points.
    ASSERT_TRUE(d->BeginMove({Mil(1500), Mil(500)}, {}, nullptr));
    ASSERT_TRUE(d->CompleteMove({Mil(1500), Mil(500)}, step, nullptr));
    EXPECT_EQ(d->GetPointList()[0], AppPoint(0, 0));
    // The step is kept in the reference point, which started at 0, 0; the definition points do not
    // show the move.
    EXPECT_EQ(d->referencePoint, step);

    // A baseline of five points has handles on its text positions; the second moves point 4.
    auto baseline =
        Make(Dimension::kBaseline, {{0, 0}, {2000, 0}, {1000, 500}, {4000, 0}, {2000, 1000}});
    // Asking with true puts the handles into the design, one for each text position: points 2 and
    // 4.
    ASSERT_TRUE(baseline->CanEditHandles(true));
    ASSERT_NE(scene.design.editHandles, nullptr);
    EXPECT_EQ(scene.design.editHandles->GetCount(), 2);
    const AppPoint grip(Mil(2000), Mil(1000));
    ASSERT_TRUE(baseline->BeginMove(grip, {}, nullptr));
    // The drag mode is static and so shared by all dimensions, while the grabbed point is kept in
    // the object. Grabbing a handle sets both.
    EXPECT_EQ(Dimension::GetPointDragMode(), 1);
    EXPECT_EQ(baseline->grabbedPoint, 4);
    // The handles are ended with false before EndMove, and the drag still finishes as a point
    // drag.
    ASSERT_TRUE(baseline->CanEditHandles(false));
    ASSERT_TRUE(baseline->EndMove(grip, {0, Mil(300)}, nullptr));
    // The grabbed point moves by the step, from 1000 to 1300 mil in y, and EndMove sets the shared
    // mode back to 0.
    EXPECT_EQ(baseline->GetPointList()[4], AppPoint(Mil(2000), Mil(1300)));
    EXPECT_EQ(Dimension::GetPointDragMode(), 0);

    // A datum's handle moves only across its orientation.
    auto datum = Make(Dimension::kDatum, {{0, 0}, {0, -1000}, {2000, 0}});
    ASSERT_TRUE(datum->CanEditHandles(true));
    ASSERT_TRUE(datum->BeginMove({0, -Mil(1000)}, {}, nullptr));
    ASSERT_TRUE(datum->CanEditHandles(false));
    ASSERT_TRUE(datum->EndMove({0, -Mil(1000)}, {Mil(700), Mil(200)}, nullptr));
    // Of the step 700, 200 the x part is dropped: -1000 plus 200 gives -800, and x stays 0.
    EXPECT_EQ(datum->GetPointList()[1], AppPoint(0, -Mil(800)));
    // Static state outlives the fixture, so it is cleared here to keep a point drag from carrying
    // over into the next test.
    Dimension::ResetPointDragMode();
}

}  // namespace
