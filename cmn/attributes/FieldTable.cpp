// The field table and its two stored layouts.
#include "cmn/attributes/FieldTable.h"

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// Keeps two vectors side by side, one map of predefined kinds and one of user fields for each set,
// and a set index is meant to find the same set in both. A name is sorted into one or the other by
// GetFieldKind, so the registry must be filled first. Read empties both vectors and picks one of
// two layouts by the type of the next record. In either layout the user lists come before the kind
// lists, so the vectors have different lengths until the second half has been read.
const FieldTable::KindValues kNoKindValues;
const FieldTable::UserValues kNoUserValues;

std::string Placeholder(const std::string& name) {
    return "{" + name + "}";
}

// The next record of a list: true with *isEnd at the list end, true for a record of the
// wanted type, false for anything else or a failed read.
bool NextListRecord(FileObj* stream, uint8_t wanted, bool* isEnd) {
    // Reading with any type lets the end record through as well as a wanted one; the test below
    // then turns away the rest.
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    *isEnd = stream->GetRecordType() == FileObj::kListEnd;
    return *isEnd || stream->GetRecordType() == wanted;
}

// Reads the records of the wanted type up to the list's end, each through readOne; false when a
// record of another type comes or one does not read. count answers how many were read.
template <typename ReadOne>
bool ReadListRecords(FileObj* stream, uint8_t wanted, int32_t* count, ReadOne readOne) {
    *count = 0;
    for (;;) {
        bool isEnd = false;
        if (!NextListRecord(stream, wanted, &isEnd)) {
            return false;
        }
        if (isEnd) {
            return true;
        }
        if (!readOne()) {
            return false;
        }
        ++*count;
    }
}

// In the header layout a group of lists has an end record of its own, after the one that closes
// its last list.
bool ReadListEnd(FileObj* stream) {
    return stream->ReadRecord(FileObj::kAnyType) && stream->GetRecordType() == FileObj::kListEnd;
}

}  // namespace

// The kinds come from the registry as it stands now, so with an empty registry the new set has no
// kinds. The caller must bring the user half level itself.
void FieldTable::AppendDefaultSet() {
    KindValues values;
    for (const auto& [name, info] : GetFieldNameRegistry()) {
        values.emplace(info.kind, std::string());
    }
    kindValues_.push_back(std::move(values));
}

void FieldTable::AddSet(int32_t n) {
    const bool kindsInStep = n == SetCount();
    ZASSERT(kindsInStep);
    const bool usersInStep = n == UserSetCount();
    ZASSERT(usersInStep);
    // Neither half grows unless both have n sets; growing one alone would make the same index mean
    // different sets.
    if (!kindsInStep || !usersInStep) {
        return;
    }
    if (n == 0) {
        AppendDefaultSet();
        userValues_.emplace_back();
        return;
    }
    // Copying the last set and clearing the values keeps its keys, so the new set has the same
    // user fields, each with an empty value instead of a placeholder.
    KindValues kinds = kindValues_.back();
    for (auto& [kind, value] : kinds) {
        value.clear();
    }
    UserValues users = userValues_.back();
    for (auto& [name, value] : users) {
        value.clear();
    }
    kindValues_.push_back(std::move(kinds));
    userValues_.push_back(std::move(users));
}

void FieldTable::RemoveSet(int32_t index) {
    ZASSERT(IsSet(index));
    ZASSERT(IsUserSet(index));
    // Each half is erased under its own check, because a read that broke off can leave them with
    // different numbers of sets.
    if (IsSet(index)) {
        kindValues_.erase(kindValues_.begin() + index);
    }
    if (IsUserSet(index)) {
        userValues_.erase(userValues_.begin() + index);
    }
}

std::string FieldTable::GetValue(int32_t kind, int32_t index) {
    if (kind == kUserFieldKind) {
        ZASSERT_FAILED();
        return {};
    }
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        return {};
    }
    // The subscript inserts a missing kind, which is why this getter is not const.
    return kindValues_[static_cast<size_t>(index)][kind];
}

std::string FieldTable::GetValueByName(const std::string& name, int32_t index) {
    if (!IsUserSet(index)) {
        ZASSERT_FAILED();
        return {};
    }
    const UserValues& users = userValues_[static_cast<size_t>(index)];
    // User fields are searched first, so a user field wins over a registered kind of the same
    // name.
    const auto it = users.find(name);
    if (it != users.end()) {
        return it->second;
    }
    const int32_t kind = GetFieldKind(name);
    if (kind == kUserFieldKind) {
        ZASSERT_FAILED();
        return {};
    }
    return GetValue(kind, index);
}

