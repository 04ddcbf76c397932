// Small concrete drawing objects for the base-class tests: a box with a square outline and a
// point object that logs how it draws.
#pragma once

#include <string>
#include <vector>

#include "cmn/AppPoly.h"
#include "cmn/DrawObj.h"
#include "cmn/VPointObj.h"

namespace test {

// A square of the given half side around its centre; its outline grows by the distance.
class BoxObj : public DrawObj {
public:
    explicit BoxObj(AppPoint c = {}, int32_t h = 10, int32_t kind = ObjKind::kDrawObj)
        : centre(c), half(h) {
        SetKind(kind);
        UpdateBounds();
    }
    BoxObj(const BoxObj&) = default;

    void UpdateBounds() override {
        bounds = AppRect(AppRect::kCorners, centre.x - half, centre.y - half, centre.x + half,
                         centre.y + half);
    }
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t, int32_t) const override {
        int32_t h = half + distance;
        return polygon.SetRect(
            AppRect(AppRect::kCorners, centre.x - h, centre.y - h, centre.x + h, centre.y + h));
    }
    bool HitTestRect(const AppRect&) const override { return false; }
    bool ContainsPoint(const AppPoint&) const override { return false; }
    DrawObj* Clone() const override {
        auto* c = new BoxObj(centre, half, GetKind());
        c->CopyBaseFields(*this);
        return c;
    }
    void Draw(int32_t plain, int32_t color) override { draws.push_back({plain, color}); }
    void Erase() override { ++erases; }
    bool BeginDrag(const AppPoint&) override { return true; }
    bool DragTo(const AppPoint&) override { return true; }
    bool EndDrag(const AppPoint&) override { return true; }
    bool BeginMove(const AppPoint&, const AppPoint&, const AppRect* r) override {
        moveAreas.push_back(r != nullptr ? *r : AppRect());
        return true;
    }
    bool MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) override {
        return Translate(offset, 0);
    }
    bool EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* r) override {
        ++endMoves;
        return MoveBy(p, offset, r);
    }
    bool Translate(const AppPoint& offset, int32_t) override {
        centre.Sum(offset, centre);
        UpdateBounds();
        return true;
    }
    bool Rotate(int32_t angle, const AppPoint* c, int32_t) override {
        if (failRotate) {
            return false;
        }
        if (c != nullptr) {
            centre.Rotate(angle, *c);
        }
        UpdateBounds();
        return true;
    }
    bool Rotate90(const AppPoint* c, int32_t flag) override { return Rotate(900, c, flag); }
    bool Flip(const AppPoint* c, int32_t) override {
        if (c != nullptr) {
            centre.MirrorAboutX(*c);
        }
        UpdateBounds();
        return true;
    }

    AppPoint centre;
    int32_t half;
    bool failRotate = false;
    std::vector<std::pair<int32_t, int32_t>> draws;
    int erases = 0;
    int endMoves = 0;
    std::vector<AppRect> moveAreas;
};

// A point object with a symbol of the given size; logs each DrawPoint as "D" or "E" plus the
// dragging state.
class MarkObj : public VPointObj {
public:
    explicit MarkObj(AppPoint p = {}, int32_t size = 51, int32_t kind = 18)
        : VPointObj(p), size_(size) {
        SetKind(kind);
        UpdateBounds();
    }
    DrawObj* Clone() const override {
        auto* c = new MarkObj(point, size_, GetKind());
        c->CopyBaseFields(*this);
        return c;
    }
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override {
        log += drawing ? (dragging ? "X" : "D") : "E";
    }
    void DrawSymbol() override {}
    int32_t GetSymbolSize() const override { return size_; }

    std::string log;

private:
    int32_t size_;
};

}  // namespace test
