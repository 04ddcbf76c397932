// A board as the shared variants code sees it: placed components (kind 19, named by their
// reference designators, with attributes) in the component table of the current design's net
// manager, and a variants manager that answers the board questions from that table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/variants/VariantsMgr.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace test {

// A placed component: kind 19, named by its reference designator.
class TestComponent : public BoxObj {
public:
    explicit TestComponent(std::string refDes)
        : BoxObj({}, 10, ObjKind::kPattern), refDes(std::move(refDes)) {}
    std::string GetNameString() const override { return refDes; }
    TestComponent& With(const char* name, const char* value) {
        attrs.Add(MakeAttr(name, value).release());
        return *this;
    }

    std::string refDes;
    AttrMgr attrs;
};

// The board: its components filed in a net manager's component table.
class VariantBoard {
public:
    TestComponent& Add(const std::string& refDes) {
        components.push_back(std::make_unique<TestComponent>(refDes));
        EXPECT_TRUE(nets.AddComponent(components.back().get()));
        return *components.back();
    }
    TestComponent* Find(const std::string& refDes) {
        return static_cast<TestComponent*>(nets.FindComponent(refDes.c_str()));
    }
    void Remove(const std::string& refDes) {
        TestComponent* component = Find(refDes);
        ASSERT_NE(component, nullptr);
        nets.RemoveComponent(component);
        std::erase_if(components, [&](const auto& c) { return c.get() == component; });
    }
    // The reference designators in the order of the component table.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (DrawObj* c = nets.FirstComponent(); c != nullptr; c = nets.NextComponent()) {
            names.push_back(c->GetNameString());
        }
        return names;
    }

    NetMgr nets;
    std::vector<std::unique_ptr<TestComponent>> components;
};

// Answers the board questions from the design's component table, as the board's manager does.
class TestVariantsMgr : public VariantsMgr {
public:
    using VariantsMgr::VariantsMgr;
    void GetAllComponents(VariantComponentList& list) const override {
        list.clear();
        NetMgr& nets = *GetDesign()->netMgr;
        for (DrawObj* c = nets.FirstComponent(); c != nullptr; c = nets.NextComponent()) {
            list.push_back(Make(*static_cast<TestComponent*>(c)));
        }
    }
    void GetAllComponentNames(std::vector<AString>& list) const override {}
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString& refDes) const override {
        auto* component =
            static_cast<TestComponent*>(GetDesign()->netMgr->FindComponent(refDes.c_str()));
        return component != nullptr ? Make(*component) : nullptr;
    }

private:
    static std::unique_ptr<VariantComponent> Make(TestComponent& component) {
        auto made = std::make_unique<VariantComponent>(AString(component.refDes));
        for (Attr* attr = component.attrs.First(); attr != nullptr; attr = component.attrs.Next()) {
            made->AddEntry(CloneAttr(*attr));
        }
        return made;
    }
};

// The attribute scene whose current design files the board's components.
class VariantScene : public AttrScene {
public:
    VariantScene() : previousNets_(design.netMgr) { design.netMgr = &board.nets; }
    ~VariantScene() {
        design.ecoMgr = nullptr;
        design.netMgr = previousNets_;
    }

    VariantBoard board;

private:
    NetMgr* previousNets_;
};

}  // namespace test
