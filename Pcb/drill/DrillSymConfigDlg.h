// The drill symbol display configuration dialog: a working copy of the board's
// configurations, edited by name (add, modify, delete) with the size, plating and object
// filters, colour and layer span of each; OK gives the copy back to the board.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/drill/DrlSyMgr.h"
#include "cmn/dialogs/ADialog.h"

class APaletteCtrl;

class DrillSymbolDisplayConfigDlg : public ADialog {
public:
    static constexpr uint32_t kTemplate = 683;
    static constexpr uint32_t kConfigs = 3745;
    static constexpr uint32_t kName = 3746;
    static constexpr uint32_t kSize = 3747;
    static constexpr uint32_t kPlatedOnly = 3748;
    static constexpr uint32_t kNonPlatedOnly = 3749;
    static constexpr uint32_t kBothPlatings = 3750;
    static constexpr uint32_t kColour = 3751;
    static constexpr uint32_t kAssignSymbols = 3752;
    static constexpr uint32_t kPadsOnly = 3753;
    static constexpr uint32_t kViasOnly = 3754;
    static constexpr uint32_t kBothObjects = 3755;
    static constexpr uint32_t kAllLayers = 3756;
    static constexpr uint32_t kLayerRange = 3757;
    static constexpr uint32_t kLayers = 2290;
    static constexpr uint32_t kAdd = 3758;
    static constexpr uint32_t kModify = 3759;
    static constexpr uint32_t kDelete = 3760;
    static constexpr const char* kDefaultName = "DrillSymConfig01";

    // Copies the board's configurations; the dialog edits the copy only.
    explicit DrillSymbolDisplayConfigDlg(plat::Window* parent);
    ~DrillSymbolDisplayConfigDlg() override;

    const DrillConfigMap& GetWorkingCopy() const { return working_; }
    bool IsChanged() const { return changed_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillConfigs(const std::string& select);
    void FillLayers();
    void ShowConfig(const DrillSymbolDisplayConfig* config);
    void ShowSelected();
    void UpdateButtons();
    std::optional<DrillSymbolDisplayConfig> ReadControls() const;
    void SelectLayerRange(int32_t first, int32_t last);
    int32_t LineOfLayer(int16_t number) const;
    void OnLayerSelection();
    std::string SelectedConfigName() const;
    void Add();
    void Modify();
    void Delete();
    void SetColour(plat::Colour colour);
    plat::Colour GetColour() const;

    DrillConfigMap working_;
    std::vector<int16_t> layerNumbers_;
    std::unique_ptr<APaletteCtrl> palette_;
    // The layer range last selected, kept when a selection is taken away.
    int32_t rangeFirst_ = -1;
    int32_t rangeLast_ = -1;
    bool changed_ = false;
};
