// The report definitions of a text design file's report settings.
#include "etc/ascii/TextReportDefinitionWriter.h"

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/reports/ReportMgr.h"

namespace {

struct FieldTypeWord {
    int32_t type;
    const char* word;
};

constexpr FieldTypeWord kFieldTypeWords[] = {
    {18012, "PROPERTYTYPEDCODE"},        {18013, "PROPERTYTYPESHAPE"},
    {18014, "PROPERTYTYPEDIMX"},         {18015, "PROPERTYTYPEDIMY"},
    {18016, "PROPERTYTYPEDIAMETER"},     {18017, "PROPERTYTYPETYPE"},
    {18018, "PROPERTYTYPEANGLE"},        {18019, "PROPERTYTYPEOFFSETX"},
    {18020, "PROPERTYTYPEOFFSETY"},      {18021, "PROPERTYTYPEREFDES"},
    {18022, "PROPERTYTYPELAYER"},        {18023, "PROPERTYTYPELOCATIONX"},
    {18024, "PROPERTYTYPELOCATIONY"},    {18025, "PROPERTYTYPEROTATION"},
    {18026, "PROPERTYTYPEFIXED"},        {18027, "PROPERTYTYPEERRORNUMBER"},
    {18028, "PROPERTYTYPEERROR"},        {18029, "PROPERTYTYPECOMPVALUE"},
    {18030, "PROPERTYTYPEROOM"},         {18031, "PROPERTYTYPEBOARDSIDE"},
    {18032, "PROPERTYTYPECOMPONENTS"},   {18033, "PROPERTYTYPEATTRKEYWORD"},
    {18034, "PROPERTYTYPEATTRVALUE"},    {18035, "PROPERTYTYPENETNAME"},
    {18036, "PROPERTYTYPECOUNT"},        {18037, "PROPERTYTYPESHEETNUMBER"},
    {18038, "PROPERTYTYPEUNUSEDPARTS"},  {18039, "PROPERTYTYPEUNASSIGNEDCOMPS"},
    {18040, "PROPERTYTYPECURRENTFOOTPRINT"},
    {18041, "PROPERTYTYPEVARIANT"},      {18042, "PROPERTYTYPEVARIANTDESCRIPTION"},
    {18043, "PROPERTYTYPEEXCLUDEDCOMPONENTS"},
    {18201, "PROPERTYTYPEUSER"},         {18202, "PROPERTYTYPEATTRIBUTE"},
    {18203, "PROPERTYTYPELOCATION"},     {18204, "PROPERTYTYPEBOUNDRECT"},
    {18205, "PROPERTYTYPECOMPONENTNAME"}, {18206, "PROPERTYTYPEALPHANUMERIC"},
    {18207, "PROPERTYTYPECOMPONENTTYPE"}, {18208, "PROPERTYTYPENUMBEROFPADS"},
    {18209, "PROPERTYTYPENUMBEROFPINS"}, {18210, "PROPERTYTYPENUMBEROFPARTS"},
    {18211, "PROPERTYTYPEHOMOGENEOUS"},  {18212, "PROPERTYTYPEHASIEEE"},
    {18213, "PROPERTYTYPEHASDEMORGAN"},  {18214, "PROPERTYTYPEREFDESPREFIX"},
    {18215, "PROPERTYTYPEPATTERNNAME"},  {18216, "PROPERTYTYPECOMPONENTLIBRARY"},
    {18217, "PROPERTYTYPEALIAS"},        {18218, "PROPERTYTYPECREATEDATE"},
    {18219, "PROPERTYTYPEMODIFYDATE"},   {18220, "PROPERTYTYPEVERIFYDATE"},
};

const char* SortWord(int32_t direction) {
    switch (direction) {
        case 1:
            return "ASCENDING";
        case 2:
            return "DESCENDING";
        default:
            return "NONE";
    }
}

bool WriteField(const ReportField& field, const char* type, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(REPORTFIELD", "") ||
        !WriteTextStringClause(writer, "(REPORTFIELDNAME", field.title) ||
        !WriteTextWordClause(writer, "(REPORTFIELDTYPE", type) ||
        !WriteTextClause(writer, "(REPORTFIELDSORTORDER", field.sortPosition) ||
        !WriteTextWordClause(writer, "(REPORTFIELDSORTTYPE", SortWord(field.sortDirection)) ||
        !WriteTextBoolClause(writer, "(REPORTFIELDSHOWFLAG", field.shown != 0) ||
        !WriteTextClause(writer, "(REPORTFIELDCOLUMNWIDTH", field.width)) {
        return false;
    }
    if (!field.criteria.empty()) {
        if (!writer->WriteText("\n") || !WriteTextKeyword(writer, "(REPORTFIELDCONDITIONS")) {
            return false;
        }
        for (const AString& condition : field.criteria) {
            if (!WriteTextStringClause(writer, "(REPORTFIELDCONDITION", condition)) {
                return false;
            }
        }
        if (!writer->WriteText(")")) {
            return false;
        }
    }
    return writer->WriteText("\n") && EndTextBlock(writer);
}

// Whether the section holds a field the format has a type word for.
bool HasWritableField(const ReportDefinition& definition, int32_t section) {
    for (const auto& field : definition.fields[section]) {
        if (TextReportFieldTypeWord(field->id) != nullptr) {
            return true;
        }
    }
    return false;
}

bool WriteSection(const ReportDefinition& definition, int32_t section, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(REPORTFIELDS", "")) {
        return false;
    }
    for (const auto& field : definition.fields[section]) {
        const char* type = TextReportFieldTypeWord(field->id);
        if (type != nullptr && !WriteField(*field, type, writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteDefinition(const ReportDefinition& definition, const char* kind,
                     ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(REPORTDEFINITION", "") ||
        !WriteTextStringClause(writer, "(REPORTNAME", definition.name) ||
        !WriteTextStringClause(writer, "(REPORTEXTENSION", definition.fileName) ||
        !WriteTextBoolClause(writer, "(REPORTSHOWFLAG", definition.listed != 0) ||
        !WriteTextWordClause(writer, "(REPORTTYPE", kind) ||
        !WriteTextBoolClause(writer, "(REPORTUSERDEFINED", definition.custom != 0) ||
        !WriteTextClause(writer, "(REPORTLINESPERPAGE", definition.pageLines) ||
        !WriteTextClause(writer, "(REPORTCOLUMNWIDTH", definition.columnWidth) ||
        !writer->WriteText("\n") ||
        !WriteTextBoolClause(writer, "(REPORTUSEHEADER", definition.topTitleOn != 0) ||
        !WriteTextStringClause(writer, "(REPORTHEADER", definition.topTitle) ||
        !WriteTextBoolClause(writer, "(REPORTUSEFOOTER", definition.bottomTitleOn != 0) ||
        !WriteTextStringClause(writer, "(REPORTFOOTER", definition.bottomTitle) ||
        !writer->WriteText("\n") ||
        !WriteTextBoolClause(writer, "(REPORTUSEDESIGNINFO", definition.designInfoOn != 0) ||
        !WriteTextBoolClause(writer, "(REPORTSHOWDATE", definition.datePageOn != 0) ||
        !WriteTextBoolClause(writer, "(REPORTPAGINATEFLAG", definition.pagingOn != 0) ||
        !WriteTextBoolClause(writer, "(REPORTSHOWCDFPREFACE", definition.originLinesOn != 0) ||
        !WriteTextBoolClause(writer, "(REPORTSHOWCOLUMNNAMES", definition.columnTitlesOn != 0) ||
        !writer->WriteText("\n") ||
        !WriteTextStringClause(writer, "(REPORTDATAFILENAME", definition.attributeFile1) ||
        !WriteTextStringClause(writer, "(REPORTMAPFILENAME", definition.attributeFile2) ||
        !WriteTextStringClause(writer, "(REPORTVARIANTNAME", definition.variantName) ||
        !writer->WriteText("\n")) {
        return false;
    }
    // One list keeps every field in the first section; the second list only when it has fields.
    // A field list holds one field at least, and the second section is written only after the
    // first: a definition without writable first-section fields writes no sections.
    const bool second = HasWritableField(definition, 1);
    if (HasWritableField(definition, 0)) {
        if (!BeginTextBlock(writer, "(REPORTFIELDSSECTIONS", "") ||
            !WriteSection(definition, 0, writer) ||
            (second && !WriteSection(definition, 1, writer)) || !EndTextBlock(writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

}  // namespace

const char* TextReportFieldTypeWord(int32_t type) {
    for (const FieldTypeWord& entry : kFieldTypeWords) {
        if (entry.type == type) {
            return entry.word;
        }
    }
    return nullptr;
}

bool WriteTextReportDefinitions(const ReportMgr& reports, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(REPORTDEFINITIONS", "")) {
        return false;
    }
    for (const auto& definition : reports.definitions) {
        const char* kind = ReportMgr::GetKindKeyword(definition->kind);
        if (kind != nullptr && !WriteDefinition(*definition, kind, writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}
