// The board variants manager: variant components made from placed components without the
// reference designator and type attributes, component names of a selection, and the board's
// order.
#include "Pcb/variants/PcbVariantsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "tests/cmn/fixtures/BoardFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace {

class PcbVariantsMgrTest : public ::testing::Test, protected test::BoardScene {
protected:
    PcbVariantsMgrTest() {
        board.Add("U2").With("n14526", "U2").With("Type", "IC").With("Value", "7400");
        board.Add("R1").With("Cost", "1");
    }
    PcbVariantsMgr mgr{&design};
};

TEST_F(PcbVariantsMgrTest, ComponentsKeepTheirAttributesButDesignatorAndType) {
    std::unique_ptr<VariantComponent> u2 = mgr.MakeComponent(AString("U2"));
    ASSERT_NE(u2, nullptr);
    ASSERT_EQ(u2->GetAttrCount(), 1);
    EXPECT_TRUE(u2->GetAttributes()[0]->IsValueAttr());
    EXPECT_EQ(u2->GetValue(), AString("7400"));
    EXPECT_EQ(mgr.MakeComponent(AString("u2")), nullptr);
    EXPECT_TRUE(mgr.IsComponentAbsent(AString("Q1")));

    VariantComponentList all;
    mgr.GetAllComponents(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->GetName(), AString("R1"));
    std::vector<AString> names{AString("stale")};
    mgr.GetAllComponentNames(names);
    EXPECT_EQ(names, (std::vector<AString>{AString("U2"), AString("R1")}));
}

TEST_F(PcbVariantsMgrTest, OnlyPlacedComponentsOfASelectionGiveNames) {
    test::BoxObj pad({}, 10, ObjKind::kPad);
    test::BoxObj via({}, 10, 4);
    std::vector<AString> names{AString("kept")};
    mgr.GetComponentNamesOf({&pad, board.Find("R1"), &via, board.Find("U2")}, names);
    EXPECT_EQ(names, (std::vector<AString>{AString("kept"), AString("R1"), AString("U2")}));
}

}  // namespace
