// Node-type information, attribute selectors, locations and stored queries.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ckelp/CKelp.h"
#include "ckelp/KelpCursor.h"
#include "ckelp/KelpEditState.h"

namespace {

// Process-wide query and selector state.
std::string joinedText;
// Handle of the area node that bounds a running query. dwStructuredQuery writes it and
// dwStructuredNext reads it, so a continued search uses the bound of the query started last.
uint32_t queryStop = 0;
// Handle of the node matched by a clause that carries a _QueryTarget property. While it is 0, the
// search answers with the node that matched the first clause.
uint32_t queryTarget = 0;

// Keeps the definition it finds in the cursor as a handle, not a pointer, so a definition deleted
// meanwhile fails the lookup and is searched for again. Seek empties this cache when the cursor is
// repositioned.
KelpNode* TypeDefOf(KelpCursor& cursor) {
    KelpNode* node = cursor.Current();
    if (!node) {
        return nullptr;
    }
    if (KelpNode* cached = KelpNode::Find(cursor.TypeDef())) {
        return cached;
    }
    KelpNode* def = nullptr;
    // A node directly under NODE_TYPE_DEF is itself a definition, so it describes itself.
    if (node->parent && KelpEqualNoCase(node->parent->Type(), "NODE_TYPE_DEF")) {
        def = node;
    } else if (node->Type()) {
        def = KelpFindTypeDef(node->Root(), node->Type(), false);
    }
    if (def) {
        cursor.SetTypeDef(def->handle);
    }
    return def;
}

// The same lookup without the cursor's cache, for nodes reached through selector steps.
KelpNode* TypeDefOfNode(KelpNode* node) {
    if (!node) {
        return nullptr;
    }
    if (node->parent && KelpEqualNoCase(node->parent->Type(), "NODE_TYPE_DEF")) {
        return node;
    }
    return node->Type() ? KelpFindTypeDef(node->Root(), node->Type(), false) : nullptr;
}

// Position (from 1) of a name among the values of a definition's property; 0 when absent.
int32_t ColumnPosition(KelpNode* def, const char* list, const char* name) {
    KelpProp* prop = def ? def->FindProp(list) : nullptr;
    int32_t i = 1;
    for (KelpValue* v = prop ? prop->firstValue : nullptr; v; v = v->next, ++i) {
        if (KelpEqualNoCase(v->text.Get(), name)) {
            return i;
        }
    }
    return 0;
}

// Position 0 is the parameter that "_Ntd" writes, the type name, so the data parameters start at
// 1. A position past the end gives null.
KelpParm* ParmAt(KelpNode* node, int32_t position) {
    KelpParm* p = node->firstParm;
    for (int32_t i = 0; p && i < position; ++i) {
        p = p->next;
    }
    return p;
}

// The selector steps that lead from a node to another: "_Up[T]", "_Child[T]", "_[n]_".
bool ApplySteps(KelpNode*& node, const char*& rest, int32_t& index) {
    // The steps are taken in this fixed order, each at most once, and every one is optional.
    // "_Up[A]_Child[B]_[2]_Color" climbs to an A, enters its first B and leaves index 2 and rest
    // "Color". On failure node and rest may already have moved, so callers pass local copies and
    // give up.
    if (KelpStartsNoCase(rest, "_Up[")) {
        const char* close = strchr(rest + 4, ']');
        if (!close) {
            return false;
        }
        std::string type(rest + 4, close);
        KelpNode* n = node;
        // The climb starts at the node itself, so a node already of the wanted type stays where it
        // is.
        while (n && !KelpEqualNoCase(n->Type(), type.c_str())) {
            n = n->parent;
        }
        if (!n) {
            return false;
        }
        node = n;
        rest = close + 1;
    }
    if (KelpStartsNoCase(rest, "_Child[")) {
        const char* close = strchr(rest + 7, ']');
        if (!close) {
            return false;
        }
        std::string type(rest + 7, close);
        KelpNode* c = node->firstChild;
        while (c && !KelpEqualNoCase(c->Type(), type.c_str())) {
            c = c->next;
        }
        if (!c) {
            return false;
        }
        node = c;
        rest = close + 1;
    }
    if (KelpStartsNoCase(rest, "_[")) {
        const char* close = strchr(rest + 2, ']');
        if (!close || close[1] != '_') {
            return false;
        }
        // The number in the selector replaces the index the caller passed.
        index = static_cast<int32_t>(strtol(rest + 2, nullptr, 10));
        rest = close + 1;
        // The underscores after the bracket are dropped, so the remainder of "_[2]_Color" is
        // "Color". A selector that ends here names no attribute and fails.
        while (*rest == '_') {
            ++rest;
        }
        if (!*rest) {
            return false;
        }
    }
    return true;
}

// The result points into the shared joinedText and holds only until the next join. Joining ends at
// the first value without text.
const char* JoinValues(KelpProp* prop) {
    joinedText.clear();
    for (KelpValue* v = prop->firstValue; v && v->text.Get(); v = v->next) {
        if (v != prop->firstValue) {
            joinedText += ", ";
        }
        joinedText += v->text.Get();
    }
    return joinedText.c_str();
}

// Turns the index into a result. With the values red and blue, 1 gives "red", 2 gives "blue", 3
// gives null, -1 gives "red, blue" and anything lower gives the first value.
const char* ValueRule(const char* name, KelpProp* prop, int32_t n) {
    // Tested before the property, so index 0 answers with the name even when the node lacks the
    // property.
    if (n == 0) {
        return name;
    }
    if (!prop || !prop->firstValue) {
        return nullptr;
    }
    if (n == -1) {
        return JoinValues(prop);
    }
    if (n < -1) {
        return prop->firstValue->text.Get();
    }
    KelpValue* v = prop->firstValue;
    for (int32_t i = 1; v && i < n; ++i) {
        v = v->next;
    }
    return v ? v->text.Get() : nullptr;
}

KelpProp* PropAt(KelpNode* node, int32_t k) {
    if (k < 1) {
        return nullptr;
    }
    KelpProp* p = node->firstProp;
    for (int32_t i = 1; p && i < k; ++i) {
        p = p->next;
    }
    return p;
}

// At most four characters are copied, and the zeroed fifth keeps the buffer terminated, which
// strncpy does not do for longer text. "12]" gives 12 because strtol stops at the bracket.
int32_t BracketNumber(const char* text) {
    char digits[5] = {};
    strncpy(digits, text, 4);
    return static_cast<int32_t>(strtol(digits, nullptr, 10));
}

// The steps choose the node first, then the remainder is tried against the built-in names, and
// what matches none of them is taken as a property name. The result can point into the tree, a
// literal or joinedText, so the caller never owns it.
const char* AttributeValue(KelpNode* node, const char* selector, int32_t n) {
    if (!node || !selector) {
        return nullptr;
    }
    const char* r = selector;
    if (!ApplySteps(node, r, n)) {
        return nullptr;
    }
    KelpNode* def = TypeDefOfNode(node);
    if (KelpEqualNoCase(r, "_Name")) {
        return node->name.Get();
    }
    if (KelpEqualNoCase(r, "_Ntd")) {
        return node->Type();
    }
    if (KelpEqualNoCase(r, "_ParmName") || KelpEqualNoCase(r, "_ParmNameByCol")) {
        if (n <= 0) {
            return "Simple Template";
        }
        if (!ParmAt(node, n)) {
            return nullptr;
        }
        // Definition values count from 0 and have no entry for the type name, hence n - 1: for n =
        // 2 the third parameter must exist, and the second DISPLAY or COLUMNS value is its label.
        KelpValue* v =
            def ? def->FindValue(KelpEqualNoCase(r, "_ParmName") ? "DISPLAY" : "COLUMNS", n - 1)
                : nullptr;
        // A parameter that exists but has no label gives empty text; null is kept for a parameter
        // that is absent.
        return v && v->text.Get() ? v->text.Get() : "";
    }
    if (KelpEqualNoCase(r, "_Verbatim")) {
        return "";
    }
    if (KelpEqualNoCase(r, "_Parm")) {
        KelpParm* p = ParmAt(node, n <= 0 ? 0 : n);
        return p ? p->text.Get() : nullptr;
    }
    if (KelpStartsNoCase(r, "_Parm_")) {
        KelpParm* p = ParmAt(node, ColumnPosition(def, "DISPLAY", r + 6));
        return p ? p->text.Get() : nullptr;
    }
    if (KelpStartsNoCase(r, "_ParmByCol_")) {
        KelpParm* p = ParmAt(node, ColumnPosition(def, "COLUMNS", r + 11));
        return p ? p->text.Get() : nullptr;
    }
    if (KelpStartsNoCase(r, "_Prop[")) {
        // The bracket picks the property by place, counted from 1, while n still chooses what to
        // return from it: "_Prop[2]" with n = 0 is the second property's name, with n = 1 its
        // first value.
        KelpProp* p = PropAt(node, BracketNumber(r + 6));
        return p ? ValueRule(p->name.Get(), p, n) : nullptr;
    }
    if (KelpEqualNoCase(r, "_PropName")) {
        KelpProp* p = PropAt(node, n);
        return p ? p->name.Get() : nullptr;
    }
    if (KelpStartsNoCase(r, "_PropName[")) {
        KelpProp* p = PropAt(node, BracketNumber(r + 10));
        return p ? p->name.Get() : nullptr;
    }
    if (KelpEqualNoCase(r, "_Comment")) {
        return nullptr;
    }
    if (KelpStartsNoCase(r, "_All_")) {
        KelpProp* p = node->FindProp(r + 5);
        return p && p->firstValue ? JoinValues(p) : nullptr;
    }
    return ValueRule(r, node->FindProp(r), n);
}

// Compares without regard to case. A leading star finds the rest anywhere in the value, a later
// star compares only the text before it, and without a star the whole must be equal. "*ed" and
// "re*" match "Red", "re" does not.
bool MatchPattern(const char* pattern, const char* value) {
    if (!value) {
        return false;
    }
    std::string p, v;
    for (const char* c = pattern; *c; ++c) {
        p += static_cast<char>(tolower(static_cast<unsigned char>(*c)));
    }
    for (const char* c = value; *c; ++c) {
        v += static_cast<char>(tolower(static_cast<unsigned char>(*c)));
    }
    if (!p.empty() && p[0] == '*') {
        return v.find(p.substr(1)) != std::string::npos;
    }
    size_t star = p.find('*');
    if (star != std::string::npos) {
        return v.compare(0, star, p, 0, star) == 0 && v.size() >= star;
    }
    return p == v;
}

}  // namespace

