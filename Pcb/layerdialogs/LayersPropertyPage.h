// The layers page of the layers sheet: every layer in stack order with its status and number,
// the current layer box, the selected layers' name, number, type, routing bias and colour, and
// the buttons that enable and disable layers. Changes act on the board's layers at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class PcbLayer;
class PcbLayerMgr;

class LayersPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 640;
    static constexpr uint32_t kCurrentLayerBox = 2007;
    static constexpr uint32_t kLayerList = 2278;
    static constexpr uint32_t kNameEdit = 2100;
    static constexpr uint32_t kNumberEdit = 2101;
    static constexpr uint32_t kSignalRadio = 2589;
    static constexpr uint32_t kPlaneRadio = 2590;
    static constexpr uint32_t kNonSignalRadio = 2591;
    static constexpr uint32_t kPlaneNetLabel = 2737;
    static constexpr uint32_t kBiasAuto = 2962;
    static constexpr uint32_t kBiasHorizontal = 2963;
    static constexpr uint32_t kBiasVertical = 2964;
    static constexpr uint32_t kColourBox = 2557;
    static constexpr uint32_t kDisable = 2346;
    static constexpr uint32_t kDisableAll = 2347;
    static constexpr uint32_t kEnable = 2348;
    static constexpr uint32_t kEnableAll = 2349;
    static constexpr uint32_t kDelete = 2345;
    static constexpr uint32_t kMoveDown = 2351;
    static constexpr uint32_t kMoveUp = 2352;
    static constexpr uint32_t kMsgToolRefusesLayer = 5513;
    static constexpr uint32_t kMsgCurrentLayerStays = 5507;
    static constexpr uint32_t kLightGrey = 0xC0C0C0;

    explicit LayersPropertyPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {}

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnLeavePage() override { return true; }

    // "%c%c%c": type, enabled, routing bias (a blank for other types).
    static std::string StatusText(const PcbLayer& layer);
    // The colour the box shows for the selection.
    uint32_t GetShownColour() const { return shownColour_; }

private:
    bool FillList();
    void FillCurrentLayerBox();
    void UpdateControls();
    std::vector<PcbLayer*> SelectedLayers() const;
    PcbLayer* LayerOfRow(int32_t row) const;
    int32_t RowOfLayer(int32_t number) const;
    bool MakeCurrent(PcbLayer* layer);
    void ReselectCurrent();
    void SetEnabled(PcbLayer& layer, bool enabled, int32_t row);
    void DisableSelected();
    void SetAllEnabled(bool enabled);
    void RefillKeepingSelection();
    void MarkModified();
    static PcbLayerMgr* Layers();

    uint32_t shownColour_ = kLightGrey;
};
