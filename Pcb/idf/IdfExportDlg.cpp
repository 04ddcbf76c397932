// The IDF export's options dialog.
#define ZASSERT_SOURCE "Pcb/IdfExportDlg"
#include "Pcb/idf/IdfExportDlg.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfSettings.h"
#include "Pcb/options/PcbOutputFolder.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibUnits.h"

namespace {

constexpr int32_t kDefaultThickness = 162560;
constexpr int32_t kDefaultMinHole = 203200;

int32_t ReadLength(const std::string& text, int32_t unitCode) {
    int32_t units = 0;
    return TextToUnits(text.c_str(), &units, unitCode) ? units : 0;
}

}  // namespace

IdfExportDlg::IdfExportDlg(PcbDesign& design, plat::Window* parent)
    : ADialog(kTemplateId, parent), design_(design) {
    options.unitCode = ConfiguredDisplayUnit();
    thicknessText = UnitsToCString(options.boardThickness, options.unitCode, true);
    minHoleText = UnitsToCString(options.minHoleDiameter, options.unitCode, true);
}

std::array<IdfFlagKey, 7> IdfExportDlg::Flags() {
    return {{{kKeyBoardOutline, &options.boardOutline},
             {kKeyDrilledHoles, &options.drilledHoles},
             {kKeyPlacement, &options.placement},
             {kKeyPlaceRegions, &options.placeRegions},
             {kKeyPlaceOutlines, &options.placeOutlines},
             {kKeyRouteKeepouts, &options.routeKeepouts},
             {kKeyRouteOutline, &options.routeOutline}}};
}

void IdfExportDlg::LoadSettings() {
    int32_t thickness = options.boardThickness;
    int32_t minHole = options.minHoleDiameter;
    options.unitCode = ConfiguredDisplayUnit();
    if (TheIniFile != nullptr) {
        IniSectionScope section(*TheIniFile, kIdfSettingsSection);
        const IniFile& settings = *TheIniFile;
        LoadIdfFlags(settings, Flags());
        int32_t value = 0;
        if (settings.GetIntById(kKeyOriginAtCentre, value)) {
            options.originAtOutlineCentre = value == 1;
        }
        if (settings.GetIntById(kKeyHoleMode, value) && value >= 0 && value <= 2) {
            options.holeMode = value;
        }
        if (settings.GetIntById(kKeyComponentFilter, value)) {
            options.componentFilter = value == 1 ? 1 : 0;
        }
        if (settings.GetIntById(kKeyUnits, value) && value >= kUnitMil && value <= kUnitCm) {
            options.unitCode = value;
        }
        settings.GetLongById(kKeyBoardThickness, thickness);
        settings.GetLongById(kKeyMinHoleDiameter, minHole);
    }
    options.boardThickness = thickness > 0 ? thickness : kDefaultThickness;
    options.minHoleDiameter = minHole > 0 ? minHole : kDefaultMinHole;
    thicknessText = UnitsToCString(options.boardThickness, options.unitCode, true);
    minHoleText = UnitsToCString(options.minHoleDiameter, options.unitCode, true);
}

void IdfExportDlg::SaveSettings() {
    FromControls();
    if (TheIniFile == nullptr) {
        return;
    }
    IniSectionScope section(*TheIniFile, kIdfSettingsSection);
    IniFile& settings = *TheIniFile;
    SaveIdfFlags(settings, Flags());
    settings.WriteIntById(kKeyHoleMode, options.holeMode);
    settings.WriteIntById(kKeyComponentFilter, options.componentFilter);
    settings.WriteIntById(kKeyUnits, options.unitCode);
    settings.WriteIntById(kKeyOriginAtCentre, options.originAtOutlineCentre ? 1 : 0);
    settings.WriteLongById(kKeyBoardThickness, GetBoardThickness());
    settings.WriteLongById(kKeyMinHoleDiameter, GetMinHoleDiameter());
}

std::string IdfExportDlg::DefaultFileName() const {
    std::string path = design_.GetPathString();
    if (path.empty()) {
        path = LoadResString(kUntitled);
    }
    std::string folder = ConfiguredOutputFolder(kExportFolder, path);
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder + AFilenameString(path).Title() + ".brd";
}

int32_t IdfExportDlg::GetBoardThickness() const {
    return ReadLength(thicknessText, options.unitCode);
}

int32_t IdfExportDlg::GetMinHoleDiameter() const {
    return ReadLength(minHoleText, options.unitCode);
}

IdfExportOptions IdfExportDlg::GetOptions() const {
    IdfExportOptions chosen = options;
    chosen.boardThickness = GetBoardThickness();
    chosen.minHoleDiameter = GetMinHoleDiameter();
    return chosen;
}

