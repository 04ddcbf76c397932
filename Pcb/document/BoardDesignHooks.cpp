// The board's design seam: the net-class manager of every board.
#include "Pcb/document/BoardDesignHooks.h"

#include <new>

#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/netclasses/NtClsMgr.h"

NetClassMgr* BoardDesignHooks::CreateNetClassMgr(Design*, uint32_t) {
    auto* mgr = new (std::nothrow) NetClassMgr();
    if (mgr != nullptr) {
        made_.insert(mgr);
    }
    return mgr;
}

void BoardDesignHooks::DeleteNetClassMgr(NetClassMgr* mgr) {
    if (made_.erase(mgr) != 0) {
        delete mgr;
    }
}

bool BoardDesignHooks::AddObjectToDesign(NetMgr* mgr, DrawObj* obj) {
    auto* nets = dynamic_cast<PcbNetMgr*>(mgr);
    return nets != nullptr && obj != nullptr && nets->AddObject(obj);
}

bool BoardDesignHooks::RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) {
    auto* nets = dynamic_cast<PcbNetMgr*>(mgr);
    return nets != nullptr && obj != nullptr && nets->RemoveObject(obj);
}

void InstallBoardDesignHooks() {
    static BoardDesignHooks hooks;
    DesignHooks* installed = SetDesignHooks(nullptr);
    SetDesignHooks(installed != nullptr ? installed : &hooks);
}
