// Splits of schematic nets and their name carriers: which group keeps the net when a net falls
// apart, the ports that tie a common pin's groups, where a group's port goes, and pins that
// cannot be disconnected.
#include <gtest/gtest.h>

#include "Sch/nets/BusNet.h"
#include "Sch/objects/Junction.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::NetScene;

AppPoint Mil(int32_t x, int32_t y) { return NetScene::Mil(x + 5000, y + 5000); }

// Three wires in a row, each filed in a batch of its own, the middle one then deleted: the net
// falls into the piece at 0 (filed first) and the piece at 3000.
struct CutChain {
    explicit CutChain(NetScene& s) : scene(s) {
        s.Batch([&] { s.WireAt(Mil(0, 0), Mil(1000, 0)); });
        netId = s.WireNetAt(Mil(0, 0));
        s.Batch([&] { middle = s.WireAt(Mil(1000, 0), Mil(2000, 0)); });
        s.Batch([&] { s.WireAt(Mil(2000, 0), Mil(3000, 0)); });
    }
    // The middle wire deleted as an editor deletes, and the net validated after it.
    void Cut() {
        scene.Batch([&] {
            ASSERT_TRUE(scene.mgr->RemoveObject(middle, true, 1, 0, true));
            ASSERT_TRUE(scene.Net(netId)->ValidateAfterDelete(false));
        });
    }
    NetScene& scene;
    int32_t netId = 0;
    Wire* middle = nullptr;
};

TEST(SchNetSplit, TheEarliestGroupKeepsTheNetUnlessACarrierOrAnotherSheetDecides) {
    {
        SCOPED_TRACE("by age");
        NetScene scene;
        CutChain chain(scene);
        // Filed last: its pin is no older than its symbol.
        scene.Batch([&] { scene.File(scene.builder.Resistor("R1", Mil(3000, 0))); });
        const std::string name = scene.NetName(chain.netId);
        chain.Cut();
        EXPECT_EQ(scene.WireNetAt(Mil(0, 0)), chain.netId);
        const int32_t split = scene.WireNetAt(Mil(3000, 0));
        ASSERT_NE(split, 0);
        EXPECT_NE(split, chain.netId);
        EXPECT_TRUE(scene.Net(split)->HasDefaultName());
        EXPECT_EQ(scene.NetName(chain.netId), name);
    }
    {
        SCOPED_TRACE("a member on a clean sheet");
        NetScene scene;
        CutChain chain(scene);
        scene.AddSheet(2);
        scene.builder.SetSheet(2);
        scene.File(scene.builder.WireFrom(Mil(0, 0), Mil(500, 0), 0, chain.netId));
        scene.Net(chain.netId)->GetDirtySheets().ClearAll();
        chain.Cut();
        const int32_t left = scene.WireNetAt(Mil(0, 0));
        const int32_t right = scene.WireNetAt(Mil(3000, 0));
        EXPECT_NE(left, chain.netId);
        EXPECT_NE(right, chain.netId);
        EXPECT_NE(left, right);
        EXPECT_EQ(scene.At(Mil(500, 0), ObjKind::kWire, 2).at(0)->GetNetIndex(), chain.netId);
    }
    {
        SCOPED_TRACE("a port holds the name");
        NetScene scene;
        CutChain chain(scene);
        scene.File(scene.builder.Port(chain.netId, 1, Mil(3000, 0)));
        chain.Cut();
        EXPECT_EQ(scene.WireNetAt(Mil(3000, 0)), chain.netId);
        const int32_t left = scene.WireNetAt(Mil(0, 0));
        EXPECT_NE(left, chain.netId);
        EXPECT_NE(left, 0);
    }
}

// The pin of each placed part at the index: 3 is the common pin OE, 0 input A.
std::vector<Pin*> PinsOfParts(const std::vector<Symbol*>& parts, size_t index) {
    std::vector<Pin*> pins;
    for (Symbol* part : parts) {
        pins.push_back(part->Pins().at(index));
    }
    return pins;
}
std::vector<Pin*> CommonPins(const std::vector<Symbol*>& parts) { return PinsOfParts(parts, 3); }

