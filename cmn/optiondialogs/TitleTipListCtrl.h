// A report-style list view whose cells show their whole text in a title tip when the text is
// too wide for the cell, as long as the mouse stays there. Keys, mouse buttons, lost focus and
// destruction hide the tip. The framework's list view has no header the user could drag, so
// its columns keep their widths without help.
#pragma once

#include <cstdint>

#include "cmn/dialogs/TitleTip.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Message.h"

class TitleTipListCtrl : public plat::ListView {
public:
    static constexpr int32_t kNoCell = -1;

    TitleTipListCtrl(uint32_t id, uint64_t style);
    ~TitleTipListCtrl() override;

    // Takes the place of the dialog's list view with the id; null when there is none.
    static TitleTipListCtrl* Attach(plat::Dialog& dialog, uint32_t id);

    // The cell's client rectangle, its right edge clipped to the client area; false without
    // columns or for a bad item or column.
    bool CellRect(int32_t item, int32_t column, plat::Rect& rect) const;
    // The item under the client point (-1 for none) and the column within it (-1 for none).
    int32_t HitCell(plat::Point point, int32_t& column) const;
    // The tip for the cell, or none when item or column is -1 or the text fits.
    void UpdateTip(int32_t item, int32_t column);

    const TitleTip& Tip() const { return tip_; }
    bool IsCapturing() const { return capturing_; }

protected:
    bool PreTranslateMessage(const plat::Message& message) override;

private:
    int64_t OnMouseMove(const plat::Message& message);
    void FollowCapture();
    int32_t ColumnLeft(int32_t column) const;
    int32_t RowsWidth() const;

    TitleTip tip_;
    plat::Point lastMouse_{-1, -1};
    bool capturing_ = false;
};
