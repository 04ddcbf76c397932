// The net set, the component table, default and unique names, batches and undo recording.
#include "cmn/nets/NetMgr.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// One counter for the whole process, shared by every manager. It only moves forward until
// ResetDefaultNameCounter, so a lower number freed by a deleted net is not offered again before
// then.
int32_t gDefaultNameCounter = 0;

// Changes only a to z, whatever the locale; other bytes pass unchanged and null gives an empty
// string.
std::string UpperNetName(const char* text) {
    std::string s = text != nullptr ? text : "";
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Cuts the name to fit and always terminates it; the result is the length without the terminator.
// A buffer of 32 takes at most 31 characters.
int32_t CopyName(const std::string& name, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

EcoMgr* CurrentEcoMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

}  // namespace

NetMgr::NetMgr() : undo(this) {
    InitWithBuckets(kBuckets, false);
}

NetMgr::~NetMgr() {
    ClearComponents();
    // An open undo group is closed without rollback before the records are cleared.
    undo.EndGroup(false);
    undo.Clear();
}

void NetMgr::DropMemberListsWhenDeleted() {
    for (SetObj* member = First(); member != nullptr; member = Next()) {
        if (member->GetKind() == ObjKind::kNet) {
            static_cast<Net*>(member)->DropListWhenDeleted();
        }
    }
}

void NetMgr::ResetDefaultNameCounter() {
    gDefaultNameCounter = 0;
}

// --- the set ---

bool NetMgr::Add(SetObj* member) {
    if (member == nullptr || member->GetKind() != ObjKind::kNet) {
        ZASSERT_FAILED();
        return false;
    }
    // The set has to accept the net first; a refused net gets no owner, no ECO record and does not
    // mark the design as modified.
    if (!SetMgr::Add(member)) {
        return false;
    }
    auto* net = static_cast<Net*>(member);
    net->SetOwner(this);
    // Without a design, an ECO manager or a name there is nothing to log, and that counts as
    // success. A false result from the log comes when the net is already in the set, so false does
    // not prove that the net was left out.
    bool logged = true;
    if (EcoMgr* eco = CurrentEcoMgr(); eco != nullptr && net->GetNameText() != nullptr) {
        logged = eco->RecordNetAdd(std::string(net->GetNameText()).substr(0, 31).c_str(),
                                   undo.IsGroupOpen());
    }
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
    return logged;
}

SetObj* NetMgr::FindByName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Nets store their names in upper case, so the search text is raised first: "clk" finds CLK.
    return SetMgr::FindByName(UpperNetName(name).c_str());
}

Net* NetMgr::FindNet(const char* name) {
    return static_cast<Net*>(FindByName(name));
}

bool NetMgr::Clear(bool keepSlotZero) {
    // The component table is emptied even when slot zero of the set is kept.
    ClearComponents();
    return SetMgr::Clear(keepSlotZero);
}

Net* NetMgr::GetNet(int32_t index) {
    // The slot is read directly, as the set's own index look-up would: indexes past INT16_MAX
    // name no slot, and index 0 is never a net's.
    void* slot = nullptr;
    if (members == nullptr || index < 1 || index > INT16_MAX || !members->GetAt(index, &slot) ||
        slot == nullptr) {
        return nullptr;
    }
    auto* member = static_cast<SetObj*>(slot);
    ZASSERT(member->GetIndex() == index);
    // The kind is tested before the cast, so a member that is not a net reads as null.
    return member->GetKind() == ObjKind::kNet ? static_cast<Net*>(member) : nullptr;
}

Net* NetMgr::RemoveNet(int32_t index) {
    // The range is checked before the cast to 16 bits, which would otherwise wrap: 65537 would
    // become slot 1.
    if (index < 0 || index > 0xFFFF) {
        return nullptr;
    }
    auto* net = static_cast<Net*>(RemoveAt(static_cast<uint16_t>(index)));
    if (net == nullptr) {
        return nullptr;
    }
    if (EcoMgr* eco = CurrentEcoMgr(); eco != nullptr && net->GetNameText() != nullptr) {
        eco->RecordNetDelete(std::string(net->GetNameText()).substr(0, 31).c_str(),
                             undo.IsGroupOpen());
    }
    // The net comes back undeleted, and a failed ECO record does not alter the result.
    return net;
}

