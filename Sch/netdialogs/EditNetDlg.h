// The edit nets dialog (template 609): the nets or the bus nets of the schematic, the members
// and sheets of the names chosen, and the commands on them: highlight, unhighlight, select the
// nets' objects, view their attributes, choose names by member count or attribute, and jump to
// one node. It changes no connectivity: renaming, deleting, node removal and the attribute
// report never show.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/util/MorvelSList.h"

class BusNet;
class DrawObj;
class Pin;
class SchNet;
class TitleTipListBox;

class EditNetDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 609;
    // Controls.
    static constexpr uint32_t kNames = 4099;
    static constexpr uint32_t kMembers = 4100;
    static constexpr uint32_t kSheets = 4211;
    static constexpr uint32_t kNamesCaption = 4411;
    static constexpr uint32_t kMembersCaption = 4412;
    static constexpr uint32_t kNetsMode = 4249;
    static constexpr uint32_t kBusesMode = 4250;
    static constexpr uint32_t kAllNets = 4251;
    static constexpr uint32_t kPowerNets = 4252;
    static constexpr uint32_t kLowestCount = 4027;
    static constexpr uint32_t kHighestCount = 4026;
    static constexpr uint32_t kViewAttributes = 4131;
    static constexpr uint32_t kClearNames = 4132;
    static constexpr uint32_t kRename = 4133;
    static constexpr uint32_t kHighlight = 4134;
    static constexpr uint32_t kJump = 4135;
    static constexpr uint32_t kDelete = 4136;
    static constexpr uint32_t kSelect = 4137;
    static constexpr uint32_t kSelectAllNames = 4138;
    static constexpr uint32_t kByMemberCount = 4139;
    static constexpr uint32_t kUnhighlight = 4140;
    static constexpr uint32_t kRemoveNode = 4141;
    static constexpr uint32_t kPrintSheets = 4143;
    static constexpr uint32_t kByAttribute = 4144;
    static constexpr uint32_t kReport = 1989;
    // Messages.
    static constexpr uint32_t kNetsCaption = 2548;
    static constexpr uint32_t kBusesCaption = 2549;
    static constexpr uint32_t kNodesCaption = 2550;
    static constexpr uint32_t kCountError = 5025;
    static constexpr uint32_t kRangeError = 5063;
    static constexpr uint32_t kNoMemory = 5115;
    static constexpr uint32_t kEntryError = 5536;
    // Start modes.
    static constexpr int32_t kFromSelection = 0;
    static constexpr int32_t kNetsWithNames = 1;
    static constexpr int32_t kBusesWithNames = 2;
    // Member counts that the count fields accept.
    static constexpr int32_t kMaxMemberCount = 30000;

    explicit EditNetDlg(plat::Window* parent);
    ~EditNetDlg() override;

    // The opener's names to preselect and the mode they are names of; set before the run.
    void SetStartMode(int32_t mode) { startMode_ = mode; }
    std::vector<std::string>& Names() { return names_; }

    // What the dialog leaves for its opener.
    bool IsChanged() const { return changed_; }
    bool IsJumpRequested() const { return jumpRequested_; }
    const AppPoint& GetJumpPoint() const { return jumpPoint_; }
    // Centres the view on the node chosen to jump to (mode 2) and clears the point.
    void JumpIfRequested();

    bool IsBusesMode() const { return busesMode_; }
    // The member list's text of a pin: the component's name without its part suffix, "-",
    // the designator.
    static std::string NodeText(Pin& pin);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void TakeNamesFromSelection();
    void FillNames();
    void ShowMembers();
    // The members of a bus or net join the list's texts (a bus member net not yet listed);
    // the sheets they lie on are marked.
    void ShowBusMembers(BusNet& bus, std::vector<bool>& sheets, std::vector<std::string>& members,
                        std::unordered_set<std::string>& listed);
    void ShowNetMembers(SchNet& net, std::vector<bool>& sheets, std::vector<std::string>& members);
    void UpdateButtons();
    void SetMode(bool buses);
    // The selected rows of the names list; false (after message 5115) when they cannot be had.
    bool SelectedRows(std::vector<int32_t>& rows);
    void PrintSheets();
    // The text of a names-list row; false after message 5536 with the focus on the list.
    bool ReadEntry(int32_t row, std::string& text);
    // The net or bus net of a names-list row; null after message 5536 or an internal error.
    SchNet* NetOfRow(int32_t row);
    BusNet* BusOfRow(int32_t row);
    void SetHighlight(bool on);
    void SelectNetObjects();
    void ViewAttributes();
    void SelectByMemberCount();
    bool ReadCount(uint32_t id, int32_t empty, int32_t& value);
    void SelectByAttribute();
    void JumpToNode();
    void RecordMacro();

    bool changed_ = false;
    MorvelSList selectionCopy_;
    bool jumpRequested_ = false;
    AppPoint jumpPoint_;
    std::vector<std::string> names_;
    // The sheet number of each row of the sheets list.
    std::vector<int32_t> listedSheets_;
    int32_t startMode_ = kFromSelection;
    TitleTipListBox* namesList_ = nullptr;
    TitleTipListBox* sheetsList_ = nullptr;
    bool busesMode_ = false;
    // The nets and bus nets by the upper-case text of their entries.
    std::unordered_map<std::string, SchNet*> netsByEntry_;
    std::unordered_map<std::string, BusNet*> busesByEntry_;
};
