// Per-layer rule lists: lookups in upper case, common rules of several layers, the stored form.
#include "cmn/nets/LayerRulesMgr.h"

#include <strings.h>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Stores rule attributes per layer in a map that is created on the first write access. Read access
// goes through Lists(), which gives a shared empty map when nothing was stored, while additions go
// through MakeLists(). Layer names pass through Key() before they are looked up or stored, so
// callers may use any letter case. The lists belong to the map, and SetLayer and SetRule take over
// what they are given even when they refuse the layer name. The stored form is a start record, a
// name and an attribute list per layer, and an end record.
std::unique_ptr<AttrMgr> CopyList(const AttrMgr& list) {
    auto copy = std::make_unique<AttrMgr>();
    ZASSERT(list.CopyTo(*copy));
    return copy;
}

}  // namespace

LayerRulesMgr::LayerRulesMgr() = default;

LayerRulesMgr::LayerRulesMgr(const LayerRulesMgr& other) {
    CopyFrom(other);
}

LayerRulesMgr& LayerRulesMgr::operator=(const LayerRulesMgr& other) {
    // CopyFrom empties this object before it reads the other, so assigning an object to itself
    // would lose its rules without this test.
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

LayerRulesMgr::~LayerRulesMgr() {
    RemoveAll();
}

// Changes a to z only and leaves other bytes alone, whatever the locale: "Top1" becomes "TOP1". A
// null name gives the empty key, which SetLayer and SetRule refuse.
std::string LayerRulesMgr::Key(const char* layer) {
    std::string key = layer != nullptr ? layer : "";
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

// Lets const methods loop and search without a null check, and without allocating a map for an
// owner that has no rules.
const LayerRulesMgr::LayerLists& LayerRulesMgr::Lists() const {
    static const LayerLists kNone;
    return layers_ != nullptr ? *layers_ : kNone;
}

LayerRulesMgr::LayerLists& LayerRulesMgr::MakeLists() {
    if (layers_ == nullptr) {
        layers_ = std::make_unique<LayerLists>();
    }
    return *layers_;
}

// Makes deep copies, so the two objects share no attribute list afterwards. Layers with a null
// list are not carried over.
bool LayerRulesMgr::CopyFrom(const LayerRulesMgr& other) {
    RemoveAll();
    for (const auto& [name, list] : other.Lists()) {
        if (list != nullptr) {
            MakeLists()[name] = CopyList(*list);
        }
    }
    return true;
}

void LayerRulesMgr::GetLayerNames(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& entry : Lists()) {
        out.push_back(entry.first);
    }
}

// The list stays owned by this object, and the pointer ends when the layer is removed or its list
// replaced.
AttrMgr* LayerRulesMgr::FindLayer(const char* layer) const {
    const LayerLists& lists = Lists();
    const auto it = lists.find(Key(layer));
    return it != lists.end() ? it->second.get() : nullptr;
}

bool LayerRulesMgr::SetLayer(const char* layer, AttrMgr* list) {
    const std::string key = Key(layer);
    if (key.empty()) {
        ZASSERT_FAILED();
        delete list;
        return false;
    }
    // A null list leaves any stored one in place and still answers true; RemoveLayer is the way to
    // drop a layer.
    if (list == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    MakeLists()[key].reset(list);
    return true;
}

Attr* LayerRulesMgr::FindRule(const char* layer, int32_t ruleId) const {
    AttrMgr* list = FindLayer(layer);
    return list != nullptr ? list->FindById(ruleId) : nullptr;
}

// The attribute is taken over in every case: on a refusal it is deleted here, so the caller must
// not use or delete it after a false.
bool LayerRulesMgr::SetRule(const char* layer, Attr* attr) {
    const std::string key = Key(layer);
    if (key.empty() || attr == nullptr) {
        ZASSERT_FAILED();
        delete attr;
        return false;
    }
    std::unique_ptr<AttrMgr>& list = MakeLists()[key];
    if (list == nullptr) {
        list = std::make_unique<AttrMgr>();
    }
    const std::string name = attr->GetName();
    // The old attribute is taken out of the list before it is deleted, so the list does not keep a
    // pointer to freed memory.
    if (Attr* old = list->FindByName(name.c_str()); old != nullptr) {
        delete list->Remove(old);
    }
    list->Add(attr);
    return true;
}

Attr* LayerRulesMgr::RemoveRule(const char* layer, Attr* attr) {
    if (layers_ == nullptr) {
        return nullptr;
    }
    const auto it = layers_->find(Key(layer));
    if (it == layers_->end() || it->second == nullptr) {
        return nullptr;
    }
    Attr* removed = it->second->Remove(attr);
    // By now the attribute is out of the list, so erasing the emptied layer does not touch the one
    // handed back. Pointers to that layer's list are invalid from here on.
    if (it->second->GetCount() == 0) {
        layers_->erase(it);
    }
    return removed;
}

void LayerRulesMgr::RemoveLayer(const char* layer) {
    if (layers_ != nullptr) {
        layers_->erase(Key(layer));
    }
}

void LayerRulesMgr::RemoveAll() {
    if (layers_ == nullptr) {
        return;
    }
    for (auto& entry : *layers_) {
        if (entry.second != nullptr) {
            entry.second->Clear(true);
        }
    }
    layers_.reset();
}

// May leave a map with no layers in it, which is why IsEmpty() tests for both a missing and an
// empty map.
void LayerRulesMgr::RemoveEmpty() {
    if (layers_ == nullptr) {
        return;
    }
    std::erase_if(*layers_, [](const auto& entry) {
        return entry.second == nullptr || entry.second->GetCount() == 0;
    });
}

// Appends to the vector without clearing it, so rules of several layers can be gathered in one.
// The attributes stay owned by their list. A layer with an empty list still answers true.
bool LayerRulesMgr::CollectRules(const char* layer, std::vector<Attr*>& out) const {
    AttrMgr* list = FindLayer(layer);
    if (list == nullptr) {
        return false;
    }
    for (Attr* attr = list->First(); attr != nullptr; attr = list->Next()) {
        out.push_back(attr);
    }
    return true;
}

// Starts with a copy of the first layer's rules and narrows it layer by layer. With A=5, B=3, C=1
// on the first and A=5, B=4 on the second, A keeps 5, B gets the mark and C is dropped. The stored
// lists keep their values, since changes go to the copies in the target.
void LayerRulesMgr::GetCommonRules(const std::vector<std::string>& layers,
                                   AttrMgr& target) const {
    const std::string mark = LoadResString(kDifferingValuesText);
    if (layers.empty()) {
        return;
    }
    AttrMgr* first = FindLayer(layers[0].c_str());
    if (first == nullptr) {
        return;
    }
    ZASSERT(target.GetCount() == 0);
    ZASSERT(first->CopyTo(target));
    for (size_t i = 1; i < layers.size(); ++i) {
        AttrMgr* list = FindLayer(layers[i].c_str());
        if (list == nullptr) {
            // A layer without a list shares no rule with the others, so the result is emptied and
            // the remaining layers need no look.
            target.Clear(true);
            return;
        }
        // Attributes to drop are gathered first and deleted after the loop, because First() and
        // Next() keep their place inside the list being walked.
        std::vector<Attr*> dropped;
        for (Attr* attr = target.First(); attr != nullptr; attr = target.Next()) {
            const std::string name = attr->GetName();
            Attr* other = list->FindByName(name.c_str());
            if (other == nullptr) {
                dropped.push_back(attr);
                continue;
            }
            // Only the first 255 characters count and letter case does not, so values that differ
            // from character 256 on are taken as equal.
            const std::string a = attr->GetValue().substr(0, 255);
            const std::string b = other->GetValue().substr(0, 255);
            if (strcasecmp(a.c_str(), b.c_str()) != 0) {
                attr->SetValue(mark.c_str());
            }
        }
        for (Attr* attr : dropped) {
            delete target.Remove(attr);
        }
    }
}

bool LayerRulesMgr::Read(FileObj* stream) {
    ZASSERT(IsEmpty());
    if (stream == nullptr) {
        return false;
    }
    // A start record with no layers is valid, but only if the record found instead is the end
    // record, type 0. A read error or another type gives false. The same test ends the loop below.
    if (!stream->ReadRecord(kLayerRecord)) {
        return stream->GetReadStatus() == FileObj::ReadStatus::OtherType &&
               stream->GetRecordType() == 0;
    }
    for (;;) {
        std::string name;
        if (!stream->GetStringValue(&name) || name.empty()) {
            return false;
        }
        if (!stream->ReadRecord(AttrMgr::kRecordType)) {
            return false;
        }
        auto list = std::make_unique<AttrMgr>();
        const bool read = list->Read(stream);
        const std::string key = Key(name.c_str());
        // The list is stored before the read result is tested, so a partly read layer stays in the
        // map when false is returned. Two names that differ only in case share a key, and the
        // later list replaces the earlier.
        MakeLists()[key] = std::move(list);
        if (!read) {
            return false;
        }
        if (!stream->ReadRecord(kLayerRecord)) {
            return stream->GetReadStatus() == FileObj::ReadStatus::OtherType &&
                   stream->GetRecordType() == 0;
        }
    }
}

// Expects at least one layer; callers test IsEmpty() first. The closing end record is what Read()
// takes as the end of the layers.
bool LayerRulesMgr::Write(FileObj* stream) const {
    ZASSERT(!IsEmpty());
    if (stream == nullptr || !stream->BeginRecord(kStartRecord) || !stream->EndRecord()) {
        return false;
    }
    for (const auto& [name, list] : Lists()) {
        // Read() rejects an empty layer name and needs an attribute record after each name, so
        // neither case is written.
        if (name.empty() || list == nullptr) {
            return false;
        }
        if (!stream->BeginRecord(kLayerRecord) || !stream->PutString(name.c_str()) ||
            !stream->EndRecord() || !list->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool LayerRulesMgr::WriteAscii(ReportWriter* writer) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (const auto& [name, list] : Lists()) {
        // The reader's word for a layer's rules; no writer keyword id names it.
        const std::string opener = "(LAYERATTRS " + QuotedText(name) + "\n";
        // The indent raised by 2 is lowered again before the closing parenthesis, so each layer
        // starts at the caller's level. A failed write returns at once, without restoring the
        // indent.
        if (list == nullptr || !writer->WriteText(opener.c_str()) || !writer->AdjustIndent(2) ||
            !list->WriteAscii(writer, nullptr) || !writer->AdjustIndent(-2) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    return true;
}
