// The report list inside a design manager list. Keyboard navigation and type-ahead hand the
// selection on like a click, and the panel's own shortcuts reach the current view while the
// focus is in the list.
#pragma once

#include <cstdint>

#include "platform/framework/ListView.h"

class DMVListControl;

class DMVSubclassedListControl : public plat::ListView {
public:
    DMVSubclassedListControl(DMVListControl* owner, uint32_t controlId);

    int64_t HandleMessage(const plat::Message& message) override;

    // The keys whose release hands the selection on: paging, Home, End, Up, Down, keypad plus
    // and minus, digits and letters.
    static bool IsNavigationKey(uint32_t key);
    // The commands whose shortcuts go on to the current view.
    static bool IsViewShortcut(uint32_t command);
    // The schematic viewer's: help contents (32888) and 32897 to 32902.
    static bool IsSchematicViewShortcut(uint32_t command);

private:
    void OnKey(const plat::Message& message);

    DMVListControl* owner_;
};
