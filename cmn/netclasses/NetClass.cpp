// Net classes: their nets, attributes and records.
#include "cmn/netclasses/NetClass.h"

#include <algorithm>
#include <cctype>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Keeps membership in two places that must agree: the class's list of net indexes and the class
// index of each net, reached through the installed hooks. AddNet and RemoveNet also report to the
// design's change manager when there is one, while ClearNets and Read do not. Write and Read use
// the same record order, with per-layer rules as an optional last record that the hooks store
// under the class's address.
NetClassHooks gStandIn;
NetClassHooks* gHooks = nullptr;

EcoMgr* ChangeMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

// Limits names for the change record: a net name of 40 characters is recorded by its first 31, a
// shorter one whole.
std::string Cut31(const std::string& text) {
    return text.substr(0, 31);
}

}  // namespace

NetClassHooks* SetNetClassHooks(NetClassHooks* hooks) {
    NetClassHooks* previous = gHooks;
    gHooks = hooks;
    return previous;
}

NetClassHooks& GetNetClassHooks() {
    return gHooks != nullptr ? *gHooks : gStandIn;
}

NetClass::NetClass() : SetObj(int16_t{0}) {
    SetKind(kKind);
}

NetClass::NetClass(int16_t index) : SetObj(index) {
    SetKind(kKind);
}

NetClass::~NetClass() {
    // The per-layer rules live in the hooks under this object's address, so they have to go before
    // the address can be used again.
    GetNetClassHooks().DropLayerRules(this);
}

bool NetClass::SetName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string upper(name);
    if (static_cast<int32_t>(upper.size()) > kMaxName) {
        return false;
    }
    for (char& c : upper) {
        // The unsigned char cast is required: toupper is undefined for negative values other than
        // EOF, which plain char can give for bytes above 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return SetObj::SetName(upper.c_str());
}

bool NetClass::AddNet(int32_t netIndex) {
    NetClassHooks& hooks = GetNetClassHooks();
    // The net must be in no class yet; moving one means removing it from its old class and setting
    // its index to 0 first.
    ZASSERT(hooks.GetNetClassIndex(netIndex) == 0);
    nets_.push_back(static_cast<int16_t>(netIndex));
    hooks.SetNetClassIndex(netIndex, GetIndex());
    EcoMgr* eco = ChangeMgr();
    // By this point the net has joined, so false speaks of the change record alone.
    return eco == nullptr ||
           eco->RecordNetClassNetAdd(Cut31(GetNameString()).c_str(),
                                     Cut31(hooks.GetNetName(netIndex)).c_str(), eco->IsRecording());
}

bool NetClass::RemoveNet(int32_t netIndex) {
    NetClassHooks& hooks = GetNetClassHooks();
    // The net must still carry this class's index here, so a caller resets it after this call, not
    // before.
    ZASSERT(hooks.GetNetClassIndex(netIndex) == GetIndex());
    // The last member takes the place of the removed one, so the order is not kept: taking 7 out
    // of 4, 7, 9, 12 leaves 4, 12, 9.
    const auto it = std::find(nets_.begin(), nets_.end(), netIndex);
    if (it == nets_.end()) {
        ZASSERT_FAILED();
    } else {
        *it = nets_.back();
        nets_.pop_back();
    }
    EcoMgr* eco = ChangeMgr();
    return eco == nullptr || eco->RecordNetClassNetDelete(Cut31(GetNameString()).c_str(),
                                                          Cut31(hooks.GetNetName(netIndex)).c_str(),
                                                          eco->IsRecording());
}

void NetClass::ClearNets() {
    NetClassHooks& hooks = GetNetClassHooks();
    for (const int16_t net : nets_) {
        ZASSERT(hooks.HasNet(net) && hooks.GetNetClassIndex(net) == GetIndex());
        if (hooks.HasNet(net)) {
            hooks.SetNetClassIndex(net, 0);
        }
    }
    nets_.clear();
}

bool NetClass::HasNet(const std::string& name) const {
    NetClassHooks& hooks = GetNetClassHooks();
    // Only indexes are stored, so each member's name is asked of the hooks until one matches,
    // regardless of case.
    return std::any_of(nets_.begin(), nets_.end(), [&](int16_t net) {
        return StrCompareNoCase(hooks.GetNetName(net).c_str(), name.c_str()) == 0;
    });
}

void NetClass::AddAttr(Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    attrs_.Add(attr);
}

bool NetClass::RemoveAttr(Attr* attr) {
    return attr != nullptr && attrs_.Remove(attr) == attr;
}

bool NetClass::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetClassHooks& hooks = GetNetClassHooks();
    // The class record itself is empty and only marks the start; the base data, the nets record,
    // the attributes and any layer rules follow. For three nets the nets record holds the count 3
    // and then three 16-bit indexes.
    if (!stream->BeginRecord(kRecordType) || !stream->EndRecord() || !SetObj::Write(stream) ||
        !stream->BeginRecord(kNetsRecord) ||
        !stream->PutInt16(static_cast<int16_t>(nets_.size()))) {
        return false;
    }
    for (const int16_t net : nets_) {
        ZASSERT(net >= 1 && hooks.GetNetClassIndex(net) == GetIndex());
        if (!stream->PutInt16(net)) {
            return false;
        }
    }
    if (!stream->EndRecord() || !attrs_.Write(stream)) {
        return false;
    }
    // Written only when there are rules, as Read takes the record's absence to mean none.
    return !hooks.HasLayerRules(this) || hooks.WriteLayerRules(stream, this);
}

bool NetClass::Read(FileObj* stream) {
    // The caller has already read the class record; this checks that it is the current one. The
    // object must not hold any nets yet.
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    ZASSERT(GetKind() == kKind && nets_.empty());
    if (!stream->ReadRecord(SetObj::kRecordType) || !SetObj::Read(stream) ||
        !stream->ReadRecord(kNetsRecord)) {
        return false;
    }
    int32_t count = 0;
    // The count is checked against the bytes left at two per index before any net is touched: with
    // 10 bytes left, 5 passes and 6 is refused.
    if (!stream->GetInt16AsInt(&count) || count < 0 ||
        count * 2 > stream->GetRecordLength() - stream->GetRecordCursor()) {
        return false;
    }
    NetClassHooks& hooks = GetNetClassHooks();
    for (int32_t i = 0; i < count; ++i) {
        int32_t net = 0;
        if (!stream->GetInt16AsInt(&net)) {
            return false;
        }
        // A net the file names must exist before it can take the class.
        if (net < 1 || !hooks.HasNet(net)) {
            return false;
        }
        // Set directly instead of through AddNet, which would report each loaded net to the change
        // manager as an edit.
        hooks.SetNetClassIndex(net, GetIndex());
        nets_.push_back(static_cast<int16_t>(net));
    }
    if (!stream->ReadRecord(AttrMgr::kRecordType) || !attrs_.Read(stream)) {
        return false;
    }
    // Peeking leaves a record of another type unread for whoever reads next.
    if (stream->PeekType() == kLayerRulesRecord) {
        return stream->ReadRecord(kLayerRulesRecord) && hooks.ReadLayerRules(stream, this);
    }
    return true;
}
