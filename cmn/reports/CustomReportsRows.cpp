// The row pipeline of the table reports: sort keys, filters, column widths, collecting,
// sorting, merging equal rows and writing rows per format.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "cmn/reports/ATable.h"
#include "cmn/reports/CustomReports.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr size_t kMaxOperatorPrefix = 23;
constexpr uint32_t kRefusedCriterionId = 5957;

std::string CountTitle() {
    char text[260];
    return LoadStringToBuffer(CustomReportsDlg::kCountField, text, sizeof text) ? text : "";
}

// The width cap of a field id; the definition's width for ids without one.
int32_t CappedWidth(int32_t id, int32_t width) {
    switch (id) {
        case 18012:
        case 18016:
        case 18018:
        case 18026:
            return std::min(width, 5);
        case 18014:
        case 18015:
        case 18019:
        case 18020:
            return std::min(width, 7);
        case 18025:
        case 18027:
            return std::min(width, 8);
        case 18023:
        case 18024:
            return std::min(width, 10);
        case 18037:
            return 15;
        case 18216:
            return std::min(width, 16);
        case 18038:
            return std::min(width, 17);
        case 18013:
        case 18017:
        case 18021:
        case 18022:
        case 18035:
        case 18040:
        case 18215:
            return std::min(width, 30);
        case 18036:
            return std::min(width, 6);
        case 18029:
            return std::min(width, 80);
        default:
            return width;
    }
}

// Whether the property stands for a shown field of the section.
bool IsShownField(const ReportDefinition& definition, int32_t section, const Property& property) {
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field == nullptr || field->shown == 0) {
            continue;
        }
        if (Property::IsNamedId(field->id)) {
            if (Property::IsNamedId(property.GetId()) &&
                StrCompareNoCase(property.GetOwnName().c_str(), field->title.c_str()) == 0) {
                return true;
            }
        } else if (field->id == property.GetId()) {
            return true;
        }
    }
    return false;
}

bool IsRightAligned(const Property* cell) {
    if (cell == nullptr || cell->GetValue() == nullptr) {
        return false;
    }
    const PropertyValueType type = cell->GetValue()->GetType();
    return type == kPropertyTypeInt || type == kPropertyTypeAppUnit;
}

// A row's value of one sort key as the comparisons read it. Two texts are equal ignoring the
// case of ASCII letters and otherwise compare in natural order of their upper-case forms; each
// value's texts are taken here once, not copied and upper-cased again on every comparison.
struct SortValue {
    const PropertyValue* value = nullptr;
    bool text = false;
    // Most designators and net names ("R1024", "GND", "U7:2") are decided by their heads.
    NaturalHead head;
    std::string own;
    std::string upper;
};

SortValue MakeSortValue(const PropertyValue* value) {
    SortValue sortValue;
    sortValue.value = value;
    if (value != nullptr && typeid(*value) == typeid(PropertyValueString)) {
        sortValue.text = true;
        // The comparison reads the text up to its first null character.
        sortValue.own = value->GetString().c_str();
        sortValue.upper = sortValue.own;
        StrToUpper(sortValue.upper.data());
        sortValue.head = MakeNaturalHead(sortValue.upper);
    }
    return sortValue;
}

// The order of two texts in both directions, as the natural order of their upper-case forms
// gives it; 0 for texts equal ignoring case.
void CompareTexts(const SortValue& a, const SortValue& b, int32_t& forward, int32_t& backward) {
    if (const int32_t byHeads = CompareNaturalHeads(a.head, b.head); byHeads != 2) {
        forward = byHeads;
        backward = -byHeads;
        return;
    }
    if (StrCompareNoCase(a.own.c_str(), b.own.c_str()) == 0) {
        forward = backward = 0;
        return;
    }
    forward = StrCompareNumeric(a.upper.c_str(), b.upper.c_str());
    backward = StrCompareNumeric(b.upper.c_str(), a.upper.c_str());
}

