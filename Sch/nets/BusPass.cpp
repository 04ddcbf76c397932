// The steps every bus repair and wire connection takes around the netlist manager.
#define ZASSERT_SOURCE "Sch/BusNet"

#include "Sch/nets/BusPass.h"

#include <algorithm>
#include <new>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

BusPass::BusPass(BusNet& busNet) : busNet(busNet), mgr(busNet.GetOwner()) {}

BusPass::~BusPass() {
    for (const Removed& item : removed) {
        if (!item.keptByManager) {
            delete item.obj;
        }
    }
}

bool BusPass::IsDrawing() {
    return CurrentPort != nullptr && CurrentPort->IsDrawing();
}

void BusPass::Deselect(DrawObj* obj) {
    if (obj == nullptr || !obj->IsSelected()) {
        return;
    }
    if (SelectTool* tool = CurrentSelectTool()) {
        tool->Deselect(obj);
    } else {
        obj->SetSelected(false);
    }
}

void BusPass::Select(DrawObj* obj) {
    SelectTool* tool = CurrentSelectTool();
    if (tool == nullptr) {
        obj->SetSelected(true);
        return;
    }
    APort* port = CurrentPort;
    const bool bracket = port != nullptr && port->BeginDraw();
    tool->Select(obj, nullptr);
    if (bracket) {
        port->EndDraw();
    }
}

void BusPass::Erase(DrawObj* obj) {
    if (IsDrawing()) {
        obj->Erase();
    }
}

void BusPass::Draw(DrawObj* obj) {
    if (IsDrawing()) {
        obj->Draw(0, 0);
    }
}

bool BusPass::TakeOut(DrawObj* obj, int32_t disconnect, int32_t recordUndo) {
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!mgr->RemoveObject(obj, disconnect, 1, 0, recordUndo)) {
        return false;
    }
    removed.push_back({obj, recordUndo != 0});
    return true;
}

bool BusPass::PutIn(DrawObj* obj, int32_t interactive, int32_t connect) {
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return mgr->AddObject(obj, interactive, connect);
}

bool BusPass::PutBack(DrawObj* obj) {
    auto at = std::find_if(removed.begin(), removed.end(),
                           [obj](const Removed& item) { return item.obj == obj; });
    if (mgr == nullptr || at == removed.end()) {
        return false;
    }
    if (!mgr->InsertObject(obj)) {
        ZASSERT_FAILED();
        return false;
    }
    removed.erase(at);
    return true;
}

bool BusPass::WasTakenOut(const DrawObj* obj) const {
    return std::any_of(removed.begin(), removed.end(),
                       [obj](const Removed& item) { return item.obj == obj; });
}

ChicFoot* BusPass::ReplaceWithWidth(ChicFoot* entry, int32_t width) {
    auto* copy = new (std::nothrow) ChicFoot(entry->GetLocation(), entry->GetRotation(),
                                             entry->GetLegs(), width);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->CopyBaseFields(*entry);
    copy->SetBusNet(entry->GetBusNet());
    copy->UpdateBounds();
    const bool wasSelected = entry->IsSelected();
    if (!TakeOut(entry, 0, 1)) {
        delete copy;
        return nullptr;
    }
    Deselect(entry);
    Erase(entry);
    if (!PutIn(copy, 0, 0)) {
        PutBack(entry);
        delete copy;
        return nullptr;
    }
    if (wasSelected) {
        Select(copy);
    }
    Draw(copy);
    return copy;
}
