// The drill symbol assignment dialog: the hole sizes in use with their plating and symbol,
// the 72 symbols, and assigning, unassigning, clearing and assigning all at once. Changes go
// straight into the board's drill symbol manager.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class DrillSymMgr;

class AttachDrillSymDlg : public ADialog {
public:
    static constexpr uint32_t kTemplate = 558;
    static constexpr uint32_t kHoles = 2312;
    static constexpr uint32_t kSymbols = 2313;
    static constexpr uint32_t kAssign = 2488;
    static constexpr uint32_t kAssignAll = 2489;
    static constexpr uint32_t kUnassign = 2490;
    static constexpr uint32_t kClearAll = 2491;
    static constexpr uint32_t kOccupiedMessage = 5580;

    struct HoleEntry {
        int32_t diameter;
        uint8_t plated;
        bool operator==(const HoleEntry&) const = default;
    };

    explicit AttachDrillSymDlg(plat::Window* parent);
    ~AttachDrillSymDlg() override;

    // By diameter, and at equal diameter not plated first.
    const std::vector<HoleEntry>& GetHoles() const { return holes_; }
    // The line text of a hole entry: the diameter in the display unit, the plating and the
    // symbol's line when one is assigned. Every entry has its line.
    std::string HoleLine(const HoleEntry& entry);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    DrillSymMgr* Symbols() const;
    void CollectHoles();
    void AddHole(const HoleEntry& entry);
    void FillSymbols();
    void FillHoles();
    void UpdateButtons();
    void Refill();
    void Assign();
    void Close();

    std::vector<HoleEntry> holes_;
};
