/*
 * Lets a caller walk, query, change and write out a tree of named nodes that carry parameters and
 * properties. Methods work on the node under the object's cursor, so a caller first attaches or
 * seeks, then reads or edits; some edits also move the cursor. Permission checks report a code and
 * leave the tree as it is, and the editing methods do not run them, so a caller has to ask first.
 * Recorded edits leave marks on the ancestors of the changed node, which bGetDirtyBit later looks
 * for at the root. Methods that move branches take nodes out of the other object's tree.
 */
#pragma once
// The exported tree and property class: each object is a cursor on one node of one tree.

#include <cstdint>

#define CKELP_API __attribute__((visibility("default")))

// Only pointers and references to these two appear below, so code that uses the class compiles
// without their definitions.
class KelpCursor;
class KelpReader;

// Area of a node: odd values are the section or group node itself, even values below it.
enum KelpArea : int32_t {
    // Also the value that bIsInArea refuses to match, so a test for it has to compare the result
    // of aGetKelpArea.
    nAREA_UNKNOWN = 0,
    nAREA_COMMAND_BLOCK_ROOT = 1,
    nAREA_COMMAND_BLOCK = 2,
    nAREA_CONFIGURATION_ROOT = 3,
    nAREA_CONFIGURATION = 4,
    nAREA_ATTRIBUTE_DEF_ROOT = 5,
    nAREA_ATTRIBUTE_DEF = 6,
    nAREA_NODE_TYPE_DEF_ROOT = 7,
    nAREA_NODE_TYPE_DEF = 8,
    nAREA_DOC_STRUCT_ROOT = 9,
    nAREA_DOC_STRUCT = 10,
    nAREA_BOOKMARK_ROOT = 11,
    nAREA_BOOKMARK = 12,
    nAREA_DOCUMENT_ROOT = 13,
    nAREA_DOCUMENT = 14,
    nAREA_GALLERY_ROOT = 15,
    nAREA_GALLERY = 16,
    nAREA_WORKFLOW_ROOT = 17,
    nAREA_WORKFLOW = 18,
    nAREA_PEOPLE_ROOT = 19,
    nAREA_PEOPLE = 20,
    nAREA_WEB_PUBLISH_ROOT = 21,
    nAREA_WEB_PUBLISH = 22,
    nAREA_TEMPLATE_ROOT = 23,
    nAREA_TEMPLATE = 24,
    nAREA_TEMPLATE_FILE_ROOT = 25,
    nAREA_TEMPLATE_FILE = 26,
    nAREA_TEMPLATE_FOLDER_ROOT = 27,
    nAREA_TEMPLATE_FOLDER = 28,
    nAREA_TEMPLATE_OUTLINE_ROOT = 29,
    nAREA_TEMPLATE_OUTLINE = 30,
    // This value and the next have no entry in the text table of szAreaString, which answers with
    // the text for an unknown area.
    nAREA_HINT_ONLY_ROOT = 31,
    nAREA_HINT_ONLY = 32,
};

enum KelpUnaryOp : int32_t {
    nOP_DELETE = 0,
    nOP_RENAME = 1,
    nOP_CHG_ATTR = 2,
    nOP_CHG_STGLOC = 3,
    nOP_CHECKOUT = 4,
    nOP_LOCK = 5,
    nOP_PASTE = 6,
};

enum KelpPasteOp : int32_t {
    nPASTE_REFUSED = 0,
    nPASTE_DOCUMENT = 1,
    nPASTE_BOOKMARK = 2,
    nPASTE_THIRD = 3,
};

// The values pick the column of the paste location table in GetPasteOp, so renumbering them means
// reordering that table. KelpLinkBranch moves nodes for kinds 1, 2, 3 and 6 and does nothing for
// the others.
enum KelpBranchMove : int32_t {
    nMOVE_Error = 0,
    nMOVE_AFTER = 1,
    nMOVE_AS_CHILD = 2,
    nMOVE_BEFORE = 3,
    nMOVE_REPLACE = 4,
    nMOVE_WHOLE = 5,
    nMOVE_NODE_AS_CHILD = 6,
};

