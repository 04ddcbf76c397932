// The engineering-change manager of a design: the one place through which changes are
// reported. Recording announces each change to the design's observers; ECO logging also keeps
// a separate copy of it in the ECO list, from which the change-order file is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cmn/database/EcoEvent.h"
#include "cmn/database/SetMgr.h"
#include "cmn/util/MorvelSList.h"

class Design;
class FileObj;
class VariantsMgr;

namespace plat {
class Window;
}

// What the manager and its events ask of the main frame and the net manager. The application
// installs the real ones; the defaults stand for a program with its main window and no undo
// group open.
class EcoHooks {
public:
    virtual ~EcoHooks() = default;
    virtual bool HasMainWindow() { return true; }
    virtual const plat::Window* GetMainWindow() { return nullptr; }
    // Registers an ECO-add (kind 0) or ECO-delete (kind 1) undo step holding the entry with the
    // design's net manager; true at once while its undo group is not open.
    virtual bool RegisterEcoUndo(Design* design, int32_t kind, EcoEvent* entry) { return true; }
    // Copies the design's net of that name with its index and nodes; false when none.
    virtual bool CopyNet(Design* design, const char* name, EcoNetCopy* out) { return false; }
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
EcoHooks* SetEcoHooks(EcoHooks* hooks);
EcoHooks& GetEcoHooks();

class EcoMgr {
public:
    static constexpr int32_t kKeywordCount = 45;
    static constexpr int32_t kFileNameSize = 260;
    static constexpr uint8_t kLoggingRecord = 61;
    // Resource string naming the change file.
    static constexpr uint32_t kChangeFileNameId = 2375;
    // Warning shown before logging is switched off with entries pending.
    static constexpr uint32_t kLoggingOffWarning = 5209;

    // The design whose observers hear the changes; null means the current design.
    explicit EcoMgr(Design* design = nullptr);
    virtual ~EcoMgr();
    EcoMgr(const EcoMgr&) = delete;
    EcoMgr& operator=(const EcoMgr&) = delete;

    // Fills the keyword set with the 45 upper-cased keyword texts; cleared again and false
    // when one cannot be loaded or added.
    bool InitKeywords();
    // The resource string id of a keyword code 0 to 44; 0 for another code.
    static uint32_t KeywordStringId(int32_t code);
    SetMgr& GetKeywords() { return keywords; }

    bool IsRecording() const { return recording != 0; }
    bool IsLogging() const { return logging != 0; }
    void SetRecording(bool flag);
    // With ask, switching off with entries pending asks first; No keeps logging on (false).
    bool SetLogging(bool flag, bool ask);
    bool HasPendingEcos() const;
    void DeleteAllEcos();
    // Reads the ECO record (type 61, the logging flag) and applies it, asking.
    bool ReadLoggingRecord(FileObj* stream);
    // Undo and redo of ECO steps: the entry goes back at the tail, or out of the list without
    // being deleted (false when it was not there).
    bool AppendEco(EcoEvent* entry);
    bool RemoveEco(EcoEvent* entry);
    // The entries in recording order.
    std::vector<EcoEvent*> GetEcos() const;

    // --- record operations: true when there was nothing to do or it was done ---
    virtual bool RecordWasIs(const char* oldRefDes, const char* newRefDes, bool undo);
    bool RecordNetRename(const char* oldName, const char* newName, bool undo);
    bool RecordNetAdd(const char* net, bool undo);
    bool RecordNetDelete(const char* net, bool undo);
    virtual bool RecordNetNodeAdd(const char* net, const char* component, const char* pin,
                                  bool undo);
    virtual bool RecordNetNodeDelete(const char* net, const char* component, const char* pin,
                                     bool undo);
    bool RecordNetSplit(const char* net, const std::vector<AString>& newNets, bool undo);
    bool RecordCompAdd(const char* type, const char* refDes, const char* value, bool undo);
    bool RecordCompDelete(const char* refDes, bool undo);
    bool RecordCompReplace(const char* refDes, const char* oldType, const char* newType, bool undo);
    virtual bool RecordDesignAttrAdd(const Attr* attr, bool undo);
    virtual bool RecordDesignAttrModify(const Attr* attr, bool undo);
    virtual bool RecordDesignAttrDelete(const char* attrName, bool undo);
    virtual bool RecordCompAttrAdd(const char* refDes, const Attr* attr, bool undo);
    virtual bool RecordCompAttrModify(const char* refDes, const Attr* attr, bool undo);
    virtual bool RecordCompAttrDelete(const char* refDes, const char* attrName, bool undo);
    bool RecordNetAttrAdd(const char* net, const Attr* attr, bool undo);
    bool RecordNetAttrModify(const char* net, const Attr* attr, bool undo);
    bool RecordNetAttrDelete(const char* net, const char* attrName, bool undo);
    bool RecordNetClassAdd(const char* className, bool undo);
    bool RecordNetClassDelete(const char* className, bool undo);
    bool RecordNetClassRename(const char* oldName, const char* newName, bool undo);
    bool RecordNetClassAttrAdd(const char* className, const Attr* attr, bool undo);
    bool RecordNetClassAttrModify(const char* className, const Attr* attr, bool undo);
    bool RecordNetClassAttrDelete(const char* className, const char* attrName, bool undo);
    bool RecordNetClassNetAdd(const char* className, const char* net, bool undo);
    bool RecordNetClassNetDelete(const char* className, const char* net, bool undo);
    bool RecordClassToClassAdd(const char* first, const char* second, bool undo);
    bool RecordClassToClassDelete(const char* first, const char* second, bool undo);
    bool RecordClassToClassAttrAdd(const char* first, const char* second, const Attr* attr,
                                   bool undo);
    bool RecordClassToClassAttrModify(const char* first, const char* second, const Attr* attr,
                                      bool undo);
    bool RecordClassToClassAttrDelete(const char* first, const char* second, const char* attrName,
                                      bool undo);
    // Ready-made events: posted while recording (the observer manager takes them), else they
    // stay the caller's; clones are logged while both switches are on.
    bool RecordEvents(const std::vector<EcoEvent*>& events);

