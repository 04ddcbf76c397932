// What the board view draws with, installed as the viewer installs it for a window and taken
// down again: the display manager and its hooks, the tables' and details' colours from the same
// display, and the board view manager.
#pragma once

#include "Pcb/view/BrascaMgr.h"
#include "cmn/view/CurrentDisplayHooks.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/PcbDisplayMgr.h"

namespace bench {

class BoardViewGlobals {
public:
    BoardViewGlobals() {
        TheDisplayMgr = &display_;
        SetDisplayMgrHooks(&displayHooks_);
        TheViewMgr = &view_;
    }
    ~BoardViewGlobals() {
        TheViewMgr = nullptr;
        SetDisplayMgrHooks(nullptr);
        TheDisplayMgr = nullptr;
    }
    BoardViewGlobals(const BoardViewGlobals&) = delete;
    BoardViewGlobals& operator=(const BoardViewGlobals&) = delete;

    BrascaMgr& View() { return view_; }

private:
    PcbDisplayMgr display_;
    CurrentDisplayHooks displayHooks_;
    ScopedDrawCollectionHooks collectionHooks_;
    BrascaMgr view_;
};

}  // namespace bench
