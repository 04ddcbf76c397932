// The arc drawing object: a circular arc or full circle of a width on one layer, with round
// ends; its record, bounds, drawing, hit tests, handles, editing, outlines and writers.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppArc.h"
#include "platform/graphics/Dc.h"

class Line;

class MorvelArc : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 10;
    static constexpr uint8_t kArcRecord = 5;
    static constexpr int32_t kMaxWidth = 100000000;  // 1000 mm

    // Prototype mask bits: the field differs across the selection and is not applied.
    static constexpr uint8_t kMaskCentreX = 1;
    static constexpr uint8_t kMaskCentreY = 2;
    static constexpr uint8_t kMaskStart = 4;
    static constexpr uint8_t kMaskEnd = 8;
    static constexpr uint8_t kMaskRadius = 16;
    static constexpr uint8_t kMaskWidth = 32;

    explicit MorvelArc(int32_t width);
    MorvelArc(const MorvelArc& other);
    ~MorvelArc() override;

    static MorvelArc* MorvelArcFromArc(int32_t cx, int32_t cy, int32_t radius, int32_t startAngle,
                                       int32_t endAngle, int32_t width);
    static MorvelArc* MorvelArcThroughPoints(const AppPoint& hint, const AppPoint& start,
                                             const AppPoint& end);

    void CopyArcFields(const MorvelArc& other);
    bool CopyTo(MorvelArc& other) const;

    void GetArc(AppPoint* centre, int32_t* radius, int32_t* startAngle, int32_t* endAngle,
                int32_t* width) const;
    const AppArc& GetAppArc() const { return arc; }
    void SetAppArc(const AppArc& a) {
        arc = a;
        UpdateBounds();
    }
    int32_t GetWidth() const { return width; }
    void SetWidth(int32_t width);
    void SetRadius(int32_t radius);
    void SetCentre(const AppPoint& p);
    double Length() const;
    uint8_t GetEndOrder() const { return endOrder; }
    void SetEndOrder(uint8_t order) { endOrder = order; }
    uint8_t GetPrototypeMask() const { return prototypeMask; }
    void SetPrototypeMask(uint8_t mask) { prototypeMask = mask; }
    bool FindEndAt(const AppPoint& p, AppPoint& out) const;
    // The ends in the arc's path direction (its end order): where a trace along it comes in
    // and where it leaves.
    AppPoint PathStart() const { return endOrder == 0 ? arc.GetStartPoint() : arc.GetEndPoint(); }
    AppPoint PathEnd() const { return endOrder == 0 ? arc.GetEndPoint() : arc.GetStartPoint(); }
    // The printer's way of drawing a wide arc: split at the middle angle while it is large.
    void DrawInPieces();
    // The properties dialog over the selected arcs (their merged prototype, whose mask marks
    // the geometry they do not share, for the caller to apply and delete; null when
    // cancelled), or while placing over the block filter's arc (the environment's, made with
    // width -1 when missing).
    MorvelArc* EditArcProperties(bool withSelection, MorvelCollection* selection, bool placing);

    // --- outputs ---
    // The centre line; step 0 chooses the default step (radians).
    bool AppendToPolygon(AppPoly& polygon, double step) const;
    static double OutlineStepAngle(int32_t distance, int32_t radius, int32_t type);

    // --- overrides ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t reserved,
                    int32_t type) const override;
    // The router's shape: the arc's 45-degree approximation stroked as octagons.
    Shape* GetShape(int32_t layer, int32_t clearance, bool mode) const override;
    bool CanEditHandles(bool show) override;
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& p) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& p) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Redraw() override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* text, bool flag,
                     int32_t width) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& p) override;
    bool DragTo(const AppPoint& p) override;
    bool EndDrag(const AppPoint& p) override;
    bool BeginMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    // 1 when EditArcProperties answers a prototype; a merged one is deleted, since the
    // answer cannot carry it.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Takes nothing from the channel.
    bool ReadExchange() override { return true; }
    // No exchange channel is ever opened here: refuses.
    bool WriteExchange(int32_t flag, void* context) override;

    // The grabbed handle of the arc being edited: 0 none, 1 start, 2 end, 3 middle.
    static int32_t GetGrabbedHandle();
    static void ResetEditState();

    // The text-output form chosen by the writer of the text format: the centre form when set.
    static void SetCentreForm(bool on);

    void PaintArc(bool useColour, plat::Colour colour);

protected:
    int32_t width = 0;
    AppArc arc;
    uint8_t endOrder = 0;
    uint8_t prototypeMask = 0;
};
