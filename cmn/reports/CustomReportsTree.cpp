// Report trees: the sections, title, design links, typed tables and rows, and the tree file.
#include "cmn/reports/CustomReportsTree.h"

#include <cstdio>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/ReportText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"

namespace {

// Builds a report as a tree in memory and then writes it out as text. StartReportTree must run
// first: it creates the type, configuration and document sections and leaves one cursor in each,
// and the later calls continue from where those cursors stand. BeginTreeReport then adds the
// design node, WriteTreeHeader declares a section's row type and column widths, and WriteTreeRows
// adds the table with its rows. Steps return false at a failed tree operation, which leaves the
// tree partly built. WriteTreeFile comes last, since it puts out the tree as it is at that moment.
constexpr int32_t kNameSize = 128;
constexpr int32_t kTitleSize = 256;
constexpr char kProvisionalRowName[] = "node name ";
constexpr char kUrlProperty[] = "__Url";
constexpr uint32_t kShortTitleId = 55790;
constexpr size_t kShortTitleLength = 5;

// Resource strings of the tree's node, parameter and property names.
std::string TreeText(uint32_t id, int32_t size = kNameSize) {
    return LoadReportText(id, size);
}

// The text of a row's value: angles and rotations are tenths of a degree.
std::string ValueText(int32_t fieldId, const PropertyValue* value) {
    // A row without the property gives an empty text rather than an error, so the caller can still
    // fill that column.
    if (value == nullptr) {
        return std::string();
    }
    try {
        // These two field ids hold integers in tenths, so a stored 455 is shown as "45.5" and 900
        // as "90.0".
        if (fieldId == 18018 || fieldId == 18025) {
            char text[32];
            std::snprintf(text, sizeof text, "%1.1f", value->GetInt() / 10.0);
            return text;
        }
        return value->GetString();
    } catch (const PropertyValueType&) {
        // A value that cannot be read as the requested type becomes an empty cell; the report goes
        // on.
        return std::string();
    }
}

}  // namespace

// Static, so the setting holds for every tree object at once. BeginTreeReport reads it to choose
// between a child and a sibling node.
bool CustomReportsTree::appendingReport = false;

uint32_t CustomReportsTree::GetReportTitleId(const ReportDefinition& definition) const {
    return ReportMgr::KindTitleId(definition.kind);
}

std::string CustomReportsTree::GetDesignPath() const {
    return CurrentDesign != nullptr ? CurrentDesign->GetPathString() : std::string();
}

// A section without its own title falls back to the definition's name, so two untitled sections of
// one definition get the same table title and the same row type name.
std::string CustomReportsTree::TableTitle(const ReportDefinition& definition, int32_t section) {
    const AString& title = definition.GetSectionTitle(section);
    return title.empty() ? std::string(definition.name) : std::string(title);
}

// The header declares this name as a node type and each row carries it as its first parameter.
// Both sides must build it here, or rows would refer to a type that was not declared.
std::string CustomReportsTree::RowTypeName(const ReportDefinition& definition, int32_t section) {
    return TreeText(25054) + TableTitle(definition, section);
}

std::string CustomReportsTree::ColumnTitle(const AString& title) {
    const std::string shortTitle = TreeText(kShortTitleId);
    if (title.Compare(AString(shortTitle))) {
        return shortTitle.substr(0, kShortTitleLength);
    }
    return title;
}

bool CustomReportsTree::StartReportTree(const ReportDefinition& definition) {
    if (!treeCursor.bStartNewKelp()) {
        return false;
    }
    treeCursor.vEnableDirtyBit(false);
    if (!treeCursor.Attach(1u)) {
        return false;
    }
    treeCursor.AddChildNode(true, TreeText(25053).c_str());
    // The three section cursors start on the same top node, which itself becomes the type section.
    // The configuration and document sections are then added beside it, so these attachments must
    // come before any cursor moves.
    if (!configCursor.Attach(treeCursor) || !typeCursor.Attach(treeCursor) ||
        !docCursor.Attach(treeCursor) || !typeCursor.AddParmVal("NODE_TYPE_DEF")) {
        return false;
    }
    configCursor.AddSiblingNode(false, TreeText(25060).c_str());
    if (!configCursor.AddParmVal("CONFIGURATION") ||
        !configCursor.AddProp(TreeText(25061).c_str()) ||
        !configCursor.AddPropVal(TreeText(2168).c_str())) {
        return false;
    }
    // Declares the node types used further on: 25062 for the title node, 25065 for tables and
    // 25055 for design nodes. Row types follow in WriteTreeHeader, once the columns are known.
    const std::string nodeType = TreeText(25070);
    typeCursor.AddChildNode(false, TreeText(25062).c_str());
    if (!typeCursor.AddParmVal(nodeType.c_str())) {
        return false;
    }
    for (const uint32_t id : {25065u, 25055u}) {
        typeCursor.AddSiblingNode(false, TreeText(id).c_str());
        if (!typeCursor.AddParmVal(nodeType.c_str())) {
            return false;
        }
    }
    docCursor.AddSiblingNode(false, TreeText(25063).c_str());
    if (!docCursor.AddParmVal(TreeText(25064).c_str())) {
        return false;
    }
    docCursor.AddChildNode(false, TreeText(GetReportTitleId(definition), kTitleSize).c_str());
    // The title cursor stays on the title node while the document cursor moves on to designs and
    // tables. That is why the top and bottom titles can still be added later.
    return titleCursor.Attach(docCursor) && titleCursor.AddParmVal(TreeText(25062).c_str());
}

