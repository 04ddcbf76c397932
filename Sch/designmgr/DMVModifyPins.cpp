// Editing several pins at once.
#include "Sch/designmgr/DMVModifyPins.h"

#include <memory>

#include "Sch/objects/Pin.h"

Pin* DMVModifyPins(const std::vector<DrawObj*>& pins) {
    // A list that is not all pins makes no template, and so no dialog.
    std::unique_ptr<Pin> prototype(Pin::MergeIntoTemplate(pins));
    // The pin dialog belongs to the schematic tools, which this viewer does not have yet: the
    // template is made but never shown, and the pins stay as they are.
    return nullptr;
}

bool DMVCanModifyPins() {
    return false;
}
