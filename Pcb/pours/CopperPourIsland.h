// One connected piece of a pour's fill (kind 52): a counter-clockwise outline, clockwise
// cutouts (islands of kind 8), the thermal spokes that tie pads and vias into it, and the
// hatch generator that makes its fill lines on demand. Record group 79 of the island list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/pours/FillPoly.h"
#include "cmn/drawobjects/VPolyObj.h"

class CopperPour;

struct ThermalSpoke {
    AppPoint from;  // inside the pad or via
    AppPoint to;    // on the island's boundary
    int32_t width = 0;
};

class CopperPourIsland : public VPolyObj {
public:
    static constexpr uint8_t kRecordType = 79;
    static constexpr uint8_t kSpokeRecord = 72;
    static constexpr uint8_t kPointRecord = 4;

    // A closed island of the owner with the outline (made counter-clockwise).
    CopperPourIsland(CopperPour* owner, const AppPoly& outline);
    // An empty island of the owner, to be read.
    explicit CopperPourIsland(CopperPour* owner);
    ~CopperPourIsland() override;

    CopperPour* GetOwner() const { return owner; }
    void SetOwner(CopperPour* pour);
    const AppPoly& GetOutlinePolygon() const { return polygon; }

    // Takes the polygon object as a cutout: kind 8, net 0, clockwise, this island's owner and
    // layer, no generator of its own.
    bool AddCutout(std::unique_ptr<CopperPourIsland> cutout);
    // Takes the cutout out (with the spokes that start inside it) and hands it back.
    std::unique_ptr<CopperPourIsland> RemoveCutout(const CopperPourIsland* cutout);
    int32_t GetCutoutCount() const { return static_cast<int32_t>(cutouts.size()); }
    CopperPourIsland* GetCutout(int32_t i) const { return cutouts[static_cast<size_t>(i)].get(); }

    void AddThermalSpoke(const ThermalSpoke& spoke);
    void RemoveThermalSpoke(int32_t i);
    int32_t GetSpokeCount() const { return static_cast<int32_t>(spokes.size()); }
    const ThermalSpoke& GetSpoke(int32_t i) const { return spokes[static_cast<size_t>(i)]; }

    // The fill lines of the owner's pour type, in entries 0..n-1; answers n.
    int32_t BuildFillLines(std::vector<BufferedFillLine>& lines);
    // Strictly inside the outline.
    bool IsInside(const AppPoint& point) const;
    // The connectivity test of the net graph, the routing tools and island removal.
    bool Touches(const DrawObj* other) const;
    // Outline, cutouts and spokes of the other island under this island's owner.
    bool CopyFrom(const CopperPourIsland& other);
    // The solid hatch spacing of a line width: width - width / 4, at least 1.
    static int32_t SolidSpacing(int32_t lineWidth);

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    APopupMenu* GetPopupMenu() override;
    bool BeginDrag(const AppPoint&) override { return false; }
    bool DragTo(const AppPoint&) override { return false; }
    bool EndDrag(const AppPoint&) override { return false; }
    bool BeginMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool MoveBy(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool EndMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }

private:
    // The generator over the outline and the cutouts with the owner's spacing and width.
    void MakeGenerator();
    void DrawWithColour(bool useColour, plat::Colour colour);
    // Rotations and generation of the pour type around the action (draw or collect).
    template <class Fn>
    void ForEachHatch(Fn&& action);

    CopperPour* owner = nullptr;
    std::unique_ptr<FillPoly> generator;
    std::vector<std::unique_ptr<CopperPourIsland>> cutouts;
    std::vector<ThermalSpoke> spokes;
};
