// The engineering-change manager: the switches, the ECO list, the keyword set, the record
// operations and the change file.
#include "cmn/database/EcoMgr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Used whenever no other hooks are installed, so GetEcoHooks can return a reference without a null
// case.
EcoHooks defaultEcoHooks;
// Borrowed pointer: nothing here deletes it, so whoever installs hooks must keep them alive until
// they are replaced. Null selects defaultEcoHooks.
EcoHooks* ecoHooks = nullptr;

constexpr int32_t kKeywordBufferSize = 80;
constexpr int32_t kEcoAddUndo = 0;

// The change file's name from its resource string: its last path component, kept to
// letters, digits, '.', '_' and '-'.
std::string ChangeFileBase() {
    // Zero-filled, so the scans below stop at a terminator inside the buffer even when the string
    // loaded is shorter than it.
    char name[EcoMgr::kFileNameSize] = {};
    std::string base;
    if (LoadStringToBuffer(EcoMgr::kChangeFileNameId, name, sizeof name)) {
        const char* start = name;
        // Each separator moves start on, so the text after the last one wins: "C:\out\my eco.txt"
        // leaves "my eco.txt", which the filter below turns into "myeco.txt".
        for (const char* p = name; *p != '\0'; ++p) {
            if (*p == '/' || *p == '\\' || *p == ':') {
                start = p + 1;
            }
        }
        for (const char* p = start; *p != '\0'; ++p) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char can hold for bytes above 127.
            const unsigned char c = static_cast<unsigned char>(*p);
            if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
                base += static_cast<char>(c);
            }
        }
    }
    // Reached when the string did not load, when it ended in a separator, or when the filter
    // dropped every character. The caller therefore always has a usable stem to put its suffix on.
    if (base.empty() || base == "." || base == "..") {
        base = "eco";
    }
    return base;
}

}  // namespace

// Returns the raw previous pointer, which is null if the defaults were in force. A caller can hand
// that value straight back later to restore the earlier state.
EcoHooks* SetEcoHooks(EcoHooks* hooks) {
    EcoHooks* previous = ecoHooks;
    ecoHooks = hooks;
    return previous;
}

EcoHooks& GetEcoHooks() {
    return ecoHooks != nullptr ? *ecoHooks : defaultEcoHooks;
}

EcoMgr::EcoMgr(Design* design) : design_(design) {}

// Frees the pending entries, empties the keyword set if it was ever initialised, and removes the
// change file that this object created.
EcoMgr::~EcoMgr() {
    DeleteAllEcos();
    if (keywords.IsInitialised()) {
        keywords.Clear(false);
    }
    RemoveOwnChangeFile();
}

// The design given at construction wins. Without one, the global CurrentDesign is read afresh on
// each call, so the result can differ between calls and can be null; callers here check for that.
Design* EcoMgr::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

// --- variants ---

VariantsMgr* EcoMgr::VariantsFor(std::initializer_list<const char*> texts) const {
    // All texts are checked before the design is looked up, because the callers go on to build an
    // AString from each of them. They do so only after a non-null result, so a null text never
    // reaches a constructor. Empty strings pass.
    for (const char* text : texts) {
        if (text == nullptr) {
            ZASSERT_FAILED();
            return nullptr;
        }
    }
    const Design* design = GetDesign();
    return design != nullptr ? design->GetVariantsMgr() : nullptr;
}

// The variant wrappers share one pattern: VariantsFor checks the arguments and finds the manager,
// && skips the call when there is none, and the result is folded to 1 or 0. A null argument, a
// missing manager and a refusal by the manager all give the same 0.
int32_t EcoMgr::AddVariant(const char* name) {
    VariantsMgr* mgr = VariantsFor({name});
    return mgr != nullptr && mgr->CreateVariant(AString(name)) ? 1 : 0;
}

int32_t EcoMgr::DeleteVariant(const char* name) {
    VariantsMgr* mgr = VariantsFor({name});
    return mgr != nullptr && mgr->DeleteVariant(AString(name)) ? 1 : 0;
}

int32_t EcoMgr::RenameVariant(const char* oldName, const char* newName) {
    VariantsMgr* mgr = VariantsFor({oldName, newName});
    return mgr != nullptr && mgr->RenameVariant(AString(oldName), AString(newName)) ? 1 : 0;
}

