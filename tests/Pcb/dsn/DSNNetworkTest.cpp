// The network and wiring sections: nets with their pins and rules, classes and class pairs,
// the copper, vias, free pads and test points with their nets and protection.
#include <gtest/gtest.h>

#include "Pcb/objects/TestPoint.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "tests/Pcb/dsn/DsnFixture.h"

namespace dsntest {
namespace {

// Exports boards with nets, net classes, copper, vias and test points, and compares the network
// and wiring text with expected blocks. The helpers tie objects to nets in two ways: a part's pads
// are joined as nodes, while a via carries its net's index. Attributes set on a net or a class
// turn up as rules in its block, and one of them also bears on the type lines of the wiring.
// Objects and attributes have to be in place before the export, as the checks read the string it
// returned.
class DSNNetworkTest : public DsnBoard {
protected:
    DSNNetworkTest() {
        AddOutline(0, 0, 4000, 3000);
        smd = AddStyle(ObjKind::kPadStyle, "SMD", PadShape::kRect, 50, 50, 0);
        via = AddStyle(ObjKind::kViaStyle, "V24", PadShape::kEllipse, 24, 24, 12);
        res = Define("RES", 2);
    }
    // A resistor on the nets of its two pads.
    Pattern* Resistor(const char* refDes, double x, double y, PcbNet* first, PcbNet* second) {
        // Place puts the part on the board at once, so no Add follows and its pads can join their
        // nets right away.
        Pattern* part = Place(res, "R0805", refDes, P(x, y), smd, {P(0, 0), P(100, 0)});
        // A null net leaves its pad unconnected.
        if (first != nullptr) {
            EXPECT_TRUE(first->AddNode(part->Pads()[0]));
        }
        if (second != nullptr) {
            EXPECT_TRUE(second->AddNode(part->Pads()[1]));
        }
        return part;
    }
    PadVia* AddVia(double x, double y, PcbNet* net) {
        auto* v = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()), P(x, y), 0);
        // Index 0 stands for no net.
        v->SetNetIndex(net != nullptr ? net->GetIndex() : 0);
        return Add(v);
    }
    NetClass& AddClass(const char* name, std::initializer_list<PcbNet*> nets) {
        // The class takes a free index from the manager it is about to join. The && in the next
        // statement calls Add only once the name has been accepted.
        auto* c = new NetClass(static_cast<int16_t>(design.netClassMgr->FindFreeIndex()));
        EXPECT_TRUE(c->SetName(name) && design.netClassMgr->Add(c));
        for (PcbNet* net : nets) {
            EXPECT_TRUE(c->AddNet(net->GetIndex()));
        }
        return *c;
    }

    const PadViaStyle* smd = nullptr;
    const PadViaStyle* via = nullptr;
    const Cmponent* res = nullptr;
};

TEST_F(DSNNetworkTest, PinsRunOnAfterColumn72AndANetWithoutPadsHasAnEmptyList) {
    PcbNet& bus = AddNet("BUS");
    AddNet("EMPTY");
    // The names R10 to R21 all have two digits, so each pin, such as R10-1, takes five characters
    // and twelve of them are enough to wrap the list.
    for (int32_t i = 0; i < 12; ++i) {
        Resistor(("R" + std::to_string(10 + i)).c_str(), 200 + 200 * i, 500, &bus, nullptr);
    }
    const std::string text = Exported();
    const std::string net = Block(text, "(net BUS");
    const std::vector<std::string> lines = Lines(net);
    ASSERT_GE(lines.size(), 4u) << net;
    // The first line runs past column 72 by the pin that crossed it; the next goes on after
    // five blanks and the pin's own.
    const size_t pins = net.find("(pins");
    const size_t lineEnd = net.find('\n', pins);
    EXPECT_GT(lineEnd - net.rfind('\n', pins), 72u) << net;
    EXPECT_EQ("        R", net.substr(lineEnd + 1, 9)) << net;
    EXPECT_TRUE(HasLine(text, "(net EMPTY")) << text;
    // A net without pads keeps a bare (pins) line and still gets a tjunction rule, though no
    // attribute here asks for one.
    EXPECT_NE(std::string::npos, text.find("(net EMPTY\n  (pins)\n  (rule (tjunction on))\n )\n"));
}

