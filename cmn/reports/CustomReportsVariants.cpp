// Reports and variants: the rows of a variant's components, the test whether a component
// belongs to the report's variant, and the variants report (kind 16).
#include <cctype>
#include <cstdio>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/reports/CustomReports.h"
#include "cmn/reports/TextProperty.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Supplies variant data to the reports in two ways. For row reports, CollectVariantRows turns the
// components of the definition's variant into filtered and sorted property rows, and IsInVariant
// answers for a single component. The variants report instead writes text straight to the writer:
// WriteVariantsReport picks and sorts the variants, CollectVariantChanges prepares the lines of
// each, and a title and two headed lists are put out. Throughout that report, format 1 means
// wrapped, readable text, and other formats give quoted fields joined by the separator.
constexpr uint32_t kExcludedHeadingId = 18043;
constexpr uint32_t kChangesHeadingId = 13520;
constexpr uint32_t kVariantNameLabelId = 25151;
constexpr uint32_t kVariantDescriptionLabelId = 25152;
constexpr uint32_t kNothingExcludedId = 25155;
constexpr uint32_t kChangedWordId = 25154;
constexpr uint32_t kBoardWordId = 25111;
constexpr uint32_t kValueNameId = 14528;

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII letters.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Insertion sort into a second vector. Duplicates are kept. The two arguments must be different
// vectors, since the output is cleared before the input is read.
void CustomReportsDlg::InsertSorted(const std::vector<std::string>& texts,
                                    std::vector<std::string>& sorted) {
    sorted.clear();
    sorted.reserve(texts.size());
    for (const std::string& text : texts) {
        auto at = sorted.begin();
        // Stepping past equal entries as well keeps texts that compare equal in their input order.
        while (at != sorted.end() && StrCompareNumericNoCase(at->c_str(), text.c_str()) <= 0) {
            ++at;
        }
        sorted.insert(at, text);
    }
}

// Answers false only for a component that a variant found by name excludes. Without a variant
// name, a design, a variants manager or a matching variant, every component counts as included, so
// the report is not narrowed.
bool CustomReportsDlg::IsInVariant(const ReportDefinition& definition,
                                   const AString& componentName) const {
    if (definition.variantName.empty()) {
        return true;
    }
    const Design* design = GetDesign();
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    const Variant* variant = variants != nullptr ? variants->FindVariant(definition.variantName)
                                                 : nullptr;
    return variant == nullptr || !variant->IsComponentExcluded(componentName);
}

bool CustomReportsDlg::GetVariantComponents(const ReportDefinition& definition,
                                            VariantComponentList& components) const {
    const Design* design = GetDesign();
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    const Variant* variant = variants != nullptr && !definition.variantName.empty()
                                 ? variants->FindVariant(definition.variantName)
                                 : nullptr;
    // Unlike IsInVariant, a variant that cannot be found is a failure here, as is an empty variant
    // name. The component list is then left as it was passed in.
    if (variant == nullptr) {
        return false;
    }
    variant->GetComponents(*variants, components);
    return true;
}

void CustomReportsDlg::CollectVariantRows(ReportDefinition& definition, ReportRows& rows) {
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    // The filter stays null when there is nothing to test, and the loop below then accepts every
    // row.
    BuildFilter(definition, 0, filter);
    VariantComponentList components;
    // The caller gets no error result: on this path no rows are added and only the assertion
    // reports it.
    if (!GetVariantComponents(definition, components)) {
        ZASSERT_FAILED();
        return;
    }
    for (const auto& component : components) {
        auto row = std::make_unique<PropertyList>();
        const AString name = component->GetName();
        row->Add(TextProperty(kNameField, name));
        row->Add(TextProperty(18017, ComponentTypeText(name)));
        const AString value = component->GetValue();
        // Empty values and empty attribute texts are left out of the row altogether, so such a
        // property is absent rather than present and blank.
        if (!value.empty()) {
            row->Add(TextProperty(18029, value));
        }
        for (const auto& attr : component->GetAttributes()) {
            const std::string attrName = attr->GetName();
            if (attrName.empty()) {
                ZASSERT_FAILED();
                continue;
            }
            const std::string text = attr->GetValue();
            if (attr->IsSpecialTextAttr() || text.empty()) {
                continue;
            }
            // All attributes share the field id 18202 and are told apart by the attribute name
            // passed along with the text.
            row->Add(TextProperty(18202, text, AString(attrName)));
        }
        // Must come after the last property is added, because the filter can judge only what the
        // row already holds. A rejected row is freed at the end of this pass.
        if (filter != nullptr && !filter->Evaluate(*row)) {
            continue;
        }
        ClampFieldWidths(definition, 0);
        AddRow(rows, std::move(row));
    }
    // Sorting waits until all rows are in and works with the sort fields collected at the start.
    SortRows(rows);
}

