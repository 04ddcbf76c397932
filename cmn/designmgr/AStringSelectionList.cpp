// Texts with selected flags.
#include "cmn/designmgr/AStringSelectionList.h"

// Keeps texts and flags in two vectors that Add fills and Clear empties together, so one index
// serves both; the count of selected entries is updated along the way, and copying replays Add.
AStringSelectionList::AStringSelectionList(const AStringSelectionList& other) {
    *this = other;
}

AStringSelectionList& AStringSelectionList::operator=(const AStringSelectionList& other) {
    // Clear runs before the copying, so without this test assigning a list to itself would empty
    // it.
    if (this != &other) {
        Clear();
        for (int32_t i = 0; i < other.GetCount(); ++i) {
            Add(other.GetText(i), other.GetFlag(i));
        }
    }
    return *this;
}

void AStringSelectionList::Clear() {
    texts.clear();
    flags.clear();
    selectedCount = 0;
}

std::string AStringSelectionList::GetText(int32_t index) const {
    return index >= 0 && index < GetCount() ? texts[static_cast<size_t>(index)] : std::string();
}

uint8_t AStringSelectionList::GetFlag(int32_t index) const {
    return index >= 0 && index < GetCount() ? flags[static_cast<size_t>(index)] : 0;
}

int32_t AStringSelectionList::Add(const std::string& text, uint8_t flag) {
    texts.push_back(text);
    flags.push_back(flag);
    if (flag != 0) {
        ++selectedCount;
    }
    return GetCount() - 1;
}
