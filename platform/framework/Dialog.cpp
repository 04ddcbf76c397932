// Dialogs: building from templates, modal and modeless runs, commands and keys.
#include "platform/framework/Dialog.h"

#include <cstdio>

#include "platform/framework/Application.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ModalLoop.h"
#include "platform/framework/UnansweredDialogs.h"
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {

// Runs dialogs from template to result, as modal windows, modeless windows or child pages. The
// three ways in share Build, which creates the window hidden, makes the controls, calls
// OnInitDialog and then shows it. A modal run hands the dialog to the installed policy, or to the
// headless one, and FinishModal makes sure that it ends. Clicks, keys and the close message meet
// in OnCommand, whose OK and Cancel lead to EndDialog. Pages pass their commands up to the dialog
// around them.
void SayHeadlessAnswer(const Dialog& dialog) {
    std::fprintf(stderr, "%s: dialog %u takes button %u\n", dialog.Text().c_str(),
                 dialog.TemplateId(), dialog.DefaultButton());
}

class HeadlessDialogPolicy : public DialogPolicy {
public:
    void RunModal(Dialog& dialog) override {
        // The framework presses the default button once this returns.
        SayHeadlessAnswer(dialog);
    }
};

HeadlessDialogPolicy headless;
// Null means that dialogs answer themselves with their default button. The pointer is not owned,
// so an installed policy must outlive its use.
DialogPolicy* installed = nullptr;

Window* MainWindow() {
    Application* app = TheApplication();
    MainFrame* main = app != nullptr ? app->GetMainFrame() : nullptr;
    return main != nullptr && main->Exists() ? main : nullptr;
}

}  // namespace

DialogPolicy* SetDialogPolicy(DialogPolicy* policy) {
    DialogPolicy* previous = installed;
    installed = policy;
    return previous;
}

bool DialogsAnswerHeadless() {
    return installed == nullptr;
}

Dialog::Dialog(uint32_t templateId) : templateId_(templateId) {}

Dialog::Dialog(DialogTemplate dialogTemplate, uint32_t templateId)
    : templateId_(templateId), own_(std::move(dialogTemplate)) {}

Dialog::~Dialog() {
    DestroyUnmapped();
}

const DialogTemplate* Dialog::Template() const {
    // A template given to the constructor wins over the module's, and the id then serves only as a
    // label.
    if (own_) {
        return &*own_;
    }
    const ResourceModule* module = CurrentResourceModule();
    return module != nullptr ? module->FindDialog(templateId_) : nullptr;
}

Rect Dialog::TopLevelRect(const DialogTemplate& dialogTemplate, Window* owner) const {
    // The template's rectangle is relative to the owner's client origin: with the origin at (100,
    // 50), a pixel rectangle of (10, 10, 210, 110) becomes (110, 60, 310, 160).
    const Rect size = units_.ToPixels(dialogTemplate.rect);
    const Point origin = owner != nullptr ? owner->ClientToScreen({0, 0}) : Point{};
    return Rect{origin.x + size.left, origin.y + size.top, origin.x + size.right,
                origin.y + size.bottom};
}

bool Dialog::Build(Window* parent, const Rect& rect, bool visible) {
    const DialogTemplate* found = Template();
    if (found == nullptr || Exists()) {
        return false;
    }
    // The template may live in a module that a handler replaces: keep a copy for the run.
    const DialogTemplate dialogTemplate = *found;
    // Must come before TopLevelRect and the controls, which both convert with these units.
    units_ = DialogUnits(dialogTemplate.fontPoints);
    const Rect placed = parent != nullptr ? rect : TopLevelRect(dialogTemplate, Owner());
    // Created hidden, so that the window appears only once its controls are there and OnInitDialog
    // has run.
    if (!Create(parent, placed, false)) {
        return false;
    }
    Window::SetText(dialogTemplate.caption);
    defaultButton_ = dialogTemplate.DefaultButton();
    if (!controls_.Build(*this, dialogTemplate, units_)) {
        Destroy();
        return false;
    }
    if (parent == nullptr && (dialogTemplate.style & dialogstyle::kCenter) != 0) {
        CenterOnOwner();
    }
    const bool focusFirst = OnInitDialog();
    // OnInitDialog may have ended a modeless dialog, which destroys the window at once. A modal
    // one only loses its modal_ flag, and RunModal then skips the loop.
    if (!Exists()) {
        return false;
    }
    if (visible) {
        Show(kShow);
    }
    // A false answer from OnInitDialog keeps the focus where it was put, and a page does not take
    // the focus from its surroundings.
    if (focusFirst && parent == nullptr) {
        std::vector<Control*> order;
        CollectTabOrder(order);
        for (Control* control : order) {
            if (control->HasStyle(style::kTabStop) && control->IsUsable()) {
                FocusFromDialog(control);
                break;
            }
        }
    }
    return true;
}