void CustomReportsDlg::CollectVariantChanges(const Variant& variant, int32_t lineWidth,
                                             std::vector<std::string>& excluded,
                                             std::vector<std::string>& changes) const {
    // Both outputs are cleared first, so a caller may reuse its vectors for several variants.
    excluded.clear();
    changes.clear();
    const bool formatted = format == 1;
    std::vector<std::string> names;
    for (const AString& name : variant.GetExcludedNames()) {
        names.push_back(name);
    }
    std::vector<std::string> sortedNames;
    InsertSorted(names, sortedNames);
    // A variant that excludes nothing still yields one line saying so, which keeps its heading
    // from being dropped by the empty test in WriteVariantsReport.
    if (sortedNames.empty()) {
        const std::string nothing = AString::LoadResString(kNothingExcludedId);
        excluded.push_back(formatted ? nothing : Quoted(nothing));
    } else {
        std::string line;
        for (size_t i = 0; i < sortedNames.size(); ++i) {
            const bool last = i + 1 == sortedNames.size();
            if (formatted) {
                const std::string& name = sortedNames[i];
                // The extra 1 counts the comma after the name; the space behind it is not counted.
                // At width 72, a line of 66 characters still takes a name of 5 (66 + 5 + 1 = 72),
                // while a name of 6 gives 73 and starts a new line. The empty test lets a name
                // longer than the width stand on a line of its own instead of pushing out a blank
                // one first.
                if (!line.empty() &&
                    line.size() + name.size() + 1 > static_cast<size_t>(lineWidth)) {
                    excluded.push_back(line);
                    line.clear();
                }
                line += name;
                if (!last) {
                    line += ", ";
                }
            } else {
                // Here the line width is ignored: all names form a single record, however long.
                line += Quoted(sortedNames[i]);
                if (!last) {
                    line += separator;
                }
            }
        }
        if (!line.empty()) {
            excluded.push_back(line);
        }
    }

    const std::string changed = AString::LoadResString(kChangedWordId);
    const std::string board = AString::LoadResString(kBoardWordId);
    // Lowered because the word is used in the middle of a line, before each equals sign.
    const std::string value = Lower(AString::LoadResString(kValueNameId));
    const Design* design = GetDesign();
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    std::vector<std::string> overrideNames;
    for (const AString& name : variant.GetOverrideNames()) {
        overrideNames.push_back(name);
    }
    std::vector<std::string> sortedOverrides;
    InsertSorted(overrideNames, sortedOverrides);
    for (const std::string& name : sortedOverrides) {
        const VariantComponent* component = variant.FindOverride(AString(name));
        // An override without attributes has no change to show and gets no line, so the list of
        // changes can stay empty.
        if (component == nullptr || component->GetAttrCount() == 0) {
            continue;
        }
        std::string line = formatted ? name + ": " : Quoted(name);
        const auto& attrs = component->GetAttributes();
        for (size_t i = 0; i < attrs.size(); ++i) {
            const bool last = i + 1 == attrs.size();
            const std::string attrName = attrs[i]->GetName();
            const std::string variantValue = attrs[i]->GetValue();
            // The value the attribute has on the board, set against the variant's own value so
            // that the reader sees both.
            const std::string boardValue =
                component->GetDesignAttrValue(AString(attrName), variants);
            if (formatted) {
                line += attrName + " - " + changed + " " + value + "=" + variantValue + " " +
                        board + " " + value + "=" + boardValue;
                if (!last) {
                    line += ",  ";
                }
            } else {
                // Each field brings its separator in front, so nothing trails at the end. A
                // component with two changed attributes gives 1 + 2 * 3 = 7 fields: its name, then
                // attribute name, variant value and board value twice.
                line += std::string(separator) + Quoted(attrName) + std::string(separator) +
                        Quoted(variantValue) + std::string(separator) + Quoted(boardValue);
            }
        }
        changes.push_back(line);
    }
}