const char* CKelp::szTypeInfo(const char* property, int32_t index) {
    KelpNode* def = TypeDefOf(*cursor);
    // The index counts from 0 here, unlike the value index of an attribute selector, which counts
    // from 1.
    KelpValue* v = def ? def->FindValue(property, index) : nullptr;
    return v ? v->text.Get() : nullptr;
}

bool CKelp::bSetTypeInfo(const char* property, int32_t index, const char* text) {
    KelpNode* def = TypeDefOf(*cursor);
    if (!text || !def) {
        return false;
    }
    // A separate cursor puts the edit state on the definition while this object's cursor stays in
    // place. It does not own the tree, so its destructor frees nothing.
    KelpCursor onDef;
    onDef.Seek(def);
    KelpRecordEditState(onDef, "Changed");
    // Only an existing value is replaced and none is added; true means that a definition was
    // found.
    if (KelpValue* v = def->FindValue(property, index)) {
        v->text.Set(text);
    }
    return true;
}

// Works in place on the caller's buffer and keeps the length, since each character is swapped for
// one underscore: "a.b [c]" becomes "a_b__c_". Null is returned unchanged.
char* CKelp::szValidNtdName(char* text) {
    for (char* p = text; p && *p; ++p) {
        if (strchr(".!`[] ", *p)) {
            *p = '_';
        }
    }
    return text;
}

