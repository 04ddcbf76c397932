// The board's table properties dialog: the base dialog, and for a drill table its hole unit
// and precision with a preview of the holes per drill symbol and the table's attribute
// columns. Nothing is applied: every way out ends the dialog with 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/PlaceTableDlg.h"

class DrawObj;

// An attribute column of a drill table: a heading, a value per row and a width in characters.
struct DrillAttributeColumn {
    std::string name;
    std::vector<std::string> values;
    int32_t width = 0;
};

// What the drill table hands its dialog (the drill table itself belongs to the outputs).
struct DrillTableSettings {
    // 1 inches, 2 millimetres, -1 mixed.
    int32_t unit = 1;
    // 1 to 5, -1 mixed.
    int32_t precision = 3;
    std::vector<DrillAttributeColumn> columns;
};

class PcbPlaceTableDlg : public PlaceTableDlg {
public:
    static constexpr uint32_t kInches = 1054;
    static constexpr uint32_t kMillimetres = 1055;
    static constexpr uint32_t kSpin = 2035;
    static constexpr uint32_t kPrecision = 2036;
    static constexpr uint32_t kPrecisionLabel = 2037;
    static constexpr uint32_t kGrid = 1005;
    static constexpr uint32_t kColumnName = 1036;
    static constexpr uint32_t kColumnWidth = 1037;
    static constexpr uint32_t kAddColumn = 1038;
    static constexpr uint32_t kRemoveColumn = 1039;
    // The fixed columns of the preview before the attribute columns.
    static constexpr int32_t kFixedColumns = 4;

    struct DrillEntry {
        DrillSymbolInfo symbol;
        int32_t count = 0;
    };

    PcbPlaceTableDlg(DrawTable* table, int32_t mode, bool previewAllowed, plat::Window* parent,
                     const DrillTableSettings* drill = nullptr);
    ~PcbPlaceTableDlg() override;

    void FillTypeList() override;
    bool Apply() override { return false; }

    bool CountHoles(bool report);
    // Counts a pad's or via's hole under its drill symbol; false when none matches and the
    // user was told.
    bool AddHole(const DrawObj* padOrVia, bool report);
    void FillGrid();
    void OnUnitsChanged();
    void ShowPreview(bool show);
    bool AddAttributeColumn();
    bool RemoveAttributeColumn();

    std::vector<DrillEntry> entries;
    std::vector<DrillAttributeColumn> attributeColumns;
    bool firstPreview = true;
    bool expanded = false;
    bool previewAllowed;
    int32_t currentColumn = -1;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The precision of edit 2036; below 1 is taken as 3, above 5 an internal failure.
    int32_t ReadPrecision();
    std::string HoleText(const DrillEntry& entry, bool millimetres, int32_t precision) const;
    DrillTableSettings drill_;
};
