// Reads bytes as an IDF board file and applies what was read to a small generated board held in
// memory, then reads the same bytes as a library file: a file read to its end or refused with
// the reader's errors, its error log's text built, nothing else.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfFile.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/database/MorvelObj.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    boardgen::Options options;
    options.objects = 20;
    options.outline = true;
    options.mechanical = true;
    options.documentation = false;
    options.fontFolder = ZENTOR_RES_DIR "/fonts";
    MorvelObj::ResetSerialCounter();
    std::string error;
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "no board: %s\n", error.c_str());
        std::abort();
    }
    {
        auto handler = CFileHandler::FromBytes(bytes);
        CIdfFile file(*handler, board->Design());
        const bool read = file.Read(IdfImportOptions());
        if (read) {
            file.Apply();
        } else if (handler->GetErrorCount() == 0) {
            std::fprintf(stderr, "a refused file without an error\n");
            std::abort();
        }
        if (file.ErrorLogText().empty()) {
            std::abort();
        }
    }
    {
        auto handler = CFileHandler::FromBytes(bytes);
        CIdfLibrary library(*handler, board->Design());
        library.ReadLibrary();
    }
    return 0;
}
