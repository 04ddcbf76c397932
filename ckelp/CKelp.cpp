// The CKelp object: construction, attachment, navigation, reading, building and errors.

#include "ckelp/CKelp.h"

#include <cstdio>
#include <cstring>

#include "ckelp/KelpCursor.h"
#include "ckelp/KelpEditState.h"
#include "ckelp/KelpReader.h"

namespace {

// One buffer for all objects and threads, holding 100 characters and the terminator. The error
// code below is kept for each thread separately.
char errorText[101];
thread_local uint32_t lastError = 0;

// The name of the current node's neighbour along the link (null when there is none), with the
// cursor moved onto it when asked.
const char* StepName(KelpCursor* cursor, KelpNode* KelpNode::*link, bool move) {
    // Without a neighbour the cursor stays where it is, even when a move was asked for. A walk
    // that ends on null is therefore still on the last node.
    KelpNode* node = cursor->Current();
    if (!node || !(node->*link)) {
        return nullptr;
    }
    KelpNode* to = node->*link;
    if (move) {
        cursor->Seek(to);
    }
    return to->name.Get();
}

}  // namespace

void KelpSetLastError(uint32_t code) {
    lastError = code;
}

CKelp::CKelp() : cursor(new KelpCursor), reader(new KelpReader) {}

CKelp::CKelp(Handle node) : CKelp() {
    cursor->SeekHandle(node);
}

// Takes the other object's position and root, not its nodes, so both look at the same tree. Its
// reader is new and does not carry over the other's node count.
CKelp::CKelp(CKelp& other) : CKelp() {
    cursor->Seek(other.cursor->Current());
    cursor->SetRootHandle(other.cursor->RootNode() ? other.cursor->RootNode()->handle : 0);
}

CKelp::CKelp(CKelp* other) : CKelp() {
    if (other) {
        cursor->Seek(other->cursor->Current());
        cursor->SetRootHandle(other->cursor->RootNode() ? other->cursor->RootNode()->handle : 0);
    }
}

// Closing works through the cursor, so it has to come before the cursor is deleted.
CKelp::~CKelp() {
    vClose();
    delete cursor;
    delete reader;
}

void CKelp::vClose() {
    cursor->Close();
}

// Runs the reader over no data at all, so the new tree is set up and adopted in the same way as
// one that was read.
bool CKelp::bStartNewKelp() {
    return bOpenBuffer(nullptr, 0, nullptr, nullptr);
}

bool CKelp::bAttach(Handle node) {
    return cursor->SeekHandle(node);
}

void CKelp::vAttach(Handle node) {
    cursor->SeekHandle(node);
}

bool CKelp::bAttach(CKelp& other) {
    return bAttach(&other);
}

// Moves to the other object's current node only. Unlike the copy constructors it does not set the
// root handle. An invalid source leaves the position unchanged.
bool CKelp::bAttach(CKelp* other) {
    if (!other || !other->bIsValidKelp()) {
        return false;
    }
    cursor->Seek(other->cursor->Current());
    return true;
}

// An object with no root, no position and no tree of its own counts as valid: it is merely empty.
// Without a root, a remaining position or an owned tree makes it invalid.
bool CKelp::bIsValidKelp() {
    // Nodes are reached through the registry of live nodes, so a stale position shows as gone.
    KelpNode* root = cursor->RootNode();
    KelpNode* current = cursor->Current();
    if (!root) {
        return !current && !cursor->Owns();
    }
    return true;
}

const char* CKelp::szNodeName() {
    KelpNode* node = cursor->Current();
    return node ? node->name.Get() : nullptr;
}

CKelp::Handle CKelp::dwNodeAddr() {
    KelpNode* node = cursor->Current();
    return node ? node->handle : 0;
}

// Always moves the cursor, unlike the steps that take a move flag. A root has no sibling list, so
// it gives null and stays put.
const char* CKelp::szFirstNode() {
    KelpNode* node = cursor->Current();
    if (!node || !node->parent) {
        return nullptr;
    }
    cursor->Seek(node->parent->firstChild);
    return node->parent->firstChild->name.Get();
}

const char* CKelp::szNextNode(bool move) {
    return StepName(cursor, &KelpNode::next, move);
}

const char* CKelp::szParentNode(bool move) {
    return StepName(cursor, &KelpNode::parent, move);
}