Net* NetMgr::RemoveNetObject(Net* net) {
    // Goes by the net's own index, so the net must still hold its slot.
    return net != nullptr ? RemoveNet(net->GetIndex()) : nullptr;
}

Net* NetMgr::NewNet(int16_t index) {
    // The net is not in the set yet and has no owner until Add accepts it.
    return new Net(index);
}

// --- members ---

bool NetMgr::AddObjectToNet(DrawObj* obj) {
    // The object must already carry the index of the net it is to join; the net is found from that
    // index alone.
    if (obj == nullptr || obj->GetNetIndex() < 1) {
        ZASSERT_FAILED();
        return false;
    }
    Net* net = GetNet(obj->GetNetIndex());
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return net->AddObject(obj);
}

bool NetMgr::RemoveObjectFromNet(DrawObj* obj, int32_t flag) {
    if (obj == nullptr || obj->GetNetIndex() < 1) {
        ZASSERT_FAILED();
        return false;
    }
    Net* net = GetNet(obj->GetNetIndex());
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The flag arrives in the net as leaveConnection.
    return net->RemoveObject(obj, flag);
}

void NetMgr::RefreshAllNets(int32_t mode) {
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (Net* net = GetNet(i); net != nullptr) {
            net->RefreshConnections(mode);
        }
    }
}

void NetMgr::RevalidateAll() {
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (Net* net = GetNet(i); net != nullptr) {
            // Net's own Revalidate answers false, so this walk expects nets of a class that
            // overrides it.
            ZASSERT(net->Revalidate(0));
        }
    }
}

// --- the component table ---

uint32_t NetMgr::HashDesignator(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    // Each byte is widened as a signed char, so names with bytes above 127 hash alike on platforms
    // where plain char is unsigned. For "R1" the hash starts at 82, then 82 ^ (49 + 82 * 256)
    // gives 21091, which is reduced modulo kBuckets.
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[0])));
    for (const char* p = name + 1; *p != '\0'; ++p) {
        const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        h ^= c + h * 256u;
    }
    const auto signedHash = static_cast<int32_t>(h);
    // Negated in unsigned arithmetic because the lowest int32_t has no positive counterpart; the
    // result is always a valid bucket index.
    const uint32_t magnitude = signedHash < 0 ? 0u - h : h;
    return magnitude % kBuckets;
}

// Cut to the same length as the name compared in FindComponent. Equal hashes only suggest a match,
// so the text is still compared there.
size_t NetMgr::NameHash(std::string_view refDes) {
    return std::hash<std::string_view>{}(refDes.substr(0, kNameBufferSize - 1));
}

std::vector<NetMgr::ComponentEntry>* NetMgr::BucketOf(const char* refDes) {
    // The table is sized by the first AddComponent; until then there is no bucket to point to.
    if (componentBuckets_.empty()) {
        return nullptr;
    }
    return &componentBuckets_[HashDesignator(refDes)];
}

// Files the component under the name it has now, without looking for a duplicate. The table keeps
// a bare pointer and never deletes it. The name must not change while the component is filed,
// since RemoveComponent looks for it by its current name.
bool NetMgr::AddComponent(DrawObj* component) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(busy_ == 0);
    if (componentBuckets_.empty()) {
        componentBuckets_.resize(kBuckets);
    }
    const std::string name = component->GetNameString();
    BucketOf(name.c_str())->push_back({component, NameHash(name)});
    ++componentCount_;
    ++componentTableChanges_;
    return true;
}