TEST_F(DSNNetworkTest, ANetWithPlanesAndUnroutedPinsIsFannedOutAndExposed) {
    PcbNet& ground = AddNet("GND");
    PcbNet& plain = AddNet("PLAIN");
    AddLayer(12, PcbLayer::kPlane, "GndPlane").SetPlaneNet(ground.GetIndex());
    // Both nets get the same two parts and no copper, so the plane assigned to GND is what sets
    // them apart in the checks below.
    Resistor("R1", 500, 500, &ground, &plain);
    Resistor("R2", 1000, 500, &ground, &plain);
    const std::string text = Exported();
    const std::string gnd = Block(text, "(net GND");
    EXPECT_TRUE(HasLine(gnd, "(rule (power_fanout (order pin_cap_via)))")) << gnd;
    // Either order of the two pins passes; the test fixes which pins are exposed, not their
    // sequence.
    EXPECT_TRUE(HasLine(gnd, "(expose R2-1 R1-1)") || HasLine(gnd, "(expose R1-1 R2-1)")) << gnd;
    const std::string other = Block(text, "(net PLAIN");
    EXPECT_EQ(std::string::npos, other.find("power_fanout")) << other;
    EXPECT_EQ(std::string::npos, other.find("expose")) << other;
}

TEST_F(DSNNetworkTest, NetRulesFollowTheirAttributesInTheirOrder) {
    PcbNet& net = AddNet("TIMED");
    AttrMgr& attrs = net.GetAttrs();
    AddRule(attrs, 14621, "25.4mm");  // only a minimum length
    AddRule(attrs, 14630, "no");      // parallel noise switched off writes nothing
    AddRule(attrs, 14631, "10mil");
    AddRule(attrs, 14634, "yes");     // parallel segment on with its gap
    AddRule(attrs, 14635, "8mil");
    AddRule(attrs, 14625, "3");
    AddRule(attrs, 14618, "a(b");     // a text that would break the nesting is quoted
    AddRule(attrs, 14615, "R1-1 R2-2");
    // The lambda builds the attribute and gives up its ownership with release, so the layer rules
    // receive a raw pointer. The layer is named TOP here, yet the file is expected to spell it
    // Top.
    net.GetLayerRules().SetRule("TOP", [] {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName(LoadResString(14550).c_str());
        attr->SetValue("9mil");
        return attr.release();
    }());
    const std::string text = Exported();
    // The order is the file's and not that of adding: the via limit was added sixth and comes
    // first. The -1 fills the place of the maximum length, which was not given. 8 mil is 0.2032
    // and serves as both gap and limit, while the 10 mil of the switched-off noise rule, 0.254,
    // appears nowhere.
    EXPECT_NE(std::string::npos,
              text.find(" (net TIMED\n"
                        "  (pins)\n"
                        "  (rule (limit_vias 3))\n"
                        "  (circuit (length -1 25.4))\n"
                        "  (rule (tjunction on))\n"
                        "  (rule (junction_type 'a(b'))\n"
                        "  (rule (parallel_segment off))\n"
                        "  (rule (parallel_segment (gap 0.2032) (limit 0.2032)))\n"
                        "  (source R1-1 R2-2)\n"
                        "  (layer_rule Top (rule (clearance 0.2286)))\n"
                        " )\n"))
        << Block(text, "(net TIMED");
}

TEST_F(DSNNetworkTest, ClassesListTheirNetsAndPairsTheirSharedRules) {
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    NetClass& power = AddClass("POWER", {&a, &b});
    NetClass& quiet = AddClass("QUIET", {});
    AddRule(power.GetAttrs(), 14655, "5mil");
    AddRule(power.GetAttrs(), 14617, "off");
    // A null result is skipped here without a crash, but the test then fails further down, where
    // the layer_rule line is expected.
    if (LayerRulesMgr* layers = GetNetClassHooks().MakeLayerRules(&power)) {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName(LoadResString(14617).c_str());
        attr->SetValue("on");
        layers->SetRule("BOTTOM", attr.release());
    }
    AttrMgr between;
    AddRule(between, 14550, "20mil");
    AddRule(between, 14625, "2");  // not a rule of pairs
    ASSERT_TRUE(design.netClassMgr->AddClassToClassRule(&power, &quiet, between));
    const std::string text = Exported();
    // 5 mil becomes the tolerance of 0.127 and 20 mil the pair's clearance of 0.508. The class
    // without nets still writes its net line, left blank, and a tjunction on that no attribute
    // gave it. The via limit added to the pair leaves no line.
    EXPECT_NE(std::string::npos,
              text.find(" (class POWER\n"
                        "  A B \n"
                        "  (circuit (match_net_length on (tolerance 0.127)))\n"
                        "  (rule (tjunction off))\n"
                        "  (layer_rule Bottom (rule (tjunction on)))\n"
                        " )\n"
                        " (class QUIET\n"
                        "\n"
                        "  (rule (tjunction on))\n"
                        " )\n"
                        " (class_class (classes POWER QUIET)\n"
                        "  (rule (clearance 0.508))\n"
                        " )\n"))
        << Block(text, "(network");
}