// Less-than of two rows under the sort keys, given each row's values of the keys in key order
// (null where the row has no such cell).
bool KeysLess(const SortValue* a, const SortValue* b) {
    for (size_t k = 0; k < CustomReportsDlg::sortKeys.size(); ++k) {
        const ReportField* key = CustomReportsDlg::sortKeys[k];
        const PropertyValue* va = a[k].value;
        const PropertyValue* vb = b[k].value;
        if (va == nullptr && vb == nullptr) {
            continue;
        }
        if (va == nullptr || vb == nullptr) {
            if (key->sortDirection == 1) {
                return va != nullptr;
            }
            if (key->sortDirection == 2) {
                return va == nullptr;
            }
            continue;
        }
        if (a[k].text && b[k].text) {
            int32_t forward = 0;
            int32_t backward = 0;
            CompareTexts(a[k], b[k], forward, backward);
            if (key->sortDirection == 1) {
                if (forward < 0) {
                    return true;
                }
                if (backward < 0) {
                    return false;
                }
            } else if (key->sortDirection == 2) {
                if (forward > 0) {
                    return true;
                }
                if (backward > 0) {
                    return false;
                }
            }
            continue;
        }
        if (va->IsEqual(*vb)) {
            continue;
        }
        if (key->sortDirection == 1) {
            if (va->IsLess(*vb)) {
                return true;
            }
            if (vb->IsLess(*va)) {
                return false;
            }
        } else if (key->sortDirection == 2) {
            if (va->IsGreater(*vb)) {
                return true;
            }
            if (vb->IsGreater(*va)) {
                return false;
            }
        }
    }
    return false;
}

// A row's place in the sort with its first key's head.
struct SortEntry {
    NaturalHead head;
    size_t row = 0;
    bool text = false;
};

// What the first key's heads alone say of two rows, as the keys' comparison would: nothing
// unless both are texts that the heads tell apart.
std::optional<bool> HeadsLess(const SortEntry& a, const SortEntry& b, int32_t direction) {
    if (!a.text || !b.text || (direction != 1 && direction != 2)) {
        return std::nullopt;
    }
    const int32_t byHeads = CompareNaturalHeads(a.head, b.head);
    if (byHeads != -1 && byHeads != 1) {
        return std::nullopt;
    }
    return direction == 1 ? byHeads < 0 : byHeads > 0;
}

// Sorted rows lie in the order they were made, far apart on large reports: while one row is
// written, the lists of the rows a few places ahead are fetched, the cells of nearer ones, and
// the values and names of the cells of the next, which the comparisons and the text read.
void FetchRowsAhead(const ReportRows& rows, size_t current) {
    constexpr size_t kListsAhead = 8;
    constexpr size_t kCellsAhead = 4;
    constexpr size_t kValuesAhead = 2;
    if (current + kListsAhead < rows.size()) {
        __builtin_prefetch(rows[current + kListsAhead].get());
    }
    if (current + kCellsAhead < rows.size() && rows[current + kCellsAhead] != nullptr) {
        const PropertyList& ahead = *rows[current + kCellsAhead];
        for (int32_t i = 0; i < ahead.GetSize(); ++i) {
            __builtin_prefetch(ahead.GetAt(i));
        }
    }
    if (current + kValuesAhead < rows.size() && rows[current + kValuesAhead] != nullptr) {
        const PropertyList& ahead = *rows[current + kValuesAhead];
        for (int32_t i = 0; i < ahead.GetSize(); ++i) {
            const Property* cell = ahead.GetAt(i);
            if (cell != nullptr) {
                __builtin_prefetch(cell->GetValue());
                __builtin_prefetch(cell->GetOwnName().data());
            }
        }
    }
}

// The shown fields of the section, in order.
std::vector<const ReportField*> ShownFields(const ReportDefinition& definition, int32_t section) {
    std::vector<const ReportField*> fields;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field != nullptr && field->shown != 0) {
            fields.push_back(field);
        }
    }
    return fields;
}

