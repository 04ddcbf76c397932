// Dialog template queries.
#include "platform/resources/DialogTemplate.h"

namespace plat {

// Searches a template's controls in their listed order and spells the control kinds. The dialog
// parser leans on both: FindControl tells it that an id is taken, and ControlKindName gives the
// keywords it accepts.
uint32_t DialogTemplate::DefaultButton() const {
    for (const ControlTemplate& control : controls) {
        if (control.kind == ControlKind::PushButton && (control.style & style::kDefault) != 0) {
            return control.id;
        }
    }
    // Cancel's id comes back even when the template has no such control, so a caller cannot take
    // the result as proof that the button exists.
    return FindControl(kIdOk) != nullptr ? kIdOk : kIdCancel;
}

const ControlTemplate* DialogTemplate::FindControl(uint32_t id) const {
    for (const ControlTemplate& control : controls) {
        // Id 0 never matches, so several controls may carry it. The pointer returned leads into
        // controls and ends with the next change to that vector.
        if (control.id == id && id != 0) {
            return &control;
        }
    }
    return nullptr;
}

std::string_view ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return "STATIC";
        case ControlKind::Edit:
            return "EDIT";
        case ControlKind::PushButton:
            return "PUSHBUTTON";
        case ControlKind::CheckBox:
            return "CHECKBOX";
        case ControlKind::ThreeState:
            return "THREESTATE";
        case ControlKind::RadioButton:
            return "RADIOBUTTON";
        case ControlKind::GroupBox:
            return "GROUPBOX";
        case ControlKind::ComboBox:
            return "COMBOBOX";
        case ControlKind::ListBox:
            return "LISTBOX";
        case ControlKind::CheckList:
            return "CHECKLIST";
        case ControlKind::ListView:
            return "LISTVIEW";
        case ControlKind::TreeView:
            return "TREEVIEW";
        case ControlKind::UpDown:
            return "UPDOWN";
        case ControlKind::Tabs:
            return "TABS";
        case ControlKind::ScrollBar:
            return "SCROLLBAR";
    }
    // Reached only by a value outside the enumeration.
    return "STATIC";
}

}  // namespace plat
