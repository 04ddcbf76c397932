// The registry of predefined attribute names (resource string ids in twelve categories with
// their value types), the value type names, and the sorted name lists that dialogs fill.
#pragma once

#include <cstdint>

#include "cmn/util/AString.h"
#include "cmn/util/MorvelSList.h"

// One registration.
struct AttrDefinition {
    int32_t id = 0;
    int32_t valueType = 0;
    int32_t category = 0;
};

// The id of every name that is not predefined.
inline constexpr int32_t kUserAttributeId = 14525;
// The value type of an unknown name and of a new attribute; it has no name.
inline constexpr int32_t kUnknownAttributeType = 53;
// Category indices 0 (all of 0 to 11) to 12.
inline constexpr int32_t kAttrCategoryCount = 13;

// Fills the categories and the name map (211 buckets); called once at start-up.
void InitAttributeRegistry();
// Registers the id's resource text; a missing text registers the empty name.
void AddAttributeDefinition(int32_t id, int32_t category, int32_t valueType);
// Empties the registry at exit; the name map keeps its buckets.
void ClearAttributeRegistry();
// True between InitAttributeRegistry and ClearAttributeRegistry: names resolve to their ids.
bool AttributeRegistryReady();

// The resource string id of the category's name; 0 for the unnamed entry 12 and for an index
// out of range.
int32_t GetAttributeCategoryStringId(int32_t category);
// Empties the list and fills it with the category's names, sorted and unique; category 0
// lists the entries 0 to 11. Returns the list's length.
int32_t ListAttributeNames(int32_t category, MorvelSList& list);
// Name lookups ignore case.
int32_t GetAttributeValueType(const AString& name);  // 53 when unknown
int32_t GetAttributeId(const AString& name);         // 14525 when empty or unknown
// The code whose name equals the text ignoring case, or -1.
int32_t FindAttributeTypeCode(const AString& typeName);
// Empty for 53; a code not in the table is an internal error and gives empty.
AString GetAttributeTypeName(int32_t code);

// Sorted name lists: lists of heap-allocated texts (malloc) kept in byte order without
// duplicates.
// False, nothing inserted, when an equal text is already there.
bool InsertSortedUnique(MorvelSList& list, const char* text);
// The resource text of the id (at most 255 characters); false when the id has none.
bool InsertSortedUniqueId(MorvelSList& list, int32_t stringId);
// Frees every text and empties the list.
void FreeItems(MorvelSList& list);
// Frees every text, then the list itself.
void DeleteAll(MorvelSList* list);
// The list's cursor: the first and the next text, or null at the end.
const char* FirstItem(MorvelSList& list);
const char* NextItem(MorvelSList& list);
