// Attribute lists: ownership and lookup, group operations, comparison of lists, pattern
// matching, applying edited lists, and the list's records.
#include "cmn/attributes/AttrMgr.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrProp.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/attributes/AttrsSht.h"
#include "cmn/database/Design.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReadBatch.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kRemoveMarker = 2027;
constexpr uint32_t kSeveralValuesMarker = 2037;
// Values take part in a pattern match with at most this many characters.
constexpr size_t kPatternValueLength = 254;

std::string NameOf(const Attr& attr) {
    char name[Attr::kNameBufferSize] = {};
    attr.GetNameBuf(name, sizeof name);
    return name;
}

std::string PatternValue(const Attr& attr) {
    std::string value = attr.GetValue();
    if (value.size() > kPatternValueLength) {
        value.resize(kPatternValueLength);
    }
    return value;
}

bool EqualAttrName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

AttrMgr::~AttrMgr() {
    Clear(true);
}

void AttrMgr::Add(Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    list_.push_back(attr);
    NoteChange();
}

Attr* AttrMgr::Remove(Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const auto it = std::find(list_.begin(), list_.end(), attr);
    if (it == list_.end()) {
        return nullptr;
    }
    const auto removedAt = static_cast<uint32_t>(it - list_.begin());
    list_.erase(it);
    NoteChange();
    // A walk in progress goes on with the attribute after the removed one.
    if (cursor_ > removedAt) {
        --cursor_;
    }
    return attr;
}

void AttrMgr::Clear(bool deleteAttributes) {
    if (!list_.empty()) {
        NoteChange();
    }
    if (deleteAttributes) {
        for (Attr* attr : list_) {
            delete attr;
        }
    }
    list_.clear();
    cursor_ = 0;
}

Attr* AttrMgr::First() {
    cursor_ = 0;
    return Next();
}

Attr* AttrMgr::Next() {
    if (cursor_ >= list_.size()) {
        return nullptr;
    }
    Attr* attr = list_[cursor_++];
    ZASSERT(attr != nullptr);
    return attr;
}

Attr* AttrMgr::FindByName(const char* name) const {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const int32_t id = GetAttributeId(AString(name));
    for (Attr* attr : list_) {
        if (id != kUserAttributeId) {
            if (attr->GetId() == id) {
                return attr;
            }
        } else if (attr->GetId() != 0 && StrCompareNoCase(NameOf(*attr).c_str(), name) == 0) {
            return attr;
        }
    }
    return nullptr;
}

Attr* AttrMgr::FindLike(const Attr& attr) const {
    return FindByName(attr.GetName().c_str());
}

Attr* AttrMgr::FindById(int32_t id) const {
    for (Attr* attr : list_) {
        if (attr->GetId() == id) {
            return attr;
        }
    }
    return nullptr;
}

Attr* AttrMgr::FindMatching(int32_t id) const {
    for (Attr* attr : list_) {
        if (attr->HasId(id)) {
            return attr;
        }
    }
    return nullptr;
}

bool AttrMgr::CopyTo(AttrMgr& target) const {
    ZASSERT(target.list_.empty());
    for (const Attr* attr : list_) {
        auto* copy = static_cast<Attr*>(attr->Clone());
        if (copy == nullptr) {
            target.Clear(true);
            return false;
        }
        target.Add(copy);
    }
    return true;
}

AttrMgr* AttrMgr::Clone() const {
    auto copy = std::unique_ptr<AttrMgr>(new (std::nothrow) AttrMgr());
    if (!copy || !CopyTo(*copy)) {
        return nullptr;
    }
    return copy.release();
}

bool AttrMgr::TranslateAll(const AppPoint& offset, int32_t flag) {
    return std::all_of(list_.begin(), list_.end(),
                       [&](Attr* attr) { return attr->Translate(offset, flag); });
}

bool AttrMgr::RotateAll(int32_t angle, const AppPoint* centre, int32_t flag) {
    return std::all_of(list_.begin(), list_.end(),
                       [&](Attr* attr) { return attr->Rotate(angle, centre, flag); });
}

bool AttrMgr::Rotate90All(const AppPoint* centre, int32_t flag) {
    return std::all_of(list_.begin(), list_.end(),
                       [&](Attr* attr) { return attr->Rotate90(centre, flag); });
}

bool AttrMgr::FlipAll(const AppPoint* centre, int32_t flag) {
    return std::all_of(list_.begin(), list_.end(),
                       [&](Attr* attr) { return attr->Flip(centre, flag); });
}

