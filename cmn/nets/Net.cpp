// Nets: joining and leaving, the member walks, the net's record group and its copies.
#include "cmn/nets/Net.h"

#include <strings.h>

#include <cstring>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

// Copies at most size - 1 bytes and always ends the buffer with a zero, so a long name is cut
// rather than refused. The result is the number of bytes copied, not the full length: "R12" into a
// buffer of size 3 leaves "R1" and returns 2. A null text gives an empty string and 0; a null
// buffer or a size below 1 also returns 0 but writes nothing.
int32_t CopyOut(const std::string* text, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t n = std::min(text->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

// Only the first 80 characters count, and case does not: "u1" matches "U1", and two names that
// differ first at character 81 match too. Null is taken as the empty string, so a missing name
// equals "".
bool SameText(const std::string* a, const char* b) {
    const std::string left = a != nullptr ? a->substr(0, 80) : std::string();
    const std::string right = std::string(b != nullptr ? b : "").substr(0, 80);
    return strcasecmp(left.c_str(), right.c_str()) == 0;
}

// The two words come from the string resources and are compared without regard to case; the digit
// must match exactly.
bool MatchesWord(const std::string& text, uint32_t a, uint32_t b, const char* digit) {
    return strcasecmp(text.c_str(), LoadResString(a).c_str()) == 0 ||
           strcasecmp(text.c_str(), LoadResString(b).c_str()) == 0 || text == digit;
}

}  // namespace

bool IsNodeKind(int32_t kind) {
    return kind == ObjKind::kDrawObj || kind == ObjKind::kPad || kind == ObjKind::kPin;
}

// AddObject refuses a kind that is not listed here. The list shares no kind with IsNodeKind, so
// one object cannot qualify both as a node and as a routed object.
bool IsRoutedKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kFromTo:
        case ObjKind::kArc:
        case ObjKind::kCopperPour:
        case ObjKind::kJunction:
        case ObjKind::kBusEntry:
        case ObjKind::kWire:
        case ObjKind::kPort:
        case ObjKind::kPlane:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

// --- TempNode ---

TempNode::TempNode() {
    // This kind is what identifies a placeholder: Net tests for it before casting a member to
    // TempNode, counts such members in placeholderCount_ and deletes them in its destructor.
    SetKind(ObjKind::kDrawObj);
}

// The names can be set once. Both are checked before either is stored, so a node has both names or
// neither, and a refused call leaves earlier names as they were.
bool TempNode::SetNames(const char* component, const char* pin) {
    if (component == nullptr || pin == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (component_ != nullptr || pin_ != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    component_ = std::make_unique<std::string>(component);
    pin_ = std::make_unique<std::string>(pin);
    return true;
}

int32_t TempNode::GetComponentName(char* buffer, int32_t size) const {
    return CopyOut(component_.get(), buffer, size);
}

int32_t TempNode::GetPinName(char* buffer, int32_t size) const {
    return CopyOut(pin_.get(), buffer, size);
}

// The caller owns the copy. A node without names gives a copy without names, since SetNames would
// refuse null.
DrawObj* TempNode::Clone() const {
    auto* copy = new TempNode;
    if (component_ != nullptr && pin_ != nullptr) {
        copy->SetNames(component_->c_str(), pin_->c_str());
    }
    return copy;
}

// --- iterators ---

bool MorvelIterNetMember::Found(DrawObj* obj, void** out) {
    // The iterator moves only on success: when a walk runs off the list, current_ and *out keep
    // their values, so a failed Next or Prev does not lose the place.
    if (obj == nullptr) {
        return false;
    }
    current_ = obj;
    *out = obj;
    return true;
}

// The start may be a member in the middle of the list, so the walk first goes back to the front
// and then forward to the first member that passes the filter. Started at B in A, B, C, it tests A
// first.
bool MorvelIterNetMember::First(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* obj = start_;
    while (obj != nullptr && obj->GetPrevInNet() != nullptr) {
        obj = obj->GetPrevInNet();
    }
    while (obj != nullptr && !Passes(obj)) {
        obj = obj->GetNextInNet();
    }
    return Found(obj, out);
}

// Steps from current_ and skips members that the filter rejects. With no current member it returns
// false, as it does at the end of the list.
bool MorvelIterNetMember::Next(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* obj = current_ != nullptr ? current_->GetNextInNet() : nullptr;
    while (obj != nullptr && !Passes(obj)) {
        obj = obj->GetNextInNet();
    }
    return Found(obj, out);
}

bool MorvelIterNetMember::Prev(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* obj = current_ != nullptr ? current_->GetPrevInNet() : nullptr;
    while (obj != nullptr && !Passes(obj)) {
        obj = obj->GetPrevInNet();
    }
    return Found(obj, out);
}

// The mirror of First: runs to the tail from wherever the start lies, then back to the nearest
// member that passes.
bool MorvelIterNetMember::Last(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* obj = start_;
    while (obj != nullptr && obj->GetNextInNet() != nullptr) {
        obj = obj->GetNextInNet();
    }
    while (obj != nullptr && !Passes(obj)) {
        obj = obj->GetPrevInNet();
    }
    return Found(obj, out);
}

// The filter is asked again, so a member that has stopped passing since the last step gives false
// although current_ still points to it.
bool MorvelIterNetMember::Current(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (current_ == nullptr || !Passes(current_)) {
        return false;
    }
    *out = current_;
    return true;
}

// --- Net ---

Net::Net(int16_t index) : SetObj(index) {
    SetKind(ObjKind::kNet);
}

Net::~Net() {
    // The quick way out forgets the list without visiting the members, whose links stay as they
    // are. It is barred while placeholders exist, because the net owns those and they would leak.
    if (dropListWhenDeleted_ && placeholderCount_ == 0) {
        head = nullptr;
        nodeCount = 0;
        objectCount = 0;
        return;
    }
    DrawObj* obj = head;
    while (obj != nullptr) {
        // The next member is read first, as the links are cleared below and a placeholder is
        // deleted.
        DrawObj* next = obj->GetNextInNet();
        // Both counters are run down member by member, so the assertion after the loop checks that
        // they agreed with the list.
        obj->IsNetNode() ? --nodeCount : --objectCount;
        obj->SetNetLinks(nullptr, nullptr);
        // Placeholders belong to the net and die with it; other members are merely unlinked.
        if (obj->GetKind() == ObjKind::kDrawObj) {
            --placeholderCount_;
            delete obj;
        }
        obj = next;
    }
    ZASSERT(nodeCount == 0 && objectCount == 0);
    head = nullptr;
}

// An owner set on the net wins over the manager of the current design. The result is null when
// there is neither, so callers must check it.
NetMgr* Net::GetOwner() const {
    if (owner != nullptr) {
        return owner;
    }
    return CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
}

int32_t Net::BatchGeneration() const {
    NetMgr* mgr = GetOwner();
    return mgr != nullptr ? mgr->GetBatchGeneration() : 0;
}

// A name longer than kMaxName is refused, not cut, and the old name stays. Only the letters a to z
// are raised, independent of the locale: "Gnd_1" becomes "GND_1" and other bytes pass unchanged.
bool Net::SetName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string upper = name;
    if (upper.size() > kMaxName) {
        return false;
    }
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return SetObj::SetName(upper.c_str());
}

// Links the object in front of the list, so the newest member comes first: pushing C onto A, B
// gives C, A, B. The counters nodeCount and objectCount are left to the caller; placeholders are
// counted here.
void Net::PushMember(DrawObj* obj) {
    ++memberChanges_;
    if (graph != nullptr) {
        // The graph is warned before the links change and told of the object only once it is in
        // the list.
        graph->MembersChanging();
    }
    if (head != nullptr) {
        // SetNetLinks takes the next member first and the previous one second; the old head keeps
        // its next and gains obj as its previous.
        head->SetNetLinks(head->GetNextInNet(), obj);
    }
    obj->SetNetLinks(head, nullptr);
    head = obj;
    if (obj->GetKind() == ObjKind::kDrawObj) {
        ++placeholderCount_;
    }
    if (graph != nullptr) {
        graph->MemberLinked(obj);
    }
}

// Takes the object out of the list but neither deletes it nor touches its net index, nodeCount or
// objectCount, which are the caller's part.
void Net::UnlinkMember(DrawObj* obj) {
    ++memberChanges_;
    if (graph != nullptr) {
        graph->MembersChanging();
        // At this call the object still has its links and net index, unlike after the lines below.
        graph->MemberUnlinked(obj);
    }
    // Both neighbours are saved before the object's links are cleared, as they are needed to close
    // the gap.
    DrawObj* next = obj->GetNextInNet();
    DrawObj* prev = obj->GetPrevInNet();
    obj->SetNetLinks(nullptr, nullptr);
    if (obj->GetKind() == ObjKind::kDrawObj) {
        --placeholderCount_;
    }
    if (obj == head) {
        ZASSERT(prev == nullptr);
        head = next;
        if (next != nullptr) {
            next->SetNetLinks(next->GetNextInNet(), nullptr);
        }
        return;
    }
    if (prev == nullptr) {
        ZASSERT_FAILED();  // not in this list
        return;
    }
    ZASSERT(prev->GetNextInNet() == obj);
    prev->SetNetLinks(next, prev->GetPrevInNet());
    if (next != nullptr) {
        ZASSERT(next->GetPrevInNet() == obj);
        next->SetNetLinks(next->GetNextInNet(), prev);
    }
}

bool Net::AddNode(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(IsNodeKind(obj->GetKind()));
    // Index 0 stands for no net, so a net that takes nodes must have another one.
    ZASSERT(index != 0);
    // An object already in a list, or one that names another net, would corrupt that net's
    // list: it stays where it is.
    const bool linked = obj->GetNextInNet() != nullptr || obj->GetPrevInNet() != nullptr ||
                        obj == head;
    const bool otherNet = obj->GetNetIndex() != 0 && obj->GetNetIndex() != index;
    if (linked || otherNet) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(obj->GetNetIndex() == 0);
    obj->SetMark(0, false);
    // The index is set before PushMember, so the graph is handed an object that already names this
    // net.
    obj->SetNetIndex(index);
    // The current batch is stamped as the one of joining, and the mark of an earlier removal is
    // wiped. RemoveNode stamps the other field.
    obj->addedInBatch = BatchGeneration();
    obj->removedInBatch = 0;
    ++nodeCount;
    PushMember(obj);
    return true;
}

// The node is released, not deleted: the caller has to keep or free it, as RemoveTempNode does.
// The two unnamed arguments have no effect.
bool Net::RemoveNode(DrawObj* obj, int32_t, int32_t) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(obj->GetNetIndex() == index && index != 0);
    ZASSERT(IsNodeKind(obj->GetKind()));
    UnlinkMember(obj);
    --nodeCount;
    obj->SetNetIndex(0);
    obj->removedInBatch = BatchGeneration();
    return true;
}

// Unlike AddNode, this expects the object to carry the net's index already, and it stamps no
// batch.
bool Net::AddObject(DrawObj* obj) {
    if (obj == nullptr || !IsRoutedKind(obj->GetKind())) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(obj->GetNetIndex() == index);
    // A sole member has no neighbours, so both its links are null; the comparison with head is
    // what recognises it as linked.
    const bool linked = obj->GetNextInNet() != nullptr || obj->GetPrevInNet() != nullptr ||
                        obj == head;
    if (linked) {
        ZASSERT_FAILED();
        return false;
    }
    obj->SetMark(0, false);
    obj->SetNetIndex(index);
    ++objectCount;
    PushMember(obj);
    return true;
}

// The object keeps its net index and is not deleted; RemoveNode, by contrast, resets the index to
// 0.
bool Net::RemoveObject(DrawObj* obj, int32_t) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(obj->GetNetIndex() == index);
    UnlinkMember(obj);
    --objectCount;
    return true;
}

