// The report definitions of a text design file. The grammar reduces a definition's field
// conditions, then its fields, then its field lists, then the definition: each step files what
// it read here until the next one takes it, and "(REPORTSETTINGS" takes the definitions.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/reports/ReportMgr.h"

class AppPoint;

// The items of "(REPORTDEFINITION" ahead of its field lists; the texts are owned.
struct TextReportDefinitionItems {
    std::string* name = nullptr;
    std::string* extension = nullptr;
    int32_t shown = 0;
    int32_t kind = 0;
    int32_t userDefined = 0;
    int32_t linesPerPage = 0;
    int32_t columnWidth = 0;
    int32_t useHeader = 0;
    std::string* header = nullptr;
    int32_t useFooter = 0;
    std::string* footer = nullptr;
    int32_t useDesignInfo = 0;
    int32_t showDate = 0;
    int32_t paginate = 0;
    int32_t showCdfPreface = 0;
    int32_t showColumnNames = 0;
    std::string* dataFileName = nullptr;
    std::string* mapFileName = nullptr;
    std::string* variantName = nullptr;
};

// "(REPORTFIELDCONDITION": one condition of the field being read. Takes the text.
void AddTextReportCondition(std::string* text);
// "(REPORTFIELD": a field of the list being read, with the conditions read since the last
// field. Takes the name. The width is read and not kept: the definition sizes the column.
void AddTextReportField(std::string* name, int32_t type, int32_t sortOrder, int32_t sortType,
                        int32_t shown, int32_t width);
// "(REPORTFIELDS": closes the list being read as the definition's next section.
void CloseTextReportFieldList();
// "(REPORTDEFINITION": a definition with the sections closed since the last one. Takes the texts.
void AddTextReportDefinition(TextReportDefinitionItems& items);
// The definitions read since the last call, in file order; none are left behind.
ReportDefinitionList TakeTextReportDefinitions();
// Frees whatever a parse left unfinished.
void ClearTextReportDefinitions();
// "(REPORTSETTINGS": the design's report manager takes the style, the destination and the point
// (taken), and the definitions read since the last call in place of its own.
void ApplyTextReportSettings(ReportMgr* reports, int32_t style, int32_t destination,
                             AppPoint* point);
