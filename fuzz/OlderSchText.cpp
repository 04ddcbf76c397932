// Older text schematics over arbitrary bytes: one sheet file read from memory into a fresh
// schematic each time, through the scanner, the grammar and the record actions, with a log
// that keeps nothing, the test component library open so that parts are placed and the
// schematic environment the viewer has. Each input reads or stops with its logged message.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Sch/app/SchEnvironment.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "bench/generators/OlderSchLibrary.h"
#include "cmn/shell/LibraryTable.h"
#include "fuzz/AsciiFuzzSupport.h"
#include "fuzz/SchematicScene.h"

namespace {

// The library written once for the run and opened for every input.
struct OpenLibrary {
    OpenLibrary() {
        path = (std::filesystem::temp_directory_path() /
                ("older_sch_text-" + std::to_string(::getpid()) + ".lib"))
                   .string();
        opened = schgen::WriteOlderSchLibrary(path) && schgen::OpenOlderSchLibrary(path);
    }
    ~OpenLibrary() {
        LibraryTable::CloseAll();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::string path;
    bool opened = false;
};

// The schematic environment the viewer runs with, so that bus entries are made as they are there.
struct SchematicEnvironment {
    SchematicEnvironment() { TheEnvironment = &environment; }
    SchEnvironment environment;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static OpenLibrary library;
    static SchematicEnvironment environment;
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
