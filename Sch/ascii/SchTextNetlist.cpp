// The netlist of a schematic read from a text design file.
#define ZASSERT_SOURCE "Sch/SchTextNetlist"
#include "Sch/ascii/SchTextNetlist.h"

#include <memory>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "etc/Cmponent.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextClassRuleBuilder.h"
#include "etc/ascii/TextLayerRulesBuilder.h"
#include "etc/ascii/TextNetClassBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"

namespace {

// Gives the attribute's name cut to at most kSchTextMessageAttrName characters, for use in a
// message; the attribute keeps its full name.
std::string MessageName(const Attr& attr) {
    return attr.GetName().substr(0, kSchTextMessageAttrName);
}

// Null when no design is current; the builders below check for it before they touch the netlist
// and end the read with false.
SchNetMgr* Netlist() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSchNetMgr() : nullptr;
}

// The attached pattern as PATTERNNAME gives it: an empty name takes the pattern off, another
// renames the one there or attaches one of no pads.
void ApplyPatternName(CmpInst& instance, const std::string& name) {
    // The map tested here is the one the instance got from its definition, so this must run after
    // the definition is copied. With no map there is nothing to take off, and an empty name then
    // does nothing.
    if (name.empty()) {
        if (instance.GetActivePadPinMap() != nullptr) {
            instance.SetPadPinMap(nullptr, 0);
        }
        return;
    }
    // A name the map refuses (too long) leaves the pattern as the definition gave it.
    if (instance.GetActivePadPinMap() != nullptr) {
        instance.SetAttachedPatternName(name.c_str());
    } else {
        instance.AttachPattern(name.c_str(), 0);
    }
}

// The net's nodes, attributes and per-layer rules; false with the error logged.
bool FillNet(SchNet& net, TextNodeList* nodes, TextObjectList* attributes,
             TextLayerAttrsList* layers) {
    // A node is released only after the net has accepted it, so a refused one is still deleted
    // here, and exactly once. The nodes go in as placeholders; the finishing pass resolves them
    // once the whole file is read.
    if (nodes != nullptr) {
        while (std::unique_ptr<TempNode> node = nodes->PopFirst()) {
            if (!net.AddPlaceholderNode(node.get())) {
                ReportTextOutOfMemory();
                return false;
            }
            node.release();
        }
    }
    if (attributes != nullptr) {
        // Attributes already there stay, also those of the same name.
        while (std::unique_ptr<DrawObj> item = attributes->PopFirst()) {
            // Only attributes are handed on to the net; an object of another kind stays with the
            // local pointer and is deleted at the end of its turn.
            if (item->GetKind() == ObjKind::kAttr) {
                net.GetAttrs().Add(static_cast<Attr*>(item.release()));
            }
        }
    }
    return MoveTextLayerRules(net.GetLayerRules(), layers);
}

}  // namespace

// Builds one placed component: the definition found under compRef is copied, then given its own
// id, name, source name, pattern and attributes, and filed in the netlist last. Takes every
// argument. A false answer before the filing deletes the half-built instance, so the netlist never
// holds one.
bool BuildCompInstance(std::string* name, std::string* compRef, std::string* originalName,
                       std::string* compValue, std::string* patternName,
                       TextObjectList* attributes) {
    // Ownership is taken before the first check, so every early return below frees all the texts
    // and the list.
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedRef(compRef);
    // The instance's own ORIGINALNAME is read and not used: the definition's is.
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    const std::unique_ptr<std::string> ownedValue(compValue);
    const std::unique_ptr<std::string> ownedPattern(patternName);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    SchNetMgr* nets = Netlist();
    if (nets == nullptr || ownedName == nullptr || ownedRef == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto instance = std::make_unique<CmpInst>();
    if (!instance->InitPartFlags()) {
        ReportTextOutOfMemory();
        return false;
    }
    // A table that was never made counts the same as a name not in it: both give the unknown
    // component error.
    TextImportTables& tables = TheTextImport().tables;
    const Cmponent* definition = tables.componentDefinitions != nullptr
                                     ? tables.componentDefinitions->Find(*ownedRef)
                                     : nullptr;
    if (definition == nullptr) {
        TextImportError(kSchTextUnknownComponent, ownedRef->c_str());
        return false;
    }
    if (!definition->CopyTo(*instance)) {
        ReportTextOutOfMemory();
        return false;
    }
    const int32_t id = nets->FindFreeComponentId();
    // The index is 16 bits wide: 32767 is the last id accepted, while 32768 would turn into -32768
    // in the cast below.
    if (id < 1 || id > INT16_MAX) {
        TextImportError(kSchTextComponentRefused, ownedName->substr(0, Cmponent::kMaxName).c_str());
        return false;
    }
    instance->SetIndex(static_cast<int16_t>(id));
    if (!instance->SetName(ownedName->c_str())) {
        TextImportError(kSchTextComponentRefused, ownedName->substr(0, Cmponent::kMaxName).c_str());
        return false;
    }
    // A second table, searched with the same compRef, gives the source name as the second text of
    // its pair. The definition alone is not enough: without this entry the instance is refused
    // too.
    const TextNamePair* source =
        tables.componentNames != nullptr ? tables.componentNames->Find(*ownedRef) : nullptr;
    if (source == nullptr) {
        TextImportError(kSchTextUnknownComponent, ownedRef->c_str());
        return false;
    }
    instance->SetOriginalName(source->second.substr(0, kSchTextTypeNameLimit).c_str());
    // The value is not set on the instance but kept in the import's table, under the instance's
    // name.
    if (ownedValue != nullptr) {
        auto* values = EnsureTextTable(tables.instanceValues);
        if (values == nullptr) {
            return false;
        }
        auto pair = std::make_unique<TextNamePair>();
        pair->first = *ownedName;
        pair->second = *ownedValue;
        if (!values->Insert(*ownedName, std::move(pair))) {
            ReportTextOutOfMemory();
            return false;
        }
    }
    // A null pattern and an empty one differ: null leaves the definition's pattern alone, while an
    // empty text takes it off.
    if (ownedPattern != nullptr) {
        ApplyPatternName(*instance, *ownedPattern);
    }
    if (ownedAttributes != nullptr) {
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() != ObjKind::kAttr) {
                continue;
            }
            auto* attr = static_cast<Attr*>(item.get());
            // On refusal the attribute is still owned here, so its name can be read for the
            // message before the next turn deletes it.
            if (!instance->AddAttr(attr)) {
                // The instance goes on without it.
                TextImportError(kSchTextAttrRefused, MessageName(*attr).c_str());
                continue;
            }
            item.release();
        }
    }
    // The netlist owns the instance only once this succeeds, hence the release after it and not
    // before.
    if (!nets->AddComponent(instance.get(), false, true, nullptr, true)) {
        TextImportError(kSchTextComponentRefused, ownedName->substr(0, Cmponent::kMaxName).c_str());
        return false;
    }
    instance.release();
    return true;
}

