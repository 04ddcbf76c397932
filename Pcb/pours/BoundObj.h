// An obstacle of a fill run: the outline of a board object grown by its clearance, with the
// object's kind and serial number (the obstacle reference of the boundary records). The run's
// obstacle index owns it.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoly.h"

class BoundObj : public DrawObj {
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
    void Draw(int32_t, int32_t) override {}
    void Erase() override {}
    bool BeginDrag(const AppPoint&) override { return false; }
    bool DragTo(const AppPoint&) override { return false; }
    bool EndDrag(const AppPoint&) override { return false; }
    bool BeginMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool MoveBy(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool EndMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool Translate(const AppPoint&, int32_t) override { return false; }
    bool Rotate(int32_t, const AppPoint*, int32_t) override { return false; }
    bool Rotate90(const AppPoint*, int32_t) override { return false; }

private:
    AppPoly outline;
    int32_t reference;
};
