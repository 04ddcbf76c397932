// The ODB++ output dialog: the layer records of the board in a tree with check boxes (board
// layers, then drill layers), the settings and included layers of the current record in a
// second tree with popup menus, the output folder, and a run of the job writer that may hand
// the job to the outside CAM platform. Its records are its own until Output hands them over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/odb/ODBLayer.h"
#include "cmn/dialogs/ADialog.h"
#include "platform/framework/Menu.h"

class PcbDesign;

class ODBOutputDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 687;
    // Controls.
    static constexpr uint32_t kLayerTree = 3638;
    static constexpr uint32_t kPropertyTree = 3639;
    static constexpr uint32_t kHelpLine = 3640;
    static constexpr uint32_t kBrowse = 3641;
    static constexpr uint32_t kFolderText = 3642;
    static constexpr uint32_t kOutput = 3643;
    static constexpr uint32_t kViewLog = 3673;
    static constexpr uint32_t kRunMacro = 3674;
    // Popup commands.
    static constexpr uint32_t kIncludeFirst = 7000;
    static constexpr uint32_t kIncludeLast = 8000;
    static constexpr uint32_t kRemoveAllIncluded = 6662;
    static constexpr uint32_t kAllSettingsTrue = 6663;
    static constexpr uint32_t kAllSettingsFalse = 6664;
    static constexpr uint32_t kRemoveIncluded = 6665;
    static constexpr uint32_t kSettingFirst = 6666;
    static constexpr uint32_t kSettingLast = 6679;
    // Help lines.
    static constexpr uint32_t kHelpRoot = 10740;
    static constexpr uint32_t kHelpBoardGroup = 10741;
    static constexpr uint32_t kHelpDrillGroup = 10742;
    static constexpr uint32_t kHelpLayer = 10743;
    static constexpr uint32_t kHelpNowhere = 10744;
    static constexpr uint32_t kHelpSettings = 10745;
    static constexpr uint32_t kHelpDrillSettings = 10746;

    // Copies of the board's layer records, board layers first; the folder the job writer has.
    ODBOutputDlg(PcbDesign& design, plat::Window* parent);
    ~ODBOutputDlg() override;

    const std::vector<ODBLayer>& GetRecords() const { return records_; }
    const ODBLayer* GetCurrentRecord() const {
        return current_ >= 0 ? &records_[static_cast<size_t>(current_)] : nullptr;
    }
    const std::string& GetFolder() const { return folder_; }
    // The popup of the last right click in the property tree; null when none is kept.
    const plat::Menu* GetPopup() const { return popup_.get(); }
    // The items of the trees, for the handlers and their tests.
    plat::TreeItem RootItem() const { return root_; }
    plat::TreeItem GroupItem(int32_t group) const { return groups_[group]; }
    plat::TreeItem IncludedItem() const { return included_; }
    plat::TreeItem SettingsItem() const { return settings_; }
    plat::TreeItem PropertiesItem() const { return properties_; }

    // Set from check box 3674 when Output runs.
    bool runMacro = false;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    plat::TreeView& Layers() const;
    plat::TreeView& Properties() const;
    void FillLayerTree();
    void Help(uint32_t stringId);
    void ClearCurrent();
    void MakeCurrent(plat::TreeItem item, bool withHelp);
    void BuildPropertyTree();
    // The check state passed from a root or group item down to the layer items under it.
    void PassCheckDown(plat::TreeItem item, bool checked);
    int32_t GroupOf(plat::TreeItem item) const;
    void OnLayerTreeClick(plat::TreeItem item, bool right);
    void OnPropertyTreeClick(plat::TreeItem item, bool right);
    void ShowPopup(plat::TreeItem item);
    void OnPopupCommand(uint32_t command);
    void SetSetting(int32_t index, bool on);
    std::string SettingText(int32_t index) const;
    void OnBrowse();
    void OnOutput();

    PcbDesign& design_;
    std::vector<ODBLayer> records_;
    int32_t current_ = -1;
    std::string folder_;
    std::unique_ptr<plat::Menu> popup_;
    plat::TreeItem root_ = plat::kTreeNone;
    plat::TreeItem groups_[2] = {plat::kTreeNone, plat::kTreeNone};
    plat::TreeItem included_ = plat::kTreeNone;
    plat::TreeItem settings_ = plat::kTreeNone;
    plat::TreeItem properties_ = plat::kTreeNone;
};
