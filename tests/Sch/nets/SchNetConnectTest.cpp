// Where schematic objects connect: exact points, the middle of a wire only when asked, the
// bus entry's wire side, and the connected group of an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "tests/Sch/nets/NetFixture.h"

namespace {

using test::SchSheetBuilder;

// Inside the sheet, away from its edges.
AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 5000, y + 5000); }

// Objects put straight into sheet 1's index with the net ids the test gives, so that only the
// connection rules decide what the searches find.
class ConnectTest : public ::testing::Test {
protected:

    template <class T>
    T* Put(T* obj, int32_t netId = 1) {
        obj->SetNetIndex(netId);
        if constexpr (std::is_same_v<T, Symbol>) {
            for (Pin* pin : obj->Pins()) {
                pin->SetNetIndex(netId);
            }
        }
        EXPECT_TRUE(scene.Index()->Insert(obj));
        return obj;
    }
    // A port of no net showing the text, its first pin at the point.
    SchPort* PutPort(int32_t style, AppPoint at) {
        auto* port = new SchPort(0, style, -1, SchPort::kLongPins);
        EXPECT_TRUE(port->UpdateNameText("P", -1));
        port->Translate(at, 0);
        port->SetLayer(1);
        port->UpdateBounds();
        return Put(port);
    }
    Wire* PutWire(AppPoint a, AppPoint b, int32_t netId = 1, int32_t width = 0) {
        return Put(builder.WireFrom(a, b, width), netId);
    }

    test::NetScene scene;
    SchSheetBuilder& builder = scene.builder;
    SchNet net{1};
};

TEST_F(ConnectTest, PointsConnectOnlyWhereTheyAreEqual) {
    Symbol* r1 = Put(builder.Resistor("R1", Mil(0, 0)));
    Pin* pin = r1->Pins()[0];
    Wire* offByOne = PutWire(AppPoint(pin->GetEndPoint().x - 1, pin->GetEndPoint().y), Mil(-500, 0));
    EXPECT_FALSE(SchNet::IsConnectionPoint(*offByOne, pin->GetEndPoint(), 1));
    EXPECT_FALSE(SchNet::ObjectsTouch(*pin, *offByOne, false));
    std::vector<DrawObj*> group;
    ASSERT_TRUE(net.CollectConnected(pin, group, true));
    EXPECT_EQ(group, std::vector<DrawObj*>{pin});

    // A pin end in the middle of a wire touches only when the middle counts.
    Symbol* r2 = Put(builder.Resistor("R2", Mil(0, 1000)));
    Wire* through = PutWire(Mil(-500, 1000), Mil(500, 1000));
    Pin* mid = r2->Pins()[0];
    EXPECT_FALSE(SchNet::IsConnectionPoint(*through, mid->GetEndPoint(), 1));
    EXPECT_FALSE(SchNet::ObjectsTouch(*mid, *through, false));
    EXPECT_TRUE(SchNet::ObjectsTouch(*through, *mid, true));
    group.clear();
    ASSERT_TRUE(net.CollectConnected(mid, group, true));
    EXPECT_EQ(group, std::vector<DrawObj*>{mid});

    // Other sheets never touch.
    Wire* elsewhere = builder.WireFrom(mid->GetEndPoint(), Mil(0, 2000));
    elsewhere->SetLayer(2);
    EXPECT_FALSE(SchNet::ObjectsTouch(*mid, *elsewhere, true));
    delete elsewhere;
}