bool NetMgr::RemoveComponent(DrawObj* component) {
    ZASSERT(busy_ == 0);
    if (component == nullptr || componentBuckets_.empty()) {
        return false;
    }
    // Only the bucket of the current name is searched, and the match is by pointer, so another
    // component of the same name stays.
    std::vector<ComponentEntry>& bucket = *BucketOf(component->GetNameString().c_str());
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (it->component == component) {
            bucket.erase(it);
            --componentCount_;
            ++componentTableChanges_;
            return true;
        }
    }
    return false;
}

DrawObj* NetMgr::FindComponent(const char* refDes) const {
    if (refDes == nullptr || componentBuckets_.empty()) {
        return nullptr;
    }
    const size_t hash = NameHash(refDes);
    for (const ComponentEntry& entry : componentBuckets_[HashDesignator(refDes)]) {
        // The stored hash is compared first, so a name string is built only for an entry that is
        // likely to match. With equal names the one filed first wins.
        if (entry.nameHash == hash &&
            entry.component->GetNameString().substr(0, kNameBufferSize - 1) == refDes) {
            return entry.component;
        }
    }
    return nullptr;
}

int32_t NetMgr::GetComponentCount() const {
    return static_cast<int32_t>(componentCount_);
}

// The walk position is kept in the manager, so only one walk can run at a time. The order follows
// buckets, not names.
DrawObj* NetMgr::FirstComponent() {
    walkBucket_ = 0;
    walkEntry_ = 0;
    return NextComponent();
}

DrawObj* NetMgr::NextComponent() {
    while (walkBucket_ < componentBuckets_.size()) {
        const auto& bucket = componentBuckets_[walkBucket_];
        if (walkEntry_ < bucket.size()) {
            // The position moves on before the component is returned. Removing an entry during the
            // walk shifts the later ones of its bucket down, so the table should stay unchanged
            // until the walk ends.
            return bucket[walkEntry_++].component;
        }
        ++walkBucket_;
        walkEntry_ = 0;
    }
    return nullptr;
}

void NetMgr::TrimComponentBuckets() {
    // Releases spare capacity only; the entries and their order stay, so the change count is not
    // raised.
    for (auto& bucket : componentBuckets_) {
        bucket.shrink_to_fit();
    }
}

void NetMgr::ClearComponents() {
    ZASSERT(busy_ == 0);
    for (auto& bucket : componentBuckets_) {
        // Drops the pointers but not the components, and the buckets stay allocated for the next
        // fill.
        bucket.clear();
    }
    componentCount_ = 0;
    ++componentTableChanges_;
}

// Finds a free name for a component that has to give up its own. "R1" tries R1_1, then R1_2;
// "R1_7" already has a number after its last underscore and goes on with R1_8. Fails once the
// length limit kMaxRefDes is passed, which also ends the loop.
bool NetMgr::MakeDisplacedName(const std::string& wanted, std::string& out) const {
    const size_t underscore = wanted.rfind('_');
    std::string base;
    int64_t start = 0;
    size_t counted = wanted.size();
    if (underscore == std::string::npos) {
        base = wanted + "_";
        ++counted;
    } else {
        base = wanted.substr(0, underscore + 1);
        const std::string digits = wanted.substr(underscore + 1);
        for (char c : digits) {
            // Reading stops at the first character that is not a digit, or once the number is
            // above 100000000, so start stays at or below 1000000009.
            if (!IsDigit(c) || start > 100000000) {
                break;
            }
            start = start * 10 + (c - '0');
        }
    }
    for (int64_t k = start + 1;; ++k) {
        const std::string number = std::to_string(k);
        if (counted + number.size() > static_cast<size_t>(kMaxRefDes)) {
            return false;
        }
        const std::string candidate = base + number;
        if (FindComponent(candidate.c_str()) == nullptr) {
            out = candidate;
            return true;
        }
    }
}

