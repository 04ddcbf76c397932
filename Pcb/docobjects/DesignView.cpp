// The design view: construction, layout and bounds, record 142, layers, moves, the handle
// resize, handles, the text form and the properties.
#include "Pcb/docobjects/DesignView.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>

#include "Pcb/docobjects/PlaceDesignViewDlg.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/docobjects/DocHandleDrag.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/BitVectr.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Keeps a scaled frame onto a board region together with a title, an underline and a caption,
// stacked upwards from an anchor as caption, underline, title and frame. Layout derives the
// positions from the anchor, region, scale and texts, and UpdateBounds then derives the enclosing
// box. Plain moves shift the stored positions by an offset, while a handle drag changes only the
// box until EndMove turns it into a new scale and lays out again. For editing, BuildPrototype
// merges the selected views into one copy with markers for differing values, and ApplyPrototype
// skips those markers in each view it is applied to.
constexpr uint32_t kMixedMarker = 25001;
constexpr int32_t kUnderlineGap = 12700;  // 5 mil

// The sum is formed in 64 bits before Clamp32, because 2,000,000,000 + 1,000,000,000 would already
// overflow a 32-bit coordinate.
AppPoint Moved(const AppPoint& p, const AppPoint& offset) {
    return AppPoint(Clamp32(int64_t{p.x} + offset.x), Clamp32(int64_t{p.y} + offset.y));
}

AppRect MovedRect(const AppRect& r, const AppPoint& offset) {
    return AppRect(AppRect::kCorners, Clamp32(int64_t{r.left} + offset.x),
                   Clamp32(int64_t{r.bottom} + offset.y), Clamp32(int64_t{r.right} + offset.x),
                   Clamp32(int64_t{r.top} + offset.y));
}

int64_t Width(const AppRect& r) {
    return int64_t{r.right} - r.left;
}

int64_t Height(const AppRect& r) {
    return int64_t{r.top} - r.bottom;
}

// Zero is refused because EndMove divides by the scale; kMaxScale itself is still accepted. The
// 0.0 that marks a mixed scale in a prototype is therefore not a valid scale for a view.
bool ValidScale(double s) {
    return std::isfinite(s) && s > 0.0 && s <= DesignView::kMaxScale;
}

LayerMgr* Layers() {
    Design* design = CurrentDesign;
    return design != nullptr ? design->layerMgr : nullptr;
}

}  // namespace

DesignView::DesignView() {
    SetKind(ObjKind::kDesignView);
    underline.SetVisibility(kHidden);
    if (!layerSet.Allocate()) {
        ZASSERT_FAILED();
    }
}

// The set ends up with kLayerBits bits whatever the size of the source: missing bits stay clear
// and surplus ones are dropped. The target is cleared before the source is read, so a view's own
// layerSet must not be passed in directly.
void DesignView::SetLayerBits(const BitArray& layers) {
    layerSet.Resize(kLayerBits);
    if (!layerSet.IsAllocated() && !layerSet.Allocate()) {
        return;
    }
    layerSet.ClearAll();
    if (!layers.IsAllocated()) {
        return;
    }
    const int32_t count = std::min(layers.GetBitCount(), kLayerBits);
    for (int32_t i = 0; i < count; ++i) {
        layerSet.SetValue(i, layers.Test(i));
    }
}

DesignView::DesignView(const AppPoint& at, int32_t styleIndex, double viewScale, uint8_t mirrored,
                       const MorvelText* titleTemplate, const MorvelText* captionTemplate,
                       const AppRect& area, const BitArray& layers)
    : DesignView() {
    ZASSERT(styleIndex >= 0);
    ZASSERT(viewScale != 0.0);
    anchor = at;
    textStyleIndex = styleIndex;
    scale = viewScale;
    mirror = mirrored;
    if (titleTemplate != nullptr && !titleTemplate->CopyTo(title)) {
        ZASSERT_FAILED();
    }
    if (captionTemplate != nullptr && !captionTemplate->CopyTo(caption)) {
        ZASSERT_FAILED();
    }
    region = area;
    SetLayerBits(layers);
    // Runs last, since it needs the anchor, scale, region and both texts in place.
    Layout();
}

DesignView::~DesignView() = default;

// --- frame, texts and layers ---

