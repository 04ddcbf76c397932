// The report settings of a text design file.
#include "Pcb/ascii/TextReportBuilder.h"

#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "Pcb/document/PcbDesign.h"

void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) {
    PcbDesign* design = CurrentPcbDesign();
    ApplyTextReportSettings(design != nullptr ? design->reportMgr : nullptr, style, destination,
                            point);
}
