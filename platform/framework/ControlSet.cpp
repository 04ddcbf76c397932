// Control sets and the keys of dialogs.
#include "platform/framework/ControlSet.h"

#include <algorithm>
#include <functional>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/TabControl.h"
#include "platform/framework/UpDown.h"
#include "platform/resources/VirtualKeys.h"

namespace plat {

// Owns the controls of a host window in a vector whose order is the tab order, with a map from id
// to control beside it for lookups. Build turns each template line into a control and passes it
// through Add, which creates the window before either container takes it. Replace, Remove and
// Clear must keep both containers in step, since the map holds bare pointers into what the vector
// owns. The free functions below work on a tab order handed in by the dialog and turn Enter, Esc
// and Tab into commands or focus moves.
ControlSet::~ControlSet() {
    Clear();
}

bool ControlSet::Build(Window& host, const DialogTemplate& dialogTemplate,
                       const DialogUnits& units) {
    Control* previous = nullptr;
    for (const ControlTemplate& line : dialogTemplate.controls) {
        Control* control = Add(host, MakeControl(line), units.ToPixels(line.rect));
        if (control == nullptr) {
            return false;
        }
        if (auto* tabs = dynamic_cast<TabControl*>(control)) {
            tabs->AddTabs(line.text);
        }
        if (auto* spin = dynamic_cast<UpDown*>(control);
            spin != nullptr && spin->HasStyle(style::kSetBuddyInt)) {
            // The buddy is the control of the line just before, so the order of template lines
            // matters; it is null when the up-down comes first.
            spin->SetBuddy(previous);
        }
        previous = control;
    }
    return true;
}

Control* ControlSet::Add(Window& host, std::unique_ptr<Control> control, const Rect& rect) {
    // Id 0 may occur many times: such controls are owned and take part in the tab order, but Find
    // does not see them.
    if (control == nullptr || (control->ControlId() != 0 && byId_.count(control->ControlId()))) {
        return nullptr;
    }
    const bool visible = !control->HasStyle(style::kHidden);
    if (!control->Create(&host, rect, visible)) {
        return nullptr;
    }
    control->Enable(!control->HasStyle(style::kDisabled));
    Control* added = control.get();
    if (added->ControlId() != 0) {
        byId_[added->ControlId()] = added;
    }
    controls_.push_back(std::move(control));
    return added;
}

Control* ControlSet::Replace(Window& host, uint32_t id, std::unique_ptr<Control> replacement) {
    Control* old = Find(id);
    if (old == nullptr || replacement == nullptr || replacement->ControlId() != id) {
        return nullptr;
    }
    const Rect rect = old->GetRect();
    const bool visible = old->IsVisible();
    const bool enabled = old->IsEnabled();
    // Rectangle, state and focus are read while the old window still exists, since destroying it
    // would lose them.
    const bool focused = old->HasFocus();
    // The qualified names pick Window's own text functions, not those of a derived control class.
    replacement->Window::SetText(old->Window::Text());
    // The new window is made before the old one goes, so a failure here leaves the old control in
    // place.
    if (!replacement->Create(&host, rect, visible)) {
        return nullptr;
    }
    replacement->Enable(enabled);
    auto slot = std::find_if(controls_.begin(), controls_.end(),
                             [old](const auto& c) { return c.get() == old; });
    // The old window goes first; the assignment to its slot then deletes the object. Reusing the
    // slot keeps the tab order, and pointers to the old control are dead from here on.
    old->Destroy();
    Control* added = replacement.get();
    *slot = std::move(replacement);
    byId_[id] = added;
    if (focused) {
        SetFocus(added);
    }
    return added;
}

bool ControlSet::Remove(uint32_t id) {
    auto found = byId_.find(id);
    if (found == byId_.end()) {
        return false;
    }
    Control* control = found->second;
    // The id is dropped before the window goes, so a lookup made during Destroy does not find a
    // dying control.
    byId_.erase(found);
    control->Destroy();
    std::erase_if(controls_, [control](const auto& c) { return c.get() == control; });
    return true;
}

void ControlSet::Clear() {
    byId_.clear();
    // Last made first, as windows go.
    while (!controls_.empty()) {
        controls_.back()->Destroy();
        controls_.pop_back();
    }
}

Control* ControlSet::Find(uint32_t id) const {
    auto found = byId_.find(id);
    return found != byId_.end() ? found->second : nullptr;
}

void FocusFromDialog(Control* control) {
    SetFocus(control);
    // As the dialog hands the focus on, an edit field's whole text is selected.
    if (auto* edit = dynamic_cast<EditControl*>(control)) {
        edit->SetSelection(0, -1);
    }
}

bool TranslateDialogKey(const Message& message, const std::vector<Control*>& tabOrder,
                        const std::function<void(uint32_t)>& command) {
    if (message.id != kMsgKeyDown) {
        return false;
    }
    const int32_t key = static_cast<int32_t>(message.first);
    Window* focus = FocusWindow();
    if (key == kKeyEnter) {
        auto* edit = dynamic_cast<EditControl*>(focus);
        // Answering false leaves Enter to the field, which needs it for a new line.
        if (edit != nullptr && edit->HasStyle(style::kMultiLine)) {
            return false;
        }
        auto* button = dynamic_cast<ButtonControl*>(focus);
        // Other button kinds, such as check boxes, fall through to the default button.
        if (button != nullptr && button->Kind() == ControlKind::PushButton) {
            button->Click();
            return true;
        }
        uint32_t enter = kIdOk;
        for (Control* control : tabOrder) {
            if (control->Kind() == ControlKind::PushButton && control->HasStyle(style::kDefault)) {
                enter = control->ControlId();
                break;
            }
        }
        command(enter);
        return true;
    }
    if (key == kKeyEscape) {
        command(kIdCancel);
        return true;
    }
    if (key == kKeyTab) {
        std::vector<Control*> stops;
        for (Control* control : tabOrder) {
            if (control->HasStyle(style::kTabStop) && control->IsUsable()) {
                stops.push_back(control);
            }
        }
        if (stops.empty()) {
            // Tab counts as taken even with nowhere to go.
            return true;
        }
        auto at = std::find_if(stops.begin(), stops.end(), [focus](Control* c) {
            // The focus may sit in a child of a stop, such as the edit part of a combo box; its
            // parent then counts as the current stop.
            return c == focus || (focus != nullptr && focus->Parent() == c);
        });
        const bool back = (static_cast<uint32_t>(message.second) & kModifierShift) != 0;
        // With the focus on none of the stops, Tab starts at the first and Shift+Tab at the last.
        size_t next = 0;
        if (at != stops.end()) {
            const size_t here = static_cast<size_t>(at - stops.begin());
            // Both directions wrap: with 4 stops, back from 0 gives (0 + 4 - 1) % 4 = 3, and
            // forward from 3 gives 0. Adding the size first keeps the unsigned value from going
            // below zero.
            next = back ? (here + stops.size() - 1) % stops.size() : (here + 1) % stops.size();
        } else if (back) {
            next = stops.size() - 1;
        }
        FocusFromDialog(stops[next]);
        return true;
    }
    return false;
}

}  // namespace plat
