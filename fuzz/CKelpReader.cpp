// Fuzzes the reader of the tree text form, the tokenizer and a write of what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ckelp/CKelp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    CKelp kelp;
    // Half the inputs get the header, so that the grammar is reached at once.
    if (size > 0 && (data[0] & 1)) {
        text = "KELP Version 1.00\n" + text.substr(1);
    }
    const char* filter = size > 1 && (data[1] & 3) == 0 ? "*CONFIG" : nullptr;
    kelp.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), nullptr, filter);
    // Every written tree reads back as it was written.
    if (const char* written = kelp.szKelpToText(nullptr, 0x1, false, nullptr, nullptr)) {
        std::string first = written;
        CKelp back;
        if (!back.bOpenBuffer(first.data(), static_cast<int32_t>(first.size()), nullptr, nullptr)) {
            __builtin_trap();
        }
        const char* again = back.szKelpToText(nullptr, 0x1, false, nullptr, nullptr);
        if (!again || first != again) {
            __builtin_trap();
        }
    }
    kelp.szKelpToText(nullptr, 0x3E | 0x40 | 0x100, false, nullptr, nullptr);
    kelp.szKelpToText(nullptr, 0x1 | 0x1000, true, nullptr, nullptr);
    kelp.bAttach(1u);
    while (kelp.szAnyNextNode(true, 0)) {
        kelp.aGetKelpArea();
        kelp.szGetAttributeValue("_Parm", 1);
    }
    std::string tokens(text.c_str());
    for (int32_t n = 1; n < 4 && kelp.szNthToken(tokens.c_str(), n); ++n) {
    }
    return 0;
}
