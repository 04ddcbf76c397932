// The attribute registry: predefined attribute names by resource string id, their categories
// and value types, the value type names, and sorted name lists.
#include "cmn/attributes/AttrReg.h"

#include <cstdlib>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "gen/tmap.h"
#include "gen/tvector.h"

namespace {

// Keeps the predefined attribute names in two global tables: a map from name text to definition,
// and a list of ids for each category. InitAttributeRegistry must run first, because
// AddAttributeDefinition and ListAttributeNames refuse to work on an unsized category table.
// Questions about a name go through LookupName to the map, while ListAttributeNames reads the id
// lists and loads their texts into a sorted list that the caller frees. Value type names come from
// a constant table of their own and need no initialisation.
struct AttrCategory {
    int32_t stringId = 0;
    TVector<int32_t> ids;
};

// Pairs a value type code with the string id of its name; the table is scanned by code in one
// direction and by text in the other.
struct AttrTypeName {
    int32_t code;
    int32_t stringId;  // 0: no name
};

constexpr uint32_t kNameBuckets = 211;

// Indexed by category. The closing 0 belongs to category 12, which has no name.
constexpr int32_t kCategoryStringIds[kAttrCategoryCount] = {
    14500, 14501, 14502, 14503, 14509, 14510, 14507, 14508, 14504, 14511, 14505, 14506, 0};

// One registration line: ids first to last in rising order, one category and type.
struct AttrRange {
    int32_t category;
    // Both ends are included: {1, 14526, 14530, 43} registers five ids, and a line with equal ends
    // registers one.
    int32_t first;
    int32_t last;
    int32_t valueType;
};

// No line uses category 0, which stands for the others together. An id may appear in several
// categories, as 14550 does in 3 and 4, and then has the same value type in each. Keep it so: the
// map is keyed by name, and the type found for a name must not depend on which registration it
// holds.
constexpr AttrRange kRegistrations[] = {
    {1, 14526, 14530, 43},  {1, 14537, 14537, 43},  {1, 14531, 14531, 43},  {1, 14532, 14532, 43},
    {1, 14533, 14533, 0},   {1, 14534, 14534, 43},  {1, 14535, 14535, 6},

    {2, 14540, 14540, 41},  {2, 14652, 14652, 0},   {2, 14650, 14650, 7},   {2, 14577, 14577, 0},
    {2, 14576, 14576, 0},   {2, 14542, 14542, 43},  {2, 14543, 14543, 41},  {2, 14544, 14544, 6},
    {2, 14545, 14545, 0},   {2, 14546, 14546, 0},   {2, 14547, 14547, 43},  {2, 14548, 14548, 0},
    {2, 14549, 14549, 41},  {2, 14653, 14653, 0},   {2, 14654, 14654, 0},   {2, 14655, 14655, 0},
    {2, 2139, 2139, 0},

    {3, 14550, 14550, 0},   {3, 14708, 14708, 0},   {3, 14554, 14559, 0},   {3, 14737, 14737, 0},
    {3, 14738, 14738, 0},   {3, 14709, 14709, 0},

    {4, 14550, 14550, 0},   {4, 14708, 14708, 0},   {4, 14554, 14559, 0},   {4, 14652, 14652, 0},
    {4, 14625, 14625, 42},  {4, 14709, 14709, 0},   {4, 14711, 14711, 42},  {4, 14653, 14653, 0},
    {4, 14654, 14654, 0},   {4, 14655, 14655, 0},

    {5, 14577, 14577, 0},   {5, 14576, 14576, 0},

    {6, 14710, 14710, 6},   {6, 14711, 14711, 42},  {6, 14712, 14712, 0},   {6, 14533, 14533, 0},

    {7, 14732, 14732, 0},   {7, 14733, 14733, 0},   {7, 14734, 14734, 13},  {7, 14735, 14735, 13},

    {8, 14570, 14570, 41},  {8, 14625, 14625, 42},  {8, 14629, 14629, 41},  {8, 14639, 14639, 41},

    {9, 14739, 14760, 43},

    {10, 14591, 14591, 53}, {10, 14595, 14595, 53}, {10, 14592, 14592, 53}, {10, 14593, 14593, 53},
    {10, 14613, 14613, 53}, {10, 14618, 14624, 53}, {10, 14614, 14614, 53}, {10, 14626, 14626, 53},
    {10, 14627, 14627, 53}, {10, 14628, 14628, 53}, {10, 14594, 14594, 53}, {10, 14630, 14636, 53},
    {10, 14596, 14600, 53}, {10, 14637, 14637, 53}, {10, 14638, 14638, 53}, {10, 14601, 14606, 53},
    {10, 14615, 14615, 53}, {10, 14640, 14648, 53}, {10, 14616, 14616, 53}, {10, 14617, 14617, 53},
    {10, 14649, 14649, 53}, {10, 14607, 14607, 53}, {10, 14651, 14651, 53}, {10, 14608, 14612, 53},

    {11, 14660, 14679, 53},

    {12, 14690, 14690, 43}, {12, 14691, 14691, 43}, {12, 14692, 14692, 43}, {12, 14694, 14694, 43},
    {12, 14693, 14693, 43}, {12, 14590, 14590, 43},
};

// Scanned in this order.
constexpr AttrTypeName kTypeNames[] = {
    {53, 0},     {0, 20628},  {1, 20627},  {2, 20629},  {3, 20630},  {8, 20636},  {9, 20633},
    {10, 20634}, {11, 20635}, {12, 20637}, {13, 20638}, {14, 20639}, {15, 20640}, {16, 20641},
    {17, 20642}, {18, 20643}, {19, 20644}, {20, 20645}, {21, 20646}, {22, 20647}, {23, 20648},
    {24, 20649}, {25, 20650}, {26, 20651}, {27, 20652}, {28, 20653}, {29, 20654}, {30, 20655},
    {31, 20656}, {32, 20657}, {33, 20658}, {34, 20659}, {35, 20660}, {36, 20661}, {37, 20662},
    {38, 20663}, {39, 20664}, {40, 20665}, {44, 20669}, {45, 20670}, {46, 20671}, {54, 20678},
    {47, 20672}, {48, 20673}, {49, 20674}, {50, 20675}, {51, 20677}, {41, 20666}, {42, 20667},
    {43, 20668}, {6, 20631},  {7, 20632},  {4, 10590},
};
// This 53 counts the rows and has nothing to do with the type code 53 in the first row. Codes 5
// and 52 have no row.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == 53);

TMap<AString, AttrDefinition> gNameMap;
TVector<AttrCategory> gCategories;

// Name lookups ignore case; the switch is put back afterwards.
bool LookupName(const AString& name, AttrDefinition* definition) {
    // The switch is static and shared by all users of AString, so its former setting is read first
    // and restored whether or not the name was found.
    const bool caseSensitive = AString::IsCaseSensitive();
    AString::SetCaseSensitive(false);
    const bool found = gNameMap.Lookup(name, definition);
    AString::SetCaseSensitive(caseSensitive);
    return found;
}

int CompareBytes(const char* a, const char* b) {
    return std::strcmp(a, b);  // strcmp orders unsigned characters
}

}  // namespace

