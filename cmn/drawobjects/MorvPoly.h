// The plain polygon drawing object (kind 8): a filled closed polygon on one layer, placed corner
// by corner and edited through its vertex and edge-midpoint handles.
#pragma once

#include <cstdint>

#include "cmn/drawobjects/VPolyObj.h"

class MorvelPoly : public VPolyObj {
public:
    MorvelPoly();
    MorvelPoly(const MorvelPoly& other);
    ~MorvelPoly() override;

    // A polygon object never becomes fixed.
    void SetFixed(uint8_t) override {}
    DrawObj* Clone() const override;
    // Placing: the first click starts with the moving corner, each later corner comes through
    // AddPlacementVertex; EndDrag drops the moving corner and refuses a polygon of fewer than
    // three corners or one that crosses itself.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // Moving the whole polygon, or the vertex (or new mid-edge vertex) under the handle at the
    // start point; an edit that leaves fewer than three vertices or a crossing is undone.
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // Nothing to take over: answers whether the prototype is a polygon.
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    // 1 when EditPolyProperties answers a prototype, which is deleted: the answer cannot
    // carry it.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // The properties dialog over the selected polygons: their merged prototype (net index -1
    // where they differ) for the caller to apply and delete; null when cancelled and without
    // a selection (polygons have no block filter).
    MorvelPoly* EditPolyProperties(bool withSelection, MorvelCollection* selection, bool placing);

    // Whether a vertex edit holds its backup of the polygon.
    static bool HasVertexBackup();
    // No grabbed vertex and no backup (tests).
    static void ResetEditState();

private:
    // Puts the backup taken when the vertex edit began back.
    void RestoreBackup();
};
