// The bill of materials: the component table joined with the attribute files, grouped into
// rows of equal components with their count, and written in any format.
#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/reports/ATable.h"
#include "cmn/reports/AttributeFile.h"
#include "cmn/reports/CustomReports.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kNoCommonColumnId = 5951;
constexpr uint32_t kUnmatchedId = 5952;
constexpr uint32_t kMoreRowsId = 5953;
constexpr uint32_t kSecondTableId = 5961;
constexpr uint32_t kKeyColumnId = 18205;
constexpr uint32_t kCannotOpenId = 55272;

}  // namespace

// Leaves result cleared when no first file is named or when any step fails, so JoinAttributeRows
// then gets attributes without columns and passes the components through. A second file without a
// first is never opened.
void CustomReportsDlg::ReadAttributeFiles(ATable& result, const AString& firstFile,
                                          const AString& secondFile) {
    result.Clear();
    if (firstFile.empty()) {
        return;
    }
    const Design* design = GetDesign();
    // The manager's separator comes first; the dialog's own member serves only when there is no
    // design or no manager.
    const AString listSeparator = design != nullptr && design->reportMgr != nullptr
                                      ? design->reportMgr->GetListSeparator()
                                      : separator;
    AttributeFile reader(listSeparator, CommentCharacter());
    ATable first;
    const std::string firstName = firstFile;
    if (!reader.Read(firstFile.c_str(), first)) {
        ErrorBox(kButtonsOk, kCannotOpenId, nullptr, firstName);
        return;
    }
    reader.ReportCutName();
    if (secondFile.empty()) {
        result.CopyFrom(first);
        return;
    }
    ATable second;
    const std::string secondName = secondFile;
    if (!reader.Read(secondFile.c_str(), second)) {
        ErrorBox(kButtonsOk, kCannotOpenId, nullptr, secondName);
        return;
    }
    reader.ReportCutName();
    PropertyList keys;
    // Columns that both files have become the join keys. Without a common one the rows cannot be
    // related, and the user gets a message instead of a table.
    if (!second.CollectCommonColumns(first, &keys)) {
        ErrorBox(kButtonsOk, kNoCommonColumnId);
        return;
    }
    result.Join(second, first, keys, nullptr);
}

// Components are matched to attribute rows through one key column, whose title comes from the
// resources. Those without a partner go to unmatched, which stays untouched when there are no
// attributes. The components table may be moved from, so callers must not rely on its rows
// afterwards.
void CustomReportsDlg::JoinAttributeRows(ATable& joined, ATable& unmatched, ATable& components,
                                         const ATable& attributes) {
    if (attributes.GetColumnCount() == 0) {
        joined.MoveFrom(components);
        return;
    }
    PropertyList keys;
    keys.Add(ATable::CreateColumnProperty(AString::LoadResString(kKeyColumnId)));
    joined.Join(components, attributes, keys, &unmatched);
}

// Runs fetch, join, sort and group for both row sets. All sorting changes are made to a clone; the
// caller's definition gets back only the field widths.
int32_t CustomReportsDlg::BuildBomRows(ReportRows& mainRows, ReportRows& unmatchedRows,
                                       ReportDefinition& definition) {
    ATable components;
    if (!definition.variantName.empty()) {
        FillTableForVariant(components, definition);
    } else {
        FillTable(components, definition);
    }
    ATable attributes;
    ReadAttributeFiles(attributes, definition.attributeFile1, definition.attributeFile2);
    ATable joined;
    ATable unmatched;
    // Counted before the join, which may move the rows out of components.
    const int32_t componentRows = components.GetRowCount();
    JoinAttributeRows(joined, unmatched, components, attributes);
    // With 10 components, 12 joined rows give 1, 7 give 2 and 10 give 0.
    const int32_t code = joined.GetRowCount() < componentRows   ? 2
                         : joined.GetRowCount() > componentRows ? 1
                                                                : 0;

    // Every column becomes a sort key, so that equal components meet; the name sorts last.
    std::unique_ptr<ReportDefinition> order = ReportDefinition::Clone(definition);
    // Added keys are numbered after the highest position in use. If two fields already sort at 1
    // and 2, two unsorted ones get 3 and 4, and an unsorted name gets 5.
    int32_t position = 0;
    for (int32_t i = 0; i < order->GetFieldCount(0); ++i) {
        position = std::max(position, order->GetField(i, 0)->sortPosition);
    }
    ReportField* name = nullptr;
    for (int32_t i = 0; i < order->GetFieldCount(0); ++i) {
        ReportField* field = order->GetField(i, 0);
        // Held back until the loop ends: names tell equal components apart, so an earlier key on
        // them would keep equal rows from meeting. A name the definition already sorts by keeps
        // its position.
        if (field->id == kNameField) {
            name = field;
            continue;
        }
        if (field->sortDirection == 0) {
            field->sortDirection = 1;
            field->sortPosition = ++position;
        }
    }
    bool keep = false;
    if (name != nullptr) {
        if (name->sortDirection == 0) {
            name->sortDirection = 1;
            name->sortPosition = ++position;
        }
        keep = name->shown != 0;
    }
    // Fills the shared sortKeys that CollectRows sorts by, so it must run before both collections,
    // and order must live until they are done.
    CollectSortFields(*order, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(*order, 0, filter);

    CollectRows(mainRows, joined, filter.get(), *order);
    GroupRows(mainRows, keep, order.get());
    if (unmatched.GetRowCount() > 0) {
        CollectRows(unmatchedRows, unmatched, filter.get(), *order);
        GroupRows(unmatchedRows, keep, order.get());
    }
    // The keys point into the copy, which ends here.
    sortKeys.clear();
    // Widths set on the copy are carried back by index, because WriteBillOfMaterials clamps and
    // writes with the caller's definition.
    for (int32_t i = 0; i < definition.GetFieldCount(0) && i < order->GetFieldCount(0); ++i) {
        definition.GetField(i, 0)->width = order->GetField(i, 0)->width;
    }
    return code;
}

bool CustomReportsDlg::WriteBillOfMaterials(ReportDefinition& definition) {
    ReportWaitCursor wait;
    if (format == 3 && !BeginTreeReport(definition)) {
        return false;
    }
    ReportRows mainRows;
    ReportRows unmatchedRows;
    const int32_t code = BuildBomRows(mainRows, unmatchedRows, definition);
    // Must follow BuildBomRows, which is what brings the widths into definition.
    ClampFieldWidths(definition, 0);
    if (code == 1) {
        ErrorBox(kButtonsOk, kMoreRowsId);
    } else if (code == 2) {
        ErrorBox(kButtonsOk, kUnmatchedId);
    }
    if (format == 3) {
        // The chain stops at the first step that fails. Unmatched rows go under the same tree
        // header, without a caption of their own.
        bool ok = WriteTreeHeader(definition, 0) && WriteTreeRows(definition, mainRows, 0);
        if (ok && code != 0) {
            ok = WriteTreeRows(definition, unmatchedRows, 0);
        }
        sortKeys.clear();
        return ok;
    }
    // Formatted output has column titles whatever the definition says; the delimited formats have
    // them only when columnTitlesOn is set.
    if (format == 1 || definition.columnTitlesOn != 0) {
        WriteColumnHeader(definition, 0);
        writer.WriteText("\n");
    }
    WriteRows(definition, mainRows, 0);
    if (code != 0) {
        writer.WriteText("\n");
        writer.WriteText(AString::LoadResString(kSecondTableId).c_str());
        writer.WriteText("\n");
        WriteRows(definition, unmatchedRows, 0);
    }
    sortKeys.clear();
    return true;
}
