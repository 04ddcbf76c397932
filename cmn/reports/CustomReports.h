// The custom report engine: the frame of a report (file, page settings, heading lines,
// appending to the report before, the tree output), the row pipeline that every table report
// shares (filter, widths, sort, grouping, output per format), the bill of materials and the
// variants report. The board viewer's dialog derives from it and writes the board's bodies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/reports/CustomReportsTree.h"
#include "cmn/reports/QueryExpression.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/RptWritr.h"

class ATable;
class ACheckListBox;
class ADialog;
class Design;
class Variant;
class VariantComponent;

class CustomReportsDlg : public CustomReportsTree, public DialogItemHelpers {
public:
    static constexpr uint32_t kTemplateId = 323;
    // Controls of the dialog.
    static constexpr uint32_t kChooseFile = 1838;
    static constexpr uint32_t kFileLabel = 1839;
    static constexpr uint32_t kShowFile = 1840;
    static constexpr uint32_t kFileOnly = 1841;
    static constexpr uint32_t kPrint = 1842;
    static constexpr uint32_t kOriginX = 1843;
    static constexpr uint32_t kOriginY = 1844;
    static constexpr uint32_t kReportList = 1845;
    static constexpr uint32_t kDelimited = 1857;
    static constexpr uint32_t kFormatted = 1858;
    static constexpr uint32_t kFormat2 = 1859;
    static constexpr uint32_t kFormat4 = 1860;
    static constexpr uint32_t kGenerate = 1875;
    static constexpr uint32_t kCustomize = 1876;
    static constexpr uint32_t kDelete = 1887;
    static constexpr uint32_t kRestore = 1890;
    static constexpr uint32_t kCheckAll = 1893;
    static constexpr uint32_t kClearAll = 1894;
    static constexpr uint32_t kSeparatorCombo = 1937;
    // Messages.
    static constexpr uint32_t kMsgNameExists = 5093;
    static constexpr uint32_t kMsgBadOrigin = 5151;
    static constexpr uint32_t kMsgNoFileName = 5380;
    static constexpr uint32_t kMsgQuoteSeparator = 55276;
    static constexpr uint32_t kMsgCommentBecomesHash = 55277;
    static constexpr uint32_t kMsgCommentBecomesColon = 55278;

    static constexpr int32_t kNameField = 18021;
    static constexpr int32_t kCountField = 18036;
    static constexpr int32_t kNoValueField = 18200;
    static constexpr int32_t kMaxAttributeName = 20;
    static constexpr int32_t kAttributeLineSize = 2048;

    // One entry of the dialog's report list: the definition it stands for, by its whole name.
    struct ListEntry {
        AString name;
        bool checked = false;
    };

    // The fields that sort the rows, in key order; filled per section, emptied after each
    // generic report.
    static std::vector<const ReportField*> sortKeys;

    // The design whose reports are made; null means the current design.
    explicit CustomReportsDlg(Design* design = nullptr);
    ~CustomReportsDlg() override;

    Design* GetDesign() const;
    std::string GetDesignPath() const override;
    // The folder and title of the design (no extension), where a report run without the
    // dialog's file label is written: "<folder>/<title>.<file name>".
    std::string DefaultReportPath() const;

    // --- running reports ---
    // Every checked entry, grouped by file name; false only when nothing could be prepared.
    bool GenerateSelected();
    bool GenerateReport(ReportDefinition& definition, bool append);
    bool BeginReport(ReportDefinition& definition, bool append);
    // The body; the base writes nothing.
    virtual bool WriteReportBody(ReportDefinition& definition) { return true; }
    // A variant the design does not know is named to the user and cleared.
    void CheckReportVariant(ReportDefinition& definition);

    // --- what the derived dialog supplies ---
    virtual void FillTable(ATable& table, const ReportDefinition& definition) {}
    virtual void FillTableForVariant(ATable& table, const ReportDefinition& definition) {}
    virtual AString ComponentTypeText(const AString& refDes) { return AString(); }
    virtual void LoadSettings() {}

    // --- the dialog ---
    // Runs the dialog modally; 1 when it closed through OK or Cancel, which both store the
    // settings in the report manager.
    int32_t RunModal();
    // The resource string naming a report kind in the customise sheet's caption; 0 (an
    // internal error) for a kind that is none.
    static uint32_t KindTitleId(int32_t kind);
    // The list from the definitions: "name   (file)", checked when listed.
    void FillList();
    // The check boxes into the definitions, and the buttons that the selection allows.
    void UpdateButtons();
    bool ValidateOrigin();
    void CustomizeSelected();
    void DeleteSelected();
    void RestoreSelected();
    ReportDefinition* FindDefinition(const AString& name) const { return FindDefinitionByName(name); }
    // The separator box's text seen at its last notification, for the life of the program.
    static void ResetSeparatorSeen();
    // The window while the dialog runs; null otherwise.
    ADialog* DialogWindow() const { return window_; }

    // --- heading lines ---
    void WriteDesignInfo();
    void WriteOriginLine();
    void WriteUnitsLine();
    void WriteColumnHeader(const ReportDefinition& definition, int32_t section);

