// The board's pads (kind 3) and vias (kind 4): placement (location, rotation, side), the
// index of their style, pad number, owner and name. The style gives the hole and the shape
// on every layer; the object answers its records, nets, identity, geometry and drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/objects/PadName.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/database/DrawObj.h"

namespace plat {
class Window;
}

class Abstract45Octagon;
class MorvelCollection;
class Pattern;
class PcbLayer;

class PadVia : public DrawObj {
public:
    static constexpr uint8_t kPadRecord = 6;
    static constexpr uint8_t kViaRecord = 7;
    static constexpr uint8_t kPointRecord = 4;
    static constexpr uint16_t kNoStyle = 0xFFFF;
    static constexpr int32_t kMaxName = 20;
    // The exchange record of a pad.
    static constexpr int32_t kExchangeRecord = 29;

    // Kind 3 or 4 (another kind is reported and makes a pad).
    PadVia(int32_t kind, uint16_t styleIndex);
    // With a location and pad number; the bounds follow the style.
    PadVia(int32_t kind, uint16_t styleIndex, const AppPoint& location, int16_t padNumber);
    PadVia(const PadVia& other);
    ~PadVia() override;

    bool IsPad() const { return kind == ObjKind::kPad; }
    bool IsVia() const { return kind == ObjKind::kVia; }
    // The side field: 1 or 3 flipped, 2 mixed (templates only).
    bool IsFlipped() const { return flipped != 0; }

    // --- style ---
    // From the design's pad or via styles, then their fallback set; null for kNoStyle.
    PadViaStyle* GetStyle() const;
    void SetStyleIndex(uint16_t index);
    uint16_t GetStyleIndex() const { return styleIndex; }
    int32_t GetHoleDiameter() const;
    uint8_t GetStylePlated() const;
    // The style's shape on the layer, read on the mirror layer for a flipped object.
    bool GetLayerShape(int32_t layer, PadShapeParams& params) const;
    bool IsRoundOnLayer(int32_t layer) const;

    // --- identity and naming ---
    // Null clears; more than 20 characters is refused.
    bool SetPadName(const char* text);
    // The buffer must hold more than 20 characters; the length copied.
    int32_t GetPadName(char* buffer, int32_t size) const;
    std::string GetPadNameText() const { return name; }
    int32_t GetComponentRefDes(char* buffer, int32_t size) const;
    int32_t GetPinDes(char* buffer, int32_t size) const;
    std::string GetPinLabel() const;
    std::string GetPinTypeName() const;
    // Free pads: "x,y,style,net,rotation,side".
    int32_t FormatFreePadKey(char* buffer, int32_t size) const;
    bool MatchesFreePadKey(const char* text) const;
    bool IsJoined() const;
    int32_t CollectJoinedPads(std::vector<PadVia*>& list) const;
    bool IsJoinedTo(const PadVia& other) const;

    // --- nets ---
    // On the plane layer, or on any layer when none is given.
    bool IsConnectedToPlane(const PcbLayer* layer) const;
    bool HasCopperConnection() const;
    // The test point on a non-signal layer that sits on this object; null when none.
    DrawObj* FindTestPoint() const;

    // --- copies and properties ---
    bool CopyTo(PadVia& target) const;
    // The template of a property sheet over the selection; null when a kind differs.
    PadVia* MergeSelection(MorvelCollection* selection) const;
    PadVia* EditPadProperties(MorvelCollection* selection, bool flag, plat::Window* parent);
    static void RecordPropertiesMacro(const PadVia* object, bool forSelection);
    void NotifyPropertyChange() const;
    void SetLocation(const AppPoint& point) { location = point; }

    // --- geometry ---
    int32_t GetShapeWidth(int32_t layer) const;
    int32_t GetShapeHeight(int32_t layer) const;
    bool HasShapeOnLayer(int32_t layer) const;
    bool IsOnLayer(int32_t layer) const;
    bool IsHoleThroughLayer(int32_t layer) const;
    bool HasShapeOnAnyLayer() const;
    // Whether the style lies on the current layer, mirrored for a flipped pad.
    bool IsStyleOnCurrentLayer() const;
    void GetHoleSpan(int32_t& first, int32_t& last) const;
    bool IsDrilledOnLayer(int32_t layer) const;
    AppPoint GetHolePosition() const;
    bool IsSurfaceMount() const;
    int32_t GetSurfaceMountSide() const;
    void UpdateBoundsWithStyle(const PadViaStyle& style);
    AppRect GetLayerRect(int32_t layer) const;
    AppRect GetLayerBounds(int32_t layer) const;
    bool GetOctagon(int32_t distance, int32_t layer, Abstract45Octagon& out) const;
    void BuildOctagon(int32_t distance, const PadShapeParams& params, Abstract45Octagon& out) const;
    bool HitTestOnCurrentLayer(const AppRect& rect, const PadViaStyle& style) const;
    bool ShapeContainsPoint(const AppPoint& point, int32_t layer) const;
    bool ShapeTouchesRect(const AppRect& rect, int32_t x, int32_t y, const PadShapeParams& params,
                          int32_t rotation) const;
    bool HitTestPoint(const AppPoint& point) const;
    // New polygons (the caller's) of turned shapes, mirrored for a flipped object; null
    // with the axis-aligned box when the turn is a multiple of 1800 (or 900) and not always.
    AppPoly* MakeEllipsePoly(const AppPoint& centre, int32_t halfX, int32_t halfY, int32_t rotation,
                             bool always) const;
    AppPoly* MakeRectPoly(int32_t x, int32_t y, int32_t width, int32_t height, AppRect& box,
                          int32_t rotation, bool always) const;
    AppPoly* MakeRoundedPoly(int32_t x, int32_t y, int32_t width, int32_t height, AppRect& box,
                             int32_t rotation, int32_t cornerType, bool always) const;

