// The placement and library sections: components grouped into images and placed, their
// placement rules, the pins, conductors and padstacks of the images.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/Pcb/dsn/DsnFixture.h"

namespace dsntest {
namespace {

// Builds small boards around a two-pin component, exports each to text and checks the placement
// and library sections against literal excerpts. The fixture lays down the outline, the
// rectangular pad style and the component that its tests share, and its helper makes a part that
// is still off the board. A test alters such parts, adds them, exports once and then searches the
// resulting string. Positions go in as mil and come out as millimetres, so 500 mil is expected as
// 12.7.
class DSNImageTest : public DsnBoard {
protected:
    DSNImageTest() {
        AddOutline(0, 0, 4000, 3000);
        pad = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kRect, 60, 40, 30);
        res = Define("RES", 2);
    }
    // Make leaves the part off the board, so the caller can turn, flip or extend it first and must
    // then pass it to Add. Parts that differ in the footprint name get separate images, even with
    // the same pads.
    Pattern* Resistor(const char* refDes, double x, double y, const char* footprint = "R0805") {
        return Make(res, footprint, refDes, P(x, y), pad, {P(0, 0), P(100, 0)});
    }
    const PadViaStyle* pad = nullptr;
    const Cmponent* res = nullptr;
};

TEST_F(DSNImageTest, ComponentsShareAnImageWhenTheirGeometryIsTheSameUpright) {
    Add(Resistor("R1", 500, 500));
    Pattern* turned = Resistor("R2", 1000, 500);
    // The angle is in tenths of a degree: 900 comes out as 90 in the place line, while the image
    // stays the upright one that R1 uses.
    turned->Rotate(900, nullptr, 0);
    Add(turned);
    Add(Resistor("R3", 1500, 500, "R1206"));
    Pattern* marked = Resistor("R4", 2000, 500);
    AddRule(*marked->GetAttrMgr(), Pattern::Attr14535, "Top Assy");
    Add(marked);
    Pattern* back = Resistor("R5", 2500, 500);
    back->Flip(nullptr, 0);
    Add(back);
    const std::string text = Exported();
    const std::string shared = ImageOf(text, "R1");
    EXPECT_EQ(shared, ImageOf(text, "R2"));
    EXPECT_EQ(shared, ImageOf(text, "R5"));
    // A set drops duplicates and order, so this demands three different images named RES_1 to
    // RES_3 without saying which part has which.
    const std::set<std::string> images = {shared, ImageOf(text, "R3"), ImageOf(text, "R4")};
    EXPECT_EQ((std::set<std::string>{"RES_1", "RES_2", "RES_3"}), images);
    EXPECT_NE(std::string::npos, text.find("(place R1 12.7 12.7 front 0\n"));
    EXPECT_NE(std::string::npos, text.find("(place R2 25.4 12.7 front 90\n"));
    // For the flipped part the sign belongs to the expected angle, so zero reads -0.
    EXPECT_NE(std::string::npos, text.find("(place R5 63.5 12.7 back -0\n"));
    for (const char* image : {"(image RES_1\n", "(image RES_2\n", "(image RES_3\n"}) {
        EXPECT_NE(std::string::npos, text.find(image)) << image;
    }
}

TEST_F(DSNImageTest, PlacementRulesPropertiesAndLockFollowTheAttributes) {
    Pattern* part = Add(Resistor("R1", 500, 500));
    AttrMgr& attrs = *part->GetAttrMgr();
    AddRule(attrs, 14665, "sideways");  // an unknown side still writes its rule
    AddRule(attrs, 14662, "no");
    AddRule(attrs, 14663, "0 90");
    AddRule(attrs, 14664, "0 45");  // not a right angle: nothing
    AddRule(attrs, 14673, "10mil");
    AddRule(attrs, 14533, "50mil");
    AddRule(attrs, 14660, "100mil");  // replaces the height above
    AddRule(attrs, 14666, "1");       // display unit mil
    AddRule(attrs, 14667, "Large");
    Pattern* fixed = Add(Resistor("R2", 1000, 500));
    fixed->SetFixed(DrawObj::kFixed);
    Pattern* unlocked = Add(Resistor("R3", 1500, 500));
    unlocked->SetFixed(DrawObj::kFixed);
    // R3 is fixed like R2, but this attribute outranks the flag: its place block stays empty where
    // R2 has a lock_type.
    AddRule(*unlocked->GetAttrMgr(), 14661, "no");
    const std::string text = Exported();
    // The block is matched whole, so an extra permit_orient line from 0 45 would break the match.
    // The height is 100 mil, 2.54 mm, and not the earlier 50 mil, 1.27 mm; the plain 1 is read as
    // 1 mil and gives 0.0254.
    EXPECT_NE(std::string::npos,
              text.find("  (place R1 12.7 12.7 front 0\n"
                        "   (place_rule\n"
                        "    (permit_side )\n"
                        "    (opposite_side off\n"
                        "     (type large_large large_small small_small)\n"
                        "    )\n"
                        "    (permit_orient 0 90 (side front))\n"
                        "    (spacing 0.254 (type pin_area) (side back))\n"
                        "   )\n"
                        "   (property\n"
                        "    (height 2.54)\n"
                        "    (power_dissipation 0.0254)\n"
                        "    (type large)\n"
                        "   )\n"
                        "  )\n"))
        << Block(text, "(placement");
    EXPECT_NE(std::string::npos,
              text.find("  (place R2 25.4 12.7 front 0\n   (lock_type position)\n  )\n"));
    EXPECT_NE(std::string::npos, text.find("  (place R3 38.1 12.7 front 0\n  )\n"));
}

TEST_F(DSNImageTest, PinsWithoutALibraryPinAreNumberedPerImageAndTheNetsNameThemSo) {
    // Four pads on a component of two pins; the counter starts again in the next image.
    Pattern* wide = Make(res, "QUAD", "Q1", P(500, 500), pad,
                         {P(0, 0), P(100, 0), P(200, 0), P(300, 0)});
    wide->Pads()[1]->rotation = 1;
    Add(wide);
    Pattern* also = Place(res, "TRIO", "Q2", P(500, 1500), pad, {P(0, 0), P(100, 0), P(200, 0)});
    PcbNet& net = AddNet("SIG");
    // Index 3 is the fourth pad. The component's two pins name the first two, so this one is
    // MiscPinDes2, while index 2 of the other part is its first extra pad, MiscPinDes1.
    EXPECT_TRUE(net.AddNode(wide->Pads()[3]));
    EXPECT_TRUE(net.AddNode(also->Pads()[2]));
    const std::string text = Exported();
    const std::string quad = Block(text, "(image " + ImageOf(text, "Q1") + "\n");
    EXPECT_TRUE(HasLine(quad, "(pin P60 1 0.0 0.0)")) << quad;
    EXPECT_TRUE(HasLine(quad, "(pin P60 2 2.54 0.0 (rotate 0.1))")) << quad;
    EXPECT_TRUE(HasLine(quad, "(pin P60 MiscPinDes1 5.08 0.0)")) << quad;
    EXPECT_TRUE(HasLine(quad, "(pin P60 MiscPinDes2 7.62 0.0)")) << quad;
    EXPECT_TRUE(HasLine(Block(text, "(image " + ImageOf(text, "Q2") + "\n"),
                        "(pin P60 MiscPinDes1 5.08 0.0)"));
    EXPECT_TRUE(HasLine(text, "(pins Q2-MiscPinDes1 Q1-MiscPinDes2)")) << Block(text, "(net SIG");
}

TEST_F(DSNImageTest, ArcsOfImagesAreQuarterArcsOrStepsOfPiOver32) {
    Pattern* part = Resistor("R1", 500, 500);
    auto* circle = MorvelArc::MorvelArcFromArc(Mil(550), Mil(600), Mil(50), 0, 0, Mil(8));
    circle->SetLayer(PcbLayerMgr::kTop);
    part->AddItem(circle);
    // This arc also spans 90 degrees, but from 45 to 135, so it crosses a quadrant boundary and is
    // expected as a stepped path, not as a qarc.
    auto* bend = MorvelArc::MorvelArcFromArc(Mil(550), Mil(600), Mil(100), 450, 1350, Mil(8));
    bend->SetLayer(PcbLayerMgr::kTop);
    part->AddItem(bend);
    Add(part);
    const std::string text = Exported();
    const std::string image = Block(text, "(image RES_1");
    size_t quarters = 0;
    for (size_t at = image.find("(qarc Top 0.2032\n"); at != std::string::npos;
         at = image.find("(qarc Top 0.2032\n", at + 1)) {
        ++quarters;
    }
    EXPECT_EQ(4u, quarters) << image;
    // Relative to the part at 500, 500 the centre is 50, 100 mil, or 1.27, 2.54 mm. With a radius
    // of 1.27 the first quarter runs from 2.54, 2.54 to 1.27, 3.81, and the centre comes last.
    EXPECT_NE(std::string::npos, image.find("(qarc Top 0.2032\n    2.54 2.54 1.27 3.81 1.27 2.54\n"))
        << image;
    // From 45 to 135 degrees at 5.625 degree steps: 17 points, its exact ends first and last.
    const std::string path = Block(image, "(path Top 0.2032");
    std::istringstream points(path.substr(path.find('\n')));
    std::vector<double> values;
    for (std::string word; points >> word;) {
        // The closing parenthesis stands as a word of its own, and std::stod would throw on it.
        if (word != ")") {
            values.push_back(std::stod(word));
        }
    }
    ASSERT_EQ(34u, values.size()) << path;
    const AppArc& geometry = bend->GetAppArc();
    EXPECT_EQ(DSNOutput::Length(geometry.startPoint.x - Mil(500)), DSNExporter::FormatMm(values[0]));
    EXPECT_EQ(DSNOutput::Length(geometry.endPoint.y - Mil(500)), DSNExporter::FormatMm(values[33]));
    EXPECT_TRUE(HasLine(image, "(attr fanout)"));
}

TEST_F(DSNImageTest, PadstacksDescribeEachShapeOnTheCopperLayers) {
    Add(Resistor("R1", 500, 500));
    StyleObj* rounded = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    auto* style = static_cast<PadViaStyle*>(rounded);
    ASSERT_TRUE(style->Create("ROUNDED", "ROUNDED", 0, false, 0, 0, true));
    // 100 by 60 database units on Top, a circle of 50 mil on Bottom.
    style->SetLayerShape(PcbLayerMgr::kTop, PadShape::kRoundRect, 100, 60, 0, false, nullptr);
    style->SetLayerShape(PcbLayerMgr::kBottom, PadShape::kEllipse, Mil(50), Mil(50), 0, false,
                         nullptr);
    ASSERT_TRUE(design.GetPadStyles().AddStyle(rounded));
    auto* free = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), P(2000, 2000), 0);
    free->SetFlipped(1);
    Add(free);
    AddStyle(ObjKind::kPadStyle, "UNUSED", PadShape::kEllipse, 50, 50, 25);
    AddStyle(ObjKind::kViaStyle, "VUNUSED", PadShape::kEllipse, 30, 30, 12);
    const std::string text = Exported();
    EXPECT_NE(std::string::npos,
              text.find(" (padstack P60\n  (shape\n   (rect Top -0.762 -0.508 0.762 0.508)\n  )\n"))
        << Block(text, "(padstack P60");
    // Sides of 0.001 and 0.0006 mm give a stroke of 0.0003, half the shorter side. Its centre line
    // lies 0.00015 inside the edges, at 0.0005 - 0.00015 = 0.00035 across and 0.0003 - 0.00015 =
    // 0.00015 up. Finding it on Top shows that the unflipped padstack is written too, though the
    // pad that uses the style is flipped.
    EXPECT_NE(std::string::npos,
              text.find("(path Top 0.0003 -0.00035 -0.00015 0.00035 -0.00015 0.00035 0.00015 "
                        "-0.00035 0.00015 -0.00035 -0.00015 -0.0002 0.0 0.0002 0.0)\n"))
        << Block(text, "(padstack ROUNDED");
    // Flipping swaps the layers: the 50 mil circle of Bottom, 1.27 mm, is now on Top and the
    // rounded path on Bottom.
    const std::string flipped = Block(text, "(padstack flipped__ROUNDED");
    EXPECT_TRUE(HasLine(flipped, "(circle Top 1.27)")) << flipped;
    EXPECT_NE(std::string::npos, flipped.find("(path Bottom 0.0003 ")) << flipped;
    // An unused pad style is left out, whereas an unused via style still gets its padstack.
    EXPECT_EQ(std::string::npos, text.find("(padstack UNUSED"));
    EXPECT_NE(std::string::npos, text.find("(padstack VUNUSED"));
}

}  // namespace
}  // namespace dsntest
