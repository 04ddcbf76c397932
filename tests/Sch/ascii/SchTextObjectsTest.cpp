// The drawing objects of a schematic text file: what each builder keeps, drops or warns about,
// and which of its faults end the read.
#include <gtest/gtest.h>

#include <memory>

#include "Sch/ascii/SchTextObjects.h"
#include "Sch/nets/BusNet.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Wire.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/text/MorvText.h"
#include "etc/ascii/TextBoardValues.h"
#include "tests/Sch/ascii/SchTextPlacingFixture.h"

namespace {

using schtext::SchTextPlacingTest;

// Checks what each drawing object builder makes of good, odd and faulty values. The helpers fill
// the value structures, call a builder and take over the object it hands up, while the member
// ended keeps whether the builder's answer stops the read. Two outcomes are thus separate: no
// object may be built although the read goes on, and an object may be kept although a later step
// stops it. For lines that later step is TextLineEndsRead, which is asked after the line is built,
// so the order of calls matters in those tests.
class SchTextObjectsTest : public SchTextPlacingTest {
protected:
    std::unique_ptr<SchLine> Line(AppPoint* a, AppPoint* b, const char* net = nullptr,
                                  bool inLibrary = false) {
        TextSchLineValues values;
        values.first.reset(a);
        values.second.reset(b);
        // Null stands for a line without a net, which differs from a line whose net name is
        // unknown.
        values.netName.reset(net != nullptr ? Text(net) : nullptr);
        SchLine* line = nullptr;
        // Builders answer true to go on, so the answer is turned round here as it is in Made.
        ended = !BuildLine(values, inLibrary, line);
        return std::unique_ptr<SchLine>(line);
    }
    // What a builder handed up; ended says whether its answer ends the read. By reference:
    // the builder that fills it is another argument of the same call.
    template <typename T>
    std::unique_ptr<T> Made(bool answer, T* const& built) {
        ended = !answer;
        return std::unique_ptr<T>(built);
    }
    static MorvelText* Label(const char* text) {
        // Starts from the wire's own label style, so that a test meets no style warning it did not
        // ask for.
        auto* label = new MorvelText(Wire::kLabelStyle);
        if (text != nullptr) {
            label->SetText(text);
        }
        label->SetLocation(AppPoint(1500 * kMil, 1100 * kMil));
        return label;
    }
    std::unique_ptr<DrawObj> Table(int32_t type, TextTableInfo* info, int32_t groups = 1,
                                   int32_t sheetOnly = 0) {
        TextSchTableValues values;
        values.type = type;
        values.position.reset(Pt(1000, 1000));
        values.title.reset(Text("T"));
        // The structure holds a plain pointer to the block, and it stays the helper's to free. It
        // may be deleted only after BuildTable has returned, and a null block is fine for the
        // delete.
        values.info = info;
        values.majorColumns = groups;
        values.sheetOnlyNets = sheetOnly;
        DrawObj* table = nullptr;
        std::unique_ptr<DrawObj> made = Made(BuildTable(values, table), table);
        delete info;
        return made;
    }
    static TextTableInfo* PowerInfo(int32_t allPins, int32_t allComponents, const char* prefix) {
        auto* info = new TextTableInfo();
        info->count = -1;
        // The shared field first carries the ALLPINS flag for a power table. A note table uses the
        // same field for its own value, so its meaning depends on the table type.
        info->first = allPins;
        info->allComponents = allComponents;
        info->prefix = prefix;
        return info;
    }
    bool ended = false;
};

TEST_F(SchTextObjectsTest, LineOfEqualPointsIsDroppedAndItsWireBuildsNothing) {
    EXPECT_EQ(Line(Pt(1000, 1000), Pt(1000, 1000)), nullptr);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Logged(kTextEqualLineEnds));
    Wire* wire = nullptr;
    // The dropped line reaches the wire's step as null. It must be accepted quietly, label
    // included, because the fault was already reported for the line.
    EXPECT_EQ(Made(BuildWire(nullptr, 1, Label(nullptr), wire), wire), nullptr);
    EXPECT_FALSE(ended);
    EXPECT_EQ(Errors(), 0);
    // Equal ends lose the line but not the rest of the file: neither the builder nor this later
    // step stops the read.
    EXPECT_FALSE(TextLineEndsRead());
}

