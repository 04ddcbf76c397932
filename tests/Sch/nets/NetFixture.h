// A new schematic design with its netlist manager behind the objects' netlist seam, objects
// made by the sheet builder and filed through the manager with their nets derived, and
// lookups of what a sheet holds at a point (passes replace objects by copies, so a test finds
// them again by where they lie).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/SchSheetBuilder.h"

namespace test {

class NetScene {
public:
    NetScene() {
        // Symbols name their references through the attribute registry.
        ClearAttributeRegistry();
        InitAttributeRegistry();
        mgr = schematic.design->GetSchNetMgr();
        EXPECT_NE(mgr, nullptr);
        builder.SetFiling(false);
    }
    // The sheet's index over a workspace that also holds the sheet's lower left margin.
    void OpenIndex(int16_t sheet) {
        Locator* index = Index(sheet);
        ASSERT_NE(index, nullptr);
        const AppRect& w = index->GetWorkspace();
        index->SetWorkspace(AppRect(AppRect::kCorners, -254000, -254000, w.right, w.top));
    }
    // A second sheet's index comes with the sheet.
    void AddSheet(int16_t number) {
        ASSERT_TRUE(schematic.Sheets().AddSheet(
            NewSheet(number, ("Sheet" + std::to_string(number)).c_str(), *schematic.design)));
    }

    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }

    // Filed with its net derived; null (and a failed expectation) when refused.
    template <class T>
    T* File(T* obj) {
        if (obj == nullptr || !mgr->AddObject(obj, false, true)) {
            ADD_FAILURE() << "refused, lastError " << mgr->lastError;
            delete obj;
            return nullptr;
        }
        return obj;
    }
    Wire* WireAt(AppPoint a, AppPoint b) { return File(builder.WireFrom(a, b)); }

    Locator* Index(int16_t sheet = 1) { return SchNetMgr::SheetIndex(sheet); }
    // The objects of the kind whose connection point, or wire end, lies at the point.
    std::vector<DrawObj*> At(AppPoint p, int32_t kind, int16_t sheet = 1) {
        std::vector<DrawObj*> found;
        const int32_t kinds[] = {kind, 0};
        LocIter it(Index(sheet));
        for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y), kinds);
             obj != nullptr; obj = it.Next()) {
            if (SchNet::IsConnectionPoint(*obj, p, sheet)) {
                found.push_back(obj);
            }
        }
        return found;
    }
    // The net of the one wire with an end at the point; 0 when there is not exactly one.
    int32_t WireNetAt(AppPoint p) {
        std::vector<DrawObj*> wires = At(p, ObjKind::kWire);
        return wires.size() == 1 ? wires[0]->GetNetIndex() : 0;
    }
    SchNet* Net(int32_t id) { return mgr->GetSchNet(id); }
    std::string NetName(int32_t id) {
        SchNet* net = Net(id);
        return net != nullptr ? net->GetNameString() : std::string();
    }
    // The nets in the manager, by id.
    std::vector<SchNet*> Nets() {
        std::vector<SchNet*> nets;
        for (int32_t id = 1; id < 512; ++id) {
            if (SchNet* net = Net(id)) {
                nets.push_back(net);
            }
        }
        return nets;
    }
    // One batch per call, so that the filing order shows in the objects' stamps.
    template <class Fn>
    void Batch(Fn fn) {
        mgr->BeginBatch();
        fn();
        mgr->EndBatch(false);
    }

    NewSchematic schematic;
    SchNetMgr* mgr = nullptr;
    SchSheetBuilder builder;
};

}  // namespace test
