// The shared rows helpers of the viewers' custom reports and their runs without a window.
#include "cmn/reports/DesignCustomReports.h"

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "gen/GenStr.h"

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string DesignCustomReportsDlg::DesignPrefix() {
    return AString::LoadResString(kDesignPrefixId);
}

bool DesignCustomReportsDlg::DesignAttrName(const std::string& title, std::string& name) {
    const std::string& prefix = DesignPrefix();
    // A title no longer than the prefix and its separator names no attribute.
    if (prefix.empty() || title.size() <= prefix.size() + 1 ||
        title.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    name = title.substr(prefix.size() + 1);
    return true;
}

std::vector<std::string> DesignCustomReportsDlg::UserColumns(const ReportDefinition& definition,
                                                          int32_t section) {
    std::vector<std::string> columns;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field != nullptr && field->id == ReportDefinition::kUserField &&
            !field->title.empty()) {
            columns.push_back(field->title);
        }
    }
    return columns;
}

std::unique_ptr<Property> DesignCustomReportsDlg::AttrProperty(const std::string& title,
                                                            const Attr& attr) {
    const std::string text = WithoutCarriageReturns(attr.GetValue());
    std::unique_ptr<PropertyValue> value;
    if (!text.empty()) {
        value = std::make_unique<PropertyValueString>(AString(text));
    }
    return std::make_unique<Property>(ReportDefinition::kAttributeField, AString(title),
                                      std::move(value));
}

void DesignCustomReportsDlg::AddDesignAttrColumns(PropertyList& row,
                                               const std::vector<std::string>& columns) const {
    const Design* design = GetDesign();
    AttrMgr* attrs = design != nullptr && design->HasAttrMgr() ? design->GetAttrMgr() : nullptr;
    for (const std::string& title : columns) {
        std::string name;
        if (attrs == nullptr || !DesignAttrName(title, name) ||
            row.FindByName(AString(title)) != nullptr) {
            continue;
        }
        if (const Attr* attr = attrs->FindByName(name.c_str())) {
            row.Add(AttrProperty(title, *attr));
        }
    }
}

void DesignCustomReportsDlg::AcceptRow(ReportRows& rows, std::unique_ptr<PropertyList> row,
                                    const QueryExpression* filter, ReportDefinition& definition,
                                    int32_t section) {
    if (filter != nullptr && !filter->Evaluate(*row)) {
        return;
    }
    ClampFieldWidths(definition, section);
    AddRow(rows, std::move(row));
}

bool DesignCustomReportsDlg::HasDesignPrefix(const std::string& title) {
    const std::string& prefix = DesignPrefix();
    return !prefix.empty() && title.compare(0, prefix.size(), prefix) == 0;
}

void DesignCustomReportsDlg::PrepareRun() {
    LoadSettings();
    reportPath = DefaultReportPath();
}

void DesignCustomReportsDlg::RunNamedReport(const AString& name) {
    PrepareRun();
    for (const auto& definition : definitions) {
        if (StrCompareNoCase(definition->name.c_str(), name.c_str()) == 0) {
            GenerateReport(*definition, false);
            return;
        }
    }
}

void DesignCustomReportsDlg::RunEveryReport() {
    PrepareRun();
    std::vector<bool> done(definitions.size(), false);
    for (size_t i = 0; i < definitions.size(); ++i) {
        if (done[i]) {
            continue;
        }
        ReportDefinition& first = *definitions[i];
        GenerateReport(first, false);
        done[i] = true;
        for (size_t j = i + 1; j < definitions.size(); ++j) {
            if (!done[j] && definitions[j]->fileName.Compare(first.fileName)) {
                GenerateReport(*definitions[j], true);
                done[j] = true;
            }
        }
    }
}