// Codes of the permission checks (0 is allowed).
inline constexpr uint32_t KELP_ERR_DELETED = 0x10000001;
inline constexpr uint32_t KELP_ERR_NOT_CHECKED_OUT = 0x10000002;
inline constexpr uint32_t KELP_ERR_NOT_LOCKED = 0x10000003;
inline constexpr uint32_t KELP_ERR_PARENT_NOT_LOCKED = 0x10000004;
// The numeric order of the codes matters: GetPasteOp lets this code replace only smaller ones, and
// the next code likewise. A new code placed in between would change which reason is reported.
inline constexpr uint32_t KELP_ERR_SOURCE_UNDELETABLE = 0x10000005;
// Not a full refusal: GetPasteOp still returns the paste kind with this code and sets its copyOnly
// flag.
inline constexpr uint32_t KELP_ERR_COPY_ONLY = 0x10000006;
inline constexpr uint32_t KELP_ERR_BAD_MOVE_KIND = 0x10000007;
inline constexpr uint32_t KELP_ERR_NEVER = 0x10000008;
inline constexpr uint32_t KELP_ERR_BAD_ENTRY = 0x10000009;
inline constexpr uint32_t KELP_ERR_BAD_ROW = 0x1000000A;
inline constexpr uint32_t KELP_ERR_BAD_TABLE = 0x1000000B;

// Flag bits of szKelpToText.
inline constexpr uint32_t KELP_OUT_ALL = 0x1;
// Each flag has a bit of its own, so they combine with |: document structure as 0x20 and XML as
// 0x1000 give 0x1020.
inline constexpr uint32_t KELP_OUT_COMMAND_BLOCK = 0x2;
inline constexpr uint32_t KELP_OUT_CONFIGURATION = 0x4;
inline constexpr uint32_t KELP_OUT_ATTRIBUTE_DEF = 0x8;
inline constexpr uint32_t KELP_OUT_DEFINITIONS = 0x10;
inline constexpr uint32_t KELP_OUT_DOC_STRUCT = 0x20;
inline constexpr uint32_t KELP_OUT_BRANCH = 0x40;
inline constexpr uint32_t KELP_OUT_MARKED = 0x80;
inline constexpr uint32_t KELP_OUT_ANCESTORS = 0x100;
inline constexpr uint32_t KELP_OUT_CHANGED = 0x200;
inline constexpr uint32_t KELP_OUT_FLAT = 0x400;
inline constexpr uint32_t KELP_OUT_LINKED = 0x800;
inline constexpr uint32_t KELP_OUT_XML = 0x1000;
inline constexpr uint32_t KELP_OUT_NO_DEFINITIONS = 0x8000;
inline constexpr uint32_t KELP_OUT_NO_TRANSIENT = 0x10000;
inline constexpr uint32_t KELP_OUT_NO_INDENT = 0x20000;

class CKELP_API CKelp {
public:
    // Node handles are opaque: 0 is no node, 1 the root of this object's own tree.
    using Handle = uint32_t;
    using EndCallback = void (*)();
    using NodeCallback = bool (*)(CKelp& node, void* context);

    CKelp();
    explicit CKelp(Handle node);
    CKelp(CKelp& other);
    CKelp(CKelp* other);
    ~CKelp();
    // A memberwise assignment would copy the two raw pointers below and leave two objects with the
    // same cursor and reader.
    CKelp& operator=(const CKelp&) = delete;

    // Construction, attachment and closing
    void vClose();
    bool bStartNewKelp();
    bool bAttach(Handle node);
    void vAttach(Handle node);
    bool bAttach(CKelp& other);
    bool bAttach(CKelp* other);
    bool bIsValidKelp();

    // Navigation
    const char* szNodeName();
    Handle dwNodeAddr();
    const char* szFirstNode();
    const char* szNextNode(bool move);
    const char* szParentNode(bool move);
    const char* szChildNode(bool move);
    const char* szAnyNextNode(bool descend, Handle stop);
    bool bSeekNode(const char* name);
    Handle dwSectionAddr(const char* type);
    bool bSeekSection(const char* type);
    bool bHaveChildren();
    int32_t nHaveChildren();
    bool bHaveSibling();
    bool bHaveAnySibling();
    int32_t nSiblings();
    int32_t nGetLevel(bool toHiddenParent);
    int32_t nGetNodeCount();

    // Parameters
    const char* szFirstParm();
    const char* szNextParm();
    const char* szCtxParm();
    const char* szCurrParm();

    // Properties and values
    bool bHasProp(const char* name);
    const char* szFirstProp();
    const char* szNextProp();
    const char* szFirstPropVal(const char* name);
    const char* szFirstPropVal();
    const char* szNextPropVal();
    const char* szFirstPropValNoIncr(const char* name);
    const char* szCtxPropVal();
    void vNextPropVal();
    const char* szFirstPropValInh(const char* name);
    int32_t nGetPropValueCount(const char* name);

