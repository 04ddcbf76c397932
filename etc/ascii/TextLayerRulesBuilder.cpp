// The per-layer rules of a text design file.
#include "etc/ascii/TextLayerRulesBuilder.h"

#include <memory>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "etc/ascii/TextImportState.h"

namespace {

// Names in messages are cut to this.
constexpr size_t kAttrNameLimit = 21;

}  // namespace

bool MoveTextLayerRules(LayerRulesMgr& target, TextLayerAttrsList* layers) {
    if (layers == nullptr) {
        return true;
    }
    while (std::unique_ptr<TextLayerAttrs> entry = layers->PopFirst()) {
        if (entry->layer.empty() || entry->attributes == nullptr) {
            continue;
        }
        while (std::unique_ptr<DrawObj> item = entry->attributes->PopFirst()) {
            if (item->GetKind() != ObjKind::kAttr) {
                continue;
            }
            auto* attr = static_cast<Attr*>(item.get());
            const std::string name = attr->GetName().substr(0, kAttrNameLimit);
            if (!target.SetRule(entry->layer.c_str(), attr)) {
                TextImportError(kTextAttrRefused, name.c_str());
                return false;
            }
            item.release();
        }
    }
    return true;
}

bool AddTextLayerRules(const void* owner, TextLayerAttrsList* layers) {
    if (layers == nullptr || layers->Empty()) {
        return true;
    }
    LayerRulesMgr* rules = GetNetClassHooks().MakeLayerRules(owner);
    return rules == nullptr || MoveTextLayerRules(*rules, layers);
}
