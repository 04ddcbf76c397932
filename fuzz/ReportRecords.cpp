// Reads arbitrary bytes as the report definitions section or the variants section of a board
// file (blocks of 64, 512 or 4096 bytes); whatever reads is written again with our own writers
// and must read back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/benches/MemoryBlockStream.h"
#include "cmn/database/Design.h"
#include "cmn/files/FileObj.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/GenStr.h"

namespace {

// Blocks come from the input, or go to and come back from a byte vector; a short last block is
// padded with zeros, so that short inputs reach the readers.
using BytesStream = bench::MemoryBlockStream;

void Silent(const char*, int32_t) {}

class FuzzVariantsMgr : public VariantsMgr {
public:
    using VariantsMgr::VariantsMgr;
    void GetAllComponentNames(std::vector<AString>&) const override {}
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString&) const override {
        return nullptr;
    }
};

// What our writer made of what was read must read back.
template <typename Mgr, typename ReadFn>
void RoundTrip(const Mgr& read, int16_t blockSize, ReadFn readBack) {
    BytesStream out(blockSize);
    if (!read.Write(&out) || !out.Close()) {
        return;
    }
    BytesStream in(out.Take(), blockSize);
    if (!readBack(in)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    if (size < 1) {
        return 0;
    }
    const uint8_t how = data[0];
    static const int16_t kBlockSizes[] = {64, 512, 4096};
    const int16_t blockSize = kBlockSizes[(how >> 1) % 3];
    BytesStream stream(std::vector<uint8_t>(data + 1, data + size), blockSize);
    Design design;
    Design* previous = CurrentDesign;
    CurrentDesign = &design;
    if ((how & 1) == 0) {
        ReportMgr mgr;
        if (mgr.Read(&stream)) {
            RoundTrip(mgr, blockSize, [](FileObj& in) { return ReportMgr().Read(&in); });
        }
    } else {
        FuzzVariantsMgr mgr(&design);
        if (ReadVariantsSection(&stream, &mgr)) {
            RoundTrip(mgr, blockSize, [&](FileObj& in) {
                FuzzVariantsMgr back(&design);
                return ReadVariantsSection(&in, &back) &&
                       back.GetVariantCount() == mgr.GetVariantCount();
            });
        }
    }
    CurrentDesign = previous;
    return 0;
}