    // Building
    void vAddNode(bool asChild, const char* name);
    bool bAddParmVal(const char* text);
    bool bAddProp(const char* name);
    bool bAddPropVal(const char* text);

    // Errors: one text for the process; permission codes per thread.
    static void vDisplayError(const char* text);
    static const char* szErrorString();
    static uint32_t dwLastError();

    // Text form
    bool bOpenFile(const char* fileName, EndCallback callback, const char* filter);
    bool bOpenBuffer(const char* data, int32_t count, EndCallback callback, const char* filter);
    const char* szNthToken(const char* text, int32_t n);
    const char* szTokenize(const char* text);
    const char* szKelpToText(const char* extra, uint32_t flags, bool copyMode, bool* copiedIndex,
                             const char* fileName);

    // Areas and permissions
    KelpArea aGetKelpArea();
    bool bIsInArea(KelpArea area);
    const char* szAreaString(KelpArea area);
    // The error pointer may be null. When it is given it receives 0 on success as well, so it
    // needs no clearing before the call.
    bool bCanPerformOp(KelpUnaryOp op, uint32_t* error);
    // This object stands on the destination and source on the node to be pasted. With
    // kindRegardless the paste kind comes back even when the code says no, so the caller must then
    // look at the code.
    KelpPasteOp GetPasteOp(CKelp* source, bool move, KelpBranchMove kind, bool kindRegardless,
                           bool* copyOnly, uint32_t* error);

    // Node types, selectors, locations and queries
    const char* szTypeInfo(const char* property, int32_t index);
    bool bSetTypeInfo(const char* property, int32_t index, const char* text);
    static char* szValidNtdName(char* text);
    const char* szGetAttributeValue(const char* selector, int32_t index);
    const char* szGetAttributeType(const char* selector, int32_t index, CKelp* scratch);
    bool bSetAttributeValue(const char* selector, int32_t index, const char* text);
    Handle dwFindLocation(const char* path, bool move);
    Handle dwStructuredQuery(const char* queryName, const char* substitution, CKelp* query,
                             CKelp* target);
    Handle dwStructuredNext(const char* substitution, CKelp* query, CKelp* target);

    // Editing and edit state
    void vEnableDirtyBit(bool on);
    // True once an edit below the root has been recorded while tracking was on.
    bool bGetDirtyBit();
    // A null state marks only the ancestors. A text that starts with '*' takes back a "Deleted"
    // state, and "CheckOut" leaves the node's own state alone.
    void vSetEditState(const char* state);
    void vChangeNodeName(const char* name);
    void vChangeParmVal(const char* text);
    void vChangePropVal(const char* text);
    void vChangePropName(const char* oldName, const char* newName);
    void vDeleteParmList();
    bool bDeleteProp(const char* name);
    bool bDeletePropValN(const char* name, int32_t index);
    bool bSetProp(const char* name, const char* value);
    // The result is the new state: true when the property has just been set, false when it was
    // removed or when there is no node or name.
    bool bToggleBoolProp(const char* name);
    // Returns the number of values afterwards, or 0 when the property does not exist yet or text
    // is null; it does not create the property.
    int32_t nInsertPropValueN(const char* name, int32_t index, const char* text);
    // Returns the name of the node the cursor lands on. The cursor moves to the parent if no
    // sibling is left, and nullOnParent turns just the returned name into null in that case.
    const char* szDeleteNode(bool nullOnParent);
    bool bSort();
    // A callback that returns false ends the whole walk, not just the current branch.
    void vCallSelfAndChildren(NodeCallback callback, void* context);
    void vSwapParmAndProp(CKelp* other);
    // True means that both objects had a tree to work on, not that nodes were moved.
    bool bMoveBranch(CKelp* other, KelpBranchMove kind);
    bool bMoveContextBranchAsChild(CKelp* other, bool nodeItself);

private:
    // After a read into the tree built aside: the tree replaces the old one, unless the read
    // failed, with the cursor on its command block.
    bool AdoptRead(KelpCursor& built);

    // Position in the tree; the area, permission and editing methods reach their node through it,
    // and those with a second object use that object's cursor too.
    KelpCursor* cursor;
    KelpReader* reader;
};
