// The arc properties dialog: filling it from the arc, the derived end points and directions,
// and the angle spins.
#include "cmn/drawobjects/ModArc.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Fills a read-only dialog from an arc and works out the derived fields from the text on screen.
// OnInitControls reads the arc once, turns the values marked in its prototype mask into -1 and
// goes on to the selection or the filter setup. Later commands reach UpdateEndPoints, directly or
// through StepAngle; it builds a temporary arc from the fields and leaves arc_ untouched. Angles
// are whole tenths of a degree, and -1 stands for a value that the selected arcs do not share.
// spinsMade_ tells RemoveSpins whether there is anything to detach before the dialog ends.
constexpr uint32_t kSelectionCaption = 2012;
constexpr uint32_t kFilterCaption = 2013;
constexpr int32_t kAngleLimit = 8;
// In tenths of a degree, the unit of all angles here.
constexpr int32_t kFullTurn = 3600;

// Everything but the width: the filter's arc only filters by width.
constexpr uint32_t kFilterDisabled[] = {1355, 1356, 1050, 1357, 1051, 1368, 1372, 1373, 1374,
                                        1375, 1371, 1370, 1358, 1361, 1362, 1363, 1364, 1360,
                                        1359, 1052, 1367, 1376, 1055, 1369, 1053};

}  // namespace

ModifyArcDlg::ModifyArcDlg(MorvelArc* arc, bool selectionMode, plat::Window* parent)
    : ADialog(kTemplateId, parent), arc_(arc), selectionMode_(selectionMode) {
    ZASSERT(arc != nullptr);
}

void ModifyArcDlg::ShowAngle(int32_t angle, uint32_t id) {
    // The field keeps its present text; it is not cleared.
    if (angle == -1) {
        return;
    }
    char text[32];
    if (AngleToText(text, angle, sizeof text, true)) {
        SetItemText(id, text);
    }
}

bool ModifyArcDlg::ShowPoint(int32_t x, int32_t y, uint32_t idX, uint32_t idY) {
    // The coordinates are handled apart: x = -1 with y = 500 empties the x field, still writes y
    // and answers false.
    const std::string textX = x != -1 ? DialogLengthText(x, false) : std::string();
    const std::string textY = y != -1 ? DialogLengthText(y, false) : std::string();
    SetItemText(idX, textX.c_str());
    SetItemText(idY, textY.c_str());
    return !textX.empty() && !textY.empty();
}

void ModifyArcDlg::ShowDirection(const AppPoint& centre, const AppPoint& point, uint32_t id) {
    // Converting before the subtraction keeps the difference of two distant coordinates from
    // overflowing int32_t.
    const double dx = static_cast<double>(point.x) - centre.x;
    const double dy = static_cast<double>(point.y) - centre.y;
    // The radius vector (dx, dy) turned a quarter turn counter-clockwise is (-dy, dx), and atan2
    // takes the y part first. A point at (100, 0) from the centre gives 900, one at (0, 100) gives
    // 1800.
    auto angle =
        static_cast<int32_t>(RoundHalfAway(std::atan2(dx, -dy) * 1800.0 / std::numbers::pi));
    // A point left of the centre comes out as -900 and is shown as 2700. This also keeps a rounded
    // -1 from reaching ShowAngle, which would take it for no value.
    if (angle < 0) {
        angle += kFullTurn;
    }
    ShowAngle(angle, id);
}

bool ModifyArcDlg::ReadAngle(uint32_t id, int32_t* tenths) const {
    return TextToAngle(GetItemText(id).c_str(), tenths);
}

void ModifyArcDlg::UpdateEndPoints() {
    int32_t width = 0;
    const bool widthValid = ReadDialogLength(GetItemText(kWidth), &width) && width >= 1 &&
                            width <= MorvelArc::kMaxWidth;
    int32_t startAngle = 0;
    int32_t endAngle = 0;
    const bool anglesValid = ReadAngle(kStartAngle, &startAngle) && ReadAngle(kEndAngle, &endAngle);
    int32_t radius = 0;
    const bool radiusValid = ReadDialogLength(GetItemText(kRadius), &radius) && radius >= 1;
    AppPoint centre;
    const bool centreValid = ReadDialogLength(GetItemText(kCentreX), &centre.x) &&
                             ReadDialogLength(GetItemText(kCentreY), &centre.y);
    std::unique_ptr<MorvelArc> scratch;
    // Every field has to be readable and in range first, since MorvelArcFromArc has no way to
    // report a bad value.
    if (widthValid && anglesValid && radiusValid && centreValid) {
        scratch.reset(
            MorvelArc::MorvelArcFromArc(centre.x, centre.y, radius, startAngle, endAngle, width));
    }
    if (!scratch) {
        for (const uint32_t id : {kFirstEndX, kFirstEndY, kSecondEndX, kSecondEndY}) {
            SetItemText(id, "");
        }
        return;
    }
    const AppPoint first = scratch->GetAppArc().GetStartPoint();
    const AppPoint second = scratch->GetAppArc().GetEndPoint();
    ShowDirection(centre, first, kFirstDirection);
    ShowDirection(centre, second, kSecondDirection);
    ShowPoint(first.x, first.y, kFirstEndX, kFirstEndY);
    ShowPoint(second.x, second.y, kSecondEndX, kSecondEndY);
}