int32_t EcoMgr::SetVariantDescription(const char* name, const char* description) {
    VariantsMgr* mgr = VariantsFor({name, description});
    return mgr != nullptr && mgr->SetVariantDescription(AString(name), AString(description)) ? 1
                                                                                              : 0;
}

int32_t EcoMgr::IncludeVariantComponent(const char* variant, const char* refDes) {
    VariantsMgr* mgr = VariantsFor({variant, refDes});
    return mgr != nullptr && mgr->IncludeComponent(AString(variant), AString(refDes)) ? 1 : 0;
}

int32_t EcoMgr::ExcludeVariantComponent(const char* variant, const char* refDes) {
    VariantsMgr* mgr = VariantsFor({variant, refDes});
    return mgr != nullptr && mgr->ExcludeComponent(AString(variant), AString(refDes)) ? 1 : 0;
}

int32_t EcoMgr::SetVariantComponentAttr(const char* variant, const char* refDes,
                                        const char* attrName, const char* value) {
    VariantsMgr* mgr = VariantsFor({variant, refDes, attrName, value});
    return mgr != nullptr && mgr->SetComponentAttrValue(AString(variant), AString(refDes),
                                                        AString(attrName), AString(value))
               ? 1
               : 0;
}

// --- keywords ---

uint32_t EcoMgr::KeywordStringId(int32_t code) {
    struct Range {
        int32_t firstCode;
        int32_t lastCode;
        uint32_t firstId;
    };
    // The ids do not follow the order of the codes: codes 3 to 5 map to 8077 to 8079, after the
    // 8070 to 8076 of codes 6 to 12. The ranges can't be merged into one subtraction for that
    // reason.
    static constexpr Range kRanges[] = {
        {0, 2, 8067}, {3, 5, 8077}, {6, 12, 8070}, {13, 24, 8080}, {25, 37, 8180}, {38, 44, 8560},
    };
    for (const Range& r : kRanges) {
        if (code >= r.firstCode && code <= r.lastCode) {
            return r.firstId + static_cast<uint32_t>(code - r.firstCode);
        }
    }
    return 0;
}

// Fills the set with one upper-cased name per code, each member carrying its code. It is all or
// nothing: the first code that fails to load, allocate, name or add clears the set and ends the
// call with false.
bool EcoMgr::InitKeywords() {
    if (!keywords.IsInitialised()) {
        keywords.Init(true);
    }
    for (int32_t code = 0; code < kKeywordCount; ++code) {
        char text[kKeywordBufferSize] = {};
        bool ok = LoadStringToBuffer(KeywordStringId(code), text, kKeywordBufferSize);
        if (ok) {
            // Names are stored in upper case, whatever the case of the resource text. The unsigned
            // char cast keeps std::toupper defined for bytes above 127.
            for (char* p = text; *p != '\0'; ++p) {
                *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
            }
            // The code is narrowed to int16_t, so kKeywordCount has to stay within that type's
            // range.
            auto* member = new (std::nothrow) SetObj(static_cast<int16_t>(code));
            ok = member != nullptr && member->SetName(text) && keywords.Add(member);
            // A member that could not be named or added still belongs to this function. Deleting
            // null is harmless, so a failed allocation needs no case of its own.
            if (!ok) {
                delete member;
            }
        }
        if (!ok) {
            keywords.Clear(false);
            return false;
        }
    }
    return true;
}

// --- switches and the list ---

void EcoMgr::SetRecording(bool flag) {
    ZASSERT(GetEcoHooks().HasMainWindow());
    recording = flag ? 1 : 0;
}

// Returns false only when the user answers No to the warning; the switch then keeps its value.
// Turning logging off leaves the entries in the list.
bool EcoMgr::SetLogging(bool flag, bool ask) {
    EcoHooks& hooks = GetEcoHooks();
    ZASSERT(hooks.HasMainWindow());
    // The question comes up only for a real change from on to off, with entries pending and a
    // caller that allows prompting. It must come before logging is assigned so that No can still
    // cancel.
    if (logging != 0 && !flag && HasPendingEcos() && ask) {
        if (WarningBox(kButtonsYesNo, kLoggingOffWarning, hooks.GetMainWindow()) == kAnswerNo) {
            return false;
        }
    }
    // Setting the value it already has counts as success but returns early, so the design is not
    // marked as modified for nothing.
    if ((logging != 0) == flag) {
        return true;
    }
    logging = flag ? 1 : 0;
    // The switch is stored with the design.
    if (Design* design = GetDesign()) {
        design->SetModified();
    }
    return true;
}

