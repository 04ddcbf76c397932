// The rules-check report of a run and the markers it places in the design.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kReportTitle = 2800;
constexpr uint32_t kReportTitleEnd = 2017;
constexpr uint32_t kWarningCount = 55732;
constexpr uint32_t kErrorCount = 55733;
constexpr int32_t kReportWidth = 79;
constexpr int32_t kErrorKind = 0;
constexpr int32_t kWarningKind = 1;
constexpr int32_t kIgnoredKind = 3;

// A reported category, the title of its part of the report, and whether the run asked for it.
struct ReportedCategory {
    int32_t category;
    uint32_t title;
    bool enabled;
};

// How one run numbers its markers: errors take free numbers from the next number on, shared by
// every category; warnings count from 1.
struct Numbering {
    int32_t error;
    int32_t warning = 1;
};

std::string FormatCount(uint32_t id, int32_t count) {
    const MessageArg args[] = {count};
    return FormatMessage(LoadResString(id).c_str(), args);
}

std::string PageHeader(const PcbDesign& design) {
    const std::string name = std::filesystem::path(design.GetPathString()).stem().string();
    char header[PagedReportWriter::kMaxHeaderText + 1];
    std::snprintf(header, sizeof header, "%-60s%8s%s", LoadResString(kReportTitle).c_str(),
                  name.c_str(), LoadResString(kReportTitleEnd).c_str());
    return header;
}

// The design's ignored marker of the same category and rule at the marker's place and layer
// that no finding of this report matched yet; null for none.
InfoPoint* FindIgnoredTwin(DrcMgr& drc, LayerMgr* layers, const InfoPoint& marker) {
    Layer* layer = layers != nullptr ? layers->GetLayer(marker.GetLayer()) : nullptr;
    Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
    if (index == nullptr) {
        return nullptr;
    }
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    LocIter walk(index);
    for (DrawObj* obj = walk.StartAtPoint(marker.GetPoint(), kinds); obj != nullptr;
         obj = walk.Next()) {
        auto* placed = dynamic_cast<InfoPoint*>(obj);
        if (placed == nullptr || placed->GetInfoKind() != kIgnoredKind ||
            placed->ruleClass != marker.ruleClass || placed->rule != marker.rule ||
            placed->GetPoint() != marker.GetPoint() || placed->GetLayer() != marker.GetLayer()) {
            continue;
        }
        if (!drc.IsMatchedMarker(placed)) {
            return placed;
        }
    }
    return nullptr;
}

// A copy of the error marker inside the work area, put onto the board and drawn.
void PlaceMarkerCopy(const InfoPoint& marker, PcbDesign& design) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (nets == nullptr || design.layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DrawObj* copy = marker.Clone();
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    RulesCheckMgr::KeepMarkerInWorkspace(*copy, design.layerMgr->GetWorkspace());
    if (!nets->PlaceObject(copy, 1, 1)) {
        ZASSERT_FAILED();
        delete copy;
        return;
    }
    DrawObjectNow(copy);
}

