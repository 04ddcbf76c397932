// The board objects of a text design file and the nodes of its nets.
#define ZASSERT_SOURCE "Pcb/AsciiBoard"
#include "Pcb/ascii/TextBoardBuilder.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/ascii/TextDesignViewBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextKeyTable.h"
#include "Pcb/ascii/TextRoomBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/nets/Net.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "gen/Assert.h"

namespace {

// A free pad's key without its net field, which the pad loses when it becomes a node.
std::string KeyWithoutNet(const char* key) {
    std::string out;
    int32_t field = 0;
    for (const char* p = key; *p != '\0'; ++p) {
        if (*p == ',') {
            ++field;
            if (field == 3) {
                continue;
            }
        }
        if (field != 3) {
            out += *p;
        }
    }
    return out;
}

// A free pad on a net is held by the net as a node named by the pad's key.
bool JoinFreePad(PcbNetMgr& nets, PadVia& pad) {
    const int32_t netIndex = pad.GetNetIndex();
    if (netIndex == 0 || !pad.IsPad()) {
        return true;
    }
    PcbNet* net = nets.GetPcbNet(netIndex);
    if (pad.ownerPattern != nullptr || pad.componentIndex != 0 || net == nullptr) {
        TextImportError(kTextBadFreePadNet);
        pad.SetNetIndex(0);
        return true;
    }
    char key[64];
    pad.FormatFreePadKey(key, sizeof key);
    pad.SetNetIndex(0);
    if (!net->AddTempNode("", key)) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

// An object the board refuses (a kind its layer does not take, a degenerate shape) is logged
// with error 5339 and left out; the rest of the board is still built.
bool AddOne(PcbNetMgr& nets, std::unique_ptr<DrawObj> obj) {
    if (!nets.AddObject(obj.get())) {
        TextImportError(kTextObjectNotAdded, static_cast<int32_t>(obj->GetKind()),
                        static_cast<int32_t>(obj->GetLayer()));
        return true;
    }
    obj.release();
    return true;
}

}  // namespace

TextObjectList* PutTextObjectsOnLayer(int32_t layer, TextObjectList* objects) {
    if (objects == nullptr) {
        return nullptr;
    }
    // The list is walked through its items without taking them.
    TextObjectList* list = objects;
    TextObjectList moved;
    while (std::unique_ptr<DrawObj> obj = list->PopFirst()) {
        if (!TextLayerTakesObject(*obj, layer)) {
            TextImportError(kTextObjectNotAdded, static_cast<int32_t>(obj->GetKind()), layer);
            continue;
        }
        obj->SetLayer(static_cast<int16_t>(layer));
        if (!moved.Append(std::move(obj))) {
            delete list;
            ReportTextOutOfMemory();
            return nullptr;
        }
    }
    *list = std::move(moved);
    return list;
}

bool AddTextBoardObjects(TextObjectList* multiLayer, TextObjectLists* layerContents) {
    const std::unique_ptr<TextObjectList> ownedMulti(multiLayer);
    const std::unique_ptr<TextObjectLists> ownedLayers(layerContents);
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    TheTextImport().boardRead = true;
    if (ownedMulti != nullptr) {
        while (std::unique_ptr<DrawObj> obj = ownedMulti->PopFirst()) {
            if (!TextLayerTakesObject(*obj, PcbLayerMgr::kMultiLayer)) {
                TextImportError(kTextObjectNotAdded, static_cast<int32_t>(obj->GetKind()),
                                static_cast<int32_t>(PcbLayerMgr::kMultiLayer));
                continue;
            }
            obj->SetLayer(PcbLayerMgr::kMultiLayer);
            if (obj->GetKind() == ObjKind::kPad &&
                !JoinFreePad(*nets, *static_cast<PadVia*>(obj.get()))) {
                return false;
            }
            if (!AddOne(*nets, std::move(obj))) {
                return false;
            }
        }
    }
    if (ownedLayers != nullptr) {
        while (std::unique_ptr<TextObjectList> list = ownedLayers->PopFirst()) {
            while (std::unique_ptr<DrawObj> obj = list->PopFirst()) {
                if (obj->GetKind() == ObjKind::kPcbRoom) {
                    if (!AddTextRoom(*nets, std::move(obj))) {
                        return false;
                    }
                    continue;
                }
                if (!AddOne(*nets, std::move(obj))) {
                    return false;
                }
            }
        }
    }
    return CheckTextRoomMembers(*nets);
}

void ResolveTextNodes() {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The nets that hold nodes of the netlist, each with those nodes in its order.
    std::vector<std::pair<PcbNet*, std::vector<TempNode*>>> withNodes;
    for (int32_t i = 1; i < nets->GetCount(); ++i) {
        PcbNet* net = nets->GetPcbNet(i);
        if (net == nullptr) {
            continue;
        }
        std::vector<TempNode*> temps;
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            if (node->GetKind() == ObjKind::kDrawObj) {
                temps.push_back(static_cast<TempNode*>(node));
            }
        }
        if (!temps.empty()) {
            withNodes.emplace_back(net, std::move(temps));
        }
    }
    if (withNodes.empty()) {
        return;
    }
    // Every pad of the board by what a node names: (designator, pin) of a pattern's pad, the
    // key of a free one. One walk over the components and the free pads, not one per node.
    TextKeyTable<PadVia> byPin;
    TextKeyTable<PadVia> byKey;
    // Two pads a component is the common case: most boards fill the table without growing.
    byPin.Reserve(static_cast<size_t>(nets->GetComponentCount()) * 2);
    std::string key;
    for (DrawObj* obj = nets->FirstComponent(); obj != nullptr; obj = nets->NextComponent()) {
        auto* pattern = dynamic_cast<Pattern*>(obj);
        if (pattern == nullptr) {
            continue;
        }
        // The pads of a pattern share their owner's designator: it is read once per owner.
        const Pattern* owner = nullptr;
        size_t refDesLength = 0;
        for (PadVia* pad : pattern->Pads()) {
            if (owner == nullptr || pad->ownerPattern != owner) {
                char refDes[64];
                pad->GetComponentRefDes(refDes, sizeof refDes);
                owner = pad->ownerPattern;
                key.assign(refDes);
                key += '\n';
                refDesLength = key.size();
            }
            char pinDes[64];
            pad->GetPinDes(pinDes, sizeof pinDes);
            key.resize(refDesLength);
            key += pinDes;
            byPin.Insert(key, pad);
        }
    }
    if (PcbLayerMgr* layers = design->GetPcbLayerMgr()) {
        Layer* multi = layers->GetLayer(PcbLayerMgr::kMultiLayer);
        if (multi != nullptr && multi->GetLocator() != nullptr) {
            static const int32_t kPads[] = {ObjKind::kPad, 0};
            LocIter iter(multi->GetLocator());
            for (DrawObj* obj = iter.StartAll(kPads); obj != nullptr; obj = iter.Next()) {
                auto* pad = static_cast<PadVia*>(obj);
                if (pad->ownerPattern != nullptr || pad->componentIndex != 0) {
                    continue;
                }
                char padKey[64];
                pad->FormatFreePadKey(padKey, sizeof padKey);
                byKey.Insert(KeyWithoutNet(padKey), pad);
            }
        }
    }
    for (auto& [net, temps] : withNodes) {
        for (TempNode* temp : temps) {
            const std::string component = temp->ComponentName() != nullptr ? *temp->ComponentName() : "";
            const std::string pin = temp->PinName() != nullptr ? *temp->PinName() : "";
            if (component.empty()) {
                key = KeyWithoutNet(pin.c_str());
            } else {
                key.assign(component);
                key += '\n';
                key += pin;
            }
            PadVia* pad = (component.empty() ? byKey : byPin).Find(key);
            net->Net::RemoveNode(temp);
            delete temp;
            // A free pad on a net is named both by the netlist's node and by its own net
            // reference: the second names the connection the first made.
            if (pad != nullptr && pad->GetNetIndex() == net->GetIndex()) {
                continue;
            }
            if (pad == nullptr || pad->GetNetIndex() != 0) {
                TextImportWarning(kTextNodeWithoutPad, component.c_str(), pin.c_str(),
                                  net->GetNameText() != nullptr ? net->GetNameText() : "");
                continue;
            }
            net->AddNode(pad);
        }
    }
}