const char* CKelp::szGetAttributeValue(const char* selector, int32_t index) {
    return AttributeValue(cursor->Current(), selector, index);
}

// Works out a column name for the selected parameter, then looks for its type in an attribute
// definition and after that in the node's own definition. Selectors that do not address a
// parameter are plain "Text".
const char* CKelp::szGetAttributeType(const char* selector, int32_t index, CKelp* scratch) {
    KelpNode* node = cursor->Current();
    if (!node || !selector) {
        return nullptr;
    }
    const char* r = selector;
    int32_t n = index;
    if (!ApplySteps(node, r, n)) {
        return nullptr;
    }
    KelpNode* def = TypeDefOfNode(node);
    std::string column;
    if (KelpEqualNoCase(r, "_Parm")) {
        if (n <= 0) {
            return "Simple Template";
        }
        if (!ParmAt(node, n)) {
            return nullptr;
        }
        KelpValue* v = def ? def->FindValue("COLUMNS", n - 1) : nullptr;
        column = v && v->text.Get() ? v->text.Get() : "";
    } else if (KelpStartsNoCase(r, "_ParmByCol_")) {
        column = r + 11;
    } else if (KelpStartsNoCase(r, "_Parm_")) {
        column = r + 6;
    } else {
        return "Text";
    }
    CKelp local;
    // The caller's scratch object, when given, ends on the attribute definition that supplied the
    // type, or without a current node when there was none.
    CKelp* s = scratch ? scratch : &local;
    s->cursor->Seek(node);
    KelpNode* attr = KelpFindTypeDef(node->Root(), column.c_str(), true);
    if (attr && attr->FindValue("TYPE", 0)) {
        s->cursor->Seek(attr);
        return attr->FindValue("TYPE", 0)->text.Get();
    }
    s->cursor->Seek(nullptr);
    if (!def) {
        return nullptr;
    }
    KelpValue* type = def->FindValue("TYPES", ColumnPosition(def, "COLUMNS", column.c_str()) - 1);
    return type ? type->text.Get() : nullptr;
}

