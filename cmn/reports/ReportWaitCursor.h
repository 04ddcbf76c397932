// The wait cursor of a report run. It belongs to the current design's view: a report made
// without a current design (a run from a script or a test) shows none.
#pragma once

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"

inline void BeginReportWait() {
    if (CurrentDesign != nullptr) {
        BeginWaitCursor();
    }
}

inline void EndReportWait() {
    if (CurrentDesign != nullptr) {
        EndWaitCursor();
    }
}

// Shows the wait cursor until the scope ends.
class ReportWaitCursor {
public:
    ReportWaitCursor() { BeginReportWait(); }
    ~ReportWaitCursor() { EndReportWait(); }
    ReportWaitCursor(const ReportWaitCursor&) = delete;
    ReportWaitCursor& operator=(const ReportWaitCursor&) = delete;
};
