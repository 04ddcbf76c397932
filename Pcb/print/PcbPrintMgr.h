// The board's print manager: its named set of print items, the drill symbol size of the job,
// the state the print dialogs share (print mode, fit-all switch, work and temporary items) and
// section 700 of a board file.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/database/SetMgr.h"

class FileObj;
class PrintItem;
class AppRect;

class PcbPrintMgr : public SetMgr {
public:
    static constexpr uint8_t kSizeRecord = 40;
    static constexpr uint32_t kBuckets = 13;
    // Command id of the tool a region pick goes back to.
    static constexpr int32_t kDefaultToolId = 32816;

    PcbPrintMgr();
    ~PcbPrintMgr() override;

    // Section 700 from the record after the section marker: record 40, the item groups and
    // the end record. The manager is emptied first; false at the first record that fails.
    bool Read(FileObj* stream);
    // Record 40, every item in index order and the end record.
    bool Write(FileObj* stream);

    PrintItem* GetItem(uint16_t index);
    // The first index a member can hold (slot 0 is the placeholder of this set).
    int32_t FirstIndex() const;
    // Case-insensitive over the first 40 characters; null when none.
    PrintItem* FindItemNoCase(const char* name);

    // The work item's region; all zero without one. Setting without one does nothing.
    void GetRegion(AppRect& out) const;
    void SetRegion(int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Owned; null clears it.
    void SetWorkItem(PrintItem* item);
    PrintItem* GetWorkItem() const { return workItem.get(); }

    int32_t jobDrillSymbolSize = 0;
    // 0 each item's extents or region, 1 the active view's area, 3 the view as displayed.
    int32_t printMode = 0;
    uint8_t fitAllToPage = 0;
    int32_t tempItemIndex = -1;
    uint8_t regionPickRequested = 0;
    int32_t savedToolId = kDefaultToolId;

private:
    std::unique_ptr<PrintItem> workItem;
};
