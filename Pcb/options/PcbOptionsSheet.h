// The board options sheet: a copy of the configuration, of the board settings it shows (the
// swells, the work area and the board's options) and of the main frame's option values. Its
// page edits the copies; Apply writes them back, resizes the work area when it changed,
// refiles the multi-layer when a swell changed and records the settings as a macro command.
#pragma once

#include <array>
#include <cstdint>

#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class PcbDesign;

class PcbOptionsSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 634;
    static constexpr uint32_t kMacroCommand = 7360;

    // Selector 1 asks for tab 2, 2 for tab 3 (the routing options); others leave the page
    // the sheet shows.
    explicit PcbOptionsSheet(int32_t startPage = 0, plat::Window* parent = nullptr);

    // Copies the board, frame and configuration values; false when the layer manager's work
    // area is not the board's.
    bool LoadFromDesign();
    // After OK: false, nothing applied, when the layer manager refuses a new work area.
    bool Apply();
    void RecordMacro() const;

    PcbConfigMgr& Working() { return working_; }
    void SetDesignFlag() { designFlag_ = 1; }

    // The copies, in design units where they are lengths.
    int32_t planeSwell = 0;
    int32_t maskSwell = 0;
    int32_t pasteShrink = 0;
    int32_t workWidth = 0;
    int32_t workHeight = 0;

protected:
    bool OnInitControls() override;

private:
    PcbConfigMgr working_;
    int32_t startPage_;
    int32_t optionD_ = 0;
    uint8_t optionE_ = 0;
    uint8_t designFlag_ = 1;
    int32_t setting7375_ = 0;
    uint8_t optionFlagB_ = 0;
    uint8_t optionFlagA_ = 1;
    int32_t designUnits_ = 0;
    uint8_t frameAlwaysOff_ = 0;
    uint8_t frameSwitch_ = 0;
    int32_t framePeriod_ = 0;
    int32_t frameCount_ = 0;
    std::array<uint8_t, 9> onlineCheck_ = {0, 0, 1, 0, 1, 0, 0, 1, 1};
};
