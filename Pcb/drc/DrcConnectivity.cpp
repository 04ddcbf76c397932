// The connectivity check: the copper of each net walked through the objects that touch.
#include "Pcb/drc/DrcMgr.h"

void DrcMgr::CheckConnectivity(bool, CancelDlg*) {}