bool EcoMgr::HasPendingEcos() const {
    return ecoList.GetHead() != nullptr;
}

void EcoMgr::DeleteAllEcos() {
    // Popping before deleting means the list never holds a pointer to a freed entry. The list
    // stores void pointers, so the cast back to EcoEvent is needed for delete to work on a typed
    // object.
    while (void* item = ecoList.PopFirst()) {
        delete static_cast<EcoEvent*>(item);
    }
    ZASSERT(ecoList.GetHead() == nullptr);
}

bool EcoMgr::ReadLoggingRecord(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    uint8_t flag = 0;
    // The record header must match before the byte is read. If either step fails, the logging
    // switch stays as it was.
    if (!stream->ReadRecord(kLoggingRecord) || !stream->GetByte(&flag)) {
        return false;
    }
    SetLogging(flag != 0, true);
    return true;
}

// The list frees its entries through DeleteAllEcos, so an entry passed here must come from new and
// must not be deleted by the caller once this returns true.
bool EcoMgr::AppendEco(EcoEvent* entry) {
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return ecoList.Append(entry);
}

// Only unlinks the entry; it does not delete it, so the caller has to deal with the object. An
// empty list is treated as a caller's error and asserts, while an entry that is not found just
// gives false.
bool EcoMgr::RemoveEco(EcoEvent* entry) {
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!HasPendingEcos()) {
        ZASSERT_FAILED();
        return false;
    }
    return ecoList.Remove(entry) != nullptr;
}

// Returns a snapshot of the pointers in list order. The entries still belong to the list, so the
// pointers go stale once an entry is deleted.
std::vector<EcoEvent*> EcoMgr::GetEcos() const {
    std::vector<EcoEvent*> entries;
    for (MorvelSList::Node* node = ecoList.GetHead(); node != nullptr; node = node->next) {
        entries.push_back(static_cast<EcoEvent*>(node->item));
    }
    return entries;
}

// --- recording ---

void EcoMgr::Post(DesignChangeEvent* event) {
    Design* design = GetDesign();
    ObserverMgr* mgr = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (mgr == nullptr) {
        delete event;
        return;
    }
    mgr->Notify(event);
}

// Common path of the Record functions. fill initialises an event of type E and answers whether it
// succeeded. It can run twice, once for the event posted to observers and once for the list entry,
// so it must give the same result each time and must not consume its inputs. With recording off it
// never runs and the call returns true.
template <typename E, typename Fill>
bool EcoMgr::Record(bool undo, Fill fill) {
    if (recording != 0) {
        auto* event = new (std::nothrow) E;
        // Short-circuiting keeps fill from seeing a null event. A failed fill stops here, before
        // observers are told and before anything is logged.
        if (event == nullptr || !fill(*event)) {
            delete event;
            return false;
        }
        Post(event);
    }
    // Logging depends on recording, so an entry is kept only when both switches are on. With
    // recording alone, the notification above is the whole job.
    if (logging == 0 || recording == 0) {
        return true;
    }
    // The list keeps its own entry, apart from the event the observers are given.
    auto* entry = new (std::nothrow) E;
    // This comes after the post, so a false result from here on does not mean that observers heard
    // nothing. The entry is not in the list at this point, which is why it can be deleted
    // directly.
    if (entry == nullptr || !fill(*entry) || !ecoList.Append(entry)) {
        delete entry;
        return false;
    }
    if (!undo) {
        return true;
    }
    Design* design = GetDesign();
    // Without a design or its netMgr no undo is registered, but the entry stays in the list and
    // the call still reports success.
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The undo is given the same pointer that the list holds. If registration fails, the entry is
    // unlinked before it is deleted, because otherwise the list would keep a dangling pointer.
    if (!GetEcoHooks().RegisterEcoUndo(design, kEcoAddUndo, entry)) {
        ecoList.Remove(entry);
        delete entry;
        return false;
    }
    return true;
}

