// The print jobs of a schematic design: one sheet, the flagged sheets, several on one page.
#define ZASSERT_SOURCE "Sch/SchPrMgr"
#include "Sch/print/SchPrint.h"

#include "Sch/print/SchPrMgr.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"

struct SchPrintMgr::Job {};

bool SchPrintMgr::BeginPrint(const char*) { return false; }
void SchPrintMgr::EndPrint() {}
PrintPort* SchPrintMgr::CheckCancel(CancelDlg*) { return printPort.get(); }
bool SchPrintMgr::PrintSheet(plat::Window*, Sheet*) { return false; }
bool SchPrintMgr::PrintFlaggedSheets(plat::Window*) { return false; }
bool SchPrintMgr::PrintSheetsOnOnePage(plat::Window*, const std::vector<Sheet*>&) {
    return false;
}
