// The straight segment of a design (traces and graphic lines): width, pen style, two end
// styles, its record, drawing, hit tests, transforms, edit handles, outlines and its text and
// drawing-exchange forms. Also the display services that the line and arc objects draw with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "platform/graphics/Dc.h"

// What the drawing objects (lines, arcs, texts) ask of the display manager and the net manager
// while they draw and write themselves. The application installs the real ones; without them there
// is no display manager.
class DisplayMgrHooks {
public:
    virtual ~DisplayMgrHooks() = default;
    virtual bool IsDimming() { return false; }
    // The colour blended toward the background.
    virtual plat::Colour DimColor(plat::Colour colour) { return colour; }
    // Whether objects are drawn with the merge-pen operation.
    virtual bool IsMergeDrawing() { return false; }
    // Whether polygon objects are drawn with the XOR operation.
    virtual bool IsXorDrawing() { return false; }
    virtual bool IsOutlineOnly() { return false; }
    virtual plat::Colour BackgroundColor() { return 0x000000; }
    virtual plat::Colour SelectionColor() { return 0xFFFFFF; }
    virtual plat::Colour PaletteColor(uint8_t number) { return 0x0000FF; }
    virtual bool ShowsFixedObjects() { return false; }
    virtual plat::Colour FixedColor() { return 0x808080; }
    // The colour of the layer for an item kind (2: lines and arcs).
    virtual plat::Colour GetLayerColor(int16_t layer, int32_t itemKind) { return 0x00FF00; }
    // The net's own colour; false when the net has none.
    virtual bool GetNetColor(int32_t netIndex, plat::Colour& colour) { return false; }
    // The net's name; false when no net has the index.
    virtual bool GetNetName(int32_t netIndex, std::string& name) { return false; }
    // Settings 7524 and 7409: strokes of stroke text and overlines drawn as wide segments, and
    // texts drawn with a pen one unit wide (which wins over the first).
    virtual bool DrawsWideTextLines() { return false; }
    virtual bool DrawsThinText() { return false; }
    // Whether cross references are shown; the board viewer never shows them.
    virtual bool ShowsCrossReferences() { return false; }
    // The board's colour of keepouts on all layers, and of connection lines; whether
    // connection lines are drawn with the XOR pen.
    virtual plat::Colour KeepoutColor() { return 0x0000FF; }
    virtual plat::Colour ConnectionColor() { return 0xFFFFFF; }
    virtual bool DrawsConnectionsXor() { return false; }
    // Whether the screen shows the hatch of copper pours, and draws pour lines one pixel wide.
    virtual bool ShowsPourFill() { return true; }
    virtual bool DrawsThinPourLines() { return false; }
    // The default colours of reference and info points; whether info points of the second
    // state (kind 3) are shown.
    virtual plat::Colour RefPointColor() { return 0xFFFFFF; }
    virtual plat::Colour InfoPointColor() { return 0x00FFFF; }
    virtual bool ShowsSecondStateInfoPoints() { return true; }
};

// Install (not owned); null removes. Answers the previous hooks.
DisplayMgrHooks* SetDisplayMgrHooks(DisplayMgrHooks* hooks);
DisplayMgrHooks* GetDisplayMgrHooks();

class ReportWriter;
// The text-format net reference: keyword 10191 and the net's name cut to maxLength, escaped, in
// quotes; false when the net has no name or a write fails.
bool WriteNetNameRef(ReportWriter* writer, int32_t netIndex, size_t maxLength);

// The colour of a line or arc drawn in its own state: the selection colour, its highlight, the
// fixed colour where fixed objects show, else its net's own colour or its layer's.
plat::Colour LineArcStateColour(const DrawObj& obj, DisplayMgrHooks& display);

// The end of a line's or arc's text-format entry: its dimension links (as many as both lists
// hold), the fixed flag, and the closing parenthesis with the line end.
bool WriteAsciiEntryEnd(ReportWriter* writer, const std::vector<int32_t>& dimensionIds,
                        const std::vector<int32_t>& dimensionPoints, bool fixed);

// The entries of the line and arc context menu: 2044 and 2045 run the main frame's object
// commands, every other entry passes its id to the current design's current tool.
extern const uint32_t kLineArcMenuIds[9];