TEST_F(SchTextObjectsTest, LineNetsByNameAndTheirFaults) {
    const int32_t clk = test::SchSheetBuilder::NetId("CLK");
    std::unique_ptr<SchLine> known = Line(Pt(1000, 1000), Pt(2000, 1000), "CLK");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->GetNetIndex(), clk);
    // The helper sets no width, so this is the width a line gets by default.
    EXPECT_EQ(known->GetWidth(), 25400);
    EXPECT_FALSE(TextLineEndsRead());

    // Library lines carry no net: the name is warned about and left.
    std::unique_ptr<SchLine> inLibrary = Line(Pt(1000, 1000), Pt(2000, 1000), "CLK", true);
    EXPECT_EQ(inLibrary->GetNetIndex(), 0);
    EXPECT_TRUE(Logged(kTextLibraryLineNet));
    EXPECT_EQ(Errors(), 0);

    // An unknown net keeps the line without net, and the line's action then ends the read.
    std::unique_ptr<SchLine> unknown = Line(Pt(1000, 1000), Pt(2000, 1000), "NOPE");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetNetIndex(), 0);
    EXPECT_TRUE(Logged(kTextLineNetUnknown));
    // BuildLine itself went on and handed up a line; the stop comes from here. Checking only the
    // builder's answer would miss it.
    EXPECT_TRUE(TextLineEndsRead());
}

TEST_F(SchTextObjectsTest, WireTakesTheLineAndItsLabelShowsTheNetName) {
    const int32_t data = test::SchSheetBuilder::NetId("DATA");
    Wire* built = nullptr;
    std::unique_ptr<Wire> wire =
        Made(BuildWire(Line(Pt(1000, 1000), Pt(2000, 1000), "DATA").release(), 1,
                       Label("ignored"), built),
             built);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetKind(), ObjKind::kWire);
    EXPECT_EQ(wire->GetNetIndex(), data);
    ASSERT_NE(wire->GetLabel(), nullptr);
    // The label's own text is reported and replaced by the net name, so what the wire shows cannot
    // differ from the net it is on.
    EXPECT_EQ(wire->GetLabel()->GetTextString(), "DATA");
    EXPECT_EQ(wire->GetLabelShown(), 1);
    EXPECT_TRUE(Logged(kTextLabelHoldsText));
    EXPECT_FALSE(Logged(kTextLabelStyle));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextObjectsTest, BusNamesDifferingInCaseShareOneBusNet) {
    Wire* built = nullptr;
    std::unique_ptr<Wire> first =
        Made(BuildBus(Text("ADDR[0:7]"), Pt(1000, 2000), Pt(3000, 2000), 0, nullptr, built), built);
    // built is used again for this wire. That is harmless because first already owns the earlier
    // object, and Made reads the variable only after the builder has filled it.
    std::unique_ptr<Wire> second =
        Made(BuildBus(Text("addr[0:7]"), Pt(3000, 2000), Pt(3000, 4000), 0, nullptr, built), built);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetKind(), ObjKind::kBus);
    EXPECT_EQ(first->GetWidth(), Wire::kBusWidth);
    EXPECT_NE(first->GetNetIndex(), 0);
    // Sharing the index is what joins the two segments; a second bus net for the lower case
    // spelling would split the bus. The index must also differ from 0, the value for no net.
    EXPECT_EQ(first->GetNetIndex(), second->GetNetIndex());
    BusNet* bus = Nets().FindBusNetByName("ADDR[0:7]");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->GetIndex(), first->GetNetIndex());
    // DISPNAME without a TEXT keeps the label's default.
    EXPECT_EQ(first->GetLabelShown(), 0);
}

TEST_F(SchTextObjectsTest, PortOfAnUnknownNetIsKeptWithoutNetOrMessage) {
    const int32_t vcc = test::SchSheetBuilder::NetId("VCC");
    struct Case {
        const char* net;
        int32_t rotation;
        int32_t netIndex;
    };
    // An unknown net and no net at all give the same port, with index 0. A line naming an unknown
    // net is logged and ends the read, but a port does neither. Rotations are in tenths of a
    // degree, so 900 is a quarter turn.
    for (const Case& c : {Case{"NOPE", 0, 0}, Case{nullptr, 0, 0}, Case{"VCC", 900, vcc}}) {
        TextPortValues values;
        values.position.reset(Pt(1000, 1000));
        values.type = 1;
        values.pinLength = SchPort::kShortPins;
        values.netName.reset(c.net != nullptr ? Text(c.net) : nullptr);
        values.rotation = c.rotation;
        SchPort* built = nullptr;
        std::unique_ptr<SchPort> port = Made(BuildPort(values, built), built);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetNetIndex(), c.netIndex);
        EXPECT_EQ(port->GetRotation(), c.rotation);
        EXPECT_EQ(port->GetPinLength(), SchPort::kShortPins);
    }
    EXPECT_EQ(Errors() + Warnings(), 0);
}

