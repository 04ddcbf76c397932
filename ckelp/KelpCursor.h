#pragma once
// The position of one CKelp object: tree, current node and the parameter, property and value
// under it. Nodes are held by handle, so a node deleted through another object is noticed.

#include <cstdint>

#include "ckelp/KelpNode.h"

class KelpCursor {
public:
    KelpCursor() = default;
    KelpCursor(const KelpCursor&) = delete;
    KelpCursor& operator=(const KelpCursor&) = delete;
    ~KelpCursor() { Close(); }

    KelpNode* Current();
    KelpNode* RootNode();
    KelpParm* Parm();
    KelpProp* Prop();
    KelpValue* Value();
    bool Owns() const { return ownsTree; }

    // Every repositioning; a null node leaves the cursor without a current node.
    void Seek(KelpNode* node);
    // The same for a node known to be in this cursor's tree.
    void SeekInTree(KelpNode* node);
    // The handle 1 stands for this cursor's root; false for a handle of no live node.
    bool SeekHandle(uint32_t handle);
    void SetRootHandle(uint32_t handle) { root = handle; }
    // Positions on the current node's parameter, property and value.
    void SetParm(KelpParm* p);
    void SetProp(KelpProp* p, KelpValue* v);
    // A value of the current node, the property cursor staying where it is.
    void SetValueOnCurrent(KelpValue* v);
    // The next value of the same property.
    void AdvanceValue(KelpValue* v) { value = v; }
    uint32_t TypeDef() const { return typeDef; }
    void SetTypeDef(uint32_t handle) { typeDef = handle; }

    // A fresh tree of a root only, owned by this cursor, which stands on the root.
    void StartTree();
    // Frees this cursor's own tree, then takes over the tree of another cursor.
    void Adopt(KelpCursor& other);
    void Close();
    void SeekCommandBlock();

    bool Tracking();
    void SetTracking(bool on);

    // Building without edit-state recording.
    bool AddNode(bool asChild, const char* name);
    bool AddParm(const char* text);
    bool AddProp(const char* name);
    bool AddPropVal(const char* text);

private:
    void Reset();
    void CheckSubCursors();

    uint32_t root = 0;
    uint32_t current = 0;
    uint32_t ownedRoot = 0;
    KelpParm* parm = nullptr;
    KelpProp* prop = nullptr;
    KelpValue* value = nullptr;
    uint32_t typeDef = 0;
    // The nodes whose lists the parameter and property cursors point into, with the list
    // version seen then: a node added by vAddNode leaves them where they were.
    uint32_t parmNode = 0;
    uint32_t parmVersion = 0;
    uint32_t propNode = 0;
    uint32_t propVersion = 0;
    uint32_t valueNode = 0;
    uint32_t valueVersion = 0;
    bool ownsTree = false;
};