TEST(SchNetSplit, SeparateGroupsOfASharedPinEachGetAPort) {
    for (bool tied : {false, true}) {
        for (bool wiredTogether : {false, true}) {
            SCOPED_TRACE(std::string(tied ? "tied inputs " : "common pin ") +
                         (wiredTogether ? "wired together" : "apart"));
            NetScene scene;
            std::vector<Symbol*> parts;
            for (Symbol* part : scene.builder.Gate("U1", Mil(0, 0), 2)) {
                parts.push_back(scene.File(part));
            }
            ASSERT_EQ(parts.size(), 2u);
            if (tied) {
                // Inputs A of both parts share a negative gate equivalence.
                CmpInst* component = parts[0]->GetComponent();
                component->FindPin("1")->gateEquivalence = -1;
                component->FindPin("4")->gateEquivalence = -1;
            }
            const std::vector<Pin*> shared = PinsOfParts(parts, tied ? 0 : 3);
            scene.WireAt(shared[0]->GetEndPoint(), Mil(-300, -1200));
            if (wiredTogether) {
                scene.WireAt(Mil(-300, -1200), shared[1]->GetEndPoint());
            }
            SchNet* net = scene.Net(shared[0]->GetNetIndex());
            ASSERT_NE(net, nullptr);
            ASSERT_TRUE(tied ? net->JoinTiedPinInstances(true) : net->JoinCommonPinInstances(true));
            EXPECT_EQ(shared[1]->GetNetIndex(), net->GetIndex());
            EXPECT_EQ(net->Ports().size(), wiredTogether ? 0u : 2u);
            for (const SchPort* port : net->Ports()) {
                const AppPoint at = port->FirstPin()->FreeEnd();
                EXPECT_TRUE(at == shared[0]->GetEndPoint() || at == shared[1]->GetEndPoint());
            }
        }
    }
}

// An engineering-change manager that keeps the nodes added as "net component-pin".
class NodeAdds : public EcoMgr {
public:
    bool RecordNetNodeAdd(const char* net, const char* component, const char* pin,
                          bool) override {
        added.push_back(std::string(net) + " " + component + "-" + pin);
        return true;
    }
    std::vector<std::string> added;
};

// A tied pin that joins the net of its instance is recorded under its component's name.
TEST(SchNetSplit, ATiedPinJoiningANetIsRecordedByItsComponentAndDesignator) {
    NetScene scene;
    std::vector<Symbol*> parts;
    for (Symbol* part : scene.builder.Gate("U1", Mil(0, 0), 2)) {
        parts.push_back(scene.File(part));
    }
    ASSERT_EQ(parts.size(), 2u);
    CmpInst* component = parts[0]->GetComponent();
    component->FindPin("1")->gateEquivalence = -1;
    component->FindPin("4")->gateEquivalence = -1;
    const std::vector<Pin*> tied = PinsOfParts(parts, 0);
    scene.WireAt(tied[0]->GetEndPoint(), Mil(-300, -1200));
    SchNet* net = scene.Net(tied[0]->GetNetIndex());
    ASSERT_NE(net, nullptr);
    NodeAdds eco;
    EcoMgr* previous = scene.schematic.design->ecoMgr;
    scene.schematic.design->ecoMgr = &eco;
    EXPECT_TRUE(net->JoinTiedPinInstances(true));
    scene.schematic.design->ecoMgr = previous;
    EXPECT_EQ(eco.added, std::vector<std::string>{net->GetNameString() + " U1-" +
                                                  tied[1]->GetDesignatorString()});
}

TEST(SchNetSplit, PinsTouchingAnotherSymbolsPinStayConnected) {
    NetScene scene;
    test::ScriptedMessageBoxes boxes;
    Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(0, 0)));
    Symbol* r2 = scene.File(scene.builder.Resistor("R2", Mil(1000, 0)));
    ASSERT_NE(r2, nullptr);
    Pin* pin = r1->Pins()[1];
    SchNet* net = scene.Net(pin->GetNetIndex());
    ASSERT_NE(net, nullptr);
    bool portAdded = false;
    EXPECT_FALSE(net->DisconnectPin(pin, &portAdded));
    EXPECT_EQ(pin->GetNetIndex(), net->GetIndex());
    EXPECT_EQ(boxes.Count(), 0u);

    // A common pin says why.
    std::vector<Symbol*> gate = scene.builder.Gate("U1", Mil(3000, 0), 1);
    ASSERT_EQ(gate.size(), 1u);
    Symbol* part = scene.File(gate[0]);
    Pin* oe = part->Pins().at(3);
    scene.File(scene.builder.Resistor("R3", oe->GetEndPoint(), true));
    SchNet* oeNet = scene.Net(oe->GetNetIndex());
    ASSERT_NE(oeNet, nullptr);
    EXPECT_FALSE(oeNet->DisconnectPin(oe, &portAdded));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("U1:1-13"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(oe->GetNetIndex(), oeNet->GetIndex());
}

