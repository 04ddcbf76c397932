// The base of the viewers' dialogs: modal and modeless runs that count the open modal dialogs,
// hand back the mouse capture and hold event playback while a dialog comes up; the hooks that
// window messages and control notifications are routed to; the control helpers by id; and the
// control behaviours the framework lacks (spin buttons that leave their position alone, path
// and ellipsis labels, tool tips from resource strings and for clipped texts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/ViewerHooks.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/TreeView.h"

class IniFile;

class ADialog : public plat::Dialog, public DialogItemHelpers, public ViewerHooks {
public:
    // Run states.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRunningModal = 1;
    static constexpr int32_t kRunningModeless = 2;

    // The template's id (its low 16 bits name the template) and the window that owns a modal
    // run (null: the main frame).
    ADialog(uint32_t templateId, plat::Window* parent);
    ~ADialog() override;

    using DialogItemHelpers::SetItemText;
    using plat::Dialog::SetItemText;

    // The dialog's result; -1 (an internal error) when the window cannot be made.
    int32_t RunModal();
    virtual void EndModal(int32_t result);
    // Shows the dialog without waiting, owned by the main frame. With auto-delete the object
    // deletes itself once its window is gone.
    bool CreateModeless(bool autoDelete);
    // False, nothing done, unless the dialog runs modeless.
    bool DestroyModeless();
    int32_t RunState() const { return runState_; }
    uint32_t DialogTemplateId() const { return templateId_; }
    // Whether the dialog centres itself on its owner when it opens (it does unless told).
    void SetCentred(bool centred) { centred_ = centred; }

    // The modal dialogs open in the program now.
    static int32_t OpenModalCount();
    // Whether a modal result confirms the dialog: not 0, not a run that failed, and not
    // Cancel, which the framework gives a dialog that nobody ended.
    static bool IsConfirmed(int32_t result) { return result > 0 && result != plat::kIdCancel; }

    // Screen coordinates.
    void GetDialogRect(plat::Rect& rect) const;
    void MoveToRect(const plat::Rect& rect);

    // A dialog that keeps settings calls these itself: when it opens, and when confirmed.
    virtual void SaveToSettings(IniFile& settings) {}
    virtual void LoadFromSettings(IniFile& settings) {}

    // A static text that paints its text as a path shortened to its width, or cut with an
    // ellipsis; false (an internal error) when it is not a static text.
    bool MakePathLabel(uint32_t id);
    bool MakeEllipsisLabel(uint32_t id);
    // The resource string becomes the control's tool tip; false before the dialog opened.
    bool AddToolTip(uint32_t id, uint32_t stringId);

    // A spin button at the right edge of the buddy, as high as it: every step the user takes
    // arrives as OnControlCommand (spin id, 1 up or 0 down, 0) and the position stays.
    bool AttachSpin(uint32_t buddyId, uint32_t spinId, uint64_t style);
    // The control the dialog made for the id (a spin button); null for none.
    plat::Control* GetControlObject(uint32_t id) const;
    void DetachControlObject(uint32_t id);

protected:
    // Fills the controls when the dialog opens; true lets the first control take the focus.
    virtual bool OnInitControls() = 0;
    // A control's command (OK reaches it once, as (1, 0, 0)); true when handled.
    virtual bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) = 0;

    // Message hooks: true when the dialog handled the message, false lets the framework.
    virtual bool OnDialogPaint() { return false; }
    virtual bool OnDialogVScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
        return false;
    }
    virtual bool OnDialogHScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
        return false;
    }
    virtual bool OnDialogClose() { return false; }
    // Client coordinates.
    virtual bool OnDialogLButtonDblClk(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogLButtonDown(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogLButtonUp(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogMouseMove(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogRButtonDblClk(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogRButtonDown(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogRButtonUp(uint32_t keyFlags, int32_t x, int32_t y) { return false; }
    virtual bool OnDialogSize(int32_t sizeType, int32_t width, int32_t height) { return false; }
    virtual bool OnDialogNcActivate(bool active) { return false; }
    virtual void OnDialogNcDestroy() {}
    virtual void OnTreeSelChanged(uint32_t id, plat::TreeItem selected) {}
    virtual void OnCheckChange(uint32_t id) {}
    // The user ended an in-place edit of a list view's cell (item, sub-item) with the text, or
    // cancelled it (no text); true when the dialog took it.
    virtual bool OnListViewEndEdit(uint32_t id, int32_t item, int32_t subItem,
                                   const std::optional<std::string>& text) {
        return false;
    }
    // A clipped control's whole text as its tip.
    bool OnToolTipText(const plat::Window& tool, std::string& text) override;

    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnOK() override;
    void OnCancel() override;

    plat::Dialog* ItemHost() const override;

private:
    void MapMessages();
    void MapMouse(uint32_t message, bool (ADialog::*hook)(uint32_t, int32_t, int32_t));
    void MapScroll(uint32_t message, bool (ADialog::*hook)(int32_t, int32_t, plat::Window*));
    // The notifications that do not pass OnControlCommand first; true when one was taken.
    bool RouteNotification(uint32_t id, int32_t code, int64_t extra, int64_t& answer);
    // OK or Cancel that the hook did not take ends the dialog with the button's id.
    void EndByButton(uint32_t id);
    // Ends the counting and the capture of a modal run, once.
    void FinishModalRun();
    void OnWindowDestroyed();
    bool MakeLabel(uint32_t id, bool path);

    plat::WindowId parentId_;
    uint32_t templateId_;
    int32_t runState_ = kIdle;
    bool centred_ = true;
    bool autoDelete_ = false;
    bool counted_ = false;
    bool toolTipsReady_ = false;
    plat::WindowId savedCapture_ = 0;
    std::unordered_set<uint32_t> controlObjects_;
};
