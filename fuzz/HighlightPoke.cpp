// What the partner viewer pokes to the board's cross-probing topic, on a small generated
// board: the first byte gives the item's length (0 to 15), that many bytes the item, the rest
// the data. No poke may be sent back, and every highlight it leaves is a palette code.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/app/PcbHighlightTopicObj.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AColor.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "fuzz/SessionSupport.h"

namespace {

constexpr uint8_t kMaxItem = 15;

// What is poked here is applied without a topic: any send is an echo back to the partner.
class EchoRefusingTopic : public PcbHighlightTopicObj {
protected:
    bool SendToPartner(const char*, const uint8_t*, int32_t) override {
        std::fprintf(stderr, "a received poke was echoed back\n");
        std::abort();
        return false;
    }
};

struct Poked {
    std::unique_ptr<boardgen::GeneratedBoard> board;
    ConfigMgr config;
    PcbDisplayMgr display;
    EchoRefusingTopic topic;

    Poked() {
        sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
        boardgen::Options options;
        options.objects = 60;
        options.seed = 11;
        options.fontFolder = ZENTOR_RES_DIR "/fonts";
        std::string error;
        board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "no board: %s\n", error.c_str());
            std::abort();
        }
        if (GetConfigMgr() == nullptr) {
            SetConfigMgr(&config);
        }
        // Code -1 asks for the display's highlight colour.
        if (TheDisplayMgr == nullptr) {
            TheDisplayMgr = &display;
        }
        topic.Init();
    }

    void CheckCodes() {
        Design* design = CurrentDesign;
        if (design == nullptr || design->layerMgr == nullptr) {
            std::abort();
        }
        for (Layer* layer : design->layerMgr->GetLayers()) {
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                continue;
            }
            LocIter iter(layer->GetLocator());
            for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
                if (object->GetHighlightColor(1) > AColor::kStandardCount) {
                    std::fprintf(stderr, "highlight code %d\n", object->GetHighlightColor(1));
                    std::abort();
                }
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Poked poked;
    if (size == 0) {
        return 0;
    }
    const size_t itemLength = std::min<size_t>(data[0] & kMaxItem, size - 1);
    const std::string item(reinterpret_cast<const char*>(data + 1), itemLength);
    const size_t used = 1 + itemLength;
    // The value in a buffer of its own size, so that reading past it is seen.
    std::unique_ptr<uint8_t[]> value;
    if (size > used) {
        value = std::make_unique<uint8_t[]>(size - used);
        std::copy(data + used, data + size, value.get());
    }
    poked.topic.Poke(item.c_str(), value.get(), static_cast<int32_t>(size - used));
    poked.CheckCodes();
    poked.topic.Poke("NONE", nullptr, 0);
    return 0;
}
