// The schematic's table properties dialog: the shared one, with the tables only a schematic
// carries (the net index, power and spare gate tables) in the kind list and their own
// settings shown. The viewer only shows them: every way out ends the dialog with 0.
#pragma once

#include <cstdint>

#include "cmn/docobjects/PlaceTableDlg.h"

class DrawTable;

class SchPlaceTableDlg : public PlaceTableDlg {
public:
    // The power table's two flags (radio pairs: set, clear) and its text.
    static constexpr uint32_t kFirstSet = 1713;
    static constexpr uint32_t kFirstClear = 1714;
    static constexpr uint32_t kSecondClear = 1716;
    static constexpr uint32_t kSecondSet = 1717;
    static constexpr uint32_t kPowerText = 1718;
    // The net index table's column count and its flag (three states).
    static constexpr uint32_t kColumns = 2036;
    static constexpr uint32_t kSheetFlag = 2046;

    SchPlaceTableDlg(DrawTable* table, int32_t mode, plat::Window* parent);
    ~SchPlaceTableDlg() override;

    // The base's kinds, then the net index, power and spare gate tables.
    void FillTypeList() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowPowerTable();
    void ShowNetIndexTable();
};

// What a schematic table's property operation runs on its prototype: the dialog, modal, in
// mode 1 without a parent. True when it ends with a nonzero result (never, in the viewer).
bool RunSchPlaceTableDialog(DrawTable* prototype);
