// Path and ellipsis labels.
#define ZASSERT_SOURCE "cmn/ADialog"
#include "cmn/dialogs/DialogLabel.h"

#include "cmn/util/AFilenameString.h"
#include "gen/Assert.h"
#include "platform/framework/Paint.h"

namespace {
// The longest text a label reads for painting.
constexpr size_t kLabelTextLimit = 260;
}  // namespace

DialogLabel::DialogLabel(plat::ControlKind kind, uint32_t id, uint64_t style, Fit fit)
    : plat::StaticControl(kind, id, style), fit_(fit) {
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) {
        Paint();
        return 0;
    });
}

DialogLabel::~DialogLabel() {
    DestroyUnmapped();
}

void DialogLabel::SetFit(Fit fit) {
    fit_ = fit;
    plat::InvalidateRect(*this, nullptr, true);
}

void DialogLabel::SetText(std::string text) {
    plat::StaticControl::SetText(std::move(text));
    plat::InvalidateRect(*this, nullptr, true);
}

std::string DialogLabel::FittedText() const {
    const std::string text = Text().substr(0, kLabelTextLimit);
    const int32_t width = ClientRect().Width();
    auto textWidth = [this](std::string_view part) {
        return MeasureControlText(*this, part).width;
    };
    if (fit_ == Fit::Path) {
        return AFilenameString(text).CompactToWidth(width, textWidth);
    }
    return EllipsisToWidth(text, width, textWidth);
}

void DialogLabel::Paint() {
    ZASSERT(Parent() != nullptr);
    const plat::PaintInfo paint = plat::BeginPaint(*this);
    if (paint.dc != nullptr) {
        plat::Dc& dc = *paint.dc;
        dc.SaveState();
        dc.SetFont(ControlFont(*this));
        DrawOpaqueText(dc, ClientRect(), 0, 0, FittedText(), kColourWindowText, kColourButtonFace);
        dc.RestoreState();
    }
    plat::EndPaint(*this, paint);
}

std::string EllipsisToWidth(const std::string& text, int32_t width,
                            const std::function<int32_t(std::string_view)>& textWidth) {
    if (textWidth(text) <= width) {
        return text;
    }
    static constexpr std::string_view kEllipsis = "...";
    // Widths only grow with the length: the longest fitting start is found by halving.
    size_t lo = 0;
    size_t hi = text.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (textWidth(text.substr(0, mid) + std::string(kEllipsis)) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return text.substr(0, lo) + std::string(kEllipsis);
}
