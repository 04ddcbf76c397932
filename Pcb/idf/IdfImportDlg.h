// The IDF import's options dialog (template 665): what to take from the file, the outline's
// line width, the layer of new rooms, the offsets and the file. The options persist in the
// settings file.
#pragma once

#include <array>
#include <cstdint>

#include "Pcb/idf/IdfOptions.h"
#include "Pcb/idf/IdfSettings.h"
#include "cmn/dialogs/ADialog.h"

class PcbDesign;

class IdfImportDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 665;
    static constexpr uint32_t kBoardOutline = 3606;
    static constexpr uint32_t kDrilledHoles = 3607;
    static constexpr uint32_t kPlacement = 3608;
    static constexpr uint32_t kPlaceRegions = 3609;
    static constexpr uint32_t kPlaceOutlines = 3610;
    static constexpr uint32_t kRouteKeepouts = 3611;
    static constexpr uint32_t kBrowse = 3621;
    static constexpr uint32_t kLineWidth = 3622;
    static constexpr uint32_t kFileName = 3623;
    static constexpr uint32_t kXOffset = 3624;
    static constexpr uint32_t kYOffset = 3625;
    static constexpr uint32_t kRoomLayer = 3232;
    // The settings keys.
    static constexpr uint32_t kKeyBoardOutline = 10780;
    static constexpr uint32_t kKeyDrilledHoles = 10781;
    static constexpr uint32_t kKeyPlacement = 10782;
    static constexpr uint32_t kKeyPlaceRegions = 10783;
    static constexpr uint32_t kKeyPlaceOutlines = 10784;
    static constexpr uint32_t kKeyRouteKeepouts = 10785;
    static constexpr uint32_t kKeyLineWidth = 10786;
    static constexpr uint32_t kKeyRoomLayer = 10787;
    static constexpr uint32_t kKeyYOffset = 10729;
    static constexpr uint32_t kKeyXOffset = 10730;

    IdfImportDlg(PcbDesign& design, plat::Window* parent);

    // Each stored setting replaces the current value.
    void LoadSettings();
    void SaveSettings();

    IdfImportOptions options;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The on-off options under their keys.
    std::array<IdfFlagKey, 6> Flags();
    void ToControls();
    // False, the focus on the control, for a length that does not read or a line width out
    // of its range.
    bool FromControls();
    void UpdateControls();
    void FillRoomLayers();
    void OnBrowse();

    PcbDesign& design_;
};
