// The board custom reports dialog: component tables, titles, settings and the dispatch of the
// report bodies; the row helpers the board's generators share.
#include "Pcb/reports/PcbCustomReports.h"

#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/ATable.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Fills the component table from the board or from a variant, and maps a report's kind to its
// title and its generator. Both table fillers start with the same five standard columns and then
// add a column for each attribute they come across. Components are looked up through the design's
// net manager, and a missing design, manager or library part raises an assertion and leaves a gap
// or an empty result. Names are cut to fixed lengths as they go into cells.
constexpr size_t kShortName = 31;
constexpr size_t kRefDesName = 30;

std::string CutCell(std::string text, size_t length) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

// The order matters: the fill methods address the columns by index. 0 takes the library name, 1
// the attached pattern name, 2 the value, 3 the reference designator and 4 stays empty. Moving an
// id here means changing the indexes there.
constexpr uint32_t kStandardColumnIds[5] = {18205, 18215, 18029, 18021, 18040};

// Writes five column numbers, so the caller's array must have room for five. It runs before
// attribute columns are requested, which puts the standard ones first in a new table.
void AddStandardColumns(ATable& table, int32_t* columns) {
    for (size_t i = 0; i < 5; ++i) {
        columns[i] = DesignCustomReportsDlg::TableColumn(table, AString::LoadResString(kStandardColumnIds[i]));
    }
}

}  // namespace

// Gives null when there is no design or when the design is not a PcbDesign, so callers have to
// test the result.
PcbDesign* PcbCustomReportsDlg::Board() const {
    return dynamic_cast<PcbDesign*>(GetDesign());
}

// Titles with the design prefix are set aside and handled in one go at the end, so a row holds the
// component's own attributes first, whatever order the titles came in. A title the component has
// no attribute for adds nothing to the row.
void PcbCustomReportsDlg::AddComponentAttrColumns(PropertyList& row, const Pattern& component,
                                                  const std::vector<std::string>& columns) const {
    std::vector<std::string> designColumns;
    for (const std::string& title : columns) {
        if (HasDesignPrefix(title)) {
            designColumns.push_back(title);
            continue;
        }
        if (const Attr* attr = component.FindAttr(title.c_str())) {
            row.Add(AttrProperty(title, *attr));
        }
    }
    AddDesignAttrColumns(row, designColumns);
}

// Serves the variant table, where only a designator and a value are at hand; the two library names
// are found by looking the designator up on the board. The row must already exist, and columns
// must come from AddStandardColumns.
void PcbCustomReportsDlg::FillStandardColumns(ATable& table, const std::string& refDes,
                                              const std::string& value, int32_t row,
                                              const int32_t* columns) {
    const Design* design = GetDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    const auto* pattern =
        nets != nullptr ? dynamic_cast<const Pattern*>(nets->FindComponent(refDes.c_str()))
                        : nullptr;
    const Cmponent* library = pattern != nullptr ? pattern->GetComponent() : nullptr;
    // If the lookup fails, the two name cells are not written, but the value and designator still
    // are, so the component stays visible in the table.
    if (library == nullptr) {
        ZASSERT_FAILED();
    } else {
        SetTableText(table, row, columns[0], CutCell(library->GetNameString(), kShortName));
        SetTableText(table, row, columns[1],
                     CutCell(library->GetAttachedPatternNameString(), kShortName));
    }
    SetTableText(table, row, columns[2], value);
    SetTableText(table, row, columns[3], refDes);
    // Components carry no current-footprint text of their own: the cell stays empty.
    SetTableText(table, row, columns[4], std::string());
}

