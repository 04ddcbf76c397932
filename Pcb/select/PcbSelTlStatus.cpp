// The board's status line of the selection: what the single object belongs to (a component,
// an information point, a room or a net), the one layer all selected objects share, the count
// and whether the kinds are mixed.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <optional>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Builds the status line for the current selection and puts it on display. The first object
// supplies the identification and a candidate layer, and a walk over the selection can only reject
// that layer. The count, the identification and the layer name together pick one of six final text
// resources. An empty selection gives an empty text, which is displayed like any other.
constexpr uint32_t kMixedKindsText = 2001;
constexpr uint32_t kSeveralNoLayer = 2002;
constexpr uint32_t kOneNoLayer = 2033;
constexpr uint32_t kComponentText = 2070;
constexpr uint32_t kNetText = 2097;
constexpr uint32_t kRoomText = 2130;
constexpr uint32_t kOneOnLayer = 14450;
constexpr uint32_t kSeveralOnLayer = 14453;
constexpr uint32_t kInfoPointFormat = 14474;
constexpr uint32_t kIdentifiedOnLayer = 14477;
constexpr uint32_t kIdentified = 14478;
constexpr size_t kNameLimit = 31;

// The kind is looked at first and the net is only the fallback, so a component, information point
// or room is never described by a net. No value tells the caller to fall back on the count texts.
std::optional<std::string> Identification(const DrawObj* object) {
    switch (object->GetKind()) {
        case ObjKind::kPattern:
            return LoadSelectText(kComponentText) + " " + object->GetNameString();
        case ObjKind::kInfoPoint: {
            const auto* point = dynamic_cast<const InfoPoint*>(object);
            // A failed cast leaves 0, which the assertion below reports, because information point
            // numbers start at 1.
            const int32_t number = point != nullptr ? point->number : 0;
            ZASSERT(number >= 1);
            return FormatSelectText(kInfoPointFormat, {number});
        }
        case ObjKind::kPcbRoom:
            return LoadSelectText(kRoomText) + " " + object->GetNameString();
        default:
            break;
    }
    Design* design = CurrentDesign;
    // Net index 0 stands for no net.
    if (object->GetNetIndex() == 0 || design == nullptr || design->netMgr == nullptr) {
        return std::nullopt;
    }
    Net* net = design->netMgr->GetNet(object->GetNetIndex());
    // An index without a net object still counts as identified, with an empty name after the
    // label.
    const std::string name = net != nullptr ? net->GetNameString() : std::string();
    return LoadSelectText(kNetText) + " " + name.substr(0, kNameLimit);
}

}  // namespace

std::string PcbSelectTool::SelectionStatusText() {
    if (selection_.IsEmpty()) {
        return {};
    }
    const int32_t count = selection_.GetCount();
    const std::string kinds = mixedKinds_ != 0 ? LoadSelectText(kMixedKindsText) : "";
    DrawObj* first = selection_.First();
    const std::optional<std::string> identification = Identification(first);
    std::optional<std::string> layerName;
    const int32_t layer = EffectiveLayer(first);
    // A layer below 1 gives no layer name, so the texts without a layer are used.
    if (layer >= 1) {
        bool shared = true;
        // The first object is compared with itself too, so a single object always passes.
        for (const DrawObj* object : selection_) {
            if (EffectiveLayer(object) != layer) {
                shared = false;
                break;
            }
        }
        Design* design = CurrentDesignOf();
        auto* layers = design != nullptr ? dynamic_cast<PcbLayerMgr*>(design->layerMgr) : nullptr;
        PcbLayer* pcbLayer = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
        if (shared && pcbLayer != nullptr) {
            layerName = pcbLayer->GetNameString().substr(0, kNameLimit);
        }
    }
    // Only a single object is identified. Three objects that share a named layer go to the last
    // return with the values 3, the mixed kinds text and the layer name.
    if (count == 1 && identification) {
        return layerName ? FormatSelectText(kIdentifiedOnLayer, {*identification, *layerName})
                         : FormatSelectText(kIdentified, {*identification, ""});
    }
    if (count == 1) {
        return layerName ? FormatSelectText(kOneOnLayer, {1, kinds, *layerName})
                         : FormatSelectText(kOneNoLayer, {1, kinds});
    }
    return layerName ? FormatSelectText(kSeveralOnLayer, {count, kinds, *layerName})
                     : FormatSelectText(kSeveralNoLayer, {count, kinds});
}

void PcbSelectTool::ShowSelectionStatus() {
    SetStatusText(SelectionStatusText());
}
