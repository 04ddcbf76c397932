// The interchange reader's services: unit scaling, messages written once, text styles, and
// arcs, circles, rectangles and texts made into design primitives; a new reader starting from
// fresh settings.
#include "cmn/interchange/WrafIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

namespace fs = std::filesystem;

// The text scene with the strings of the board viewer's module beside its own.
class WrafReaderServices : public testing::Test {
protected:
    // Copies the built module's strings into the scene's for each id from 0 to 65535, but only
    // where the scene has none, so the scene's own strings win over the built ones. The members
    // are already constructed when this body runs, in the order they are declared.
    WrafReaderServices() {
        for (uint32_t id = 0; id < 65536; ++id) {
            const std::string* text = built.Module().FindString(id);
            if (text != nullptr && scene.strings.Module().FindString(id) == nullptr) {
                scene.strings.Module().SetString(id, *text);
            }
        }
        // The unit record is put in place by the fixture because the scaling tests reach the unit
        // code through it; as created, it stands for mils.
        reader.environment.dbUnit = std::make_unique<Wraf_DBunit>();
    }
    // The count of rectangle sides is static and outlives the reader. Without the reset, a test
    // that stopped halfway round a rectangle would make the next one begin at a later side.
    ~WrafReaderServices() override { WrafReader::ResetRectangleSides(); }

    test::ScopedBuiltResourceModule built{"Brasca"};
    test::TextScene scene;
    WrafReader reader{kWrafBoardMode, 1.0};
};

TEST_F(WrafReaderServices, ValuesScaleFromMilsOrHundredthsOfAMillimetre) {
    // One mil is 2540 database units, so 10 gives 25400 and 1.5 gives 3810. With unit code 2 a
    // value is a hundredth of a millimetre, or 1000 units, and the unit factor multiplies on top
    // of that.
    EXPECT_EQ(reader.ScaleValue(10.0), 25400);
    EXPECT_EQ(reader.ScaleValue(1.5), 3810);
    EXPECT_EQ(reader.ScaleValue(-1.5), -3810);
    reader.environment.dbUnit->unitCode = 2;
    EXPECT_EQ(reader.ScaleValue(10.0), 10000);
    reader.unitFactor = 10.0;
    EXPECT_EQ(reader.ScaleValue(1.0), 10000);
}

