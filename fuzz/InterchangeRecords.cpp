// Interchange records read from text: the first byte picks the top record (environment, view,
// aperture table, pad stack, definition, symbol, picture, net graphics, attribute list, net,
// instance, dimension) and the reader mode, the rest is the text after the record's keyword,
// read through the tokenizer with a small layer map installed. Internal assertions count as
// findings, but for the two that bad text may raise: a dimension part of another kind, and a
// quoted text that starts on an empty continuation of an open quote.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafObj4.h"
#include "fuzz/SessionSupport.h"
#include "gen/GenStr.h"

namespace {

const int32_t kTopRecords[] = {
    WrafKeyword::ENVIRONMENT, WrafKeyword::VIEW,    WrafKeyword::APERTURE_TABLE,
    WrafKeyword::PAD_STACK,   WrafKeyword::COMP_DEF, WrafKeyword::SYMBOL,
    WrafKeyword::PIC,         WrafKeyword::DG,      WrafKeyword::ATR,
    WrafKeyword::N,           WrafKeyword::I,       WrafKeyword::DIMENSION};
constexpr size_t kTopCount = sizeof kTopRecords / sizeof kTopRecords[0];

const WrafLayerMap& SmallLayerMap() {
    static const WrafLayerMap map = [] {
        WrafLayerMap layers;
        layers.SetRows({{"TOP", 1, "Top", 1}, {"BOTTOM", 2, "Bottom", 2}, {"SILK", 3, "Silk", 3}});
        return layers;
    }();
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadResourcesAndBoxes();
    SetAssertionCallback(sessionfuzz::AbortOnAssertionOutsideInterchangeReads);
    if (size < 1) {
        return 0;
    }
    const int32_t keyword = kTopRecords[data[0] % kTopCount];
    ResetWrafState();
    WrafState().mode = (data[0] / kTopCount) % 2 == 0 ? kWrafBoardMode : kWrafSchematicMode;
    WrafState().layerMap = &SmallLayerMap();
    std::FILE* file = ::fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "r");
    if (file == nullptr) {
        return 0;
    }
    FileTok tok;
    if (WrafOpenText(tok, file)) {
        const std::unique_ptr<Wraf_Obj> record = WrafMakeRecord(keyword);
        record->Read(tok);
        // A record is equal to itself however it was left.
        if (!record->Equals(*record)) {
            std::abort();
        }
    }
    tok.Close();
    std::fclose(file);
    return 0;
}
