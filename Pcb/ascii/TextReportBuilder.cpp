// The report settings of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiReport"
#include "Pcb/ascii/TextReportBuilder.h"

#include <memory>

#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/reports/ReportMgr.h"
#include "gen/Assert.h"

void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) {
    const std::unique_ptr<AppPoint> owned(point);
    const ReportDefinitionList definitions = TakeTextReportDefinitions();
    PcbDesign* design = CurrentPcbDesign();
    ReportMgr* reports = design != nullptr ? design->reportMgr : nullptr;
    if (reports == nullptr || owned == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    reports->format = style;
    reports->destination = destination;
    reports->origin = *owned;
    reports->FreeDefinitions();
    reports->SetDefinitions(definitions);
}
