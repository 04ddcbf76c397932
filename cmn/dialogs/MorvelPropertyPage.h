// A page of a property sheet. It is not a window: its data lives in the object, since the
// page's window is made anew each time its tab is shown. It hears the sheet's events through
// its hooks and addresses the controls of its window through the sheet's helpers, while it is
// the sheet's current page. The small viewers of its window reach it through the sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/ViewerHooks.h"
#include "cmn/view/KeyInfo.h"
#include "platform/framework/Window.h"

class MorvelPropertySheet;

class MorvelPropertyPage : public DialogItemHelpers, public ViewerHooks {
public:
    explicit MorvelPropertyPage(MorvelPropertySheet* sheet) : sheet_(sheet) {}
    ~MorvelPropertyPage() override = default;
    MorvelPropertyPage(const MorvelPropertyPage&) = delete;
    MorvelPropertyPage& operator=(const MorvelPropertyPage&) = delete;

    MorvelPropertySheet* GetSheet() const { return sheet_; }

    virtual bool OnVScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
        return false;
    }
    virtual bool OnHScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
        return false;
    }
    virtual void OnKeyDown(KeyInfo key) {}
    // A key or character message on its way to one of the page's controls, offered before the
    // control sees it (as a control's replaced window procedure would); true takes it.
    virtual bool OnControlMessage(uint32_t controlId, const plat::Message& message) {
        return false;
    }
    virtual bool OnPaint() { return false; }
    // The sheet's commands: OK (1) and Cancel (2) are agreed to unless a page objects.
    virtual bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
        return id == 1 || id == 2;
    }
    // The user ended an in-place edit of a list view cell on the page (no text: cancelled);
    // true when the page took it.
    virtual bool OnListViewEndEdit(uint32_t id, int32_t item, int32_t subItem,
                                   const std::optional<std::string>& text) {
        return false;
    }
    // The page's window was made or shown: fill its controls.
    virtual bool OnInitPage() { return true; }
    // The page is left: take the controls into the page; false when they are not valid.
    virtual bool OnLeavePage() { return true; }

protected:
    plat::Dialog* ItemHost() const override;

private:
    MorvelPropertySheet* sheet_;
};
