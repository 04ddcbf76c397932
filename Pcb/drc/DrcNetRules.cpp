// The net via and width rules, the component and room checks.
#include "Pcb/drc/DrcMgr.h"

void DrcMgr::CheckNetVias() {}

void DrcMgr::CheckTraceWidths() {
    widthRulesPresent = 0;
}

void DrcMgr::CheckComponents(bool) {}

void DrcMgr::CheckEmptyRooms() {}
