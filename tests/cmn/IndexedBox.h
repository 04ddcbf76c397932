// A drawing object that is just a box: its bounds come from a geometry rectangle, its hit
// test is the box's own, and a live count shows who deleted it.
#pragma once

#include <cstdint>

#include "cmn/DrawObj.h"

namespace test {

class IndexedBox : public DrawObj {
public:
    IndexedBox(int32_t kindCode, const AppRect& box) : geometry(box) {
        SetKind(kindCode);
        bounds = box;
        ++Alive();
    }
    IndexedBox(int32_t kindCode, int32_t l, int32_t b, int32_t r, int32_t t)
        : IndexedBox(kindCode, AppRect(AppRect::kCorners, l, b, r, t)) {}
    ~IndexedBox() override { --Alive(); }

    static int32_t& Alive() {
        static int32_t alive = 0;
        return alive;
    }

    // Changes the geometry without touching the bounds, as an edit before a refile does.
    void SetGeometry(const AppRect& box) { geometry = box; }

    void UpdateBounds() override { bounds = geometry; }
    bool HitTestRect(const AppRect& r) const override {
        return bounds.left <= r.right && bounds.right >= r.left && bounds.bottom <= r.top &&
               bounds.top >= r.bottom;
    }
    bool ContainsPoint(const AppPoint& p) const override { return bounds.ContainsPoint(p); }
    DrawObj* Clone() const override { return new IndexedBox(GetKind(), geometry); }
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
    AppRect geometry;
};

}  // namespace test
