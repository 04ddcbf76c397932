// The report tree output of the custom reports: a report in the tree format becomes a tree of
// the tree and property library (a type section, a document section with the report title,
// design links and typed tables, and a configuration section with column widths), written
// in the library's text form beside the design as "<design>_<file name>.kelp".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/reports/CKelpEx.h"
#include "cmn/attributes/PropertyList.h"
#include "cmn/util/AString.h"

class ReportDefinition;

namespace plat {
class Window;
}

using ReportRows = std::vector<std::unique_ptr<PropertyList>>;

class CustomReportsTree {
public:
    static constexpr int32_t kPathSize = 260;
    // COMMAND_BLOCK, CONFIGURATION, ATTRIBUTE_DEF, NODE_TYPE_DEF and DOC_STRUCT.
    static constexpr uint32_t kSectionFlags = 62;
    static constexpr int32_t kCountField = 18036;
    static constexpr size_t kMaxParameterText = 30;

    // Set while a report is appended to the tree of the one before.
    static bool appendingReport;

    CustomReportsTree() = default;
    virtual ~CustomReportsTree() = default;
    CustomReportsTree(const CustomReportsTree&) = delete;
    CustomReportsTree& operator=(const CustomReportsTree&) = delete;

    // The resource string naming the report; the kind's title by default.
    virtual uint32_t GetReportTitleId(const ReportDefinition& definition) const;
    // The design's full path; the current design's by default.
    virtual std::string GetDesignPath() const;

    // Each answers whether every tree operation succeeded, stopping at the first that fails.
    bool StartReportTree(const ReportDefinition& definition);
    bool AddTreeTopTitle(const ReportDefinition& definition);
    bool AddTreeBottomTitle(const ReportDefinition& definition);
    bool BeginTreeReport(const ReportDefinition& definition);
    bool WriteTreeHeader(const ReportDefinition& definition, int32_t section);
    // The rows are deleted and the vector emptied in every case.
    bool WriteTreeRows(const ReportDefinition& definition, ReportRows& rows, int32_t section);
    bool WriteTreeRow(const ReportDefinition& definition, const PropertyList& row, int32_t section,
                      bool first, CKelpEx& cursor);
    bool WriteTreeCount(int32_t count);
    bool AddTreeTable(const char* name, CKelpEx& cursor);
    bool AddTreeItem(const char* name, bool first, CKelpEx& cursor);
    bool DefineTreeItemType();
    // Origin and units lines of the generators: a property of the current table.
    bool AddTreeTableProperty(const char* name, const char* value);

    // The tree file of the definition: the design path without its extension, then
    // "_<file name>.kelp". False for a path that does not fit 260 characters or a file name
    // that would lead out of the design's folder.
    static bool TreeFilePath(const std::string& designPath, const ReportDefinition& definition,
                             std::string& path);
    // Writes the whole tree to the definition's tree file. A path refused or a file that
    // cannot be created is recorded as the last file error and shown with the owner window
    // when one is given; false then.
    bool WriteTreeFile(const ReportDefinition& definition, const plat::Window* owner);

    CKelpEx& GetTree() { return treeCursor; }

protected:
    CKelpEx treeCursor;
    CKelpEx configCursor;
    CKelpEx typeCursor;
    CKelpEx titleCursor;
    CKelpEx docCursor;

private:
    static std::string TableTitle(const ReportDefinition& definition, int32_t section);
    static std::string RowTypeName(const ReportDefinition& definition, int32_t section);
    static std::string ColumnTitle(const AString& title);
};