// Adds to the net of this name if there is one, otherwise creates it, so a net given in two pieces
// gathers the nodes of both. The three unnamed numbers are not used. Takes the name and the lists.
bool BuildNet(std::string* name, int32_t visible, int32_t, int32_t, int32_t,
              TextNodeList* nodes, TextObjectList* attributes,
              TextLayerAttrsList* layerAttributes) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextNodeList> ownedNodes(nodes);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    const std::unique_ptr<TextLayerAttrsList> ownedLayers(layerAttributes);
    SchNetMgr* nets = Netlist();
    if (nets == nullptr || ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A name of exactly the limit passes; one character more is refused.
    if (ownedName->size() > kSchTextNetNameLimit) {
        TextImportError(kSchTextNetNameTooLong, ownedName->c_str(),
                        static_cast<int32_t>(kSchTextNetNameLimit));
        return false;
    }
    // Holds a net only when this call made it. An existing net belongs to the netlist and is
    // reached through the plain pointer alone, so it is never deleted here.
    std::unique_ptr<SchNet> created;
    auto* net = static_cast<SchNet*>(nets->FindNet(ownedName->c_str()));
    if (net == nullptr) {
        // Net ids are 16 bits: a file of more nets is refused, not wrapped.
        const int32_t free = nets->FindFreeIndex();
        if (free < 1 || free > INT16_MAX) {
            TextImportError(kSchTextNetRefused, ownedName->c_str());
            return false;
        }
        created.reset(static_cast<SchNet*>(nets->NewNet(static_cast<int16_t>(free))));
        if (created == nullptr || !created->SetName(ownedName->c_str())) {
            ReportTextOutOfMemory();
            return false;
        }
        net = created.get();
    }
    // Only a warning: the flag is not stored, and the net is built like any other.
    if (visible == 0) {
        TextImportWarning(kSchTextNetHidden, ownedName->c_str());
    }
    // A new net is filled before it is filed, so a failure here deletes it along with what it
    // took. An existing net keeps what was added before the failure.
    if (!FillNet(*net, ownedNodes.get(), ownedAttributes.get(), ownedLayers.get())) {
        return false;
    }
    if (created != nullptr) {
        if (!nets->Add(created.get())) {
            TextImportError(kSchTextNetRefused, ownedName->c_str());
            return false;
        }
        created.release();
    }
    return true;
}

// Passes its arguments straight on and returns the shared builder's answer; the only schematic
// part is the function given for storing the per-layer rules.
bool BuildNetClass(std::string* name, TextStringList* netNames, TextObjectList* attributes,
                   TextLayerAttrsList* layerAttributes) {
    // The class's per-layer rules live with the class hooks, keyed by the class.
    return AddTextNetClass(name, netNames, attributes, layerAttributes, AddTextLayerRules);
}

bool BuildClassToClassRule(std::string* firstClass, std::string* secondClass,
                           TextObjectList* attributes, TextLayerAttrsList* layerAttributes) {
    // The entries' per-layer rules live with the class hooks, keyed by the entry's attributes.
    return AddTextClassToClassRule(firstClass, secondClass, attributes, layerAttributes,
                                   AddTextLayerRules);
}
