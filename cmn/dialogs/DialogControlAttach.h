// Puts a control object of the shell's own class in the place of a template's control (in the
// dialog or in one of its pages), keeping its id, style, place, text and state.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/framework/Dialog.h"

// The control class is made from (id, style, further arguments). Null when the dialog has no
// control of the kind with the id.
template <class T, class... Args>
T* AttachDialogControl(plat::Dialog& dialog, uint32_t id, plat::ControlKind kind, Args&&... args) {
    plat::Control* old = dialog.GetControl(id);
    auto* owner = old != nullptr && old->Kind() == kind ? dynamic_cast<plat::Dialog*>(old->Parent())
                                                        : nullptr;
    if (owner == nullptr) {
        return nullptr;
    }
    return static_cast<T*>(owner->ReplaceControl(
        id, std::make_unique<T>(id, old->Style(), std::forward<Args>(args)...)));
}
