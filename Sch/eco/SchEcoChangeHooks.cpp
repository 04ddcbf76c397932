// The schematic objects' change reports, recorded by the current design's manager.
#include "Sch/eco/SchEcoChangeHooks.h"

#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/VariantsMgr.h"

// Forwards change reports to the change manager of whichever design is current at the moment of
// the call. Eco looks the manager up afresh each time, so no pointer outlives a design switch.
// Without a manager the reports that return bool answer true, since having nothing to record does
// not count as a failure, while the void ones do nothing.
EcoMgr* SchEcoChangeHooks::Eco() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

// Unlike the record calls, this answers false without a manager, so a caller that asks first can
// skip its report.
bool SchEcoChangeHooks::IsRecording() {
    EcoMgr* eco = Eco();
    return eco != nullptr && eco->IsRecording();
}

void SchEcoChangeHooks::SetRecording(bool on) {
    if (EcoMgr* eco = Eco()) {
        eco->SetRecording(on);
    }
}

bool SchEcoChangeHooks::RecordPinRemoved(const char* net, const char* component, const char* pin) {
    EcoMgr* eco = Eco();
    return eco == nullptr || eco->RecordNetNodeDelete(net, component, pin, true);
}

bool SchEcoChangeHooks::RecordPinAdded(const char* net, const char* component, const char* pin) {
    EcoMgr* eco = Eco();
    return eco == nullptr || eco->RecordNetNodeAdd(net, component, pin, true);
}

bool SchEcoChangeHooks::RecordComponentRenamed(const char* oldName, const char* newName) {
    EcoMgr* eco = Eco();
    return eco == nullptr || eco->RecordWasIs(oldName, newName, true);
}

// The manager takes the attribute by address and the flag as a bool, so any nonzero flag counts as
// true.
void SchEcoChangeHooks::RecordAttributeAdded(const char* component, const Attr& attr,
                                             int32_t flag) {
    if (EcoMgr* eco = Eco()) {
        eco->RecordCompAttrAdd(component, &attr, flag != 0);
    }
}

void SchEcoChangeHooks::RecordAttributeModified(const char* component, const Attr& attr,
                                                const char* oldValue, int32_t flag) {
    if (EcoMgr* eco = Eco()) {
        eco->RecordCompAttrModify(component, &attr, flag != 0);
    }
}

void SchEcoChangeHooks::RecordAttributeDeleted(const char* component, const char* name,
                                               int32_t flag) {
    if (EcoMgr* eco = Eco()) {
        eco->RecordCompAttrDelete(component, name, flag != 0);
    }
}

// Goes to the variants manager, independent of the change manager and of its recording state. A
// null or empty refDes is dropped before an AString is built from it.
void SchEcoChangeHooks::UpdateVariants(const char* refDes) {
    VariantsMgr* variants = CurrentDesign != nullptr ? CurrentDesign->GetVariantsMgr() : nullptr;
    if (variants != nullptr && refDes != nullptr && *refDes != '\0') {
        variants->OnCompDelete(AString(refDes));
    }
}
