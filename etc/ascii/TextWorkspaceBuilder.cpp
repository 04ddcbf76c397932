// The workspace of a text design file.
#include "etc/ascii/TextWorkspaceBuilder.h"

#include <cstdio>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/geometry/AppRect.h"
#include "etc/ascii/TextImportState.h"

namespace {

// Turns a width and height in database units into a workspace rectangle, with each side brought
// within limits and a warning for each one changed. An inch is 2540000 units, so the largest side
// is 152400000, which still fits an int32_t. The layers must accept the rectangle before the
// design records the new size.
constexpr int32_t kInch = 2540000;
constexpr int32_t kMaxSide = 60 * kInch;

std::string LimitText(double inches, double factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", inches * factor);
    return text;
}

// The side within 1 to 60 inches; a side outside is said with the limit in inches and in cm.
int32_t ClampSide(int32_t value, uint32_t smallId, uint32_t largeId) {
    // Zero and negative sides count as small too, so they come back as one inch.
    const bool small = value < kInch;
    if (!small && value <= kMaxSide) {
        return value;
    }
    const double inches = small ? 1.0 : 60.0;
    const std::string inch = LimitText(inches, 1.0);
    // For the upper limit the two texts are "60.000" and "152.400".
    const std::string cm = LimitText(inches, 2.54);
    TextImportWarning(small ? smallId : largeId, inch, cm);
    return small ? kInch : kMaxSide;
}

}  // namespace

bool SetTextWorkspaceSize(Design& design, LayerMgr& layers, int32_t width, int32_t height) {
    int32_t left = 0;
    int32_t bottom = 0;
    // The origin is taken before clamping, because ClampSide returns only positive sides and the
    // sign would be lost.
    if (width < 0) {
        left = width;
    }
    if (height < 0) {
        bottom = height;
    }
    width = ClampSide(width, kTextWorkspaceNarrow, kTextWorkspaceWide);
    height = ClampSide(height, kTextWorkspaceLow, kTextWorkspaceHigh);
    const AppRect area(AppRect::kCorners, left, bottom, left + width, bottom + height);
    if (!layers.SetWorkspace(area)) {
        TextImportError(kTextWorkspaceNotSet);
        return false;
    }
    // Stored only after SetWorkspace succeeds, so a refusal leaves the design's old size; the
    // values are the clamped ones.
    design.workspaceWidth = width;
    design.workspaceHeight = height;
    return true;
}