bool ModifyArcDlg::OnInitControls() {
    EditLimitText(kStartAngle, kAngleLimit);
    EditLimitText(kEndAngle, kAngleLimit);
    // The constructor only asserts, so null is tested again; the title and the read-only state are
    // set either way.
    if (arc_ != nullptr) {
        AppPoint centre;
        int32_t radius = 0;
        int32_t startAngle = 0;
        int32_t endAngle = 0;
        int32_t width = 0;
        arc_->GetArc(&centre, &radius, &startAngle, &endAngle, &width);
        const uint8_t mask = arc_->GetPrototypeMask();
        // A set bit means the arcs differ in that value, so whatever the prototype holds there
        // gives way to -1. With only the start bit set, the start angle stays empty and the end
        // angle is shown.
        auto mixed = [mask](uint8_t bit, int32_t& value) {
            if ((mask & bit) != 0) {
                value = -1;
            }
        };
        mixed(MorvelArc::kMaskCentreX, centre.x);
        mixed(MorvelArc::kMaskCentreY, centre.y);
        mixed(MorvelArc::kMaskStart, startAngle);
        mixed(MorvelArc::kMaskEnd, endAngle);
        mixed(MorvelArc::kMaskRadius, radius);
        mixed(MorvelArc::kMaskWidth, width);
        if (width >= 0) {
            SetItemText(kWidth, DialogLengthText(width, true).c_str());
        }
        FocusItem(kWidth);
        if (selectionMode_) {
            InitSelectionMode(centre, radius, startAngle, endAngle);
        } else {
            InitFilterMode();
        }
    }
    SetTitle(LoadResString(selectionMode_ ? kSelectionCaption : kFilterCaption).c_str());
    for (const uint32_t id : {kRadius, kWidth, kStartAngle, kEndAngle, kCentreX, kCentreY}) {
        EditSetReadOnly(id, true);
    }
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    if (spinsMade_) {
        ShowItem(kStartSpin, false);
        ShowItem(kEndSpin, false);
    }
    ShowCloseButtonOnly();
    return false;
}

void ModifyArcDlg::InitSelectionMode(const AppPoint& centre, int32_t radius, int32_t startAngle,
                                     int32_t endAngle) {
    SetItemText(kRadius, DialogLengthText(radius, false).c_str());
    ShowAngle(startAngle, kStartAngle);
    ShowAngle(endAngle, kEndAngle);
    // Any index but 0 counts, a -1 as well. The spins are then not attached and spinsMade_ stays
    // false.
    if (arc_->GetNetIndex() != 0) {
        // The ends of an arc on a net stay where its connections are.
        for (const uint32_t id : {kStartAngle, kEndAngle, kRadius, kCentreX, kCentreY}) {
            EnableItem(id, false);
        }
    } else {
        spinsMade_ = AttachSpin(kStartAngle, kStartSpin, 0);
        // AttachSpin stands left of the && so that the second spin is attached even when the first
        // failed; the flag ends up true only when both succeeded.
        spinsMade_ = AttachSpin(kEndAngle, kEndSpin, 0) && spinsMade_;
    }
    // With either centre coordinate missing there is no single arc to show, so the end points stay
    // empty.
    if (ShowPoint(centre.x, centre.y, kCentreX, kCentreY)) {
        AppPoint first = arc_->GetAppArc().GetStartPoint();
        AppPoint second = arc_->GetAppArc().GetEndPoint();
        // A nonzero end order exchanges which end counts as the first, as in MorvelArc::FindEndAt.
        if (arc_->GetEndOrder() != 0) {
            std::swap(first, second);
        }
        ShowPoint(first.x, first.y, kFirstEndX, kFirstEndY);
        ShowPoint(second.x, second.y, kSecondEndX, kSecondEndY);
    }
    ShowNetNameItem(*this, arc_->GetNetIndex(), kNetName, kNetLabel);
}

void ModifyArcDlg::InitFilterMode() {
    for (const uint32_t id : kFilterDisabled) {
        EnableItem(id, false);
    }
    ShowNetNameItem(*this, 0, kNetName, kNetLabel);
}

void ModifyArcDlg::StepAngle(uint32_t id, int32_t code) {
    int32_t angle = 0;
    if (ReadAngle(id, &angle)) {
        // Code 1 steps down and any other code up, by a tenth of a degree. The result wraps: 0
        // down gives 3599, 3599 up gives 0. An unreadable field skips the step and shows 0.
        angle += code == 1 ? -1 : 1;
        if (angle < 0) {
            angle += kFullTurn;
        } else if (angle >= kFullTurn) {
            angle -= kFullTurn;
        }
    }
    ShowAngle(angle, id);
    UpdateEndPoints();
}

void ModifyArcDlg::RemoveSpins() {
    // Clearing the flag at the end makes a second call harmless.
    if (!spinsMade_) {
        return;
    }
    DetachControlObject(kStartSpin);
    DetachControlObject(kEndSpin);
    spinsMade_ = false;
}

bool ModifyArcDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            // The spins have to be detached while the dialog still exists, so this comes before
            // EndModal.
            RemoveSpins();
            EndModal(0);
            break;
        case kCentreX:
        case kCentreY:
        case kRadius:
        case kStartAngle:
        case kEndAngle:
            UpdateEndPoints();
            break;
        case kStartSpin:
            StepAngle(kStartAngle, code);
            break;
        case kEndSpin:
            StepAngle(kEndAngle, code);
            break;
        default:
            break;
    }
    return true;
}
