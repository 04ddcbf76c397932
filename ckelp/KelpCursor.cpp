// Cursor positions, tree ownership and the building operations.

#include "ckelp/KelpCursor.h"

namespace {

// Compares addresses and never reads through item, which may already have been freed.
template <typename T>
bool InList(T* head, T* item) {
    for (T* p = head; p; p = p->next) {
        if (p == item) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Drops parameter, property and value pointers whose target was deleted through another cursor. A
// list is searched only when its owner's version has changed since the last look, and the new
// version is then stored so the next check is cheap.
void KelpCursor::CheckSubCursors() {
    if (parm) {
        KelpNode* owner = KelpNode::Find(parmNode);
        if (!owner) {
            parm = nullptr;
        } else if (owner->listVersion != parmVersion) {
            if (!InList(owner->firstParm, parm)) {
                parm = nullptr;
            }
            parmVersion = owner->listVersion;
        }
    }
    if (prop) {
        KelpNode* owner = KelpNode::Find(propNode);
        if (!owner) {
            prop = nullptr;
        } else if (owner->listVersion != propVersion) {
            if (!InList(owner->firstProp, prop)) {
                prop = nullptr;
            }
            propVersion = owner->listVersion;
        }
    }
    if (value) {
        KelpNode* owner = KelpNode::Find(valueNode);
        if (!owner) {
            value = nullptr;
        } else if (owner->listVersion != valueVersion) {
            bool found = false;
            // The value need not belong to the property cursor's property, as SetValueOnCurrent
            // can set it alone, so all properties of the owner are searched.
            for (KelpProp* p = owner->firstProp; p && !found; p = p->next) {
                found = InList(p->firstValue, value);
            }
            if (!found) {
                value = nullptr;
            }
            valueVersion = owner->listVersion;
        }
    }
}

// Turns the handle into a live node and forgets a handle whose node is gone. It also checks the
// pointers below the node, which is why the other accessors and the building methods call it
// first.
KelpNode* KelpCursor::Current() {
    KelpNode* node = KelpNode::Find(current);
    if (!node && current) {
        current = 0;
        typeDef = 0;
    }
    CheckSubCursors();
    return node;
}

KelpNode* KelpCursor::RootNode() {
    KelpNode* node = KelpNode::Find(root);
    if (!node && root) {
        root = 0;
    }
    return node;
}

KelpParm* KelpCursor::Parm() {
    // Called for its check, not its result: a pointer to a deleted item becomes null before it is
    // handed out.
    Current();
    return parm;
}

KelpProp* KelpCursor::Prop() {
    Current();
    return prop;
}

KelpValue* KelpCursor::Value() {
    Current();
    return value;
}

// Takes the owner from the current node, so current must be set first and p must be in that node's
// list.
void KelpCursor::SetParm(KelpParm* p) {
    parm = p;
    if (KelpNode* node = KelpNode::Find(current)) {
        parmNode = node->handle;
        parmVersion = node->listVersion;
    }
}

void KelpCursor::SetProp(KelpProp* p, KelpValue* v) {
    prop = p;
    if (KelpNode* node = KelpNode::Find(current)) {
        propNode = node->handle;
        propVersion = node->listVersion;
    }
    SetValueOnCurrent(v);
}

void KelpCursor::SetValueOnCurrent(KelpValue* v) {
    value = v;
    if (KelpNode* node = KelpNode::Find(current)) {
        valueNode = node->handle;
        valueVersion = node->listVersion;
    }
}

void KelpCursor::Seek(KelpNode* node) {
    parm = nullptr;
    prop = nullptr;
    value = nullptr;
    typeDef = 0;
    if (node) {
        // Set before SetParm and SetProp, which read the owner and its list version through it.
        current = node->handle;
        SetParm(node->firstParm);
        SetProp(node->firstProp, node->firstProp ? node->firstProp->firstValue : nullptr);
        root = node->Root()->handle;
    } else {
        current = 0;
        // An owned tree keeps its root, so the cursor can still return to it by handle 1.
        if (!ownsTree) {
            root = 0;
        }
    }
}

void KelpCursor::SeekInTree(KelpNode* node) {
    // The caller vouches that the node lies under this root; nothing checks it, and a node of
    // another tree would leave root and current in different trees.
    uint32_t keep = root;
    if (node) {
        // Seek without the climb to the root, which is known.
        parm = nullptr;
        prop = nullptr;
        value = nullptr;
        typeDef = 0;
        current = node->handle;
        SetParm(node->firstParm);
        SetProp(node->firstProp, node->firstProp ? node->firstProp->firstValue : nullptr);
        root = keep;
    } else {
        Seek(nullptr);
    }
}

bool KelpCursor::SeekHandle(uint32_t handle) {
    // Registered handles start at 2, so 1 cannot collide with a node. Handle 0 clears the position
    // and counts as success; a dead handle clears it too but returns false.
    if (handle == 1) {
        Seek(RootNode());
        return true;
    }
    KelpNode* node = KelpNode::Find(handle);
    Seek(node);
    return node || handle == 0;
}

void KelpCursor::StartTree() {
    Close();
    KelpNode* rootNode = KelpNode::NewRoot();
    ownsTree = true;
    ownedRoot = rootNode->handle;
    Seek(rootNode);
}

// Ownership moves with the position. The other cursor is reset, not closed, so the tree survives
// and is freed by one owner only.
void KelpCursor::Adopt(KelpCursor& other) {
    Close();
    root = other.root;
    current = other.current;
    ownedRoot = other.ownedRoot;
    parm = other.parm;
    prop = other.prop;
    value = other.value;
    typeDef = other.typeDef;
    parmNode = other.parmNode;
    parmVersion = other.parmVersion;
    propNode = other.propNode;
    propVersion = other.propVersion;
    valueNode = other.valueNode;
    valueVersion = other.valueVersion;
    ownsTree = other.ownsTree;
    other.Reset();
}

// Forgets the tree without freeing it. The list versions may stay, because they are compared only
// while the matching pointer is set.
void KelpCursor::Reset() {
    root = 0;
    current = 0;
    ownedRoot = 0;
    parm = nullptr;
    prop = nullptr;
    value = nullptr;
    typeDef = 0;
    parmNode = 0;
    propNode = 0;
    valueNode = 0;
    ownsTree = false;
}

void KelpCursor::Close() {
    // Frees the tree this cursor created, wherever the cursor stands now.
    if (ownsTree) {
        KelpNode* rootNode = KelpNode::Find(ownedRoot);
        // An owned root that has since been linked under another node is left alone, as it now
        // belongs to that tree. Looking it up by handle also covers a root freed elsewhere.
        if (rootNode && !rootNode->parent) {
            KelpNode::Free(rootNode);
        }
    }
    Reset();
}

// Looks only at the root's direct children and gives up at one without parameters. If no block is
// found the cursor has no current node but keeps its root.
void KelpCursor::SeekCommandBlock() {
    current = 0;
    parm = nullptr;
    prop = nullptr;
    value = nullptr;
    typeDef = 0;
    KelpNode* rootNode = RootNode();
    if (!rootNode) {
        return;
    }
    for (KelpNode* c = rootNode->firstChild; c; c = c->next) {
        if (!c->firstParm) {
            return;
        }
        if (KelpEqualNoCase(c->Type(), "COMMAND_BLOCK")) {
            Seek(c);
            return;
        }
    }
}

// The flag is kept in the root node, so all cursors on one tree share it.
bool KelpCursor::Tracking() {
    KelpNode* rootNode = RootNode();
    return rootNode && rootNode->tracking;
}

void KelpCursor::SetTracking(bool on) {
    if (KelpNode* rootNode = RootNode()) {
        rootNode->tracking = on;
    }
}

bool KelpCursor::AddNode(bool asChild, const char* name) {
    KelpNode* node = Current();
    if (!node) {
        return false;
    }
    KelpNode* added = KelpNode::New(name);
    if (asChild || !node->parent) {
        // A root has no siblings: a sibling asked of it becomes its child.
        node->LinkAsFirstChild(added);
    } else {
        // A sibling goes directly after the current node, and the new node becomes current, so
        // repeated sibling calls keep their order. Child calls nest one level deeper each time.
        node->LinkAsNextSibling(added);
    }
    current = added->handle;
    return true;
}

bool KelpCursor::AddParm(const char* text) {
    KelpNode* node = Current();
    if (!node) {
        return false;
    }
    node->AppendParm(text);
    return true;
}

bool KelpCursor::AddProp(const char* name) {
    KelpNode* node = Current();
    if (!node || !name) {
        return false;
    }
    // A property of that name that already exists is returned as it is, so values added next join
    // its old ones.
    KelpProp* p = node->AddProp(name);
    SetProp(p, p->firstValue);
    return true;
}

bool KelpCursor::AddPropVal(const char* text) {
    KelpNode* node = Current();
    if (!node) {
        return false;
    }
    if (!prop) {
        value = nullptr;
        return true;
    }
    value = KelpAppendValue(prop, text);
    // The owner is copied from the property, not from current, because AddNode may have moved
    // current on while the property cursor stayed behind.
    valueNode = propNode;
    valueVersion = propVersion;
    return true;
}
