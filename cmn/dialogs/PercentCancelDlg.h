// A cancel dialog with a progress bar that shows the percentage of a position within a range:
// white text on the filled part, blue text on the empty part. The bar is redrawn at once when
// the percentage has grown by at least one.
#pragma once

#include <cstdint>

#include "cmn/dialogs/CancelDlg.h"
#include "platform/graphics/Dc.h"

class PercentCancelDlg : public CancelDlg {
public:
    static constexpr uint32_t kTemplateId = 253;
    static constexpr uint32_t kBarId = 1449;

    PercentCancelDlg(plat::Window* parent, const char* caption, const char* statusText,
                     int32_t position, int32_t range, bool createNow, bool cancelAllowed);
    ~PercentCancelDlg() override;

    void SetPosition(int32_t position);
    // A new range for the positions to come; the bar counts from 0 percent again.
    void SetTotal(int32_t total);
    int32_t GetTotal() const { return range_; }
    void SetProgress(const char* text, int32_t position);
    // 0 to 100; 100 for a range of 0.
    int32_t Percentage() const;
    int32_t ShownPercentage() const { return shownPercentage_; }

protected:
    bool OnInitControls() override;
    // Paints the bar and lets the dialog's own painting follow.
    bool OnDialogPaint() override;

private:
    void PaintBar(plat::Dc& dc) const;

    int32_t position_;
    int32_t range_;
    int32_t step_ = 1;
    int32_t shownPercentage_ = 0;
    plat::Rect bar_;
    plat::Colour barColour_ = plat::MakeColour(0, 0, 255);
};
