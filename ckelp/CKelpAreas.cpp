// Areas of nodes and the permission checks of the CKelp object.

#include <cctype>

#include "ckelp/CKelp.h"
#include "ckelp/KelpCursor.h"
#include "ckelp/KelpEditState.h"
#include "ckelp/KelpPermTables.h"

namespace {

// Indexed by the KelpArea value, so the rows must keep the order of the enum. The table ends at
// 30.
const char* const kAreaTexts[] = {
    "Unknown KELP Area",
    "COMMAND_BLOCK(ROOT)",
    "COMMAND_BLOCK",
    "CONFIGURATION(ROOT)",
    "CONFIGURATION",
    "ATTRIBUTE_DEF(ROOT)",
    "ATTRIBUTE_DEF",
    "NODE_TYPE_DEF(ROOT)",
    "NODE_TYPE_DEF",
    "DOC_STRUCT(ROOT)",
    "DOC_STRUCT",
    "__DOC_STRUCT_GROUP__/BOOKMARK(ROOT)",
    "__DOC_STRUCT_GROUP__/BOOKMARK",
    "__DOC_STRUCT_GROUP__/DOCUMENT(ROOT)",
    "__DOC_STRUCT_GROUP__/DOCUMENT",
    "__DOC_STRUCT_GROUP__/GALLERY(ROOT)",
    "__DOC_STRUCT_GROUP__/GALLERY",
    "__DOC_STRUCT_GROUP__/WORKFLOW(ROOT)",
    "__DOC_STRUCT_GROUP__/WORKFLOW",
    "__DOC_STRUCT_GROUP__/PEOPLE(ROOT)",
    "__DOC_STRUCT_GROUP__/PEOPLE",
    "__DOC_STRUCT_GROUP__/WEB_PUBLISH(ROOT)",
    "__DOC_STRUCT_GROUP__/WEB_PUBLISH",
    "__DOC_STRUCT_GROUP__/TEMPLATE(ROOT)",
    "__DOC_STRUCT_GROUP__/TEMPLATE",
    "__DOC_STRUCT_GROUP__/TEMPLATE/FILE(ROOT)",
    "__DOC_STRUCT_GROUP__/TEMPLATE/FILE",
    "__DOC_STRUCT_GROUP__/TEMPLATE/FOLDER(ROOT)",
    "__DOC_STRUCT_GROUP__/TEMPLATE/FOLDER",
    "__DOC_STRUCT_GROUP__/TEMPLATE/OUTLINE(ROOT)",
    "__DOC_STRUCT_GROUP__/TEMPLATE/OUTLINE",
};

// Stores the code for the caller and for the thread. Success is stored too, so a 0 wipes the
// reason of an earlier refusal.
uint32_t Report(uint32_t code, uint32_t* error) {
    if (error) {
        *error = code;
    }
    KelpSetLastError(code);
    return code;
}

}  // namespace

KelpArea CKelp::aGetKelpArea() {
    return static_cast<KelpArea>(KelpPermTables::Area(cursor->Current()));
}

bool CKelp::bIsInArea(KelpArea area) {
    // Area 0 never matches, even for a node whose own area is unknown.
    return area != 0 && area == aGetKelpArea();
}

const char* CKelp::szAreaString(KelpArea area) {
    int a = static_cast<int>(area);
    // The range check keeps the index within the table: 0, negative values and 31 or 32 all give
    // entry 0.
    return a >= 1 && a <= 30 ? kAreaTexts[a] : kAreaTexts[0];
}

bool CKelp::bCanPerformOp(KelpUnaryOp op, uint32_t* error) {
    KelpNode* node = cursor->Current();
    if (!node) {
        // Without a node the answer is always false, and the code tells this apart from a missing
        // lock or check-out.
        return Report(KELP_ERR_NEVER, error) == 0;
    }
    uint32_t code = KelpPermTables::EvalUnary(node, KelpPermTables::Area(node), op, true);
    return Report(code, error) == 0;
}