// Follows the same selector rules as AttributeValue, but writes. The edit state is recorded only
// after the change, on the node the steps led to.
bool CKelp::bSetAttributeValue(const char* selector, int32_t index, const char* text) {
    KelpNode* node = cursor->Current();
    if (!node || !selector) {
        return false;
    }
    const char* r = selector;
    int32_t n = index;
    if (!ApplySteps(node, r, n)) {
        return false;
    }
    // The steps may have left the cursor's node, so the write goes through a second object on the
    // target node and this object's position is kept.
    CKelp on(node->handle);
    KelpNode* def = TypeDefOfNode(node);
    // A position past the last parameter writes nothing; parameters are not added here.
    auto setParm = [&](int32_t position) {
        if (KelpParm* p = ParmAt(node, position)) {
            p->text.Set(text);
        }
    };
    if (KelpEqualNoCase(r, "_Name")) {
        on.vChangeNodeName(text);
    } else if (KelpEqualNoCase(r, "_Ntd")) {
        // The type name is the first parameter, so on a node without parameters the appended one
        // takes that place.
        if (node->firstParm) {
            node->firstParm->text.Set(text);
        } else {
            node->AppendParm(text);
        }
    } else if (KelpEqualNoCase(r, "_Parm")) {
        setParm(n <= 0 ? 0 : n);
    } else if (KelpStartsNoCase(r, "_ParmByCol_")) {
        setParm(ColumnPosition(def, "COLUMNS", r + 11));
    } else if (KelpStartsNoCase(r, "_Parm_")) {
        setParm(ColumnPosition(def, "DISPLAY", r + 6));
    } else if (KelpEqualNoCase(r, "_ParmName") || KelpStartsNoCase(r, "_All_")) {
        // nothing to write
    } else {
        KelpProp* prop = node->FindProp(r);
        if (n == 0) {
            if (prop) {
                prop->name.Set(text ? text : "");
            }
        } else if (n == -1) {
            // Copy the name first: r may point into the property being recreated.
            std::string name = r;
            KelpDeleteProp(*on.cursor, name.c_str());
            on.cursor->AddProp(name.c_str());
            // Each token of the text becomes one value, counted from 1 until none is left. Null
            // text leaves the recreated property without values.
            for (int32_t i = 1; text; ++i) {
                const char* token = on.szNthToken(text, i);
                if (!token) {
                    break;
                }
                std::string copy = token;
                if (!on.cursor->AddPropVal(copy.c_str())) {
                    return false;
                }
            }
        } else if (!prop || !prop->firstValue) {
            std::string name = r;
            KelpSetProp(*on.cursor, name.c_str(), text);
        } else {
            KelpValue* v = prop->firstValue;
            // Stops at the last value instead of running off the list, so v is never null below.
            for (int32_t i = 1; v->next && i < n; ++i) {
                v = v->next;
            }
            // An index beyond the values appends a single value and leaves no gap: writing at 5 to
            // a property with two values creates the third. Indexes of 1 or below -1 overwrite the
            // first value.
            if (n > 1 && KelpValueCount(prop) < n) {
                KelpAppendValue(prop, text);
            } else {
                v->text.Set(text);
            }
        }
        KelpRecordEditState(*on.cursor,
                            KelpEqualNoCase(r, "__NewCheckOutState") ? "CheckOut" : "Changed");
        return true;
    }
    KelpRecordEditState(*on.cursor, "Changed");
    return true;
}

