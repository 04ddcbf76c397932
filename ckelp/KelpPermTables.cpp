// Permission tables, areas of nodes and the permission rules.

#include "ckelp/KelpPermTables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ckelp/CKelp.h"
#include "ckelp/KelpEditState.h"
#include "ckelp/KelpNode.h"

const char* const KelpPermTables::kUnary[kAreas] = {
    "......",  // 0 unknown
    ".S....",  // 1 COMMAND_BLOCK section node
    "+SS...",  // 2 inside COMMAND_BLOCK
    ".S....",  // 3 CONFIGURATION section node
    "+SS...",  // 4 inside CONFIGURATION
    ".S....",  // 5 ATTRIBUTE_DEF section node
    "+SS...",  // 6 inside ATTRIBUTE_DEF
    ".S....",  // 7 NODE_TYPE_DEF section node
    "+SS...",  // 8 inside NODE_TYPE_DEF
    ".S....",  // 9 DOC_STRUCT section node
    "....EE",  // 10 inside DOC_STRUCT
    ".+..EE",  // 11 BOOKMARK group node
    "+++.EE",  // 12 inside BOOKMARK
    ".S..EE",  // 13 DOCUMENT group node
    "PSSSEE",  // 14 inside DOCUMENT
    ".S..EE",  // 15 GALLERY group node
    "PSS.EE",  // 16 inside GALLERY
    ".S..EE",  // 17 WORKFLOW group node
    "PSS.EE",  // 18 inside WORKFLOW
    ".S..EE",  // 19 PEOPLE group node
    "PSS.EE",  // 20 inside PEOPLE
    ".S..EE",  // 21 WEB_PUBLISH group node
    "+++.EE",  // 22 inside WEB_PUBLISH
    ".S..EE",  // 23 TEMPLATE group node
    "....EE",  // 24 inside TEMPLATE
    ".+..EE",  // 25 TEMPLATE FILE group node
    "+++.EE",  // 26 inside TEMPLATE FILE
    ".+..EE",  // 27 TEMPLATE FOLDER group node
    "+++.EE",  // 28 inside TEMPLATE FOLDER
    ".+..EE",  // 29 TEMPLATE OUTLINE group node
    "+++.EE",  // 30 inside TEMPLATE OUTLINE
    "......",  // 31 only through "##MiniHint"
    "......",  // 32 only through "##MiniHint"
};
const char* const KelpPermTables::kPasteLoc[kAreas] = {
    ".....*.",  // 0 unknown
    "..S.S*S",  // 1 COMMAND_BLOCK section node
    ".PSPS*S",  // 2 inside COMMAND_BLOCK
    "..S.S*S",  // 3 CONFIGURATION section node
    ".PSPS*S",  // 4 inside CONFIGURATION
    "..S.S*S",  // 5 ATTRIBUTE_DEF section node
    ".PSPS*S",  // 6 inside ATTRIBUTE_DEF
    ".....*.",  // 7 NODE_TYPE_DEF section node
    ".PSPS*S",  // 8 inside NODE_TYPE_DEF
    ".....*.",  // 9 DOC_STRUCT section node
    ".....*.",  // 10 inside DOC_STRUCT
    "..+..*+",  // 11 BOOKMARK group node
    ".+++.*.",  // 12 inside BOOKMARK
    "..S.S*S",  // 13 DOCUMENT group node
    ".PSPS*S",  // 14 inside DOCUMENT
    "..S.S*S",  // 15 GALLERY group node
    ".PSPS*S",  // 16 inside GALLERY
    "..S.S*S",  // 17 WORKFLOW group node
    ".PSPS*S",  // 18 inside WORKFLOW
    "..S.S*S",  // 19 PEOPLE group node
    ".PSPS*S",  // 20 inside PEOPLE
    "..S.S*S",  // 21 WEB_PUBLISH group node
    ".PSPS*S",  // 22 inside WEB_PUBLISH
    ".....*.",  // 23 TEMPLATE group node
    ".....*.",  // 24 inside TEMPLATE
    "..+..*+",  // 25 TEMPLATE FILE group node
    ".++++*.",  // 26 inside TEMPLATE FILE
    "..+..*+",  // 27 TEMPLATE FOLDER group node
    ".++++*.",  // 28 inside TEMPLATE FOLDER
    "..+..*+",  // 29 TEMPLATE OUTLINE group node
    ".++++*.",  // 30 inside TEMPLATE OUTLINE
    ".......",  // 31 only through "##MiniHint"
    ".......",  // 32 only through "##MiniHint"
};
const char* const KelpPermTables::kBinary[kAreas] = {
    ".............dd..................",  // 0 unknown
    ".................................",  // 1 COMMAND_BLOCK section node
    ".................................",  // 2 inside COMMAND_BLOCK
    ".................................",  // 3 CONFIGURATION section node
    ".................................",  // 4 inside CONFIGURATION
    ".................................",  // 5 ATTRIBUTE_DEF section node
    ".................................",  // 6 inside ATTRIBUTE_DEF
    ".................................",  // 7 NODE_TYPE_DEF section node
    "..............n..................",  // 8 inside NODE_TYPE_DEF
    ".................................",  // 9 DOC_STRUCT section node
    ".................................",  // 10 inside DOC_STRUCT
    ".................................",  // 11 BOOKMARK group node
    "...........dd....................",  // 12 inside BOOKMARK
    ".................................",  // 13 DOCUMENT group node
    "...........bbDD..............dd..",  // 14 inside DOCUMENT
    ".................................",  // 15 GALLERY group node
    "...............DD................",  // 16 inside GALLERY
    ".................................",  // 17 WORKFLOW group node
    ".............dd..DD..............",  // 18 inside WORKFLOW
    ".................................",  // 19 PEOPLE group node
    ".............dd....DD............",  // 20 inside PEOPLE
    ".................................",  // 21 WEB_PUBLISH group node
    ".............dd......DD..........",  // 22 inside WEB_PUBLISH
    ".................................",  // 23 TEMPLATE group node
    ".................................",  // 24 inside TEMPLATE
    ".................................",  // 25 TEMPLATE FILE group node
    ".............dd..........DD..dd..",  // 26 inside TEMPLATE FILE
    ".................................",  // 27 TEMPLATE FOLDER group node
    ".............dd............DDdd..",  // 28 inside TEMPLATE FOLDER
    ".................................",  // 29 TEMPLATE OUTLINE group node
    ".............dd..............DD..",  // 30 inside TEMPLATE OUTLINE
    ".................................",  // 31 only through "##MiniHint"
    ".............dd..................",  // 32 only through "##MiniHint"
};