TEST_F(WrafReaderServices, AValueNoCoordinateHoldsFailsInsteadOfWrapping) {
    // 845467 * 2540 = 2147486180 is just past the int32 maximum of 2147483647, while 845466 * 2540
    // = 2147483640 below still fits. The empty result has to be checked before the value is used.
    for (const double value : {1e30, -1e30, 845467.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(reader.ScaleValue(value).has_value()) << value;
    }
    EXPECT_EQ(reader.ScaleValue(845466.0), 2147483640);
    Wraf_Arc far;
    far.centre = {1e30, 0};
    far.start = {1, 1};
    far.end = {2, 2};
    // A coordinate that cannot be scaled makes the whole arc fail, and the caller gets null.
    EXPECT_EQ(reader.ArcFrom(far, 100), nullptr);
}

TEST_F(WrafReaderServices, AMessageIsWrittenAndCountedOncePerText) {
    const fs::path log = fs::temp_directory_path() / "wraf-reader-log.txt";
    ASSERT_TRUE(reader.log.Open(log.string().c_str(), PagedReportWriter::kModeCreate, nullptr, true));
    for (int32_t i = 0; i < 3; ++i) {
        reader.Message(5483, {4, "a.xrf"});
    }
    reader.Message(5483, {5, "a.xrf"});
    reader.Message(5492, {"R1", "R1_1", "1", "2"});
    // The log is closed before it is read back, so that all of its text has reached the file.
    reader.log.Close(false);
    EXPECT_EQ(reader.errorCount, 2);
    EXPECT_EQ(reader.warningCount, 1);
    std::ifstream in(log);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // Counts every place where the line occurs, going on one character after each find, so a
    // message written twice would show as 2.
    auto times = [&](const std::string& line) {
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(times("Line 4 of a.xrf: an entry number above 0 is expected.\r\n"), 1u) << text;
    EXPECT_EQ(times("Line 5 of a.xrf: an entry number above 0 is expected.\r\n"), 1u) << text;
    EXPECT_EQ(times("The name R1 appears twice: it is renamed R1_1 (entry 1, 2).\r\n"), 1u);
    fs::remove(log);
}

TEST_F(WrafReaderServices, TextStylesAreNamedByHeightAndWidthAndMadeOnce) {
    const int32_t index = reader.TextStyleFor(254000);
    // Index 0 means that no style was made, which is why it is ruled out before the lookup.
    ASSERT_NE(index, 0);
    auto* style = scene.Style(static_cast<int16_t>(index));
    ASSERT_NE(style, nullptr);
    // The height of 254000 units is 100 mils, and the stroke is a tenth of it: 10 mils or 25400
    // units.
    EXPECT_EQ(style->GetNameString(), "T:H100W10");
    EXPECT_EQ(style->GetStrokeFont()->GetStrokeWidth(), 25400);
    EXPECT_EQ(reader.TextStyleFor(254000), index);
    const int32_t tiny = reader.TextStyleFor(5);
    ASSERT_NE(tiny, 0);
    // A tenth of 5 units is less than one, so the stroke width is held at 1 rather than dropping
    // to 0.
    EXPECT_EQ(scene.Style(static_cast<int16_t>(tiny))->GetStrokeFont()->GetStrokeWidth(), 1);
}

// Heights a few units apart share a name in mils: each takes the next free suffix, and asking
// again in any order answers the style first made for that height.
TEST_F(WrafReaderServices, HeightsSharingANameTakeNumberedStylesAndKeepThem) {
    // All three heights come to 100 when named in whole mils, since 254002 / 2540 is 100.0008. The
    // name alone therefore cannot identify a style; the exact height has to be remembered with it.
    const int32_t heights[] = {254000, 254001, 254002};
    const char* names[] = {"T:H100W10", "T:H100W10 [1]", "T:H100W10 [2]"};
    int32_t indices[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        indices[i] = reader.TextStyleFor(heights[i]);
        ASSERT_NE(indices[i], 0);
        EXPECT_EQ(scene.Style(static_cast<int16_t>(indices[i]))->GetNameString(), names[i]);
    }
    // The order is mixed and repeats one height, so an answer that depended on the most recent
    // style would fail.
    for (const size_t i : {2u, 0u, 1u, 2u}) {
        EXPECT_EQ(reader.TextStyleFor(heights[i]), indices[i]) << names[i];
    }
}

// The kept styles by height must answer every height put, across the table's growth and for
// heights that crowd one probe run, and nothing for the heights never put.
TEST(WrafHeightStyles, AnswersEveryHeightPutAndNoOther) {
    WrafHeightStyles styles;
    // -1 is the answer for a height that was never put. As a key, -1 is an ordinary height and is
    // put below like the others.
    EXPECT_EQ(styles.Find(0), -1);
    std::vector<int32_t> heights = {0, -1, 1, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()};
    // The multiples are positive on one side and negative on the other, so no height comes twice;
    // a repeated one would take the later index and fail the check below.
    for (int32_t i = 1; i <= 3000; ++i) {
        heights.push_back(i * 254);
        heights.push_back(-i * 4096);
    }
    for (size_t i = 0; i < heights.size(); ++i) {
        styles.Put(heights[i], static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < heights.size(); ++i) {
        ASSERT_EQ(styles.Find(heights[i]), static_cast<int32_t>(i)) << heights[i];
    }
    // The absent heights sit right beside stored ones, such as 253 and 255 around 254, or one step
    // past the last multiple.
    for (const int32_t absent : {2, 253, 255, -4095, 3001 * 254}) {
        EXPECT_EQ(styles.Find(absent), -1) << absent;
    }
    // A height put again takes the new style; its neighbour keeps its own (508 is at 7).
    styles.Put(254, 9000);
    EXPECT_EQ(styles.Find(254), 9000);
    EXPECT_EQ(styles.Find(508), 7);
    styles.Clear();
    EXPECT_EQ(styles.Find(254), -1);
    // Style 0 must be kept as a value of its own and not be mistaken for an empty place, here in a
    // table that has just been cleared.
    styles.Put(254, 0);
    EXPECT_EQ(styles.Find(254), 0);
}

TEST_F(WrafReaderServices, ArcsAndCirclesTakeTheirGeometryAndAOneMilWidth) {
    Wraf_Arc arc;
    arc.centre = {0, 0};
    arc.start = {0, 0};
    arc.end = {10, 0};
    // The start is at the centre, which leaves a radius of 0 and no angle to take, so no arc is
    // made.
    EXPECT_EQ(reader.ArcFrom(arc, 100), nullptr);
    arc.start = {10, 0};
    arc.end = {0, -10};
    // From (10, 0) to (0, -10) the arc runs counter-clockwise from 0 to 270 degrees, given as 2700
    // tenths. The second argument is a percentage: 50 halves the radius and the one-mil width
    // alike.
    const auto made = reader.ArcFrom(arc, 100);
    ASSERT_NE(made, nullptr);
    AppPoint centre;
    int32_t radius = 0, start = 0, end = 0, width = 0;
    made->GetArc(&centre, &radius, &start, &end, &width);
    EXPECT_EQ(radius, 25400);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2700);
    EXPECT_EQ(width, 2540);
    const auto half = reader.ArcFrom(arc, 50);
    half->GetArc(&centre, &radius, &start, &end, &width);
    EXPECT_EQ(radius, 12700);
    EXPECT_EQ(width, 1270);

    Wraf_C circle;
    circle.centre = {1, 2};
    circle.radius = 3;
    circle.width = 2;
    const auto full = reader.CircleFrom(circle, 100);
    full->GetArc(&centre, &radius, &start, &end, &width);
    EXPECT_EQ(centre, AppPoint(2540, 5080));
    EXPECT_EQ(radius, 7620);
    // Equal start and end angles stand for the full circle. The circle brings its own width, 2
    // mils or 5080 units.
    EXPECT_EQ(start, end);
    EXPECT_EQ(width, 5080);
}

TEST_F(WrafReaderServices, ARectangleGivesItsFourSidesThenNone) {
    Wraf_R rect;
    rect.first = {0, 0};
    rect.second = {10, 20};
    rect.lineStyle = 2;
    const AppPoint corners[] = {{0, 0}, {25400, 0}, {25400, 50800}, {0, 50800}};
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t side = 0; side < 4; ++side) {
            const auto line = reader.NextRectangleSide(rect, 100);
            // Each call hands out the next side, and the position is kept between calls. The fifth
            // call returns null and starts over, which the second round relies on; a caller has to
            // go on until null before it turns to another rectangle.
            ASSERT_NE(line, nullptr) << side;
            EXPECT_EQ(line->StartPoint(), corners[side]);
            EXPECT_EQ(line->EndPoint(), corners[(side + 1) % 4]);
            EXPECT_EQ(line->GetWidth(), 2540);
            EXPECT_EQ(line->GetPenStyle(), Line::kPenDashed);
        }
        EXPECT_EQ(reader.NextRectangleSide(rect, 100), nullptr);
    }
}