bool Net::AddTempNode(const char* component, const char* pin) {
    auto node = std::make_unique<TempNode>();
    if (!node->SetNames(component, pin)) {
        return false;
    }
    if (!AddNode(node.get())) {
        return false;
    }
    // Until here the smart pointer frees the node on each failing path. Once the node is in the
    // list the net owns it, so the pointer must let go or the node would be deleted twice.
    node.release();
    return true;
}

bool Net::AddPlaceholderNode(TempNode* node) {
    // The qualified call runs this class's AddNode even if a derived class overrides it. On
    // success the net owns the node.
    return Net::AddNode(node);
}

// Removes the first placeholder from the head whose two names match under SameText; further ones
// with the same names stay. False means that none matched or that the removal failed.
bool Net::RemoveTempNode(const char* component, const char* pin) {
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->GetKind() != ObjKind::kDrawObj) {
            continue;
        }
        auto* node = static_cast<TempNode*>(obj);
        if (!SameText(node->ComponentName(), component) || !SameText(node->PinName(), pin)) {
            continue;
        }
        if (!RemoveNode(node)) {
            ZASSERT_FAILED();
            return false;
        }
        // The node is deleted after it has left the list, and the function returns at once, so the
        // loop never steps on from freed memory.
        delete node;
        return true;
    }
    return false;
}

