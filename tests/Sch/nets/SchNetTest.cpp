// The schematic net: default names, dirty sheets, name carriers, node refusals, its netlist
// entry and its copy; and the junction dots the validation keeps where connections meet.
#include <gtest/gtest.h>

#include <memory>

#include "Sch/nets/SchNetNodeIndex.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/SchPort.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ConfigMgr.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace schnets {
namespace {

// Gathers everything the netlist writer sends into one string the test can search. Reporting
// success each time keeps the writer from stopping early.
class Text : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        out += text;
        return true;
    }
    std::string out;
};

using NetTest = NetsTest;

// A default name is NET followed by digits alone, and no digits at all also counts: bare NET
// passes, while NET1X fails on the X after its digit.
TEST_F(NetTest, DefaultNamesAreNetAndDigitsOnly) {
    struct Row {
        const char* name;
        bool isDefault;
    };
    for (const Row& row : {Row{"NET", true}, Row{"NET00012", true}, Row{"NET7", true},
                           Row{"NETA", false}, Row{"NET1X", false}, Row{"VCC", false}}) {
        SchNet net(1);
        ASSERT_TRUE(net.SetName(row.name));
        EXPECT_EQ(net.HasDefaultName(), row.isDefault) << row.name;
    }
}

TEST_F(NetTest, StateAndNameCarriers) {
    SchNet loose(1);
    loose.SetName("LOOSE");
    EXPECT_FALSE(loose.HasDirtySheet());
    // The net never held this placeholder, yet the call still leaves each sheet bit set, as the
    // next two checks show.
    loose.RemoveTempNode("U1", "7");
    EXPECT_TRUE(loose.GetDirtySheets().AllSet());
    EXPECT_EQ(loose.GetDirtySheets().GetBitCount(), SchNet::kSheetBits);

    Wire* w = b.WireFrom(Mil(0, 0), Mil(500, 0));
    ASSERT_NE(w, nullptr);
    // A wire alone does not make its net a power net; the port filed below does that for its own
    // net.
    EXPECT_FALSE(Net(w->GetNetIndex())->IsPowerNet());
    const int32_t portNet = IdOf("PORTS");
    ASSERT_NE(b.Port(portNet, 1, Mil(2000, 0)), nullptr);
    EXPECT_TRUE(Net(portNet)->IsPowerNet());
    EXPECT_FALSE(Net(portNet)->IsEmpty());
}

TEST_F(NetTest, NodesCarryingANetAreRefusedButACommonPinOfThisNet) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 0), 2);
    ASSERT_EQ(gate.size(), 2u);
    Pin* common = gate[0]->Pins()[3];
    Pin* input = gate[0]->Pins()[0];
    ASSERT_TRUE(common->IsCommonPin());
    SchNet* a = mgr->CreateDefaultNet();
    SchNet* other = mgr->CreateDefaultNet();
    ASSERT_TRUE(a->AddNode(common));
    // Adding the same common pin to the net it already belongs to succeeds, whereas the plain
    // input pin further down is refused because another net carries it.
    EXPECT_TRUE(a->AddNode(common));
    ASSERT_TRUE(other->AddNode(input));
    // Set up just before the refused call, because that call raises an assertion which the last
    // check looks for.
    test::AssertRecorder asserts;
    EXPECT_FALSE(a->AddNode(input));
    // A refusal must not move the pin: it still carries the index of the net that took it first.
    EXPECT_EQ(input->GetNetIndex(), other->GetIndex());
    EXPECT_TRUE(asserts.Raised("Sch/SchNet"));
}

