// Net classes and class-to-class rules: the text design form.
#include <string>

#include "cmn/database/Design.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// The owner's per-layer rules, one "(LAYERATTRS" per layer; nothing when it keeps none.
bool WriteLayerRulesAscii(ReportWriter* writer, const void* owner) {
    const LayerRulesMgr* rules = GetNetClassHooks().GetLayerRules(owner);
    // An owner without layer rules counts as a success, so the callers can chain this call with &&
    // and still go on to close their block.
    return rules == nullptr || rules->WriteAscii(writer);
}

}  // namespace

// Writes the block in a fixed order: class name, one name line per member net, the class's own
// attributes, its layer rules, then the closing. The first write that fails ends the method with
// false, leaving the block unclosed.
bool NetClass::WriteAscii(ReportWriter* writer) {
    if (writer == nullptr || !BeginTextBlock(writer, "(NETCLASS", TextQuoted(GetNameString()))) {
        return false;
    }
    NetMgr* nets = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    for (const int16_t index : nets_) {
        // The index is signed, so the range is checked before the cast: -1 would otherwise become
        // 65535 and be looked up as a real slot. Zero counts only when the net manager allows it.
        const bool valid = nets != nullptr && (index > 0 || (index == 0 && nets->AllowsIndexZero()));
        const SetObj* net = valid ? nets->GetByIndex(static_cast<uint16_t>(index)) : nullptr;
        // A member the board lost has no name to stand under.
        if (net == nullptr) {
            continue;
        }
        if (!WriteTextStringClause(writer, "(NETNAMEREF", net->GetNameString()) ||
            !writer->WriteText("\n")) {
            return false;
        }
    }
    return attrs_.WriteAscii(writer, nullptr) && WriteLayerRulesAscii(writer, this) &&
           EndTextBlock(writer);
}

// An entry with a class that cannot be found is skipped without failing the whole write. Both
// names use the same keyword, the class with the lower index first.
bool NetClassMgr::WriteClassToClassAscii(ReportWriter* writer) {
    if (writer == nullptr) {
        return false;
    }
    for (const ClassToClassEntry& entry : entries_) {
        auto byIndex = [this](int32_t index) -> const SetObj* {
            return index > 0 || (index == 0 && AllowsIndexZero())
                       ? GetByIndex(static_cast<uint16_t>(index))
                       : nullptr;
        };
        const SetObj* lower = byIndex(entry.lowerClass);
        const SetObj* higher = byIndex(entry.higherClass);
        if (lower == nullptr || higher == nullptr) {
            continue;
        }
        // The || chain stops at the first failed write. The layer rules are looked up by the
        // address of the entry's attribute list, which serves as their owner key.
        if (!BeginTextBlock(writer, "(CLASSTOCLASSRULES", "") ||
            !WriteTextStringClause(writer, "(CLASSNAMEREF", lower->GetNameString()) ||
            !WriteTextStringClause(writer, "(CLASSNAMEREF", higher->GetNameString()) ||
            !writer->WriteText("\n") || !entry.attrs->WriteAscii(writer, nullptr) ||
            !WriteLayerRulesAscii(writer, entry.attrs.get()) || !EndTextBlock(writer)) {
            return false;
        }
    }
    return true;
}