TEST_F(SchTextObjectsTest, PinWithoutPinDisplayShowsItsDesignatorOnly) {
    // No length and no display settings are given, so the checks on length and on what is shown
    // cover the defaults. The designator is visible and the name is not.
    TextPinValues values;
    values.number = 3;
    values.position.reset(Pt(1000, 1000));
    values.rotation = 1800;
    values.defaultDesignator.reset(Text("A3"));
    Pin* built = nullptr;
    std::unique_ptr<Pin> pin = Made(BuildPin(values, built), built);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetPinNumber(), 3);
    EXPECT_EQ(pin->GetLength(), Pin::kDefaultLength);
    EXPECT_EQ(pin->GetRotation(), 1800);
    EXPECT_EQ(pin->GetShowDesignator(), 1);
    EXPECT_EQ(pin->GetShowName(), 0);
    EXPECT_STREQ(pin->GetDefaultDesignator(), "A3");
}

TEST_F(SchTextObjectsTest, APinShorterThanAPinCanBeKeepsTheConnectionEndOfTheFile) {
    // A length of 0, as other tools write power pins, and a negative one, each way round.
    const struct {
        int32_t length;
        int32_t rotation;
    } cases[] = {{0, 0}, {0, 900}, {0, 1800}, {0, 2700}, {-100 * kMil, 1800}};
    for (const auto& c : cases) {
        TextPinValues values;
        values.position.reset(Pt(1000, 2000));
        values.rotation = c.rotation;
        values.length = c.length;
        Pin* built = nullptr;
        std::unique_ptr<Pin> pin = Made(BuildPin(values, built), built);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->GetLength(), Pin::kMinLength) << c.rotation;
        // The end expected is the file's position less the length along x. At 1800 with -100 mils
        // that is 1000 + 100 = 1100 mils, and with length 0 it stays 1000. The lengths at the
        // other rotations are 0, so nothing has to be worked out along y.
        const int32_t along = c.rotation == 1800 ? c.length : 0;
        EXPECT_EQ(pin->GetEndPoint(), AppPoint(1000 * kMil - along, 2000 * kMil)) << c.rotation;
        EXPECT_TRUE(Logged(kTextPinTooShort));
        EXPECT_FALSE(ended);
    }
}

TEST_F(SchTextObjectsTest, ArcAnglesAndDegenerateArcs) {
    struct Case {
        int32_t start;
        int32_t sweep;
        int32_t from;
        int32_t to;
    };
    // A sweep backwards runs from the sum to the start: start 450 with sweep -900 from -450
    // (kept as 3150) to 450.
    for (const Case& c : {Case{450, -900, 3150, 450}, Case{0, -900, 2700, 0},
                          Case{900, 900, 900, 1800}, Case{3000, 900, 3000, 300}}) {
        DrawObj* built = nullptr;
        std::unique_ptr<DrawObj> arc = Made(
            BuildArc(Pt(1000, 1000), 100 * kMil, c.start, c.sweep, 0, 0, nullptr, built), built);
        ASSERT_NE(arc, nullptr);
        AppPoint centre;
        int32_t radius = 0;
        int32_t from = 0;
        int32_t to = 0;
        int32_t width = 0;
        static_cast<MorvelArc*>(arc.get())->GetArc(&centre, &radius, &from, &to, &width);
        EXPECT_EQ(from, c.from) << c.start << " " << c.sweep;
        EXPECT_EQ(to, c.to) << c.start << " " << c.sweep;
    }
    EXPECT_EQ(Warnings(), 0);

    DrawObj* built = nullptr;
    // Radius 0 leaves nothing to draw, so the arc is dropped with a message while the read goes
    // on.
    EXPECT_EQ(Made(BuildArc(Pt(1000, 1000), 0, 0, 900, 0, 0, nullptr, built), built), nullptr);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Logged(kTextArcDegenerate));
    // Second and third points equal, and not the first: an arc is still made.
    EXPECT_NE(Made(BuildTriplePointArc(Pt(1000, 1000), Pt(1100, 1100), Pt(1100, 1100), 0,
                                       nullptr, built),
                   built),
              nullptr);
    // The null expected here needs the builder to clear built, which still holds the address of
    // the arc just destroyed. Left as it was, it would be handed to a second owner.
    EXPECT_EQ(Made(BuildTriplePointArc(Pt(1000, 1000), Pt(1000, 1000), Pt(1100, 1100), 0,
                                       nullptr, built),
                   built),
              nullptr);
    // A net on an arc is warned about and not kept.
    std::unique_ptr<DrawObj> netted =
        Made(BuildArc(Pt(1000, 1000), 100 * kMil, 0, 900, 0, 0, Text("CLK"), built), built);
    EXPECT_EQ(netted->GetNetIndex(), 0);
    EXPECT_TRUE(Logged(kTextArcNetIgnored));
    EXPECT_FALSE(ended);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextObjectsTest, CrossingPolygonIsKeptWithAWarning) {
    auto* bow = new AppPoly();
    // The first edge runs from (0, 0) to (100, 100) and the third from (100, 0) to (0, 100), so
    // they cross at (50, 50). The shift by 1000 moves the shape without changing that.
    for (const AppPoint& p : {AppPoint(0, 0), AppPoint(100, 100), AppPoint(100, 0), AppPoint(0, 100)}) {
        bow->Append(AppPoint((p.x + 1000) * kMil, (p.y + 1000) * kMil));
    }
    MorvelPoly* built = nullptr;
    std::unique_ptr<MorvelPoly> poly = Made(BuildPolygon(bow, 0, true, built), built);
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(Logged(kTextPolyCrossesItself));
    EXPECT_TRUE(Logged(kTextPolyNetIgnored));
    // The net is reported and left out, as on an arc, and like the crossing it costs no error.
    EXPECT_EQ(poly->GetNetIndex(), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextObjectsTest, InfoPointNumbersAndDescriptions) {
    TextSchInfoPointValues values;
    values.position.reset(Pt(1000, 1000));
    values.description.reset(Text("short"));
    values.ruleType.reset(Text("NO SUCH RULE"));
    // Neither the negative number nor the unknown rule type loses the point: the number becomes 0,
    // and both are logged.
    values.number = -1;
    values.violationType = 1;
    InfoPoint* built = nullptr;
    std::unique_ptr<InfoPoint> point = Made(BuildInfoPoint(values, built), built);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->number, 0);
    EXPECT_EQ(point->GetInfoKind(), 1);
    EXPECT_TRUE(Logged(kTextInfoNumberNegative));
    EXPECT_TRUE(Logged(kTextInfoRuleUnknown));
    EXPECT_FALSE(ended);

    TextSchInfoPointValues empty;
    empty.position.reset(Pt(1000, 1000));
    empty.description.reset(Text(""));
    // Unlike those two faults, an empty description ends the read. built still points at the first
    // info point here, so the builder has to clear it; otherwise point and the new owner would
    // both delete the same object.
    EXPECT_EQ(Made(BuildInfoPoint(empty, built), built), nullptr);
    EXPECT_TRUE(Logged(kTextInfoWithoutDescription));
    EXPECT_TRUE(ended);
}

