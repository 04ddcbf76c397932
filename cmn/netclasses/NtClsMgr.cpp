// The net-class manager: classes by name and index, their renames and removal, and the
// class-to-class entries with their record group.
#include "cmn/netclasses/NtClsMgr.h"

#include <algorithm>
#include <cctype>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Keeps the net classes in the inherited set and the rules between pairs of classes in a separate
// vector of entries. An entry refers to its classes by index, with the lower index first, so a
// pair given in either order leads to the same entry. The entry owns its attribute list, while its
// per-layer rules sit behind the net class hooks under that list's address and have to be dropped
// separately. Adding, renaming and removing classes, and adding and removing pair rules, are
// reported to the current design's change manager. Names are needed for those reports, so a
// class's entries go while the class is still in the set.
constexpr uint32_t kBuckets = 23;

EcoMgr* ClassChangeMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

// The change manager gets its Record calls even when this is false; the answer is handed over as
// an argument.
bool Recording(EcoMgr* eco) {
    return eco != nullptr && eco->IsRecording();
}

void MarkModified() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
}

std::string Upper(const char* name) {
    std::string text = name != nullptr ? name : "";
    for (char& c : text) {
        // The cast to unsigned char matters: toupper is undefined for negative values, which a
        // plain char above 127 can have.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

NetClassMgr::NetClassMgr() {
    InitWithBuckets(kBuckets, false);
}

// The hooks know the layer rules by the address of each attribute list, so they are dropped here,
// before the vector is destroyed and those addresses become stale.
NetClassMgr::~NetClassMgr() {
    for (ClassToClassEntry& entry : entries_) {
        GetNetClassHooks().DropLayerRules(entry.attrs.get());
    }
}

// A refused member gives false and is not reported to the change manager. With no current design
// or no change manager, the result of the set alone decides.
bool NetClassMgr::Add(SetObj* member) {
    const bool added = SetMgr::Add(member);
    MarkModified();
    if (!added) {
        return false;
    }
    EcoMgr* eco = ClassChangeMgr();
    return eco == nullptr ||
           eco->RecordNetClassAdd(member->GetNameString().c_str(), Recording(eco));
}

SetObj* NetClassMgr::FindByName(const char* name) {
    return SetMgr::FindByName(Upper(name).c_str());
}

NetClass* NetClassMgr::FindClass(const std::string& name) {
    return static_cast<NetClass*>(FindByName(name.c_str()));
}

NetClass* NetClassMgr::GetClass(int32_t index) {
    // Indexes 1 to 65534 pass. Without this check the cast below would wrap, and 65537 would
    // answer class 1.
    if (index < 1 || index >= 0xFFFF) {
        return nullptr;
    }
    return static_cast<NetClass*>(GetByIndex(static_cast<uint16_t>(index)));
}

bool NetClassMgr::Clear(bool keepSlotZero) {
    ZASSERT(!keepSlotZero);
    // First() is asked again on each round because the member just handled has left the set and
    // been deleted; stepping on from it would use freed memory.
    for (SetObj* member = First(); member != nullptr; member = First()) {
        NetClass* removed = RemoveClassObject(static_cast<NetClass*>(member));
        ZASSERT(removed == member);
        // RemoveClassObject answers null for a class whose index GetClass does not find. Such a
        // member would stay first in the set, so the loop ends here instead of running forever.
        if (removed != member) {
            break;
        }
        delete removed;
    }
    return true;
}

// The class leaves the set under its old name and is added again under the new one, so that the
// set files it by the name it now has.
bool NetClassMgr::Rename(NetClass* netClass, const char* newName) {
    if (netClass == nullptr || RemoveAt(static_cast<uint16_t>(netClass->GetIndex())) == nullptr) {
        return false;
    }
    const std::string oldName = netClass->GetNameString();
    const bool renamed = netClass->SetName(newName);
    // This goes to the base class's Add, because the override would report a new class to the
    // change manager; a rename is reported once, below. If the name or the re-adding is refused,
    // the old name is restored and the class put back.
    if (!renamed || !SetMgr::Add(netClass)) {
        netClass->SetName(oldName.c_str());
        SetMgr::Add(netClass);
        return false;
    }
    MarkModified();
    EcoMgr* eco = ClassChangeMgr();
    return eco == nullptr ||
           eco->RecordNetClassRename(oldName.c_str(), netClass->GetNameString().c_str(),
                                     Recording(eco));
}

// Order matters: entries go first, then the class leaves the set, then its nets are released. The
// returned object still has its name, which the deletion report uses.
NetClass* NetClassMgr::RemoveClass(int32_t index) {
    NetClass* netClass = GetClass(index);
    if (netClass == nullptr) {
        return nullptr;
    }
    // Walks backwards because removal fills the gap with the last entry. With four entries and a
    // hit at position 1, entry 3 moves to 1; it was already checked, so nothing is missed.
    for (int32_t p = static_cast<int32_t>(entries_.size()) - 1; p >= 0; --p) {
        const ClassToClassEntry& e = entries_[static_cast<size_t>(p)];
        if (e.lowerClass == index || e.higherClass == index) {
            RemoveClassToClassEntry(p);
        }
    }
    RemoveAt(static_cast<uint16_t>(index));
    netClass->ClearNets();
    EcoMgr* eco = ClassChangeMgr();
    if (eco != nullptr) {
        eco->RecordNetClassDelete(netClass->GetNameString().c_str(), Recording(eco));
    }
    return netClass;
}

NetClass* NetClassMgr::RemoveClassObject(NetClass* netClass) {
    return netClass != nullptr ? RemoveClass(netClass->GetIndex()) : nullptr;
}

// Sorts the pair before the search, so (7, 3) and (3, 7) both match an entry stored as 3 and 7.
// Without a match, *position is left untouched.
bool NetClassMgr::FindClassToClassEntry(int32_t a, int32_t b, int32_t* position) const {
    const int32_t lower = std::min(a, b);
    const int32_t higher = std::max(a, b);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].lowerClass == lower && entries_[i].higherClass == higher) {
            *position = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
ClassToClassEntry* NetClassMgr::GetClassToClassEntry(int32_t a, int32_t b) {
    int32_t position = 0;
    return FindClassToClassEntry(a, b, &position) ? &entries_[static_cast<size_t>(position)]
                                                  : nullptr;
}

// Unlike the entry pointer, this one survives growth of the vector, since the list is a separate
// heap object. It ends with its entry.
AttrMgr* NetClassMgr::GetClassToClassAttrs(int32_t a, int32_t b) {
    ClassToClassEntry* entry = GetClassToClassEntry(a, b);
    return entry != nullptr ? entry->attrs.get() : nullptr;
}

AttrMgr* NetClassMgr::GetClassToClassAttrsByName(const std::string& a, const std::string& b) {
    ZASSERT(!a.empty() && !b.empty());
    const NetClass* first = FindClass(a);
    const NetClass* second = FindClass(b);
    return first != nullptr && second != nullptr
               ? GetClassToClassAttrs(first->GetIndex(), second->GetIndex())
               : nullptr;
}

bool NetClassMgr::AddClassToClassRule(NetClass* a, NetClass* b, const AttrMgr& attrs) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t position = 0;
    if (FindClassToClassEntry(a->GetIndex(), b->GetIndex(), &position)) {
        return false;
    }
    ClassToClassEntry entry;
    // Storing the smaller index first is what FindClassToClassEntry relies on. The explicit
    // template argument brings both indexes to one type.
    entry.lowerClass = std::min<int32_t>(a->GetIndex(), b->GetIndex());
    entry.higherClass = std::max<int32_t>(a->GetIndex(), b->GetIndex());
    entries_.push_back(std::move(entry));
    EcoMgr* eco = ClassChangeMgr();
    if (eco != nullptr) {
        eco->RecordClassToClassAdd(a->GetNameString().c_str(), b->GetNameString().c_str(),
                                   Recording(eco));
    }
    return attrs.CopyTo(*entries_.back().attrs);
}

bool NetClassMgr::RemoveClassToClassRule(NetClass* a, NetClass* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t position = 0;
    if (!FindClassToClassEntry(a->GetIndex(), b->GetIndex(), &position)) {
        return false;
    }
    RemoveClassToClassEntry(position);
    return true;
}

// Does not keep the order of the entries: removing position 1 from A, B, C, D leaves A, D, C.
// Positions and entry pointers obtained earlier must not be used afterwards.
void NetClassMgr::RemoveClassToClassEntry(int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(entries_.size())) {
        ZASSERT_FAILED();
        return;
    }
    ClassToClassEntry& entry = entries_[static_cast<size_t>(position)];
    EcoMgr* eco = ClassChangeMgr();
    if (eco != nullptr) {
        // The names come from the set by index, so both classes must still be in it at this point.
        eco->RecordClassToClassDelete(
            GetNameString(static_cast<uint16_t>(entry.lowerClass)).c_str(),
            GetNameString(static_cast<uint16_t>(entry.higherClass)).c_str(), Recording(eco));
    }
    // Has to come before the move and pop below, which free the attribute list whose address is
    // the key.
    GetNetClassHooks().DropLayerRules(entry.attrs.get());
    // The last entry moves whole into the gap.
    if (static_cast<size_t>(position) + 1 != entries_.size()) {
        entry = std::move(entries_.back());
    }
    entries_.pop_back();
}

