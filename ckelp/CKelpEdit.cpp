// Changing, deleting, sorting and moving tree data, and the edit-state tracking.

#include <algorithm>
#include <string>
#include <vector>

#include "ckelp/CKelp.h"
#include "ckelp/KelpCursor.h"
#include "ckelp/KelpEditState.h"

// Deletes through the node and then places the cursor on the property handed back in before, or on
// none, because the old position may have been the deleted property.
bool KelpDeleteProp(KelpCursor& cursor, const char* name) {
    KelpNode* node = cursor.Current();
    if (!node) {
        return false;
    }
    KelpProp* before = nullptr;
    bool removed = node->DeleteProp(name, &before);
    cursor.SetProp(before, before ? before->firstValue : nullptr);
    return removed;
}

bool KelpSetProp(KelpCursor& cursor, const char* name, const char* value) {
    if (!cursor.Current()) {
        return false;
    }
    // Deleting first drops all old values, so the property ends up with exactly one. A null value
    // stops after this step, which makes it a plain delete that reports true.
    KelpDeleteProp(cursor, name);
    if (!value) {
        return true;
    }
    return cursor.AddProp(name) && cursor.AddPropVal(value);
}

// Keeps the newest state of a node as the first value of __EditState with the one before it as
// second, then marks the ancestors. It is itself built on KelpSetProp, so that helper must not
// call back into it.
void KelpRecordEditState(KelpCursor& cursor, const char* state) {
    KelpNode* root = cursor.RootNode();
    KelpNode* node = cursor.Current();
    // Nothing is recorded unless the root has tracking switched on.
    if (!root || !root->tracking || !node) {
        return;
    }
    bool checkOut = KelpEqualNoCase(state, "CheckOut");
    const char* marker = checkOut ? "##ChildCheckOut" : "##ChildChanged";
    if (state && !checkOut) {
        KelpValue* oldValue = node->FindValue("__EditState", 0);
        // The text is copied because KelpSetProp below deletes the value that holds it; after
        // that, oldValue may only be tested for null.
        std::string old = oldValue && oldValue->text.Get() ? oldValue->text.Get() : "";
        if (state[0] != '*') {
            // The same state twice would push out the previous one, so it is left as it is.
            if (oldValue && KelpEqualNoCase(old.c_str(), state)) {
                return;
            }
            KelpSetProp(cursor, "__EditState", state);
            if (oldValue) {
                // Example: a node in state "Changed" that gets "Deleted" now holds "Deleted",
                // "Changed". Only the former first value is carried over, so the list does not
                // grow beyond two.
                cursor.AddPropVal(old.c_str());
            }
        } else if (oldValue && KelpEqualNoCase(old.c_str(), "Deleted")) {
            // Undoes a deletion by dropping the first value: "Deleted", "Changed" becomes
            // "Changed" again. Any other current state is left untouched.
            KelpProp* prop = node->FindProp("__EditState");
            KelpValue* first = prop->firstValue;
            prop->firstValue = first->next;
            delete first;
            ++node->listVersion;
            // An empty property would still be found by the ancestor search below and stop it, so
            // it goes together with its last value.
            if (!prop->firstValue) {
                KelpDeleteProp(cursor, "__EditState");
            } else {
                // Moves the cursor off the value that was just freed.
                cursor.SetProp(prop, prop->firstValue);
            }
        }
    }
    // Climbs towards the root and stops at the first ancestor that has a state or the same marker,
    // relying on an earlier call having marked the nodes above it. For Root/A/B, a change of B
    // marks A and Root; a later change of another child of A stops at A.
    for (KelpNode* n = node->parent; n; n = n->parent) {
        if (n->FindProp("__EditState") || n->FindProp(marker)) {
            break;
        }
        KelpAppendValue(n->AddProp(marker), "True");
    }
}

void CKelp::vEnableDirtyBit(bool on) {
    cursor->SetTracking(on);
}

