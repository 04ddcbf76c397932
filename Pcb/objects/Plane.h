// The plane (kind 51, record 80 before the board polygon's records): a region of a plane
// layer that belongs to a net, a board polygon whose outline edges are its dividing lines,
// one line object per edge, which follow the plane's state and transforms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/objects/VPcbPolyObj.h"

class Line;

class Plane : public VPcbPolyObj {
public:
    static constexpr uint8_t kRecordType = 80;
    // Shown while a plane's net has no plane colour yet (pure red).
    static constexpr plat::Colour kUnsetPlaneColour = 0x0000FF;

    // No lines yet; the reader makes planes of width 1 before they read themselves.
    explicit Plane(int32_t lineWidth);
    // A copy of the polygon object on the net (0 or more), with its lines (width 1 or more).
    Plane(const VPcbPolyObj& polygon, int32_t net, int32_t lineWidth);
    ~Plane() override;

    int32_t GetLineWidth() const { return lineWidth; }
    // 1 or more.
    void SetLineWidth(int32_t width);
    int32_t GetLineCount() const { return static_cast<int32_t>(lines.size()); }
    const Line* GetLine(int32_t i) const;
    bool IsLinesDirty() const { return linesDirty != 0; }

    // One solid line per outline edge, from vertex i to vertex i + 1 (the last closes the
    // outline), in the plane's layer and state; false when a line cannot be made.
    bool RebuildLines();
    // The line width, a clone of every line, then the board polygon's copy.
    bool CopyPlane(Plane& target) const;
    // Appends the lines in order.
    void CollectLines(std::vector<const Line*>& out) const;
    bool LinesContainPoint(const AppPoint& point) const;
    // Whether the line equals one of the lines before the index.
    bool IsDuplicateLine(const Line& line, int32_t index) const;
    // The fillet marks in the plane's colour (the given one when none of its states colours
    // it); the port's pen and raster operation come back afterwards.
    void DrawFilletMarksColored(plat::Colour colour);

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool selected) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool dragging) override;
    void SetFixed(uint8_t) override {}
    // The lines' extent; (0, 0, 0, 0) without lines.
    void UpdateBounds() override;
    // The outline grown by the distance and half the line width and one unit more.
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    void SetLayer(int16_t layer) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Redraw() override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool ReadExchange() override { return true; }
    bool WriteExchange(int32_t, void*) override { return true; }

protected:
    // The plane sheet, of placed planes or of the prototype.
    int32_t RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                bool selectionMode) override;
    // The colour of the plane's lines in its own state; false when they take their layer's.
    bool LineColour(plat::Colour& out) const;

    int32_t lineWidth;
    std::vector<std::unique_ptr<Line>> lines;
    uint8_t linesDirty = 0;
};