int32_t Net::GetNodeComponentName(DrawObj* node, char* buffer, int32_t size) {
    if (node != nullptr && node->GetKind() == ObjKind::kDrawObj) {
        return static_cast<TempNode*>(node)->GetComponentName(buffer, size);
    }
    // For a node that is not a placeholder the buffer is left untouched, so a caller should clear
    // it beforehand, as WriteNetlist does.
    return 0;
}

int32_t Net::GetNodePinName(DrawObj* node, char* buffer, int32_t size) {
    if (node != nullptr && node->GetKind() == ObjKind::kDrawObj) {
        return static_cast<TempNode*>(node)->GetPinName(buffer, size);
    }
    return 0;
}

bool Net::RefreshAllConnections() {
    RefreshConnections(1);
    return true;
}

bool Net::SelectObjects() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->selectTool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        // Nodes are passed over, and so are objects already selected.
        if (!obj->IsNetNode() && !obj->IsSelected()) {
            GetDesignHooks().Select(design->selectTool, obj);
        }
    }
    return true;
}

bool Net::SetHighlightColor(uint8_t colour) {
    LayerMgr* layers = CurrentDesign != nullptr ? CurrentDesign->layerMgr : nullptr;
    auto apply = [&](DrawObj* obj) {
        // An unchanged colour costs no redraw.
        if (obj->GetHighlight() == colour) {
            return;
        }
        obj->StoreHighlight(colour);
        Layer* layer = layers != nullptr ? layers->GetLayer(obj->GetLayer()) : nullptr;
        // On a hidden or unknown layer the colour is stored but nothing is drawn.
        if (layer != nullptr && layer->IsDisplayed()) {
            DrawObjectNow(obj);
        }
    };
    // The first pass takes the routed objects and the second the nodes, so that nodes are drawn
    // after the lines that may cover them.
    for (int pass = 0; pass < 2; ++pass) {
        for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
            if (obj->IsNetNode() == (pass == 1)) {
                apply(obj);
            }
        }
    }
    return true;
}