bool CKelp::bGetDirtyBit() {
    KelpNode* root = cursor->RootNode();
    // Looking at the root is enough because the markers are carried upwards when an edit is
    // recorded, so the tree need not be searched.
    return root && (root->FindProp("##ChildChanged") || root->FindProp("##ChildCheckOut"));
}

void CKelp::vSetEditState(const char* state) {
    KelpRecordEditState(*cursor, state);
}

void CKelp::vChangeNodeName(const char* name) {
    KelpNode* node = cursor->Current();
    if (!node) {
        return;
    }
    KelpRecordEditState(*cursor, "Changed");
    node->name.Set(name ? name : "");
}

void CKelp::vChangeParmVal(const char* text) {
    // The edit state is a property, so recording it below does not replace the parameter held
    // here.
    KelpParm* parm = cursor->Parm();
    if (!cursor->Current() || !parm) {
        return;
    }
    KelpRecordEditState(*cursor, "Changed");
    parm->text.Set(text ? text : "");
}

void CKelp::vChangePropVal(const char* text) {
    KelpValue* value = cursor->Value();
    if (cursor->Current() && value) {
        // Unlike the name and parameter changes, this one records no edit state; a caller who
        // wants one calls vSetEditState.
        value->text.Set(text ? text : "");
    }
}

void CKelp::vChangePropName(const char* oldName, const char* newName) {
    KelpNode* node = cursor->Current();
    if (!node || !oldName || !newName || !node->FindProp(oldName)) {
        return;
    }
    KelpRecordEditState(*cursor, "Changed");
    // Looked up again because recording may have deleted and rebuilt __EditState, which could be
    // the very property being renamed.
    if (KelpProp* prop = node->FindProp(oldName)) {
        prop->name.Set(newName);
    }
}

void CKelp::vDeleteParmList() {
    if (KelpNode* node = cursor->Current()) {
        node->FreeParms();
        // The cursor's parameter belonged to the list just freed, so it must not be kept.
        cursor->SetParm(nullptr);
    }
}

bool CKelp::bDeleteProp(const char* name) {
    return KelpDeleteProp(*cursor, name);
}

bool CKelp::bDeletePropValN(const char* name, int32_t index) {
    KelpNode* node = cursor->Current();
    KelpProp* prop = node ? node->FindProp(name) : nullptr;
    if (!prop || index < 0) {
        return false;
    }
    // link points at the pointer that leads to the value, so removing the first value needs no
    // special case. Index 0 is the first value, and an index past the end changes nothing.
    KelpValue** link = &prop->firstValue;
    for (int32_t i = 0; *link && i < index; ++i) {
        link = &(*link)->next;
    }
    if (!*link) {
        return false;
    }
    KelpValue* gone = *link;
    *link = gone->next;
    delete gone;
    // Raised after a value is freed by hand, as in the edit-state code. The property itself stays,
    // even with no values left.
    ++node->listVersion;
    return true;
}

bool CKelp::bSetProp(const char* name, const char* value) {
    return KelpSetProp(*cursor, name, value);
}

bool CKelp::bToggleBoolProp(const char* name) {
    KelpNode* node = cursor->Current();
    if (!node || !name) {
        return false;
    }
    // The test is whether a first value exists, not what it says: a property holding "false"
    // counts as set and is removed.
    if (node->FindValue(name, 0)) {
        KelpDeleteProp(*cursor, name);
        return false;
    }
    return cursor->AddProp(name) && cursor->AddPropVal("true");
}