// Three findings are combined into one code: where the node would land, whether the source may be
// deleted (for a move), and whether the two areas fit together.
KelpPasteOp CKelp::GetPasteOp(CKelp* source, bool move, KelpBranchMove kind, bool kindRegardless,
                              bool* copyOnly, uint32_t* error) {
    KelpNode* dst = cursor->Current();
    KelpNode* src = source ? source->cursor->Current() : nullptr;
    // Set before the first return, so the caller's flag is defined on every path.
    if (copyOnly) {
        *copyOnly = false;
    }
    if (!dst || !src) {
        Report(KELP_ERR_NEVER, error);
        return nPASTE_REFUSED;
    }
    // kind is used as a table index below, so it must lie within 0 to 6 by then. Whether a kind in
    // that range fits the destination is left to the table.
    if (kind < 0 || kind > nMOVE_NODE_AS_CHILD) {
        Report(KELP_ERR_BAD_MOVE_KIND, error);
        return nPASTE_REFUSED;
    }
    int srcArea = KelpPermTables::Area(src);
    int dstArea = KelpPermTables::Area(dst);
    char location = KelpPermTables::kPasteLoc[dstArea][kind];
    uint32_t code;
    switch (location) {
        case '*':
        case '+':
            code = 0;
            break;
        case '.':
            code = KELP_ERR_BAD_MOVE_KIND;
            break;
        // 'P' asks for a lock on the parent of the destination, 'S' for one on the destination
        // itself.
        case 'P':
            code = KelpPermTables::ParentLocked(dst) ? 0 : KELP_ERR_PARENT_NOT_LOCKED;
            break;
        case 'S':
            code = KelpPermTables::Locked(dst) ? 0 : KELP_ERR_NOT_LOCKED;
            break;
        default:
            code = KELP_ERR_BAD_ENTRY;
    }
    // Larger codes win. For a move, a source that may not be deleted raises 0 to 5, and a
    // lower-case entry below raises that to 6, so copying is still offered; a bad move kind, 7,
    // stays.
    if (move && KelpPermTables::EvalUnary(src, srcArea, nOP_DELETE, false) != 0 &&
        code < KELP_ERR_SOURCE_UNDELETABLE) {
        code = KELP_ERR_SOURCE_UNDELETABLE;
    }
    // The letter gives the kind of paste and its case the mode: upper case allows move and copy,
    // lower case turns a move into copy only. A copy ignores the case.
    char entry = KelpPermTables::kBinary[srcArea][dstArea];
    if (move && islower(static_cast<unsigned char>(entry)) && code < KELP_ERR_COPY_ONLY) {
        code = KELP_ERR_COPY_ONLY;
    }
    KelpPasteOp result;
    switch (toupper(static_cast<unsigned char>(entry))) {
        case '.':
            result = nPASTE_DOCUMENT;
            // This entry is good only at a location marked '*'; elsewhere its code replaces
            // whatever was found before.
            if (location != '*') {
                code = KELP_ERR_NEVER;
            }
            break;
        case 'B':
            result = nPASTE_BOOKMARK;
            break;
        case 'D':
            result = nPASTE_DOCUMENT;
            break;
        case 'N':
            result = nPASTE_THIRD;
            break;
        default:
            // The result stays refused here even with kindRegardless, as no paste kind is known
            // for the entry.
            result = nPASTE_REFUSED;
            code = KELP_ERR_BAD_ENTRY;
    }
    if (copyOnly) {
        *copyOnly = code == KELP_ERR_COPY_ONLY;
    }
    Report(code, error);
    // Copy only passes this test, so the caller gets the paste kind together with the copyOnly
    // flag.
    if (!kindRegardless && code != 0 && code != KELP_ERR_COPY_ONLY) {
        return nPASTE_REFUSED;
    }
    return result;
}