TEST_F(NetTest, TheNetlistListsACommonPinOnce) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 0), 2);
    ASSERT_EQ(gate.size(), 2u);
    SchNet* oe = mgr->CreateDefaultNet();
    ASSERT_TRUE(oe->AddNode(gate[0]->Pins()[3]));
    ASSERT_TRUE(oe->AddNode(gate[1]->Pins()[3]));
    Text text;
    ASSERT_TRUE(oe->WriteNetlist(&text, 0, false));
    size_t lines = 0;
    // The quotes are part of the search text, so 113 or 130 would not count as pin 13. Each search
    // resumes one character past the last hit and so cannot find the same one again.
    for (size_t at = text.out.find("\"13\""); at != std::string::npos;
         at = text.out.find("\"13\"", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << text.out;
    EXPECT_NE(text.out.find(oe->GetNameText()), std::string::npos);
    // Writing must leave no visited mark on either pin, the one that was left out of the listing
    // included.
    for (Pin* p : {gate[0]->Pins()[3], gate[1]->Pins()[3]}) {
        EXPECT_FALSE(p->GetMark(schmark::kVisited));
    }
}

// A copy of a net lists no ports of its own: two nets sharing one array would both free it.
TEST_F(NetTest, ACopyHasItsOwnPortListAndNoRubberBands) {
    const int32_t id = IdOf("PWR");
    ASSERT_NE(b.Port(id, 1, Mil(0, 0)), nullptr);
    std::unique_ptr<SchNet> copy(static_cast<SchNet*>(Net(id)->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Ports().empty());
    EXPECT_EQ(copy->GetRubberMgr(), nullptr);
    // The copy is destroyed before the original is read again, so a port array shared by the two
    // would show up here as lost or freed twice.
    copy.reset();
    EXPECT_EQ(Net(id)->Ports().size(), 1u);
}

// The node arrays kept beside nets hold each net's pins and placeholders in member order, leave
// its wires out, and follow members that join or leave after a read.
TEST_F(NetTest, NodeArraysFollowTheMemberLists) {
    // Works out the expected array straight from the member list, in list order, so it does not
    // depend on the index under test.
    const auto nodeKindWalk = [](const SchNet& net) {
        std::vector<DrawObj*> nodes;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (IsNodeKind(m->GetKind())) {
                nodes.push_back(m);
            }
        }
        return nodes;
    };
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 0), 2);
    ASSERT_EQ(gate.size(), 2u);
    SchNet* a = mgr->CreateDefaultNet();
    SchNet* other = mgr->CreateDefaultNet();
    ASSERT_TRUE(a->AddNode(gate[0]->Pins()[0]));
    // The wire is filed under the net's name between two nodes, so an array that failed to leave
    // wires out would differ from the walk.
    ASSERT_NE(NamedWire(a->GetNameText(), Mil(2000, 0), Mil(2500, 0)), nullptr);
    auto placeholder = std::make_unique<TempNode>();
    ASSERT_TRUE(placeholder->SetNames("U9", "3"));
    ASSERT_TRUE(a->AddPlaceholderNode(placeholder.get()));
    // Ownership is given up only after the net has accepted the placeholder; had the assertion
    // above failed, the unique_ptr would still delete it.
    placeholder.release();
    ASSERT_TRUE(a->AddNode(gate[0]->Pins()[1]));
    ASSERT_TRUE(other->AddNode(gate[1]->Pins()[0]));
    ASSERT_EQ(CountKind(a->GetIndex(), ObjKind::kWire), 1);

    const SchNet* both[] = {a, other};
    SchNetNodeIndex::Refresh(both, 2);
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*a).size(), 3u);
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*a), nodeKindWalk(*a));
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*other), nodeKindWalk(*other));

    // No Refresh comes between this change and the next read, so the read itself has to notice the
    // new pin.
    ASSERT_TRUE(a->AddNode(gate[1]->Pins()[1]));
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*a), nodeKindWalk(*a)) << "a pin joined";
    ASSERT_TRUE(a->RemoveNode(gate[0]->Pins()[0]));
    ASSERT_TRUE(a->RemoveTempNode("U9", "3"));
    SchNetNodeIndex::Refresh(both, 2);
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*a), nodeKindWalk(*a)) << "two nodes left";
    // Three nodes, plus the pin that joined, less the pin and the placeholder that left, make two.
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*a).size(), 2u);
    EXPECT_EQ(SchNetNodeIndex::NodeKindMembers(*other), nodeKindWalk(*other));
}

// Junction dots after a full pass: where connections meet, how many dots lie at the point.
class Dots : public NetsTest {
protected:
    // Runs the full validation before counting, so a call may add, merge or remove dots and cut
    // wires. Only dots exactly at the point on sheet 1 count.
    int32_t DotsAt(AppPoint p) {
        mgr->ValidateAll();
        int32_t n = 0;
        // The zero ends the list, since the iterator is given no length.
        const int32_t kinds[] = {ObjKind::kJunction, 0};
        LocIter it(SchNetMgr::SheetIndex(1));
        for (DrawObj* o = it.StartAll(kinds); o != nullptr; o = it.Next()) {
            n += static_cast<Junction*>(o)->GetLocation() == p ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Dots, APinEndGetsADotWithTwoWireEndsNotWithOne) {
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    const AppPoint end = SchSheetBuilder::End(r, 1);
    b.WireFrom(end, Mil(500, 1000));
    // The pin and one wire end make two connections, which need no dot; the second wire below
    // makes three.
    EXPECT_EQ(DotsAt(end), 0);
    b.WireFrom(end, Mil(1000, 500));
    EXPECT_EQ(DotsAt(end), 1);
}

TEST_F(Dots, ATeeGetsOneAndTwoDotsBecomeOne) {
    const int32_t tee = b.WireFrom(Mil(0, 0), Mil(2000, 0))->GetNetIndex();
    b.WireFrom(Mil(1000, 0), Mil(1000, 1000));
    EXPECT_EQ(DotsAt(Mil(1000, 0)), 1);
    // The dot cut the through wire at the tee.
    EXPECT_EQ(CountKind(tee, ObjKind::kWire), 3);

    Wire* w = b.WireFrom(Mil(0, 3000), Mil(1000, 3000));
    const int32_t id = w->GetNetIndex();
    b.WireFrom(Mil(1000, 3000), Mil(2000, 3000));
    b.WireFrom(Mil(1000, 3000), Mil(1000, 4000));
    // Three wire ends meet here, so one dot is due; two are filed by hand to show that validation
    // drops the surplus one.
    b.Dot(Mil(1000, 3000), id);
    b.Dot(Mil(1000, 3000), id);
    EXPECT_EQ(DotsAt(Mil(1000, 3000)), 1);
}

TEST_F(Dots, PortsCountForDotsOnlyWithTheOption) {
    SchCfMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    const int32_t id = IdOf("VCC");
    SchPort* port = b.Port(id, 1, Mil(1000, 1000));
    ASSERT_NE(port, nullptr);
    const AppPoint at = port->FirstPin()->FreeEnd();
    b.WireFrom(at, Mil(500, 1000));
    b.WireFrom(at, Mil(1000, 500));
    // A pin and two wire ends earned a dot at the resistor, but with the option off a port pin
    // does not count, leaving two connections.
    EXPECT_EQ(DotsAt(at), 0);
    config.SetJunctionsAtPorts(true);
    // The setting is changed first and then applied through the manager, and DotsAt validates
    // again before the dots are counted.
    mgr->ApplyPortJunctionOption(true);
    EXPECT_EQ(DotsAt(at), 1);
    config.SetJunctionsAtPorts(false);
    mgr->ApplyPortJunctionOption(false);
    // Turning the option off also takes away the dot it had brought, rather than only preventing
    // new ones.
    EXPECT_EQ(DotsAt(at), 0);
    SetConfigMgr(previous);
}

}  // namespace
}  // namespace schnets