bool EcoMgr::RecordWasIs(const char* oldRefDes, const char* newRefDes, bool undo) {
    // A rename that changes nothing but case, such as "R1" to "r1", succeeds without being posted
    // or logged. The null tests protect the comparison; null names go on to Init, which decides
    // about them.
    if (oldRefDes != nullptr && newRefDes != nullptr &&
        StrCompareNoCase(oldRefDes, newRefDes) == 0) {
        return true;
    }
    // The lambda captures by reference, which is sound because Record calls it only before
    // returning. The other Record functions rely on the same thing.
    return Record<WasIsEvent>(undo, [&](WasIsEvent& e) { return e.Init(oldRefDes, newRefDes); });
}

bool EcoMgr::RecordNetRename(const char* oldName, const char* newName, bool undo) {
    return Record<NetRenameEvent>(undo,
                                  [&](NetRenameEvent& e) { return e.Init(oldName, newName); });
}

bool EcoMgr::RecordNetAdd(const char* net, bool undo) {
    return Record<NetAddEvent>(undo, [&](NetAddEvent& e) { return e.Init(net); });
}

bool EcoMgr::RecordNetDelete(const char* net, bool undo) {
    return Record<NetDeleteEvent>(undo, [&](NetDeleteEvent& e) { return e.Init(net); });
}

bool EcoMgr::RecordNetNodeAdd(const char* net, const char* component, const char* pin, bool undo) {
    return Record<NetNodeAddEvent>(undo,
                                   [&](NetNodeAddEvent& e) { return e.Init(net, component, pin); });
}

bool EcoMgr::RecordNetNodeDelete(const char* net, const char* component, const char* pin,
                                 bool undo) {
    return Record<NetNodeDeleteEvent>(
        undo, [&](NetNodeDeleteEvent& e) { return e.Init(net, component, pin); });
}

bool EcoMgr::RecordNetSplit(const char* net, const std::vector<AString>& newNets, bool undo) {
    // A split that yields no new nets leaves nothing to record and counts as success.
    if (newNets.empty()) {
        return true;
    }
    return Record<NetSplitEvent>(undo, [&](NetSplitEvent& e) { return e.Init(net, newNets); });
}

bool EcoMgr::RecordCompAdd(const char* type, const char* refDes, const char* value, bool undo) {
    return Record<CompAddEvent>(undo, [&](CompAddEvent& e) { return e.Init(type, refDes, value); });
}

bool EcoMgr::RecordCompDelete(const char* refDes, bool undo) {
    return Record<CompDeleteEvent>(undo, [&](CompDeleteEvent& e) { return e.Init(refDes); });
}

bool EcoMgr::RecordCompReplace(const char* refDes, const char* oldType, const char* newType,
                               bool undo) {
    return Record<CompReplaceEvent>(
        undo, [&](CompReplaceEvent& e) { return e.Init(refDes, oldType, newType); });
}

// Shared by the design, component and net attribute calls. kind 0 records an addition and any
// other value a modification; ownerKind tells whose attribute it is, and owner is null for the
// design itself.
bool EcoMgr::RecordAttr(int32_t kind, int32_t ownerKind, const char* owner, const Attr* attr,
                        bool undo) {
    // Checked ahead of Record so that a null attribute fails even with recording off, when fill
    // would never run and the call would return true.
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (kind == 0) {
        return Record<AttrAddEvent>(
            undo, [&](AttrAddEvent& e) { return e.Init(ownerKind, owner, attr); });
    }
    return Record<AttrModifyEvent>(
        undo, [&](AttrModifyEvent& e) { return e.Init(ownerKind, owner, attr); });
}

bool EcoMgr::RecordDesignAttrAdd(const Attr* attr, bool undo) {
    return RecordAttr(0, kEcoOwnerDesign, nullptr, attr, undo);
}

bool EcoMgr::RecordDesignAttrModify(const Attr* attr, bool undo) {
    return RecordAttr(1, kEcoOwnerDesign, nullptr, attr, undo);
}

// Deletions carry just the attribute's name, not an Attr, so they bypass RecordAttr and its kind
// choice.
bool EcoMgr::RecordDesignAttrDelete(const char* attrName, bool undo) {
    return Record<AttrDeleteEvent>(
        undo, [&](AttrDeleteEvent& e) { return e.Init(kEcoOwnerDesign, nullptr, attrName); });
}

bool EcoMgr::RecordCompAttrAdd(const char* refDes, const Attr* attr, bool undo) {
    return RecordAttr(0, kEcoOwnerComponent, refDes, attr, undo);
}

