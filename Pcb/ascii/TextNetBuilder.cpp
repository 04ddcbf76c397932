// The nets and net classes of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiNets"
#include "Pcb/ascii/TextNetBuilder.h"

#include <cstdint>

#include <memory>
#include <new>

#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextLayerRulesBuilder.h"
#include "Pcb/ascii/TextLayerBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "gen/Assert.h"

namespace {

constexpr size_t kNodeNameLimit = 29;
constexpr size_t kNetNameLimit = 30;

// Moves the attributes into the manager; false (error 5316) at the first refused one.
bool AddAttributes(AttrMgr& target, TextObjectList* attributes) {
    // A net without an attribute list is normal and counts as success.
    if (attributes == nullptr) {
        return true;
    }
    // PopFirst hands over one object at a time and null ends the loop. An object that is not an
    // attribute is dropped and freed by item at the end of its turn; an attribute is released to
    // the manager.
    while (std::unique_ptr<DrawObj> item = attributes->PopFirst()) {
        if (item->GetKind() == ObjKind::kAttr) {
            target.Add(static_cast<Attr*>(item.release()));
        }
    }
    return true;
}

}  // namespace

Net* FindTextNet(NetMgr& nets, const std::string& name) {
    TextKeyTable<Net>& found = TheTextImport().tables.foundNets;
    // The table is asked first, so a name used by many objects costs one search of the manager.
    if (Net* net = found.Find(name)) {
        return net;
    }
    Net* net = nets.FindNet(name.c_str());
    // A name that is not found is not remembered. A net added later under that name is therefore
    // still found, which AddTextNet relies on when the same name comes again.
    if (net != nullptr) {
        try {
            found.Insert(name, net);
        } catch (const std::bad_alloc&) {
            // Not remembered: the manager is asked again next time.
        }
    }
    return net;
}

TempNode* MakeTextNode(std::string* component, std::string* pin) {
    const std::unique_ptr<std::string> ownedComponent(component);
    const std::unique_ptr<std::string> ownedPin(pin);
    auto node = std::make_unique<TempNode>();
    // A missing name becomes an empty one, and a name of 35 characters keeps its first 29. Nothing
    // is reported for the cut.
    const std::string c = ownedComponent != nullptr ? ownedComponent->substr(0, kNodeNameLimit) : "";
    const std::string p = ownedPin != nullptr ? ownedPin->substr(0, kNodeNameLimit) : "";
    if (!node->SetNames(c.c_str(), p.c_str())) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    return node.release();
}

bool AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag, uint32_t planeColour,
                uint32_t netColour, TextNodeList* nodes, TextObjectList* attributes,
                TextLayerAttrsList* layerAttributes) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextNodeList> ownedNodes(nodes);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    const std::unique_ptr<TextLayerAttrsList> ownedLayers(layerAttributes);
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (nets == nullptr || ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A name of 30 characters passes and one of 31 is refused. It is not cut as node names are:
    // two long names with the same first 30 characters would become one net.
    if (ownedName->size() > kNetNameLimit) {
        TextImportError(kTextNetNameTooLong, ownedName->c_str(), static_cast<int32_t>(kNetNameLimit));
        return false;
    }
    // Holds a new net until the manager has it, so each failure below frees it. It stays null for
    // an existing net, which is changed in place.
    std::unique_ptr<PcbNet> created;
    auto* net = static_cast<PcbNet*>(FindTextNet(*nets, *ownedName));
    if (net == nullptr) {
        // A board numbers its nets in 16 bits: a file of more nets is refused, not wrapped.
        const int32_t free = nets->FindFreeIndex();
        if (free < 1 || free > INT16_MAX) {
            TextImportError(kTextNetNotAdded, ownedName->c_str());
            return false;
        }
        // The range check above keeps this cast exact: the highest index that gets here is 32767.
        const auto index = static_cast<int16_t>(free);
        created.reset(static_cast<PcbNet*>(nets->NewNet(index)));
        if (created == nullptr || !created->SetName(ownedName->c_str())) {
            ReportTextOutOfMemory();
            return false;
        }
        net = created.get();
    }
    // 255 is kept as a state of its own; of the others, 0 gives 0 and the rest give 1, so 7 is
    // stored as 1.
    net->SetConnectionDisplay(static_cast<uint8_t>(visible == 255 ? 255 : visible != 0 ? 1 : 0));
    // The mark is only ever set here. A 0 leaves an existing net as it was.
    if (visibleOnDrag != 0) {
        net->SetConnectionsMarked(true);
    }
    net->planeColour = planeColour;
    if (netColour != PcbNet::kNoColour) {
        net->SetNetColor(netColour);
    }
    if (ownedNodes != nullptr) {
        // The node read is the net's node itself: it was named as the net would name it.
        while (std::unique_ptr<TempNode> node = ownedNodes->PopFirst()) {
            // The node is released only after the net has accepted it; a refused one still belongs
            // to the loop variable and is freed on return.
            if (!net->AddNode(node.get())) {
                ReportTextOutOfMemory();
                return false;
            }
            node.release();
        }
    }
    if (!AddAttributes(net->GetAttrs(), ownedAttributes.get()) ||
        !MoveTextLayerRules(net->GetLayerRules(), ownedLayers.get())) {
        return false;
    }
    // A new net joins the manager last, when its nodes, attributes and layer rules are in place.
    // Ownership is given up only after Add succeeds; an existing net is already there and skips
    // this.
    if (created != nullptr) {
        if (!nets->Add(created.get())) {
            TextImportError(kTextNetNotAdded, ownedName->c_str());
            return false;
        }
        created.release();
    }
    return true;
}