// Makes one row for each component whose library part has type 0. The standard columns are
// requested even when there is no net manager, so the table then has titles but no rows.
void PcbCustomReportsDlg::FillTable(ATable& table, const ReportDefinition& definition) {
    int32_t columns[5];
    AddStandardColumns(table, columns);
    const Design* design = GetDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Design attributes that USER fields name, one column each with the same value.
    std::vector<std::pair<int32_t, std::string>> designColumns;
    // Design attributes are looked up once, before the component loop, since their values are the
    // same for each row. A title that names no existing design attribute gets no column here.
    AttrMgr* designAttrs = design->HasAttrMgr() ? design->GetAttrMgr() : nullptr;
    for (const std::string& title : UserColumns(definition, 0)) {
        std::string name;
        const Attr* attr = designAttrs != nullptr && DesignAttrName(title, name)
                               ? designAttrs->FindByName(name.c_str())
                               : nullptr;
        if (attr != nullptr) {
            // The column title is rebuilt from the attribute's own name, not taken from the title
            // in the definition.
            const int32_t column = TableColumn(table, AString(DesignPrefix() + "." + attr->GetName()));
            designColumns.emplace_back(column, attr->GetValue());
        }
    }
    // NextComponent takes no position, so the net manager keeps the place in the walk. Code in
    // this loop must not start another walk over the components.
    for (DrawObj* object = nets->FirstComponent(); object != nullptr;
         object = nets->NextComponent()) {
        const auto* pattern = dynamic_cast<const Pattern*>(object);
        const Cmponent* library = pattern != nullptr ? pattern->GetComponent() : nullptr;
        if (library == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Parts of another type are left out silently. The test comes before AddRow so that they
        // leave no blank row behind.
        if (library->componentType != 0) {
            continue;
        }
        const int32_t row = table.AddRow();
        SetTableText(table, row, columns[0], CutCell(library->GetNameString(), kShortName));
        // Designators are cut at 30 characters, one less than the library names: a designator of
        // 31 characters loses its last one, while a library name of that length is kept whole.
        SetTableText(table, row, columns[3], CutCell(pattern->GetNameString(), kRefDesName));
        SetTableText(table, row, columns[1],
                     CutCell(library->GetAttachedPatternNameString(), kShortName));
        SetTableText(table, row, columns[2], pattern->GetValueAttr().value_or(std::string()));
        SetTableText(table, row, columns[4], std::string());
        for (const Attr* attr : pattern->Attrs()) {
            if (attr == nullptr || attr->IsSpecialTextAttr()) {
                continue;
            }
            // The column is requested by attribute name for each component, so the table's columns
            // grow out of the attributes met, not out of the definition's fields.
            SetTableText(table, row, TableColumn(table, AString(attr->GetName())), attr->GetValue());
        }
        for (const auto& [column, value] : designColumns) {
            SetTableText(table, row, column, value);
        }
    }
}

// Here value and attributes come from the variant's component, not from the board's. Component
// types are not tested, so each named component in the variant's list gets a row.
void PcbCustomReportsDlg::FillTableForVariant(ATable& table, const ReportDefinition& definition) {
    int32_t columns[5];
    AddStandardColumns(table, columns);
    VariantComponentList components;
    if (!GetVariantComponents(definition, components)) {
        ZASSERT_FAILED();
        return;
    }
    for (const auto& component : components) {
        const std::string name = component->GetName();
        // Without a name the board lookup in FillStandardColumns has nothing to search for, so the
        // component is skipped before a row is added.
        if (name.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        const int32_t row = table.AddRow();
        FillStandardColumns(table, name, component->GetValue(), row, columns);
        for (const auto& attr : component->GetAttributes()) {
            if (attr->IsSpecialTextAttr()) {
                continue;
            }
            const std::string attrName = attr->GetName();
            if (attrName.empty()) {
                ZASSERT_FAILED();
                continue;
            }
            SetTableText(table, row, TableColumn(table, AString(attrName)), attr->GetValue());
        }
    }
}

// Finds a component by designator and returns its library name, cut to 31 characters as in the
// table's first column. An empty designator, an unknown component and a part without a name each
// raise the assertion and give empty text.
AString PcbCustomReportsDlg::ComponentTypeText(const AString& refDes) {
    const Design* design = GetDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (refDes.empty() || nets == nullptr) {
        ZASSERT_FAILED();
        return AString();
    }
    const auto* pattern = dynamic_cast<const Pattern*>(nets->FindComponent(refDes.c_str()));
    const Cmponent* library = pattern != nullptr ? pattern->GetComponent() : nullptr;
    if (library == nullptr || library->GetNameString().empty()) {
        ZASSERT_FAILED();
        return AString();
    }
    return AString(CutCell(library->GetNameString(), kShortName));
}

// The result is a string resource id. 0 stands for a kind without a title; the kinds accepted here
// are the same twelve that WriteReportBody dispatches, so a new kind has to be added to both.
uint32_t PcbCustomReportsDlg::GetReportTitleId(const ReportDefinition& definition) const {
    switch (definition.kind) {
        case 1:
            return 2668;
        case 2:
            return 2675;
        case 3:
            return 2669;
        case 4:
            return 2670;
        case 5:
            return 2715;
        case 7:
            return 2671;
        case 9:
            return 2672;
        case 12:
            return 2673;
        case 13:
            return 2676;
        case 14:
            return 2674;
        case 15:
            return 13519;
        case 16:
            return 25154;
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

// Runs the one generator that belongs to the kind. The generators' own results are not passed on:
// the return value is true for each kind, those that only raise the assertion included.
bool PcbCustomReportsDlg::WriteReportBody(ReportDefinition& definition) {
    switch (definition.kind) {
        case 1:
            WriteApertureReport(definition);
            break;
        case 2:
            WriteAttributesReport(definition);
            break;
        case 3:
            WriteBillOfMaterials(definition);
            break;
        case 4:
            GenerateComponentPlacementReport(definition);
            break;
        case 5:
            GenerateInfoPointReport(definition);
            break;
        case 7:
            GenerateGluePointReport(definition);
            break;
        case 9:
            GenerateLibraryReport(definition);
            break;
        case 12:
            GeneratePickPointReport(definition);
            break;
        case 13:
            GenerateRoomReport(definition);
            break;
        case 14:
            GenerateBoardStatisticsReport(definition);
            break;
        case 15:
            WriteTestPointReport(definition);
            break;
        case 16:
            WriteVariantsReport(definition);
            break;
        case 0:
            ZASSERT_FAILED();
            break;
        default:
            // Kinds 6, 8, 10, 11 and those above 16 are no board reports.
            ZASSERT_FAILED();
            break;
    }
    return true;
}