uint32_t KelpPermTables::Check(const char* const* table, int rows, const char* name,
                               const char* entries) {
    if (rows != kAreas) {
        fprintf(stderr, "Bad table length (%d, should be %d) in %s table\n", rows, kAreas, name);
        return KELP_ERR_BAD_TABLE;
    }
    int width = static_cast<int>(strlen(table[0]));
    for (int r = 0; r < rows; ++r) {
        int length = static_cast<int>(strlen(table[r]));
        if (length != width || (length != 6 && length != 7 && length != 33)) {
            fprintf(stderr, "Bad row length (%d, should be %d) in %s table at: row %d\n", length,
                    width, name, r);
            return KELP_ERR_BAD_ROW;
        }
        for (int c = 0; c < length; ++c) {
            if (!strchr(entries, table[r][c])) {
                fprintf(stderr, "Bad entry (%c) in %s table at: row %d, col %d\n", table[r][c],
                        name, r, c);
                return KELP_ERR_BAD_ENTRY;
            }
        }
    }
    return 0;
}

void KelpPermTables::CheckAll() {
    KelpSetLastError(Check(kUnary, kAreas, "Unary perm", "+.CEPS"));
    KelpSetLastError(Check(kPasteLoc, kAreas, "Paste loc", "*+.PS"));
    KelpSetLastError(Check(kBinary, kAreas, "Binary perm", ".BDNbdn"));
}

namespace {

struct CheckAtLoad {
    CheckAtLoad() { KelpPermTables::CheckAll(); }
} checkAtLoad;

}  // namespace

