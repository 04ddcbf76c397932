// The line properties dialog: filling it from the line or the merged lines of a selection.
#include "cmn/drawobjects/ModLine.h"

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Shows one line, or the merged line of a selection, in fields that are all made read-only.
// OnInitControls does nearly all the work: it writes the width, then either the ends, total length
// and net of a selection, or disables everything the filter does not use. The total length is
// handed in by the caller and never computed from the end fields. A coordinate of -1 marks a value
// that the lines do not share and gives an empty field.
constexpr uint32_t kLineSelectionCaption = 2004;
constexpr uint32_t kLineFilterCaption = 2005;

// Everything but the width: the filter's line only filters by width.
constexpr uint32_t kLineFilterDisabled[] = {1381, 1380, 1384, 1061, 1385, 1062, 1378, 1059, 1379, 1060};

// A coordinate of a merged line: empty where the lines differ.
std::string CoordinateText(int32_t value) {
    return value != -1 ? DialogLengthText(value, false) : std::string();
}

}  // namespace

ModifyLineDlg::ModifyLineDlg(Line* line, bool selectionMode, double totalLength,
                             plat::Window* parent)
    : ADialog(kTemplateId, parent),
      line_(line),
      selectionMode_(selectionMode),
      totalLength_(totalLength) {
    ZASSERT(line != nullptr);
}

void ModifyLineDlg::ShowTotalLength() {
    // Zero or less empties the field. The temporary string lives until the whole call has ended,
    // so its c_str() stays valid for SetItemText.
    SetItemText(kTotalLength, totalLength_ > 0 ? DialogLengthText(totalLength_, true).c_str() : "");
}

bool ModifyLineDlg::OnInitControls() {
    if (line_ != nullptr) {
        // A negative width is no real width, so the field is left as it is.
        if (line_->GetWidth() >= 0) {
            SetItemText(kWidth, DialogLengthText(line_->GetWidth(), true).c_str());
        }
        FocusItem(kWidth);
        if (selectionMode_) {
            const AppPoint start = line_->StartPoint();
            const AppPoint end = line_->EndPoint();
            SetItemText(kStartX, CoordinateText(start.x).c_str());
            SetItemText(kStartY, CoordinateText(start.y).c_str());
            SetItemText(kEndX, CoordinateText(end.x).c_str());
            SetItemText(kEndY, CoordinateText(end.y).c_str());
            ShowTotalLength();
            // Any index but 0 disables the ends, a -1 as well.
            if (line_->GetNetIndex() != 0) {
                for (const uint32_t id : {kStartX, kStartY, kEndX, kEndY}) {
                    EnableItem(id, false);
                }
            }
            MakeEllipsisLabel(kNetName);
            ShowNetNameItem(*this, line_->GetNetIndex(), kNetName, kNetLabel);
        } else {
            // The filter has no ends or length, so their fields are disabled and the net is shown
            // with index 0.
            for (const uint32_t id : kLineFilterDisabled) {
                EnableItem(id, false);
            }
            SetItemText(kTotalLength, "");
            ShowNetNameItem(*this, 0, kNetName, kNetLabel);
        }
    }
    SetTitle(LoadResString(selectionMode_ ? kLineSelectionCaption : kLineFilterCaption).c_str());
    // Done in both modes and even without a line, so no path leaves an editable field.
    for (const uint32_t id : {kStartY, kEndY, kStartX, kEndX, kWidth}) {
        EditSetReadOnly(id, true);
    }
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    ShowCloseButtonOnly();
    return false;
}

bool ModifyLineDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdCancel:
            EndModal(0);
            break;
        case kStartX:
        case kStartY:
        case kEndX:
        case kEndY:
            // totalLength_ does not change while the dialog is open, so this writes the same text
            // again.
            ShowTotalLength();
            break;
        default:
            // OK among them: the dialog only shows, so it stays open.
            break;
    }
    return true;
}
