// The IDF commands of the main frame on the current board.
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/idf/IdfMgr.h"

void PcbMainFrame::OnImportIdf() {
    if (PcbDesign* design = CurrentPcbDesign()) {
        CIdfMgr(*design).ImportIdfDesign(this);
    }
}

void PcbMainFrame::OnExportIdf() {
    if (PcbDesign* design = CurrentPcbDesign()) {
        CIdfMgr(*design).ExportIdfDesign(this);
    }
}