const char* CKelp::szChildNode(bool move) {
    return StepName(cursor, &KelpNode::firstChild, move);
}

// Children come first, then the next sibling, then the nearest ancestor's next sibling. In a tree
// A(B(D), C), D has neither child nor sibling, so the climb reaches B and returns C. Without
// descend the node's own children are passed over.
KelpNode* KelpPreOrderNext(KelpNode* node, bool descend, KelpNode* stop) {
    if (descend && node->firstChild) {
        return node->firstChild;
    }
    if (node->next) {
        return node->next;
    }
    while (node->parent && node != stop) {
        if (node->parent->next) {
            return node->parent->next;
        }
        node = node->parent;
    }
    return nullptr;
}

const char* CKelp::szAnyNextNode(bool descend, Handle stop) {
    KelpNode* node = cursor->Current();
    if (!node) {
        return nullptr;
    }
    KelpNode* next = KelpPreOrderNext(node, descend, KelpNode::Find(stop));
    // Seek is called with the result even when it is null, so unlike StepName the end of the walk
    // does not keep the last node as the position. A caller that needs it must save the handle
    // first.
    cursor->Seek(next);
    return next ? next->name.Get() : nullptr;
}

// Searches the whole sibling list from its first node, so it can move backwards or find the
// current node again. The first match wins, and a failed search does not move the cursor.
bool CKelp::bSeekNode(const char* name) {
    KelpNode* node = cursor->Current();
    if (!node || !node->parent || !name) {
        return false;
    }
    for (KelpNode* c = node->parent->firstChild; c; c = c->next) {
        // A sibling without a name ends the search, even if a later one would match.
        if (!c->name.Get()) {
            return false;
        }
        if (KelpEqualNoCase(c->name.Get(), name)) {
            cursor->Seek(c);
            return true;
        }
    }
    return false;
}

// Looks at the root's direct children only, and passes over those without a parameter. A null type
// means the root itself, which dwSectionAddr and bSeekSection inherit.
KelpNode* KelpFindSection(KelpNode* root, const char* type) {
    if (!root) {
        return nullptr;
    }
    if (!type) {
        return root;
    }
    for (KelpNode* c = root->firstChild; c; c = c->next) {
        if (c->firstParm && KelpEqualNoCase(c->Type(), type)) {
            return c;
        }
    }
    return nullptr;
}

// Two steps: the section is found by its type, then the definition by its name among that
// section's direct children. The first match is returned.
KelpNode* KelpFindTypeDef(KelpNode* root, const char* name, bool attributes) {
    if (!name) {
        return nullptr;
    }
    KelpNode* section = KelpFindSection(root, attributes ? "ATTRIBUTE_DEF" : "NODE_TYPE_DEF");
    if (!section) {
        return nullptr;
    }
    for (KelpNode* c = section->firstChild; c; c = c->next) {
        if (KelpEqualNoCase(c->name.Get(), name)) {
            return c;
        }
    }
    return nullptr;
}

CKelp::Handle CKelp::dwSectionAddr(const char* type) {
    KelpNode* section = KelpFindSection(cursor->RootNode(), type);
    return section ? section->handle : 0;
}

bool CKelp::bSeekSection(const char* type) {
    KelpNode* section = KelpFindSection(cursor->RootNode(), type);
    if (!section) {
        return false;
    }
    cursor->Seek(section);
    return true;
}

bool CKelp::bHaveChildren() {
    return nHaveChildren() > 0;
}

int32_t CKelp::nHaveChildren() {
    KelpNode* node = cursor->Current();
    int32_t n = 0;
    for (KelpNode* c = node ? node->firstChild : nullptr; c; c = c->next) {
        ++n;
    }
    return n;
}

bool CKelp::bHaveSibling() {
    KelpNode* node = cursor->Current();
    return node && node->next;
}

// A node that is not its parent's first child must have one before it, so this test finds earlier
// siblings without a backward link.
bool CKelp::bHaveAnySibling() {
    KelpNode* node = cursor->Current();
    return node && (node->next || (node->parent && node->parent->firstChild != node));
}

