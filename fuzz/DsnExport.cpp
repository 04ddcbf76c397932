// Opens a board from bytes as the board file target does and exports it as a router design
// file into memory (a folder on a memory file system): the export must end with a file whose
// blocks balance, or with the code of a board without a closed outline.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SessionSupport.h"

namespace {

// A folder of this run, gone when the run ends.
std::string Folder() {
    static std::filesystem::path folder;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    folder = base / ("zentor-fuzz-dsn-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder.string();
}

// Blocks open and close in step outside quoted names; the parser section's own declaration
// of the quote character is the one lone apostrophe.
bool Balanced(std::string text) {
    const std::string declaration = "(string_quote ')";
    if (const size_t at = text.find(declaration); at != std::string::npos) {
        text.erase(at, declaration.size());
    }
    int64_t depth = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')' && --depth < 0) {
            return false;
        }
    }
    return depth == 0 && !quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    static const std::string folder = Folder();
    const std::string board = folder + "/board.pcb";
    const std::string design = folder + "/board.DSN";
    const std::string log = folder + "/board_DSN.LOG";
    std::FILE* out = std::fopen(board.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto pcb = std::make_unique<PcbDesign>();
        CurrentDesign = pcb.get();
        if (pcb->OnOpenDocument(board)) {
            std::remove(design.c_str());
            DSNExporter exporter(*pcb);
            const int32_t status = exporter.ExportDsnFile(0, design, log);
            if (status != DSNExporter::kExported && status != DSNExporter::kNoBoardOutline) {
                std::fprintf(stderr, "export failed with %d\n", status);
                std::abort();
            }
            if (status == DSNExporter::kExported) {
                std::ifstream in(design, std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
                if (!Balanced(text)) {
                    std::fprintf(stderr, "unbalanced router design file\n");
                    std::abort();
                }
            }
        }
        CurrentDesign = nullptr;
    }
    std::remove(board.c_str());
    return 0;
}
