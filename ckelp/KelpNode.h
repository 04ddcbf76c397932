#pragma once
// Nodes of a tree with their parameters, properties and values, and the registry of live nodes
// that turns node handles into nodes.

#include <cstdint>
#include <string>

// An owned, zero-terminated 8-bit text that may be absent. Short texts are kept inside.
class KelpText {
public:
    KelpText() = default;
    KelpText(const KelpText&) = delete;
    KelpText& operator=(const KelpText&) = delete;
    ~KelpText() { Release(); }
    void Set(const char* source);
    const char* Get() const { return text; }
    void Swap(KelpText& other);

private:
    void Release() {
        if (text != inside) {
            delete[] text;
        }
        text = nullptr;
    }

    char* text = nullptr;
    char inside[16];
};

struct KelpParm {
    KelpText text;
    KelpParm* next = nullptr;
};

struct KelpValue {
    KelpText text;
    KelpValue* next = nullptr;
};

struct KelpProp {
    KelpText name;
    KelpValue* firstValue = nullptr;
    KelpProp* next = nullptr;
    ~KelpProp();
};

class KelpNode {
public:
    KelpText name;
    KelpNode* firstChild = nullptr;
    KelpNode* parent = nullptr;
    KelpNode* next = nullptr;
    KelpParm* firstParm = nullptr;
    KelpProp* firstProp = nullptr;
    // Only meaningful on a root: the tracking switch of the tree's owner.
    bool isRoot = false;
    bool tracking = false;
    uint32_t handle = 0;
    // Raised whenever a parameter, property or value is taken out of this node, so that
    // cursors standing on it check their positions before using them.
    uint32_t listVersion = 0;

    static KelpNode* New(const char* name);
    static KelpNode* NewRoot();
    // Frees the node with its whole subtree (without recursion); the node must be unlinked.
    static void Free(KelpNode* node);
    static KelpNode* Find(uint32_t handle);
    static size_t LiveCount();

    const char* Type() const { return firstParm ? firstParm->text.Get() : nullptr; }
    KelpNode* Root();
    KelpNode* PreviousSibling() const;
    int32_t Depth() const;
    bool IsAncestorOrSelfOf(const KelpNode* other) const;

    void LinkAsFirstChild(KelpNode* child);
    void LinkAsNextSibling(KelpNode* sibling);
    void Unlink();

    KelpProp* FindProp(const char* propName) const;
    KelpProp* AddProp(const char* propName);  // finds or appends
    bool DeleteProp(const char* propName, KelpProp** before);
    KelpParm* AppendParm(const char* text);
    void FreeParms();
    // Value n (0-based) of a property; negative n gives the first.
    KelpValue* FindValue(const char* propName, int32_t n) const;
    const char* FirstValueText(const char* propName) const;
};

KelpValue* KelpAppendValue(KelpProp* prop, const char* text);
int32_t KelpValueCount(const KelpProp* prop);

// Text helpers in the C locale: case-insensitive compares of 8-bit texts.
int KelpCompareNoCase(const char* a, const char* b);
bool KelpEqualNoCase(const char* a, const char* b);
bool KelpStartsNoCase(const char* text, const char* prefix);
bool KelpEqual(const char* a, const char* b);
