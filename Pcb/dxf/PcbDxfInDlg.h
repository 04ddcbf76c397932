// The DXF import options dialog (template 482): each DXF layer's board layer, the drawing
// units and two options. The caller fills the fields, runs it and reads them back after OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dxf/DxfInMgr.h"

class TitleTipComboBox;

class PcbDxfInDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 482;
    static constexpr uint32_t kFileName = 2746;
    static constexpr uint32_t kLayerList = 3441;
    static constexpr uint32_t kLayerCombo = 3448;
    static constexpr uint32_t kAssign = 3442;
    static constexpr uint32_t kLayers = 3443;
    static constexpr uint32_t kNewLayer = 3444;
    static constexpr uint32_t kOwnName = 3445;
    static constexpr uint32_t kNotImported = 3446;
    static constexpr uint32_t kRemoveListed = 3447;
    static constexpr uint32_t kSelectAll = 3449;
    static constexpr uint32_t kSelectNone = 3450;
    static constexpr uint32_t kOnOff = 2978;
    static constexpr uint32_t kThreeWay0 = 3175;
    static constexpr uint32_t kThreeWay1 = 3176;
    static constexpr uint32_t kThreeWay2 = 3177;
    static constexpr uint32_t kInch = 3396;
    static constexpr uint32_t kMillimetre = 3488;
    static constexpr uint32_t kCentimetre = 3397;
    // Column titles and the message of too many layer names.
    static constexpr uint32_t kDxfLayerTitle = 57531;
    static constexpr uint32_t kBoardLayerTitle = 57532;
    static constexpr uint32_t kMsgTooManyLayers = 14372;
    static constexpr int32_t kMaxLayerNames = 999;

    explicit PcbDxfInDlg(plat::Window* parent);
    ~PcbDxfInDlg() override;

    void SetFileName(const std::string& name) { fileName_ = name; }

    // The distinct board layer names OK would leave, without regard to case: the board's
    // layers and the map's board names, but the ones not imported and those of the name
    // list.
    int32_t CountLayerNames() const;

    bool onOffOption = false;
    int32_t threeWayOption = 0;
    // 1 inch, 2 millimetre, 3 centimetre.
    int32_t units = 1;
    DxfNameMap layerMap;
    std::vector<std::string> nameList;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillList();
    void FillCombo();
    void UpdateButtons();
    void SaveSelection();
    void RestoreSelection();
    // The DXF names of the selected rows, in row order.
    std::vector<std::string> SelectedNames() const;
    // Each selected row's board layer becomes what the function gives it (none: unchanged);
    // the list is refilled with its selection kept.
    template <typename Fn>
    void MapSelected(Fn&& boardNameOf);
    void OnNewLayer();
    bool OnOk();

    std::string fileName_;
    std::vector<bool> savedSelection_;
    // The DXF names of the rows, in row order.
    std::vector<std::string> rows_;
    TitleTipComboBox* combo_ = nullptr;
};
