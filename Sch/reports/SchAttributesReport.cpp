// The attributes report (kind 2): the attributes of every normal component, or of a variant's
// components, and of every net.
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/reports/SchCustomReports.h"
#include "Sch/reports/SchReportSymbols.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/reports/TextProperty.h"
#include "gen/Assert.h"

namespace {

// Longest texts, in bytes, that the report takes over; Cut shortens anything longer.
// kAttrValueLength is applied to net attributes only, as AddSymbolAttrs passes a symbol's value on
// whole.
constexpr size_t kAttrNameLength = 259;
constexpr size_t kAttrValueLength = 2063;
constexpr size_t kValueLength = 80;
constexpr size_t kTypeLength = 31;

}  // namespace

// The first attribute of a name wins. ComponentAttrRow calls this once per part in order, so an
// earlier part's value hides a later one's. Special attributes are skipped here because the ones
// the report shows are added there as built-in texts.
void SchCustomReports::AddSymbolAttrs(PropertyList& row,
                                      const std::vector<SchSymbolAttrText>& attrs) {
    for (const SchSymbolAttrText& attr : attrs) {
        if (attr.special) {
            continue;
        }
        const std::string name = Cut(attr.name, kAttrNameLength);
        // The cut name is the one compared, so two names that agree in their first 259 bytes share
        // one column and the earlier value stays.
        if (!name.empty() && row.FindByName(AString(name)) == nullptr) {
            row.Add(AttrProperty(name, attr.value));
        }
    }
}

// Builds one component's row from its parts, first up to but not including end. An empty range
// gives an empty row, not null.
std::unique_ptr<PropertyList> SchCustomReports::ComponentAttrRow(const SchSymbolAttrTexts& parts,
                                                                 size_t first, size_t end) {
    auto row = std::make_unique<PropertyList>();
    // Each built-in text from the first part that has it; the designator without its part.
    const struct {
        uint32_t attrId;
        int32_t fieldId;
        size_t length;
    } texts[] = {{Attr::kFirstSpecialId, 18021, kNameLength},
                 {Attr::kTypeId, 18017, kTypeLength},
                 {Attr::kValueId, 18029, kValueLength}};
    for (const auto& text : texts) {
        // Each text is searched for separately, so the type may come from the first part and the
        // value from the second. A text that no part has adds no property.
        for (size_t part = first; part < end; ++part) {
            const std::string* found = SchSymbolAttrTexts::ValueOf(parts.Of(part), text.attrId);
            std::string value = found != nullptr ? Cut(*found, text.length) : std::string();
            if (text.attrId == Attr::kFirstSpecialId) {
                // "U1:A" becomes "U1". Without a colon find returns npos and the whole text is
                // kept. If nothing is left before the colon, the next part is tried.
                value = value.substr(0, value.find(':'));
            }
            if (!value.empty()) {
                row->Add(TextProperty(text.fieldId, value));
                break;
            }
        }
    }
    for (size_t part = first; part < end; ++part) {
        AddSymbolAttrs(*row, parts.Of(part));
    }
    return row;
}

bool SchCustomReports::GenerateAttributesReport(ReportDefinition& definition) {
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return true;
    }
    const ReportWaitCursor wait;
    ReportRows rows;
    std::unique_ptr<QueryExpression> filter;
    const bool variant = definition.HasVariant();
    // Every exit after this point goes through this helper. The sort keys are not local to this
    // function, so they would otherwise still be set when the next report runs.
    const auto end = [&](bool result) {
        rows.clear();
        sortKeys.clear();
        return result;
    };
    if (variant) {
        CollectVariantRows(definition, rows);
    } else {
        const std::vector<std::string> columns = UserColumns(definition, 0);
        CollectSortFields(definition, 0);
        BuildFilter(definition, 0, filter);
        const SchReportSymbols symbols(*nets);
        // The parts of each normal component, in order; ends[i] closes the i-th one's.
        std::vector<const Symbol*> parts;
        std::vector<size_t> ends;
        // The component walk keeps its place in the net manager, since NextComponent is not given
        // c. The loop therefore only gathers parts, and the rows are built after the walk.
        for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr;
             c = nets->NextComponent(nullptr)) {
            if (c->componentType == 0) {
                const std::vector<Symbol*>& own = symbols.Of(*c);
                parts.insert(parts.end(), own.begin(), own.end());
                // Recorded even for a component with no parts. Components with 2, 0 and 1 parts
                // give ends of 2, 2 and 3, so the rows read parts 0 to 1, none, and 2.
                ends.push_back(parts.size());
            }
        }
        const SchSymbolAttrTexts partAttrs(parts);
        size_t first = 0;
        // Within this loop end is the position after the component's last part, not the closing
        // helper above. Each range starts where the one before it ended.
        for (const size_t end : ends) {
            std::unique_ptr<PropertyList> row = ComponentAttrRow(partAttrs, first, end);
            first = end;
            // Added after the component's own attributes and before AcceptRow, so the filter sees
            // the complete row.
            AddDesignAttrColumns(*row, columns);
            AcceptRow(rows, std::move(row), filter.get(), definition, 0);
        }
        SortRows(rows);
    }
    if (!WriteTable(definition, rows, false, 0)) {
        return end(false);
    }
    // The filter and the sort keys belong to the component table; the net table below builds its
    // own from section 1 of the definition.
    filter.reset();
    sortKeys.clear();
    // A variant report consists of the component table alone, with no net table after it.
    if (variant) {
        return end(true);
    }

    const std::vector<std::string> columns = UserColumns(definition, 1);
    CollectSortFields(definition, 1);
    BuildFilter(definition, 1, filter);
    // Next takes no position, so the net manager remembers where the walk is; the loop body must
    // not start another walk over the nets. Members that are not a Net are passed over.
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        auto* net = dynamic_cast<Net*>(member);
        if (net == nullptr) {
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18035, net->GetNameString()));
        AttrMgr& attrs = net->GetAttrs();
        for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
            const std::string name = Cut(attr->GetName(), kAttrNameLength);
            if (name.empty()) {
                ZASSERT_FAILED();
                return end(true);
            }
            // A net attribute's empty text is an empty value, not a missing one.
            row->Add(TextProperty(ReportDefinition::kAttributeField,
                                  Cut(attr->GetValue(), kAttrValueLength), AString(name)));
        }
        AddDesignAttrColumns(*row, columns);
        AcceptRow(rows, std::move(row), filter.get(), definition, 1);
    }
    SortRows(rows);
    // Format 3 writes its own header and rows and returns here, and its write result becomes the
    // report's result.
    if (format == 3) {
        return end(WriteTreeHeader(definition, 1) && WriteTreeRows(definition, rows, 1));
    }
    if (format == 1) {
        writer.WriteText("\n");
    }
    // Format 1 writes the column header even when titles are switched off, with an empty line
    // before and after it. Other formats write it only when titles are on.
    if (format == 1 || definition.columnTitlesOn != 0) {
        WriteColumnHeader(definition, 1);
        if (format == 1) {
            writer.WriteText("\n");
        }
    }
    WriteRows(definition, rows, 1);
    return end(true);
}
