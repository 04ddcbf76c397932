// The rules-check report of a run and the markers it places in the design.
#include "Pcb/drc/DrcMgr.h"

int32_t DrcMgr::WriteReport(int32_t, bool, bool, bool, bool, bool, bool, bool, bool) {
    return 0;
}
