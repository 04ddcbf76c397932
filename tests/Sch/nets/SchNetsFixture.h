// A new schematic with sheets 1 and 2, its netlist manager, a sheet builder filing through the
// installed netlist seam, scripted message boxes and dialogs, and recorded assertions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/NetMgr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace schnets {

using test::SchSheetBuilder;

class NetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        for (int16_t n : {int16_t{1}, int16_t{2}}) {
            if (SchNetMgr::SheetIndex(n) == nullptr) {
                ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(n, ("S" + std::to_string(n)).c_str(), *s.design)));
            }
        }
        mgr = s.design->GetSchNetMgr();
        ASSERT_NE(mgr, nullptr);
        NetMgr::ResetDefaultNameCounter();
        SchNetMgr::ResetBusNameCounter();
    }

    // Points in mil from a corner 1000 mil inside the workspace.
    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 1000, y + 1000); }
    SchNet* Net(int32_t id) { return mgr->GetSchNet(id); }
    std::string NameOf(int32_t id) {
        SchNet* n = Net(id);
        return n != nullptr && n->GetNameText() != nullptr ? n->GetNameText() : "";
    }
    int32_t IdOf(const char* name) { return SchSheetBuilder::NetId(name); }
    // A wire of the named net, filed under that net without derivation.
    Wire* NamedWire(const char* name, AppPoint a, AppPoint b) {
        Wire* w = Wire::WireFromPoints(ObjKind::kWire, a, b, 0, 0);
        w->SetLayer(1);
        w->SetNetIndex(IdOf(name));
        w->UpdateBounds();
        if (!mgr->InsertObject(w)) {
            delete w;
            return nullptr;
        }
        return w;
    }
    // The wires of a net on sheet 1, as (x1, y1, x2, y2) in mil.
    int32_t CountKind(int32_t netId, int32_t kind) {
        int32_t n = 0;
        for (DrawObj* m = Net(netId)->GetHead(); m != nullptr; m = m->GetNextInNet()) {
            n += m->GetKind() == kind ? 1 : 0;
        }
        return n;
    }

    void TearDown() override { ClearAttributeRegistry(); }

    test::NewSchematic s;
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    SchNetMgr* mgr = nullptr;
    SchSheetBuilder b;
};

}  // namespace schnets