bool FieldTable::HasField(const std::string& name, int32_t index) const {
    // A registered name counts as present whatever the index is; the index matters only for user
    // fields.
    if (GetFieldKind(name) != kUserFieldKind) {
        return true;
    }
    if (!IsUserSet(index)) {
        ZASSERT_FAILED();
        return false;
    }
    return userValues_[static_cast<size_t>(index)].count(name) != 0;
}

const FieldTable::KindValues& FieldTable::GetKindValues(int32_t index) const {
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        // The caller gets a reference, so a bad index is answered with a shared empty map that
        // outlives the call.
        return kNoKindValues;
    }
    return kindValues_[static_cast<size_t>(index)];
}

const FieldTable::UserValues& FieldTable::GetUserValues(int32_t index) const {
    if (!IsUserSet(index)) {
        ZASSERT_FAILED();
        return kNoUserValues;
    }
    return userValues_[static_cast<size_t>(index)];
}

FieldTable::FieldMap FieldTable::BuildFieldMap(int32_t index, int32_t scope,
                                               bool includeComputed) const {
    FieldMap map;
    if (!IsSet(index) || !IsUserSet(index)) {
        ZASSERT_FAILED();
        return map;
    }
    for (const auto& [kind, value] : kindValues_[static_cast<size_t>(index)]) {
        const std::string name = GetFieldKindName(kind);
        // A kind that is no longer registered has an empty name, which is in no scope, so it is
        // left out.
        if (IsFieldInScope(name, scope) && (includeComputed || !IsComputedField(name))) {
            map[name] = value;
        }
    }
    // User fields go in last and overwrite a kind whose name differs at most in case.
    for (const auto& [name, value] : userValues_[static_cast<size_t>(index)]) {
        map[name] = value;
    }
    return map;
}

int32_t FieldTable::AddUserField(const std::string& name, const std::string& text, int32_t index) {
    if (GetFieldKind(name) != kUserFieldKind) {
        ZASSERT_FAILED();
        return 0;
    }
    // With three sets, adding Rev with text B for index 1 stores B in set 1 and {Rev} in sets 0
    // and 2. If set 0 already has Rev, its value stays; only the target's existing value is
    // replaced.
    for (size_t i = 0; i < userValues_.size(); ++i) {
        const bool target = static_cast<int32_t>(i) == index;
        const auto [it, added] = userValues_[i].emplace(name, target ? text : Placeholder(name));
        if (!added && target) {
            it->second = text;
        }
    }
    return UserSetCount();
}

void FieldTable::RemoveUserField(const std::string& name) {
    if (GetFieldKind(name) != kUserFieldKind) {
        ZASSERT_FAILED();
        return;
    }
    for (UserValues& users : userValues_) {
        users.erase(name);
    }
}

void FieldTable::SetValue(int32_t kind, const std::string& value, int32_t index) {
    if (kind == kUserFieldKind) {
        ZASSERT_FAILED();
        return;
    }
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        return;
    }
    kindValues_[static_cast<size_t>(index)][kind] = value;
}

// Changes a value but never creates a user field: a name that is neither in the set nor registered
// is refused, so AddUserField must come first.
void FieldTable::SetValueByName(const std::string& name, const std::string& value, int32_t index) {
    if (!IsUserSet(index)) {
        ZASSERT_FAILED();
        return;
    }
    UserValues& users = userValues_[static_cast<size_t>(index)];
    const auto it = users.find(name);
    if (it != users.end()) {
        it->second = value;
        return;
    }
    const int32_t kind = GetFieldKind(name);
    if (kind == kUserFieldKind) {
        ZASSERT_FAILED();
        return;
    }
    SetValue(kind, value, index);
}

// Used for the kind lists, when the user sets all exist, so a user name found there reaches every
// set. The kind set at index must have been appended before the call.
void FieldTable::StoreReadValue(const std::string& name, const std::string& value, int32_t index) {
    const int32_t kind = GetFieldKind(name);
    if (kind == kUserFieldKind) {
        AddUserField(name, value, index);
        SetValueByName(name, value, index);
    } else {
        SetValue(kind, value, index);
    }
}

bool FieldTable::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Both halves are emptied before the type is looked at, so an unknown record leaves a table
    // without sets.
    kindValues_.clear();
    userValues_.clear();
    switch (stream->PeekType()) {
        case kHeaderRecord:
            return ReadHeaderLayout(stream);
        case kSingleRecord:
            return ReadSingleLayout(stream);
        default:
            return false;
    }
}

