// The sheet print setup dialog: the print settings of one sheet at a time (page size or scale,
// rotation, title sheet, whole sheet or region, offset), stored into the chosen sheet by its
// Apply button only. Picking the region with the mouse closes the dialog after parking the
// values in the print manager's setup sheet, from which the dialog reopens after the pick.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cmn/dialogs/ADialog.h"

class Sheet;
class TitleTipListBox;

class SchPrintSetupDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 637;
    static constexpr uint32_t kSheets = 4587;
    // Page size codes 0 to 9 (A, B, C, D, E, A4, A3, A2, A1, A0).
    static constexpr std::array<uint32_t, 10> kPageSizeButtons = {4296, 4297, 4298, 4299, 4300,
                                                                  4301, 4302, 4303, 4304, 4305};
    static constexpr uint32_t kCustom = 4306;  // code 11
    static constexpr uint32_t kFit = 4307;     // code 10
    static constexpr uint32_t kScale = 4045;
    static constexpr uint32_t kTitle = 4445;
    static constexpr uint32_t kRotated = 4446;
    static constexpr uint32_t kWholeSheet = 4582;
    static constexpr uint32_t kRegionX1 = 4583;
    static constexpr uint32_t kRegionY1 = 4584;
    static constexpr uint32_t kRegionX2 = 4585;
    static constexpr uint32_t kRegionY2 = 4586;
    static constexpr uint32_t kOffsetX = 4046;
    static constexpr uint32_t kOffsetY = 4047;
    static constexpr uint32_t kApply = 4588;
    static constexpr uint32_t kPickRegion = 4589;
    static constexpr int32_t kCodeFit = 10;
    static constexpr int32_t kCodeCustom = 11;
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 20.0;
    static constexpr uint32_t kMsgUnreadable = 5025;
    static constexpr uint32_t kMsgScaleRange = 5258;
    static constexpr uint32_t kMsgRegionOrder = 5259;
    // The name of a setup sheet made while no sheet is listed.
    static constexpr const char* kSetupSheetName = "Toad";

    // With openOnSetupSheet the dialog shows the setup sheet's values on the sheet of its name.
    explicit SchPrintSetupDlg(bool openOnSetupSheet, plat::Window* parent = nullptr);
    ~SchPrintSetupDlg() override;

    // The page size code of the checked button; nullopt when none is checked.
    std::optional<int32_t> CheckedPageSizeCode() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The settings as the controls hold them.
    struct Values {
        int32_t code = 0;
        double scale = 1.0;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t region[4] = {0, 0, 0, 0};
        bool rotated = false;
        bool wholeSheet = true;
        bool title = true;
    };
    void FillSheetList();
    // The sheet of the caret item, found by name; null for none.
    Sheet* CaretSheet() const;
    std::string CaretName() const;
    void LoadSheetValues();
    void LoadSetupSheetValues();
    void ShowValues(const Sheet& sheet);
    void EnableControls();
    void SelectSetupSheetItem();
    // Checked reading of the controls; false after the message on the control at fault.
    bool ReadChecked(Values& values);
    // Reading for the pick: what cannot be read counts as 0, a zero scale as 1.
    Values ReadUnchecked() const;
    bool ReadLength(uint32_t id, int32_t& value) const;
    void ApplyToSheet();
    void StoreInSetupSheet();
    static void StoreValues(Sheet& sheet, const Values& values);

    bool openOnSetupSheet_;
    int32_t unitCode_;
    TitleTipListBox* list_ = nullptr;
};

// The printer setup of the print output dialog (its button 4686): the shared printer setup,
// stored as the default printer when confirmed; false when cancelled.
bool RunSchPrinterSetup(plat::Window* parent);