bool NetMgr::RenameOne(DrawObj* component, const std::string& name) {
    Design* design = CurrentDesign;
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    Layer* layer = layers != nullptr ? layers->GetLayer(0) : nullptr;
    Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The name is tried on a clone first, so a refused name or a text that no longer fits leaves
    // the component, the table and the locator untouched.
    std::unique_ptr<DrawObj> trial(component->Clone());
    if (trial == nullptr || !trial->SetName(name.c_str())) {
        return false;
    }
    trial->UpdateBounds();
    const AppRect& area = layers->GetWorkspace();
    const AppRect& box = trial->GetBounds();
    // The box must lie strictly inside the workspace; touching an edge is refused.
    if (!(box.left > area.left && box.bottom > area.bottom && box.right < area.right &&
          box.top < area.top)) {
        return false;
    }
    trial.reset();
    const std::string oldName = component->GetNameString();
    // The component leaves the table and the locator while it still has its old name and bounds,
    // and enters them again only after both are updated. Changing the name first would send
    // RemoveComponent to the wrong bucket.
    ZASSERT(RemoveComponent(component));
    ZASSERT(index->Remove(component));
    component->SetName(name.c_str());
    component->UpdateBounds();
    ZASSERT(index->Insert(component));
    ZASSERT(AddComponent(component));
    if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
        component->Redraw();
    }
    if (EcoMgr* eco = CurrentEcoMgr(); eco != nullptr) {
        eco->RecordWasIs(oldName.c_str(), name.c_str(), undo.IsGroupOpen());
    }
    return true;
}

// Gives the component a name even when another one holds it. Renaming R5 to R1 while R1 is taken
// first turns the old R1 into R1_1, if that is free, and then R5 into R1.
bool NetMgr::RenameComponent(DrawObj* component, const char* newName) {
    if (component == nullptr || newName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // RenameOne works on the locator of layer 0, so the component has to be there.
    ZASSERT(component->GetLayer() == 0);
    DrawObj* holder = FindComponent(newName);
    // A component that already has the name succeeds at once, with no ECO record.
    if (holder == component) {
        return true;
    }
    std::string displaced;
    if (holder != nullptr) {
        if (!MakeDisplacedName(newName, displaced) || !RenameOne(holder, displaced)) {
            return false;
        }
    }
    if (!RenameOne(component, newName)) {
        // The displaced component gets its name back, so a failed rename changes nothing.
        if (holder != nullptr) {
            ZASSERT(RenameOne(holder, newName));
        }
        return false;
    }
    return true;
}

// --- names ---

int32_t NetMgr::MakeNewNetName(char* buffer, int32_t size) {
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "NET%05d", gDefaultNameCounter);
        ZASSERT(std::strlen(name) <= 30);
        // The counter stays put on success, so a second call gives the same name until a net with
        // it has been added.
        if (FindByName(name) == nullptr) {
            return CopyName(name, buffer, size);
        }
        // Stops before the increment would overflow the signed counter.
        if (gDefaultNameCounter == INT32_MAX) {
            ZASSERT_FAILED();
            return 0;
        }
        ++gDefaultNameCounter;
    }
}

std::string NetMgr::MakeNewNetName() {
    char name[32];
    const int32_t n = MakeNewNetName(name, sizeof name);
    return std::string(name, static_cast<size_t>(n));
}

bool NetMgr::IsDefaultNetName(const char* name) {
    // Exactly "NET" and five digits in upper case: NET00012 passes, net00012 and NET123 do not.
    if (name == nullptr || std::strlen(name) != 8 || std::strncmp(name, "NET", 3) != 0) {
        return false;
    }
    for (int i = 3; i < 8; ++i) {
        if (!IsDigit(name[i])) {
            return false;
        }
    }
    return true;
}