bool EcoMgr::RecordCompAttrModify(const char* refDes, const Attr* attr, bool undo) {
    return RecordAttr(1, kEcoOwnerComponent, refDes, attr, undo);
}

bool EcoMgr::RecordCompAttrDelete(const char* refDes, const char* attrName, bool undo) {
    return Record<AttrDeleteEvent>(
        undo, [&](AttrDeleteEvent& e) { return e.Init(kEcoOwnerComponent, refDes, attrName); });
}

bool EcoMgr::RecordNetAttrAdd(const char* net, const Attr* attr, bool undo) {
    return RecordAttr(0, kEcoOwnerNet, net, attr, undo);
}

bool EcoMgr::RecordNetAttrModify(const char* net, const Attr* attr, bool undo) {
    return RecordAttr(1, kEcoOwnerNet, net, attr, undo);
}

bool EcoMgr::RecordNetAttrDelete(const char* net, const char* attrName, bool undo) {
    return Record<AttrDeleteEvent>(
        undo, [&](AttrDeleteEvent& e) { return e.Init(kEcoOwnerNet, net, attrName); });
}

bool EcoMgr::RecordNetClassAdd(const char* className, bool undo) {
    return Record<NetClassAddEvent>(undo, [&](NetClassAddEvent& e) { return e.Init(className); });
}

bool EcoMgr::RecordNetClassDelete(const char* className, bool undo) {
    return Record<NetClassDeleteEvent>(undo,
                                       [&](NetClassDeleteEvent& e) { return e.Init(className); });
}

bool EcoMgr::RecordNetClassRename(const char* oldName, const char* newName, bool undo) {
    return Record<NetClassRenameEvent>(
        undo, [&](NetClassRenameEvent& e) { return e.Init(oldName, newName); });
}

bool EcoMgr::RecordNetClassAttrAdd(const char* className, const Attr* attr, bool undo) {
    // Net class attributes have event types of their own and do not pass through RecordAttr, so
    // the null check is repeated here and in the three similar functions below.
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return Record<NetClassAttrAddEvent>(
        undo, [&](NetClassAttrAddEvent& e) { return e.Init(className, attr); });
}

bool EcoMgr::RecordNetClassAttrModify(const char* className, const Attr* attr, bool undo) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return Record<NetClassAttrModifyEvent>(
        undo, [&](NetClassAttrModifyEvent& e) { return e.Init(className, attr); });
}

bool EcoMgr::RecordNetClassAttrDelete(const char* className, const char* attrName, bool undo) {
    return Record<NetClassAttrDeleteEvent>(
        undo, [&](NetClassAttrDeleteEvent& e) { return e.Init(className, attrName); });
}

bool EcoMgr::RecordNetClassNetAdd(const char* className, const char* net, bool undo) {
    return Record<NetClassNetAddEvent>(
        undo, [&](NetClassNetAddEvent& e) { return e.Init(className, net); });
}

bool EcoMgr::RecordNetClassNetDelete(const char* className, const char* net, bool undo) {
    return Record<NetClassNetDeleteEvent>(
        undo, [&](NetClassNetDeleteEvent& e) { return e.Init(className, net); });
}

bool EcoMgr::RecordClassToClassAdd(const char* first, const char* second, bool undo) {
    return Record<ClassToClassAddEvent>(
        undo, [&](ClassToClassAddEvent& e) { return e.Init(first, second); });
}

bool EcoMgr::RecordClassToClassDelete(const char* first, const char* second, bool undo) {
    return Record<ClassToClassDeleteEvent>(
        undo, [&](ClassToClassDeleteEvent& e) { return e.Init(first, second); });
}

bool EcoMgr::RecordClassToClassAttrAdd(const char* first, const char* second, const Attr* attr,
                                       bool undo) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return Record<ClassToClassAttrAddEvent>(
        undo, [&](ClassToClassAttrAddEvent& e) { return e.Init(first, second, attr); });
}

bool EcoMgr::RecordClassToClassAttrModify(const char* first, const char* second, const Attr* attr,
                                          bool undo) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return Record<ClassToClassAttrModifyEvent>(
        undo, [&](ClassToClassAttrModifyEvent& e) { return e.Init(first, second, attr); });
}

bool EcoMgr::RecordClassToClassAttrDelete(const char* first, const char* second,
                                          const char* attrName, bool undo) {
    return Record<ClassToClassAttrDeleteEvent>(
        undo, [&](ClassToClassAttrDeleteEvent& e) { return e.Init(first, second, attrName); });
}