TEST(SchNetSplit, ADisconnectedPinLeavesAPortOnTheRestOfItsNet) {
    NetScene scene;
    Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(0, 0)));
    Symbol* r2 = scene.File(scene.builder.Resistor("R2", Mil(2000, 0)));
    ASSERT_NE(r2, nullptr);
    Pin* pin = r1->Pins()[1];
    scene.WireAt(pin->GetEndPoint(), Mil(1500, 0));
    scene.WireAt(Mil(1500, 0), r2->Pins()[0]->GetEndPoint());
    SchNet* net = scene.Net(pin->GetNetIndex());
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(r2->Pins()[0]->GetNetIndex(), net->GetIndex());
    bool portAdded = false;
    ASSERT_TRUE(net->DisconnectPin(pin, &portAdded));
    EXPECT_EQ(pin->GetNetIndex(), 0);
    EXPECT_TRUE(scene.At(pin->GetEndPoint(), ObjKind::kWire).empty());
    EXPECT_TRUE(portAdded);
    ASSERT_EQ(net->Ports().size(), 1u);
    EXPECT_EQ(r2->Pins()[0]->GetNetIndex(), net->GetIndex());
}

TEST(SchNetSplit, AGroupsPortGoesWhereItsWiresOrPinsAre) {
    NetScene scene;
    Wire* horizontal = scene.WireAt(Mil(1000, 0), Mil(0, 0));
    ASSERT_NE(horizontal, nullptr);
    SchNet* net = scene.Net(horizontal->GetNetIndex());
    AppPoint at;
    ASSERT_TRUE(net->AddPortToGroup({horizontal}, &at));
    EXPECT_EQ(at, Mil(0, 0));

    // A pin with no wire at its end: the port goes at the pin.
    Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(0, 2000)));
    Pin* pin = r1->Pins()[0];
    ASSERT_TRUE(net->AddPortToGroup({pin}, &at));
    EXPECT_EQ(at, pin->GetEndPoint());

    // A bus entry with no wire at its point gives no place.
    BusNet* bus = scene.mgr->CreateDefaultBusNet();
    ASSERT_NE(bus, nullptr);
    ChicFoot* entry = scene.File(scene.builder.Entry(Mil(3000, 0), 0, bus->GetIndex(), net->GetIndex()));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(net->AddPortToGroup({entry}, &at));
    // With a wire there, the port goes at the wire side.
    AppPoint wireSide;
    entry->GetWirePoint(wireSide);
    scene.File(scene.builder.WireFrom(wireSide, Mil(3500, 100), 0, net->GetIndex()));
    ASSERT_TRUE(net->AddPortToGroup({entry}, &at));
    EXPECT_EQ(at, wireSide);
}

}  // namespace

namespace {

TEST(SchNetSplit, APinThatLostItsWiresLeavesTheNet) {
    NetScene scene;
    Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(0, 0)));
    ASSERT_NE(r1, nullptr);
    Pin* pin = r1->Pins()[0];
    Wire* wire = scene.WireAt(Mil(-500, 0), pin->GetEndPoint());
    ASSERT_NE(wire, nullptr);
    const int32_t id = pin->GetNetIndex();
    ASSERT_NE(id, 0);
    scene.Batch([&] {
        ASSERT_TRUE(scene.mgr->RemoveObject(wire, true, 1, 0, true));
        ASSERT_TRUE(scene.Net(id)->ValidateAfterDelete(false));
    });
    EXPECT_EQ(pin->GetNetIndex(), 0);
    EXPECT_EQ(scene.Net(id), nullptr);
}

}  // namespace