TEST_F(WrafReaderServices, TextsTurnByQuarterTurnsAndMirrorInPlace) {
    Wraf_T text;
    text.text = "U1";
    text.position = {100, 200};
    // The settings are the justification, the mirror flag, the rotation in quarter turns and the
    // size: one quarter turn becomes 900 tenths of a degree, and size 100 selects the 100-mil
    // style.
    text.settings = {9, 0, 1.0, 100.0};
    const auto made = reader.TextFrom(text, 100);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTextString(), "U1");
    EXPECT_EQ(made->GetLocation(), AppPoint(254000, 508000));
    EXPECT_EQ(made->GetJustification(), 9);
    EXPECT_FALSE(made->IsMirrored());
    EXPECT_EQ(made->GetRotation(), 900);
    EXPECT_EQ(scene.Style(static_cast<int16_t>(made->GetStyleIndex()))->GetNameString(),
              "T:H100W10");

    // Mirroring reverses the sense of rotation, so -1 quarter turn comes out as 900. The location
    // is the same as for the plain text.
    text.settings = {0, 1, -1.0, 100.0};
    const auto mirrored = reader.TextFrom(text, 100);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_TRUE(mirrored->IsMirrored());
    EXPECT_EQ(mirrored->GetLocation(), AppPoint(254000, 508000));
    EXPECT_EQ(mirrored->GetRotation(), 900);  // a mirrored text turns the other way
    // A rotation this large cannot be held in tenths of a degree as an int32, and the text is
    // refused as a whole.
    text.settings.rotation = 1e12;
    EXPECT_EQ(reader.TextFrom(text, 100), nullptr);
}

