// The text design import over arbitrary bytes: scanner, parser and the board it builds, into
// a new board design each time.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/AsciiFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    asciifuzz::LoadMessages();
    asciifuzz::PrepareBoards();
    InstallPcbTextImport();
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    design->CreateDefaultTextStyles();
    design->CreateManagers();
    ParseTextDesignFromMemory(reinterpret_cast<const char*>(data), size,
                              std::make_unique<asciifuzz::NullLog>());
    design.reset();
    CurrentDesign = nullptr;
    return 0;
}