void AttrMgr::Diff(AttrMgr* oldList, AttrMgr* newList, const Callback& added,
                   const Callback& deleted, const Callback& modified) {
    if (oldList == nullptr || newList == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (deleted || modified) {
        for (Attr* before : oldList->list_) {
            Attr* after = newList->FindLike(*before);
            if (after != nullptr) {
                if (modified && !EqualAttrName(before->GetValue(), after->GetValue())) {
                    modified(after);
                }
            } else if (deleted) {
                deleted(before);
            }
        }
    }
    if (added) {
        for (Attr* after : newList->list_) {
            if (oldList->FindLike(*after) == nullptr) {
                added(after);
            }
        }
    }
}

bool AttrMgr::MatchesPattern(const AttrMgr& pattern) const {
    if (pattern.list_.empty()) {
        return true;
    }
    if (list_.empty()) {
        return false;
    }
    for (const Attr* wanted : pattern.list_) {
        const Attr* mine = FindByName(NameOf(*wanted).c_str());
        if (mine == nullptr) {
            return false;
        }
        const std::string want = PatternValue(*wanted);
        if (want.empty()) {
            continue;
        }
        std::string have = PatternValue(*mine);
        for (size_t i = 0; i < want.size() && i < have.size(); ++i) {
            if (want[i] == '?') {
                have[i] = '?';
            }
        }
        if (want.back() == '*') {
            const size_t n = want.size() - 1;
            if (have.size() < n ||
                StrCompareNoCase(have.substr(0, n).c_str(), want.substr(0, n).c_str()) != 0) {
                return false;
            }
        } else if (!EqualAttrName(have, want)) {
            return false;
        }
    }
    return true;
}

bool AttrMgr::ApplyChanges(const AttrMgr& edited) {
    char several[401];
    if (!LoadStringToBuffer(kSeveralValuesMarker, several, sizeof several)) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string remove = LoadResString(kRemoveMarker);
    Design* design = CurrentDesign;
    bool ok = true;
    for (const Attr* change : edited.list_) {
        const std::string value = change->GetValue();
        const bool removes = !remove.empty() && EqualAttrName(value, remove);
        Attr* mine = FindByName(NameOf(*change).c_str());
        if (mine != nullptr) {
            if (removes) {
                delete Remove(mine);
            } else if (EqualAttrName(value, several)) {
                continue;
            } else if (!EqualAttrName(value, mine->GetValue())) {
                mine->SetValue(value.c_str());
            } else {
                continue;
            }
            if (design != nullptr) {
                design->SetModified();
            }
            continue;
        }
        if (removes) {
            continue;
        }
        auto* copy = static_cast<Attr*>(change->Clone());
        if (copy == nullptr) {
            ZASSERT_FAILED();
            ok = false;
            continue;
        }
        copy->SetVisibility(DrawObj::kHidden);
        copy->SetLayer(0);
        Add(copy);
        if (design != nullptr) {
            design->MarkChanged();
        }
    }
    return ok;
}

bool AttrMgr::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    // Objects hold lists by the ten thousand: the attributes read are held a batch at a time,
    // so that the list is made at its size instead of grown one attribute at a time. Those
    // read join the list also when a later one fails.
    ReadBatch<Attr, 16> batch;
    const auto handOver = [&] {
        batch.HandOver(list_, [this](Attr* attr) {
            Add(attr);
            return true;
        });
    };
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            handOver();
            return false;
        }
        if (stream->GetRecordType() != Attr::kRecordType) {
            handOver();
            list_.shrink_to_fit();
            return stream->GetRecordType() == 0;
        }
        auto attr = std::unique_ptr<Attr>(new (std::nothrow) Attr(0));
        if (!attr || !attr->Read(stream)) {
            handOver();
            return false;
        }
        if (batch.Full()) {
            handOver();
        }
        batch.Hold(std::move(attr));
    }
}

bool AttrMgr::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kRecordType) || !stream->EndRecord()) {
        return false;
    }
    for (Attr* attr : list_) {
        if (!attr->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool AttrMgr::WriteAscii(ReportWriter* writer, const AppPoint* origin) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return std::all_of(list_.begin(), list_.end(),
                       [&](Attr* attr) { return attr->WriteAscii(writer, origin); });
}

int32_t AttrMgr::RunPropertySheet(plat::Window* parent, const char* caption,
                                  AttrPageOptions options) {
    AttrPropertySheet sheet(this, options, parent);
    if (caption != nullptr) {
        sheet.SetCaption(caption);
    }
    return sheet.RunModal();
}

bool AttrMgr::EditAttrByName(plat::Window* parent, const char* name, int32_t option) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Attr* attr = FindByName(name);
    if (attr == nullptr) {
        return false;
    }
    AttrPropertyDlg dialog(attr, AttrPropertyDlg::kModeEdit, option, 0, parent);
    return ADialog::IsConfirmed(dialog.RunModal());
}