// The text quoted, with each quote inside doubled, after what out holds.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void SetCount(PropertyList& leader, int32_t count) {
    for (int32_t i = 0; i < leader.GetSize(); ++i) {
        Property* property = leader.GetAt(i);
        if (property->GetId() == CustomReportsDlg::kCountField) {
            property->SetValue(std::make_unique<PropertyValueInt>(count));
            return;
        }
    }
    leader.Add(std::make_unique<Property>(CustomReportsDlg::kCountField, AString(),
                                          std::make_unique<PropertyValueInt>(count)));
}

}  // namespace

const Property* CustomReportsDlg::FindCell(const PropertyList& row, const ReportField& field) {
    if (field.id == kNoValueField) {
        return nullptr;
    }
    const bool named = Property::IsNamedId(field.id);
    for (int32_t i = 0; i < row.GetSize(); ++i) {
        const Property* property = row.GetAt(i);
        if (named) {
            if (Property::IsNamedId(property->GetId()) &&
                StrCompareNoCase(property->GetOwnName().c_str(), field.title.c_str()) == 0) {
                return property;
            }
        } else if (property->GetId() == field.id) {
            return property;
        }
    }
    return nullptr;
}

std::string CustomReportsDlg::CellText(const ReportField& field, const Property* cell) {
    if (cell == nullptr || cell->GetValue() == nullptr) {
        return std::string();
    }
    try {
        if (field.id == 18018 || field.id == 18025) {
            char text[32];
            std::snprintf(text, sizeof text, "%1.1f", cell->GetValue()->GetInt() / 10.0);
            return text;
        }
        return cell->GetValue()->GetString();
    } catch (const PropertyValueType&) {
        return std::string();
    }
}

std::string CustomReportsDlg::Quoted(const std::string& text) {
    std::string cell;
    cell.reserve(text.size() + 2);
    AppendQuoted(cell, text);
    return cell;
}

void CustomReportsDlg::CollectSortFields(const ReportDefinition& definition, int32_t section) {
    sortKeys.clear();
    for (int32_t position = 1;; ++position) {
        const ReportField* found = nullptr;
        for (int32_t i = 0; i < definition.GetFieldCount(section) && found == nullptr; ++i) {
            const ReportField* field = definition.GetField(i, section);
            if (field != nullptr && field->sortDirection != 0 && field->sortPosition == position) {
                found = field;
            }
        }
        if (found == nullptr) {
            return;
        }
        sortKeys.push_back(found);
    }
}

bool CustomReportsDlg::ParseFilterValue(const AString& text, int32_t& op, AString& operand) {
    op = kQueryLike;
    operand = text;
    bool matched = false;
    const size_t longest = std::min(text.size(), kMaxOperatorPrefix);
    for (size_t length = 1; length <= longest; ++length) {
        const std::string prefix = text.substr(0, length);
        for (const QueryOperatorEntry& entry : QueryOperatorTable) {
            char word[64];
            if (!LoadStringToBuffer(entry.wordId, word, sizeof word)) {
                continue;
            }
            if (StrCompareNoCase(prefix.c_str(), word) == 0) {
                op = entry.op;
                size_t rest = length;
                while (rest < text.size() && (text[rest] == ' ' || text[rest] == '\t')) {
                    ++rest;
                }
                operand = AString(text.substr(rest));
                matched = true;
                break;
            }
        }
    }
    return matched;
}

bool CustomReportsDlg::BuildFilter(const ReportDefinition& definition, int32_t section,
                                   std::unique_ptr<QueryExpression>& filter) {
    filter.reset();
    const AString countTitle(CountTitle());
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field == nullptr || field->criteria.empty() || field->title.Compare(countTitle)) {
            continue;
        }
        auto expression = std::make_unique<QueryExpression>();
        for (const AString& criterion : field->criteria) {
            if (criterion.empty()) {
                continue;
            }
            int32_t op = kQueryLike;
            AString operand;
            ParseFilterValue(criterion, op, operand);
            std::unique_ptr<Property> property = ATable::CreateColumnProperty(field->title);
            if (property->GetValue() != nullptr && !property->GetValue()->SetString(operand) &&
                !operand.empty()) {
                const std::string shown = criterion;
                ErrorBox(kButtonsOk, kRefusedCriterionId, nullptr, shown);
            }
            expression->AddCondition(kQueryOr, std::make_unique<QueryCondition>(op, std::move(property)));
        }
        if (expression->IsEmpty()) {
            continue;
        }
        if (filter == nullptr) {
            filter = std::make_unique<QueryExpression>();
        }
        filter->AddExpression(field->criteria[0].empty() ? kQueryOr : kQueryAnd,
                              std::move(expression));
    }
    return true;
}

