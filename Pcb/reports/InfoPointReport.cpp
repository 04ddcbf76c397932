// The info point report (kind 5): one row per info number on the Multi layer, numbered from
// the smallest number met.
#include <algorithm>
#include <map>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"

namespace {

// Collects the info points of layer 0 by number, turns each number into a position counted from
// the smallest one, and writes one row per number as a table. The points are gathered first
// because the position depends on the smallest number, which is known only after the whole walk.
// The sort keys are shared dialog state: they are collected before the walk and cleared once the
// table is written.
constexpr int64_t kMaxNumbers = 536870656;
constexpr uint32_t kNoInfoPointsId = 2717;
constexpr uint32_t kTooManyNumbersId = 2716;

}  // namespace

bool PcbCustomReportsDlg::GenerateInfoPointReport(ReportDefinition& definition) {
    definition.columnWidth = 30;
    ReportWaitCursor wait;
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    CollectSortFields(definition, 0);
    PcbDesign* board = Board();
    Layer* layer = board != nullptr && board->GetPcbLayerMgr() != nullptr
                       ? board->GetPcbLayerMgr()->GetLayer(0)
                       : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    static const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    // Numbers come from the file: their range is taken in 64 bits and only the numbers met
    // are held, however far apart they lie.
    int64_t largest = 0;
    // Starting at the top of the 32-bit range lets the first point met set the minimum.
    int64_t smallest = INT32_MAX;
    std::map<int64_t, const InfoPoint*> byNumber;
    LocIter iter(layer->GetLocator());
    for (DrawObj* object = iter.StartAll(kinds); object != nullptr; object = iter.Next()) {
        const auto* point = dynamic_cast<const InfoPoint*>(object);
        if (point == nullptr) {
            continue;
        }
        largest = std::max<int64_t>(largest, point->number);
        smallest = std::min<int64_t>(smallest, point->number);
        // When two points have the same number, the one met later replaces the earlier. The map
        // holds plain pointers and deletes no point.
        byNumber[point->number] = point;
    }
    // Size of the whole span, gaps included: numbers 5, 7 and 12 give 12 - 5 + 1 = 8, though only
    // three rows follow.
    int64_t count = byNumber.empty() ? 0 : largest - smallest + 1;
    if (count <= 0) {
        ReportPrintfRes(&writer, kNoInfoPointsId, {});
        sortKeys.clear();
        return true;
    }
    if (count > kMaxNumbers) {
        // Tree output gives up here, while text output prints the limit and goes on with the
        // numbers that fit.
        if (format == 3) {
            sortKeys.clear();
            return false;
        }
        ReportPrintfRes(&writer, kTooManyNumbersId, {static_cast<int32_t>(kMaxNumbers)});
        count = kMaxNumbers;
    }
    ReportRows rows;
    for (const auto& [number, point] : byNumber) {
        // Positions start at 1, so 5, 7 and 12 become 1, 3 and 8. Those beyond count are left out,
        // which also keeps the cast to int32_t below within range.
        const int64_t slot = number - smallest + 1;
        if (slot < 1 || slot > count) {
            continue;
        }
        std::string text = point->GetTextString();
        // A line break inside the text would split the table row.
        std::replace(text.begin(), text.end(), '\n', ' ');
        auto row = std::make_unique<PropertyList>();
        row->Add(std::make_unique<Property>(
            18023, AString(), std::make_unique<PropertyValueAppUnit>(point->GetPoint().x)));
        row->Add(std::make_unique<Property>(
            18024, AString(), std::make_unique<PropertyValueAppUnit>(point->GetPoint().y)));
        row->Add(std::make_unique<Property>(
            18027, AString(), std::make_unique<PropertyValueInt>(static_cast<int32_t>(slot))));
        row->Add(std::make_unique<Property>(18028, AString(),
                                            std::make_unique<PropertyValueString>(AString(text))));
        AcceptRow(rows, std::move(row), filter.get(), definition, 0);
    }
    SortRows(rows);
    const bool ok = WriteTable(definition, rows, false, 0);
    sortKeys.clear();
    return ok;
}