// Two pins touch end to end on one sheet, whether or not a middle counts: a pin's end on
// another pin's line is no connection.
TEST_F(ConnectTest, TwoPinsTouchOnlyEndToEnd) {
    const int32_t length = 100 * SchSheetBuilder::kMil;
    const auto pinAt = [&](AppPoint origin, int16_t sheet) {
        auto pin = std::make_unique<Pin>(length, origin, 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
        pin->SetLayer(sheet);
        return pin;
    };
    const auto pin = pinAt(Mil(0, 0), 1);
    struct Case {
        const char* what;
        std::unique_ptr<Pin> other;
        bool touches;
    };
    Case cases[] = {
        {"end on end", pinAt(Mil(0, 0), 1), true},
        {"end on the line", pinAt(Mil(50, 0), 1), false},
        {"end on end on another sheet", pinAt(Mil(0, 0), 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool middleCounts : {false, true}) {
            EXPECT_EQ(SchNet::ObjectsTouch(*pin, *c.other, middleCounts), c.touches);
            EXPECT_EQ(SchNet::ObjectsTouch(*c.other, *pin, middleCounts), c.touches);
        }
    }
}

TEST_F(ConnectTest, WideWiresAreTestedTenMilWide) {
    Wire* wide = PutWire(Mil(0, 0), Mil(1000, 0), 1, 30 * SchSheetBuilder::kMil);
    Junction* inside = Put(builder.Dot(Mil(500, 5)));
    Junction* outside = Put(builder.Dot(Mil(500, 6)));
    EXPECT_TRUE(SchNet::ObjectsTouch(*inside, *wide, true));
    EXPECT_FALSE(SchNet::ObjectsTouch(*outside, *wide, true));
    EXPECT_FALSE(SchNet::ObjectsTouch(*inside, *wide, false));
}

TEST_F(ConnectTest, BusEntriesConnectAtTheirWireSide) {
    // Rotation 0 puts the wire side 100 mil above the point on the bus.
    ChicFoot* entry = Put(builder.Entry(Mil(0, 0), 0, 1));
    Wire* atWireSide = PutWire(Mil(0, 100), Mil(0, 600));
    Wire* atBus = PutWire(Mil(0, 0), Mil(-500, 0));
    Junction* dot = Put(builder.Dot(Mil(0, 100)));
    EXPECT_TRUE(SchNet::IsConnectionPoint(*entry, Mil(0, 100), 1));
    EXPECT_TRUE(SchNet::ObjectsTouch(*entry, *atWireSide, false));
    EXPECT_TRUE(SchNet::ObjectsTouch(*atWireSide, *entry, false));
    EXPECT_FALSE(SchNet::ObjectsTouch(*entry, *atBus, true));
    // Only wires and ports touch an entry, whichever comes first.
    EXPECT_FALSE(SchNet::ObjectsTouch(*entry, *dot, false));
    EXPECT_FALSE(SchNet::ObjectsTouch(*dot, *entry, false));
}

TEST_F(ConnectTest, DoublePortsTouchAtAnyPinPoint) {
    SchPort* a = PutPort(9, Mil(0, 0));
    ASSERT_NE(a->SecondPin(), nullptr);
    const AppPoint second = a->SecondPin()->FreeEnd();
    SchPort* b = PutPort(9, second);
    SchPort* apart = PutPort(9, Mil(3000, 3000));
    EXPECT_TRUE(SchNet::ObjectsTouch(*a, *b, false));
    EXPECT_FALSE(SchNet::ObjectsTouch(*a, *apart, false));
    EXPECT_TRUE(SchNet::IsConnectionPoint(*a, second, 1));
}

TEST_F(ConnectTest, GroupsGrowDepthFirstFromTheirStart) {
    Symbol* r1 = Put(builder.Resistor("R1", Mil(0, 0)));
    Symbol* r2 = Put(builder.Resistor("R2", Mil(2000, 0)));
    Pin* from = r1->Pins()[1];
    Wire* w1 = PutWire(from->GetEndPoint(), Mil(1500, 0));
    Junction* dot = Put(builder.Dot(Mil(1500, 0)));
    Wire* w2 = PutWire(Mil(1500, 0), Mil(2000, 0));
    Wire* branch = PutWire(Mil(1500, 0), Mil(1500, 500), 2);
    Pin* to = r2->Pins()[0];

    std::vector<DrawObj*> group;
    ASSERT_TRUE(net.CollectConnected(from, group, true));
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group.front(), from);
    EXPECT_EQ(std::set<DrawObj*>(group.begin(), group.end()),
              (std::set<DrawObj*>{from, w1, dot, w2, to}));
    for (DrawObj* obj : group) {
        EXPECT_FALSE(obj->GetMark(schmark::kVisited));
    }

    // Without the same-net rule the search runs into the other net's wire.
    group.clear();
    ASSERT_TRUE(net.CollectConnected(from, group, false));
    EXPECT_EQ(group.size(), 6u);
    EXPECT_NE(std::find(group.begin(), group.end(), branch), group.end());

    // A symbol or a bus gives nothing.
    group.clear();
    EXPECT_TRUE(net.CollectConnected(r1, group, true));
    EXPECT_TRUE(group.empty());
    Wire* bus = Put(builder.Bus(Mil(0, -1000), Mil(1000, -1000)));
    EXPECT_TRUE(net.CollectConnected(bus, group, true));
    EXPECT_TRUE(group.empty());
}

TEST_F(ConnectTest, CollectAtPointFindsWiresAndPinLines) {
    Symbol* r1 = Put(builder.Resistor("R1", Mil(0, 0)));
    Wire* across = PutWire(Mil(-100, -500), Mil(-100, 500));
    std::vector<DrawObj*> hits;
    static constexpr int32_t kinds[] = {ObjKind::kWire, ObjKind::kSymbol, 0};
    // 100 mil along pin 1's line, in the middle of the wire.
    ASSERT_TRUE(net.CollectAtPoint(Mil(100, 0), 1, kinds, hits));
    EXPECT_EQ(hits, std::vector<DrawObj*>{r1->Pins()[0]});
    hits.clear();
    ASSERT_TRUE(net.CollectAtPoint(Mil(-100, 0), 1, kinds, hits));
    EXPECT_EQ(hits, std::vector<DrawObj*>{across});
}

// Nets of many wires, enough that their points are filed in a hash table: a long unbroken run
// is one piece, and a gap in another leaves two bare ones.
TEST(NetPieces, LongRunsOfWiresAreOnePieceUnlessBroken) {
    test::NetScene scene;
    scene.builder.SetFiling(true);
    scene.builder.SetDerivation(false);
    const int32_t whole = SchSheetBuilder::NetId("DATA");
    const int32_t broken = SchSheetBuilder::NetId("CLK");
    for (int32_t i = 0; i < 40; ++i) {
        const auto at = [i](int32_t step, int32_t y) { return Mil(100 * (i + step), y); };
        ASSERT_NE(scene.builder.WireFrom(at(0, 0), at(1, 0), 0, whole), nullptr);
        if (i != 20) {
            ASSERT_NE(scene.builder.WireFrom(at(0, 2000), at(1, 2000), 0, broken), nullptr);
        }
    }
    const SchNet::FiledMembersScope filed;
    EXPECT_TRUE(scene.Net(whole)->EveryGroupCarriesName());
    EXPECT_FALSE(scene.Net(broken)->EveryGroupCarriesName());
}

}  // namespace
