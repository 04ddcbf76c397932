// The pad and via style list: the board's pad styles (or via styles), the default style
// first, from which one style opens in the simple or the full style dialog. The styles are
// only shown; the list closes with 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Pcb/dialogs/PadViaDlg.h"

class BitArray;
class PadViaStyle;

class CurPadViaDlg : public PadViaDlg {
public:
    // Controls.
    static constexpr uint32_t kStyles = 2304;
    static constexpr uint32_t kCurrentName = 2738;
    static constexpr uint32_t kSimpleView = 2376;
    static constexpr uint32_t kFullView = 2375;
    static constexpr uint32_t kHoleRange = 2354;
    static constexpr uint32_t kHiddenButtons[] = {2341, 2357, 2508, 2509, 2510};

    // The set's current style is marked.
    CurPadViaDlg(bool isPad, plat::Window* parent);
    // The named style is marked (the current one when the name is empty).
    CurPadViaDlg(bool isPad, const char* name, plat::Window* parent);
    ~CurPadViaDlg() override;

    // The name of the selected item, without its mark.
    std::string GetSelectedName() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillList();
    void UpdateButtons();
    PadViaStyle* SelectedStyle() const;
    void Close();

    std::unique_ptr<BitArray> changed_;
};