void InitAttributeRegistry() {
    // The category table gets its full size before the first registration, since
    // AddAttributeDefinition checks against the current count.
    gCategories.Resize(kAttrCategoryCount);
    for (int32_t i = 0; i < kAttrCategoryCount; ++i) {
        gCategories[static_cast<uint32_t>(i)].stringId = kCategoryStringIds[i];
    }
    gNameMap.InitHashTable(kNameBuckets);
    for (const AttrRange& range : kRegistrations) {
        for (int32_t id = range.first; id <= range.last; ++id) {
            AddAttributeDefinition(id, range.category, range.valueType);
        }
    }
}

void AddAttributeDefinition(int32_t id, int32_t category, int32_t valueType) {
    // The limit is the table's current size, not the constant, so a call before initialisation or
    // after clearing asserts and registers nothing.
    if (category < 0 || static_cast<uint32_t>(category) >= gCategories.GetCount()) {
        ZASSERT_FAILED();
        return;
    }
    AttrDefinition definition;
    definition.id = id;
    definition.valueType = valueType;
    definition.category = category;
    // The key is the resource text, so names are recognised in the language of the loaded
    // resources.
    gNameMap.Insert(AString::LoadResString(static_cast<uint32_t>(id)), definition);
    TVector<int32_t>& ids = gCategories[static_cast<uint32_t>(category)].ids;
    const uint32_t count = ids.GetCount();
    // If the list cannot grow, the name still resolves through the map but is missing from the
    // category's listing.
    if (ids.Resize(count + 1)) {
        ids[count] = id;
    }
}

void ClearAttributeRegistry() {
    // An empty category table is what makes AttributeRegistryReady return false.
    gCategories.Resize(0);
    gNameMap.RemoveAll();
}

bool AttributeRegistryReady() {
    return gCategories.GetCount() > 0;
}

int32_t GetAttributeCategoryStringId(int32_t category) {
    // Reads the constant table rather than gCategories, so it works before the registry is filled.
    return category >= 0 && category < kAttrCategoryCount ? kCategoryStringIds[category] : 0;
}

