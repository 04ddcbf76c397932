// The reports of a schematic's parts: the last reference designators (kind 8), the library
// contents (kind 9), the part locations (kind 10) and the part usage (kind 11).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/reports/SchCustomReports.h"
#include "Sch/reports/SchReportSymbols.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/reports/TextProperty.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The last designators report cuts names here instead of at kNameLength: its number comes from the
// end of the name, so a shorter cut could drop digits and change the result.
constexpr size_t kLongNameLength = 259;
constexpr size_t kLibraryNameLength = 256;
constexpr uint32_t kLibraryLabelId = 2626;
constexpr uint32_t kCountLabelId = 2630;
constexpr uint32_t kAllPartsUsedId = 2643;
constexpr int32_t kUnusedPartsField = 18038;
// A formatted list of unused parts is cut into rows of about this many characters.
constexpr size_t kUnusedPartsCut = 15;

// Whole titles are compared, so a title that carries the design prefix matches only an attribute
// whose own name carries it too.
bool IsUserName(const std::vector<std::string>& columns, const std::string& name) {
    for (const std::string& column : columns) {
        if (StrCompareNoCase(column.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Property> Number(int32_t id, int32_t value) {
    return std::make_unique<Property>(id, AString(), std::make_unique<PropertyValueInt>(value));
}

std::unique_ptr<Property> Length(int32_t id, int32_t value) {
    return std::make_unique<Property>(id, AString(), std::make_unique<PropertyValueAppUnit>(value));
}

// What the part locations report reads of a placed symbol; no symbol for another member.
struct PlacedPart {
    // Test this before reading the other fields: for a member that is not a Symbol they keep their
    // defaults, which look like an unrotated part at component 0.
    const Symbol* symbol = nullptr;
    int32_t componentId = 0;
    // May be absent; the part locations report then writes an empty designator and keeps the row.
    std::optional<std::string> refDes;
    AppPoint origin;
    int32_t rotation = 0;
    int16_t sheet = 0;
};

// The members' parts, read in one walk in address order: in the designator table's order the
// symbols of a large design lie far apart, and each one read there costs cache and page misses.
std::vector<PlacedPart> ReadPlacedParts(const std::vector<DrawObj*>& members) {
    // Positions into members, sorted by the address found there. With members at addresses 300,
    // 100 and 200 this becomes 1, 2, 0: the walk visits member 1 first, while members itself keeps
    // its order.
    std::vector<size_t> byAddress(members.size());
    std::iota(byAddress.begin(), byAddress.end(), size_t{0});
    std::sort(byAddress.begin(), byAddress.end(), [&](size_t a, size_t b) {
        // std::less orders pointers to unrelated objects consistently; the plain < operator does
        // not promise that, and std::sort needs it.
        return std::less<const DrawObj*>()(members[a], members[b]);
    });
    std::vector<PlacedPart> parts(members.size());
    const auto symbolAt = [&](size_t step) {
        return dynamic_cast<const Symbol*>(members[byAddress[step]]);
    };
    for (size_t step = 0; step < byAddress.size(); ++step) {
        // The designator is read from the symbol's attributes.
        SchSymbolAttrPrefetch::Ahead(step, byAddress.size(), symbolAt,
                                     [&](size_t ahead) { return members[byAddress[ahead]]; });
        const Symbol* symbol = symbolAt(step);
        if (symbol == nullptr) {
            continue;
        }
        // Stored at the member's own position, not at the step of the walk, so the result runs
        // parallel to members and the caller gets the original order back.
        PlacedPart& part = parts[byAddress[step]];
        part.symbol = symbol;
        part.componentId = symbol->GetComponentId();
        part.refDes = symbol->GetRefDes();
        part.origin = symbol->GetOrigin();
        part.rotation = symbol->GetRotation();
        part.sheet = symbol->GetLayer();
    }
    return parts;
}

}  // namespace

void SchCustomReports::AddNamedSymbolAttrs(PropertyList& row, const std::vector<std::string>& columns,
                                           const std::vector<Symbol*>& symbols) {
    // Without USER columns no attribute could match, so the symbols are not touched.
    if (columns.empty()) {
        return;
    }
    for (const Symbol* symbol : symbols) {
        // Next takes no argument, so the walk's place is kept by the manager: do not start another
        // walk of the same attributes inside the loop.
        AttrMgr* attrs = symbol->GetAttributes();
        for (Attr* attr = attrs != nullptr ? attrs->First() : nullptr; attr != nullptr;
             attr = attrs->Next()) {
            const std::string name = attr->GetName();
            // The row is searched before each addition, so the first symbol that carries a name
            // gives its value and anything the caller put in the row earlier stays.
            if (IsUserName(columns, name) && row.FindByName(AString(name)) == nullptr) {
                row.Add(AttrProperty(name, *attr));
            }
        }
    }
}

bool SchCustomReports::GenerateLastRefDesReport(ReportDefinition& definition) {
    const ReportWaitCursor wait;
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    const std::vector<std::string> columns = UserColumns(definition, 0);
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        // The sort fields were collected before this test, so this exit clears the keys as the
        // normal end does. The part locations and part usage reports test first and have nothing
        // to clear.
        sortKeys.clear();
        return true;
    }
    // The highest number of each prefix, the prefixes in the order first met.
    struct Highest {
        std::string prefix;
        int32_t number;
    };
    std::vector<Highest> highest;
    // Holds positions in highest rather than pointers, because push_back may move the entries.
    std::unordered_map<std::string, size_t> byPrefix;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        const std::string name = Cut(c->GetNameString(), kLongNameLength);
        if (name.empty() || c->componentType != 0 || !InReportVariant(definition, *c)) {
            continue;
        }
        std::string prefix;
        int32_t number = 0;
        // U12:3 gives prefix U and number 12. A name with more than nine trailing digits cannot be
        // split and does not count towards any prefix.
        if (!SplitRefDes(name, prefix, number)) {
            continue;
        }
        // The size is taken before the push_back below, so it is the position the new entry will
        // get. For a known prefix emplace changes nothing and found leads to the existing entry.
        const auto [found, added] = byPrefix.emplace(prefix, highest.size());
        if (added) {
            highest.push_back({prefix, number});
        } else if (StrCompareNumeric(std::to_string(highest[found->second].number).c_str(),
                                     std::to_string(number).c_str()) < 0) {
            highest[found->second].number = number;
        }
    }
    std::vector<std::string> designColumns;
    for (const std::string& title : columns) {
        if (HasDesignPrefix(title)) {
            designColumns.push_back(title);
        }
    }
    const SchReportSymbols symbols(*nets);
    ReportRows rows;
    for (const Highest& entry : highest) {
        const std::string number = std::to_string(entry.number);
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18021, entry.prefix));
        row->Add(TextProperty(18029, number));
        // Added before the part attributes, which skip names the row already has, so the design's
        // value wins.
        AddDesignAttrColumns(*row, designColumns);
        // Only prefix and number were kept, so the designator is put together again: U and 12 look
        // up U12. When no component has exactly that name, the row goes out without part
        // attributes.
        if (const CmpInst* c = nets->FindComponentByName((entry.prefix + number).c_str())) {
            AddNamedSymbolAttrs(*row, columns, symbols.Of(*c));
        }
        AcceptRow(rows, std::move(row), filter.get(), definition, 0);
    }
    SortRows(rows);
    const bool ok = WriteTable(definition, rows, false, 0);
    sortKeys.clear();
    return ok;
}

