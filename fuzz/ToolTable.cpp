// Tool tables of the older database import: any bytes read as a table of drill diameters by
// pad-stack number. Every diameter kept must be one a coordinate holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/import/PcbLayerMapDlg.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::Setup();
    const std::string path = sessionfuzz::WriteInput("input.tbl", data, size);
    std::unique_ptr<DrillTable> table;
    if (PcbLayerMapDlg::ReadToolTable(path.c_str(), table)) {
        for (const int32_t diameter : *table) {
            if (diameter < 0) {
                std::abort();
            }
        }
    }
    return 0;
}