AppRect DesignView::GetViewRect() const {
    // The scaled size loses its fraction: a region 1001 wide at scale 0.5 gives 500.5 and a frame
    // 500 wide.
    const double w = double(Width(region)) * scale;
    const double h = double(Height(region)) * scale;
    AppRect frame;
    frame.left = framePosition.x;
    frame.bottom = framePosition.y;
    frame.right = TruncToCoord(framePosition.x + std::trunc(w));
    frame.top = TruncToCoord(framePosition.y + std::trunc(h));
    return frame;
}

// Shifts a text so that the lower left corner of its box, not its location point, lies at the
// origin. A box with left -300 and bottom 40 is moved by 300 and -40. Layout builds on this when
// it uses plain widths and heights as offsets.
void DesignView::Normalise(MorvelText& text) {
    text.UpdateBounds();
    const AppRect box = text.GetBounds();
    text.Translate(AppPoint(Clamp32(-int64_t{box.left}), Clamp32(-int64_t{box.bottom})), 0);
}

void DesignView::SetTitle(const char* text) {
    title.SetText(text != nullptr ? text : "");
    // A style of -1 means mixed, so there is no style to measure with and the text is only stored.
    // Otherwise the title is left at the origin, and a later Layout has to put it back into the
    // stack.
    if (textStyleIndex != -1) {
        title.SetStyleIndex(textStyleIndex);
        title.SetJustification(1, false);
        Normalise(title);
    }
}

void DesignView::SetCaption(const char* text) {
    caption.SetText(text != nullptr ? text : "");
    if (textStyleIndex != -1) {
        caption.SetStyleIndex(textStyleIndex);
        caption.SetJustification(0, false);
        Normalise(caption);
    }
}

void DesignView::SetTextStyleIndex(int32_t index) {
    textStyleIndex = index;
    // With -1 the texts keep the styles they have. A real style renews the bounds but does not
    // restack the parts, so a caller that needs new positions follows up with Layout, as
    // ApplyPrototype does.
    if (index != -1) {
        title.SetStyleIndex(index);
        caption.SetStyleIndex(index);
        UpdateBounds();
    }
}

void DesignView::SetLayerBit(int32_t number) {
    // Layer numbers start at 1 here, and kLayerBits is already out of range.
    if (number < 1 || number >= kLayerBits) {
        ZASSERT_FAILED();
        return;
    }
    layerSet.Set(number);
}

bool DesignView::HasLayerBit(int32_t number) const {
    return number >= 0 && number < layerSet.GetBitCount() && layerSet.Test(number);
}

void DesignView::DropMissingLayers() {
    LayerMgr* layers = Layers();
    for (int32_t n = 0; n < layerSet.GetBitCount(); ++n) {
        // Without a layer manager no layer can be confirmed, so each set bit is cleared.
        if (layerSet.Test(n) && (layers == nullptr || layers->GetLayer(n) == nullptr)) {
            layerSet.Reset(n);
        }
    }
}

// Rebuilds the stack from the anchor. With a frame 500,000 wide, a title 100,000 by 60,000 and a
// caption 50,000 high, the underline runs from 200,000 to 300,000 at height 62,700, the title
// starts at 75,400 and the frame at 135,400, all relative to the anchor.
void DesignView::Layout() {
    title.SetLocation(AppPoint(0, 0));
    caption.SetLocation(AppPoint(0, 0));
    // Both boxes are brought to the origin first, because every later step is a relative shift and
    // would otherwise add to the previous layout.
    Normalise(title);
    Normalise(caption);
    underline.SetVisibility(kHidden);
    underline.SetPoints(AppPoint(0, 0), AppPoint(0, 0), underline.GetWidth());
    // The frame position is still the old one at this point; only the width of the rectangle is
    // used.
    const int64_t vw = Width(GetViewRect());
    const int64_t tw = Width(title.GetBounds());
    const int64_t th = Height(title.GetBounds());
    const int64_t w = std::max(vw, tw);
    int64_t k = 0;
    const AppPoint centred(Clamp32((w - tw) / 2), 0);
    // An empty caption takes no height, so k stays 0 and the rest moves down. A caption starts at
    // the left edge of the title, because it is shifted by the title's offset.
    if (!caption.GetTextString().empty()) {
        caption.Translate(centred, 0);
        k = Height(caption.GetBounds());
        caption.Translate(anchor, 0);
    }
    const int64_t d = kUnderlineGap;
    underline.SetPoints(AppPoint(Clamp32((w - tw) / 2), Clamp32(k + d)),
                        AppPoint(Clamp32((w + tw) / 2), Clamp32(k + d)), static_cast<int32_t>(d));
    underline.SetPenStyle(Line::kPenContinuous);
    underline.Translate(anchor, 0);
    underline.SetVisibility(title.GetTextString().empty() ? kHidden : kShown);
    title.Translate(AppPoint(Clamp32((w - tw) / 2), Clamp32(k + 2 * d)), 0);
    title.Translate(anchor, 0);
    const int64_t k2 = k + 2 * d + th;
    // A title wider than the frame pushes the frame to the right: widths of 700,000 and 500,000
    // shift it by 100,000. With a narrower title the difference is negative and the frame stays at
    // the anchor's x.
    framePosition = AppPoint(Clamp32(int64_t{anchor.x} + std::max<int64_t>(0, (tw - vw) / 2)),
                             Clamp32(int64_t{anchor.y} + k2));
    UpdateBounds();
}

