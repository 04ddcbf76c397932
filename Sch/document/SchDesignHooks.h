// The seams the schematic document owns: the design seam (net-class managers, delivering
// observer batches), the sheet seam the schematic objects ask about their sheets, and their
// netlist seam, answered by the current design's netlist manager; the net-class seam, shared with
// boards.
#pragma once

#include <set>

#include "Sch/objects/SchObjectHooks.h"
#include "cmn/database/Design.h"

class SchDesignHooks : public DesignHooks {
public:
    NetClassMgr* CreateNetClassMgr(Design* design, uint32_t buckets) override;
    void DeleteNetClassMgr(NetClassMgr* mgr) override;
    void FlushObservers(ObserverMgr* mgr) override;

private:
    std::set<NetClassMgr*> made_;
};

// Answers from the current schematic design's sheet manager; as an absent owner without one.
class SchDesignSheetHooks : public SchSheetHooks {
public:
    int16_t CurrentSheet() override;
    bool HasSheet(int16_t number) override;
    std::string SheetName(int16_t number) override;
    TitleSheet* SheetTitleSheet(int16_t number) override;
    TitleSheet* DefaultTitleSheet() override;
    Locator* SheetIndex(int16_t number) override;
    AppRect DrawingArea() override;
    int32_t JunctionRadius() override;
    int32_t PrintJunctionRadius() override;
};

// These and the net-class seam, each unless another is installed.
void InstallSchDesignHooks();
