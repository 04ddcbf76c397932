// The field-set names and their record.
#include "cmn/attributes/FieldSet.h"

#include <cstdio>

#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

// Holds the set names in a vector whose position is the set index, so removing a set moves the
// later ones down by one. A new set's default name ends in the count before it was added: the
// second set gets 1. Read expects the one first set to be there already and appends the others
// through AddSet, then overwrites their default names.
int32_t FieldSet::AddSet() {
    const int32_t index = Count();
    char name[300];
    std::snprintf(name, sizeof name, "%s %d", LoadResString(19086).c_str(), index);
    names_.emplace_back(name);
    return index;
}

void FieldSet::RemoveSet(int32_t index) {
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        return;
    }
    names_.erase(names_.begin() + index);
}

std::string FieldSet::GetSetName(int32_t index) const {
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        return {};
    }
    return names_[static_cast<size_t>(index)];
}

void FieldSet::SetSetName(int32_t index, const std::string& name) {
    if (!IsSet(index)) {
        ZASSERT_FAILED();
        return;
    }
    names_[static_cast<size_t>(index)] = name;
}

int32_t FieldSet::FindSet(const std::string& name) const {
    const AString wanted(name);
    for (size_t i = 0; i < names_.size(); ++i) {
        if (wanted.Equals(names_[i].c_str())) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

bool FieldSet::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(stream->GetRecordType() == kRecordType);
    ZASSERT(Count() == 1);
    int32_t count = 0;
    if (!stream->GetInt32(&count)) {
        return false;
    }
    bool ok = true;
    char name[kNameBufferSize];
    for (int32_t i = 0; i < count; ++i) {
        // A negative length means the string cannot be read. A set after the first is still added,
        // with an empty name, before the loop stops and the read fails.
        const bool readable = stream->NextStringLength() >= 0;
        if (readable) {
            stream->GetString(name, sizeof name);
        } else {
            name[0] = '\0';
        }
        // The first stored name is read only to move past it.
        if (i > 0) {
            const int32_t index = AddSet();
            ZASSERT(index == i);
            SetSetName(index, name);
        }
        if (!readable) {
            ok = false;
            break;
        }
    }
    ZASSERT(!ok || !stream->HasBytesLeft());
    return ok;
}
