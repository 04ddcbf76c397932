// String selection lists.
#include "cmn/dialogs/AStringSelectionList.h"

#include "gen/Assert.h"

AStringSelectionList::AStringSelectionList(const AStringSelectionList& other) {
    for (int32_t i = 0; i < other.GetCount(); ++i) {
        Add(other.texts_[static_cast<size_t>(i)], other.flags_[static_cast<size_t>(i)]);
    }
}

void AStringSelectionList::Clear() {
    texts_.clear();
    flags_.clear();
    selectedCount_ = 0;
}

int32_t AStringSelectionList::Add(const std::string& text, uint8_t flag) {
    texts_.push_back(text);
    flags_.push_back(flag);
    if (flag != 0) {
        ++selectedCount_;
    }
    return GetCount() - 1;
}

std::string AStringSelectionList::GetText(int32_t index) const {
    if (!IsIndex(index)) {
        ZASSERT_FAILED();
        return {};
    }
    return texts_[static_cast<size_t>(index)];
}

uint8_t AStringSelectionList::GetFlag(int32_t index) const {
    if (!IsIndex(index)) {
        ZASSERT_FAILED();
        return 0;
    }
    return flags_[static_cast<size_t>(index)];
}
