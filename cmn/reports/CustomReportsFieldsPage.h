// The fields page of the customise sheet: the fields of one section as the columns of a grid
// (heading, shown mark, criteria rows joined by "Or"), moved left and right, user fields added
// and deleted, and for the bill of materials the column names of its attribute files imported
// as attribute fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/reports/CustomReportsSheet.h"
#include "cmn/util/AString.h"

// The page's grid: row 0 the headings, row 1 the shown marks, rows 2 and on the criteria.
// Column -1 is the row-heading column.
struct FieldGrid {
    struct Column {
        std::string heading;
        bool shown = true;
        std::vector<std::string> criteria;  // rows 2, 3, ...
    };
    struct Selection {
        int32_t startRow = -1;
        int32_t startColumn = -1;
        int32_t endRow = -1;
        int32_t endColumn = -1;
        bool IsEmpty() const { return startRow < 0 && startColumn < 0; }
    };

    std::vector<Column> columns;
    int32_t rows = 4;
    Selection selection;

    const std::string& Cell(int32_t column, int32_t row) const;
    void SetCell(int32_t column, int32_t row, std::string text);
};

class CustomReportsSheet::ReportsFieldsPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 321;
    static constexpr uint32_t kMoveLeft = 1863;
    static constexpr uint32_t kMoveRight = 1864;
    static constexpr uint32_t kGrid = 1866;
    static constexpr uint32_t kSectionCombo = 1878;
    static constexpr uint32_t kSectionLabel = 1882;
    static constexpr uint32_t kAddOrRow = 1889;
    static constexpr uint32_t kAttributeFiles = 1891;
    static constexpr uint32_t kAddUserField = 2014;
    static constexpr uint32_t kDeleteUserField = 2015;
    static constexpr int32_t kSelectionChanged = 3;
    // Messages of the attribute files.
    static constexpr uint32_t kMsgNoSuchFile = 55272;
    static constexpr uint32_t kMsgCannotOpen = 5005;
    static constexpr uint32_t kMsgSecondLacksKey = 5950;
    static constexpr uint32_t kMsgFirstLacksKey = 55273;
    static constexpr uint32_t kMsgImportCannotOpen = 5394;

    ReportsFieldsPage(CustomReportsSheet* sheet, ReportDefinition* definition);

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    // A cell typed into in the grid control: a criterion, or the shown mark (any text shows).
    bool OnListViewEndEdit(uint32_t id, int32_t item, int32_t subItem,
                           const std::optional<std::string>& text) override;

    FieldGrid& Grid() { return grid_; }
    const std::vector<std::string>& UserFieldChoices() const { return userFieldChoices_; }

    void BuildFieldTable();
    void FillGrid();
    void StoreGrid();
    void ToggleShowRow();
    void MoveColumn(bool left);
    void AddOrRow();
    void BuildUserFieldChoices();
    bool AddUserField(const std::string& title);
    void DeleteUserField();
    // Both paths checked: each given one exists, and the file whose header is read (the
    // second when given, else the first) names the key column.
    bool CheckAttributeFiles(const AString& first, const AString& second);
    // The column names of the attribute files become attribute fields of the section.
    void ImportAttributeNames();

private:
    int32_t Section() const;
    std::string HeadingOf(const ReportField& field) const;
    AString TitleOfHeading(const std::string& heading) const;
    void UpdateButtons();
    void ChooseAttributeFiles();
    // Mirrors the grid into the grid control for display.
    void ShowGrid();
    // The cell the user clicked in the grid control becomes the grid's selection.
    void SelectClickedCell(int32_t item);

    CustomReportsSheet* owner_;
    ReportDefinition* definition_;
    std::vector<std::string> userFieldChoices_;
    bool hasUserFields_ = false;
    int32_t selectedColumn_ = -1;
    int32_t section_;
    bool showToggle_ = true;
    FieldGrid grid_;
};
