// The layers and the workspace of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiLayers"
#include "Pcb/ascii/TextLayerBuilder.h"

#include <memory>

#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextWorkspaceBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "gen/Assert.h"

namespace {

// The frees of a definition, whatever happens to it.
struct LayerDefOwner {
    explicit LayerDefOwner(TextLayerDef& def)
        : planeNet(def.planeNet), attributes(def.attributes), drillSymbolConfig(def.drillSymbolConfig) {
        def.planeNet = nullptr;
        def.attributes = nullptr;
        def.drillSymbolConfig = nullptr;
    }
    std::unique_ptr<std::string> planeNet;
    std::unique_ptr<TextObjectList> attributes;
    std::unique_ptr<std::string> drillSymbolConfig;
};

void StoreClearances(PcbLayer& layer, const int32_t (&given)[6]) {
    int32_t values[6];
    for (int32_t i = 0; i < 3; ++i) {
        values[i] = given[i] >= 1 ? given[i] : PcbLayer::kDefaultClearance;
    }
    // The via clearances follow pad to pad, pad to line and pad to pad.
    const int32_t fallbacks[3] = {values[0], values[1], values[0]};
    for (int32_t i = 3; i < 6; ++i) {
        values[i] = given[i] >= 1 ? given[i] : fallbacks[i - 3];
    }
    for (int32_t i = 0; i < 6; ++i) {
        layer.SetClearance(i, values[i]);
    }
}

}  // namespace

bool CheckTextLayerNumber(int32_t number) {
    if (number < 0 || number >= PcbLayerMgr::kMaxLayers) {
        TextImportError(kTextLayerOutOfRange, number);
        return false;
    }
    return true;
}

bool AddTextLayerDef(TextLayerDef& def) {
    LayerDefOwner owned(def);
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (layers == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!CheckTextLayerNumber(def.number)) {
        return false;
    }
    PcbLayer* layer = layers->GetPcbLayer(def.number);
    std::unique_ptr<PcbLayer> created;
    if (layer == nullptr) {
        // Only user layers can be new: the fixed ones always exist.
        created = std::make_unique<PcbLayer>(def.type, true, def.number);
        if (!created->Setup(layers->GetWorkspace(), def.name.c_str())) {
            ReportTextOutOfMemory();
            return false;
        }
        layer = created.get();
    } else if (def.number >= PcbLayerMgr::kFixedLayerCount) {
        layer->SetLayerName(def.name.c_str());
    }
    layer->SetBias(def.bias);
    if (owned.planeNet != nullptr) {
        Net* net = nets->FindNet(owned.planeNet->c_str());
        if (net == nullptr) {
            TextImportError(kTextUnknownNet, owned.planeNet->c_str());
            return false;
        }
        layer->SetPlaneNet(net->GetIndex());
    }
    if (owned.attributes != nullptr) {
        layer->GetRules().Clear(true);
        while (std::unique_ptr<DrawObj> item = owned.attributes->PopFirst()) {
            if (item->GetKind() != ObjKind::kAttr) {
                continue;
            }
            layer->GetRules().Add(static_cast<Attr*>(item.release()));
        }
    } else {
        StoreClearances(*layer, def.clearances);
    }
    if (created != nullptr) {
        if (!layers->AddLayer(created.get())) {
            const int32_t reason = PcbLayerMgr::GetLastLayerError();
            TextImportError(reason != 0 ? static_cast<uint32_t>(reason) : kTextOutOfMemory,
                            def.name.c_str());
            return false;
        }
        created.release();
    }
    if (owned.drillSymbolConfig != nullptr && !owned.drillSymbolConfig->empty()) {
        layer->SetDrillSymConfig(*owned.drillSymbolConfig);
    }
    // The multi-layer layer 0 has no place in the order: its definition only renames nothing
    // and sets its options, and the order goes on with the next layer.
    TextImportState& state = TheTextImport();
    if (def.number == 0 || state.layerOrder >= PcbLayerMgr::kMaxLayers) {
        return true;
    }
    // The layer goes as far towards its place as the order lets it: a copper layer defined
    // after the non-signal layers stops above Bottom, which keeps every copper layer between
    // Top and Bottom.
    if (!layers->MoveLayerToPosition(def.number, state.layerOrder)) {
        return false;
    }
    ++state.layerOrder;
    return true;
}

bool SetTextWorkspace(int32_t width, int32_t height) {
    // A schematic's workspace is not the board's.
    if (InTextSchematic()) {
        return true;
    }
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return SetTextWorkspaceSize(*design, *layers, width, height);
}