// Adds step to the number at the end of the name and keeps its width: NET00012 becomes NET00013
// and U9 grows to U10. The buffer is written only at the very end, so a false result leaves it as
// it was.
bool NetMgr::IncrementNameNumber(char* buffer, int32_t size, int32_t step) {
    if (buffer == nullptr || size < 2) {
        ZASSERT_FAILED();
        return false;
    }
    const size_t length = strnlen(buffer, static_cast<size_t>(size));
    std::string text(buffer, length);
    size_t digits = 0;
    // Takes at most kMaxNumberDigits digits from the end; earlier digits of a longer run belong to
    // the prefix.
    while (digits < kMaxNumberDigits && digits < text.size() &&
           IsDigit(text[text.size() - 1 - digits])) {
        ++digits;
    }
    const std::string prefix = text.substr(0, text.size() - digits);
    std::string result;
    if (digits == 0) {
        // A name without a number gets 1, whatever the step.
        result = text + "1";
    } else {
        const std::string number = text.substr(prefix.size());
        const int64_t value = std::stoll(number) + step;
        int width = static_cast<int>(digits);
        // Counting down from a number without leading zeros takes the natural width, so R10
        // becomes R9 and not R09, while R010 becomes R009. A number already at the full digit
        // count must not grow past it.
        if ((step < 0 && number[0] != '0') || digits == kMaxNumberDigits) {
            width = static_cast<int>(std::to_string(value).size());
            if (width > kMaxNumberDigits) {
                return false;
            }
        }
        char formatted[32];
        std::snprintf(formatted, sizeof formatted, "%0*lld", width, static_cast<long long>(value));
        result = prefix + formatted;
    }
    // The caller's buffer should have room for the prefix, the longest number and the terminator,
    // even when this result is shorter.
    ZASSERT(prefix.size() + kMaxNumberDigits < static_cast<size_t>(size));
    if (result.size() >= static_cast<size_t>(size)) {
        return false;
    }
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return true;
}

bool NetMgr::MakeUniqueName(const char* proposal, char* buffer, int32_t size, bool makeUnique,
                            int32_t step, bool force) {
    if (proposal == nullptr || buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    CopyName(proposal, buffer, size);
    const char* colon = std::strchr(buffer, ':');
    const size_t length = std::strlen(buffer);
    // With a colon in the name, the character before the first colon decides; otherwise the last
    // one does.
    const char examined = colon != nullptr ? (colon > buffer ? colon[-1] : '\0')
                                           : (length > 0 ? buffer[length - 1] : '\0');
    // A name that already ends in a digit is kept unless force is set: "U" becomes U1, while U1
    // stays.
    if ((!IsDigit(examined) || force) && !IncrementNameNumber(buffer, size, step)) {
        return false;
    }
    // Uniqueness is checked against the component table, not the nets. With U1 and U2 taken, "U"
    // and a step of 1 end at U3. The step must not be 0, or a taken name would be tried again
    // without end.
    while (makeUnique && FindComponent(buffer) != nullptr) {
        if (!IncrementNameNumber(buffer, size, step)) {
            return false;
        }
    }
    return true;
}

// --- batches and undo ---

bool NetMgr::BeginBatch() {
    // The generation moves even when the undo group fails to open.
    ++batchGeneration;
    return undo.BeginGroup();
}

bool NetMgr::EndBatch(bool rollback) {
    return undo.EndGroup(rollback);
}

bool NetMgr::RecordNetUndo(int32_t op, Net* net) {
    // With no group open there is nothing to record and the answer is true, so false always means
    // that a recording failed. The two methods below follow the same rule.
    return !undo.IsGroupOpen() || undo.RecordNet(op, net);
}

bool NetMgr::RecordNodeUndo(int32_t op, DrawObj* node, int32_t netIndex) {
    return !undo.IsGroupOpen() || undo.RecordNode(op, node, netIndex);
}

bool NetMgr::RecordObjectUndo(int32_t op, DrawObj* obj) {
    return !undo.IsGroupOpen() || undo.RecordObject(op, obj);
}

bool NetMgr::TakeOutForUndo(DrawObj* obj) {
    // Goes through the design hooks rather than RemoveObjectFromNet, so an undo replay acts on the
    // design as a whole; PutBackForUndo is the reverse step.
    return GetDesignHooks().RemoveObjectFromDesign(this, obj);
}

bool NetMgr::PutBackForUndo(DrawObj* obj) {
    return GetDesignHooks().AddObjectToDesign(this, obj);
}