// Index 0 puts the value in front, an index up to the count puts it before the value now there or
// at the end, and a negative one appends.
int32_t CKelp::nInsertPropValueN(const char* name, int32_t index, const char* text) {
    KelpNode* node = cursor->Current();
    KelpProp* prop = node ? node->FindProp(name) : nullptr;
    if (!text || !prop) {
        return 0;
    }
    int32_t count = KelpValueCount(prop);
    KelpValue* added = new KelpValue;
    added->text.Set(text);
    if (index == 0 || (index > 0 && !prop->firstValue && index == 1)) {
        added->next = prop->firstValue;
        prop->firstValue = added;
    } else {
        KelpValue** link = &prop->firstValue;
        if (index < 0 || index <= count) {
            // The steps never exceed the count, so the loop cannot run off the end of the list.
            int32_t steps = index < 0 ? count : index;
            for (int32_t i = 0; i < steps; ++i) {
                link = &(*link)->next;
            }
        } else {
            // Past the end: fillers without text, so that the new value becomes the n-th.
            while (*link) {
                link = &(*link)->next;
            }
            // Beyond the end the index counts from 1: with 2 values and index 5, the loop adds 2
            // fillers and the new value becomes the fifth. With 2 values, index 2 and index 3 both
            // simply append.
            for (int32_t i = count; i < index - 1; ++i) {
                *link = new KelpValue;
                link = &(*link)->next;
            }
        }
        added->next = *link;
        *link = added;
    }
    // Leaves the cursor on the new value, so that reading or changing the current value acts on
    // it.
    cursor->SetProp(prop, added);
    return KelpValueCount(prop);
}

const char* CKelp::szDeleteNode(bool nullOnParent) {
    KelpNode* node = cursor->Current();
    // The root has no parent and cannot be deleted this way.
    if (!node || !node->parent) {
        return nullptr;
    }
    // Must come before the unlinking, since the marks climb through the parent pointer. The null
    // state marks only ancestors, as the node itself is about to go.
    KelpRecordEditState(*cursor, nullptr);
    // The next place is chosen while the node is still linked: of A, B, C, deleting B leads to C,
    // and deleting C leads to B.
    KelpNode* target = node->next ? node->next : node->PreviousSibling();
    bool toParent = !target;
    if (toParent) {
        target = node->parent;
    }
    node->Unlink();
    KelpNode::Free(node);
    cursor->Seek(target);
    return toParent && nullOnParent ? nullptr : target->name.Get();
}

bool CKelp::bSort() {
    KelpNode* node = cursor->Current();
    if (!node) {
        return false;
    }
    // Sorts only the direct children, by name and without regard to case; deeper levels keep their
    // order.
    std::vector<KelpNode*> children;
    for (KelpNode* c = node->firstChild; c; c = c->next) {
        children.push_back(c);
    }
    // A stable sort gives what repeated exchanges of greater neighbours give.
    std::stable_sort(children.begin(), children.end(), [](KelpNode* a, KelpNode* b) {
        const char* x = a->name.Get();
        const char* y = b->name.Get();
        // Nodes without a name come first and count as equal to each other, which gives the sort
        // the consistent order it needs.
        if (!x || !y) {
            return !x && y;
        }
        return KelpCompareNoCase(x, y) < 0;
    });
    // Rebuilds the sibling chain in the new order; the null set after the loop ends it, as the
    // node now last may still point to a former neighbour.
    KelpNode** link = &node->firstChild;
    for (KelpNode* c : children) {
        *link = c;
        link = &c->next;
    }
    *link = nullptr;
    KelpRecordEditState(*cursor, nullptr);
    // True means that there were children, whether or not their order changed.
    return !children.empty();
}

