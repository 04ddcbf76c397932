// What the targets that open whole board files share: the bytes opened as a file the way the
// viewer opens one, through a fresh board document that is current while it reads.
#pragma once

#include <cstdint>

#include "Pcb/document/PcbDesign.h"
#include "fuzz/DesignOpenSupport.h"

namespace boardfuzz {

// The bytes as a file of this process with the extension, opened by a new board document.
inline void OpenAsBoardFile(const uint8_t* data, size_t size, const char* extension) {
    fuzz::OpenAsDesignFile<PcbDesign>(data, size, "board", extension);
}

}  // namespace boardfuzz