void CustomReportsDlg::ClampFieldWidths(ReportDefinition& definition, int32_t section) {
    if (format != 1 && format != 3) {
        return;
    }
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        ReportField* field = definition.GetField(i, section);
        if (field != nullptr && field->shown != 0) {
            field->width = CappedWidth(field->id, definition.columnWidth);
        }
    }
}

void CustomReportsDlg::AddRow(ReportRows& rows, std::unique_ptr<PropertyList> row) {
    if (row == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    rows.push_back(std::move(row));
}

void CustomReportsDlg::CollectRows(ReportRows& rows, ATable& table, const QueryExpression* filter,
                                   ReportDefinition& definition) {
    // The widths depend on the definition alone: once for all rows.
    bool clamped = false;
    for (int32_t i = 0; i < table.GetRowCount(); ++i) {
        std::unique_ptr<PropertyList> row = table.TakeRowProperties(i);
        if (row == nullptr || (filter != nullptr && !filter->Evaluate(*row))) {
            continue;
        }
        if (!clamped) {
            ClampFieldWidths(definition, 0);
            clamped = true;
        }
        AddRow(rows, std::move(row));
    }
    SortRows(rows);
}

void CustomReportsDlg::SortRows(ReportRows& rows) {
    if (sortKeys.empty()) {
        return;
    }
    // Each row's key values are found once, in one compact table: comparing by scanning every
    // row's cells on every comparison made large reports sort far slower than their size.
    const size_t keys = sortKeys.size();
    std::vector<SortValue> values;
    values.reserve(rows.size() * keys);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t k = 0; k < keys; ++k) {
            const Property* cell = FindCell(*rows[r], *sortKeys[k]);
            values.push_back(MakeSortValue(cell != nullptr ? cell->GetValue() : nullptr));
        }
    }
    // The sort moves records that hold the first key's head, which decides most comparisons
    // without reaching into the table: on large reports the table is far from the cache.
    std::vector<SortEntry> order;
    order.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const SortValue& first = values[r * keys];
        order.push_back({first.head, r, first.text});
    }
    const int32_t firstDirection = sortKeys.front()->sortDirection;
    std::stable_sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (const std::optional<bool> less = HeadsLess(a, b, firstDirection)) {
            return *less;
        }
        return KeysLess(&values[a.row * keys], &values[b.row * keys]);
    });
    ReportRows sorted;
    sorted.reserve(rows.size());
    for (const SortEntry& entry : order) {
        sorted.push_back(std::move(rows[entry.row]));
    }
    rows.swap(sorted);
}

bool CustomReportsDlg::RowsMatch(const PropertyList& a, const PropertyList& b, int32_t column,
                                 const ReportDefinition* definition) {
    if (&a == &b) {
        return true;
    }
    if (a.GetSize() != b.GetSize() && definition == nullptr) {
        return false;
    }
    PropertyList differences;
    differences.CollectDifferences(a, b);
    if (differences.GetSize() == 1 && differences.GetAt(0)->GetId() == column) {
        return true;
    }
    // Any other difference, one included, is judged by the definition's shown fields.
    if (definition == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < differences.GetSize(); ++i) {
        const Property& property = *differences.GetAt(i);
        if (property.GetId() == column) {
            continue;
        }
        if (IsShownField(*definition, 0, property) ||
            (definition->sectionCount >= 2 && IsShownField(*definition, 1, property))) {
            return false;
        }
    }
    return true;
}

void CustomReportsDlg::KeepOnlyColumn(PropertyList& row, int32_t column) {
    std::unique_ptr<Property> kept;
    for (int32_t i = 0; i < row.GetSize(); ++i) {
        if (row.GetAt(i)->GetId() == column) {
            kept = row.GetAt(i)->Clone();
            break;
        }
    }
    row.Clear();
    if (kept != nullptr) {
        row.Add(std::move(kept));
    }
}