void CKelp::vCallSelfAndChildren(NodeCallback callback, void* context) {
    if (!callback) {
        return;
    }
    KelpNode* start = cursor->Current();
    // The walk uses an object of its own, so this object's cursor stays where it is. Without a
    // current node the callback still runs once, with a walker made from handle 0.
    CKelp walker(start ? start->handle : 0);
    if (!callback(walker, context) || !start) {
        return;
    }
    uint32_t startHandle = start->handle;
    for (;;) {
        KelpNode* at = walker.cursor->Current();
        KelpNode* top = KelpNode::Find(startHandle);
        if (!at || !top) {
            return;
        }
        // The successor within the subtree of the start node.
        KelpNode* next = at->firstChild;
        // Visits parents before children. With no child, it climbs until some node has a next
        // sibling, but never past the start: for S with children A (child A1) and B, the order is
        // S, A, A1, B, and siblings of S are not visited.
        for (KelpNode* n = at; !next && n && n != top; n = n->parent) {
            next = n->next;
        }
        if (!next) {
            return;
        }
        walker.cursor->Seek(next);
        if (!callback(walker, context)) {
            return;
        }
    }
}

// Moves definitions from source into the matching section under root, creating that section if
// needed. Where a name is already defined under root, that definition wins and the other stays
// behind in source.
void KelpMergeDefinitions(KelpNode* root, KelpNode* source, bool attributes) {
    if (!root || !source) {
        return;
    }
    const char* type = attributes ? "ATTRIBUTE_DEF" : "NODE_TYPE_DEF";
    KelpNode* section = KelpFindSection(root, type);
    if (!section) {
        section = KelpNode::New(attributes ? "Attributes" : "NodeTypeDefs");
        section->AppendParm(type);
        root->LinkAsFirstChild(section);
    }
    // The source may be this tree's own section, and then there is nothing to move.
    if (section == source) {
        return;
    }
    // Listed first, because unlinking a child during the walk would break the chain being
    // followed.
    std::vector<KelpNode*> children;
    for (KelpNode* c = source->firstChild; c; c = c->next) {
        children.push_back(c);
    }
    for (KelpNode* c : children) {
        if (c->name.Get() && KelpFindTypeDef(root, c->name.Get(), attributes)) {
            continue;
        }
        c->Unlink();
        // Each one goes to the front, so X, Y arrive as Y, X. Definitions without a name are moved
        // without a check for duplicates.
        section->LinkAsFirstChild(c);
    }
}

// For the after, before and as-child kinds the children of source move and source itself stays
// behind empty; only nMOVE_NODE_AS_CHILD moves the source node. Refused moves return silently with
// both trees unchanged.
void KelpLinkBranch(KelpNode* target, KelpNode* source, int kind) {
    if (!target || !source) {
        return;
    }
    std::vector<KelpNode*> chain;
    if (kind == nMOVE_AFTER || kind == nMOVE_AS_CHILD || kind == nMOVE_BEFORE) {
        // The children may not be moved below themselves.
        if (source != target && source->IsAncestorOrSelfOf(target)) {
            return;
        }
        if ((kind == nMOVE_AFTER || kind == nMOVE_BEFORE) && !target->parent) {
            return;  // a root has no siblings
        }
        if ((kind == nMOVE_AFTER || kind == nMOVE_BEFORE) && target->parent == source) {
            return;
        }
        for (KelpNode* c = source->firstChild; c; c = c->next) {
            chain.push_back(c);
        }
        // Cleared before the insertion point is read. If source is also the target of an as-child
        // move, the old first child would otherwise end up following the last one and close the
        // chain into a ring.
        source->firstChild = nullptr;
    } else if (kind == nMOVE_NODE_AS_CHILD) {
        // A root stays the root of its owner's tree; a node may not go below itself.
        if (!source->parent || source->IsAncestorOrSelfOf(target)) {
            return;
        }
        source->Unlink();
        chain.push_back(source);
    }
    // Also the way out for the kinds that are not handled above, and for a source without
    // children.
    if (chain.empty()) {
        return;
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->next = chain[i + 1];
    }
    KelpNode* parent;
    KelpNode** link;
    if (kind == nMOVE_AFTER) {
        parent = target->parent;
        link = &target->next;
    } else if (kind == nMOVE_BEFORE) {
        parent = target->parent;
        KelpNode* prev = target->PreviousSibling();
        // Without a previous sibling, the parent's first-child pointer is the link to change.
        link = prev ? &prev->next : &parent->firstChild;
    } else {
        parent = target;
        link = &target->firstChild;
    }
    // Splices the whole chain in with its order kept: A, B after T in T, U gives T, A, B, U; as
    // children of T they come before the children already there.
    chain.back()->next = *link;
    *link = chain.front();
    for (KelpNode* c : chain) {
        c->parent = parent;
    }
}

