// How an attribute page shows and edits its list.
#pragma once

#include <cstdint>

struct AttrPageOptions {
    // Handed to the attribute dialog.
    uint8_t dialogOption = 0;
    // Deletions become removal markers (string 2027) that AttrMgr::ApplyChanges carries out
    // on every object of the group.
    uint8_t groupEdit = 0;
    // The built-in text attributes 14526 to 14528 are listed too.
    uint8_t showAll = 0;
    // Attribute 14528 is listed even when the others are not.
    uint8_t showValueAttr = 0;
};