// The header record holds three counts. After it come one user list per set, an end record for the
// group, one kind list per set and another end record. A user list may also hold predefined names;
// their values wait in setAside, because no kind set exists until the second group is read.
bool FieldTable::ReadHeaderLayout(FileObj* stream) {
    int32_t setCount = 0;
    int32_t userCount = 0;
    int32_t kindCount = 0;
    if (!stream->ReadRecord(kHeaderRecord) || !stream->GetInt32(&setCount) ||
        !stream->GetInt32(&userCount) || !stream->GetInt32(&kindCount)) {
        return false;
    }
    ZASSERT(!stream->HasBytesLeft());
    // The predefined values of the first lists are shared out among the sets: without a set
    // there is nothing to share them among.
    if (setCount < 1) {
        return false;
    }

    struct SetAside {
        int32_t kind;
        std::string value;
    };
    std::vector<SetAside> setAside;
    for (int32_t j = 0; j < setCount; ++j) {
        // The set must exist before its list is read, since AddUserField fills only existing sets.
        // A field first met in list 1 thus gives set 0 its placeholder.
        userValues_.emplace_back();
        int32_t count = 0;
        const bool read = ReadListRecords(stream, kUserRecord, &count, [&] {
            std::string name;
            std::string value;
            if (!stream->GetStringValue(&name) || !stream->GetStringValue(&value)) {
                return false;
            }
            const int32_t kind = GetFieldKind(name);
            if (kind == kUserFieldKind) {
                AddUserField(name, value, j);
                SetValueByName(name, value, j);
            } else {
                setAside.push_back({kind, std::move(value)});
            }
            return true;
        });
        if (!read) {
            return false;
        }
        // The end record decides where a list stops; the count from the header is only compared
        // with it.
        ZASSERT(count == userCount);
    }
    // Values are shared out by position, not by the list they came from. With 2 sets and 6 values,
    // perSet is 3: set 0 takes values 0 to 2 and set 1 takes 3 to 5.
    const size_t perSet = setAside.size() / static_cast<size_t>(setCount);
    if (setAside.size() % static_cast<size_t>(setCount) != 0) {
        // The set-aside values cannot be shared out evenly: refused rather than given to the
        // wrong sets.
        ZASSERT_FAILED();
        return false;
    }
    if (!ReadListEnd(stream)) {
        return false;
    }

    for (int32_t o = 0; o < setCount; ++o) {
        // Starting from the default contents gives the set every registered kind, so those absent
        // from the list stay empty.
        AppendDefaultSet();
        int32_t count = 0;
        const bool read = ReadListRecords(stream, kKindRecord, &count, [&] {
            // This number is read only to reach the name, which alone decides where the value
            // goes.
            int32_t unused = 0;
            std::string name;
            std::string value;
            if (!stream->GetInt32(&unused) || !stream->GetStringValue(&name) ||
                !stream->GetStringValue(&value)) {
                return false;
            }
            StoreReadValue(name, value, o);
            return true;
        });
        if (!read) {
            return false;
        }
        ZASSERT(count == kindCount);
        // The set-aside values are stored after the list's own, so they win where both give the
        // same kind.
        for (size_t i = static_cast<size_t>(o) * perSet; i < (static_cast<size_t>(o) + 1) * perSet;
             ++i) {
            SetValue(setAside[i].kind, setAside[i].value, o);
        }
    }
    return ReadListEnd(stream);
}

// Everything sits in one record, with counts in place of end records: the number of user sets,
// each with its count and name-value pairs, then the number of kind sets, each with its count and
// entries. The gets must follow that order exactly, and even a pair that is not stored has to be
// read in full.
bool FieldTable::ReadSingleLayout(FileObj* stream) {
    int32_t userSets = 0;
    if (!stream->ReadRecord(kSingleRecord) || !stream->GetInt32(&userSets)) {
        return false;
    }
    for (int32_t j = 0; j < userSets; ++j) {
        userValues_.emplace_back();
        int32_t count = 0;
        if (!stream->GetInt32(&count)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            std::string name;
            std::string value;
            if (!stream->GetStringValue(&name) || !stream->GetStringValue(&value)) {
                return false;
            }
            // Only user fields belong to these lists; the kinds have no set to go to yet.
            if (GetFieldKind(name) == kUserFieldKind) {
                AddUserField(name, value, j);
                SetValueByName(name, value, j);
            }
        }
    }
    int32_t kindSets = 0;
    if (!stream->GetInt32(&kindSets)) {
        return false;
    }
    // Both halves must describe the same sets, and at least one.
    if (userSets < 1 || kindSets != userSets) {
        return false;
    }
    for (int32_t o = 0; o < kindSets; ++o) {
        int32_t count = 0;
        if (!stream->GetInt32(&count)) {
            return false;
        }
        // The kind set must be there before its entries are stored, because SetValue refuses an
        // index beyond the last set.
        AppendDefaultSet();
        for (int32_t i = 0; i < count; ++i) {
            int32_t unused = 0;
            std::string name;
            std::string value;
            if (!stream->GetInt32(&unused) || !stream->GetStringValue(&name) ||
                !stream->GetStringValue(&value)) {
                return false;
            }
            StoreReadValue(name, value, o);
        }
    }
    return true;
}
