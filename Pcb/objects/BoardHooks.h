// What pads, vias and their styles ask of board subsystems that stand above or beside them:
// the board nets and their net manager, the library components behind pattern pads, the drill
// tools and symbols, test points and the property sheets. Each owner installs its real
// interface; until then the defaults answer as if the owner were absent (no component, every
// sheet cancelled). The net answers come from the board nets, the drill answers from the current
// board's drill managers unless another is installed, and test points answer for themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "platform/graphics/Dc.h"

namespace plat {
class Window;
}

class AppPoly;
class AttrMgr;
class BitArray;
class Cmponent;
class DrawObj;
class FileObj;
class Layer;
class PadVia;
class Pattern;
class PatternGraphics;
class PcbFromTo;
class StyleMgr;
class StyleObj;

// The board nets and the board net manager.
class BoardNetHooks {
public:
    virtual ~BoardNetHooks() = default;
    virtual bool HasNet(int32_t netIndex) { return false; }
    // The net's name; empty when no net has the index.
    virtual std::string GetNetName(int32_t netIndex) { return {}; }
    // How many plane layers the net holds.
    virtual int32_t GetPlaneCount(int32_t netIndex) { return 0; }
    // The colour of the net's planes; 0xFF000000 while it has none.
    virtual plat::Colour GetPlaneColor(int32_t netIndex) { return 0xFF000000; }
    // The net takes the pad as a node, setting its net index; false when it refuses.
    virtual bool AddNode(int32_t netIndex, PadVia* pad) { return false; }
    // With leaveConnection the net leaves a zero-length connection line at the pad.
    virtual bool RemoveNode(int32_t netIndex, PadVia* pad, bool leaveConnection) { return false; }
    // The undo record of an added (operation 0) or removed (1) node, while the net manager's
    // undo manager records.
    virtual void RecordNodeUndo(int32_t operation, PadVia* pad, int32_t netIndex) {}
    // The objects the net's connectivity graph finds connected to the object.
    virtual void CollectConnected(DrawObj* obj, std::vector<DrawObj*>& out) {}
    // The net's rule attributes; null when no net has the index.
    virtual AttrMgr* GetNetAttrs(int32_t netIndex) { return nullptr; }
    // The indexes of every net, in set order.
    virtual void GetNetIndexes(std::vector<int32_t>& out) {}
    // The object leaves its net (its layer is going).
    virtual void RemoveFromNet(DrawObj* obj) {}
    // A plane layer joins (add) or leaves the connectivity of the net.
    virtual void SetPlaneLayer(int32_t netIndex, int32_t layerNumber, bool add) {}
    // Rubber-banding of a pattern pad's connection while it is dragged.
    virtual void BeginRubberBand(DrawObj* obj, DrawObj* line) {}
    virtual void TrackMember(DrawObj* obj) {}
    virtual void EndMember(DrawObj* obj) {}
    virtual void CancelMember(DrawObj* obj) {}
    // A moving pattern is about to switch from the old graphics to the new.
    virtual void OnPatternGraphicsChange(Pattern* pattern, PatternGraphics* oldGraphics,
                                         PatternGraphics* newGraphics) {}
    // Whether an undo group of the net manager's undo manager is open.
    virtual bool IsUndoGroupOpen() { return false; }
    // The pads (isPad) or vias whose style's bit is set take the changed styles.
    virtual void ApplyPadViaStyleChange(const BitArray& changed, StyleMgr* styles, bool isPad) {}
    // The patterns of the net manager's component table and a style.
    virtual bool AnyPatternUsesStyle(const StyleObj* style) { return false; }
    virtual bool AllPatternsFitStyle(const StyleObj* style) { return true; }
};

// A pin of a library component, as a pad of a pattern sees it.
struct PadPinInfo {
    bool hasPin = false;
    std::string designator;
    // Negative: the pin is joined inside the component to the pins of the same number.
    int32_t group = 0;
    // 0..10.
    int32_t type = 0;
};

