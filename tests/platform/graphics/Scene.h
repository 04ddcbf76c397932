// The fixture scene that the raster and printer tests draw: a wide line, a circle cut by a
// clip rectangle, a tiny ellipse and a grey box under the XOR handle.
#pragma once

#include "platform/graphics/Dc.h"

namespace test {

inline constexpr plat::Colour kRed = 0x0000FF;
inline constexpr plat::Colour kGreen = 0x00FF00;
inline constexpr plat::Colour kBlue = 0xFF0000;
inline constexpr plat::Colour kGrey = 0x808080;
inline constexpr plat::Colour kWhite = 0xFFFFFF;
inline constexpr int32_t kSceneWidth = 200;
inline constexpr int32_t kSceneHeight = 150;

inline plat::Brush SolidBrush(plat::Colour c) {
    return plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, c};
}

inline void DrawScene(plat::Dc& dc) {
    dc.SetPen(plat::kNullPen);
    dc.SetBrush(SolidBrush(kGrey));
    dc.Rectangle(130, 70, 190, 140);

    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 9, kRed});
    dc.MoveTo(20, 20);
    dc.LineTo(120, 20);

    dc.SaveState();
    dc.SetClipRect(plat::DevRect{40, 60, 110, 100});
    dc.SetPen(plat::kNullPen);
    dc.SetBrush(SolidBrush(kBlue));
    dc.Ellipse(20, 50, 100, 130);
    dc.RestoreState();

    dc.SetPen(plat::kBlackPen);
    dc.SetBrush(SolidBrush(kGreen));
    dc.Ellipse(150, 30, 153, 33);
}

// The drag feedback of a picture: a white XOR frame that a second drawing removes.
inline void DrawXorHandle(plat::Dc& dc) {
    const plat::RasterOp rop = dc.SetRop(plat::RasterOp::Xor);
    const plat::Pen pen = dc.SetPen(plat::kWhitePen);
    const plat::Brush brush = dc.SetBrush(plat::kNullBrush);
    dc.Rectangle(140, 80, 150, 90);
    dc.SetBrush(brush);
    dc.SetPen(pen);
    dc.SetRop(rop);
}

}  // namespace test