int32_t ListAttributeNames(int32_t category, MorvelSList& list) {
    // Emptied before the checks, so a bad category also leaves the caller with an empty list
    // rather than the previous names.
    FreeItems(list);
    if (category < 0 || category >= kAttrCategoryCount ||
        gCategories.GetCount() != static_cast<uint32_t>(kAttrCategoryCount)) {
        ZASSERT_FAILED();
        return 0;
    }
    // Category 0 stands for entries 0 to 11; entry 12 is never part of it.
    const int32_t first = category;
    // Category 0 gives 13 - 2 = 11 as the last entry; category 4 gives 4 to 4, a single pass.
    const int32_t last = category == 0 ? kAttrCategoryCount - 2 : category;
    for (int32_t c = first; c <= last; ++c) {
        for (int32_t id : gCategories[static_cast<uint32_t>(c)].ids) {
            // The result is ignored on purpose of the uniqueness rule: 14550 comes up in
            // categories 3 and 4 but is listed once for category 0. An id without text is passed
            // over.
            InsertSortedUniqueId(list, id);
        }
    }
    return list.GetCount();
}

int32_t GetAttributeValueType(const AString& name) {
    AttrDefinition definition;
    if (!LookupName(name, &definition)) {
        return kUnknownAttributeType;
    }
    return definition.valueType;
}

int32_t GetAttributeId(const AString& name) {
    // Answered before the lookup because a missing resource text is registered under the empty
    // name, and that entry must not be found here.
    if (name.empty()) {
        return kUserAttributeId;
    }
    AString key = name;
    // A lower-case ASCII first letter is raised before the lookup, so "width" is looked up as
    // "Width". Other characters stay as they are. GetAttributeValueType passes its name on
    // unchanged.
    if (key[0] >= 'a' && key[0] <= 'z') {
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    }
    AttrDefinition definition;
    if (!LookupName(key, &definition)) {
        return kUserAttributeId;
    }
    return definition.id;
}

int32_t FindAttributeTypeCode(const AString& typeName) {
    for (const AttrTypeName& entry : kTypeNames) {
        // The row without a name has no text to compare, so code 53 cannot be returned.
        if (entry.stringId == 0) {
            continue;
        }
        const AString text = AString::LoadResString(static_cast<uint32_t>(entry.stringId));
        // The first matching row wins, so the table order decides between names that differ in
        // case alone.
        if (StrCompareNoCase(text.c_str(), typeName.c_str()) == 0) {
            return entry.code;
        }
    }
    return -1;
}

AString GetAttributeTypeName(int32_t code) {
    for (const AttrTypeName& entry : kTypeNames) {
        if (entry.code == code) {
            // Code 53 is known but unnamed and gives an empty text quietly; a code without a row,
            // such as 5, falls through to the assertion.
            if (entry.stringId == 0) {
                return AString();
            }
            return AString::LoadResString(static_cast<uint32_t>(entry.stringId));
        }
    }
    ZASSERT_FAILED();
    return AString();
}

bool InsertSortedUnique(MorvelSList& list, const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Counts the texts smaller than the new one, which is the index to insert at. With "A" and "C"
    // in the list, "B" passes "A", stops at "C" and goes in at position 1.
    int32_t position = 0;
    for (MorvelSList::Node* node = list.GetHead(); node != nullptr; node = node->next) {
        // The comparison is by byte and respects case, so "Z" sorts before "a", and "Net" and
        // "net" are two entries although name lookups treat them as one.
        const int order = CompareBytes(static_cast<const char*>(node->item), text);
        if (order == 0) {
            return false;
        }
        if (order > 0) {
            break;
        }
        ++position;
    }
    // The list holds its own copy, so the caller may reuse its buffer, as InsertSortedUniqueId
    // does with a local one.
    char* copy = StrDuplicate(text);
    if (copy == nullptr) {
        return false;
    }
    if (!list.InsertAt(copy, position)) {
        // The list did not take the copy, so it is still owned here and must be freed.
        std::free(copy);
        return false;
    }
    return true;
}

bool InsertSortedUniqueId(MorvelSList& list, int32_t stringId) {
    char buffer[256];
    if (!LoadStringToBuffer(static_cast<uint32_t>(stringId), buffer, sizeof(buffer))) {
        return false;
    }
    return InsertSortedUnique(list, buffer);
}

void FreeItems(MorvelSList& list) {
    while (list.GetHead() != nullptr) {
        // The node is taken out before its text is freed, so the list does not hold a dangling
        // text.
        std::free(list.PopFirst());
    }
}

void DeleteAll(MorvelSList* list) {
    if (list == nullptr) {
        return;
    }
    FreeItems(*list);
    delete list;
}

const char* FirstItem(MorvelSList& list) {
    // The position is kept in the list itself, so two walks over one list cannot be nested. Null
    // can mark the end because InsertSortedUnique refuses null texts.
    void* item = nullptr;
    return list.First(&item) ? static_cast<const char*>(item) : nullptr;
}

const char* NextItem(MorvelSList& list) {
    void* item = nullptr;
    return list.Next(&item) ? static_cast<const char*>(item) : nullptr;
}