// One category's part of the report: its markers numbered and classed by their rules'
// severity, the title, the errors, the warnings and the two counts; each error copied into
// the design when asked. Without a writer (the file could not be opened) the markers are
// numbered and placed all the same. The number of errors.
int32_t WriteCategory(DrcMgr& drc, PcbDesign& design, PagedReportWriter* writer,
                      const ReportedCategory& part, Numbering& numbering, bool addToDesign) {
    DrcMgr::ViolationList* list = drc.GetViolationList(part.category);
    if (list == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    std::vector<InfoPoint*> errors;
    std::vector<InfoPoint*> warnings;
    int32_t counted = 0;
    for (InfoPoint* marker : *list) {
        switch (RulesCheckMgr::GetSeverity(marker->rule)) {
            case RuleRegistry::kSeverityError: {
                if (InfoPoint* twin = FindIgnoredTwin(drc, design.layerMgr, *marker)) {
                    drc.AddMatchedMarker(twin);
                    break;
                }
                int32_t number = numbering.error;
                drc.NextFreeErrorNumber(number);
                drc.MarkErrorNumberUsed(number);
                numbering.error = number;
                marker->number = number;
                marker->SetKind(kErrorKind);
                errors.push_back(marker);
                break;
            }
            case RuleRegistry::kSeverityWarning:
                marker->number = numbering.warning++;
                marker->SetKind(kWarningKind);
                warnings.push_back(marker);
                break;
            default:
                ++counted;
                break;
        }
    }
    const auto errorCount = static_cast<int32_t>(errors.size());
    const auto warningCount = static_cast<int32_t>(warnings.size());
    drc.AddSummaryLine(part.category, errorCount, warningCount, counted);
    if (writer != nullptr) {
        bool written =
            part.title == 0 || writer->WriteText((LoadResString(part.title) + "\n").c_str());
        for (const std::vector<InfoPoint*>* entries : {&errors, &warnings}) {
            for (const InfoPoint* marker : *entries) {
                written = written && writer->WriteText((marker->GetDescription() + "\n").c_str());
            }
        }
        written = written &&
                  writer->WriteText((FormatCount(kWarningCount, warningCount) + "\n").c_str()) &&
                  writer->WriteText((FormatCount(kErrorCount, errorCount) + "\n").c_str());
        if (!written) {
            writer->ReportFileError(TheMainFrame);
        }
    }
    if (addToDesign) {
        for (const InfoPoint* marker : errors) {
            PlaceMarkerCopy(*marker, design);
        }
    }
    return errorCount;
}

}  // namespace

int32_t DrcMgr::WriteReport(int32_t nextNumber, bool netRules, bool connectivity, bool silk,
                            bool pairs, bool widths, bool components, bool showReport,
                            bool keepMarkers) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->drcMgr != this) {
        ZASSERT_FAILED();
        return 0;
    }
    PagedReportWriter::SharedSettingsScope settings;
    PagedReportWriter::showHeaderText = true;
    PagedReportWriter::showTopTitle = false;
    PagedReportWriter::showBottomTitle = false;
    PagedReportWriter writer;
    const std::string header = PageHeader(*design);
    // A report that cannot be written still numbers and places its markers: the file error
    // is told, and the run's count and beeps stay.
    const bool open = writer.Open(OnlineReportPath(*design).c_str(), PagedReportWriter::kModeCreate,
                                  header.c_str(), true, true, TheMainFrame);
    if (!open) {
        writer.ReportFileError(TheMainFrame);
    } else {
        writer.ShowBottomTitle(false);
        writer.SetPageHeader(true);
        writer.SetLineWidth(kReportWidth);
        const std::string first = LoadResString(OnlineDRC::kReportNameText) + ":\n";
        if (!writer.WriteText(first.c_str())) {
            writer.ReportFileError(TheMainFrame);
        }
    }
    const bool addToDesign = !keepMarkers;
    APort* port = addToDesign ? CurrentPort : nullptr;
    const bool drawing = port != nullptr && port->BeginDraw();
    ClearSummary();
    if (design->layerMgr != nullptr) {
        RebuildErrorNumbers(*design->layerMgr);
    }
    const ReportedCategory parts[] = {
        {kNetRules, 2595, netRules}, {kConnectivity, 2632, connectivity},
        {kSilk, 2633, silk},         {kPairs, 14472, pairs},
        {kWidths, 14473, widths},    {kComponents, 2826, components}};
    Numbering numbering{nextNumber};
    int32_t result = 0;
    for (const ReportedCategory& part : parts) {
        if (part.enabled) {
            result += WriteCategory(*this, *design, writer.IsOpen() ? &writer : nullptr, part,
                                    numbering, addToDesign);
        }
    }
    if (drawing) {
        port->EndDraw();
    }
    if (addToDesign) {
        ClearViolations();
    }
    if (open) {
        if (writer.Close(true)) {
            if (showReport && result > 0) {
                writer.ShowFile();
            }
        } else {
            writer.ReportFileError(TheMainFrame);
            GetDesignHooks().RedrawAllViews();
        }
    }
    ClearMatchedMarkers();
    return result;
}