namespace {

// The walks of an iterator started at the cursor's place: a first walk that finds nothing
// leaves the cursor at the head, a next walk that finds nothing leaves it where it was.
DrawObj* WalkFirst(MorvelIterNetMember&& walk, DrawObj* head, DrawObj*& cursor) {
    void* out = nullptr;
    if (!walk.First(&out)) {
        cursor = head;
        return nullptr;
    }
    cursor = static_cast<DrawObj*>(out);
    return cursor;
}

DrawObj* WalkNext(MorvelIterNetMember&& walk, DrawObj*& cursor) {
    void* out = nullptr;
    if (!walk.Next(&out)) {
        return nullptr;
    }
    cursor = static_cast<DrawObj*>(out);
    return cursor;
}

}  // namespace

// Restarts the walk that NextNode continues. The place is kept in the net itself, so two nested
// walks over the nodes of one net would disturb each other. With no nodes, null is returned and
// the cursor stays where it was.
DrawObj* Net::FirstNode() {
    if (head == nullptr || nodeCount <= 0) {
        return nullptr;
    }
    return WalkFirst(MorvelIterNetNode(head), head, nodeCursor);
}

DrawObj* Net::NextNode() {
    // The iterator lives for this one step; nodeCursor carries the place between calls. A node
    // unlinked while the cursor is on it has no next link, which ends the walk, so step on before
    // removing it.
    return WalkNext(MorvelIterNetNode(nodeCursor), nodeCursor);
}

DrawObj* Net::FirstObject() {
    if (head == nullptr || objectCount <= 0) {
        return nullptr;
    }
    return WalkFirst(MorvelIterNetObject(head), head, objectCursor);
}

DrawObj* Net::NextObject() {
    return WalkNext(MorvelIterNetObject(objectCursor), objectCursor);
}

// The caller owns the iterator and must delete it; null means that the net has no objects. Its
// place is its own, so it can run beside FirstObject and NextObject.
MorvelIterNetObject* Net::NewObjectIterator() const {
    if (head == nullptr || objectCount <= 0) {
        return nullptr;
    }
    return new MorvelIterNetObject(head);
}

bool Net::CopyTo(Net& target) const {
    ZASSERT(target.GetKind() == ObjKind::kNet);
    ZASSERT(target.head == nullptr);
    bool ok = SetObj::CopyTo(target);
    // The members stay in this net: an object is in one net only.
    if (ok) {
        ok = attrs.CopyTo(target.attrs);
    }
    // The layer rules are copied even when the base or the attributes failed; the result reports
    // those two steps only.
    target.layerRules.CopyFrom(layerRules);
    return ok;
}

