// The sheet manager's records read into a fresh schematic design: arbitrary bytes as a record
// stream of 4096-byte blocks, the group's first record (45) taken by the caller as the loader
// does. What reads is written again and must read back with the same sheets and order; a read
// that fails leaves the sheets read so far with the manager, which deletes them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/DrawingSupport.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceText.h"

namespace {

constexpr int16_t kBlockSize = 4096;

// Blocks come from the input (a short last one padded with zeros), or go to a byte vector.
class BlockStream : public FileObj {
public:
    explicit BlockStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        mode_ = kRead;
        SetBuffers(kBlockSize, kBlockSize);
    }
    BlockStream() {
        mode_ = kWrite;
        SetBuffers(kBlockSize, kBlockSize);
        blockPosition_ = 0;
    }
    bool ReadBlock() override {
        const auto block = static_cast<size_t>(blockSize_);
        if (offset_ >= bytes_.size()) {
            return false;
        }
        const size_t count = std::min(block, bytes_.size() - offset_);
        std::memset(blockBuffer_.get(), 0, block);
        std::memcpy(blockBuffer_.get(), bytes_.data() + offset_, count);
        offset_ += count;
        blockPosition_ = 0;
        return true;
    }
    bool WriteBlock() override {
        if (blockPosition_ > 0) {
            blockBuffer_[static_cast<size_t>(blockPosition_)] = kEndOfBlock;
            bytes_.insert(bytes_.end(), blockBuffer_.get(), blockBuffer_.get() + blockSize_);
            std::memset(blockBuffer_.get(), 0, static_cast<size_t>(blockSize_));
        }
        blockPosition_ = 0;
        return true;
    }
    bool Close() override { return mode_ == kWrite ? WriteBlock() : true; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t offset_ = 0;
};

void Silent(const char*, int32_t) {}

// The schematic's resources and fonts, current for the whole run.
struct Scene {
    Scene() {
        SetAssertionCallback(Silent);
        std::string error;
        module = plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
        }
        plat::SetMessageBoxPolicy(&boxes);
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
    }
    std::unique_ptr<plat::ResourceModule> module;
    fuzz::YesBoxes boxes;
    FontFinder finder;
    Morvel3FontMgr fonts;
};

// A new design, current while it lives.
struct FreshDesign {
    FreshDesign() {
        CurrentDesign = &design;
        made = design.OnNewDocument() && design.GetSheetMgr() != nullptr;
    }
    ~FreshDesign() { CurrentDesign = nullptr; }
    bool Read(std::vector<uint8_t> bytes) {
        BlockStream in(std::move(bytes));
        return made && in.ReadRecord(SheetMgr::kRecordType) && design.GetSheetMgr()->Read(&in);
    }
    SchDesign design;
    bool made = false;
};

// Numbers, names and the display order.
std::vector<std::string> Summary(SheetMgr& sheets) {
    std::vector<std::string> summary;
    for (const Layer* layer : sheets.GetLayers()) {
        summary.push_back(std::to_string(layer->GetNumber()) + ":" + layer->GetNameString());
    }
    for (int32_t i = 0; i <= sheets.LastOrderIndex(); ++i) {
        summary.push_back("#" + std::to_string(sheets.NumberAt(i)));
    }
    summary.push_back("current " + std::to_string(sheets.GetCurrentLayerNumber()));
    return summary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    std::vector<uint8_t> written;
    std::vector<std::string> first;
    {
        FreshDesign read;
        if (!read.Read(std::vector<uint8_t>(data, data + size))) {
            return 0;
        }
        SheetMgr& sheets = *read.design.GetSheetMgr();
        first = Summary(sheets);
        BlockStream out;
        if (!sheets.Write(&out) || !out.Close()) {
            std::abort();  // what was read cannot be written
        }
        written = out.Take();
    }
    FreshDesign again;
    if (!again.Read(written) || Summary(*again.design.GetSheetMgr()) != first) {
        std::abort();  // what we wrote does not read back as it was
    }
    return 0;
}
