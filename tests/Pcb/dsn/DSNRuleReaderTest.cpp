// The rule attributes as the router design file reads them, and its number and name forms.
#include "Pcb/dsn/DSNRuleReader.h"

#include <gtest/gtest.h>

#include "Pcb/dsn/DSNExporter.h"
#include "tests/Pcb/dsn/DsnFixture.h"

namespace dsntest {
namespace {

// Feeds texts and attribute lists to the rule reader and numbers and names to the exporter's
// formatters, and compares the results with fixed values. The first two tests call static
// functions on tables of cases and need no board. The later ones build a reader on the fixture's
// layers, styles and design attributes and check how it picks between specific, general and
// default values. What a reader call returns depends on the board at that moment, since some tests
// change it after the reader was built.
TEST(DSNRuleReaderTest, TextsAsEachReaderTakesThem) {
    const struct {
        const char* text;
        int32_t integer;
        bool on;
        const char* side;
        const char* orientation;
        const char* type;
    } cases[] = {
        {"", 0, true, "", "", ""},
        {"  -12abc", -12, true, "", "-1", ""},
        {"+7", 7, true, "", "", ""},
        {"99999999999", INT32_MAX, true, "", "", ""},
        {"off", 0, false, "", "", ""},
        {"Offset", 0, false, "", "", ""},
        {"No", 0, false, "", "", ""},
        {"FALSE", 0, false, "", "", ""},
        {"0", 0, false, "", "0", ""},
        {"on", 0, true, "", "", ""},
        {"yes", 0, true, "", "", ""},
        {"Top", 0, true, "front", "", ""},
        {"UPPER", 0, true, "front", "", ""},
        {"bottom", 0, true, "back", "", ""},
        {"Both", 0, true, "both", "", ""},
        {" horizontal ", 0, true, "", "horizontal", ""},
        {"vert", 0, true, "", "vertical", ""},
        {"any", 0, true, "", "-1", ""},
        {"0 90  180 270", 0, false, "", "0 90 180 270", ""},
        {"90 45", 90, true, "", "", ""},
        {"360", 360, true, "", "", ""},
        {" Large ", 0, true, "", "", "large"},
        {"SMALL", 0, true, "", "", "small"},
        {"dis", 0, true, "", "", "dis"},
        {"Cap", 0, true, "", "", "cap"},
        {"capacitor", 0, true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Reads a leading number and ignores what follows, so "  -12abc" gives -12. Text without a
        // number gives 0, and a value too large stops at INT32_MAX.
        EXPECT_EQ(c.integer, DSNRuleReader::IntFromText(c.text));
        // Anything counts as on, the empty text included, unless it starts like a word for off or
        // its number is 0. So "Offset" is off and "360" is on.
        EXPECT_EQ(c.on, DSNRuleReader::BoolFromText(c.text));
        EXPECT_EQ(c.side, DSNRuleReader::SideFromText(c.text));
        // One angle that is not 0, 90, 180 or 270 empties the whole list, as "90 45" shows; 360 is
        // refused as well. Runs of blanks shrink to one.
        EXPECT_EQ(c.orientation, DSNRuleReader::OrientFromText(c.text));
        // The whole word must match once outer blanks and case are set aside: "Cap" is taken,
        // "capacitor" is not.
        EXPECT_EQ(c.type, DSNRuleReader::ComponentTypeFromText(c.text));
    }
}

TEST(DSNRuleReaderTest, MillimetresAndNamesAsTheFileWritesThem) {
    const struct {
        double mm;
        const char* text;
    } numbers[] = {{0.3048, "0.3048"}, {1.0, "1.0"},      {0.0, "0.0"},
                   {-2.54, "-2.54"},   {12.000004, "12.0"}, {0.000005, "0.00001"},
                   {1234.5, "1234.5"}, {-0.25, "-0.25"}};
    // Five decimals are kept and trailing zeros dropped, except one after the point: 12.000004
    // gives 12.0, while 0.000005 rounds up to 0.00001.
    for (const auto& n : numbers) {
        EXPECT_EQ(n.text, DSNExporter::FormatMm(n.mm)) << n.mm;
    }
    // Database lengths take their digits from the integer, as the number format gives them.
    for (const int64_t units : {int64_t{0}, int64_t{5}, int64_t{-5}, int64_t{30480}, int64_t{-254000},
                                int64_t{100000}, int64_t{123456789}, int64_t{-2147483648},
                                int64_t{4000000000}}) {
        // One unit is 0.00001 mm, so 30480 is 0.3048. The last value, 4000000000, does not fit in
        // 32 bits and checks that Length works in 64.
        EXPECT_EQ(DSNExporter::FormatMm(static_cast<double>(units) * 0.00001),
                  DSNOutput::Length(units))
            << units;
    }
    const struct {
        const char* name;
        const char* quoted;
    } names[] = {{"GND", "GND"},
                 {"A B", "A\x1F" "B"},
                 {"O'NEIL", "O\x1ENEIL"},
                 {"V(CC) 1", "'V(CC)\x1F" "1'"},
                 {"(Default)", "'(Default)'"}};
    // A blank becomes 0x1F and an apostrophe 0x1E; quotes are added only around names with
    // parentheses. The expected literals are split after \x1F where a hex digit follows, because B
    // or 1 would otherwise be read as part of the escape.
    for (const auto& n : names) {
        EXPECT_EQ(n.quoted, DSNExporter::QuoteName(n.name)) << n.name;
    }
    // Texts the file carries unchanged keep their blanks unless they would break the nesting.
    EXPECT_EQ("U1-1 U2-3", DSNExporter::GuardText("U1-1 U2-3"));
    EXPECT_EQ("'a(b\x1F" "c'", DSNExporter::GuardText("a(b c"));
}

// Uses the board without an outline, as these tests read rules and export nothing.
class DSNClearanceTest : public DsnBoard {};

TEST_F(DSNClearanceTest, OverridesWinAndLayersFallBackToTheDesignDefault) {
    const DSNRuleReader reader(&Layers(), &design.GetPadStyles(), &design.GetViaStyles(),
                               design.GetAttrMgr());
    AttrMgr list;
    AddRule(list, 14554, "10mil");   // pad to pad: pin_pin, pin_smd, smd_smd
    AddRule(list, 14556, "0mil");    // line to line: not above 0, so not taken
    AddRule(list, 14598, "12mil");   // pin_smd's own
    AddRule(list, 14608, "-3mil");   // via_via's own, not above 0
    const DSNClearanceSet set = reader.ReadClearanceSet(&list);
    const float mil = 0.0254F;
    EXPECT_FLOAT_EQ(10 * mil, set[static_cast<size_t>(DSNClearance::kPinPin)]);
    // The specific 12 mil beats the general pad to pad value of 10 mil, which still fills the two
    // entries beside it.
    EXPECT_FLOAT_EQ(12 * mil, set[static_cast<size_t>(DSNClearance::kPinSmd)]);
    EXPECT_FLOAT_EQ(10 * mil, set[static_cast<size_t>(DSNClearance::kSmdSmd)]);
    // With no value above 0 to take and no layer passed in, the entry stays 0.
    EXPECT_EQ(0.0F, set[static_cast<size_t>(DSNClearance::kWireWire)]);
    EXPECT_EQ(0.0F, set[static_cast<size_t>(DSNClearance::kViaVia)]);

    // A layer's own clearances, else the design's default one.
    PcbLayer& top = *Layers().GetPcbLayer(PcbLayerMgr::kTop);
    top.SetClearanceC(Mil(6));
    const DSNClearanceSet own = reader.ReadClearanceSet(&top.GetRules(), &top);
    EXPECT_FLOAT_EQ(6 * mil, own[static_cast<size_t>(DSNClearance::kWireWire)]);
    EXPECT_FLOAT_EQ(12 * mil, own[static_cast<size_t>(DSNClearance::kPinPin)]);
    PcbLayer bare;
    // The design default is changed after the reader was built, and the next call already sees it.
    // The attribute has to exist in the design, since the result of FindById is used directly.
    design.GetAttrMgr()->FindById(PcbLayer::kDefaultClearanceId)->SetValue("9mil");
    EXPECT_FLOAT_EQ(9 * mil, reader.ReadClearanceSet(&bare.GetRules(), &bare)[0]);
}

TEST_F(DSNClearanceTest, LayerAndViaReadersNameWhatTheBoardHas) {
    const DSNRuleReader reader(&Layers(), &design.GetPadStyles(), &design.GetViaStyles(),
                               design.GetAttrMgr());
    AddStyle(ObjKind::kViaStyle, "V20", PadShape::kEllipse, 20, 20, 10);
    AddStyle(ObjKind::kPadStyle, "SHARED", PadShape::kEllipse, 50, 50, 30);
    // The name differs from the pad style's only in case, which still counts as a clash and earns
    // the CCTVIA_ prefix below.
    AddStyle(ObjKind::kViaStyle, "shared", PadShape::kEllipse, 30, 30, 12);
    AttrMgr list;
    AddRule(list, 14647, "top silk");
    AddRule(list, 14649, "Top  Bottom");
    AddRule(list, 14650, "v20");
    AddRule(list, 14651, "Top Board");
    AddRule(list, 14652, "SHARED");
    std::string text;
    const PcbLayer* layer = nullptr;
    EXPECT_TRUE(reader.ReadLayerAttr(&list, 14647, kDSNNonSignalLayers, text, &layer));
    EXPECT_EQ(PcbLayerMgr::kTopSilk, layer->GetNumber());
    // The same attribute fails when only signal layers are allowed, although the layer exists.
    EXPECT_FALSE(reader.ReadLayerAttr(&list, 14647, kDSNSignalLayers, text));
    EXPECT_TRUE(reader.ReadLayerListAttr(&list, 14649, kDSNSignalLayers, text));
    EXPECT_EQ("Top Bottom", text);
    // One name of a layer of another type empties the list.
    EXPECT_FALSE(reader.ReadLayerListAttr(&list, 14651, kDSNSignalLayers, text));
    EXPECT_TRUE(reader.ReadViaStyleAttr(&list, 14650, text));
    // The text returned is the style's own spelling, not the v20 of the attribute.
    EXPECT_EQ("V20", text);
    EXPECT_TRUE(reader.ReadViaStyleAttr(&list, 14652, text));
    EXPECT_EQ("CCTVIA_shared", text);
    int32_t count = 0;
    EXPECT_FALSE(DSNRuleReader::ReadIntAttr(&list, 14625, count));
    // A missing attribute does not leave the caller's value alone: the 0 set above is overwritten
    // with -1.
    EXPECT_EQ(-1, count);
}

}  // namespace
}  // namespace dsntest
