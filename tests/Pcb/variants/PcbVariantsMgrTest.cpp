// The board variants manager: variant components made from the placed components of the
// board's component table without the reference designator and type attributes, the board's
// attribute values, and component names of a selection.
#include "Pcb/variants/PcbVariantsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace {

// Checks the variants manager against a board holding two placed parts, U2 with only a value and
// R1 with a value and a Cost attribute. The manager is a member, so it is built on the design
// before the constructor body places the parts, and the tests expect it to see them all the same.
// The tests read parts, names and values from the board, and one also stores an override in a
// variant.
class PcbVariantsMgrTest : public boardtest::ReportBoard {
protected:
    PcbVariantsMgrTest() {
        const Cmponent* gate = Define("7400");
        u2 = Place("U2", gate, "7400");
        r1 = Place("R1", Define("RES"), "10k", {{"Cost", "1"}});
    }
    Pattern* u2 = nullptr;
    Pattern* r1 = nullptr;
    PcbVariantsMgr mgr{&design};
};

TEST_F(PcbVariantsMgrTest, ComponentsKeepTheirAttributesButDesignatorAndType) {
    std::unique_ptr<VariantComponent> made = mgr.MakeComponent(AString("U2"));
    ASSERT_NE(made, nullptr);
    // The value is the one attribute left, as U2 was placed without extra attributes.
    ASSERT_EQ(made->GetAttrCount(), 1);
    EXPECT_TRUE(made->GetAttributes()[0]->IsValueAttr());
    EXPECT_EQ(made->GetValue(), AString("7400"));
    // Component names match by exact case, unlike attribute names, where cost finds Cost.
    EXPECT_EQ(mgr.MakeComponent(AString("u2")), nullptr);
    EXPECT_TRUE(mgr.IsComponentAbsent(AString("Q1")));
    EXPECT_FALSE(mgr.IsComponentAbsent(AString("R1")));

    std::vector<AString> table;
    for (DrawObj* c = Mgr().FirstComponent(); c != nullptr; c = Mgr().NextComponent()) {
        table.push_back(AString(c->GetNameString()));
    }
    VariantComponentList all;
    mgr.GetAllComponents(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetName(), table[0]);
    // The stale entry must vanish, because this call replaces the list's contents.
    std::vector<AString> names{AString("stale")};
    mgr.GetAllComponentNames(names);
    EXPECT_EQ(names, table);
}

TEST_F(PcbVariantsMgrTest, TheBoardsValuesComeFromThePlacedComponent) {
    EXPECT_EQ(mgr.GetComponentAttrValue(AString("R1"), AString("cost")), AString("1"));
    EXPECT_EQ(mgr.GetComponentAttrValue(AString("R1"), AString("Value")), AString("10k"));
    // A missing attribute and a missing component both give an empty string.
    EXPECT_EQ(mgr.GetComponentAttrValue(AString("R1"), AString("Tolerance")), AString());
    EXPECT_EQ(mgr.GetComponentAttrValue(AString("Q9"), AString("Value")), AString());

    // An override set back to the board's value, in any case, leaves the variant.
    design.variantsMgr = &mgr;
    ASSERT_TRUE(mgr.CreateVariant(AString("Lite")));
    ASSERT_TRUE(mgr.SetComponentAttrValue(AString("Lite"), AString("R1"), AString("Value"),
                                          AString("4k7")));
    EXPECT_TRUE(mgr.FindVariant(AString("Lite"))->HasOverride(AString("R1")));
    ASSERT_TRUE(mgr.SetComponentAttrValue(AString("Lite"), AString("R1"), AString("Value"),
                                          AString("10K")));
    EXPECT_FALSE(mgr.FindVariant(AString("Lite"))->HasOverride(AString("R1")));
    // mgr is destroyed before the base part of the fixture, so the design must not keep pointing
    // at it.
    design.variantsMgr = nullptr;
}

TEST_F(PcbVariantsMgrTest, OnlyPlacedComponentsOfASelectionGiveNames) {
    test::BoxObj pad({}, 10, ObjKind::kPad);
    test::BoxObj via({}, 10, 4);
    // Here the names are appended in selection order, so the existing entry stays first and R1
    // precedes U2.
    std::vector<AString> names{AString("kept")};
    mgr.GetComponentNamesOf({&pad, r1, &via, u2}, names);
    EXPECT_EQ(names, (std::vector<AString>{AString("kept"), AString("R1"), AString("U2")}));
}

}  // namespace
