// The drawing object that stands at one point and is drawn as a symbol of a fixed size: the
// base of pick, reference, glue, test and info points.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"

class VPointObj : public DrawObj {
public:
    VPointObj() = default;
    explicit VPointObj(const AppPoint& p) : point(p) {}
    VPointObj(const VPointObj& other) = default;

    // A point record (type 4), then the base and bounds records.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Same kind and same point.
    bool IsEqual(const DrawObj* other) const override;
    int8_t IsVisible() const override;
    // A square of the symbol size around the point.
    void UpdateBounds() override;
    // A point has no area: the polygon is emptied.
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& p) const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool BeginDrag(const AppPoint& p) override;
    bool DragTo(const AppPoint& p) override;
    bool EndDrag(const AppPoint& p) override;
    bool BeginMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    // Mirrors x about the centre when one is given; the flipped state toggles always.
    bool Flip(const AppPoint* centre, int32_t flag) override;
    // The object menu without the tool entry.
    APopupMenu* GetPopupMenu() override;
    bool GetReferencePoint(AppPoint& p) const override;

    // Draws (drawing true) or erases the symbol through the current port, in the given colour
    // when plain is non-zero, else in the colour of the object's state.
    virtual void DrawPoint(bool drawing, int32_t plain, int32_t color) = 0;
    // The symbol's lines at the point with the current pen.
    virtual void DrawSymbol() = 0;
    // The side of the symbol's square in design units.
    virtual int32_t GetSymbolSize() const = 0;

    const AppPoint& GetPoint() const { return point; }
    void SetPoint(const AppPoint& p) { point = p; }

protected:
    AppPoint point;
};