// The node itself is counted: an only child gives 1, and 0 means there is no current node.
int32_t CKelp::nSiblings() {
    KelpNode* node = cursor->Current();
    if (!node) {
        return 0;
    }
    if (!node->parent) {
        return 1;  // a root stands alone
    }
    int32_t n = 0;
    for (KelpNode* c = node->parent->firstChild; c; c = c->next) {
        ++n;
    }
    return n;
}

int32_t CKelp::nGetLevel(bool toHiddenParent) {
    KelpNode* node = cursor->Current();
    if (!node) {
        return 0;
    }
    if (toHiddenParent) {
        // Counts the node itself as 1, so a property on the node gives 1 and one on its parent
        // gives 2. If no node up to the root has it, the depth is returned as if the flag were not
        // set.
        int32_t count = 1;
        for (KelpNode* n = node; n; n = n->parent, ++count) {
            if (n->FindProp("__HideParent")) {
                return count;
            }
        }
    }
    return node->Depth();
}

// The number is the reader's own and is not counted from the tree the cursor stands in.
int32_t CKelp::nGetNodeCount() {
    return reader->NodeCount();
}

const char* CKelp::szFirstParm() {
    KelpNode* node = cursor->Current();
    if (!node) {
        cursor->SetParm(nullptr);
        return nullptr;
    }
    // A node without parameters leaves the parameter position as it was; only a missing node
    // clears it.
    if (!node->firstParm) {
        return nullptr;
    }
    cursor->SetParm(node->firstParm);
    return node->firstParm->text.Get();
}

const char* CKelp::szNextParm() {
    KelpParm* parm = cursor->Parm();
    if (!parm || !parm->next) {
        return nullptr;
    }
    cursor->SetParm(parm->next);
    return parm->next->text.Get();
}

const char* CKelp::szCtxParm() {
    KelpParm* parm = cursor->Parm();
    return parm ? parm->text.Get() : nullptr;
}

// Returns the parameter and then steps past it, while szNextParm steps first. Standing on A of A,
// B, this gives A and leaves B current. After the last one the position is null, and further calls
// give null.
const char* CKelp::szCurrParm() {
    KelpParm* parm = cursor->Parm();
    if (!parm) {
        return nullptr;
    }
    cursor->SetParm(parm->next);
    return parm->text.Get();
}

bool CKelp::bHasProp(const char* name) {
    KelpNode* node = cursor->Current();
    return node && node->FindProp(name);
}

const char* CKelp::szFirstProp() {
    KelpNode* node = cursor->Current();
    if (!node || !node->firstProp) {
        return nullptr;
    }
    // The value position is set along with the property, so szNextPropVal goes on to give this
    // property's first value.
    cursor->SetProp(node->firstProp, node->firstProp->firstValue);
    return node->firstProp->name.Get();
}

const char* CKelp::szNextProp() {
    KelpProp* prop = cursor->Prop();
    if (!prop || !prop->next) {
        return nullptr;
    }
    cursor->SetProp(prop->next, prop->next->firstValue);
    return prop->next->name.Get();
}

const char* CKelp::szFirstPropVal(const char* name) {
    KelpNode* node = cursor->Current();
    KelpValue* v = node ? node->FindValue(name, 0) : nullptr;
    if (!v) {
        cursor->SetValueOnCurrent(nullptr);
        return nullptr;
    }
    // The position is already on the second value when this returns. For values 1, 2, 3 this call
    // gives 1, and szNextPropVal then gives 2, 3 and null. A missing property clears the position,
    // so such a loop ends at once.
    cursor->SetValueOnCurrent(v->next);
    return v->text.Get();
}

const char* CKelp::szFirstPropVal() {
    return szNextPropVal();
}

// Returns the value at the position and then advances. That is why szFirstPropVal without a name
// can share it: straight after szFirstProp the position is on the first value.
const char* CKelp::szNextPropVal() {
    KelpValue* v = cursor->Value();
    if (!v) {
        return nullptr;
    }
    cursor->AdvanceValue(v->next);
    return v->text.Get();
}

// Leaves the position on the first value, so a following szNextPropVal returns that value again. A
// missing property leaves the position alone, where szFirstPropVal with a name clears it.
const char* CKelp::szFirstPropValNoIncr(const char* name) {
    KelpNode* node = cursor->Current();
    KelpProp* prop = node ? node->FindProp(name) : nullptr;
    if (!prop) {
        return nullptr;
    }
    cursor->SetProp(prop, prop->firstValue);
    return prop->firstValue ? prop->firstValue->text.Get() : nullptr;
}

