#pragma once
// Edit-state recording and the tree operations shared by the CKelp methods.

#include <cstdint>

#include "ckelp/KelpCursor.h"

// Records a state for the cursor's current node; a null state marks the ancestors only.
void KelpRecordEditState(KelpCursor& cursor, const char* state);
// bDeleteProp on a cursor: removes the property and places the property cursor.
bool KelpDeleteProp(KelpCursor& cursor, const char* name);
// bSetProp on a cursor: the property recreated at the end with one value (none: removed).
bool KelpSetProp(KelpCursor& cursor, const char* name, const char* value);
void KelpMergeDefinitions(KelpNode* root, KelpNode* source, bool attributes);
void KelpLinkBranch(KelpNode* target, KelpNode* source, int kind);

KelpNode* KelpFindSection(KelpNode* root, const char* type);
KelpNode* KelpFindTypeDef(KelpNode* root, const char* name, bool attributes);
KelpNode* KelpPreOrderNext(KelpNode* node, bool descend, KelpNode* stop);
void KelpSetLastError(uint32_t code);
