// Chooses the environment's current line width from the widths used so far, or a typed one.
// OK (or a double click on a width) writes the list back, sorted, and makes the chosen width
// the current one; Cancel changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class PcbCurrentLineDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 516;
    static constexpr uint32_t kList = 2277;
    static constexpr uint32_t kWidthEdit = 2099;
    static constexpr uint32_t kAdd = 2342;
    static constexpr uint32_t kDelete = 2343;
    static constexpr uint32_t kMsgNoLength = 5026;
    static constexpr uint32_t kMsgOutOfRange = 5058;
    static constexpr uint32_t kMacroCommand = 7570;
    static constexpr uint32_t kMacroWidth = 7572;
    // 1000 mm.
    static constexpr int32_t kMaxWidth = 100000000;

    explicit PcbCurrentLineDlg(plat::Window* parent = nullptr) : ADialog(kTemplateId, parent) {}

    // The typed width made the current entry (an equal entry, or a new one inserted at the
    // current index); false, with the message shown, when it is no usable length.
    bool AcceptEditText();

    const std::vector<int32_t>& Widths() const { return widths_; }
    int32_t CurrentIndex() const { return current_; }

    static void RecordMacro(int32_t width);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillList();
    void Accept();

    std::vector<int32_t> widths_;
    int32_t current_ = -1;
};