void CKelp::vSwapParmAndProp(CKelp* other) {
    KelpNode* a = cursor->Current();
    KelpNode* b = other ? other->cursor->Current() : nullptr;
    if (!a || !b) {
        return;
    }
    // Only name, parameters and properties change places; both nodes keep their children and their
    // position in the tree.
    a->name.Swap(b->name);
    std::swap(a->firstParm, b->firstParm);
    std::swap(a->firstProp, b->firstProp);
    // Both lists changed owner, so the version is raised on both nodes.
    ++a->listVersion;
    ++b->listVersion;
    if (KelpNode* otherRoot = other->cursor->RootNode()) {
        if (KelpNode* source = KelpFindSection(otherRoot, "NODE_TYPE_DEF")) {
            // The swapped content may refer to node types of the other tree, so its definitions
            // are moved over; attribute definitions are not merged here.
            KelpMergeDefinitions(cursor->RootNode(), source, false);
        }
    }
}

bool CKelp::bMoveBranch(CKelp* other, KelpBranchMove kind) {
    KelpNode* otherRoot = other ? other->cursor->RootNode() : nullptr;
    KelpNode* node = cursor->Current();
    if (!otherRoot || !node) {
        return false;
    }
    KelpNode* root = cursor->RootNode();
    // Command blocks are taken over only if the first section of this tree is one too; otherwise
    // those of the other tree stay where they are.
    bool commandBlocks =
        root && root->firstChild && KelpEqualNoCase(root->firstChild->Type(), "COMMAND_BLOCK");
    // Collected beforehand, since nMOVE_NODE_AS_CHILD unlinks a section itself and would cut the
    // walk short.
    std::vector<KelpNode*> sections;
    for (KelpNode* c = otherRoot->firstChild; c; c = c->next) {
        sections.push_back(c);
    }
    for (KelpNode* section : sections) {
        const char* type = section->Type();
        if (!type) {
            continue;
        }
        if (KelpEqualNoCase(type, "NODE_TYPE_DEF") || KelpEqualNoCase(type, "ATTRIBUTE_DEF")) {
            KelpRecordEditState(*cursor, nullptr);
            // Definitions are merged into this tree's own sections whatever kind says; it applies
            // only to the content sections below.
            KelpMergeDefinitions(root, section, KelpEqualNoCase(type, "ATTRIBUTE_DEF"));
        } else if (KelpEqualNoCase(type, "DOC_STRUCT") ||
                   (commandBlocks && KelpEqualNoCase(type, "COMMAND_BLOCK"))) {
            KelpRecordEditState(*cursor, nullptr);
            KelpLinkBranch(cursor->Current(), section, kind);
        }
    }
    return true;
}

bool CKelp::bMoveContextBranchAsChild(CKelp* other, bool nodeItself) {
    KelpNode* otherRoot = other ? other->cursor->RootNode() : nullptr;
    KelpNode* node = cursor->Current();
    if (!otherRoot || !node) {
        return false;
    }
    if (KelpNode* source = KelpFindSection(otherRoot, "NODE_TYPE_DEF")) {
        KelpMergeDefinitions(cursor->RootNode(), source, false);
    }
    // Here the source is the other object's current node, not its sections. KelpLinkBranch may
    // refuse the move, for instance below itself, and the result is still true.
    KelpLinkBranch(cursor->Current(), other->cursor->Current(),
                   nodeItself ? nMOVE_NODE_AS_CHILD : nMOVE_AS_CHILD);
    return true;
}
