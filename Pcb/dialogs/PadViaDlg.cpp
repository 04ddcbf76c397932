// The base of the pad and via style list.
#define ZASSERT_SOURCE "Pcb/CurPad"
#include "Pcb/dialogs/PadViaDlg.h"

#include "Pcb/document/PcbDesign.h"
#include "cmn/database/StyleObj.h"
#include "gen/Assert.h"

// Without a current design the style set stays null, and the name can then come only from the
// caller.
PadViaDlg::PadViaDlg(bool isPad, const char* name, plat::Window* parent)
    : ADialog(isPad ? kPadTemplate : kViaTemplate, parent), isPad_(isPad) {
    if (PcbDesign* design = CurrentPcbDesign()) {
        styles_ = isPad ? &design->GetPadStyles() : &design->GetViaStyles();
    }
    ZASSERT(styles_ != nullptr);
    // A name passed in wins over the set's current style; null is treated like an empty one.
    if (name != nullptr && *name != '\0') {
        currentName_ = name;
    } else if (styles_ != nullptr) {
        if (StyleObj* current = styles_->GetCurrent()) {
            currentName_ = current->GetNameString();
        }
    }
    // Applies to names from both sources: one of 25 characters keeps its first 20.
    if (currentName_.size() > static_cast<size_t>(kMaxName)) {
        currentName_.resize(kMaxName);
    }
}

PadViaDlg::~PadViaDlg() = default;
