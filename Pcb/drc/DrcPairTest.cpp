// The clearance pair test and the neighbour searches.
#include "Pcb/drc/DrcMgr.h"

#include "Pcb/drc/DrcShape.h"
#include "Pcb/drc/DrcViolation.h"

bool DrcMgr::GetCheckShape(const DrawObj*, int32_t, int32_t&, int32_t&, int32_t&, DrcShape&) {
    return false;
}

void DrcMgr::CheckPair(DrawObj*, DrawObj*, int32_t, MorvelSList&, CancelDlg*, bool) {}

void DrcMgr::CheckOnLayer(DrawObj*, int32_t, int32_t, MorvelSList&, CancelDlg*) {}

void DrcMgr::CheckObject(DrawObj*, int32_t, MorvelSList&, CancelDlg*) {}

void DrcMgr::CheckBoardEdge(DrawObj*, MorvelSList&, CancelDlg*) {}

void DrcMgr::AddViolation(DrawObj* first, DrawObj* second, int32_t kind, int32_t layer,
                          MorvelSList& list, int32_t required, int32_t actual,
                          const char* explanation) {
    auto* violation = new DrcViolation();
    violation->Set(first, second, kind, layer, required, actual, explanation);
    if (!list.Append(violation)) {
        delete violation;
    }
}

void DrcMgr::FreeViolations(MorvelSList& list) {
    while (void* item = list.PopFirst()) {
        delete static_cast<DrcViolation*>(item);
    }
}

bool DrcMgr::ExceedsTolerance(int32_t required, int32_t actual) {
    const int64_t shortfall = static_cast<int64_t>(required) - actual;
    return shortfall > 0 && shortfall >= kTolerance;
}

bool DrcMgr::ExceedsToleranceNonZero(int32_t required, int32_t actual) {
    return (required != 0 || actual != 0) && ExceedsTolerance(required, actual);
}

int32_t DrcMgr::ShapeGap(const DrcShape&, bool, const DrcShape&, bool, CancelDlg*, int32_t) {
    return 0;
}

bool DrcMgr::IsPairTestRunning() {
    return false;
}
