// The keepout windows: the line keepout dialog (template 630) and the polygon keepout sheet
// (template 629) with its keepout page (503) and the geometry page, and the layer choice the
// keepout and cutout windows share. In the viewer they only show: the layer controls are
// disabled, OK is hidden and Cancel closes with 0.
#pragma once

#include <cstdint>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class DialogItemHelpers;
class DrawObj;
class LineKeepout;
class PolyKeepout;

// The names of the board's enabled layers in display order into the combo box, the object's
// layer selected (none when no row has it); false without a layer manager.
bool FillLayerCombo(DialogItemHelpers& window, uint32_t comboId, const DrawObj& object,
                    bool selectionMode);
// The selected row's layer into the object; no row leaves the layer (-1 in filter mode); false
// when no layer has the selected name.
bool ApplyLayerCombo(DialogItemHelpers& window, uint32_t comboId, DrawObj& object,
                     bool selectionMode);

// The radio buttons and the combo box of a keepout's layer.
struct KeepoutLayerControls {
    static constexpr uint32_t kOnLayer = 2621;
    static constexpr uint32_t kNoLayer = 2622;
    static constexpr uint32_t kLayer = 2030;
};

class ModifyLineKeepoutDlg : public ADialog, public KeepoutLayerControls {
public:
    static constexpr uint32_t kTemplateId = 630;

    ModifyLineKeepoutDlg(LineKeepout* keepout, bool selectionMode, plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    LineKeepout* keepout_;
    bool selectionMode_;
};

class ModifyPolyKeepoutDlg : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 629;
    static constexpr uint32_t kFilterTitle = 14476;

    // The selected keepouts, merged into the keepout shown.
    ModifyPolyKeepoutDlg(PolyKeepout* keepout, const PolyCommonInfo& info,
                         plat::Window* parent = nullptr);
    // The block filter's keepout.
    explicit ModifyPolyKeepoutDlg(PolyKeepout* keepout, plat::Window* parent = nullptr);

    const PolyCommonInfo& GetInfo() const { return info_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    PolyKeepout* keepout_;
    PolyCommonInfo info_;
};

class KeepoutPage : public MorvelPropertyPage, public KeepoutLayerControls {
public:
    static constexpr uint32_t kTemplateId = 503;

    KeepoutPage(MorvelPropertySheet* sheet, PolyKeepout* keepout, const PolyCommonInfo& info);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    // The layer shown goes into the keepout: 0 without a layer of its own.
    bool OnLeavePage() override;

private:
    bool SelectionMode() const { return info_.objectsMode != 0; }

    PolyKeepout* keepout_;
    PolyCommonInfo info_;
};