int32_t Dialog::RunModal(Window* owner) {
    if (modal_ || Exists()) {
        return -1;
    }
    // The program is ending: nobody is asked any more.
    if (ModalLoopsUnwinding()) {
        result_ = kIdCancel;
        return result_;
    }
    if (owner == nullptr) {
        owner = MainWindow();
    }
    SetOwner(owner);
    // The owner may be deleted while the dialog runs, so it is kept by id and looked up again
    // before each later use.
    const WindowId ownerId = owner != nullptr ? owner->Id() : 0;
    // An owner that was already disabled, say by an outer modal dialog, must stay so afterwards;
    // its old state is restored instead of simply enabling it.
    const bool ownerWasEnabled = owner != nullptr && owner->IsEnabled();
    if (owner != nullptr) {
        owner->Enable(false);
    }
    child_ = false;
    modal_ = true;
    result_ = kIdCancel;
    if (!Build(nullptr, {}, true)) {
        // EndDialog clears modal_, so a cleared flag tells an early end, which has a valid result,
        // from a failed build, which answers -1.
        const bool ended = !modal_;  // ended from OnInitDialog
        modal_ = false;
        if (Window* back = Window::FromId(ownerId)) {
            back->Enable(ownerWasEnabled);
        }
        return ended ? result_ : -1;
    }
    // Already false when OnInitDialog ended the dialog; the policy is then not asked.
    if (modal_) {
        if (Window* waiting = Window::FromId(ownerId)) {
            waiting->Send(kMsgEnterIdle, 0, Id());
        }
        DialogPolicy* policy = installed != nullptr ? installed : &headless;
        // The loop object carries the callback that cancels this dialog, and lives until the end
        // of the block so that it covers FinishModal too.
        const ModalLoop loop([this] { EndAsCancelled(); });
        policy->RunModal(*this);
        FinishModal(policy == &headless);
    }
    Destroy();
    if (Window* back = Window::FromId(ownerId)) {
        back->Enable(ownerWasEnabled);
        // The focus goes back only when nothing else holds it, so a window focused by a handler
        // keeps it.
        if (ownerWasEnabled && FocusWindow() == nullptr) {
            SetFocus(back);
        }
    }
    return result_;
}

// Ends a run in stages, each needed only while modal_ is still set: first the waiting messages,
// then the default button and the messages its handler posted, and at last a forced Cancel.
// RunModal therefore does not return with the dialog still modal.
void Dialog::FinishModal(bool headlessAnswer) {
    MessageQueue& queue = TheMessageQueue();
    // Clicks that the policy posted are still in the queue and must count before the default
    // button is tried.
    while (modal_ && !EndModalLoopIfUnwinding() && queue.DispatchOne()) {
    }
    if (modal_ && Exists() && !ModalLoopsUnwinding()) {
        PressDefaultButton();
        while (modal_ && queue.DispatchOne()) {
        }
    }
    if (modal_) {
        // The default button did not end it (none there, or a check refused the input):
        // cancelled, and headless nobody else could have answered.
        if (headlessAnswer && !ModalLoopsUnwinding()) {
            ReportUnansweredDialog(Text(), "its default button does not close it");
        }
        EndDialog(kIdCancel);
    }
}

void Dialog::EndAsCancelled() {
    // As the user's close of the dialog's window: its own Cancel runs.
    if (Exists()) {
        Send(kMsgClose);
    }
    // Refused (a Cancel that is disabled while the dialog works): it ends all the same.
    if (modal_) {
        EndDialog(kIdCancel);
    }
}

bool Dialog::CreateModeless(Window* owner) {
    if (modal_ || Exists()) {
        return false;
    }
    SetOwner(owner != nullptr ? owner : MainWindow());
    child_ = false;
    return Build(nullptr, {}, true);
}

