// The schematic variants manager over a new schematic's net manager: which components take
// part in variants, their names from the design and from a selection, and their entries.
#include "Sch/variants/SchVariantsMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/variants/VariantComponent.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

// A registered attribute by its id, or a user-defined one by its name.
Attr* MakeAttr(int32_t id, const char* name, const char* value) {
    auto* attr = new Attr(0);
    attr->AssignName(id != 0 ? LoadResString(static_cast<uint32_t>(id)).c_str() : name);
    attr->SetValue(value);
    EXPECT_EQ(id == 0 || attr->GetId() == id, true) << id;
    return attr;
}

class SchVariantsMgrTest : public ::testing::Test {
protected:
    SchVariantsMgrTest() {
        EXPECT_TRUE(schematic.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        mgr = dynamic_cast<SchVariantsMgr*>(schematic.design->GetVariantsMgr());
        EXPECT_NE(mgr, nullptr);
    }
    SchNetMgr& Nets() { return *schematic.design->GetSchNetMgr(); }
    CmpInst* Add(const char* name, int32_t type = Symbol::kNormal) {
        auto* c = new CmpInst();
        c->SetIndex(static_cast<int16_t>(Nets().FindFreeComponentId()));
        c->SetName(name);
        c->componentType = type;
        EXPECT_TRUE(Nets().AddComponent(c, false, false, nullptr, false));
        return c;
    }
    static std::vector<std::string> Texts(const std::vector<AString>& names) {
        return std::vector<std::string>(names.begin(), names.end());
    }

    test::NewSchematic schematic;
    SchVariantsMgr* mgr = nullptr;
};

TEST_F(SchVariantsMgrTest, ADesignOfPowerComponentsOnlyGivesEmptyLists) {
    Add("GND", 1);
    Add("VCC", 1);
    VariantComponentList components;
    mgr->GetAllComponents(components);
    std::vector<AString> names{"left over"};
    mgr->GetAllComponentNames(names);
    EXPECT_TRUE(components.empty());
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(SchVariantsMgr::MakeVariantComponent(Nets().FindComponentByName("GND")), nullptr);
}

TEST_F(SchVariantsMgrTest, OnlyNormalComponentsTakePartInTheNetManagersOrderKeepingTheirCase) {
    Add("r1");
    Add("GND", 1);
    Add("U2");
    Add("J1", 2);
    Add("M1", 3);
    Add("L1", 4);
    std::vector<AString> names;
    mgr->GetAllComponentNames(names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"r1", "U2"}));
    VariantComponentList components;
    mgr->GetAllComponents(components);
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->GetName(), "r1");
    EXPECT_EQ(components[1]->GetName(), "U2");
}

TEST_F(SchVariantsMgrTest, ASelectionGivesEachNormalComponentOnceInUpperCaseByComponentId) {
    CmpInst* u1 = Add("u1");
    CmpInst* r2 = Add("r2");
    CmpInst* gnd = Add("GND", 1);
    Symbol partB(r2->GetIndex());
    Symbol partA(u1->GetIndex());
    Symbol otherPartA(u1->GetIndex());
    Symbol power(gnd->GetIndex());
    Wire wire(ObjKind::kWire, 0);
    std::vector<DrawObj*> selection{&partB, &wire, &partA, &power, &otherPartA};
    std::vector<AString> names{"KEPT"};
    mgr->GetComponentNamesOf(selection, names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"KEPT", "U1", "R2"}));
}

TEST_F(SchVariantsMgrTest, AVariantComponentCopiesTheAttributesButTheTwoSpecialOnes) {
    CmpInst* only = Add("U1");
    only->AddAttr(MakeAttr(Attr::kFirstSpecialId, "RefDes", "U1"));
    only->AddAttr(MakeAttr(Attr::kTypeId, "Type", "7400"));
    CmpInst* more = Add("U2");
    more->AddAttr(MakeAttr(Attr::kFirstSpecialId, "RefDes", "U2"));
    more->AddAttr(MakeAttr(0, "Tolerance", "5%"));
    more->AddAttr(MakeAttr(Attr::kTypeId, "Type", "7400"));
    more->AddAttr(MakeAttr(0, "Supplier", "ACME"));

    std::unique_ptr<VariantComponent> bare = mgr->MakeComponent("U1");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetAttrCount(), 0);

    std::unique_ptr<VariantComponent> full = mgr->MakeComponent("U2");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->GetAttrCount(), 2);
    EXPECT_EQ(full->GetAttributes()[0]->GetName(), "Tolerance");
    EXPECT_EQ(full->GetAttributes()[1]->GetValue(), "ACME");
    // Entries are copies: the component's own attributes stay its own.
    EXPECT_NE(full->GetAttributes()[0].get(), more->GetAttrMgr()->FindByName("Tolerance"));
}

TEST_F(SchVariantsMgrTest, AnUnknownNameIsAnInternalErrorAndGivesNoComponent) {
    Add("U1");
    test::AssertRecorder asserts;
    EXPECT_EQ(mgr->MakeComponent("U9"), nullptr);
    EXPECT_EQ(asserts.Count(), 1u);
}

}  // namespace
