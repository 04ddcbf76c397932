// The silk screen clearance check.
#include "Pcb/drc/DrcMgr.h"

void DrcMgr::CheckSilk(CancelDlg*) {}
void DrcMgr::CollectSilkObjects(MorvelSList&) {}
void DrcMgr::CheckSilkObject(DrawObj*) {}
void DrcMgr::CheckSilkAgainstPads(DrawObj*, MorvelSList&, CancelDlg*) {}