void CustomReportsDlg::MarkRepeatedRows(ReportRows& rows, int32_t column) {
    const PropertyList* leader = nullptr;
    std::unique_ptr<PropertyList> leaderCopy;
    for (auto& row : rows) {
        if (row == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (leader != nullptr && RowsMatch(*leader, *row, column, nullptr)) {
            KeepOnlyColumn(*row, column);
            continue;
        }
        leader = row.get();
    }
}

void CustomReportsDlg::GroupRows(ReportRows& rows, bool keep, const ReportDefinition* definition) {
    ReportRows taken;
    taken.swap(rows);
    rows.reserve(taken.size());
    PropertyList* leader = nullptr;
    int32_t count = 0;
    for (size_t at = 0; at < taken.size(); ++at) {
        // The sorted rows lie apart in memory: the next ones are fetched while this is compared.
        FetchRowsAhead(taken, at);
        std::unique_ptr<PropertyList>& row = taken[at];
        if (row == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (leader != nullptr && RowsMatch(*leader, *row, kNameField, definition)) {
            ++count;
            if (keep) {
                if (format != 0 && format != 3) {
                    KeepOnlyColumn(*row, kNameField);
                }
                rows.push_back(std::move(row));
            } else {
                // Gone while its cells are still in the cache.
                row.reset();
            }
            continue;
        }
        if (leader != nullptr) {
            SetCount(*leader, count);
        }
        leader = row.get();
        count = 1;
        rows.push_back(std::move(row));
    }
    // A leader that carries a count already gets it replaced, never a second one.
    if (leader != nullptr) {
        SetCount(*leader, count);
    }
}

void CustomReportsDlg::WriteRow(const std::vector<const ReportField*>& fields,
                                const PropertyList& row, std::string& out) {
    if (format == 1) {
        std::vector<std::string>& texts = rowTexts_;
        std::vector<bool>& right = rowRightAligned_;
        texts.clear();
        right.clear();
        size_t lines = 1;
        for (const ReportField* field : fields) {
            const Property* cell = FindCell(row, *field);
            texts.push_back(CellText(*field, cell));
            right.push_back(IsRightAligned(cell));
            const size_t width = static_cast<size_t>(std::max(field->width, 1));
            lines = std::max(lines, (texts.back().size() + width - 1) / width);
        }
        for (size_t line = 0; line < lines; ++line) {
            for (size_t f = 0; f < fields.size(); ++f) {
                const size_t width = static_cast<size_t>(std::max(fields[f]->width, 1));
                const std::string_view text = texts[f];
                const std::string_view piece = line * width < text.size()
                                                   ? text.substr(line * width, width)
                                                   : std::string_view();
                if (f != 0) {
                    out += ' ';
                }
                if (right[f]) {
                    out.append(width - piece.size(), ' ');
                    out += piece;
                } else {
                    out += piece;
                    out.append(width - piece.size(), ' ');
                }
            }
            out += '\n';
        }
    } else {
        for (size_t f = 0; f < fields.size(); ++f) {
            if (f != 0) {
                out += separator;
            }
            AppendQuoted(out, CellText(*fields[f], FindCell(row, *fields[f])));
        }
        out += '\n';
    }
}

void CustomReportsDlg::WriteRows(const ReportDefinition& definition, ReportRows& rows,
                                 int32_t section) {
    BeginReportWait();
    const std::vector<const ReportField*> fields = ShownFields(definition, section);
    // One buffer for every row's text: its room is made once.
    std::string out;
    // Each row goes as soon as it is written, while its cells are still in the cache.
    for (size_t r = 0; r < rows.size(); ++r) {
        FetchRowsAhead(rows, r);
        auto& row = rows[r];
        if (row == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (!fields.empty()) {
            out.clear();
            WriteRow(fields, *row, out);
            writer.WriteText(out.c_str());
        }
        row.reset();
    }
    EndReportWait();
    rows.clear();
}
