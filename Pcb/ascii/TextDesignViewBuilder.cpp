// The design views of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiDoc"
#include "Pcb/ascii/TextDesignViewBuilder.h"

#include <cmath>
#include <memory>
#include <new>

#include "etc/ascii/AsciiValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "Pcb/docobjects/DesignView.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "gen/BitArray.h"

namespace {

// The title and caption of a view come from "(TEXT" constructs, which build texts.
const MorvelText* AsText(const DrawObj* obj) {
    // Any other kind of object gives null, just as a missing one does. The kind must be tested
    // first, because the static_cast checks nothing itself.
    return obj != nullptr && obj->GetKind() == ObjKind::kText
               ? static_cast<const MorvelText*>(obj)
               : nullptr;
}

}  // namespace

AppPoly* MakeTextDesignRegion(AppPoint* first, AppPoint* second) {
    AppPoly* region = AppendTextPoint(nullptr, first);
    // When the first append fails, no list has taken the second point yet, so it is freed here.
    // After a success the next append takes it over.
    if (region == nullptr) {
        delete second;
        return nullptr;
    }
    return AppendTextPoint(region, second);
}

double TextDocumentScale(double scale, double limit) {
    // NaN and infinity fail here along with zero and negatives. A scale that is too large is not
    // cut down to the limit: with a limit of 10, 10 is kept and 10.5 becomes 1.0.
    if (std::isfinite(scale) && scale > 0.0 && scale <= limit) {
        return scale;
    }
    TextImportWarning(kTextUnusableScale, scale);
    return 1.0;
}

DrawObj* MakeTextDesignView(AppPoint* location, std::string* styleName, double scale,
                            int32_t mirrored, DrawObj* title, DrawObj* caption, AppPoly* region,
                            BitArray* layers) {
    // Ownership is taken before any check, so each early return below frees all the arguments.
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedStyle(styleName);
    const std::unique_ptr<DrawObj> ownedTitle(title);
    const std::unique_ptr<DrawObj> ownedCaption(caption);
    const std::unique_ptr<AppPoly> ownedRegion(region);
    const std::unique_ptr<BitArray> ownedLayers(layers);
    if (ownedLayers == nullptr) {
        TextImportWarning(kTextViewWithoutLayers);
        return nullptr;
    }
    if (ownedLocation == nullptr || ownedRegion == nullptr || ownedRegion->GetCount() != 2) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The second point and the first are the region's corners.
    const AppPoint a = (*ownedRegion)[1];
    const AppPoint b = (*ownedRegion)[0];
    const AppRect box(AppRect::kCorners, a.x, a.y, b.x, b.y);
    const int32_t style = FindTextStyleIndex(ownedStyle.get());
    const double shown = TextDocumentScale(scale, DesignView::kMaxScale);
    // The location, texts, region and layers are still owned here and are freed on return, so the
    // view must not hold on to pointers to them.
    auto* view = new (std::nothrow)
        DesignView(*ownedLocation, style, shown, static_cast<uint8_t>(mirrored),
                   AsText(ownedTitle.get()), AsText(ownedCaption.get()), box, *ownedLayers);
    if (view == nullptr) {
        ReportTextOutOfMemory();
    }
    return view;
}

bool TextLayerTakesObject(const DrawObj& obj, int32_t number) {
    const int32_t kind = obj.GetKind();
    // Objects of other kinds pass at once, even when no design is open.
    if (kind != ObjKind::kDesignView && kind != ObjKind::kDetail && kind != ObjKind::kDiagram) {
        return true;
    }
    Design* design = CurrentDesign;
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    // The number is tested before the lookup, so GetLayer sees only 1 to 999. Without a design or
    // a layer manager the layer stays null and the object is refused.
    const Layer* layer =
        layers != nullptr && number >= 1 && number <= 999 ? layers->GetLayer(number) : nullptr;
    return layer != nullptr && layer->IsNonSignal();
}