TEST_F(SchTextObjectsTest, PowerTablesTakeTheirOwnInformationBlock) {
    struct Case {
        int32_t allPins;
        int32_t allComponents;
        const char* prefix;
        uint8_t hiddenOnly;
        uint8_t everyComponent;
    };
    // (ALLPINS TRUE) (ALLCOMPONENTS FALSE) clears both flags; ALLPINS FALSE sets the first.
    for (const Case& c : {Case{1, 0, "U", 0, 0}, Case{0, 1, "IC", 1, 1}}) {
        std::unique_ptr<DrawObj> table =
            Table(DrawTable::kPowerTable, PowerInfo(c.allPins, c.allComponents, c.prefix));
        auto* power = dynamic_cast<PowerTbl*>(table.get());
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->hiddenOnly, c.hiddenOnly);
        EXPECT_EQ(power->allComponents, c.everyComponent);
        EXPECT_EQ(power->filter, c.prefix);
        EXPECT_EQ(power->title, "T");
    }
    // A note table's block on a power table is dropped.
    auto* note = new TextTableInfo();
    note->count = 2;
    note->first = 1;
    // The table is still built and keeps its defaults, so a block of the wrong kind costs its
    // settings but not the table.
    std::unique_ptr<DrawObj> table = Table(DrawTable::kPowerTable, note);
    auto* power = dynamic_cast<PowerTbl*>(table.get());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->hiddenOnly, 0);
    EXPECT_EQ(power->filter, "");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextObjectsTest, NetIndexTableOfNoColumnGroupsHasOne) {
    // The layout divides by the group count.
    for (const int32_t groups : {0, -3, 1}) {
        std::unique_ptr<DrawObj> table = Table(DrawTable::kNetIndexTable, nullptr, groups, 1);
        auto* index = dynamic_cast<NetIndexTbl*>(table.get());
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->columnGroups, 1);
        EXPECT_EQ(index->thisSheetOnly, 1);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextObjectsTest, DrillTableBuildsNothingAndTheNextLineEndsTheRead) {
    // The error is counted at once although the builder's answer lets the read go on. The stop
    // comes at the next line, however good that line is: it is built as usual, and
    // TextLineEndsRead then answers true because of the earlier error.
    EXPECT_EQ(Table(DrawTable::kDrillTable, nullptr), nullptr);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Logged(kTextDrillTableInSchematic));
    EXPECT_EQ(Errors(), 1);
    EXPECT_NE(Line(Pt(1000, 1000), Pt(2000, 1000)), nullptr);
    EXPECT_TRUE(TextLineEndsRead());
}

}  // namespace