void DesignView::UpdateBounds() {
    AppRect box;
    // A zero region contributes no frame, so such a view is bounded by its texts alone.
    if (!region.IsZero()) {
        box = GetViewRect();
    }
    auto grow = [&box](const AppRect& part) {
        // The first part replaces the empty box, since a union with a zero rectangle would stretch
        // the bounds to the origin.
        if (box.IsZero()) {
            box = part;
        } else {
            box.Union(part);
        }
    };
    // The underline belongs to the title and counts only when there is one, matching its
    // visibility in Layout.
    if (!title.GetTextString().empty()) {
        underline.UpdateBounds();
        grow(underline.GetBounds());
        title.UpdateBounds();
        grow(title.GetBounds());
    }
    if (!caption.GetTextString().empty()) {
        caption.UpdateBounds();
        grow(caption.GetBounds());
    }
    bounds = box;
    // Width over height, for example 400,000 by 200,000 gives 2.0; the corner drag in MoveBy works
    // with this ratio.
    aspectFactor = std::fabs(double(Width(bounds))) / std::fabs(double(Height(bounds)));
}

bool DesignView::GetOutline(AppPoly& polygon, int32_t distance, int32_t onLayer, int32_t) const {
    AppRect r;
    // For another layer the polygon is set from a default rectangle, and the result is still true.
    if (onLayer == layer) {
        r = AppRect(AppRect::kCorners, Clamp32(int64_t{bounds.left} - distance),
                    Clamp32(int64_t{bounds.bottom} - distance),
                    Clamp32(int64_t{bounds.right} + distance),
                    Clamp32(int64_t{bounds.top} + distance));
    }
    polygon.SetRect(r);
    return true;
}

// Moves the view and its parts to another layer together, or changes nothing. A number outside 1
// to 999 or without a layer raises an assertion, while an existing signal layer is refused
// quietly.
bool DesignView::TakeLayer(int16_t number) {
    LayerMgr* layers = Layers();
    Layer* target =
        layers != nullptr && number >= 1 && number <= 999 ? layers->GetLayer(number) : nullptr;
    if (target == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!target->IsNonSignal()) {
        return false;
    }
    layer = number;
    ForEachPart([number](DrawObj& part) { part.SetLayer(number); });
    return true;
}

void DesignView::SetLayer(int16_t number) {
    TakeLayer(number);
}

// --- states and styles ---

void DesignView::SetSelected(bool on) {
    selected = on ? 1 : 0;
    ForEachPart([on](DrawObj& part) { part.SetSelected(on); });
}

void DesignView::SetHighlightColor(uint8_t color) {
    highlight = color;
    ForEachPart([color](DrawObj& part) { part.SetHighlightColor(color); });
}

void DesignView::SetDragging(bool on) {
    dragging = on ? 1 : 0;
    ForEachPart([on](DrawObj& part) { part.SetDragging(on); });
}

bool DesignView::UsesStyle(const StyleObj* style) const {
    return title.UsesStyle(style) || caption.UsesStyle(style);
}

void DesignView::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (newStyle == nullptr) {
        return;
    }
    for (MorvelText* text : {&title, &caption}) {
        if (text->UsesStyle(oldStyle)) {
            text->SetStyleIndex(newStyle->GetIndex());
        }
    }
}

bool DesignView::HitTestRect(const AppRect& rect) const {
    // Touching counts as a hit: bounds ending at 100 meet a rectangle that starts at 100.
    return std::max(bounds.left, rect.left) <= std::min(bounds.right, rect.right) &&
           std::max(bounds.bottom, rect.bottom) <= std::min(bounds.top, rect.top);
}