const char* CKelp::szCtxPropVal() {
    KelpValue* v = cursor->Value();
    return v ? v->text.Get() : nullptr;
}

void CKelp::vNextPropVal() {
    if (KelpValue* v = cursor->Value()) {
        cursor->AdvanceValue(v->next);
    }
}

// The nearest node upwards with a value wins, starting at the current one. A value without text
// does not end the search. The cursor does not move.
const char* CKelp::szFirstPropValInh(const char* name) {
    for (KelpNode* n = cursor->Current(); n; n = n->parent) {
        KelpValue* v = n->FindValue(name, 0);
        if (v && v->text.Get()) {
            return v->text.Get();
        }
    }
    return nullptr;
}

int32_t CKelp::nGetPropValueCount(const char* name) {
    KelpNode* node = cursor->Current();
    return node ? KelpValueCount(node->FindProp(name)) : 0;
}

void CKelp::vAddNode(bool asChild, const char* name) {
    if (!cursor->Current()) {
        return;
    }
    // Recorded before the node is added, while the cursor is still on the node the addition starts
    // from. bAddParmVal records afterwards instead, and only when the parameter was taken.
    KelpRecordEditState(*cursor, nullptr);
    cursor->AddNode(asChild, name);
}

bool CKelp::bAddParmVal(const char* text) {
    if (!cursor->AddParm(text)) {
        return false;
    }
    KelpRecordEditState(*cursor, "Changed");
    return true;
}

bool CKelp::bAddProp(const char* name) {
    return cursor->AddProp(name);
}

bool CKelp::bAddPropVal(const char* text) {
    return cursor->AddPropVal(text);
}

// Stores the text for szErrorString and displays nothing. It is cut at 100 characters, and null
// stores an empty string.
void CKelp::vDisplayError(const char* text) {
    snprintf(errorText, sizeof errorText, "%s", text ? text : "");
}

// Points at the shared buffer, so the next error changes the text behind a pointer kept from here.
const char* CKelp::szErrorString() {
    return errorText;
}

uint32_t CKelp::dwLastError() {
    return lastError;
}

// The one place where a finished read replaces the current tree. The failure test has to come
// first, because after Adopt the old tree could no longer be kept. Moving to the command block and
// turning tracking on both act on the new tree, so they follow it.
bool CKelp::AdoptRead(KelpCursor& built) {
    if (reader->Failed()) {
        return false;
    }
    cursor->Adopt(built);
    cursor->SeekCommandBlock();
    cursor->SetTracking(true);
    return true;
}

bool CKelp::bOpenFile(const char* fileName, EndCallback callback, const char* filter) {
    // The new tree is built aside: a read that fails leaves the old tree as it was.
    KelpCursor built;
    built.StartTree();
    reader->Begin(&built, callback, filter);
    // This return and the next leave before AdoptRead, so the current tree and position are kept.
    if (!fileName || !*fileName) {
        vDisplayError("No filename");
        return false;
    }
    FILE* file = fopen(fileName, "rb");
    if (!file) {
        vDisplayError("Error opening file");
        return false;
    }
    bool ok = true;
    unsigned char block[65536];
    size_t n;
    while (ok && (n = fread(block, 1, sizeof block, file)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (!reader->FeedChar(block[i])) {
                ok = false;
                break;
            }
        }
    }
    fclose(file);
    return AdoptRead(built);
}

bool CKelp::bOpenBuffer(const char* data, int32_t count, EndCallback callback, const char* filter) {
    KelpCursor built;
    built.StartTree();
    reader->Begin(&built, callback, filter);
    if (data) {
        // Read as unsigned so that bytes from 128 up reach the reader as positive values. The
        // count alone sets the length, so a zero byte within the data does not end the loop.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
        for (int32_t i = 0; i < count; ++i) {
            if (!reader->FeedChar(p[i])) {
                break;
            }
        }
    }
    // The closing zero is fed even when there was no data or the reader stopped early. Whether the
    // read counts as good is then decided by the reader's state in AdoptRead.
    reader->FeedChar(0);
    return AdoptRead(built);
}

const char* CKelp::szNthToken(const char* text, int32_t n) {
    return reader->NthToken(text, n);
}