int KelpPermTables::Area(KelpNode* node) {
    if (!node) {
        return 0;
    }
    const char* hint = node->FirstValueText("##MiniHint");
    if (hint && *hint) {
        long value = strtol(hint, nullptr, 10);
        return value >= 1 && value <= 32 ? static_cast<int>(value) : 0;
    }
    int area = 0;
    KelpNode* at = node;
    for (; at; at = at->parent) {
        KelpParm* type = at->firstParm;
        if (!type) {
            continue;
        }
        const char* t = type->text.Get();
        if (KelpEqualNoCase(t, "__DOC_STRUCT_GROUP__")) {
            if (!type->next) {
                continue;
            }
            const char* group = type->next->text.Get();
            if (KelpEqualNoCase(group, "DOCUMENT")) {
                area = 14;
            } else if (KelpEqualNoCase(group, "BOOKMARK")) {
                area = 12;
            } else if (KelpEqualNoCase(group, "WORKFLOW")) {
                area = 18;
            } else if (KelpEqualNoCase(group, "PEOPLE")) {
                area = 20;
            } else if (KelpEqualNoCase(group, "WEB_PUBLISH")) {
                area = 22;
            } else if (KelpEqualNoCase(group, "GALLERY")) {
                area = 16;
            } else if (KelpEqualNoCase(group, "TEMPLATE")) {
                KelpParm* sub = type->next->next;
                const char* s = sub ? sub->text.Get() : nullptr;
                area = !sub                            ? 24
                       : KelpEqualNoCase(s, "FILE")    ? 26
                       : KelpEqualNoCase(s, "FOLDER")  ? 28
                       : KelpEqualNoCase(s, "OUTLINE") ? 30
                                                       : 0;
            } else {
                area = 0;
            }
            break;
        }
        static const struct {
            const char* type;
            int area;
        } sections[] = {{"NODE_TYPE_DEF", 8},
                        {"ATTRIBUTE_DEF", 6},
                        {"DOC_STRUCT", 10},
                        {"COMMAND_BLOCK", 2},
                        {"CONFIGURATION", 4}};
        bool found = false;
        for (const auto& s : sections) {
            if (KelpEqualNoCase(t, s.type)) {
                area = s.area;
                found = true;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    if (!at) {
        return 0;
    }
    if (at == node && area % 2 == 0 && area > 0) {
        --area;
    }
    return area;
}

namespace {

bool NoIndex(KelpNode* node) {
    return !node->FindValue("__Index", 0);
}

}  // namespace

bool KelpPermTables::CheckedOut(KelpNode* node) {
    return KelpEqualNoCase(node->FirstValueText("__CheckOutState"), "out") || NoIndex(node);
}

bool KelpPermTables::Locked(KelpNode* node) {
    KelpValue* first = node->FindValue("__CheckOutState", 0);
    KelpValue* second = first ? first->next : nullptr;
    return (KelpEqualNoCase(first ? first->text.Get() : nullptr, "locked") &&
            KelpEqualNoCase(second ? second->text.Get() : nullptr, "__owner")) ||
           NoIndex(node);
}

bool KelpPermTables::ParentLocked(KelpNode* node) {
    return node->parent && Locked(node->parent);
}

bool KelpPermTables::Deleted(KelpNode* node) {
    return KelpEqualNoCase(node->FirstValueText("__EditState"), "Deleted");
}

uint32_t KelpPermTables::EvalUnary(KelpNode* node, int area, int op, bool testDeletion) {
    if (area < 0 || area >= kAreas || op < 0 || op > 6) {
        return KELP_ERR_BAD_ENTRY;
    }
    char entry = op == nOP_PASTE ? kPasteLoc[area][nMOVE_AS_CHILD] : kUnary[area][op];
    switch (entry) {
        case '+':
            return 0;
        case '.':
            return KELP_ERR_NEVER;
        case 'C':
            return CheckedOut(node) ? 0 : KELP_ERR_NOT_CHECKED_OUT;
        case 'E':
            return !testDeletion || !Deleted(node) ? 0 : KELP_ERR_DELETED;
        case 'P':
            return ParentLocked(node) ? 0 : KELP_ERR_PARENT_NOT_LOCKED;
        case 'S':
            return Locked(node) ? 0 : KELP_ERR_NOT_LOCKED;
        default:
            return KELP_ERR_BAD_ENTRY;
    }
}