namespace {

// Two parts of U1 whose common pin is wired to net B in the second part and to net A in the
// first; only the first instance is still marked to be joined.
struct CommonPinOnTwoNets {
    explicit CommonPinOnTwoNets(NetScene& scene) {
        std::vector<Symbol*> parts;
        for (Symbol* part : scene.builder.Gate("U1", Mil(0, 0), 2)) {
            parts.push_back(scene.File(part));
        }
        EXPECT_EQ(parts.size(), 2u);
        if (parts.size() != 2u) {
            return;
        }
        oe = CommonPins(parts);
        b = test::SchSheetBuilder::NetId("B");
        a = test::SchSheetBuilder::NetId("A");
        scene.File(scene.builder.WireFrom(oe[1]->GetEndPoint(), Mil(2000, -1200), 0, b));
        scene.File(scene.builder.WireFrom(oe[0]->GetEndPoint(), Mil(500, -1200), 0, a));
        EXPECT_EQ(oe[1]->GetNetIndex(), b);
        EXPECT_EQ(oe[0]->GetNetIndex(), a);
        oe[1]->SetMark(schmark::kSharedPinCheck, false);
        EXPECT_TRUE(oe[0]->GetMark(schmark::kSharedPinCheck));
    }
    int32_t b = 0;
    int32_t a = 0;
    std::vector<Pin*> oe;
};

// The walk reaches B before A pulls the common pin's group out of B: B is put right at once.
TEST(SchNetSplit, ANetThatGaveAGroupAwayIsNotLeftBehindEmpty) {
    NetScene scene;
    const CommonPinOnTwoNets u1(scene);
    ASSERT_EQ(u1.oe.size(), 2u);
    const std::vector<Pin*>& oe = u1.oe;
    const int32_t a = u1.a;
    const int32_t b = u1.b;
    ASSERT_LT(b, a);
    ASSERT_TRUE(scene.mgr->ValidateFull());
    EXPECT_EQ(oe[1]->GetNetIndex(), a);
    EXPECT_EQ(scene.Net(b), nullptr);
    for (SchNet* net : scene.Nets()) {
        EXPECT_FALSE(net->IsEmpty()) << net->GetNameString();
        EXPECT_FALSE(net->HasDirtySheet()) << net->GetNameString();
    }
}

// Only another sheet dirty: the net has nothing there, yet its marked common pins are joined
// and its ports make dots wherever they lie.
TEST(SchNetSplit, AValidationOfASheetWithoutTheNetStillJoinsMarkedPinsAndDotsPorts) {
    const auto onlySheetTwoDirty = [](NetScene& scene, int32_t id) {
        for (SchNet* net : scene.Nets()) {
            net->GetDirtySheets().ClearAll();
        }
        scene.Net(id)->MarkSheetDirty(2);
    };
    {
        SCOPED_TRACE("common pin");
        NetScene scene;
        const CommonPinOnTwoNets u1(scene);
        ASSERT_EQ(u1.oe.size(), 2u);
        onlySheetTwoDirty(scene, u1.a);
        ASSERT_TRUE(scene.mgr->ValidateFull());
        EXPECT_EQ(u1.oe[1]->GetNetIndex(), u1.a);
        EXPECT_EQ(scene.Net(u1.b), nullptr);
    }
    {
        SCOPED_TRACE("port");
        // Put back even when an assertion ends the case early.
        struct InstalledConfig {
            InstalledConfig() : previous(GetConfigMgr()) { SetConfigMgr(&config); }
            ~InstalledConfig() { SetConfigMgr(previous); }
            SchCfMgr config;
            ConfigMgr* previous;
        } installed;
        SchCfMgr& config = installed.config;
        NetScene scene;
        const int32_t id = test::SchSheetBuilder::NetId("VCC");
        SchPort* port = scene.File(scene.builder.Port(id, 1, Mil(1000, 1000)));
        ASSERT_NE(port, nullptr);
        const AppPoint at = port->FirstPin()->FreeEnd();
        scene.File(scene.builder.WireFrom(at, Mil(500, 1000), 0, id));
        scene.File(scene.builder.WireFrom(at, Mil(1000, 500), 0, id));
        ASSERT_TRUE(scene.At(at, ObjKind::kJunction).empty());
        config.SetJunctionsAtPorts(true);
        onlySheetTwoDirty(scene, id);
        ASSERT_TRUE(scene.mgr->ValidateFull());
        EXPECT_EQ(scene.At(at, ObjKind::kJunction).size(), 1u);
    }
}

}  // namespace

namespace {

TEST(SchNetSplit, PinsConnectByPortsAndRenumberedPortsLeaveTheirOldNet) {
    NetScene scene;
    Wire* wire = scene.WireAt(Mil(0, 0), Mil(500, 0));
    ASSERT_NE(wire, nullptr);
    SchNet* net = scene.Net(wire->GetNetIndex());
    Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(2000, 0)));
    ASSERT_NE(r1, nullptr);
    Pin* pin = r1->Pins()[0];
    ASSERT_EQ(pin->GetNetIndex(), 0);
    // The unnamed net's own group gets a port too, so both carry its name.
    ASSERT_TRUE(net->ConnectPinByPort(pin));
    EXPECT_EQ(pin->GetNetIndex(), net->GetIndex());
    EXPECT_EQ(net->Ports().size(), 2u);

    const int32_t other = test::SchSheetBuilder::NetId("OTHER");
    std::vector<SchPort*> ports;
    ASSERT_TRUE(net->CollectGroupPorts(scene.At(Mil(500, 0), ObjKind::kWire).at(0), ports));
    ASSERT_EQ(ports.size(), 1u);
    ASSERT_TRUE(net->RenumberGroupPorts(scene.At(Mil(500, 0), ObjKind::kWire).at(0), other));
    ASSERT_EQ(scene.Net(other)->Ports().size(), 1u);
    EXPECT_EQ(scene.Net(other)->Ports()[0]->NameText()->GetTextString(), "OTHER");
    EXPECT_EQ(net->Ports().size(), 1u);
}

}  // namespace