void CustomReportsDlg::WriteVariantTitle(const AString& name, const AString& description,
                                         int32_t lineWidth) {
    // The width must not be negative, as the cast would turn it into an enormous length.
    const std::string rule(static_cast<size_t>(lineWidth), '=');
    std::string text = rule + "\n" + rule + "\n";
    text += AString::LoadResString(kVariantNameLabelId) + ": " + std::string(name) + "\n";
    text += AString::LoadResString(kVariantDescriptionLabelId) + ": " + std::string(description) +
            "\n";
    text += rule + "\n\n";
    writer.WriteText(text.c_str());
}

bool CustomReportsDlg::WriteVariantsReport(const ReportDefinition& definition) {
    // The wait state begun here has to be ended on every way out, so a new early return needs its
    // own EndReportWait call.
    BeginReportWait();
    const Design* design = GetDesign();
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    if (variants == nullptr) {
        ZASSERT_FAILED();
        EndReportWait();
        return false;
    }
    std::vector<std::string> names;
    // A variant named in the definition restricts the report to that one; an empty name takes all
    // variants of the design.
    if (!definition.variantName.empty()) {
        names.push_back(definition.variantName);
    } else {
        for (const Variant* variant : variants->GetVariants()) {
            names.push_back(variant->GetName());
        }
    }
    std::vector<std::string> sorted;
    InsertSorted(names, sorted);
    // Outside format 1 the 400 sets only the length of the title block's rules, because separated
    // lines are not wrapped.
    const int32_t lineWidth = format == 1 ? 72 : 400;
    const std::string rule(static_cast<size_t>(lineWidth), '=');
    for (const std::string& name : sorted) {
        const Variant* variant = variants->FindVariant(AString(name));
        // A name that no longer leads to a variant is skipped and the others are still written.
        // The result stays true even if nothing was written, so false means only that there was no
        // variants manager.
        if (variant == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        std::vector<std::string> excluded;
        std::vector<std::string> changes;
        CollectVariantChanges(*variant, lineWidth, excluded, changes);
        // The title block is a fixed part of format 1. In other formats it appears only when
        // origin lines are switched on, just as list headings there depend on the column titles
        // setting.
        if (format == 1 || definition.originLinesOn != 0) {
            WriteVariantTitle(AString(name), variant->GetDescription(), lineWidth);
        }
        const auto writeList = [&](uint32_t headingId, const std::vector<std::string>& lines) {
            const std::string heading = AString::LoadResString(headingId);
            if (format == 1) {
                writer.WriteText((rule + "\n" + heading + "\n").c_str());
            } else if (definition.columnTitlesOn != 0) {
                writer.WriteText((Quoted(heading) + "\n").c_str());
            }
            for (const std::string& line : lines) {
                writer.WriteText((line + "\n").c_str());
            }
        };
        if (!excluded.empty()) {
            writeList(kExcludedHeadingId, excluded);
        }
        if (!changes.empty()) {
            // The blank line sets the changes apart from the excluded list and is written in every
            // format, but only when there are changes.
            writer.WriteText("\n");
            writeList(kChangesHeadingId, changes);
        }
    }
    EndReportWait();
    return true;
}