bool CustomReportsTree::AddTreeTopTitle(const ReportDefinition& definition) {
    return titleCursor.AddProp(TreeText(25059).c_str()) &&
           titleCursor.AddPropVal(definition.topTitle.c_str());
}

bool CustomReportsTree::AddTreeBottomTitle(const ReportDefinition& definition) {
    return titleCursor.AddProp(TreeText(25071).c_str()) &&
           titleCursor.AddPropVal(definition.bottomTitle.c_str());
}

bool CustomReportsTree::BeginTreeReport(const ReportDefinition& definition) {
    const std::string path = GetDesignPath();
    const std::string name = AFilenameString(path).FileName();
    // The first report goes one level below the title node. An appended one goes beside the node
    // the document cursor was left on, because going down again would nest it inside the previous
    // report's last table.
    if (appendingReport) {
        docCursor.AddSiblingNode(false, name.c_str());
    } else {
        docCursor.AddChildNode(false, name.c_str());
    }
    return docCursor.AddParmVal(TreeText(25055).c_str()) && docCursor.AddProp(kUrlProperty) &&
           docCursor.AddPropVal(("file://" + path).c_str());
}

bool CustomReportsTree::WriteTreeHeader(const ReportDefinition& definition, int32_t section) {
    const std::string rowType = RowTypeName(definition, section);
    typeCursor.AddSiblingNode(false, rowType.c_str());
    // Section 0 opens the level below the configuration node and later sections continue beside
    // it, so section 0 has to be written first.
    if (section == 0) {
        configCursor.AddChildNode(false, rowType.c_str());
    } else {
        configCursor.AddSiblingNode(false, rowType.c_str());
    }
    if (!configCursor.AddParmVal(TableTitle(definition, section).c_str()) ||
        !typeCursor.AddParmVal(TreeText(25070).c_str())) {
        return false;
    }
    // Three cursors on the same type node, each holding its own property open. With the
    // configuration cursor they let the loop below append to four value lists in step, one entry
    // per shown field.
    CKelpEx columns(typeCursor);
    CKelpEx titles(typeCursor);
    CKelpEx percents(typeCursor);
    if (!columns.AddProp(TreeText(25068).c_str()) || !titles.AddProp(TreeText(25069).c_str()) ||
        !percents.AddProp(TreeText(25057).c_str()) ||
        !configCursor.AddProp(TreeText(25058).c_str())) {
        return false;
    }
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        // WriteTreeRow skips hidden fields by the same test. The two must agree, since a row's
        // parameters are matched to the columns by position.
        if (field->shown == 0) {
            continue;
        }
        const std::string title = ColumnTitle(field->title);
        if (!columns.AddPropVal(title.c_str()) || !titles.AddPropVal(title.c_str()) ||
            !configCursor.AddPropVal(field->width) || !percents.AddPropVal("100")) {
            return false;
        }
    }
    return true;
}

bool CustomReportsTree::WriteTreeRows(const ReportDefinition& definition, ReportRows& rows,
                                      int32_t section) {
    docCursor.AddSiblingNode(false, TableTitle(definition, section).c_str());
    bool ok = docCursor.AddParmVal(TreeText(25065).c_str());
    // Rows are added through a copy of the cursor, so the document cursor stays on the table node.
    // WriteTreeCount and AddTreeTableProperty rely on that to put their properties on the table.
    CKelpEx rowCursor(docCursor);
    // Each row goes as soon as it is in the tree, while its cells are still in the cache.
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        // A null row counts as a failure and ends the loop; the rows not yet written are then
        // freed by the clear below.
        ok = rows[i] != nullptr && WriteTreeRow(definition, *rows[i], section, i == 0, rowCursor);
        rows[i].reset();
    }
    rows.clear();
    return ok;
}

