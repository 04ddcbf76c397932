// Texts each with a selected flag: the columns a list can show, ticked when shown, as they
// pass to and from the column customise dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AStringSelectionList {
public:
    AStringSelectionList() = default;
    AStringSelectionList(const AStringSelectionList& other);
    AStringSelectionList& operator=(const AStringSelectionList& other);
    virtual ~AStringSelectionList() = default;

    void Clear();
    // A copy of the text; empty for an index out of range.
    std::string GetText(int32_t index) const;
    // A flag other than 0 counts as selected; answers the new entry's index.
    int32_t Add(const std::string& text, uint8_t flag);

    int32_t GetCount() const { return static_cast<int32_t>(texts.size()); }
    int32_t GetSelectedCount() const { return selectedCount; }
    // 0 for an index out of range.
    uint8_t GetFlag(int32_t index) const;

private:
    int32_t selectedCount = 0;
    std::vector<std::string> texts;
    std::vector<uint8_t> flags;
};