bool SchCustomReports::GenerateLibraryReport(ReportDefinition& definition) {
    // Set on the caller's definition, so the width remains there after the report is written.
    definition.columnWidth = 20;
    return WriteLibraryListing(definition, kLibraryLabelId, kCountLabelId, false);
}

bool SchCustomReports::GeneratePartLocationsReport(ReportDefinition& definition) {
    SchNetMgr* nets = Nets();
    SheetMgr* sheetMgr = Sheets();
    if (nets == nullptr || sheetMgr == nullptr) {
        return true;
    }
    const ReportWaitCursor wait;
    const std::vector<std::string> columns = UserColumns(definition, 0);
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    const SchReportSymbols symbols(*nets);
    const SchComponentTypes types(*nets);
    std::unordered_map<int32_t, int32_t> slots;
    ReportRows rows;
    for (const PlacedPart& part : ReadPlacedParts(symbols.All())) {
        // One bad member raises the assertion and loses its own row; the rest of the report is
        // still made.
        if (part.symbol == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const std::optional<int32_t> type = types.Of(part.componentId);
        if (!type.has_value()) {
            ZASSERT_FAILED();
            continue;
        }
        if (*type != 0) {
            continue;
        }
        // Only a variant's test reads the component itself.
        if (definition.HasVariant() &&
            !InReportVariant(definition, *nets->FindComponentById(part.componentId))) {
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18021, Cut(part.refDes.value_or(""), kNameLength)));
        const AppPoint at = ToReportOrigin(part.origin);
        row->Add(Length(18023, at.x));
        row->Add(Length(18024, at.y));
        row->Add(Number(18025, part.rotation));
        // The sheet's place is looked up when the sheet is first met: ten parts on one sheet cost
        // one lookup. The 0 is only a placeholder, replaced before it is read.
        const auto [slot, added] = slots.emplace(part.sheet, 0);
        if (added) {
            slot->second = sheetMgr->IndexOfSheetNumber(part.sheet);
        }
        row->Add(TextProperty(18037, std::to_string(slot->second)));
        if (!columns.empty()) {
            // A row here is one placed part, so only that symbol's own attributes are read, not
            // those of the component's other parts.
            AddUserAttrs(*row, columns, part.symbol->GetAttributes());
        }
        AcceptRow(rows, std::move(row), filter.get(), definition, 0);
    }
    SortRows(rows);
    // Counts the rows collected after the type, variant and filter tests, not all placed symbols.
    const auto count = static_cast<int32_t>(rows.size());
    bool ok = WriteTable(definition, rows, true, 0);
    if (ok && format == 3) {
        ok = WriteTreeCount(count);
    }
    filter.reset();
    sortKeys.clear();
    char number[64];
    // If the count cannot be turned into text, only this line is left out; the result stays true.
    if (ok && format == 1 && UnitsToText(count, number, sizeof number, kUnitApp, false)) {
        writer.WriteText(("\nQty = " + std::string(number) + "\n").c_str());
    }
    return ok;
}

