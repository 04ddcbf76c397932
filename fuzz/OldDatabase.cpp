// Older binary design databases: any bytes opened as a board database, then every conversion
// an import runs over what loaded. A file that fails to load must leave the empty default
// design. Internal assertions count as findings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/generators/OldDbWriter.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::Setup();
    const std::string path = sessionfuzz::WriteInput("input.db", data, size);
    WrafReader reader(kWrafBoardMode, 1.0);
    const int32_t opened = reader.OpenOldDatabase(path.c_str(), kMdFlavourBoard);
    if (opened != 0 && (md_table_count(MdTable::Instances) != 1 || md_open_slot_count() != 0)) {
        std::abort();  // a failed open must leave the default design, its file closed
    }
    WrafLayerMap layers = OldDbIdentityLayerMap();
    WrafState().layerMap = &layers;
    OldDbTree tree;
    std::string step;
    OldDbConvertAll(reader, path.c_str(), tree, step);
    reader.CloseOldDatabase();
    WrafState().layerMap = nullptr;
    return 0;
}
