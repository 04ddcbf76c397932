// The modify net dialog (template 504): every net of the board with a three-state mark of how
// its connections show (shown, hidden, marked), the nodes of the nets chosen, and commands on
// the chosen nets: select by attribute, layer rule or node count, highlight, show, hide, net
// information, select in the board, jump to a node, and views of what the chosen nets and
// nodes have in common. It renames no net and deletes no node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"

class ACheckListBox;
class Net;
class PadVia;

class ModifyNetDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 504;
    static constexpr uint32_t kNets = 2297;
    static constexpr uint32_t kNodes = 2298;
    static constexpr uint32_t kDeselectAllNets = 2429;
    static constexpr uint32_t kSelectAllNets = 2437;
    static constexpr uint32_t kByAttribute = 2438;
    static constexpr uint32_t kByNodeCount = 2439;
    static constexpr uint32_t kLowestCount = 2170;
    static constexpr uint32_t kHighestCount = 2169;
    static constexpr uint32_t kByLayerRule = 3531;
    static constexpr uint32_t kHide = 2440;
    static constexpr uint32_t kShow = 2431;
    static constexpr uint32_t kHighlight = 2432;
    static constexpr uint32_t kUnhighlight = 2441;
    static constexpr uint32_t kAttributes = 2430;
    static constexpr uint32_t kLayerRules = 1988;
    static constexpr uint32_t kNetInfo = 2433;
    static constexpr uint32_t kSelectInBoard = 2436;
    static constexpr uint32_t kSelectAllNodes = 3394;
    static constexpr uint32_t kDeselectAllNodes = 3395;
    static constexpr uint32_t kJump = 2434;
    static constexpr uint32_t kPadProperties = 3393;
    // The renaming, report, mark, node deletion and colour controls never show.
    static constexpr uint32_t kNeverShown[] = {2435, 2442, 3233, 3396, 3648, 3653};
    // Connection events per net up to this many nets; one cleared event from it on.
    static constexpr int32_t kManyNets = 250;

    ModifyNetDlg(const std::vector<std::string>& initialNames, plat::Window* parent);
    ~ModifyNetDlg() override;

    // The initial names become those of the nets of the selected objects.
    void LoadSelectedNetNames();
    const std::vector<std::string>& GetInitialNames() const { return initialNames_; }
    // After the dialog closed: centres the view on the chosen node and moves the cursor there.
    void JumpToNode();
    bool HasJump() const { return jumpRequested_ != 0; }
    const AppPoint& GetJumpPoint() const { return jumpPoint_; }
    bool IsDisplayChanged() const { return displayChanged_ != 0; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnCheckChange(uint32_t id) override;

private:
    void FillNetList();
    void FillNodeList();
    void UpdateNetControls();
    void UpdateNodeControls();
    void UpdateControls();
    std::vector<int32_t> ChosenRows(uint32_t list) const;
    // The nets of the chosen rows, in row order; false (after message 5527) when a row
    // cannot be read.
    bool ChosenNets(std::vector<Net*>& nets);
    bool CollectSelectedNodePads(std::vector<PadVia*>& pads);
    void SetConnectionDisplay(int32_t mode);
    void PostConnectionEvents(const std::vector<Net*>& nets);
    void HighlightChosenNets(bool on);
    void ShowNetInfo();
    void SelectNetsInDesign();
    void SelectNetsByNodeCount();
    void SelectNetsByAttribute();
    void SelectNetsByLayerRule();
    void SelectReturnedNames(const std::vector<std::string>& names, bool replace);
    void JumpToChosenNode();
    void ShowNetAttributes();
    void ShowNodePadProperties();
    bool ReadCount(uint32_t id, bool emptyIsHighest, int32_t& value);

    std::vector<std::string> initialNames_;
    ACheckListBox* nets_ = nullptr;
    uint8_t displayChanged_ = 0;
    uint8_t jumpRequested_ = 0;
    AppPoint jumpPoint_;
};
