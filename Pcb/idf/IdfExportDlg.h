// The IDF export's options dialog (template 664): the sections to write, which holes and
// components, the units, the board thickness, the origin of placed components and the file.
// The lengths are held as the texts the user typed; the options persist in the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Pcb/idf/IdfOptions.h"
#include "Pcb/idf/IdfSettings.h"
#include "cmn/dialogs/ADialog.h"

class PcbDesign;

class IdfExportDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 664;
    static constexpr uint32_t kFileName = 3605;
    static constexpr uint32_t kBoardOutline = 3606;
    static constexpr uint32_t kDrilledHoles = 3607;
    static constexpr uint32_t kPlacement = 3608;
    static constexpr uint32_t kPlaceRegions = 3609;
    static constexpr uint32_t kPlaceOutlines = 3610;
    static constexpr uint32_t kRouteKeepouts = 3611;
    static constexpr uint32_t kRouteOutline = 3612;
    static constexpr uint32_t kMountingHolesOnly = 3613;
    static constexpr uint32_t kAllHoles = 3614;
    static constexpr uint32_t kHolesFromMinimum = 3615;
    static constexpr uint32_t kMinHoleDiameter = 3616;
    static constexpr uint32_t kBoardThickness = 3617;
    static constexpr uint32_t kExchange = 3618;
    static constexpr uint32_t kEveryComponent = 3619;
    static constexpr uint32_t kIdfComponentsOnly = 3620;
    static constexpr uint32_t kBrowse = 3626;
    static constexpr uint32_t kMillimetres = 3681;
    static constexpr uint32_t kMils = 3682;
    static constexpr uint32_t kOriginAtCentre = 3761;
    // The settings keys.
    static constexpr uint32_t kKeyBoardOutline = 10788;
    static constexpr uint32_t kKeyDrilledHoles = 10789;
    static constexpr uint32_t kKeyPlacement = 10790;
    static constexpr uint32_t kKeyPlaceRegions = 10791;
    static constexpr uint32_t kKeyPlaceOutlines = 10792;
    static constexpr uint32_t kKeyRouteKeepouts = 10793;
    static constexpr uint32_t kKeyRouteOutline = 10794;
    static constexpr uint32_t kKeyBoardThickness = 10795;
    static constexpr uint32_t kKeyMinHoleDiameter = 10796;
    static constexpr uint32_t kKeyHoleMode = 10797;
    static constexpr uint32_t kKeyComponentFilter = 10798;
    static constexpr uint32_t kKeyOriginAtCentre = 10799;
    static constexpr uint32_t kKeyUnits = 10833;
    // The setting that names the folder the file is proposed in.
    static constexpr uint32_t kExportFolder = 25181;
    static constexpr uint32_t kUntitled = 2006;

    IdfExportDlg(PcbDesign& design, plat::Window* parent);

    // Each stored setting replaces the current value; the lengths become texts in the unit.
    void LoadSettings();
    void SaveSettings();
    // The board's name with ".brd", in the configured folder or else beside the board.
    std::string DefaultFileName() const;
    // The length texts read in the chosen unit (a bare number in it).
    int32_t GetBoardThickness() const;
    int32_t GetMinHoleDiameter() const;
    // The options with the lengths read.
    IdfExportOptions GetOptions() const;

    IdfExportOptions options;
    std::string thicknessText;
    std::string minHoleText;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The on-off options under their keys.
    std::array<IdfFlagKey, 7> Flags();
    void ToControls();
    void FromControls();
    void UpdateHoleControls();
    void UpdateComponentControls();
    // Both lengths re-expressed in the unit the code now names.
    void OnUnitsChanged(int32_t unitCode);
    void OnBrowse();

    PcbDesign& design_;
};