bool CustomReportsTree::WriteTreeRow(const ReportDefinition& definition, const PropertyList& row,
                                     int32_t section, bool first, CKelpEx& cursor) {
    // The first row goes below the table node and moves the cursor there; the others follow as
    // siblings. The name is provisional because the real one is known only after the fields have
    // been read.
    if (first) {
        cursor.AddChildNode(true, kProvisionalRowName);
    } else {
        cursor.AddSiblingNode(false, kProvisionalRowName);
    }
    if (!cursor.AddParmVal(RowTypeName(definition, section).c_str())) {
        return false;
    }
    bool named = false;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field->shown == 0) {
            continue;
        }
        // The lookup uses the field's full title, not the form ColumnTitle gives to the header.
        const Property* property = row.FindByName(field->title);
        const std::string text =
            ValueText(field->id, property != nullptr ? property->GetValue() : nullptr);
        // The first shown field present in the row, other than the count, names the node. If there
        // is none, the provisional name remains.
        if (property != nullptr && !named && field->id != kCountField) {
            cursor.ChangeNodeName(text.c_str());
            named = true;
        }
        const size_t lineBreak = text.find_first_of("\r\n");
        // Short single-line texts go in as a parameter alone. Otherwise the parameter holds a
        // shortened form and the full text is added as a property under the field's title: 45
        // characters without a break give a parameter of the first 30, and "ab\ncd" gives "ab".
        if (lineBreak == std::string::npos && text.size() <= kMaxParameterText) {
            if (!cursor.AddParmVal(text.c_str())) {
                return false;
            }
            continue;
        }
        const std::string shown = lineBreak != std::string::npos
                                      ? text.substr(0, lineBreak)
                                      : text.substr(0, kMaxParameterText);
        if (!cursor.AddParmVal(shown.c_str())) {
            return false;
        }
        if (!cursor.AddProp(field->title.c_str()) || !cursor.AddPropVal(text.c_str())) {
            return false;
        }
    }
    return true;
}

bool CustomReportsTree::WriteTreeCount(int32_t count) {
    return docCursor.AddProp(TreeText(25011).c_str()) && docCursor.AddPropVal(count);
}

bool CustomReportsTree::AddTreeTableProperty(const char* name, const char* value) {
    return docCursor.AddProp(name) && docCursor.AddPropVal(value);
}

// Hands the caller a cursor on the new table for AddTreeItem, while the document cursor stays
// there for table properties. Pass first as true for the table's first item only, as it decides
// between going down a level and staying on it.
bool CustomReportsTree::AddTreeTable(const char* name, CKelpEx& cursor) {
    docCursor.AddSiblingNode(false, name);
    return docCursor.AddParmVal(TreeText(25065).c_str()) && cursor.Attach(docCursor);
}

bool CustomReportsTree::AddTreeItem(const char* name, bool first, CKelpEx& cursor) {
    if (first) {
        cursor.AddChildNode(true, name);
    } else {
        cursor.AddSiblingNode(false, name);
    }
    return cursor.AddParmVal(TreeText(25066).c_str());
}

// Declares the type that AddTreeItem gives to its nodes. It needs the type cursor placed by
// StartReportTree.
bool CustomReportsTree::DefineTreeItemType() {
    typeCursor.AddSiblingNode(false, TreeText(25066).c_str());
    return typeCursor.AddParmVal(TreeText(25070).c_str());
}

bool CustomReportsTree::TreeFilePath(const std::string& designPath,
                                     const ReportDefinition& definition, std::string& path) {
    const GenFile::PathParts parts = GenFile::SplitPath(designPath.c_str());
    // The path is filled in even when the result is false, because WriteTreeFile passes it on for
    // the message. For a design "C:\jobs\amp.pcb" and the file name "bom" it becomes
    // "C:\jobs\amp_bom.kelp".
    path = parts.drive + parts.directory + parts.name + "_" + definition.fileName + ".kelp";
    // Both lengths must stay below 260, so 259 characters is the longest path accepted.
    return definition.HasPlainFileName() && designPath.size() < static_cast<size_t>(kPathSize) &&
           path.size() < static_cast<size_t>(kPathSize);
}

bool CustomReportsTree::WriteTreeFile(const ReportDefinition& definition,
                                      const plat::Window* owner) {
    std::string path;
    if (!TreeFilePath(GetDesignPath(), definition, path)) {
        // With a plain file name the refusal can only come from the length, which is recorded as
        // an open failure. The id is set before the owner test, so it is also recorded when no
        // message is shown.
        LastFileCheckId = definition.HasPlainFileName() ? kFileOpenFailed : kFileBadName;
        if (owner != nullptr) {
            ReportFileCheck(path.c_str(), owner);
        }
        return false;
    }
    if (treeCursor.szKelpToText(nullptr, kSectionFlags, false, nullptr, path.c_str()) == nullptr) {
        CheckFilePath(path.c_str(), owner != nullptr, owner, true);
        return false;
    }
    return true;
}
