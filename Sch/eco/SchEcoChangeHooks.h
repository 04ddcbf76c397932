// What the schematic objects report of their changes, handed to the current design's
// engineering-change manager.
#pragma once

#include "Sch/objects/SchObjectHooks.h"

class EcoMgr;

class SchEcoChangeHooks : public SchChangeHooks {
public:
    bool IsRecording() override;
    void SetRecording(bool on) override;
    bool RecordPinRemoved(const char* net, const char* component, const char* pin) override;
    bool RecordPinAdded(const char* net, const char* component, const char* pin) override;
    bool RecordComponentRenamed(const char* oldName, const char* newName) override;
    void RecordAttributeAdded(const char* component, const Attr& attr, int32_t flag) override;
    void RecordAttributeModified(const char* component, const Attr& attr, const char* oldValue,
                                 int32_t flag) override;
    void RecordAttributeDeleted(const char* component, const char* name, int32_t flag) override;
    // A component whose last symbol left the design leaves every variant of the design's
    // variants manager.
    void UpdateVariants(const char* refDes) override;

private:
    // The current design's manager; null when there is none.
    static EcoMgr* Eco();
};
