// The strip at the top of a design manager view: a toolbar of five buttons that switch pages
// and the three panel options (zoom to selection, dim unselected, cross-select), and below it
// the dim percentage. While the pointer rests on a button its prompt shows in the prompt line.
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
    static constexpr uint32_t kTemplateId = 667;
    static constexpr uint32_t kToolBarId = 148;
    static constexpr uint32_t kPercentEdit = 3675;
    static constexpr uint32_t kNetsPage = 34077;
    static constexpr uint32_t kComponentsPage = 34078;
    static constexpr uint32_t kZoomToSelection = 34079;
    static constexpr uint32_t kDimUnselected = 34080;
    static constexpr uint32_t kCrossSelect = 34081;
    static constexpr size_t kPercentLimit = 3;

    explicit DMVButtonsDialog(DesignManagerView* view);
    ~DMVButtonsDialog() override;

    // The dialog from template 667 inside the parent at the rectangle, the toolbar on top.
    bool CreateBar(plat::Window* parent, const plat::Rect& rect);
    // The five buttons' commands; true when handled.
    bool RunCommand(uint32_t command);
    // Whether the button's check mark is set, and whether it is enabled (the idle update).
    bool IsChecked(uint32_t command) const;
    bool IsButtonEnabled(uint32_t command);
    bool IsCrossSelectEnabled() const { return crossSelectEnabled; }
    void UpdateButtons();

    plat::ToolBar* GetToolBar() const { return toolBar.get(); }
    plat::EditControl* GetPercentEdit() const;
    // The stored percentage into the edit, selected, with the focus.
    void ShowStoredPercent();
    // The edit lost the focus: a text of digits only (blanks trimmed, empty counts as 0) of at
    // most 100 is stored and shown as typed in every open design's bar; else message 58050
    // and the stored value again. True when taken over.
    bool TakeOverPercent();

    // A button's prompt in the prompt line, the text before it kept; the kept text back.
    void ShowButtonPrompt(uint32_t command);
    void RestorePrompt();
    bool IsPromptShown() const { return promptShown; }

    // After a size change the toolbar spans the bar again.
    int64_t HandleMessage(const plat::Message& message) override;

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    // Enter: the focus goes to the board view, which takes the percentage over.
    void OnOK() override;
    // Escape does nothing: the bar never closes.
    void OnCancel() override {}

private:
    DesignManagerView* view;
    std::unique_ptr<plat::ToolBar> toolBar;
    std::string savedPrompt;
    bool promptShown = false;
    bool crossSelectEnabled = true;
};