bool DesignView::ContainsPoint(const AppPoint& point) const {
    return bounds.ContainsPoint(point);
}

// Returns a new view that the caller owns, or null when memory runs out. The derived positions are
// copied along with the anchor, so no Layout is needed; the start point and size limits of a
// running resize are not carried over.
DrawObj* DesignView::Clone() const {
    auto* copy = new (std::nothrow) DesignView();
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    copy->CopyBaseFields(*this);
    copy->region = region;
    copy->mirror = mirror;
    copy->anchor = anchor;
    copy->framePosition = framePosition;
    copy->textStyleIndex = textStyleIndex;
    copy->scale = scale;
    copy->aspectFactor = aspectFactor;
    copy->handleIndex = handleIndex;
    copy->SetLayerBits(layerSet);
    if (!title.CopyTo(copy->title) || !caption.CopyTo(copy->caption) ||
        !underline.CopyTo(copy->underline)) {
        ZASSERT_FAILED();
    }
    return copy;
}

// --- moves, drags and handles ---

bool DesignView::Translate(const AppPoint& offset, int32_t flag) {
    // The whole move is checked against the workspace before a part is touched, so a refused move
    // leaves texts, anchor, frame and bounds in step. Without a layer manager there is no limit.
    if (LayerMgr* layers = Layers()) {
        const AppRect& ws = layers->GetWorkspace();
        if (int64_t{bounds.left} + offset.x < ws.left ||
            int64_t{bounds.bottom} + offset.y < ws.bottom ||
            int64_t{bounds.right} + offset.x > ws.right ||
            int64_t{bounds.top} + offset.y > ws.top) {
            return false;
        }
    }
    ForEachPart([&](DrawObj& part) { part.Translate(offset, flag); });
    anchor = Moved(anchor, offset);
    framePosition = Moved(framePosition, offset);
    bounds = MovedRect(bounds, offset);
    return true;
}

bool DesignView::BeginDrag(const AppPoint& point) {
    // The anchor jumps to the pointer and the stack is rebuilt there, so that later drag steps can
    // take their offset from the anchor alone.
    anchor = point;
    Layout();
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool DesignView::DragTo(const AppPoint& point) {
    // Erasing has to happen while the view still holds its old position. The offset runs from the
    // current anchor: at x 1000 a point at 1500 moves the view by 500. If Translate refuses, the
    // anchor stays, and the next step covers the whole remaining distance.
    Erase();
    Translate(AppPoint(Clamp32(int64_t{point.x} - anchor.x), Clamp32(int64_t{point.y} - anchor.y)),
              0);
    Draw(0, 0);
    return true;
}

bool DesignView::EndDrag(const AppPoint& point) {
    Erase();
    Translate(AppPoint(Clamp32(int64_t{point.x} - anchor.x), Clamp32(int64_t{point.y} - anchor.y)),
              0);
    SetDragging(false);
    return true;
}

bool DesignView::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const Design* design = CurrentDesign;
    // Decides the kind of move for the calls that follow: 0 moves the whole view, another number
    // resizes it by that handle. The handles must still exist here, whereas MoveBy expects them to
    // be gone.
    handleIndex = design != nullptr ? HandleNumberAt(design->editHandles, point) : 0;
    if (handleIndex == 0) {
        AppRect area = bounds;
        if (rect != nullptr) {
            area.Union(*rect);
        }
        ForEachPart([&](DrawObj& part) { part.BeginMove(point, offset, &area); });
        dragging = 1;
        return true;
    }
    dragStart = point;
    // The resize is measured against the size at its start, which EndMove also needs to work out
    // the new scale.
    startWidth = Clamp32(Width(bounds));
    startHeight = Clamp32(Height(bounds));
    ZASSERT(aspectFactor != 0.0);
    ZASSERT(dragging == 0);
    LayerMgr* layers = Layers();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        handleIndex = 0;
        return false;
    }
    const int64_t ww = Width(layers->GetWorkspace());
    const int64_t wh = Height(layers->GetWorkspace());
    // The size may shrink to a tenth and grow a hundredfold, but not beyond the workspace. With a
    // workspace 10,000,000 wide, a start of 50,000 allows 5,000,000, while a start of 200,000
    // allows only 10,000,000. Dividing the workspace by 100 does the comparison without a large
    // product.
    minimumWidth = startWidth / 10;
    maximumWidth = Clamp32(ww / 100 < startWidth ? ww : 100 * int64_t{startWidth});
    minimumHeight = startHeight / 10;
    maximumHeight = Clamp32(wh / 100 < startHeight ? wh : 100 * int64_t{startHeight});
    dragging = 1;
    return true;
}

