// The board viewer's environment: the shared one plus the open component libraries, the
// current width of the status line with its recently used widths (which may follow the grid),
// a second stored length, and the per-kind selection settings of the board's object kinds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/shell/Environment.h"
#include "cmn/shell/LibraryTable.h"

class GridMngr;

class PcbEnvironment : public Environment {
public:
    static constexpr int32_t kLibrarySlots = LibraryTable::kSlots;
    static constexpr int32_t kMaxWidth = 152400000;  // 60,000 mil
    static constexpr int32_t kMinSecondLength = 254;  // 0.1 mil
    static constexpr int32_t kMaxSecondLength = 10160000;  // 4,000 mil
    static constexpr int32_t kDefaultSecondLength = 12700;  // 5 mil

    PcbEnvironment();
    ~PcbEnvironment() override;

    void Load() override;
    void Save() override;
    // Follows the grid again when the width follows it.
    virtual void RefreshWidthFromGrid(GridMngr* grid);

    void SetCurrentWidth(int32_t width);
    void UseGridWidth(GridMngr* grid);
    void UseHalfGridWidth(GridMngr* grid);
    int32_t GetCurrentWidth() const { return currentWidth_; }
    bool FollowsGrid() const { return followsGrid_ != 0; }
    bool FollowsHalfGrid() const { return followsHalfGrid_ != 0; }
    const std::vector<int32_t>& GetWidthList() const { return widths_; }
    void SetSecondLength(int32_t length);
    int32_t GetSecondLength() const { return secondLength_; }
    bool IsDirty() const { return dirty_ != 0; }

    // The program's open library table (LibraryTable): slot paths, empty for an empty slot.
    static const std::string& LibraryAt(int32_t slot);
    static int32_t CountLibraries();
    static void CloseAllLibraries();

private:
    void LoadSelectionSettings();
    void SaveSelectionSettings();
    bool LoadLibraries();
    void SaveLibraries();
    void LoadWidths();
    void SaveWidths();
    void InsertWidth(int32_t width, bool allowEqual);

    int32_t currentWidth_ = 0;
    uint8_t followsGrid_ = 0;
    uint8_t followsHalfGrid_ = 0;
    std::vector<int32_t> widths_;
    int32_t secondLength_ = kDefaultSecondLength;
    uint8_t dirty_ = 0;
};

// The program's environment when it is the board's; null otherwise.
PcbEnvironment* ThePcbEnvironment();
