// The paste circuit dialog: how the nets and designators of a pasted circuit are renamed
// (an affix at one of three places, or a designator step), how pasted nets merge into the
// board's nets of their names, and which pasted nets keep their names. It remembers its
// choices in the settings file from one run to the next and shows small previews; the
// renaming itself is the selection tool's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class ACheckListBox;

class PasteCircuitDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 328;
    // Controls.
    static constexpr uint32_t kUseNetAffix = 1776;
    static constexpr uint32_t kNetAffix = 1777;
    static constexpr uint32_t kNetFront = 1778;
    static constexpr uint32_t kNetBetween = 1779;
    static constexpr uint32_t kNetEnd = 1780;
    static constexpr uint32_t kNetPreview = 1781;
    static constexpr uint32_t kFirstGroup = 1782;
    static constexpr uint32_t kSecondGroup = 1783;
    static constexpr uint32_t kUseRefDesAffix = 1784;
    static constexpr uint32_t kRefDesAffix = 1785;
    static constexpr uint32_t kRefDesFront = 1786;
    static constexpr uint32_t kRefDesBetween = 1787;
    static constexpr uint32_t kRefDesEnd = 1788;
    static constexpr uint32_t kRefDesPreview = 1789;
    static constexpr uint32_t kMergeOverwrite = 1790;
    static constexpr uint32_t kMergeNone = 1793;
    static constexpr uint32_t kNames = 1794;
    static constexpr uint32_t kUseRefDesStep = 2554;
    static constexpr uint32_t kRefDesStep = 2555;
    // Settings keys.
    static constexpr uint32_t kUseRefDesAffixKey = 6045;
    static constexpr uint32_t kRefDesAffixKey = 6046;
    static constexpr uint32_t kRefDesPositionKey = 6047;
    static constexpr uint32_t kUseNetAffixKey = 6048;
    static constexpr uint32_t kNetAffixKey = 6049;
    static constexpr uint32_t kNetPositionKey = 6050;
    static constexpr uint32_t kMergeModeKey = 6051;
    static constexpr uint32_t kFirstGroupKey = 6052;
    static constexpr uint32_t kSecondGroupKey = 6053;
    static constexpr uint32_t kUseRefDesStepKey = 6058;
    static constexpr uint32_t kRefDesStepKey = 6059;
    // The first group box's text in the schematic mode.
    static constexpr uint32_t kSchematicGroupText = 2185;
    static constexpr int32_t kMaxAffix = 4;

    explicit PasteCircuitDlg(plat::Window* parent = nullptr);
    ~PasteCircuitDlg() override;

    void SetAllNames(const std::vector<std::string>& names) { allNames_ = names; }
    void SetFirstGroup(const std::vector<std::string>& names) { firstGroup_ = names; }
    void SetSecondGroup(const std::vector<std::string>& names) { secondGroup_ = names; }
    // After OK: the names left checked, in list order.
    void GetKeptNames(std::vector<std::string>& out) const { out = allNames_; }

    // The previews of the options as they stand.
    std::string NetPreview() const;
    std::string RefDesPreview() const;
    // The settings into the options, corrected where they are out of range.
    void ReadSettings();
    void WriteSettings() const;

    // The options; read directly after OK.
    bool useNetAffix = true;
    std::string netAffix;
    int32_t netAffixPosition = 2;
    bool firstGroupChecked = false;
    bool secondGroupChecked = false;
    bool useRefDesAffix = true;
    std::string refDesAffix;
    int32_t refDesAffixPosition = 2;
    bool useRefDesStep = false;
    int32_t refDesStep = 1;
    int32_t netMergeMode = 1;
    bool schematicMode = false;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnCheckChange(uint32_t id) override;

private:
    void ShowNetPreview();
    void ShowRefDesPreview();
    void EnableRefDesControls();
    // Checks or clears the group's names in the list.
    void CheckGroup(const std::vector<std::string>& group, bool check);
    // The group box's state from its names: checked, clear, or indeterminate when mixed.
    void ShowGroupState(uint32_t box, const std::vector<std::string>& group);
    void OnAffixChanged(uint32_t edit, int32_t nameKind, std::string& affix);
    bool OnOk();

    std::vector<std::string> allNames_;
    std::vector<std::string> firstGroup_;
    std::vector<std::string> secondGroup_;
    ACheckListBox* names_ = nullptr;
};
