// What the targets that open whole board files share: the bytes opened as a file the way the
// viewer opens one, through a fresh board document that is current while it reads.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "cmn/shell/ContextMgr.h"

namespace boardfuzz {

// The bytes as a file of this process with the extension, opened by a new board document.
inline void OpenAsBoardFile(const uint8_t* data, size_t size, const char* extension) {
    static const std::string path =
        "/tmp/zentor-fuzz-board-" + std::to_string(getpid()) + extension;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto board = std::make_unique<PcbDesign>();
        CurrentDesign = board.get();
        board->OnOpenDocument(path);
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
}

}  // namespace boardfuzz
