// What the targets that open whole design files share: the bytes written as a file of this
// process and opened the way a viewer opens one, through a fresh document of the viewer's
// kind that is current while it reads.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cmn/shell/ContextMgr.h"

namespace fuzz {

// The file is named by the document kind's prefix and the extension.
template <class Document>
void OpenAsDesignFile(const uint8_t* data, size_t size, const char* prefix, const char* extension) {
    static const std::string path =
        std::string("/tmp/zentor-fuzz-") + prefix + "-" + std::to_string(getpid()) + extension;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto design = std::make_unique<Document>();
        CurrentDesign = design.get();
        design->OnOpenDocument(path);
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
}

}  // namespace fuzz
