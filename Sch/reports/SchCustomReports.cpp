// The schematic custom reports dialog: component tables, types, titles and the dispatch of
// the report bodies.
#include "Sch/reports/SchCustomReports.h"

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/reports/SchReportSymbols.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/reports/ATable.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"

namespace {

// The order must match TableColumnIndex below, because the enum values index the columns array
// filled from this table. A new column needs an entry in both, and the sizes of 4 here and in the
// callers changed.
constexpr uint32_t kTableColumnIds[4] = {18205, 18215, 18029, 18021};
enum TableColumnIndex { kTypeColumn, kPatternColumn, kValueColumn, kRefDesColumn };

void AddTableColumns(ATable& table, int32_t* columns) {
    for (size_t i = 0; i < 4; ++i) {
        columns[i] = DesignCustomReportsDlg::TableColumn(
            table, AString::LoadResString(kTableColumnIds[i]));
    }
}

}  // namespace

// The length counts bytes, and a text of exactly that length is left whole. The text is taken by
// value, so the caller's string is not changed.
std::string SchCustomReports::Cut(std::string text, size_t length) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

// Null, without an assertion, when there is no design or it is not a schematic one.
SchDesign* SchCustomReports::Schematic() const {
    return dynamic_cast<SchDesign*>(GetDesign());
}

// Null when there is no design or its net manager is not the schematic kind. That case is asserted
// here, so callers need only return.
SchNetMgr* SchCustomReports::Nets() const {
    const Design* design = GetDesign();
    auto* nets = design != nullptr ? dynamic_cast<SchNetMgr*>(design->netMgr) : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
    }
    return nets;
}

// Works like Nets: a missing sheet manager is asserted here and null is returned.
SheetMgr* SchCustomReports::Sheets() const {
    SchDesign* design = Schematic();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
    }
    return sheets;
}

// A report without a variant name accepts every component, and the variant is not consulted at
// all.
bool SchCustomReports::InReportVariant(const ReportDefinition& definition,
                                       const CmpInst& component) const {
    return definition.variantName.empty() ||
           IsInVariant(definition, AString(component.GetBaseName()));
}

// The one source of a component's type text, used by both table fillers and by ComponentTypeText,
// so the same component shows the same type in each.
std::string SchCustomReports::TypeName(const CmpInst& component) {
    return Cut(component.GetOriginalNameString(), kNameLength);
}

void SchCustomReports::FillTable(ATable& table, const ReportDefinition& definition) {
    int32_t columns[4];
    AddTableColumns(table, columns);
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return;
    }
    // The design attributes that USER fields name, a column each with the same value.
    std::vector<std::pair<int32_t, std::string>> designColumns;
    // Used without a null test because Nets returned a manager, and it can do so only when
    // GetDesign gives a design.
    const Design* design = GetDesign();
    AttrMgr* designAttrs = design->HasAttrMgr() ? design->GetAttrMgr() : nullptr;
    // Resolved once before the rows, since these values are the same for every component. A title
    // without the design prefix, or one naming no design attribute, gets no column here.
    for (const std::string& title : UserColumns(definition, 0)) {
        std::string name;
        const Attr* attr = designAttrs != nullptr && DesignAttrName(title, name)
                               ? designAttrs->FindByName(name.c_str())
                               : nullptr;
        if (attr != nullptr) {
            // The heading is rebuilt from the prefix and the attribute's own name, so it has the
            // attribute's spelling and not the one used in the title.
            const int32_t column = TableColumn(table, AString(DesignPrefix() + "." + attr->GetName()));
            designColumns.emplace_back(column, attr->GetValue());
        }
    }
    const SchReportSymbols symbols(*nets);
    std::vector<const CmpInst*> normal;
    std::vector<const Symbol*> firstParts;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        if (c->componentType == 0) {
            normal.push_back(c);
            // Pushed even when it is null, so that firstParts and normal stay the same length and
            // one position serves for both and for partAttrs. Skipping it would shift the
            // attributes of all later components.
            firstParts.push_back(symbols.First(*c));
        }
    }
    const SchSymbolAttrTexts partAttrs(firstParts);
    for (size_t position = 0; position < normal.size(); ++position) {
        const CmpInst* c = normal[position];
        const int32_t row = table.AddRow();
        // A failed add ends the filling, and the rows already written stay in the table.
        if (row < 0) {
            ZASSERT_FAILED();
            return;
        }
        SetTableText(table, row, columns[kRefDesColumn], Cut(c->GetNameString(), kNameLength));
        SetTableText(table, row, columns[kPatternColumn],
                     Cut(c->GetAttachedPatternNameString(), kNameLength));
        SetTableText(table, row, columns[kTypeColumn], TypeName(*c));
        SetTableText(table, row, columns[kValueColumn],
                     c->GetStandardAttrValue().value_or(std::string()));
        // A component without a placed part has no symbol columns.
        if (firstParts[position] == nullptr) {
            ZASSERT_FAILED();
        }
        // Only the first part's attributes are used in this table, whereas the attributes report
        // merges those of all parts.
        for (const SchSymbolAttrText& attr : partAttrs.Of(position)) {
            if (!attr.special) {
                SetTableText(table, row, TableColumn(table, AString(attr.name)), attr.value);
            }
        }
        for (const auto& [column, value] : designColumns) {
            SetTableText(table, row, column, value);
        }
    }
}