    // Variant changes by name, made by the design's variants manager: 1 when it made the
    // change, 0 when it refused or the design has none. Null texts are internal failures.
    virtual int32_t AddVariant(const char* name);
    virtual int32_t DeleteVariant(const char* name);
    virtual int32_t RenameVariant(const char* oldName, const char* newName);
    virtual int32_t SetVariantDescription(const char* name, const char* description);
    virtual int32_t IncludeVariantComponent(const char* variant, const char* refDes);
    virtual int32_t ExcludeVariantComponent(const char* variant, const char* refDes);
    virtual int32_t SetVariantComponentAttr(const char* variant, const char* refDes,
                                            const char* attrName, const char* value);

    // --- apply operations: each performs one change order, given by names ---
    // Net, component and attribute changes depend on the kind of design; the board's manager
    // carries them out. This manager applies none of them (false).
    virtual bool ApplyWasIs(const char* oldRefDes, const char* newRefDes) { return false; }
    // Two part names (reference, ':' and part designator); two references with a pin of each.
    virtual bool ApplyGateSwap(const char* partA, const char* partB) { return false; }
    virtual bool ApplyPinSwap(const char* refDesA, const char* pinA, const char* refDesB,
                              const char* pinB) {
        return false;
    }
    virtual bool ApplyNetRename(const char* oldName, const char* newName) { return false; }
    virtual bool ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) {
        return false;
    }
    virtual bool ApplyCompDelete(const char* refDes) { return false; }
    virtual bool ApplyCompReplace(const char* refDes, const char* oldName, const char* newName) {
        return false;
    }
    virtual bool ApplyCompAttrAdd(const char* refDes, const char* attrName, const char* value,
                                  const char* extra1, const char* units, const char* extra2) {
        return false;
    }
    virtual bool ApplyCompAttrModify(const char* refDes, const char* attrName, const char* value,
                                     const char* extra1, const char* units, const char* extra2) {
        return false;
    }
    virtual bool ApplyCompAttrDelete(const char* refDes, const char* attrName) { return false; }
    // An attribute of one placed part, named by its part name.
    virtual bool ApplyPartAttrDelete(const char* part, const char* attrName) { return false; }
    virtual bool ApplyPartAttrAdd(const char* part, const char* attrName, const char* value) {
        return false;
    }
    virtual bool ApplyPartAttrModify(const char* part, const char* attrName, const char* value) {
        return false;
    }
    virtual bool ApplyNetAdd(const char* net) { return false; }
    virtual bool ApplyNetDelete(const char* net) { return false; }
    virtual bool ApplyNetNodeAdd(const char* net, const char* refDes, const char* pin) {
        return false;
    }
    virtual bool ApplyNetNodeDelete(const char* net, const char* refDes, const char* pin) {
        return false;
    }
    virtual bool ApplyNetMerge(const char* goes, const char* stays) { return false; }
    virtual bool ApplyNetSplit(const char* net, const char* newName,
                               const std::vector<std::string>& nodes) {
        return false;
    }
    virtual bool ApplyNetAttrAdd(const char* net, const char* attrName, const char* value,
                                 const char* extra1, const char* units, const char* extra2) {
        return false;
    }
    virtual bool ApplyNetAttrModify(const char* net, const char* attrName, const char* value,
                                    const char* extra1, const char* units, const char* extra2) {
        return false;
    }
    virtual bool ApplyNetAttrDelete(const char* net, const char* attrName) { return false; }

