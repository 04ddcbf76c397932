// The base of the board outline and board cutout objects: one closed contour of straight and
// circular-arc edges drawn with a width, its vertex handles, placement and vertex or edge
// dragging, and the common part of records 171 and 172. The viewer reads these records and
// drops the objects at once; the board shape comes from the lines and arcs of the Board layer.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "gen/EnhPoly.h"

class GenPoly;

class BoardOutlineBaseObj : public DrawObj {
public:
    // 5 mil.
    static constexpr int32_t kDefaultWidth = 12700;

    BoardOutlineBaseObj();
    ~BoardOutlineBaseObj() override;

    // The board reader's step for records 171 and 172 (the current record): the object reads
    // itself and is deleted; its serial number is spent, its file serial names no object.
    static bool ReadAndDrop(FileObj* stream);

    int32_t GetWidth() const { return width; }
    void SetWidth(int32_t w) { width = w; }
    const EnhPoly& GetContour() const { return contour; }
    EnhPoly& Contour() { return contour; }
    int32_t GetVertexCount() const { return contour.Count(); }
    EnhVertex GetVertex(int32_t i) const { return contour.At(i); }
    void SetVertex(const EnhVertex& v, int32_t i) { contour.SetVertex(v, i); }
    int32_t GetEditVertex() const { return editVertex; }
    int32_t GetEditEdge() const { return editEdge; }
    // The points of the contour with its arcs expanded, in contour order.
    void ExpandArcs(GenPoly& out) const;
    // (0, 0) whatever the contour.
    virtual AppPoint GetAnchorPoint() const { return AppPoint(); }

    // --- the drawing object's operations ---
    // The count, the vertices (x, y, sweep) and the optional width, then the base records.
    bool Read(FileObj* stream) override;
    // The payload after the caller's record type, then the base records.
    bool Write(FileObj* stream) override;
    // The contour's box with its arcs, grown by half the width.
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    // One handle per vertex.
    bool CanEditHandles(bool show) override;
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    void Draw(int32_t plain, int32_t color) override;
    void Redraw() override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool BeginDrag(const AppPoint& point) override;
    // Not supported: reported, true.
    bool DragTo(const AppPoint& point) override;
    // Grabs the vertex whose handle holds the point, else the edge near it; neither moves the
    // whole contour.
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;

protected:
    BoardOutlineBaseObj(const BoardOutlineBaseObj&) = delete;
    // Base fields, width and contour.
    void CopyOutlineTo(BoardOutlineBaseObj& target) const;
    // The text entry under the keyword.
    bool WriteContourText(ReportWriter* writer, const AppPoint* origin, uint32_t keyword) const;
    // The contour in the colour with the current pen: a small X for one vertex, else the
    // arcs, then the straight edges, thin or of the width.
    void DrawGeometry(plat::Colour colour, bool thin);
    // The index of the first own handle that holds the point; -1 when none.
    int32_t HandleIndexAt(const AppPoint& point) const;
    // Moves the grabbed vertex or edge, or everything, keeping the contour valid.
    void ApplyOffset(const AppPoint& offset);

    int32_t width = kDefaultWidth;
    int32_t editVertex = -1;
    int32_t editEdge = -1;
    EnhPoly contour;
};