// Adds clones to whatever the target already holds; it is not cleared first. An attribute whose
// Clone gives null is left out, and the result is still true.
bool NetClassMgr::CopyClassToClassAttrs(int32_t a, int32_t b, AttrMgr& out) const {
    ZASSERT(a >= 1 && b >= 1);
    int32_t position = 0;
    if (!FindClassToClassEntry(a, b, &position)) {
        return false;
    }
    AttrMgr& attrs = *entries_[static_cast<size_t>(position)].attrs;
    for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
        if (DrawObj* copy = attr->Clone()) {
            out.Add(static_cast<Attr*>(copy));
        }
    }
    return true;
}

bool NetClassMgr::IsClassInClassToClassRule(int32_t index) const {
    return std::any_of(entries_.begin(), entries_.end(), [index](const ClassToClassEntry& e) {
        return e.lowerClass == index || e.higherClass == index;
    });
}

// The classes must already be loaded, because each index is checked against the set. Each entry is
// a record with two indexes, then an attribute record, then optionally a layer-rules record. A
// count of 0 is valid and reads nothing more; a failure part way leaves the entries read so far in
// the list.
bool NetClassMgr::ReadClassToClass(FileObj* stream) {
    if (!IsOwnRecord(stream, kCountRecord)) {
        return false;
    }
    ZASSERT(entries_.empty());
    int32_t count = 0;
    if (!stream->GetInt16AsInt(&count) || count < 0) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t lower = 0;
        int32_t higher = 0;
        if (!stream->ReadRecord(kEntryRecord) || !stream->GetInt16AsInt(&lower) ||
            !stream->GetInt16AsInt(&higher)) {
            return false;
        }
        // Indexes that name no class would answer rules for classes that do not exist; the
        // lookup relies on the lower one coming first.
        if (GetClass(lower) == nullptr || GetClass(higher) == nullptr || lower > higher) {
            return false;
        }
        ClassToClassEntry entry;
        entry.lowerClass = lower;
        entry.higherClass = higher;
        entries_.push_back(std::move(entry));
        if (!stream->ReadRecord(AttrMgr::kRecordType) || !entries_.back().attrs->Read(stream)) {
            return false;
        }
        // Layer rules are optional, so the type is only peeked at: any other record stays unread
        // for the next round or for the caller.
        if (stream->PeekType() == NetClass::kLayerRulesRecord &&
            (!stream->ReadRecord(NetClass::kLayerRulesRecord) ||
             !GetNetClassHooks().ReadLayerRules(stream, entries_.back().attrs.get()))) {
            return false;
        }
    }
    return true;
}