bool SchCustomReports::GeneratePartUsageReport(ReportDefinition& definition) {
    bool unusedShown = false;
    for (int32_t i = 0; i < definition.GetFieldCount(0); ++i) {
        const ReportField* field = definition.GetField(i, 0);
        if (field == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Once true it stays true, so one shown field with this id is enough.
        unusedShown = unusedShown || (field->id == kUnusedPartsField && field->shown != 0);
    }
    const std::vector<std::string> columns = UserColumns(definition, 0);
    std::vector<std::string> designColumns;
    for (const std::string& title : columns) {
        if (HasDesignPrefix(title)) {
            designColumns.push_back(title);
        }
    }
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return true;
    }
    const ReportWaitCursor wait;
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    const std::string partSeparator = format == 0 ? std::string(separator) : " ";
    // Lists are cut only when their column is shown; otherwise the extra rows would differ in
    // nothing visible. In format 0 each component keeps a single row with its whole list.
    const bool cutLists = format != 0 && unusedShown;
    const SchReportSymbols symbols(*nets);
    ReportRows rows;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        const std::string name = Cut(c->GetNameString(), kNameLength);
        const std::string type = TypeName(*c);
        // Stricter than the last designators report: a component without a library type name is
        // left out as well.
        if (name.empty() || c->componentType != 0 || type.empty() ||
            !InReportVariant(definition, *c)) {
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18021, name));
        row->Add(TextProperty(18017, type));
        row->Add(TextProperty(18216, Cut(c->GetLongNameString(), kLibraryNameLength)));
        // Only USER columns read the parts.
        if (!columns.empty()) {
            AddNamedSymbolAttrs(*row, columns, symbols.Of(*c));
        }
        AddDesignAttrColumns(*row, designColumns);
        // A part count read from a file may exceed what the usage flags hold: only parts
        // that have a flag are walked.
        const int32_t parts = std::min(c->GetPartCount(), CmpInst::kMaxPart);
        std::string list;
        bool anyUnused = false;
        for (int32_t part = 1; part <= parts; ++part) {
            if (!c->IsPartFlagClear(part)) {
                continue;
            }
            anyUnused = true;
            list += (list.empty() ? "" : partSeparator) + std::to_string(part);
            // Tested after a number is added, so no number is split and a piece may exceed the
            // limit. With parts 1 to 20 unused and a space between them, "1 2 3 4 5 6 7 8" reaches
            // 15 characters and is cut; the next pieces are 9 to 14 and 15 to 20, which leaves the
            // list empty at the end.
            if (cutLists && list.size() >= kUnusedPartsCut) {
                const bool rowMatches = filter == nullptr || filter->Evaluate(*row);
                // The list goes into a copy, so the row itself stays without one and can serve the
                // following pieces.
                std::unique_ptr<PropertyList> piece = row->Clone();
                piece->Add(TextProperty(kUnusedPartsField, list));
                if (rowMatches) {
                    // Pieces do not pass through AcceptRow, so filtering, fitting the widths and
                    // adding the row are done here step by step.
                    ClampFieldWidths(definition, 0);
                    AddRow(rows, std::move(piece));
                }
                list.clear();
            }
        }
        // The flag decides, not an empty list, because the list is also empty right after a cut. A
        // component with a part count of 0 gets this text too, as the loop never runs.
        if (!anyUnused) {
            list = AString::LoadResString(kAllPartsUsedId);
            ZASSERT(!list.empty());
        }
        // A list that ended exactly at a cut has no row of its own left.
        if (!list.empty()) {
            row->Add(TextProperty(kUnusedPartsField, list));
            AcceptRow(rows, std::move(row), filter.get(), definition, 0);
        }
    }
    SortRows(rows);
    // Pieces of one component repeat its other columns. The marking depends on the final row
    // order, so it must follow SortRows.
    if (unusedShown && format != 0 && format != 3) {
        MarkRepeatedRows(rows, kUnusedPartsField);
    }
    // The tree must be begun before anything is written to it. If that fails, the units line and
    // the rows are skipped, but the clearing below still runs.
    bool ok = format != 3 || BeginTreeReport(definition);
    if (ok && (format == 1 || format == 3 || definition.originLinesOn != 0)) {
        WriteUnitsLine();
    }
    ok = ok && WriteSectionRows(definition, rows, 0);
    rows.clear();
    filter.reset();
    sortKeys.clear();
    return ok;
}
