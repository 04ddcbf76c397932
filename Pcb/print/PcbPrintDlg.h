// The print setup dialog: the design's print items one at a time, with their layers (one by
// one, all, none, by layer set and in their order), the object kinds, scale and offset, the
// area (whole extents or a region typed in or picked with the mouse), the drill symbols and
// the variant. Only add and modify change the print manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class PcbPrintMgr;
class PrintItem;
class TitleTipListBox;

class PcbPrintDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 556;
    static constexpr uint32_t kName = 2215;
    static constexpr uint32_t kItems = 2315;
    static constexpr uint32_t kLayers = 2316;
    static constexpr uint32_t kLayerSets = 2061;
    static constexpr uint32_t kDrillSize = 2214;
    static constexpr uint32_t kDrillGroup = 3240;
    static constexpr uint32_t kBothHoles = 3281;
    static constexpr uint32_t kPlatedOnly = 3282;
    static constexpr uint32_t kNonPlatedOnly = 3283;
    static constexpr uint32_t kDrillSymbols = 3062;
    static constexpr uint32_t kFitToPage = 3214;
    static constexpr uint32_t kScale = 2216;
    static constexpr uint32_t kOffsetX = 2218;
    static constexpr uint32_t kOffsetY = 2220;
    static constexpr uint32_t kWholeExtents = 3220;
    static constexpr uint32_t kRegionLeft = 3216;
    static constexpr uint32_t kRegionBottom = 3217;
    static constexpr uint32_t kRegionRight = 3218;
    static constexpr uint32_t kRegionTop = 3219;
    static constexpr uint32_t kPickRegion = 3215;
    static constexpr uint32_t kNoVariant = 3723;
    static constexpr uint32_t kVariant = 3724;
    static constexpr uint32_t kVariants = 3232;
    static constexpr uint32_t kLayerOrder = 3726;
    static constexpr uint32_t kAdd = 2497;
    static constexpr uint32_t kModify = 2501;
    static constexpr uint32_t kDelete = 2500;
    static constexpr uint32_t kApplySet = 2498;
    static constexpr uint32_t kClearLayers = 2499;
    static constexpr uint32_t kSelectLayers = 2502;
    // Check boxes of option bits and of the item's own switches.
    static constexpr uint32_t kMirror = 3066;
    static constexpr uint32_t kPads = 3067;
    static constexpr uint32_t kVias = 3073;
    static constexpr uint32_t kHoles = 3064;
    static constexpr uint32_t kRefDes = 3069;
    static constexpr uint32_t kTypes = 3071;
    static constexpr uint32_t kValues = 3072;
    static constexpr uint32_t kTitleSheets = 3289;
    static constexpr uint32_t kConnections = 3059;
    static constexpr uint32_t kCutouts = 3060;
    static constexpr uint32_t kSkipShapeless = 3288;
    static constexpr uint32_t kKeepouts = 3065;
    static constexpr uint32_t kGluePoints = 3063;
    static constexpr uint32_t kPickPoints = 3068;
    static constexpr uint32_t kTestPoints = 3074;
    static constexpr uint32_t kRotate = 3070;
    static constexpr uint32_t kOutlines = 3061;
    static constexpr uint32_t kTextOutlines = 3300;
    // Messages.
    static constexpr uint32_t kMsgBadNumber = 5025;
    static constexpr uint32_t kMsgNotPlainNumber = 5026;
    static constexpr uint32_t kMsgNoName = 5060;
    static constexpr uint32_t kMsgNoMemory = 5139;
    static constexpr uint32_t kMsgScaleRange = 5258;
    static constexpr uint32_t kMsgRegionOrder = 5259;
    static constexpr uint32_t kMsgNoSuchItem = 5573;
    static constexpr uint32_t kMsgNameTaken = 5576;
    static constexpr uint32_t kMsgEmptySet = 5584;

    // In region-pick return mode the dialog shows the print manager's work item.
    explicit PcbPrintDlg(bool regionPickReturn = false, plat::Window* parent = nullptr);
    ~PcbPrintDlg() override;

    // Loads an item into the controls and copies it into the working item.
    void ShowItem(PrintItem& item);
    // The controls into the working item, which then joins the manager (replacing the item
    // of its name with replace); false after a message.
    bool StoreItem(bool replace);
    // The controls into the manager's work item; false after a message.
    bool StoreWorkItem();
    void ShowWorkItem();
    PrintItem* GetWorkingItem() const { return working_.get(); }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // What StoreItem and StoreWorkItem share: steps 3 to 9 into the item; false after a
    // message. The drill-symbol radios only with readRadios.
    bool ReadControls(PrintItem& item, bool readRadios);
    // The item into the controls; the working item and the radios only with full.
    void ShowControls(PrintItem& item, bool full);
    void ShowLayers(const std::vector<int32_t>& layers);
    void ShowVariant(PrintItem& item);
    void ShowRegion(PrintItem& item);
    void FillItemNames();
    void UpdateDependents();
    void UpdateOrderButton();
    void OnItemSelected();
    void DeleteItem();
    void ApplyLayerSet();
    void SetAllLayers(bool select);
    void OrderLayers();
    void PickRegion();
    // A length of the control in the display unit; false after message 5025.
    bool ReadLength(uint32_t id, int32_t& value);
    void ShowLength(uint32_t id, int32_t value);
    std::unique_ptr<PrintItem> NewItem() const;

    bool regionPickReturn_;
    std::unique_ptr<PrintItem> working_;
    TitleTipListBox* layerList_ = nullptr;
};
