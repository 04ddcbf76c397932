// The table properties dialog: the type, title, line width, text style and note settings of
// the selected tables, shown from their properties prototype. The viewers only show them:
// every way out ends the dialog with 0.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class DrawTable;

class PlaceTableDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 286;
    static constexpr int32_t kModeProperties = 1;
    static constexpr int32_t kModePlace = 2;
    static constexpr int32_t kNoType = 6;
    static constexpr uint32_t kTypeList = 1702;
    static constexpr uint32_t kLineWidth = 1703;
    static constexpr uint32_t kTitle = 1704;
    static constexpr uint32_t kPreview = 1705;
    static constexpr uint32_t kStyleButton = 1706;
    static constexpr uint32_t kTextStyle = 1707;
    static constexpr uint32_t kAscending = 1708;
    static constexpr uint32_t kDescending = 1709;
    static constexpr uint32_t kWrapWidth = 1719;

    // The prototype stays the caller's.
    PlaceTableDlg(DrawTable* table, int32_t mode, plat::Window* parent);
    ~PlaceTableDlg() override;

    // Resource string 13270 + type for the types 0 to 5.
    static std::string TypeName(int32_t type);

    // The type names the dialog offers: the note tables'; the programs add their own.
    virtual void FillTypeList();
    // The concrete dialogs' applying; nothing in the viewers calls it.
    virtual bool Apply() { return false; }

    int32_t TableType() const { return tableType_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    DrawTable* table_;
    int32_t tableType_ = kNoType;
    int32_t mode_;

    // The design's text styles in the style list, the table's selected.
    void FillTextStyles();

private:
    void ShowControlsOfType();
};
