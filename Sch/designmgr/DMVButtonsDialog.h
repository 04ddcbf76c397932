// The button bar along the top of a schematic design manager panel: five buttons that switch
// the page and toggle the zoom, highlight and select modes, and the dim percentage by which
// the display blends what the panel does not show toward the background. Every value it shows
// lives in the schematic display settings, so every open design's bar shows the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Dialog.h"

class DesignManagerView;

namespace plat {
class EditControl;
class ToolBar;
}

class DMVButtonsDialog : public plat::Dialog {
public:
    static constexpr uint32_t kTemplateId = 664;
    static constexpr uint32_t kToolBarId = 141;
    static constexpr uint32_t kDimEdit = 4696;
    static constexpr uint32_t kCmdNetsPage = 33040;
    static constexpr uint32_t kCmdPartsPage = 33041;
    static constexpr uint32_t kCmdZoom = 33042;
    static constexpr uint32_t kCmdHighlight = 33043;
    static constexpr uint32_t kCmdSelect = 33044;
    static constexpr int32_t kDimEditLimit = 3;
    static constexpr int32_t kSavedPromptSize = 512;

    // Makes the bar as a child of the panel, over its whole client area; the panel's layout
    // gives it its place.
    explicit DMVButtonsDialog(DesignManagerView* panel);
    ~DMVButtonsDialog() override;

    bool IsCreated() const { return created_; }
    // Whether the select button was enabled at its last update.
    bool IsSelectEnabled() const { return selectEnabled_; }

    // The stored percentage into the edit, selected, with the focus.
    void ShowDimPercent();
    // The edit's text, trimmed: digits only, 0 to 100 (empty is 0), stored and shown in every
    // open design's bar. False, changing nothing, for any other text.
    bool ApplyDimPercent();
    // The edit lost the focus: applied; a bad text shows message 14457 and the stored value.
    void OnDimEditKillFocus();

    // The five buttons' commands; false for another command.
    bool RunCommand(uint32_t command);
    // Their check and enable states as the idle update sets them (33044 stores its state).
    bool IsChecked(uint32_t command) const;
    bool IsButtonEnabled(uint32_t command);
    void UpdateButtons();

    // The prompt line while the pointer rests on a button: the command's first line shown,
    // the text before it kept; 0 for id 0. PopMessageString puts the kept text back: 1 when it
    // did.
    uint32_t SetMessageString(uint32_t command);
    int32_t PopMessageString();
    // The second line of the command's string; false when the id has no string.
    static bool ToolTipText(uint32_t command, std::string& tip);

    plat::EditControl* GetDimEdit() const;
    plat::ToolBar* GetToolBar() const { return toolBar_.get(); }
    const std::string& SavedPrompt() const { return savedPrompt_; }
    bool IsPromptShown() const { return promptShown_; }

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    // Enter: the focus goes to the design view, so the edit applies its value.
    void OnOK() override;
    // Escape does nothing: the bar never closes itself.
    void OnCancel() override {}
    bool OnToolTipText(const plat::Window& tool, std::string& text) override;
    // A new size lays the tool bar out across the top again.
    int64_t HandleMessage(const plat::Message& message) override;

private:
    void PlaceToolBar();

    DesignManagerView* panel_;
    std::unique_ptr<plat::ToolBar> toolBar_;
    std::string savedPrompt_;
    bool promptShown_ = false;
    bool selectEnabled_ = true;
    bool created_ = false;
};