namespace {

// The first word names a section, the second a group inside it, and each further word the type of
// a child one level deeper. "DOC_STRUCT QUERIES _QUERY_DEF" finds the DOC_STRUCT section, its
// QUERIES group, then the first _QUERY_DEF in that group.
KelpNode* FindLocation(KelpNode* root, const char* path) {
    if (!root || !path) {
        return nullptr;
    }
    std::vector<std::string> words;
    std::string word;
    // The terminator is handled like a blank before the loop ends, so the last word is stored too,
    // and repeated blanks make no empty words.
    for (const char* p = path;; ++p) {
        if (!*p || *p == ' ' || *p == '\t') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
            if (!*p) {
                break;
            }
        } else {
            word += *p;
        }
    }
    if (words.empty()) {
        return nullptr;
    }
    KelpNode* node = KelpFindSection(root, words[0].c_str());
    if (!node || node == root) {
        return nullptr;
    }
    if (words.size() > 1) {
        KelpNode* group = node->firstChild;
        for (; group; group = group->next) {
            // Groups share one type and are told apart by their second parameter.
            if (KelpEqualNoCase(group->Type(), "__DOC_STRUCT_GROUP__") && group->firstParm->next &&
                KelpEqualNoCase(group->firstParm->next->text.Get(), words[1].c_str())) {
                break;
            }
        }
        if (!group) {
            return nullptr;
        }
        node = group;
    }
    for (size_t i = 2; i < words.size(); ++i) {
        // The first child of the type is taken at each level; a later sibling is not tried when a
        // deeper word fails.
        KelpNode* c = node->firstChild;
        while (c && !KelpEqualNoCase(c->Type(), words[i].c_str())) {
            c = c->next;
        }
        if (!c) {
            return nullptr;
        }
        node = c;
    }
    return node;
}

}  // namespace

CKelp::Handle CKelp::dwFindLocation(const char* path, bool move) {
    KelpNode* node = FindLocation(cursor->RootNode(), path);
    // A path that is not found leaves the cursor where it was and gives 0, which is no node's
    // handle.
    if (node && move) {
        cursor->Seek(node);
    }
    return node ? node->handle : 0;
}

