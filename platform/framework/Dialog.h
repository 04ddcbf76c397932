// Dialogs made from templates: modal (the dialog policy answers: a person, a test script, or
// headless the default button), modeless, or as a child inside another window (a page). The
// controls' notifications arrive in OnCommand with the control id and the code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ControlSet.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/ToolTipControl.h"
#include "platform/framework/Window.h"
#include "platform/resources/DialogTemplate.h"

namespace plat {

class Dialog : public Window {
public:
    // The template with the id from the current resource module, looked up when the window
    // is made.
    explicit Dialog(uint32_t templateId);
    // A template of its own; the id is what scripts and messages know the dialog by.
    explicit Dialog(DialogTemplate dialogTemplate, uint32_t templateId = 0);
    ~Dialog() override;

    uint32_t TemplateId() const { return templateId_; }
    // Null when there is none.
    const DialogTemplate* Template() const;

    // Makes the window (owned by the owner, else the main frame, which is disabled meanwhile),
    // lets the dialog policy answer, and takes the window down. Answers the result of
    // EndDialog; -1 when the window could not be made. A dialog the policy left running gets
    // its default button pressed, and Cancel after that (headless, reported as unanswered).
    int32_t RunModal(Window* owner = nullptr);
    bool CreateModeless(Window* owner = nullptr);
    // A modeless dialog that holds up the work of its owner until it is closed: headless
    // nobody is there to close it, so it is answered as a modal one would be: its default
    // button (said on the error stream), and when that leaves it open, Cancel, reported as
    // unanswered. The dialog may be gone when this returns. Nothing happens where another
    // policy answers dialogs.
    void AnswerModelessHeadless();
    // Inside another window, at a rectangle of its client area.
    bool CreateChild(Window& parent, const Rect& rect, bool visible = true);
    // Ends a modal run with the result; destroys a modeless dialog.
    void EndDialog(int32_t result);
    bool IsRunningModal() const { return modal_; }
    bool IsChild() const { return child_; }
    int32_t Result() const { return result_; }

    // The control with the id, in this dialog or in a child dialog (a page); null for none.
    Control* GetControl(uint32_t id) const;
    template <class T>
    T* GetControlAs(uint32_t id) const {
        return dynamic_cast<T*>(GetControl(id));
    }
    // A control made at run time, at a rectangle in pixels; null when its id is taken.
    Control* AddControl(std::unique_ptr<Control> control, const Rect& rect);
    bool RemoveControl(uint32_t id);
    // A control object of the caller's class takes over the control with the id.
    Control* ReplaceControl(uint32_t id, std::unique_ptr<Control> replacement);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_.All(); }

    // By id, for scripts and helpers; false or empty when the control is missing.
    bool SetItemText(uint32_t id, std::string text);
    std::string ItemText(uint32_t id) const;
    // The user clicked a button, typed a text over an edit field's (or combo box's) text.
    bool Click(uint32_t id);
    bool TypeInto(uint32_t id, std::string_view text);

    uint32_t DefaultButton() const { return defaultButton_; }
    void SetDefaultButton(uint32_t id);
    // Clicks the default button; without such a control OK or Cancel is carried out.
    void PressDefaultButton();

    const DialogUnits& Units() const { return units_; }
    Rect MapDialogRect(const DialogRect& rect) const { return units_.ToPixels(rect); }
    // Centres the window on its owner (the screen without one).
    void CenterOnOwner();
    ToolTipControl& ToolTips();
    bool FocusControl(uint32_t id);

    int64_t HandleMessage(const Message& message) override;

protected:
    // Replaces the template of a dialog not yet made.
    void SetTemplate(DialogTemplate dialogTemplate) { own_ = std::move(dialogTemplate); }
    // After the controls exist; true gives the first tab stop the focus.
    virtual bool OnInitDialog() { return true; }
    // A control's notification or a command. The base carries out OK and Cancel on a click,
    // passes a child dialog's commands to its parent, and routes clicks as commands.
    virtual int64_t OnCommand(uint32_t id, int32_t code, int64_t extra);
    virtual void OnOK();
    virtual void OnCancel();
    // The text of a tool tip whose tool has none; false shows no tip.
    virtual bool OnToolTipText(const Window& tool, std::string& text) { return false; }

    int64_t DefaultMessage(const Message& message) override;
    bool PreTranslateMessage(const Message& message) override;

private:
    bool Build(Window* parent, const Rect& rect, bool visible);
    Rect TopLevelRect(const DialogTemplate& dialogTemplate, Window* owner) const;
    void FinishModal(bool headlessAnswer);
    // The program is ending while the dialog runs modal.
    void EndAsCancelled();
    void CollectTabOrder(std::vector<Control*>& order) const;

    uint32_t templateId_;
    std::optional<DialogTemplate> own_;
    DialogUnits units_;
    ControlSet controls_;
    std::unique_ptr<ToolTipControl> toolTips_;
    uint32_t defaultButton_ = kIdOk;
    int32_t result_ = 0;
    bool modal_ = false;
    bool child_ = false;
};

class DialogPolicy {
public:
    virtual ~DialogPolicy() = default;
    // Called once a modal dialog is up and initialised; fills, reads and presses its controls
    // until it ends (or returns, and the framework takes the default button).
    virtual void RunModal(Dialog& dialog) = 0;
};

// Installs the policy (not owned); null goes back to the headless one. Returns the previous.
DialogPolicy* SetDialogPolicy(DialogPolicy* policy);
// Whether nobody but the headless policy answers modal dialogs.
bool DialogsAnswerHeadless();

}  // namespace plat