void Dialog::AnswerModelessHeadless() {
    // With a policy installed somebody else answers; modal dialogs are answered by FinishModal,
    // and pages by their parent.
    if (installed != nullptr || modal_ || child_ || !Exists()) {
        return;
    }
    SayHeadlessAnswer(*this);
    // The button's handler may close and delete the dialog: only copies are used after it.
    const WindowId id = Id();
    const std::string text = Text();
    PressDefaultButton();
    // The id shows whether the dialog is still there without touching an object that may be
    // deleted.
    if (Window::FromId(id) != nullptr) {
        // As a modal dialog would be: cancelled, and reported as unanswered.
        ReportUnansweredDialog(text, "its default button does not close it");
        OnCommand(kIdCancel, kNotifyClicked, 0);
    }
}

bool Dialog::CreateChild(Window& parent, const Rect& rect, bool visible) {
    if (modal_ || Exists() || !parent.Exists()) {
        return false;
    }
    child_ = true;
    return Build(&parent, rect, visible);
}

void Dialog::EndDialog(int32_t result) {
    // Only the result and the flag change here. The window stays until RunModal is out of its
    // loop, so the handler that called this can still use the dialog and its controls.
    if (modal_) {
        result_ = result;
        modal_ = false;
        return;
    }
    result_ = result;
    // A page keeps its window, which belongs to the dialog around it; just the result is stored.
    if (!child_) {
        Destroy();
    }
}

Control* Dialog::GetControl(uint32_t id) const {
    // Own controls come before those of pages, and pages are searched in depth, hidden ones too.
    // When an id occurs twice, the dialog's own control therefore wins.
    if (Control* own = controls_.Find(id)) {
        return own;
    }
    for (Window* child : Children()) {
        if (auto* page = dynamic_cast<Dialog*>(child)) {
            if (Control* found = page->GetControl(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

Control* Dialog::AddControl(std::unique_ptr<Control> control, const Rect& rect) {
    return Exists() ? controls_.Add(*this, std::move(control), rect) : nullptr;
}

Control* Dialog::ReplaceControl(uint32_t id, std::unique_ptr<Control> replacement) {
    return controls_.Replace(*this, id, std::move(replacement));
}

bool Dialog::RemoveControl(uint32_t id) {
    return controls_.Remove(id);
}

bool Dialog::SetItemText(uint32_t id, std::string text) {
    Control* control = GetControl(id);
    if (control == nullptr) {
        return false;
    }
    control->SetText(std::move(text));
    return true;
}

std::string Dialog::ItemText(uint32_t id) const {
    const Control* control = GetControl(id);
    return control != nullptr ? control->Text() : std::string();
}

bool Dialog::Click(uint32_t id) {
    auto* button = GetControlAs<ButtonControl>(id);
    // Refuses what a user could not click, so a disabled or hidden button does not run its
    // handler.
    if (button == nullptr || !button->IsUsable()) {
        return false;
    }
    button->Click();
    return true;
}

bool Dialog::TypeInto(uint32_t id, std::string_view text) {
    Control* control = GetControl(id);
    if (auto* edit = dynamic_cast<EditControl*>(control); edit && edit->IsUsable()) {
        edit->UserSetText(text);
        return true;
    }
    if (auto* combo = dynamic_cast<ComboBox*>(control); combo && combo->EditPart()) {
        combo->TypeText(text);
        return true;
    }
    return false;
}

void Dialog::SetDefaultButton(uint32_t id) {
    for (const auto& control : controls_.All()) {
        if (control->Kind() == ControlKind::PushButton) {
            // Sets the style on the matching push button and clears it on the others, so that
            // Enter finds a single default. Buttons on pages are not touched.
            control->SetStyle(style::kDefault, control->ControlId() == id);
        }
    }
    defaultButton_ = id;
}

void Dialog::PressDefaultButton() {
    const uint32_t id = defaultButton_;
    if (Control* control = GetControl(id)) {
        if (auto* button = dynamic_cast<ButtonControl*>(control); button && button->IsUsable()) {
            // A control that is unusable or not a button swallows the press. Only a missing
            // control lets the command go on below, so a dialog without an OK button can still be
            // ended by OK.
            button->Click();
        }
        return;
    }
    OnCommand(id, kNotifyClicked, 0);
}

void Dialog::CenterOnOwner() {
    const Window* owner = Owner();
    const Rect area = owner != nullptr ? owner->ScreenRect() : ScreenBounds();
    const Rect now = GetRect();
    // Half the spare room goes on each side: an area from 0 to 800 and a dialog 200 wide give 300.
    // A dialog larger than its owner sticks out equally on both sides.
    const int32_t left = area.left + (area.Width() - now.Width()) / 2;
    const int32_t top = area.top + (area.Height() - now.Height()) / 2;
    if (Parent() == nullptr) {
        SetRect(Rect{left, top, left + now.Width(), top + now.Height()});
    }
}

ToolTipControl& Dialog::ToolTips() {
    // Made at first use. The text request captures this, so the tool tips must not outlive the
    // dialog that owns them.
    if (toolTips_ == nullptr) {
        toolTips_ = std::make_unique<ToolTipControl>();
        toolTips_->SetTextRequest(
            [this](const Window& tool, std::string& text) { return OnToolTipText(tool, text); });
    }
    return *toolTips_;
}

bool Dialog::FocusControl(uint32_t id) {
    Control* control = GetControl(id);
    if (control == nullptr || !control->IsUsable()) {
        return false;
    }
    SetFocus(control);
    return true;
}

int64_t Dialog::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code == kNotifyClicked && (id == kIdOk || id == kIdCancel)) {
        // OK and Cancel of a page are meant for the dialog around it, whose own buttons decide
        // whether they go through.
        if (child_ && Parent() != nullptr) {
            return Parent()->Send(kMsgCommand, PackCommand(id, code), extra);
        }
        // Cancel goes through while its button is missing, not while it is disabled.
        Control* button = controls_.Find(id);
        if (button != nullptr && !button->IsEnabled()) {
            return 0;
        }
        id == kIdOk ? OnOK() : OnCancel();
        return 1;
    }
    if (child_ && Parent() != nullptr) {
        return Parent()->Send(kMsgCommand, PackCommand(id, code), extra);
    }
    // Other commands of a top-level dialog take the window's default path, in a message rebuilt
    // from the unpacked parts.
    return Window::DefaultMessage(Message{Id(), kMsgCommand, PackCommand(id, code), extra, {}});
}

void Dialog::OnOK() {
    EndDialog(kIdOk);
}

void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}

int64_t Dialog::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgCommand:
            return OnCommand(CommandIdOf(message.first), NotifyCodeOf(message.first),
                             message.second);
        case kMsgClose:
            // Closing the window acts as a click on Cancel, so an overridden OnCancel runs and a
            // disabled Cancel button refuses it.
            OnCommand(kIdCancel, kNotifyClicked, 0);
            return 0;
        default:
            return Window::DefaultMessage(message);
    }
}

