// The "RZP Components" block a drag brings from another process: a string array whose count
// and lengths must fit the block. A block that reads must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/designmgr/StringArrayArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    if (!ReadStringArray(data, size, names)) {
        if (!names.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> again = WriteStringArray(names);
    std::vector<std::string> reread;
    if (!ReadStringArray(again.data(), again.size(), reread) || reread != names) {
        std::abort();
    }
    return 0;
}
