// The component placement report (kind 4): one row per placed component with its side,
// location, rotation, fixed state and attribute columns, and the quantity in formatted text.
#include <cstdio>

#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/TextProperty.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"

namespace {

// Walks the net manager's components and turns each one that is in the definition's variant into a
// property list, which AcceptRow takes together with the filter. Writing starts once the row list
// is complete and sorted. The member format picks the output: 3 builds a tree, while other values
// go to the text writer, with the origin, titles and quantity depending on format and the
// definition's switches.
constexpr int32_t kPatternKind = 19;

}  // namespace

bool PcbCustomReportsDlg::GenerateComponentPlacementReport(ReportDefinition& definition) {
    const std::vector<std::string> columns = UserColumns(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    CollectSortFields(definition, 0);
    BeginReportWait();
    const std::string top = AString::LoadResString(2706);
    const std::string bottom = AString::LoadResString(2707);
    const std::string fixed = AString::LoadResString(2047);
    const std::string loose = AString::LoadResString(2048);

    ReportRows rows;
    const Design* design = GetDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    // Without a net manager the loop below does not run, but the report still goes on to its
    // output with no rows and a count of 0.
    if (nets == nullptr) {
        ZASSERT_FAILED();
    }
    for (DrawObj* object = nets != nullptr ? nets->FirstComponent() : nullptr; object != nullptr;
         object = nets->NextComponent()) {
        const auto* pattern = dynamic_cast<const Pattern*>(object);
        if (pattern == nullptr || object->GetKind() != kPatternKind) {
            ZASSERT_FAILED();
            continue;
        }
        if (!IsInVariant(definition, AString(pattern->GetNameString()))) {
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18022, pattern->GetFlipped() != 0 ? bottom : top));
        row->Add(TextProperty(18026, pattern->GetFixed() != 0 ? fixed : loose));
        row->Add(TextProperty(18021, pattern->GetRefDes().value_or(std::string())));
        // Location and rotation are stored as numeric values, not as text like the columns above,
        // so the position is first converted to the report's origin here.
        const AppPoint at = ToReportOrigin(pattern->GetOrigin());
        row->Add(std::make_unique<Property>(18023, AString(),
                                            std::make_unique<PropertyValueAppUnit>(at.x)));
        row->Add(std::make_unique<Property>(18024, AString(),
                                            std::make_unique<PropertyValueAppUnit>(at.y)));
        row->Add(std::make_unique<Property>(
            18025, AString(), std::make_unique<PropertyValueInt>(pattern->GetRotation())));
        AddComponentAttrColumns(*row, *pattern, columns);
        AcceptRow(rows, std::move(row), filter.get(), definition, 0);
    }

    bool ok = true;
    // A tree that cannot be started clears ok: the output steps are passed over, yet the clean-up
    // at the end still runs.
    if (format == 3 && !BeginTreeReport(definition)) {
        ok = false;
    }
    if (ok && (format == 1 || format == 3 || definition.originLinesOn != 0)) {
        WriteOriginLine();
        WriteUnitsLine();
    }
    // Counted from the collected rows, so with 12 components of which 2 are outside the variant
    // the quantity is at most 10.
    const auto count = static_cast<int32_t>(rows.size());
    filter.reset();
    SortRows(rows);
    if (ok && format == 3) {
        ok = WriteTreeHeader(definition, 0) && WriteTreeRows(definition, rows, 0) &&
             WriteTreeCount(count);
    } else if (ok) {
        if (format == 1 || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 0);
            writer.WriteText(AString::LoadResString(13517).c_str());
        }
        WriteRows(definition, rows, 0);
        char number[260];
        if (format == 1 && UnitsToText(count, number, sizeof number, kUnitApp, false)) {
            char line[300];
            std::snprintf(line, sizeof line, "\nQty = %s\n", number);
            writer.WriteText(line);
        }
    }
    rows.clear();
    // Pairs with BeginReportWait. There is no return between the two, and a new one would have to
    // end the wait and empty sortKeys, which outlives this call.
    EndReportWait();
    sortKeys.clear();
    return ok;
}