// Walks the variant's entries and not the design's components. Value and attributes come from the
// entry, while pattern and type are looked up in the component of the same name.
void SchCustomReports::FillTableForVariant(ATable& table, const ReportDefinition& definition) {
    int32_t columns[4];
    AddTableColumns(table, columns);
    SchNetMgr* nets = Nets();
    VariantComponentList components;
    if (nets == nullptr || !GetVariantComponents(definition, components)) {
        ZASSERT_FAILED();
        return;
    }
    for (const auto& entry : components) {
        if (entry == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const std::string name = Cut(entry->GetName(), kNameLength);
        // Tested before AddRow, so an entry without a name leaves no blank row behind. The filling
        // goes on with the next entry.
        if (name.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        const int32_t row = table.AddRow();
        if (row < 0) {
            ZASSERT_FAILED();
            return;
        }
        SetTableText(table, row, columns[kRefDesColumn], name);
        // An entry whose designator names no component leaves the component's cells empty.
        const CmpInst* c = nets->FindComponentByName(name.c_str());
        if (c == nullptr) {
            ZASSERT_FAILED();
        }
        SetTableText(table, row, columns[kPatternColumn],
                     c != nullptr ? Cut(c->GetAttachedPatternNameString(), kNameLength) : "");
        SetTableText(table, row, columns[kTypeColumn], c != nullptr ? TypeName(*c) : "");
        SetTableText(table, row, columns[kValueColumn], entry->GetValue());
        for (const auto& attr : entry->GetAttributes()) {
            // Special attributes get no column of their own; the value, for one, already has its
            // fixed column above.
            if (attr->IsSpecialTextAttr()) {
                continue;
            }
            if (attr->GetName().empty()) {
                ZASSERT_FAILED();
                continue;
            }
            SetTableText(table, row, TableColumn(table, AString(attr->GetName())),
                         attr->GetValue());
        }
    }
}

// Adds a property for each user column the row does not have yet. A title with the design prefix
// is looked up only in the design, any other only in own, which may be null. A title found in
// neither adds nothing.
void SchCustomReports::AddUserAttrs(PropertyList& row, const std::vector<std::string>& columns,
                                    const AttrMgr* own) const {
    const Design* design = GetDesign();
    AttrMgr* designAttrs = design != nullptr && design->HasAttrMgr() ? design->GetAttrMgr() : nullptr;
    for (const std::string& title : columns) {
        // A value already in the row wins, so the attributes taken from the component itself must
        // be added before this is called.
        if (row.FindByName(AString(title)) != nullptr) {
            continue;
        }
        std::string designName;
        const Attr* attr = nullptr;
        if (!HasDesignPrefix(title)) {
            attr = own != nullptr ? own->FindByName(title.c_str()) : nullptr;
        } else if (designAttrs != nullptr && DesignAttrName(title, designName)) {
            attr = designAttrs->FindByName(designName.c_str());
        }
        if (attr != nullptr) {
            // Stored under the title as the definition gives it, prefix included, because that is
            // the name the test above searches for.
            row.Add(AttrProperty(title, *attr));
        }
    }
}

AString SchCustomReports::ComponentTypeText(const AString& refDes) {
    // An empty designator is not looked up at all. It ends in the same assertion and empty result
    // as an unknown one.
    SchNetMgr* nets = refDes.empty() ? nullptr : Nets();
    const CmpInst* c = nets != nullptr ? nets->FindComponentByName(refDes.c_str()) : nullptr;
    // An unknown designator has an empty type.
    if (c == nullptr) {
        ZASSERT_FAILED();
        return AString();
    }
    const std::string type = TypeName(*c);
    ZASSERT(!type.empty());
    return AString(type);
}

// Gives the string number of the title for each report kind. The kinds must match those in
// WriteReportBody: one added only there would assert here and get 0 as its title.
uint32_t SchCustomReports::GetReportTitleId(const ReportDefinition& definition) const {
    switch (definition.kind) {
        case 2:
            return 2616;
        case 3:
            return 2610;
        case 6:
            return 2802;
        case 8:
            return 2613;
        case 9:
            return 2771;
        case 10:
            return 2614;
        case 11:
            return 2615;
        case 16:
            return 25154;
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

bool SchCustomReports::WriteReportBody(ReportDefinition& definition) {
    switch (definition.kind) {
        case 2:
            GenerateAttributesReport(definition);
            break;
        case 3:
            WriteBillOfMaterials(definition);
            break;
        case 6:
            GenerateGlobalNetsReport(definition);
            break;
        case 8:
            GenerateLastRefDesReport(definition);
            break;
        case 9:
            GenerateLibraryReport(definition);
            break;
        case 10:
            GeneratePartLocationsReport(definition);
            break;
        case 11:
            GeneratePartUsageReport(definition);
            break;
        case 16:
            WriteVariantsReport(definition);
            break;
        default:
            // Kind 0 and the board's kinds are no schematic reports.
            ZASSERT_FAILED();
            break;
    }
    return true;
}

std::vector<DesignCustomReportsDlg::LibraryContents> SchCustomReports::OpenLibraries() const {
    return ListLibraryContents();
}

// "U12:3" gives the prefix "U" and the number 12. "U" gives "U" and 0, the same as "U0", and "12"
// gives an empty prefix and 12. Leading zeros are lost: "R007" gives 7.
bool SchCustomReports::SplitRefDes(const std::string& name, std::string& prefix,
                                   int32_t& number) {
    // The last colon is the one that counts, so "A:B2:1" keeps "A:B2" and gives the prefix "A:B"
    // and the number 2.
    const size_t colon = name.rfind(':');
    const std::string base = colon == std::string::npos ? name : name.substr(0, colon);
    size_t digits = base.size();
    while (digits > 0 && base[digits - 1] >= '0' && base[digits - 1] <= '9') {
        --digits;
    }
    // Nine digits give at most 999999999, which fits an int32_t; a longer run could make std::stoi
    // throw. The check comes before the outputs are written, so on false prefix and number keep
    // their old values. Leading zeros count towards the nine.
    if (base.size() - digits > 9) {
        return false;
    }
    prefix = base.substr(0, digits);
    // With no trailing digits the rest is empty, and std::stoi would throw on it, so 0 is used.
    number = digits == base.size() ? 0 : std::stoi(base.substr(digits));
    return true;
}
