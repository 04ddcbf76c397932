// Static texts that paint their text to fit: a path label shortens the path by its folders,
// an ellipsis label cuts the text with "..." at its end. Each repaints when its text changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/StaticControl.h"

class DialogLabel : public plat::StaticControl {
public:
    enum class Fit { Path, Ellipsis };

    DialogLabel(plat::ControlKind kind, uint32_t id, uint64_t style, Fit fit);
    ~DialogLabel() override;

    Fit GetFit() const { return fit_; }
    void SetFit(Fit fit);
    void SetText(std::string text) override;
    // The text as it is painted at the label's width.
    std::string FittedText() const;

private:
    void Paint();

    Fit fit_;
};

// The longest start of the text that fits the width with "..." after it; the text itself when
// it fits whole.
std::string EllipsisToWidth(const std::string& text, int32_t width,
                            const std::function<int32_t(std::string_view)>& textWidth);
