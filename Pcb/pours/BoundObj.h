// An obstacle of a fill run: the outline of a board object grown by its clearance, with the
// object's kind and serial number (the obstacle reference of the boundary records). The run's
// obstacle index owns it.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "cmn/database/FixedDrawObj.h"
#include "cmn/geometry/AppPoly.h"

class BoundObj : public FixedDrawObj {
public:
    BoundObj(int32_t kind, int32_t reference);
    ~BoundObj() override;

    AppPoly& GetPolygon() { return outline; }
    const AppPoly& GetPolygon() const { return outline; }
    int32_t GetReference() const { return reference; }

    void UpdateBounds() override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override { return nullptr; }

private:
    AppPoly outline;
    int32_t reference;
};