bool DesignView::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const Design* design = CurrentDesign;
    ZASSERT(dragging != 0);
    ZASSERT(design != nullptr && design->editHandles == nullptr);
    if (handleIndex != 0) {
        const AppRect moved = DragCorner(bounds, handleIndex, dragStart, point, startWidth,
                                         startHeight, aspectFactor);
        const int64_t w = Width(moved);
        const int64_t h = Height(moved);
        // A size outside the limits is ignored and the last accepted box stays. Only the bounds
        // change during a resize; scale, texts and frame wait for EndMove.
        if (w >= minimumWidth && w <= maximumWidth && h >= minimumHeight && h <= maximumHeight) {
            bounds = moved;
        }
        return true;
    }
    ForEachPart([&](DrawObj& part) { part.MoveBy(point, offset, rect); });
    bounds = MovedRect(bounds, offset);
    anchor = Moved(anchor, offset);
    framePosition = Moved(framePosition, offset);
    return true;
}

bool DesignView::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (handleIndex != 0) {
        // Takes in the final pointer position before the width is turned into a scale.
        MoveBy(point, offset, rect);
        // The resize changes the scale, never the region; the texts take part in the width.
        const double unscaled = std::trunc(double(startWidth) / scale);
        // Dividing the start width by the old scale gives the width at scale 1: 500,000 at 0.5 is
        // 1,000,000, so a box dragged to 750,000 gives 0.75. If that width truncates to zero, or
        // the result is not a valid scale, the old scale stays.
        if (unscaled != 0.0 && std::isfinite(unscaled)) {
            const double next = std::fabs(double(Width(bounds)) / unscaled);
            if (ValidScale(next)) {
                scale = next;
            }
        }
        // The lower left corner of the dragged box becomes the anchor. Layout then computes the
        // bounds afresh, and they can differ from the dragged box because the texts do not scale
        // with it.
        anchor = AppPoint(bounds.left, bounds.bottom);
        Layout();
    } else {
        ForEachPart([&](DrawObj& part) { part.EndMove(point, offset, rect); });
        anchor = Moved(anchor, offset);
        framePosition = Moved(framePosition, offset);
        UpdateBounds();
    }
    handleIndex = 0;
    SetDragging(false);
    return true;
}

bool DesignView::CanEditHandles(bool create) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The array holds plain void pointers, so each handle is cast back to its type before
    // deletion, and the array itself goes last. Clearing the owner as well lets a later create
    // start from 0.
    auto drop = [design] {
        if (design->editHandles != nullptr) {
            while (void* item = design->editHandles->PopLast()) {
                delete static_cast<Handle*>(item);
            }
            delete design->editHandles;
            design->editHandles = nullptr;
        }
        design->editHandleOwner = 0;
    };
    if (!create) {
        drop();
        return true;
    }
    // Handles that already exist are not replaced; they have to be dropped first with create set
    // to false.
    if (design->editHandles != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    design->editHandles = new (std::nothrow) MorvelArray();
    if (design->editHandles == nullptr) {
        return false;
    }
    for (int32_t corner = 1; corner <= 4; ++corner) {
        auto* h = new (std::nothrow) Handle(HandleCorner(bounds, corner));
        if (h == nullptr || !design->editHandles->Append(h)) {
            // The handle that failed is not in the array yet, so it is deleted on its own; drop
            // then frees the corners already added.
            delete h;
            drop();
            return false;
        }
    }
    ZASSERT(design->editHandleOwner == 0);
    // Records by serial number which object the design's shared handle array now belongs to.
    design->editHandleOwner = serial;
    return true;
}

void DesignView::ShowHandles() {
    DrawOwnHandles(*this);
}

void DesignView::HideHandles() {
    DrawOwnHandles(*this);
}

bool DesignView::HandleAt(const AppPoint& point) {
    return OwnHandleAt(*this, point);
}

bool DesignView::GetReferencePoint(AppPoint& point) const {
    point = HandleCorner(bounds, handleIndex);
    return true;
}