namespace {

// A clause names the wanted type in its second parameter, and each of its properties pairs a
// selector with a pattern. All pairs must match for the clause to hold.
bool ClauseHolds(KelpNode* clause, KelpNode* target, const char* substitution, CKelp& tokens) {
    KelpParm* type = clause->firstParm ? clause->firstParm->next : nullptr;
    if (!type || !KelpEqualNoCase(type->text.Get(), target->Type())) {
        return false;
    }
    for (KelpProp* p = clause->firstProp; p; p = p->next) {
        if (KelpEqualNoCase(p->name.Get(), "_QueryTarget")) {
            queryTarget = target->handle;
            continue;
        }
        const char* pattern = p->firstValue ? p->firstValue->text.Get() : nullptr;
        std::string substituted;
        if (pattern && KelpStartsNoCase(pattern, "_Subst")) {
            // "_Subst2" takes the second token of the substitution text; "_Subst" without a number
            // reads as 0 and takes the first.
            int32_t n = static_cast<int32_t>(strtol(pattern + 6, nullptr, 10));
            const char* token = tokens.szNthToken(substitution, n > 0 ? n : 1);
            // pattern points into the local copy, so substituted has to stay alive until the match
            // below.
            pattern = token ? (substituted = token).c_str() : nullptr;
        }
        // These patterns hold even when the target lacks the attribute, which MatchPattern would
        // refuse because of the null value.
        if (!pattern || strcmp(pattern, "*") == 0 || strcmp(pattern, "**") == 0) {
            continue;
        }
        if (!MatchPattern(pattern, AttributeValue(target, p->name.Get(), 1))) {
            return false;
        }
    }
    return true;
}

// Each clause's first child is the condition for the next level down. The first child of the
// target that satisfies it is followed, and its siblings are not tried if a deeper clause then
// fails.
bool ChainHolds(KelpNode* clause, KelpNode* target, const char* substitution, CKelp& tokens) {
    if (!ClauseHolds(clause, target, substitution, tokens)) {
        return false;
    }
    for (;;) {
        clause = clause->firstChild;
        if (!clause) {
            return true;
        }
        target = target->firstChild;
        while (target && !ClauseHolds(clause, target, substitution, tokens)) {
            target = target->next;
        }
        if (!target) {
            return false;
        }
    }
}

}  // namespace

CKelp::Handle CKelp::dwStructuredQuery(const char* queryName, const char* substitution,
                                       CKelp* query, CKelp* target) {
    KelpNode* root = cursor->RootNode();
    if (!root || !query || !target) {
        return 0;
    }
    // dwFindLocation searches from the object's root, so target is first put on this tree. query
    // is not moved here and must already stand in the tree that holds the query definitions.
    target->cursor->Seek(root);
    if (!query->dwFindLocation("DOC_STRUCT QUERIES _QUERY_DEF", true) ||
        !query->bSeekNode(queryName)) {
        return 0;
    }
    KelpNode* q = query->cursor->Current();
    const char* area = q ? q->FirstValueText("_Area") : nullptr;
    if (!area || !target->dwFindLocation(area, true)) {
        return 0;
    }
    // target stands on the area node now, and the search below begins with the node after it, so
    // the area itself is not a candidate.
    queryStop = target->dwNodeAddr();
    return dwStructuredNext(substitution, query, target);
}

// Goes on from target's current node, so repeated calls with the same query and target step
// through the matches. 0 means there are no more.
CKelp::Handle CKelp::dwStructuredNext(const char* substitution, CKelp* query, CKelp* target) {
    if (!query || !target) {
        return 0;
    }
    KelpNode* q = query->cursor->Current();
    KelpNode* clause = q ? q->firstChild : nullptr;
    // Cleared so that a target marked by an earlier call cannot be taken for this one's.
    queryTarget = 0;
    if (!clause || !clause->firstParm || !clause->firstParm->next) {
        return 0;
    }
    const char* type = clause->firstParm->next->text.Get();
    KelpNode* stop = KelpNode::Find(queryStop);
    for (KelpNode* at = target->cursor->Current(); at;) {
        // Advances before testing; otherwise a repeated call would find the same node again.
        at = KelpPreOrderNext(at, true, stop);
        while (at && !KelpEqualNoCase(at->Type(), type)) {
            at = KelpPreOrderNext(at, true, stop);
        }
        // Running out of nodes seeks null, so target is left without a current node and a further
        // call returns 0 at once.
        target->cursor->Seek(at);
        if (!at) {
            return 0;
        }
        if (ChainHolds(clause, at, substitution, *query)) {
            if (KelpNode* found = KelpNode::Find(queryTarget)) {
                target->cursor->Seek(found);
            }
            return target->dwNodeAddr();
        }
    }
    return 0;
}