    // --- row pipeline ---
    static void CollectSortFields(const ReportDefinition& definition, int32_t section);
    // Null when no field of the section has criteria; always true.
    bool BuildFilter(const ReportDefinition& definition, int32_t section,
                     std::unique_ptr<QueryExpression>& filter);
    // The longest operator word that starts the text wins; none gives "Like" and the whole
    // text.
    static bool ParseFilterValue(const AString& text, int32_t& op, AString& operand);
    // Formats 1 and 3 only.
    void ClampFieldWidths(ReportDefinition& definition, int32_t section);
    static void AddRow(ReportRows& rows, std::unique_ptr<PropertyList> row);
    // The table's rows that pass the filter, sorted; the cells move into the rows.
    void CollectRows(ReportRows& rows, ATable& table, const QueryExpression* filter,
                     ReportDefinition& definition);
    // Stable: rows equal under every key keep their order.
    static void SortRows(ReportRows& rows);
    static bool RowsMatch(const PropertyList& a, const PropertyList& b, int32_t column,
                          const ReportDefinition* definition);
    static void KeepOnlyColumn(PropertyList& row, int32_t column);
    void MarkRepeatedRows(ReportRows& rows, int32_t column);
    void GroupRows(ReportRows& rows, bool keep, const ReportDefinition* definition);
    // Writes and deletes every row.
    void WriteRows(const ReportDefinition& definition, ReportRows& rows, int32_t section);
    // Appends the row's line or lines under the fields to out.
    void WriteRow(const std::vector<const ReportField*>& fields, const PropertyList& row,
                  std::string& out);
    AppPoint ToReportOrigin(const AppPoint& point) const {
        return AppPoint(point.x - origin.x, point.y - origin.y);
    }

    // The row's property that fills the field's column: by title for user and attribute
    // fields, none for 18200, by id otherwise.
    static const Property* FindCell(const PropertyList& row, const ReportField& field);
    // The cell's text as reports show it.
    static std::string CellText(const ReportField& field, const Property* cell);
    // A cell of delimited output: quoted, with each quote inside doubled.
    static std::string Quoted(const std::string& text);
    // Delimited output: formats 0, 2 and 4.
    bool IsDelimited() const { return format != 1 && format != 3; }

    // --- bill of materials (kind 3) ---
    bool WriteBillOfMaterials(ReportDefinition& definition);
    // 0, 1 more joined rows than components, 2 components without attribute rows.
    int32_t BuildBomRows(ReportRows& mainRows, ReportRows& unmatchedRows,
                         ReportDefinition& definition);
    void ReadAttributeFiles(ATable& result, const AString& firstFile, const AString& secondFile);
    // Without attribute columns the components' rows move into the joined table.
    void JoinAttributeRows(ATable& joined, ATable& unmatched, ATable& components,
                           const ATable& attributes);

    // --- variants (kind 16 and the rows of a variant) ---
    void CollectVariantRows(ReportDefinition& definition, ReportRows& rows);
    bool IsInVariant(const ReportDefinition& definition, const AString& componentName) const;
    // The components of the report's variant; false without the variant.
    bool GetVariantComponents(const ReportDefinition& definition,
                              std::vector<std::unique_ptr<VariantComponent>>& components) const;
    bool WriteVariantsReport(const ReportDefinition& definition);
    void CollectVariantChanges(const Variant& variant, int32_t lineWidth,
                               std::vector<std::string>& excluded,
                               std::vector<std::string>& changes) const;
    void WriteVariantTitle(const AString& name, const AString& description, int32_t lineWidth);
    // Each text before the first that is greater in natural order ignoring case.
    static void InsertSorted(const std::vector<std::string>& texts,
                             std::vector<std::string>& sorted);

    ReportDefinitionList definitions;
    std::vector<ListEntry> listEntries;
    PagedReportWriter writer;
    // 0 write and show the file, 1 write only, 2 print.
    int32_t destination = 0;
    // 0 delimited, 1 formatted, 2 and 4 delimited without titles, 3 report tree.
    int32_t format = 1;
    AppPoint origin;
    AString separator;
    // The report path without its extension (the dialog's file label); empty: no text file.
    std::string reportPath;

    // Filled when the dialog starts: called by the dialog window.
    bool OnInitDialog();
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra);

protected:
    plat::Dialog* ItemHost() const override;
    ReportDefinition* FindDefinitionByName(const AString& name) const;
    // The report manager's comment character, "#" by default.
    char CommentCharacter() const;

    Design* design_;

private:
    ReportMgr* Manager() const;
    ACheckListBox* List() const;
    // OK and Cancel: the settings go to the report manager; false keeps the dialog open.
    bool StoreSettings();
    void ChooseReportFile();
    void ReadFormatButtons();
    void ReadDestinationButtons();
    // False when the separator was refused or a change of the comment character declined.
    bool CheckSeparator();
    std::string InitialReportPath() const;
    void MarkDesignModified() const;

    ADialog* window_ = nullptr;
    // A formatted row's cell texts and alignments, kept from row to row for their room.
    std::vector<std::string> rowTexts_;
    std::vector<bool> rowRightAligned_;
};
