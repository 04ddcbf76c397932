// The schematic document's seams.
#include "Sch/document/SchDesignHooks.h"

#include <new>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNetMgrHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/netclasses/DesignNetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"

// Connects the shared design code and the schematic objects to whichever schematic design is
// current. The sheet answers look up CurrentSchDesign on every call and hold no design pointer, so
// they follow a switch of design by themselves. Net-class managers made here are remembered in
// made_, which decides later what may be deleted. InstallSchDesignHooks puts the hook objects in
// place and is run by each SchDesign constructor.
NetClassMgr* SchDesignHooks::CreateNetClassMgr(Design*, uint32_t) {
    auto* mgr = new (std::nothrow) NetClassMgr();
    if (mgr != nullptr) {
        made_.insert(mgr);
    }
    return mgr;
}

// Erasing from the set doubles as the ownership test: null, a manager made elsewhere or one
// already deleted is not found and is ignored.
void SchDesignHooks::DeleteNetClassMgr(NetClassMgr* mgr) {
    if (made_.erase(mgr) != 0) {
        delete mgr;
    }
}

void SchDesignHooks::FlushObservers(ObserverMgr* mgr) {
    if (mgr != nullptr) {
        mgr->Flush();
    }
}

namespace {

// Null covers a missing design, a missing sheet manager and an unknown number alike, so callers
// need one test.
Sheet* CurrentSheetWithNumber(int16_t number) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    return sheets != nullptr ? sheets->GetSheet(number) : nullptr;
}

}  // namespace

int16_t SchDesignSheetHooks::CurrentSheet() {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    return sheets != nullptr ? static_cast<int16_t>(sheets->GetCurrentLayerNumber())
                             : SchSheetHooks::CurrentSheet();
}

bool SchDesignSheetHooks::HasSheet(int16_t number) {
    return CurrentSheetWithNumber(number) != nullptr;
}

// An empty name can also mean that there is no such sheet; HasSheet tells the two apart.
std::string SchDesignSheetHooks::SheetName(int16_t number) {
    const Sheet* sheet = CurrentSheetWithNumber(number);
    return sheet != nullptr ? sheet->GetNameString() : std::string();
}

TitleSheet* SchDesignSheetHooks::SheetTitleSheet(int16_t number) {
    const Sheet* sheet = CurrentSheetWithNumber(number);
    return sheet != nullptr ? sheet->GetTitleSheet() : nullptr;
}

// The design's own title sheet, apart from those of single sheets; SheetTitleSheet does not fall
// back to it.
TitleSheet* SchDesignSheetHooks::DefaultTitleSheet() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetTitleSheet() : nullptr;
}

Locator* SchDesignSheetHooks::SheetIndex(int16_t number) {
    const Sheet* sheet = CurrentSheetWithNumber(number);
    return sheet != nullptr ? sheet->GetLocator() : nullptr;
}

AppRect SchDesignSheetHooks::DrawingArea() {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    return sheets != nullptr ? sheets->GetWorkspace() : SchSheetHooks::DrawingArea();
}

int32_t SchDesignSheetHooks::JunctionRadius() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->junctionSize : SchSheetHooks::JunctionRadius();
}

int32_t SchDesignSheetHooks::PrintJunctionRadius() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->junctionPrintSize : SchSheetHooks::PrintJunctionRadius();
}

void InstallSchDesignHooks() {
    // The hook objects are function statics: built once, shared by all designs and outliving each
    // of them.
    static SchDesignHooks hooks;
    // Setting null is the way to learn what was installed. The seam is empty for that moment, then
    // gets the earlier hooks back, or these if there were none.
    DesignHooks* installed = SetDesignHooks(nullptr);
    SetDesignHooks(installed != nullptr ? installed : &hooks);
    static SchDesignSheetHooks sheets;
    // A later design finds the seam taken and leaves it, so hooks a program installed beforehand
    // stay in force.
    if (!SchSheetHooksInstalled()) {
        SetSchSheetHooks(&sheets);
    }
    // The current design's netlist manager answers the objects.
    static SchNetMgrHooks netlist;
    if (!SchNetlistHooksInstalled()) {
        SetSchNetlistHooks(&netlist);
    }
    // Net classes name the netlist's nets and keep their per-layer rules by layer name.
    InstallDesignNetClassHooks();
}
