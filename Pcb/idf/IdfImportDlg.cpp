// The IDF import's options dialog.
#define ZASSERT_SOURCE "Pcb/IdfImportDlg"
#include "Pcb/idf/IdfImportDlg.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfSettings.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibUnits.h"

// Runs the dialog as a round trip between the public options struct, the settings file and the
// controls. On opening, stored settings are loaded over the options, the layer list is built and
// the options are shown. On OK, the controls are read back and checked, and the options are saved
// only if that succeeds. The layer list must be filled after loading, because its selection
// depends on the loaded layer number. The design is held by reference, so it must outlive the
// dialog.
IdfImportDlg::IdfImportDlg(PcbDesign& design, plat::Window* parent)
    : ADialog(kTemplateId, parent), design_(design) {}

// Pairs each key with a pointer into this dialog's options, so loading through the table changes
// the options directly. Load and save share it, which keeps their keys the same. The pointers are
// good only while the dialog exists.
std::array<IdfFlagKey, 6> IdfImportDlg::Flags() {
    return {{{kKeyBoardOutline, &options.boardOutline},
             {kKeyDrilledHoles, &options.drilledHoles},
             {kKeyPlacement, &options.placement},
             {kKeyPlaceRegions, &options.placeRegions},
             {kKeyPlaceOutlines, &options.placeOutlines},
             {kKeyRouteKeepouts, &options.routeKeepouts}}};
}

// Without a settings file the options keep the values they already had.
void IdfImportDlg::LoadSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    IniSectionScope section(*TheIniFile, kIdfSettingsSection);
    const IniFile& settings = *TheIniFile;
    LoadIdfFlags(settings, Flags());
    settings.GetLongById(kKeyLineWidth, options.outlineLineWidth);
    settings.GetIntById(kKeyRoomLayer, options.roomLayer);
    settings.GetLongById(kKeyXOffset, options.xOffset);
    settings.GetLongById(kKeyYOffset, options.yOffset);
}

void IdfImportDlg::SaveSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    IniSectionScope section(*TheIniFile, kIdfSettingsSection);
    IniFile& settings = *TheIniFile;
    SaveIdfFlags(settings, Flags());
    settings.WriteLongById(kKeyLineWidth, options.outlineLineWidth);
    settings.WriteIntById(kKeyRoomLayer, options.roomLayer);
    settings.WriteLongById(kKeyXOffset, options.xOffset);
    settings.WriteLongById(kKeyYOffset, options.yOffset);
}

bool IdfImportDlg::OnInitControls() {
    MakePathLabel(kFileName);
    LoadSettings();
    // The file name is not among the stored settings, so one set by the caller wins, and a design
    // without a path leaves the field empty.
    if (options.fileName.empty() && !design_.GetPathString().empty()) {
        // The name the export proposes: file names differ by case here.
        AFilenameString name(design_.GetPathString());
        name.ChangeExtension(".brd");
        options.fileName = name;
    }
    FillRoomLayers();
    ToControls();
    return true;
}

void IdfImportDlg::FillRoomLayers() {
    ComboReset(kRoomLayer);
    const PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    // Index 0 stands when no listed layer has the stored number, so the first entry is then
    // selected.
    int32_t selected = 0;
    int32_t entries = 0;
    // Positions count from 1 and include the maximum. A null layer manager ends the loop at once
    // and leaves the list empty.
    for (int32_t position = 1; layers != nullptr && position <= layers->GetMaxPosition();
         ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || layer->GetType() != PcbLayer::kNonSignal) {
            continue;
        }
        ComboAddString(kRoomLayer, layer->GetNameString().c_str(), nullptr);
        // The selection is an index among the added entries, not a layer position. With non-signal
        // layers at positions 2 and 4 and the stored number on the latter, selected becomes 1.
        if (layer->GetNumber() == options.roomLayer) {
            selected = entries;
        }
        ++entries;
    }
    if (entries > 0) {
        ComboSetCurSel(kRoomLayer, selected);
    }
}

