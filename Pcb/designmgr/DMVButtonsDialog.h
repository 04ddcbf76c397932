// The strip at the top of a design manager view: the buttons that switch pages and the three
// panel options (zoom to selection, dim unselected, cross-select), and the dim percentage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Window.h"

class DesignManagerView;

namespace plat {
class EditControl;
}

class DMVButtonsDialog : public plat::Window {
public:
    static constexpr uint32_t kTemplateId = 667;
    static constexpr uint32_t kPercentEdit = 3675;
    static constexpr uint32_t kNetsPage = 34077;
    static constexpr uint32_t kComponentsPage = 34078;
    static constexpr uint32_t kZoomToSelection = 34079;
    static constexpr uint32_t kDimUnselected = 34080;
    static constexpr uint32_t kCrossSelect = 34081;

    explicit DMVButtonsDialog(DesignManagerView* view);
    ~DMVButtonsDialog() override;

    bool CreateBar(plat::Window* parent, const plat::Rect& rect);
    // The five buttons' commands; true when handled.
    bool RunCommand(uint32_t command);
    // Whether the button's check mark is set, and whether it is enabled (the idle update).
    bool IsChecked(uint32_t command) const;
    bool IsButtonEnabled(uint32_t command);
    bool IsCrossSelectEnabled() const { return crossSelectEnabled; }
    void UpdateButtons();

    plat::EditControl* GetPercentEdit() const { return percentEdit.get(); }
    // The stored percentage into the edit.
    void ShowStoredPercent();
    // The edit lost the focus: a text of digits only (blanks trimmed, empty counts as 0) of at
    // most 100 is stored and shown as typed in every open design's bar; else message 58050
    // and the stored value again. True when taken over.
    bool TakeOverPercent();

private:
    DesignManagerView* view;
    std::unique_ptr<plat::EditControl> percentEdit;
    bool crossSelectEnabled = true;
};
