// Nodes, their lists and the registry of live nodes.

#include "ckelp/KelpNode.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Maps each live node's handle to its address. Being a local static, it is built on first use,
// whichever file asks first.
std::unordered_map<uint32_t, KelpNode*>& Registry() {
    static std::unordered_map<uint32_t, KelpNode*> registry;
    return registry;
}

// 0 means no node and 1 is a cursor's name for its root, so real handles begin at 2.
uint32_t nextHandle = 2;
uint8_t rootCount = 0;

uint32_t RegisterNode(KelpNode* node) {
    auto& registry = Registry();
    for (;;) {
        uint32_t handle = nextHandle++;
        // After the largest handle the counter wraps to 0 and is put back to 2. Handles still in
        // use make emplace fail, and the loop tries the next.
        if (nextHandle < 2) {
            nextHandle = 2;
        }
        if (handle >= 2 && registry.emplace(handle, node).second) {
            return handle;
        }
    }
}

// Folds only A to Z, whatever the locale; other bytes stay as they are.
unsigned char Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

}  // namespace

void KelpText::Set(const char* source) {
    // Covers setting the text to itself, and null on a text that is already null.
    if (source == text) {
        return;
    }
    if (!source) {
        Release();
        return;
    }
    size_t n = strlen(source);
    // The source may lie inside the old text: copy before releasing it.
    char* fresh = n < sizeof inside ? nullptr : new char[n + 1];
    if (fresh) {
        memcpy(fresh, source, n + 1);
        Release();
        text = fresh;
    } else {
        char copy[sizeof inside];
        memcpy(copy, source, n + 1);
        Release();
        memcpy(inside, copy, n + 1);
        text = inside;
    }
}

// Exchanges by copying, since text can point into the object's own inside buffer and a plain
// pointer swap would leave each object pointing into the other.
void KelpText::Swap(KelpText& other) {
    std::string mine = text ? text : "";
    // Keeps a null text apart from an empty one, which mine alone cannot do.
    bool mineSet = text != nullptr;
    Set(other.text);
    other.Set(mineSet ? mine.c_str() : nullptr);
}

KelpProp::~KelpProp() {
    while (firstValue) {
        KelpValue* v = firstValue;
        firstValue = v->next;
        delete v;
    }
}

KelpNode* KelpNode::New(const char* nodeName) {
    KelpNode* node = new KelpNode;
    node->name.Set(nodeName);
    node->handle = RegisterNode(node);
    return node;
}

KelpNode* KelpNode::NewRoot() {
    char rootName[] = "0 ROOT - 1.00";
    // The running count becomes the first character: the first root is "0 ROOT - 1.00", the second
    // "1 ROOT - 1.00". Freeing a root does not lower the count.
    rootName[0] = static_cast<char>('0' + rootCount);
    rootCount = static_cast<uint8_t>(rootCount + 1);
    KelpNode* root = New(rootName);
    root->isRoot = true;
    return root;
}

// Frees the whole branch with a worklist instead of recursion, so depth costs no call stack. It
// does not detach top from its parent; a linked node must be unlinked first.
void KelpNode::Free(KelpNode* top) {
    if (!top) {
        return;
    }
    auto& registry = Registry();
    std::vector<KelpNode*> pending{top};
    while (!pending.empty()) {
        KelpNode* node = pending.back();
        pending.pop_back();
        // The children are queued before the node is deleted, while their sibling links can still
        // be read.
        for (KelpNode* c = node->firstChild; c; c = c->next) {
            pending.push_back(c);
        }
        node->FreeParms();
        while (node->firstProp) {
            KelpProp* p = node->firstProp;
            node->firstProp = p->next;
            delete p;
        }
        // From here on Find returns null for this handle, which is how cursors notice the
        // deletion.
        registry.erase(node->handle);
        delete node;
    }
}

KelpNode* KelpNode::Find(uint32_t handle) {
    if (handle == 0) {
        return nullptr;
    }
    auto& registry = Registry();
    auto it = registry.find(handle);
    return it == registry.end() ? nullptr : it->second;
}

size_t KelpNode::LiveCount() {
    return Registry().size();
}

KelpNode* KelpNode::Root() {
    KelpNode* n = this;
    while (n->parent) {
        n = n->parent;
    }
    return n;
}

// Nodes link forward only, so this walks the parent's children from the start. It gives null for a
// first child and for a node without a parent.
KelpNode* KelpNode::PreviousSibling() const {
    if (!parent) {
        return nullptr;
    }
    KelpNode* prev = nullptr;
    for (KelpNode* c = parent->firstChild; c && c != this; c = c->next) {
        prev = c;
    }
    return prev;
}

int32_t KelpNode::Depth() const {
    int32_t depth = 0;
    for (const KelpNode* n = parent; n; n = n->parent) {
        ++depth;
    }
    return depth;
}