// Library components and the patterns that place them.
class BoardComponentHooks {
public:
    virtual ~BoardComponentHooks() = default;
    // The net manager's library component of the index; null when it has none.
    virtual Cmponent* GetLibComponent(int32_t componentIndex) { return nullptr; }
    // False when the net manager has no component of the index; otherwise the pin that the
    // component's pad-to-pin map gives the pad number (through GetLibComponent).
    virtual bool GetPadPin(int32_t componentIndex, int32_t padNumber, PadPinInfo& pin);
    // The group of the pin that GetPadPin gives the pad number, without its designator: 0 when
    // the net manager has no component of the index or the pad number maps to no pin.
    virtual int32_t GetPadPinGroup(int32_t componentIndex, int32_t padNumber);
    // The pattern's reference designator and pads, in its pad list's order.
    virtual std::string GetRefDes(const Pattern* pattern);
    virtual void GetPatternPads(const Pattern* pattern, std::vector<PadVia*>& out);
    // A reference designator that no component of the board uses, made from the name.
    virtual std::string MakeUniqueRefDes(const std::string& name) { return name; }
    // The component set: a component by name; adding one gives it the next free index (false
    // when the set refuses it); removing takes it out without deleting it.
    virtual Cmponent* FindLibComponent(const char* name) { return nullptr; }
    virtual bool AddLibComponent(Cmponent* component) { return false; }
    virtual void RemoveLibComponent(Cmponent* component) {}
    // The board outline's polygon; null while the board has none.
    virtual const AppPoly* GetBoardPolygon() { return nullptr; }
};

// The NC drill tools, drill symbols and the hole range dialog. The base answers nothing (for
// test doubles); the board's own answers are the ones in use (Pcb/drill/DrillHooks).
class BoardDrillHooks {
public:
    virtual ~BoardDrillHooks() = default;
    virtual bool FindToolAssignment(int32_t holeDiameter, bool plated, int16_t& tool) {
        return false;
    }
    virtual void DrawDrillSymbol(int32_t holeDiameter, bool plated, const AppPoint& at,
                                 int32_t size, plat::Colour colour) {}
    // The hole range dialog over the styles of the kind; its modal result.
    virtual int32_t RunHoleRangeDialog(bool isPad, const char* styleName, BitArray& changed,
                                       plat::Window* parent) {
        return 0;
    }
};

// Test points and the pad and via property sheets.
class BoardObjectHooks {
public:
    virtual ~BoardObjectHooks() = default;
    // False when the object is not a test point; otherwise its location, whether it sits on
    // the bottom side, and its two numbers.
    // The default answers for the board's own test points: first is the link number the
    // text output gave it, second a new one when it has none yet.
    virtual bool GetTestPoint(const DrawObj* obj, AppPoint& location, bool& bottomSide,
                              int32_t& first, int32_t& second);
    // The free pad sheet (mode 0 for the board, 1 for the panels and the selection tool)
    // and the via sheet on a prototype; true after OK (the sheets of this viewer only show).
    virtual bool RunFreePadSheet(PadVia* prototype, bool forSelection, int32_t mode,
                                 plat::Window* parent);
    virtual bool RunViaSheet(PadVia* prototype, bool forSelection);
    // The pattern sheet over a template; true when confirmed (the viewer's never is).
    virtual bool RunPatternSheet(Pattern* shown, bool single, bool netsDiffer);
    // The connection sheet over a from-to prototype merged from a selection, with the last
    // selected object; true after OK.
    virtual bool RunConnectionSheet(PcbFromTo* prototype, DrawObj* last);
    // Whether the selection tool offers a board polygon's net entry (string 2409 for a
    // polygon on a net, 25101 for one without) in the polygon's menu.
    virtual bool IsNetMenuEntryEnabled(uint32_t stringId) { return false; }
};

// The display settings of pad drawing that the board's display options hold.
struct PadDisplayOptions {
    bool showHoles = true;
    bool showPlaneMarks = true;
    bool showPadLabels = false;
    bool showNetNames = false;
    // Pad labels show pad names instead of numbers.
    bool showPadNames = false;
    // Device pixels.
    int32_t minLabelHeight = 8;
    int32_t labelTextHeight = 12;
    plat::Colour drillSymbolColor = 0xFFFFFF;
};

// Install (not owned); null goes back to the defaults. Each answers the previous one.
BoardNetHooks* SetBoardNetHooks(BoardNetHooks* hooks);
BoardComponentHooks* SetBoardComponentHooks(BoardComponentHooks* hooks);
BoardDrillHooks* SetBoardDrillHooks(BoardDrillHooks* hooks);
BoardObjectHooks* SetBoardObjectHooks(BoardObjectHooks* hooks);
BoardNetHooks& GetBoardNetHooks();
BoardComponentHooks& GetBoardComponentHooks();
BoardDrillHooks& GetBoardDrillHooks();
BoardObjectHooks& GetBoardObjectHooks();
// The settings pad drawing reads; the board display options keep them.
PadDisplayOptions& GetPadDisplayOptions();
