// A device context that takes every call and draws nothing, so that a bench can measure what the
// drawing costs without a device behind it. Documents open and close, so that it also stands in
// for a printer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/Dc.h"

namespace bench {

class NullDc : public plat::Dc {
public:
    NullDc(plat::DeviceKind kind, plat::DeviceCaps caps) : kind_(kind), caps_(caps) {}
    plat::DeviceKind Kind() const override { return kind_; }
    plat::DeviceCaps Caps() const override { return caps_; }
    bool StartDoc(std::string_view) override { return true; }
    bool StartPage() override { return true; }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void LineTo(int32_t, int32_t) override {}
    void Polyline(const plat::DevPoint*, int32_t) override {}
    void Polygon(const plat::DevPoint*, int32_t) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Chord(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void SetPixel(int32_t, int32_t, plat::Colour) override {}
    void TextOut(int32_t, int32_t, std::string_view) override {}
    void FrameRect(const plat::DevRect&, const plat::Brush&) override {}
    void FloodFill(int32_t, int32_t, plat::Colour) override {}
    bool BitBlt(int32_t, int32_t, int32_t, int32_t, plat::Dc*, int32_t, int32_t,
                plat::BlitOp) override {
        return true;
    }

private:
    plat::DeviceKind kind_;
    plat::DeviceCaps caps_;
};

}  // namespace bench