// The caller owns the copy, which has no members. If copying fails the half-made net is deleted
// and null returned.
SetObj* Net::Clone() const {
    auto* copy = new Net(0);
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// A negative value is refused and the old index stays; 0 is allowed and is also what Read starts
// from.
void Net::SetClassIndex(int32_t value) {
    if (value < 0) {
        ZASSERT_FAILED();
        return;
    }
    classIndex = value;
}

// Returns 1 for yes, 0 for no and 255 when the attribute is absent or its value is not recognised.
// An attribute present without a value counts as yes.
uint8_t Net::GetRipupState() const {
    Attr* attr = attrs.FindByName("RIPUP");
    if (attr == nullptr) {
        return 255;
    }
    const std::string text = attr->GetValue().substr(0, 127);
    if (text.empty() || MatchesWord(text, 2168, 2047, "1")) {
        return 1;
    }
    if (MatchesWord(text, 2169, 2048, "0")) {
        return 0;
    }
    return 255;
}

uint8_t Net::IsConnectionsDirty() const {
    if (graph == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return graph->IsLinksChanged() ? 1 : 0;
}

void Net::RebuildGraph() {
    if (graph == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    graph->Rebuild(false);
}

// The caller must already have read the net's start record. The parts are then taken in a fixed
// order: the base data, attributes, layer rules if present, node records and the end record. A
// false result can leave the net partly filled.
bool Net::Read(FileObj* stream) {
    if (stream == nullptr || stream->GetRecordType() != kStartRecord) {
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(IsEmpty());
    classIndex = 0;
    if (!stream->ReadRecord(SetObj::kRecordType) || !SetObj::Read(stream)) {
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    if (stream->GetRecordType() == AttrMgr::kRecordType && !attrs.Read(stream)) {
        return false;
    }
    // The type is peeked, not read, so that when there are no layer rules the record is still
    // there for the loop below.
    if (stream->PeekType() == LayerRulesMgr::kStartRecord) {
        if (!stream->ReadRecord(LayerRulesMgr::kStartRecord) || !layerRules.Read(stream)) {
            return false;
        }
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        // Type 0 is the end record and the one successful way out of the loop; a failed read or a
        // type other than a node record makes the whole net fail.
        if (stream->GetRecordType() == 0) {
            return true;
        }
        if (stream->GetRecordType() != kNodeRecord) {
            return false;
        }
        if (stream->NextStringLength() < 0) {
            return false;
        }
        // The two names are read to get through the record and then dropped; no member is created
        // from them here.
        char component[80];
        char pin[80];
        if (stream->GetString(component, sizeof component) < 0 ||
            stream->NextStringLength() < 0 || stream->GetString(pin, sizeof pin) < 0) {
            return false;
        }
    }
}

// The nodes are checked but not written. The layer rules come after the attributes and before the
// end record, where Read looks for them.
bool Net::Write(FileObj* stream) {
    if (stream == nullptr || !stream->BeginRecord(kStartRecord) || !stream->EndRecord()) {
        return false;
    }
    if (!SetObj::Write(stream) || !attrs.Write(stream)) {
        return false;
    }
    MorvelIterNetNode nodes(head);
    void* out = nullptr;
    for (bool more = head != nullptr && nodes.First(&out); more; more = nodes.Next(&out)) {
        auto* node = static_cast<DrawObj*>(out);
        // A node that names another net is reported to the user, but writing goes on.
        if (node->GetNetIndex() != index) {
            GetDesignHooks().ErrorBoxName(kNodeNetMismatch, GetNameText());
        }
    }
    // Empty rules leave out their section, which Read accepts.
    if (!layerRules.IsEmpty() && !layerRules.Write(stream)) {
        return false;
    }
    return stream->WriteEndRecord();
}

bool Net::WriteNetlist(ReportWriter* writer, bool skipMarked) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        // With skipMarked, nodes that carry the graph's visited mark are left out. The marks are
        // only read here, so they must be set before the call.
        if (!m->IsNetNode() || (skipMarked && m->GetMark(NetConnectivityGraph::kVisited))) {
            continue;
        }
        // Cleared for each node, because the name getters may leave the buffers untouched and a
        // previous node's names must not show through.
        char component[256] = {};
        char pin[256] = {};
        GetNodeComponentName(m, component, sizeof component);
        GetNodePinName(m, pin, sizeof pin);
        const std::string line = QuotedText(component) + " " + QuotedText(pin) + ")\n";
        if (!WriteAsciiKeyword(writer, kw::kNode) || !writer->WriteText(line.c_str())) {
            return false;
        }
    }
    // The attributes and layer rules follow the nodes; if the attributes fail, the rules are not
    // written.
    return attrs.WriteAscii(writer, nullptr) && layerRules.WriteAscii(writer);
}
