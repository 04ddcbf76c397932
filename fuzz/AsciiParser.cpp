// The text design scanner and parser over arbitrary bytes, into a board design.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/AsciiFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    asciifuzz::LoadMessages();
    static PcbDesign design;
    CurrentDesign = &design;
    ParseTextDesignFromMemory(reinterpret_cast<const char*>(data), size,
                              std::make_unique<asciifuzz::NullLog>());
    return 0;
}
