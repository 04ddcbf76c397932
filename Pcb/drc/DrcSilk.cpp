// The silk screen clearance check.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

void DrcMgr::CheckSilk(CancelDlg*) {}
void DrcMgr::CollectSilkObjects(MorvelSList&) {}
void DrcMgr::CheckSilkObject(DrawObj*) {}
void DrcMgr::CheckSilkAgainstPads(DrawObj*, MorvelSList&, CancelDlg*) {}
