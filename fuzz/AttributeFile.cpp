// The attribute files of the bill of materials: any bytes read as a file, with the list
// separator and comment character taken from the input's first two bytes; the table's every
// row must hold one cell per column, and no column name may be longer than the cut.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cmn/reports/ATable.h"
#include "cmn/reports/AttributeFile.h"
#include "gen/GenStr.h"

namespace {

void Silent(const char*, int32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    if (size < 2) {
        return 0;
    }
    const char separator[2] = {static_cast<char>(data[0] == 0 ? ',' : data[0]), '\0'};
    const char comment = static_cast<char>(data[1]);
    std::FILE* file = ::fmemopen(const_cast<uint8_t*>(data + 2), size - 2, "r");
    if (file == nullptr) {
        return 0;
    }
    ATable table;
    AttributeFile reader(AString(separator), comment);
    reader.ReadStream(file, table);
    std::fclose(file);
    for (int32_t c = 0; c < table.GetColumnCount(); ++c) {
        if (table.GetColumnTitle(c).size() > static_cast<size_t>(AttributeFile::kMaxColumnName)) {
            std::abort();
        }
    }
    for (int32_t r = 0; r < table.GetRowCount(); ++r) {
        if (table.GetRow(r)->GetCellCount() != table.GetColumnCount()) {
            std::abort();
        }
    }
    return 0;
}
