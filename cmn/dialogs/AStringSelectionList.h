// Texts, each with a check byte (0, 1, or 2 for the indeterminate state), and the count of
// entries whose byte is not 0: what check lists hand to and take from their dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AStringSelectionList {
public:
    AStringSelectionList() = default;
    // Every entry of the other list, in its order.
    AStringSelectionList(const AStringSelectionList& other);
    AStringSelectionList& operator=(const AStringSelectionList&) = delete;
    virtual ~AStringSelectionList() = default;

    void Clear();
    // The new entry's index.
    int32_t Add(const std::string& text, uint8_t flag);
    int32_t GetCount() const { return static_cast<int32_t>(texts_.size()); }
    // A bad index is an internal error and gives an empty text (flag 0).
    std::string GetText(int32_t index) const;
    uint8_t GetFlag(int32_t index) const;
    int32_t GetSelectedCount() const { return selectedCount_; }

private:
    bool IsIndex(int32_t index) const { return index >= 0 && index < GetCount(); }

    int32_t selectedCount_ = 0;
    std::vector<std::string> texts_;
    std::vector<uint8_t> flags_;
};
