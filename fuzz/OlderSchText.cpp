// Older text schematics over arbitrary bytes: one sheet file read from memory into a fresh
// schematic each time, through the scanner, the grammar and the record actions, with a log
// that keeps nothing. Each input reads or stops with its logged message.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "fuzz/AsciiFuzzSupport.h"
#include "fuzz/SchematicScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    fuzz::FreshSchematic schematic;
    if (!schematic.made) {
        return 0;
    }
    OldSchReader reader(schematic.design);
    reader.log = std::make_unique<asciifuzz::NullLog>();
    const int32_t result = ReadOlderTextSheet(reader, reinterpret_cast<const char*>(data), size);
    // A parse that stopped said why.
    if (result != 0 && reader.errorCount == 0) {
        std::abort();
    }
    return 0;
}
