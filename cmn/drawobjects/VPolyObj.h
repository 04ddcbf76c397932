// The base of drawing objects whose geometry is one closed polygon (plain polygons, rooms,
// copper-pour islands, board polygons): records, drawing, hit tests, transforms, the outline at
// a distance, the self-intersection test, edit handles and vertex-by-vertex placement.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoly.h"

class VPolyObj : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 11;
    static constexpr uint8_t kPolyRecord = 5;
    // Asked when a polygon read from a file crosses itself.
    static constexpr uint32_t kSelfIntersectionQuestion = 19119;
    // Sent to the current port's message hook: an outline could not be built, or the pen is
    // too wide for the polygon (or a shrink lost part of it).
    static constexpr uint32_t kOutlineFailedMessage = 5201;
    static constexpr uint32_t kPenTooWideMessage = 5202;

    VPolyObj();
    VPolyObj(const VPolyObj& other);
    ~VPolyObj() override;

    // --- the polygon ---
    // False only when memory runs out.
    bool GetPolygon(AppPoly& out) const;
    const AppPoly& GetPolygonRef() const { return polygon; }
    // The other object takes this object's base fields and a copy of the polygon.
    bool CopyTo(VPolyObj& other) const;
    int32_t GetVertexCount() const { return polygon.GetCount(); }
    // Vertex (i + count) mod count.
    AppPoint GetVertexWrapped(int32_t i) const;
    // The bounds are left to the caller (UpdateBounds).
    void SetVertex(const AppPoint& p, int32_t i);
    // Absolute shoelace area; 0 below 3 vertices.
    double Area() const;
    void MakeCounterClockwise();

    // --- the base's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void UpdateBounds() override;
    // Styles 0 to 3 offset by the distance (the exact offset re-orients this object's own
    // polygon for the distance's sign); 4 and 5 give the polygon unchanged.
    bool GetOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style) const override;
    bool CanEditHandles(bool show) override;
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    void Draw(int32_t plain, int32_t color) override;
    // Filled with the port's current pen width kept inside the outline.
    void Redraw() override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* text, bool outline,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    // Takes nothing from the channel.
    bool ReadExchange() override { return true; }
    bool WriteExchange(int32_t unusedValue, void* context) override;

    // --- own operations ---
    // Alternating vertex and edge-midpoint handles: vertex k at 2k, edge k at 2k + 1.
    virtual bool CreateEditHandles();
    // The bare polygon with the pen and brush already selected.
    virtual void DrawPolygon();
    // The handle under the point: its point, its vertex or edge index, and whether it is a
    // vertex handle. Each output may be null.
    virtual bool FindEditHandleAt(const AppPoint& point, AppPoint* outPoint, int32_t* outIndex,
                                  bool* outIsVertex);
    virtual bool SetPolygon(const AppPoly& source, bool normalise);
    // Appends the point unless it repeats the first or the last vertex.
    virtual bool AddVertex(const AppPoint& point);
    // Placing: fixes the rubber-band vertex at the point and starts a new one.
    virtual bool AddPlacementVertex(const AppPoint& point);
    // Placing: takes back the last fixed vertex.
    virtual bool RemovePlacementVertex();
    virtual bool SetRectangle(const AppPoint& corner1, const AppPoint& corner2);

    bool DeleteEditHandles();
    // Whether the outline meets itself anywhere but at neighbouring edges' shared vertices.
    bool HasSelfIntersection() const;
    // The pairwise walk over every vertex and edge pair; same answer, quadratic time.
    bool HasSelfIntersectionPairwise() const;
    // Whether edges i and j really cross (a touch of the outline with itself does not count).
    bool EdgesCross(int32_t i, int32_t j) const;
    // Two neighbouring edges overlap along a common line.
    bool HasFoldedEdges() const;
    // The exact offset with corners mitred up to the turn limit (1800..3599).
    bool GetMitredOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style,
                          int32_t maxMitreTurn);
    // The pen is at least as wide as the polygon, or (checkEdges) as long as an edge.
    static bool IsTooSmallForPen(const AppPoly& polygon, int32_t penWidth, bool checkEdges);

    // --- process-wide edit state ---
    // The vertex an interactive edit of a derived class holds, -1 when none.
    static int32_t GetGrabbedVertex();
    static void SetGrabbedVertex(int32_t index);
    // Whether a self-intersecting polygon read from a file is asked about.
    static bool IsAskingSelfIntersection();
    // Asking on, no vertex grabbed (tests).
    static void ResetEditState();

protected:
    // What follows the polygon record: the outline, the base records and the question about
    // an outline that crosses itself.
    bool ReadOutlineRecords(FileObj* stream);
    // Copy styles, unknown styles and distance 0, which need no offset: answers whether the
    // style and distance were one of these, with the outline's answer.
    bool SettleWithoutOffset(AppPoly& out, int32_t distance, int32_t style, bool& answer) const;
    // The exact offset: the object's polygon is oriented for the distance's sign first.
    bool BuildExactOutline(AppPoly& out, int32_t distance, int32_t maxMitreTurn);
    bool BuildStrokeOutline(AppPoly& out, int32_t distance, int32_t layer) const;
    // Pen, brush and raster operation for Draw; answers whether the operation was changed.
    bool SelectDrawColours(bool useColour, plat::Colour colour);

    AppPoly polygon;
};