int64_t Dialog::HandleMessage(const Message& message) {
    // The base goes first, so handlers of the destroy message can still read the controls before
    // they are cleared.
    const int64_t result = Window::HandleMessage(message);
    if (message.id == kMsgDestroy) {
        // The controls go with the window; a dialog made again makes them anew.
        controls_.Clear();
    }
    return result;
}

void Dialog::CollectTabOrder(std::vector<Control*>& order) const {
    // Own controls lead, then those of each shown page in child order. Tab, Enter and the first
    // focus follow this list, so hidden pages take no part.
    for (const auto& control : controls_.All()) {
        order.push_back(control.get());
    }
    for (Window* child : Children()) {
        if (auto* page = dynamic_cast<Dialog*>(child); page != nullptr && page->IsShown()) {
            page->CollectTabOrder(order);
        }
    }
}

bool Dialog::PreTranslateMessage(const Message& message) {
    // A page leaves the keys to the dialog around it.
    if (child_ || message.id != kMsgKeyDown) {
        return false;
    }
    std::vector<Control*> order;
    CollectTabOrder(order);
    return TranslateDialogKey(message, order, [this](uint32_t id) {
        // A command whose control exists becomes a click on it, and nothing happens when it cannot
        // be used. Esc goes to OnCommand directly, which makes its own check for a disabled
        // Cancel. Enter in a dialog without an OK button also lands there and ends it with OK.
        if (Control* control = GetControl(id); control != nullptr && id != kIdCancel) {
            if (auto* button = dynamic_cast<ButtonControl*>(control);
                button && button->IsUsable()) {
                button->Click();
            }
            return;
        }
        OnCommand(id, kNotifyClicked, 0);
    });
}

}  // namespace plat
