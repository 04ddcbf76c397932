// The style managers' way to the current design's undo history and the current port.
#include "cmn/nets/DesignStyleMgrHooks.h"

#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"

bool DesignStyleMgrHooks::ClearUndoHistory() {
    NetMgr* nets = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    if (nets == nullptr) {
        return false;
    }
    nets->GetUndoMgr().Clear();
    return true;
}

void DesignStyleMgrHooks::BeginDraw() {
    drawing_ = CurrentPort != nullptr && CurrentPort->BeginDraw();
}

void DesignStyleMgrHooks::EndDraw() {
    if (drawing_ && CurrentPort != nullptr) {
        CurrentPort->EndDraw();
    }
    drawing_ = false;
}
