// The sheets of a schematic design: sheet 0 "MultiLayerSheet" and the user sheets 1 to 999,
// kept in number order, with the display order (1000 entries, the used ones in one run from
// entry 0, then -1) in which they are shown and printed, the current sheet, and the group of
// records (45, 3, 83, 46 per sheet, 0) they are stored as.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cmn/database/LayerMgr.h"

class Design;
class Sheet;
class SheetView;

class SheetMgr : public LayerMgr {
public:
    static constexpr uint8_t kRecordType = 45;
    static constexpr uint8_t kOrderRecord = 83;
    static constexpr int32_t kOrderSize = 1000;
    static constexpr int32_t kMaxSheet = 999;
    // Last errors: the number is taken; no sheet has the number.
    static constexpr uint32_t kErrorSheetExists = 5501;
    static constexpr uint32_t kErrorNoSheet = 5505;

    // The workspace rectangle starts at 60 inches square until Init.
    explicit SheetMgr(Design* design);
    // Deletes the sheets, and with them every object filed in them.
    ~SheetMgr() override;

    // Once: sheets 0 "MultiLayerSheet" and 1 "Sheet1" over the design's workspace, 1 current.
    bool Init();
    // The manager owns the sheet on true; on false the caller still does.
    bool AddSheet(Sheet* sheet);
    // Deletes the sheet; the objects filed in it go with its index.
    bool RemoveSheet(int32_t number);
    // Gives the sheet a new name; a named sheet that takes another name tells the design's
    // observers at once (old name, new name). False for a null name.
    bool RenameSheet(Sheet* sheet, const char* name);
    // Case-insensitive, sheets 0 to 999 in ascending order; null when none.
    Sheet* FindSheetByName(const char* name);
    // Makes an existing user sheet (1..999) current and the only visible one. The view of the
    // active child window, when it shows this design, keeps the rectangle it showed on its
    // old sheet and shows the new sheet's kept rectangle, or the sheet's objects (the whole
    // workspace when it has none) the first time. With redraw, the selection tool drops what
    // it was doing and the views redraw. A number that names no sheet changes nothing.
    bool SetCurrentSheet(int32_t number, bool redraw);
    bool SetCurrentLayer(int32_t number, int32_t redraw = 0) override;
    Sheet* GetSheet(int32_t number);
    Sheet* GetCurrentSheet();

    // --- the display order ---
    // -1 for an unused entry.
    int16_t NumberAt(int32_t index) const;
    int32_t LastOrderIndex() const;
    int16_t IndexOfSheetNumber(int32_t number) const;
    // Null for index 0 and for unused entries.
    Sheet* SheetAt(int32_t index);
    bool IsValidIndex(int32_t index) const;
    bool MoveUp(int32_t index);
    bool MoveDown(int32_t index);
    bool MoveSheet(int32_t number, int32_t targetIndex);
    int32_t AppendToOrder(const Sheet* sheet);
    void RemoveFromOrder(int32_t number);
    void ResetOrder();

    // Deletes every filed object and every sheet but 0 and 1; nothing changes while an
    // iteration is open over any sheet.
    bool ClearAll();

    // The group of records, from record 45 (the current record) to the end record.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    bool IsInitialised() const { return layersReady; }

    // Why the last AddSheet or RemoveSheet failed; 0 when it did not.
    static uint32_t GetLastError() { return lastError_; }

private:
    // The sheet view that follows a switch to the number; null when none does.
    SheetView* SwitchingView(int32_t number) const;
    // What a view shows of a sheet it has not shown before.
    AppRect FirstShowing(Sheet& sheet) const;
    void SortSheets();
    void DeleteAllSheets();
    void PostEvent(bool added, const std::string& name);
    // The order from the record when it names every sheet once in one run from entry 0; else
    // the ascending sheet numbers.
    void SettleOrder(bool fromRecord);
    bool OrderNamesEverySheet() const;
    bool ReadOrder(FileObj* stream);
    bool ReadSheets(FileObj* stream);

    Design* design_;
    std::array<int16_t, kOrderSize> order_{};
    static uint32_t lastError_;
};