class Line : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 8;
    static constexpr int32_t kPenContinuous = 0;
    static constexpr int32_t kPenDashed = 1;
    static constexpr int32_t kPenDotted = 2;
    static constexpr int32_t kPenMixed = 3;

    // Settings line: both ends (0, 0), bounds left empty.
    Line(int32_t width, int32_t penStyle);
    Line(const Line& other);
    ~Line() override;

    // A line that joins nets (NetLine): the board's tools make their traces with these.
    static Line* LineFromCoords(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                int32_t penStyle);
    static Line* LineFromPoints(const AppPoint& start, const AppPoint& end, int32_t width,
                                int32_t penStyle);

    // --- non-virtual operations ---
    void SetCoords(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t penStyle);
    void SetWidth(int32_t width);
    int32_t GetWidth() const { return width; }
    void SetPenStyle(int32_t code);
    int32_t GetPenStyle() const { return style & 0xF; }
    void SetFirstEndStyle(int32_t code);
    void SetSecondEndStyle(int32_t code);
    int32_t GetFirstEndStyle() const { return (style >> 8) & 0xF; }
    int32_t GetSecondEndStyle() const { return (style >> 12) & 0xF; }
    uint16_t GetStyleWord() const { return style; }
    // The width only when positive.
    void SetEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
    void SetPoints(const AppPoint& s, const AppPoint& e, int32_t width);
    // One end moves; the other end, the width and the pen stay.
    void SetFirstEnd(const AppPoint& p) { SetEnds(p.x, p.y, end.x, end.y, 0); }
    void SetSecondEnd(const AppPoint& p) { SetEnds(start.x, start.y, p.x, p.y, 0); }
    void GetEndPoints(AppPoint& s, AppPoint& e) const {
        s = start;
        e = end;
    }
    AppPoint StartPoint() const { return start; }
    AppPoint EndPoint() const { return end; }
    // Horizontal or vertical; a segment of zero length counts.
    bool IsOrthogonal() const { return start.x == end.x || start.y == end.y; }
    double Length() const;
    bool CopyTo(Line& other) const;
    bool SameEnds(const Line& other) const;
    bool EndNearPoint(const AppPoint& p, AppPoint& out) const;
    // Each end inside the rectangle (inclusive), or both without one.
    bool MoveEnds(const AppPoint& offset, const AppRect* rect);
    bool MirrorEnd(bool first, const AppPoint* axis);
    bool IsCollinearWith(const Line& other, bool allowDiagonal) const;
    // The other line goes on from this one's end (or a shared end) along the same straight
    // line, horizontal, vertical or, with allowDiagonal, diagonal.
    bool ContinuesCollinear(const Line& other, bool allowDiagonal) const {
        return IsCollinearWith(other, allowDiagonal);
    }
    bool HasOddCoordinate() const;
    bool CreateEditHandles();
    bool DeleteEditHandles();
    bool FindEndAtHandle(const AppPoint& p, AppPoint* out) const;
    void DrawStroke(bool useColour, plat::Colour colour, bool thin);
    // The line's text-format entry, its net named by the display services: what WriteAscii
    // writes once the design's net manager is there, and what owners that name their nets
    // themselves (the schematic's wires) write.
    bool WriteLineEntry(ReportWriter* writer, const AppPoint* origin);
    // Records the line settings for the macro recorder while it records.
    static void RecordMacroSettings(int32_t width, int32_t penStyle, bool flag);
    // The properties dialog over the selected lines (several: their merged prototype, which
    // holds -1, pen style 3 or fixed state 2 where they differ, for the caller to apply and
    // delete; null when cancelled), or over the block filter's line (single: the environment's,
    // made when missing).
    Line* EditLineProperties(bool several, MorvelCollection* selection, bool single);

    // --- grid helpers of the grid-aligned outlines (the current design's grid) ---
    // Places a 45-degree chamfer of the leg on grid points about the grid corner; the
    // directions (1 toward smaller, 2 toward larger) point from the chamfer's ends back to the
    // corner. The leg becomes the fitted one.
    void FitGridChamfer(int64_t& leg, const AppPoint& corner, int32_t xDirection,
                        int32_t yDirection) const;
    // Moves a or b by one grid step toward a 45-degree relation; false when they are in one.
    bool AlignDiagonalStep(AppPoint& a, AppPoint& b, bool flag) const;

    // --- overrides ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    int8_t IsVisible() const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    Shape* GetShape(int32_t layer, int32_t clearance, bool exact) const override;
    bool IntersectsObject(int32_t clearance, int32_t value, const DrawObj* other) const override;
    bool IntersectsShape(int32_t clearance, int32_t ignored, const Shape* shape) const override;
    bool ContainsPointOnLayer(int32_t clearance, int32_t ignored,
                              const AppPoint& point) const override;
    bool IsPushable() const override { return CanBePushed(); }
    bool CanBePushed() const override;
    bool IsOrtho45() const override;
    // Netted, octilinear and on a signal layer of the current design.
    bool IsOctilinearTrace() const override;
    // A trace line push and gloss may change: even ends, not fixed or protected, netted,
    // octilinear, on a signal layer of the current design.
    bool IsMovable() const override;
    const Line* AsLine() const override { return this; }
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
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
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
    // 1 when EditLineProperties answers a prototype; a merged one is deleted, since the
    // answer cannot carry it.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool GetReferencePoint(AppPoint& p) const override;
    // No exchange channel is ever opened here: both refuse.
    bool ReadExchange() override;
    bool WriteExchange(int32_t flag, void* context) override;

    // The edit mode of the line being moved: 0 whole line, 1 first end, 2 second end, 3 none.
    static int32_t GetEditMode();
    static void ResetEditMode();
    // The select tool sets it when a grab picks no handle (mode 3 keeps the rubber bands off).
    static void SetEditMode(int32_t mode);

    void SetStart(const AppPoint& p) { start = p; }
    void SetEnd(const AppPoint& p) { end = p; }

protected:
    // The rest of the hit test, for a rectangle holding neither end: the outline of style 1.
    virtual bool OutlineMeetsRect(const AppRect& rect) const;

    // Styles 4 and 5: the vertices on the current design's grid; false without a grid.
    bool GridOutline(std::vector<AppPoint>& vertices, int64_t r, bool chamfer) const;

    // The width fills the drawing object's last word.
    int32_t width = 0;
    AppPoint start;
    AppPoint end;
    // Last, so a derived class's small fields fill the tail (port pins and wires are many).
    uint16_t style = 0;
};

// A line that joins nets: what the board reads and makes for its traces. It keeps its
// connectivity record in itself, the group in the word the line leaves and the links in the
// three words after, so it takes 112 bytes. Lines that never connect (schematic lines,
// graphics) take 88, and a record they are ever asked for goes in the drawing objects' table.
class NetLine : public Line {
public:
    NetLine(int32_t width, int32_t penStyle) : Line(width, penStyle) {}
    NetLine(const NetLine& other) = default;

    DrawObj* Clone() const override;

protected:
    // Traces are net members by the hundred thousand.
    ConnectivityRoomAt OwnConnectivityRoom() override { return {links, group}; }

private:
    ConnectionGroupRoom group;
    ConnectionLinksRoom links;
};