bool KelpNode::IsAncestorOrSelfOf(const KelpNode* other) const {
    for (const KelpNode* n = other; n; n = n->parent) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// Overwrites the child's own links, so the child must not be in another list. Children added this
// way one after another end up in reverse order.
void KelpNode::LinkAsFirstChild(KelpNode* child) {
    child->parent = this;
    child->next = firstChild;
    firstChild = child;
}

// The sibling inherits this node's parent, so calling it on a root would give a second node
// without a parent.
void KelpNode::LinkAsNextSibling(KelpNode* sibling) {
    sibling->parent = parent;
    sibling->next = next;
    next = sibling;
}

// Both links are cleared so the node can be linked elsewhere; its children stay attached to it.
void KelpNode::Unlink() {
    if (parent) {
        KelpNode* prev = PreviousSibling();
        if (prev) {
            prev->next = next;
        } else if (parent->firstChild == this) {
            parent->firstChild = next;
        }
    }
    parent = nullptr;
    next = nullptr;
}

KelpProp* KelpNode::FindProp(const char* propName) const {
    if (!propName) {
        return nullptr;
    }
    for (KelpProp* p = firstProp; p; p = p->next) {
        if (KelpEqualNoCase(p->name.Get(), propName)) {
            return p;
        }
    }
    return nullptr;
}

// Names are unique without regard to case, and a new property goes last. listVersion is not
// raised, because adding leaves existing pointers valid.
KelpProp* KelpNode::AddProp(const char* propName) {
    KelpProp* last = nullptr;
    for (KelpProp* p = firstProp; p; p = p->next) {
        if (KelpEqualNoCase(p->name.Get(), propName)) {
            return p;
        }
        last = p;
    }
    KelpProp* prop = new KelpProp;
    prop->name.Set(propName);
    (last ? last->next : firstProp) = prop;
    return prop;
}

// before receives the neighbour a cursor can move to: with A, B and C, deleting B gives A and
// deleting A gives B. It is null when nothing was deleted or the list is now empty.
bool KelpNode::DeleteProp(const char* propName, KelpProp** before) {
    KelpProp* prev = nullptr;
    for (KelpProp* p = firstProp; p; prev = p, p = p->next) {
        if (KelpEqualNoCase(p->name.Get(), propName)) {
            (prev ? prev->next : firstProp) = p->next;
            delete p;
            // Makes cursors that point into this node's lists check their pointers again.
            ++listVersion;
            if (before) {
                *before = prev ? prev : firstProp;
            }
            return true;
        }
    }
    if (before) {
        *before = nullptr;
    }
    return false;
}

KelpParm* KelpNode::AppendParm(const char* text) {
    KelpParm* parm = new KelpParm;
    parm->text.Set(text);
    // tail points at the link to fill, so an empty list needs no case of its own.
    KelpParm** tail = &firstParm;
    while (*tail) {
        tail = &(*tail)->next;
    }
    *tail = parm;
    return parm;
}

void KelpNode::FreeParms() {
    while (firstParm) {
        KelpParm* p = firstParm;
        firstParm = p->next;
        delete p;
    }
    ++listVersion;
}

// n counts from 0, and a negative n gives the first value. Null covers both a missing property and
// too few values.
KelpValue* KelpNode::FindValue(const char* propName, int32_t n) const {
    KelpProp* prop = FindProp(propName);
    if (!prop) {
        return nullptr;
    }
    KelpValue* v = prop->firstValue;
    for (int32_t i = 0; v && i < n; ++i) {
        v = v->next;
    }
    return v;
}

const char* KelpNode::FirstValueText(const char* propName) const {
    KelpValue* v = FindValue(propName, 0);
    return v ? v->text.Get() : nullptr;
}

KelpValue* KelpAppendValue(KelpProp* prop, const char* text) {
    KelpValue* value = new KelpValue;
    value->text.Set(text);
    KelpValue** tail = &prop->firstValue;
    while (*tail) {
        tail = &(*tail)->next;
    }
    *tail = value;
    return value;
}

int32_t KelpValueCount(const KelpProp* prop) {
    int32_t n = 0;
    for (KelpValue* v = prop ? prop->firstValue : nullptr; v; v = v->next) {
        ++n;
    }
    return n;
}

// Neither pointer may be null. Bytes are compared as unsigned, and the sign of the result gives
// the order: "ab" against "ABC" is negative, as the terminator meets a c.
int KelpCompareNoCase(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        unsigned char cx = Lower(*x);
        unsigned char cy = Lower(*y);
        if (cx != cy || cx == 0) {
            return cx - cy;
        }
    }
}

// Null equals nothing, not even another null, so callers can pass a missing type or text without
// testing it.
bool KelpEqualNoCase(const char* a, const char* b) {
    return a && b && KelpCompareNoCase(a, b) == 0;
}

bool KelpStartsNoCase(const char* text, const char* prefix) {
    if (!text || !prefix) {
        return false;
    }
    for (; *prefix; ++text, ++prefix) {
        // A text shorter than the prefix stops here, since its terminator differs from the prefix
        // character. An empty prefix matches any text.
        if (Lower(static_cast<unsigned char>(*text)) !=
            Lower(static_cast<unsigned char>(*prefix))) {
            return false;
        }
    }
    return true;
}

bool KelpEqual(const char* a, const char* b) {
    return a && b && strcmp(a, b) == 0;
}