// --- properties ---

DesignView* DesignView::BuildPrototype(MorvelCollection* selection, bool& several) {
    // Merges the selected views into a copy of the first one, which the caller owns. Null comes
    // back when nothing is selected or the first object is of another kind. Region and layers are
    // not compared; they remain those of the first view.
    several = false;
    const std::vector<DrawObj*> objects = SelectedObjects(selection);
    if (objects.empty() || objects[0]->GetKind() != ObjKind::kDesignView) {
        return nullptr;
    }
    auto* prototype = static_cast<DesignView*>(objects[0]->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const std::string mixed = AString::LoadResString(kMixedMarker);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetKind() != ObjKind::kDesignView) {
            ZASSERT_FAILED();
            continue;
        }
        several = true;
        const auto* other = static_cast<const DesignView*>(objects[i]);
        // The style is merged before the texts, because SetTitle and SetCaption skip measuring
        // once it is -1. A mixed style stays mixed, since -1 also differs from each real index
        // that follows.
        if (other->textStyleIndex != prototype->textStyleIndex) {
            prototype->SetTextStyleIndex(-1);
        }
        if (AString(other->GetTitle()).Differs(AString(prototype->GetTitle()))) {
            prototype->SetTitle(mixed.c_str());
        }
        if (AString(other->GetCaption()).Differs(AString(prototype->GetCaption()))) {
            prototype->SetCaption(mixed.c_str());
        }
        // Once 0.0 marks the scale as mixed, it stays that way for the remaining views.
        if (prototype->scale != 0.0 && other->scale != prototype->scale) {
            prototype->scale = 0.0;
        }
        if (other->mirror != prototype->mirror) {
            prototype->mirror = kMixedMirror;
        }
    }
    return prototype;
}

// Hands the confirmed prototype to the caller, who then owns it, for use with ApplyPrototype. Null
// means that the dialog was not confirmed, that the call did not come from a selection or that no
// prototype could be built.
DrawObj* DesignView::EditProperties(bool fromSelection, MorvelCollection* selection,
                                    int32_t flags) {
    ZASSERT(GetKind() == ObjKind::kDesignView);
    if (!fromSelection) {
        return nullptr;
    }
    ZASSERT(flags == 0);
    DropMissingLayers();
    bool several = false;
    DesignView* prototype = BuildPrototype(selection, several);
    if (prototype == nullptr) {
        return nullptr;
    }
    PlaceDesignViewDlg dialog(prototype, PlaceDesignViewDlg::kModeProperties, several, nullptr);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        return prototype;
    }
    delete prototype;
    return nullptr;
}

bool DesignView::ApplyPrototype(const DrawObj* prototype) {
    Design* design = CurrentDesign;
    if (design == nullptr || prototype == nullptr || prototype->GetKind() != ObjKind::kDesignView) {
        ZASSERT_FAILED();
        return true;
    }
    const auto* p = static_cast<const DesignView*>(prototype);
    const AString mixed = AString::LoadResString(kMixedMarker);
    // A title still equal to the marker text was mixed and not edited, so each view keeps its own;
    // the caption works the same way.
    if (AString(p->GetTitle()).Differs(mixed)) {
        title.SetText(p->GetTitle().c_str());
    }
    if (AString(p->GetCaption()).Differs(mixed)) {
        caption.SetText(p->GetCaption().c_str());
    }
    if (p->textStyleIndex != -1) {
        SetTextStyleIndex(p->textStyleIndex);
    }
    if (p->scale != 0.0) {
        scale = p->scale;
    }
    if (p->mirror != kMixedMirror) {
        mirror = p->mirror;
    }
    std::vector<DrawObj*> selection;
    GetDesignHooks().GetSelection(design->selectTool, selection);
    // The prototype carries the region and layers of the first selected view, so with several
    // views selected they are left out; otherwise all of them would end up showing the same area.
    if (selection.size() <= 1) {
        SetLayerBits(p->layerSet);
        region = p->region;
    }
    // Layers the current design lacks are removed after the copy, and Layout comes last because
    // texts, style, scale and region may all have changed.
    DropMissingLayers();
    Layout();
    return true;
}

// --- records and text form ---

