// The base of the pad and via style list: the style set it lists (the board's pad styles or
// via styles) and the name of the current style.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class StyleMgr;

class PadViaDlg : public ADialog {
public:
    static constexpr uint32_t kPadTemplate = 641;
    static constexpr uint32_t kViaTemplate = 642;
    static constexpr int32_t kMaxName = 20;

    // An empty name takes the set's current style's.
    PadViaDlg(bool isPad, const char* name, plat::Window* parent);
    ~PadViaDlg() override;

    bool IsPadList() const { return isPad_; }
    const std::string& GetCurrentName() const { return currentName_; }

protected:
    bool isPad_;
    std::string currentName_;
    // Not owned; null without a current board (an internal error).
    StyleMgr* styles_ = nullptr;
};