// Records a batch of ready-made events. Unlike Record, it copies events by cloning instead of
// filling them twice, and it registers no undo.
bool EcoMgr::RecordEvents(const std::vector<EcoEvent*>& events) {
    if (events.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = true;
    std::vector<EcoEvent*> clones;
    // The clones must be made before the posting loop, because Post gives each event away and may
    // delete it. Cloning afterwards could read freed memory.
    if (logging != 0 && recording != 0) {
        for (EcoEvent* event : events) {
            if (event == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            auto* clone = static_cast<EcoEvent*>(event->Clone());
            // A failed clone marks the whole call as failed, but the remaining events are still
            // cloned and posted.
            if (clone == nullptr) {
                ok = false;
                continue;
            }
            clones.push_back(clone);
        }
    }
    if (recording != 0) {
        for (EcoEvent* event : events) {
            if (event != nullptr) {
                Post(event);
            }
        }
    }
    for (size_t i = 0; i < clones.size(); ++i) {
        if (!ecoList.Append(clones[i])) {
            // Entries before i already belong to the list and stay there; the one refused and
            // those after it are still owned here. With five clones and a failure at i = 2, clones
            // 2, 3 and 4 are deleted while 0 and 1 remain listed.
            for (size_t j = i; j < clones.size(); ++j) {
                delete clones[j];
            }
            return false;
        }
    }
    return ok;
}

// --- the change file ---

bool EcoMgr::WriteEcoFile() {
    if (!createdFile_) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error) {
            return false;
        }
        std::string pattern = (folder / (ChangeFileBase() + "-XXXXXX")).string();
        // The size must be strictly below kFileNameSize to leave room for the terminator, since
        // the memcpy below copies size() + 1 bytes. mkstemp replaces the six X's in place, so the
        // length tested here is also the final length.
        if (pattern.size() >= static_cast<size_t>(kFileNameSize)) {
            return false;
        }
        // mkstemp makes a new file of its own, mode 0600, and never follows a planted name.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            return false;
        }
        // Device and inode together identify the file itself, whatever its name. They are taken
        // from the open descriptor, so they describe the file just created.
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            ::unlink(pattern.c_str());
            return false;
        }
        ::close(fd);
        // The members are set only after every step has succeeded, so a failure above leaves
        // createdFile_ false and the next call starts over.
        std::memcpy(ecoFileName, pattern.c_str(), pattern.size() + 1);
        createdFile_ = true;
        createdDevice_ = static_cast<uint64_t>(info.st_dev);
        createdInode_ = static_cast<uint64_t>(info.st_ino);
    }
    // Emptied only once it is known to be the file created here.
    const int fd = ::open(ecoFileName, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // The order of the conditions matters: ftruncate comes last, so it runs only when fstat worked
    // and both device and inode match.
    if (::fstat(fd, &info) != 0 || static_cast<uint64_t>(info.st_dev) != createdDevice_ ||
        static_cast<uint64_t>(info.st_ino) != createdInode_ || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    // On success the stream owns the descriptor, and fclose closes both. Only when fdopen fails
    // must the descriptor be closed by hand.
    FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    for (EcoEvent* entry : GetEcos()) {
        // An entry that has nothing to say in the design's format answers false; it is not
        // a failure of the file.
        entry->WriteLine(file);
        // Real output errors are read from the stream, not from the result of WriteLine. The first
        // one ends the loop.
        if (std::ferror(file)) {
            ok = false;
            break;
        }
    }
    // fclose stands first in the expression so that it runs even after a write error. Its result
    // counts too, because buffered data may reach the file only at this point.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void EcoMgr::RemoveOwnChangeFile() {
    if (!createdFile_) {
        return;
    }
    // Cleared before the checks, so a second call does nothing and a later WriteEcoFile would
    // create a fresh file, whether or not the old one could be removed.
    createdFile_ = false;
    // Only the very file created here: a name that now leads elsewhere is left alone.
    struct stat info {};
    // lstat examines the name itself and not the target of a link, so a symbolic link fails the
    // regular-file test.
    if (::lstat(ecoFileName, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_dev) == createdDevice_ &&
        static_cast<uint64_t>(info.st_ino) == createdInode_) {
        ::unlink(ecoFileName);
    }
}