bool IdfExportDlg::OnInitControls() {
    MakePathLabel(kFileName);
    LoadSettings();
    CheckRadioButton(options.componentFilter == 1 ? kIdfComponentsOnly : kEveryComponent,
                     kEveryComponent, kIdfComponentsOnly);
    const uint32_t holeButton = options.holeMode == 0   ? kMountingHolesOnly
                                : options.holeMode == 2 ? kHolesFromMinimum
                                                        : kAllHoles;
    CheckRadioButton(holeButton, kMountingHolesOnly, kHolesFromMinimum);
    if (options.fileName.empty()) {
        options.fileName = DefaultFileName();
    }
    CheckRadioButton(options.unitCode == kUnitMm ? kMillimetres : kMils, kMillimetres, kMils);
    ToControls();
    UpdateComponentControls();
    UpdateHoleControls();
    CheckButton(kOriginAtCentre, options.originAtOutlineCentre);
    return true;
}

void IdfExportDlg::ToControls() {
    CheckButton(kBoardOutline, options.boardOutline);
    CheckButton(kDrilledHoles, options.drilledHoles);
    CheckButton(kPlacement, options.placement);
    CheckButton(kPlaceRegions, options.placeRegions);
    CheckButton(kPlaceOutlines, options.placeOutlines);
    CheckButton(kRouteKeepouts, options.routeKeepouts);
    CheckButton(kRouteOutline, options.routeOutline);
    SetItemText(kBoardThickness, thicknessText.c_str());
    SetItemText(kMinHoleDiameter, minHoleText.c_str());
    SetItemText(kFileName, options.fileName.c_str());
}

void IdfExportDlg::FromControls() {
    if (!Exists()) {
        return;
    }
    options.boardOutline = IsButtonChecked(kBoardOutline) != 0;
    options.drilledHoles = IsButtonChecked(kDrilledHoles) != 0;
    options.placement = IsButtonChecked(kPlacement) != 0;
    options.placeRegions = IsButtonChecked(kPlaceRegions) != 0;
    options.placeOutlines = IsButtonChecked(kPlaceOutlines) != 0;
    options.routeKeepouts = IsButtonChecked(kRouteKeepouts) != 0;
    options.routeOutline = IsButtonChecked(kRouteOutline) != 0;
    options.originAtOutlineCentre = IsButtonChecked(kOriginAtCentre) != 0;
    thicknessText = GetItemText(kBoardThickness);
    minHoleText = GetItemText(kMinHoleDiameter);
    options.fileName = GetItemText(kFileName);
}

void IdfExportDlg::UpdateHoleControls() {
    FromControls();
    const bool holes = options.drilledHoles;
    for (const uint32_t id : {kMountingHolesOnly, kAllHoles, kHolesFromMinimum}) {
        EnableItem(id, holes);
    }
    EnableItem(kMinHoleDiameter, holes && options.holeMode == IdfExportOptions::kHolesFromMinimum);
}

void IdfExportDlg::UpdateComponentControls() {
    FromControls();
    EnableItem(kEveryComponent, options.placement);
    EnableItem(kIdfComponentsOnly, options.placement);
}

void IdfExportDlg::OnUnitsChanged(int32_t unitCode) {
    FromControls();
    const int32_t previous = unitCode == kUnitMm ? kUnitMil : kUnitMm;
    options.unitCode = unitCode;
    for (std::string* text : {&thicknessText, &minHoleText}) {
        *text = UnitsToCString(ReadLength(*text, previous), unitCode, true);
    }
    ToControls();
}

void IdfExportDlg::OnBrowse() {
    FromControls();
    if (BrowseIdfFileName(false, options.fileName, this)) {
        ToControls();
    }
}

bool IdfExportDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
            SaveSettings();
            return false;
        case kMountingHolesOnly:
        case kAllHoles:
        case kHolesFromMinimum:
            options.holeMode = static_cast<int32_t>(id - kMountingHolesOnly);
            UpdateHoleControls();
            return false;
        case kDrilledHoles:
            UpdateHoleControls();
            return false;
        case kEveryComponent:
        case kIdfComponentsOnly:
            options.componentFilter = static_cast<int32_t>(id - kEveryComponent);
            return false;
        case kPlacement:
            UpdateComponentControls();
            return false;
        case kOriginAtCentre:
            options.originAtOutlineCentre = IsButtonChecked(kOriginAtCentre) != 0;
            return false;
        case kExchange:
            FromControls();
            return true;
        case kMillimetres:
            OnUnitsChanged(kUnitMm);
            return false;
        case kMils:
            OnUnitsChanged(kUnitMil);
            return false;
        case kBrowse:
            OnBrowse();
            return true;
        default:
            return false;
    }
}