void IdfImportDlg::ToControls() {
    CheckButton(kBoardOutline, options.boardOutline);
    CheckButton(kDrilledHoles, options.drilledHoles);
    CheckButton(kPlacement, options.placement);
    CheckButton(kPlaceRegions, options.placeRegions);
    CheckButton(kPlaceOutlines, options.placeOutlines);
    CheckButton(kRouteKeepouts, options.routeKeepouts);
    SetItemText(kLineWidth,
                UnitsToCString(options.outlineLineWidth, ConfiguredDisplayUnit(), true).c_str());
    SetItemText(kXOffset, UnitsToCString(options.xOffset, ConfiguredDisplayUnit(), true).c_str());
    SetItemText(kYOffset, UnitsToCString(options.yOffset, ConfiguredDisplayUnit(), true).c_str());
    SetItemText(kFileName, options.fileName.c_str());
    // Comes after the check boxes are set, since the enabling reads their state.
    UpdateControls();
}

bool IdfImportDlg::FromControls() {
    options.boardOutline = IsButtonChecked(kBoardOutline) != 0;
    options.drilledHoles = IsButtonChecked(kDrilledHoles) != 0;
    options.placement = IsButtonChecked(kPlacement) != 0;
    options.placeRegions = IsButtonChecked(kPlaceRegions) != 0;
    options.placeOutlines = IsButtonChecked(kPlaceOutlines) != 0;
    options.routeKeepouts = IsButtonChecked(kRouteKeepouts) != 0;
    int32_t width = 0;
    int32_t x = 0;
    int32_t y = 0;
    // The lengths go into locals first, so a failure leaves the stored width and offsets as they
    // were. Focus lands on the first field that does not read, in the order width, X, Y.
    for (const auto& [id, value] :
         {std::pair{kLineWidth, &width}, std::pair{kXOffset, &x}, std::pair{kYOffset, &y}}) {
        if (!TextToUnits(GetItemText(id).c_str(), value, kUnitMil)) {
            FocusItem(id);
            return false;
        }
    }
    // Both ends are allowed: 1 mil and 1000 mil pass. The offsets have no such range.
    if (width < MilsToUnits(1) || width > MilsToUnits(1000)) {
        FocusItem(kLineWidth);
        return false;
    }
    options.outlineLineWidth = width;
    options.xOffset = x;
    options.yOffset = y;
    options.fileName = GetItemText(kFileName);
    // Entries are added with names only, so the number is looked up by name. With no selection or
    // no match the previous room layer stays.
    const std::string layerName = ComboGetCurSelText(kRoomLayer);
    const PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    if (const PcbLayer* layer =
            layers != nullptr && !layerName.empty() ? layers->FindByName(layerName) : nullptr) {
        options.roomLayer = layer->GetNumber();
    }
    UpdateControls();
    return true;
}

// Works from the live buttons, not the options, so a click takes effect before anything is read
// back. Either of the two place boxes is enough to enable the layer list.
void IdfImportDlg::UpdateControls() {
    const bool rooms = IsButtonChecked(kPlaceRegions) != 0 || IsButtonChecked(kPlaceOutlines) != 0;
    EnableItem(kRoomLayer, rooms);
    EnableItem(kLineWidth, IsButtonChecked(kBoardOutline) != 0);
}

void IdfImportDlg::OnBrowse() {
    // Takes the user's edits into the options first, because ToControls rewrites the check boxes
    // and text fields from them.
    FromControls();
    if (BrowseIdfFileName(true, options.fileName, this)) {
        ToControls();
    }
}

bool IdfImportDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
            // A field that does not pass ends the command here, before anything is saved.
            if (!FromControls()) {
                return true;
            }
            SaveSettings();
            return false;
        case kBrowse:
            OnBrowse();
            return true;
        case kBoardOutline:
        case kPlaceRegions:
        case kPlaceOutlines:
            UpdateControls();
            return false;
        default:
            return false;
    }
}
