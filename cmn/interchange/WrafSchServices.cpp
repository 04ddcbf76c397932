// What the schematic import asks of the interchange reader besides the board's services:
// scaled points and lengths, filled rectangles, and the percent dialog of its last steps.
#include <memory>

#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr int32_t kFilledBoxLineWidth = 2540;  // 1 mil
constexpr int32_t kMaxProgressTitle = 500;

}  // namespace

// The scale is a percentage applied to the units from ScaleValue. No value comes back when
// ScaleValue gives none or the scaled result leaves the 32-bit range.
std::optional<int32_t> WrafReader::ScaleLength(double value, int32_t scale) const {
    const std::optional<int32_t> units = ScaleValue(value);
    if (!units) {
        return std::nullopt;
    }
    if (scale == 100) {
        return units;
    }
    // The product is formed in 64 bits so that it cannot overflow before the division, which drops
    // the fraction toward zero: 333 units at scale 50 give 16650 / 100 = 166, and -333 gives -166.
    const int64_t scaled = int64_t{*units} * scale / 100;
    if (scaled < -INT32_MAX || scaled > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(scaled);
}

std::optional<AppPoint> WrafReader::ScalePoint(const WrafPoint& point, int32_t scale) const {
    const std::optional<int32_t> x = ScaleLength(point.x, scale);
    const std::optional<int32_t> y = ScaleLength(point.y, scale);
    if (!x || !y) {
        return std::nullopt;
    }
    return AppPoint(*x, *y);
}

std::unique_ptr<DrawObj> WrafReader::MakeFilledBox(const Wraf_R& rect, int32_t scale) {
    const std::optional<AppPoint> a = ScalePoint(rect.first, scale);
    const std::optional<AppPoint> b = ScalePoint(rect.second, scale);
    if (!a || !b) {
        return nullptr;
    }
    // The corners are compared after scaling, so a thin rectangle whose sides land on the same
    // unit becomes a line too; as a polygon it would have no area.
    if (a->x == b->x || a->y == b->y) {
        std::unique_ptr<Line> line(
            Line::LineFromPoints(*a, *b, kFilledBoxLineWidth, Line::kPenContinuous));
        if (line != nullptr) {
            line->UpdateBounds();
        }
        return line;
    }
    auto box = std::make_unique<MorvelPoly>();
    // The corners must go round the edge, or the outline would cross itself: (0,0) and (10,5) give
    // (0,0), (10,0), (10,5), (0,5).
    for (const AppPoint& corner : {*a, AppPoint(b->x, a->y), *b, AppPoint(a->x, b->y)}) {
        box->AddVertex(corner);
    }
    box->UpdateBounds();
    return box;
}

std::unique_ptr<MorvelText> WrafReader::MakeText(const Wraf_T& text, int32_t scale) {
    return TextFrom(text, scale);
}

// The dialog is made once and stays owned by the reader; later calls return the same one and
// ignore their titleId. Null means there is no main frame to hold it, and a later call tries
// again.
PercentCancelDlg* WrafReader::ProgressDialog(uint32_t titleId) {
    if (progressDialog_ != nullptr) {
        return progressDialog_.get();
    }
    plat::Application* app = plat::TheApplication();
    plat::Window* main = app != nullptr ? app->GetMainFrame() : nullptr;
    if (main == nullptr) {
        return nullptr;
    }
    std::string title = LoadResString(titleId);
    if (title.size() > static_cast<size_t>(kMaxProgressTitle)) {
        title.resize(kMaxProgressTitle);
    }
    progressDialog_ =
        std::make_unique<PercentCancelDlg>(main, title.c_str(), "", 0, 100, true, true);
    return progressDialog_.get();
}
