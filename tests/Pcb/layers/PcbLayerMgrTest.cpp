// The board layer manager: layers by number and stack position, types, mirror pairs, filing
// objects and the nets of planes.
#include "Pcb/layers/PcbLayerMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/objects/BoardHooks.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

class PlaneLog : public BoardNetHooks {
public:
    void SetPlaneLayer(int32_t net, int32_t layer, bool add) override {
        log.push_back((add ? "+" : "-") + std::to_string(net) + "@" + std::to_string(layer));
    }
    std::vector<std::string> log;
};

TEST(PcbLayerMgrTest, NumbersPositionsTypesAndMirrors) {
    boardtest::Board board;
    PcbLayerMgr& layers = board.Layers();
    EXPECT_EQ(layers.GetLayerType(board.kPlane), PcbLayer::kPlane);
    EXPECT_EQ(layers.GetLayerType(42), -1);
    EXPECT_EQ(layers.MirrorLayer(1), 2);
    EXPECT_EQ(layers.MirrorLayer(9), 8);
    EXPECT_EQ(layers.MirrorLayer(board.kInner), board.kInner);
    EXPECT_EQ(layers.NumberAt(1), 1);
    EXPECT_EQ(layers.NumberAt(board.kInner), 2);
    EXPECT_EQ(layers.NumberAt(0), -1);  // the multi-layer has no place in the stack
    EXPECT_EQ(layers.NumberAt(42), -1);
    EXPECT_EQ(layers.FindByNumber(4)->GetNumber(), 2);
    EXPECT_EQ(layers.GetMaxLayerNumber(), 9);
    EXPECT_TRUE(layers.IsSignalLayer(board.kInner));
    EXPECT_TRUE(layers.HasOtherEnabledLayer(PcbLayer::kSignal, 1));
    EXPECT_FALSE(layers.HasOtherEnabledLayer(PcbLayer::kPlane, board.kPlane));
    PcbLayer again(1, PcbLayer::kSignal, "again");
    EXPECT_FALSE(layers.AddLayer(&again));  // the number is taken; not adopted
    {
        test::AssertRecorder asserts;
        EXPECT_EQ(layers.GetLayerType(1000), -1);
        EXPECT_TRUE(asserts.Raised("Pcb/PcbLayerMgr"));
    }
    // A layer moved in the stack leaves its old position.
    ASSERT_TRUE(layers.SetStackPosition(board.kInner, 12));
    EXPECT_EQ(layers.FindByNumber(2), nullptr);
    EXPECT_EQ(layers.GetMaxLayerNumber(), 12);
    char name[4];
    EXPECT_EQ(board.Layer(board.kInner).GetName(name, sizeof name), 3);
    EXPECT_STREQ(name, "Inn");
}

TEST(PcbLayerMgrTest, PlanesMoveBetweenNets) {
    boardtest::Board board;
    PlaneLog log;
    boardtest::ScopedNets scoped(&log);
    PcbLayer& plane = board.Layer(board.kPlane);
    plane.SetPlaneNet(3);
    plane.SetPlaneNet(3);
    plane.SetPlaneNet(5);
    board.Layer(1).SetPlaneNet(5);  // not a plane: nothing
    board.Layers().ClearPlaneNets(5);
    EXPECT_EQ(log.log, (std::vector<std::string>{"+3@11", "-3@11", "+5@11", "-5@11"}));
    EXPECT_EQ(plane.GetPlaneNet(), 0);
    EXPECT_EQ(board.Layer(1).GetPlaneNet(), 0);
}

}  // namespace