    // --- drawing ---
    // Mode 0 draws; 1 only when the style is on the current layer for the object's side; 2
    // only when it is not.
    void DrawOnSide(int32_t mode, bool useColour, plat::Colour colour);
    void DrawForPrint(int32_t layer, bool showHoles, bool drillSymbols, int32_t symbolSize,
                      bool skipMountingHoles, bool platedSymbols, bool unplatedSymbols);
    void DrawOnLayer(bool normal, bool useColour, plat::Colour colour, int32_t layer, bool useLayer,
                     bool showHoles, bool forced);
    // Whether pad labels and net names are on the screen (shared by every pad).
    static bool AreLabelsShown();
    static void ResetLabelFlags();

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsNetNode() const override;
    bool IsEqual(const DrawObj* other) const override;
    int8_t IsVisible() const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer, int32_t mode) const override;
    // exact false: the bounding rectangle of the shape.
    Shape* GetShape(int32_t layer, int32_t distance, bool exact) const override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    bool IntersectsObject(int32_t distance, int32_t layer, const DrawObj* other) const override;
    bool IntersectsShape(int32_t distance, int32_t layer, const Shape* shape) const override;
    bool ContainsPointOnLayer(int32_t distance, int32_t layer,
                              const AppPoint& point) const override;
    bool IsPushable() const override { return CanBePushed(); }
    bool CanBePushed() const override;
    bool IsOrtho45() const override { return true; }
    bool IsOctilinearTrace() const override;
    bool IsOnGrid() const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    DrawObj* Duplicate() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Redraw() override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // The cancelled edit.
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool GetReferencePoint(AppPoint& point) const override;
    void AttachToNet() override;
    void DetachFromNet(int32_t leaveConnection) override;
    bool ReadExchange() override;
    bool WriteExchange(int32_t flag, void* context) override;

private:
    // --- fields --- (with the public ones, in the order that packs a pad without holes: the
    // name fills the drawing object's last word, the location the connectivity room's)
    PadName name;
    [[no_unique_address]] ConnectivityRoom connectivityRoom;

public:
    AppPoint location;
    int16_t padNumber = 0;
    int16_t componentIndex = 0;
    int16_t rotation = 0;
    uint8_t spare1 = 0;
    uint8_t spare2 = 0;

private:
    uint16_t styleIndex = kNoStyle;

public:
    Pattern* ownerPattern = nullptr;

private:
    // A fact of the style that holds for a whole redraw, kept while its style cache is open.
    bool KeptStyleFact(int32_t fact, bool (PadVia::*work)() const) const;
    bool WorkShapeOnAnyLayer() const;
    bool WorkStyleOnCurrentLayer() const;

    // The shape of the layer for drawing and hit tests: the plane clearance on a plane that
    // the object is not connected to.
    bool ShapeForPlaneTest(const PcbLayer& layer, const PadViaStyle& style, PadShapeParams& params,
                           bool& offsetCentre) const;
    // Fills drawn with the shape it draws; drawn holds nothing of use when it draws nothing.
    bool DrawMainShape(const PadViaStyle& style, int32_t layerNumber, bool forced,
                       plat::Colour colour, PadShapeParams& drawn, bool& connectedPlane);
    bool DrawOtherLayerShape(int32_t layerNumber, bool ownColours, plat::Colour& colour,
                             PadShapeParams& drawn);
    void DrawShape(const PadShapeParams& params, int32_t x, int32_t y, plat::Colour colour,
                   int32_t turn);
    void DrawThermal(const PadShapeParams& params, int32_t x, int32_t y, plat::Colour colour);
    void DrawCross(int32_t x, int32_t y, int32_t width, int32_t height, int32_t turn);
    void DrawHole(const PadShapeParams& params, int32_t drawnLayer, plat::Colour background);
    void DrawPlaneMark(int32_t layerNumber, plat::Colour background, bool erase);
    void DrawLabels(bool erase);
    plat::Colour LayerColour(int32_t layerNumber) const;
    bool GridOutline(AppPoly& polygon, const PadShapeParams& params, int32_t distance,
                     bool octagon) const;

    // Every pad and via of a routed board is a net member.
    ConnectivityRoomAt OwnConnectivityRoom() override { return &connectivityRoom; }
};

// Kinds 3 and 4; inline, as every pad's style lookup asks it.
inline bool IsPadViaKind(int32_t kind) {
    return kind == ObjKind::kPad || kind == ObjKind::kVia;
}

// The ring of a thermal: its thickness t = (outer - inner) / 2, mean radius R = (outer - t) / 2,
// q = (spoke + t) / 2 and the half gap angle asin(q / R) in tenths of a degree.
struct ThermalGeometry {
    int32_t thickness = 0;
    int32_t radius = 0;
    int32_t halfSpoke = 0;
    int32_t halfGap = 0;
};
// False when the sizes make no ring (t below 1, or R below q).
bool ComputeThermalGeometry(int32_t outer, int32_t inner, int32_t spokeWidth, ThermalGeometry& out);
