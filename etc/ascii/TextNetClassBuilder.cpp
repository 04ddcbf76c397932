// The net classes of a text design file's netlist.
#define ZASSERT_SOURCE "Pcb/AsciiNets"
#include "etc/ascii/TextNetClassBuilder.h"

#include <cstdint>
#include <memory>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"

bool AddTextNetClass(std::string* name, TextStringList* netNames, TextObjectList* attributes,
                     TextLayerAttrsList* layerAttributes, TextLayerRulesAdder layerRules) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextStringList> ownedNets(netNames);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    const std::unique_ptr<TextLayerAttrsList> ownedLayers(layerAttributes);
    Design* design = CurrentDesign;
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    if (nets == nullptr || classes == nullptr || ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (classes->FindByName(ownedName->c_str()) != nullptr) {
        TextImportWarning(kTextDuplicateClass, ownedName->c_str());
        return true;
    }
    const int32_t freeClass = classes->FindFreeIndex();
    if (freeClass < 1 || freeClass > INT16_MAX) {
        TextImportError(kTextClassNotAdded, ownedName->c_str());
        return false;
    }
    auto netClass = std::make_unique<NetClass>(static_cast<int16_t>(freeClass));
    if (!netClass->SetName(ownedName->c_str())) {
        TextImportError(kTextClassNameRefused, ownedName->c_str(), 30);
        return false;
    }
    if (!classes->Add(netClass.get())) {
        TextImportError(kTextClassNotAdded, ownedName->c_str());
        return false;
    }
    NetClass* added = netClass.release();
    if (ownedNets != nullptr) {
        while (std::unique_ptr<std::string> netName = ownedNets->PopFirst()) {
            Net* net = nets->FindNet(netName->c_str());
            if (net == nullptr) {
                TextImportWarning(kTextUnknownClassNet, ownedName->c_str(), netName->c_str());
            } else if (net->GetClassIndex() != 0) {
                // A net belongs to one class: the first that names it keeps it.
                TextImportWarning(kTextNetInTwoClasses, netName->c_str(), ownedName->c_str());
            } else {
                added->AddNet(net->GetIndex());
            }
        }
    }
    if (ownedAttributes != nullptr) {
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() == ObjKind::kAttr) {
                added->AddAttr(static_cast<Attr*>(item.release()));
            }
        }
    }
    // The class's per-layer rules live with the class hooks' owner.
    return layerRules == nullptr || layerRules(added, ownedLayers.get());
}