TEST_F(WrafReaderServices, ObjectsOfALayerMoveAndStayInItsIndex) {
    Layer layer(1, 0);
    ASSERT_TRUE(layer.CreateIndex(AppRect(AppRect::kCorners, 0, 0, 1000000, 1000000)));
    for (const int32_t x : {1000, 5000}) {
        ASSERT_TRUE(layer.GetLocator()->Insert(Line::LineFromCoords(x, 1000, x + 100, 1000, 10, 0)));
    }
    EXPECT_TRUE(reader.MoveObjects(&layer, AppPoint(2000, 3000)));
    std::vector<AppPoint> starts;
    layer.GetLocator()->GetTree().ForEachObject(
        [&](DrawObj* object) { starts.push_back(static_cast<Line*>(object)->StartPoint()); });
    // The starts are sorted by x, so this test does not depend on the order in which the tree
    // visits its objects.
    std::sort(starts.begin(), starts.end(),
              [](const AppPoint& a, const AppPoint& b) { return a.x < b.x; });
    EXPECT_EQ(starts, (std::vector<AppPoint>{{3000, 4000}, {7000, 4000}}));
}

// Objects sharing cells come back in the order they had, and the extent is the moved objects'.
TEST_F(WrafReaderServices, MovedObjectsKeepTheirOrderAndTheExtentFollowsThem) {
    Layer layer(1, 0);
    ASSERT_TRUE(layer.CreateIndex(AppRect(AppRect::kCorners, 0, 0, 10000000, 10000000)));
    Locator& index = *layer.GetLocator();
    // Four lines lie close together and are inserted out of x order, so sorting by position would
    // show; the fifth is far away and stretches the extent.
    for (const int32_t x : {1000, 1300, 1100, 1200, 4000000}) {
        ASSERT_TRUE(index.Insert(Line::LineFromCoords(x, 1000, x + 100, 1000 + x / 10, 10, 0)));
    }
    // Collects the object pointers in the order the tree visits them. Comparing pointers also
    // shows that the same objects are moved, not replaced by copies.
    const auto filed = [&index] {
        std::vector<DrawObj*> objects;
        index.GetTree().ForEachObject([&](DrawObj* object) { objects.push_back(object); });
        return objects;
    };
    const std::vector<DrawObj*> before = filed();
    EXPECT_TRUE(reader.MoveObjects(&layer, AppPoint(2000, 3000)));
    EXPECT_EQ(filed(), before);
    // The expected extent is built from the bounds after the move, and the index recomputes its
    // own before the two are compared.
    AppRect moved = before.front()->GetBounds();
    for (const DrawObj* object : before) {
        moved.Union(object->GetBounds());
    }
    EXPECT_EQ(static_cast<Line*>(before.front())->StartPoint(), AppPoint(3000, 4000));
    index.RecomputeExtent();
    EXPECT_EQ(index.GetExtent(), moved);
    // A move by nothing also succeeds and leaves the order alone.
    EXPECT_TRUE(reader.MoveObjects(&layer, AppPoint(0, 0)));
    EXPECT_EQ(filed(), before);
}

TEST_F(WrafReaderServices, ThreeAttributeNamesBecomeTheBoardsAndPinTypesComeFromTheirWords) {
    // The name is rewritten in place and grows from 7 characters to 18, so the buffer has to have
    // room for the longer name and its terminator.
    char name[32] = "padline";
    EXPECT_TRUE(reader.MapAttributeName(name));
    EXPECT_STREQ(name, "Pad-Line Clearance");
    char other[32] = "VALUE";
    // A name with no replacement of its own is kept as it is and still counts as a success.
    EXPECT_TRUE(WrafReader::StandardAttrName(other, sizeof other));
    EXPECT_STREQ(other, "VALUE");
    EXPECT_EQ(WrafReader::PinTypeOf("out"), 2);
    EXPECT_EQ(WrafReader::PinTypeOf("TRI"), 9);
    EXPECT_EQ(WrafReader::PinTypeOf("PASSIVE"), 0);
}

TEST(WrafReaderState, ANewReaderStartsFromFreshSettings) {
    // The settings are shared by all readers, so values left by an earlier read would carry over
    // into the next one if the constructor did not reset them.
    WrafState().lineWidth = 5.0;
    WrafState().layer = 3;
    WrafState().textSize = 40.0;
    // The shared state keeps a pointer to this map, so the map is static and outlives the test
    // body.
    static const WrafLayerMap map;
    WrafState().layerMap = &map;
    const WrafReader reader(kWrafSchematicMode, 1.0);
    WrafReaderState fresh;
    // The mode is the one setting the new reader takes from its argument; everything else must
    // equal the defaults.
    fresh.mode = kWrafSchematicMode;
    EXPECT_TRUE(WrafState() == fresh);
    // Puts the shared settings back, so that the schematic mode does not reach the tests that run
    // afterwards.
    ResetWrafState();
}

}  // namespace