bool DesignView::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    int32_t style = 0;
    double s = 0.0;
    uint8_t m = 0;
    bool ok = stream->GetRecordType() == kRecordType && stream->GetInt16AsInt(&style) &&
              stream->GetDouble(&s) && stream->GetByte(&m);
    // The scale multiplies the region into the frame and divides the resize: a zero, a NaN or
    // an enormous one is not a scale.
    ok = ok && ValidScale(s);
    // The values go through locals, so a short record or an invalid scale leaves the view's style,
    // scale and mirror untouched.
    if (ok) {
        textStyleIndex = style;
        scale = s;
        mirror = m;
    }
    // The order of these records has to match Write exactly, and the chain stops at the first one
    // that fails. Positions come from the stream as stored, without a Layout.
    ok = ok && stream->ReadRecord(MorvelText::kRecordType) && title.Read(stream) &&
         stream->ReadRecord(MorvelText::kRecordType) && caption.Read(stream) &&
         stream->ReadRecord(Line::kRecordType) && underline.Read(stream) &&
         stream->ReadRecord(kBoundsRecord) && region.Read(stream) &&
         stream->ReadRecord(kPointRecord) && framePosition.Read(stream) &&
         stream->ReadRecord(kPointRecord) && anchor.Read(stream) &&
         stream->ReadRecord(kBitArrayRecordType) && ReadBitArray(layerSet, stream) &&
         stream->ReadRecord(kBaseRecord) && DrawObj::Read(stream);
    // SetLayerBits clears layerSet before it reads its source, so the bits are copied first. The
    // call brings a set of another length to kLayerBits.
    const BitArray read = layerSet;
    SetLayerBits(read);
    return ok;
}

bool DesignView::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Writing alters the view itself: bits of layers that the design no longer has are gone
    // afterwards.
    DropMissingLayers();
    // A view never given a title or caption writes them empty.
    for (MorvelText* text : {&title, &caption}) {
        if (!text->HasText() && !text->SetText("")) {
            return false;
        }
    }
    // Only style, scale and mirror belong to this view's own record. The parts follow after it is
    // ended, in the order in which Read expects them.
    return stream->BeginRecord(kRecordType) &&
           stream->PutInt16(static_cast<int16_t>(textStyleIndex)) && stream->PutDouble(scale) &&
           stream->PutByte(mirror) && stream->EndRecord() && title.Write(stream) &&
           caption.Write(stream) && underline.Write(stream) && region.Write(stream) &&
           framePosition.Write(stream) && anchor.Write(stream) && WriteBitArray(layerSet, stream) &&
           DrawObj::Write(stream);
}

bool DesignView::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto text = [&](const char* t) { return writer->WriteText(t); };
    // The style name is written between quotes, so it is escaped first.
    const std::string escaped = EscapeCString(TextStyleName(textStyleIndex, 30).c_str());
    bool ok = key(10584) && key(10567) && writer->AdjustIndent(2) && anchor.Report(writer, at) &&
              key(10302) && text("\"") && text(escaped.c_str()) && text("\") ") && key(10567) &&
              key(10564) && ReportDouble(writer, "%lf ", scale) && text(")");
    // Any mirror value other than 0 adds the mirror entry.
    ok = ok && (mirror != 0 ? key(10586) && key(10474) && text(")") && key(10567) : key(10567));
    if (ok && !GetTitle().empty()) {
        ok = key(20606) && title.WriteAscii(writer, at) && key(10566);
    }
    if (ok && !GetCaption().empty()) {
        ok = key(20611) && caption.WriteAscii(writer, at) && key(10566);
    }
    // The region corners are reported without the reference point that the anchor and the texts
    // receive.
    ok = ok && key(10585) && writer->AdjustIndent(2) && key(10567) &&
         AppPoint(region.left, region.bottom).Report(writer, nullptr) &&
         AppPoint(region.right, region.top).Report(writer, nullptr) && writer->AdjustIndent(-2) &&
         key(10566) && key(10174) && text("\n") && writer->AdjustIndent(2);
    LayerMgr* layers = Layers();
    // Numbering starts at 1, and bits without a layer in the design are passed over here, without
    // being cleared as in Write.
    for (int32_t n = 1; ok && n < layerSet.GetBitCount(); ++n) {
        if (layerSet.Test(n) && layers != nullptr && layers->GetLayer(n) != nullptr) {
            ok = key(10176) && ReportInt(writer, "%d)\n", n);
        }
    }
    // These two steps back balance the indents added at the start and before the layer list.
    return ok && writer->AdjustIndent(-2) && key(10566) && writer->AdjustIndent(-2) && key(10566);
}
