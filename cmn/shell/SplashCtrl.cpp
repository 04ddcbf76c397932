// The about box's picture control. The displays are true colour, so no palette is made.
#include "cmn/shell/SplashCtrl.h"

#include "platform/framework/Paint.h"
#include "platform/graphics/RasterDc.h"
#include "platform/resources/ResourceModule.h"

// Paints one picture from the resource module and holds no drawing state besides the bitmap's
// number. The constructor routes the paint message to OnPaint, which looks the bitmap up and
// decodes it anew at each paint, so a changed number shows at the next one.
SplashCtrl::SplashCtrl(plat::ControlKind kind, uint32_t id, uint64_t style)
    : plat::StaticControl(kind, id, style) {
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) {
        OnPaint();
        return 0;
    });
}

SplashCtrl::~SplashCtrl() {
    DestroyUnmapped();
}

void SplashCtrl::OnPaint() {
    // EndPaint is reached with or without a picture; a missing module, bitmap or file just draws
    // nothing.
    const plat::PaintInfo paint = plat::BeginPaint(*this);
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const plat::ImageResource* bitmap = module != nullptr ? module->FindBitmap(bitmapId_) : nullptr;
    if (paint.dc != nullptr && bitmap != nullptr && !bitmap->resolvedPath.empty()) {
        if (auto picture = plat::RasterDc::FromPng(bitmap->resolvedPath)) {
            const plat::Rect client = ClientRect();
            plat::StretchRaster(*paint.dc, plat::DevRect{0, 0, client.Width(), client.Height()},
                                *picture);
        }
    }
    plat::EndPaint(*this, paint);
}
