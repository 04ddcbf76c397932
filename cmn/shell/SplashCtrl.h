// The picture control of the about box: paints a bitmap of the resource module stretched over
// its whole client area.
#pragma once

#include <cstdint>

#include "platform/framework/StaticControl.h"

class SplashCtrl : public plat::StaticControl {
public:
    SplashCtrl(plat::ControlKind kind, uint32_t id, uint64_t style);
    ~SplashCtrl() override;

    void SetBitmapId(uint16_t id) { bitmapId_ = id; }
    uint16_t GetBitmapId() const { return bitmapId_; }

private:
    void OnPaint();

    uint16_t bitmapId_ = 0;
};