    // Net classes and class-to-class rules: 0 when done, else the refusal's code. The three
    // further texts (first extra text, units name, second extra text) are given together or
    // not at all.
    int32_t ApplyNetClassAdd(const char* name);
    int32_t ApplyNetClassDelete(const char* name);
    int32_t ApplyNetClassRename(const char* oldName, const char* newName);
    int32_t ApplyNetClassAttrAdd(const char* name, const char* attrName, const char* value,
                                 const char* extra1 = nullptr, const char* units = nullptr,
                                 const char* extra2 = nullptr);
    int32_t ApplyNetClassAttrModify(const char* name, const char* attrName, const char* value,
                                    const char* extra1 = nullptr, const char* units = nullptr,
                                    const char* extra2 = nullptr);
    int32_t ApplyNetClassAttrDelete(const char* name, const char* attrName);
    int32_t ApplyNetClassNetAdd(const char* name, const char* net);
    int32_t ApplyNetClassNetDelete(const char* name, const char* net);
    int32_t ApplyClassToClassAdd(const char* first, const char* second);
    int32_t ApplyClassToClassDelete(const char* first, const char* second);
    int32_t ApplyClassToClassAttrAdd(const char* first, const char* second, const char* attrName,
                                     const char* value, const char* extra1 = nullptr,
                                     const char* units = nullptr, const char* extra2 = nullptr);
    int32_t ApplyClassToClassAttrModify(const char* first, const char* second,
                                        const char* attrName, const char* value,
                                        const char* extra1 = nullptr, const char* units = nullptr,
                                        const char* extra2 = nullptr);
    int32_t ApplyClassToClassAttrDelete(const char* first, const char* second,
                                        const char* attrName);
    // Variants: 1 when done, 0 otherwise (also without a variants manager).
    int32_t ApplyVariantAdd(const char* name) { return AddVariant(name); }
    int32_t ApplyVariantDelete(const char* name) { return DeleteVariant(name); }
    int32_t ApplyVariantRename(const char* oldName, const char* newName) {
        return RenameVariant(oldName, newName);
    }
    int32_t ApplyVariantDescription(const char* name, const char* text) {
        return SetVariantDescription(name, text);
    }
    int32_t ApplyVariantComponentInclude(const char* variant, const char* refDes) {
        return IncludeVariantComponent(variant, refDes);
    }
    int32_t ApplyVariantComponentExclude(const char* variant, const char* refDes) {
        return ExcludeVariantComponent(variant, refDes);
    }
    int32_t ApplyVariantComponentAttr(const char* variant, const char* refDes,
                                      const char* attrName, const char* value) {
        return SetVariantComponentAttr(variant, refDes, attrName, value);
    }

    virtual bool IsBoardManager() const { return false; }
    virtual bool GetLibraryLoadFlag() const { return false; }
    virtual void SetLibraryLoadFlag(bool flag) {}

    // Writes every entry to a new change file of this program, created in the temporary
    // folder with a unique name and mode 0600; the name is kept for the destructor, which
    // removes that file and no other. False when it cannot be created or written.
    bool WriteEcoFile();
    // Empty until the change file has been created.
    const char* GetEcoFileName() const { return ecoFileName; }

protected:
    Design* GetDesign() const;
    // The design's variants manager when every text is given; null otherwise.
    VariantsMgr* VariantsFor(std::initializer_list<const char*> texts) const;
    // Hands the event to the design's observer manager, which takes it over.
    void Post(DesignChangeEvent* event);
    // The design's rules manager hears of a rule that an applied change added, changed (its
    // former value given as a copy) or took out; the attribute that was taken out is deleted.
    void RuleAdded(const Attr* attr);
    void RuleChanged(const Attr& before, const Attr* attr);
    void RuleRemoved(Attr* taken);
    // The shared steps of every record operation; fill initialises one new event.
    template <typename E, typename Fill>
    bool Record(bool undo, Fill fill);
    bool RecordAttr(int32_t kind, int32_t ownerKind, const char* owner, const Attr* attr,
                    bool undo);

    MorvelSList ecoList;
    uint8_t recording = 0;
    uint8_t logging = 0;
    SetMgr keywords;
    char ecoFileName[kFileNameSize] = {};

private:
    void RemoveOwnChangeFile();

    Design* design_;
    // Identity of the change file this manager created, so that only it is removed.
    bool createdFile_ = false;
    uint64_t createdDevice_ = 0;
    uint64_t createdInode_ = 0;
};

// Change recording switched off for an internal exchange of objects, and put back as it was at
// the end of the scope; nothing without a manager.
class EcoRecordingPause {
public:
    explicit EcoRecordingPause(EcoMgr* eco) : eco_(eco), was_(eco != nullptr && eco->IsRecording()) {
        if (eco_ != nullptr) {
            eco_->SetRecording(false);
        }
    }
    ~EcoRecordingPause() {
        if (eco_ != nullptr) {
            eco_->SetRecording(was_);
        }
    }
    EcoRecordingPause(const EcoRecordingPause&) = delete;
    EcoRecordingPause& operator=(const EcoRecordingPause&) = delete;

private:
    EcoMgr* eco_;
    bool was_;
};
