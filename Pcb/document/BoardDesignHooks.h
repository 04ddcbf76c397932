// The managers a board asks the design seam for that the board document itself provides: its
// net-class manager, and the filing of objects through its net manager. Everything else
// answers as the seam's defaults do.
#pragma once

#include <set>

#include "cmn/database/Design.h"

class BoardDesignHooks : public DesignHooks {
public:
    NetClassMgr* CreateNetClassMgr(Design* design, uint32_t buckets) override;
    // Only a manager these hooks made: another maker's stays with it.
    void DeleteNetClassMgr(NetClassMgr* mgr) override;
    // Through the board's net manager: onto its layer's index and into its net.
    bool AddObjectToDesign(NetMgr* mgr, DrawObj* obj) override;
    bool RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) override;

private:
    std::set<NetClassMgr*> made_;
};

// Installs the board's design seam unless a program installed one; the board document calls
// it, so that any board has it.
void InstallBoardDesignHooks();