TEST_F(DSNNetworkTest, WiresViasAndFreePadsSayWhetherTheRouterMayMoveThem) {
    PcbNet& free = AddNet("FREE");
    PcbNet& held = AddNet("HELD");
    NetClass& fixedClass = AddClass("FIXED", {&free, &held});
    AddRule(fixedClass.GetAttrs(), 14639, "no");
    AddRule(free.GetAttrs(), 14639, "yes");  // the net's own word beats its class's
    AddLine(PcbLayerMgr::kTop, P(100, 100), P(300, 100), Mil(10), free.GetIndex());
    AddLine(PcbLayerMgr::kTop, P(100, 200), P(300, 200), Mil(10), held.GetIndex());
    // Copper without a net is expected as protected and has no net line.
    AddLine(PcbLayerMgr::kTop, P(100, 300), P(300, 300), Mil(10), 0);
    // The flag matters even though the net lets its wires move: the loose wire of FREE on Top has
    // no type line, this one has type route.
    AddLine(PcbLayerMgr::kBottom, P(100, 400), P(300, 400), Mil(10), free.GetIndex())->SetFixed(1);
    AddArc(PcbLayerMgr::kTop, P(1000, 1000), Mil(100), 0, 1800, Mil(10), free.GetIndex());
    // A free pad without a net is written as a via of its pad style, under the net name
    // ProtectedFreePad.
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(smd->GetIndex()), P(2000, 500), 0);
    Add(pad);
    AddVia(2500, 500, &free);
    // The point is given no net of its own, yet its test_points line is expected with FREE, the
    // net of the via at the same spot. That via comes out protected and marked attr test, although
    // the wires of FREE may move.
    auto* point = new TestPoint(P(2500, 500));
    point->side = TestPoint::kTop;
    point->SetLayer(PcbLayerMgr::kTopAssy);
    Add(point);
    const std::string text = Exported();
    const std::string wiring = Block(text, "(wiring");
    EXPECT_NE(std::string::npos, wiring.find(" (wire\n  (path Top 0.254 2.54 2.54 7.62 2.54)\n"
                                             "  (net FREE)\n )\n")) << wiring;
    EXPECT_NE(std::string::npos, wiring.find("  (net HELD)\n  (type protect)\n )\n")) << wiring;
    EXPECT_NE(std::string::npos, wiring.find("  (path Top 0.254 2.54 7.62 7.62 7.62)\n"
                                             "  (type protect)\n )\n")) << wiring;
    EXPECT_NE(std::string::npos, wiring.find("  (net FREE)\n  (type route)\n )\n")) << wiring;
    // One wire for the half circle, its two quarters in it.
    const std::string arc = Block(wiring, "(wire\n  (qarc");
    // Counting the letter q works because qarc is the one word in this block that contains it.
    EXPECT_EQ(2, std::count(arc.begin(), arc.end(), 'q')) << arc;
    EXPECT_NE(std::string::npos, wiring.find(" (via SMD 50.8 12.7\n  (via_number 1)\n"
                                             "  (net ProtectedFreePad)\n  (type protect)\n )\n"))
        << wiring;
    EXPECT_NE(std::string::npos, wiring.find(" (via V24 63.5 12.7\n  (net FREE)\n  (type protect)\n"
                                             "  (attr test)\n )\n")) << wiring;
    EXPECT_NE(std::string::npos,
              wiring.find(" (test_points\n  (point 63.5 12.7 front (net FREE))\n )\n")) << wiring;
}

TEST_F(DSNNetworkTest, PlaneCopperAndMissingTestPointsWriteNothing) {
    AddLayer(12, PcbLayer::kPlane, "Power");
    // Layer 12 is a plane layer, so this line must not become a wire.
    AddLine(12, P(100, 100), P(300, 100));
    const std::string text = Exported();
    // The whole section is compared, so a stray wire or an empty test_points block would fail it.
    EXPECT_EQ("(wiring\n)\n", Block(text, "(wiring")) << Block(text, "(wiring");
}

}  // namespace
}  // namespace dsntest
