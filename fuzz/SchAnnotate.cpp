// The annotation record read from text: any bytes after the record's keyword, through the
// tokenizer, in schematic mode with a small layer map, read twice into one record as an
// import may. Internal assertions count as findings, but for the two that bad text may raise
// in the records it holds: a dimension part of another kind, and a quoted text that starts on
// an empty continuation of an open quote.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/interchange/WrafLymp.h"
#include "fuzz/SessionSupport.h"

namespace {

const WrafLayerMap& SmallLayerMap() {
    static const WrafLayerMap map = [] {
        WrafLayerMap layers;
        layers.SetRows({{"WIRE", 11491, "", 0}, {"SYMBOL", 11493, "", 0}, {"NOTES", 18, "", 0}});
        return layers;
    }();
    return map;
}

bool ReadOnce(Wraf_ANNOTATE& record, const uint8_t* data, size_t size) {
    ResetWrafState();
    WrafState().mode = kWrafSchematicMode;
    WrafState().layerMap = &SmallLayerMap();
    std::FILE* file = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (file == nullptr) {
        return false;
    }
    FileTok tok;
    bool read = false;
    if (WrafOpenText(tok, file)) {
        read = record.Read(tok);
    }
    tok.Close();
    std::fclose(file);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadResourcesAndBoxes();
    SetAssertionCallback(sessionfuzz::AbortOnAssertionOutsideInterchangeReads);
    if (size == 0) {
        return 0;
    }
    Wraf_ANNOTATE record;
    ReadOnce(record, data, size);
    const size_t first = record.items.size();
    // The second read starts afresh: it holds what it read itself, no more.
    ReadOnce(record, data, size);
    if (record.items.size() != first || !record.Equals(record) ||
        record.items.capacity() < record.items.size()) {
        std::abort();
    }
    return 0;
}
