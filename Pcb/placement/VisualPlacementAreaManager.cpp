// The placement areas' switches, the changes that call for a rebuild, the build of the three
// areas from their geometry, the region mapping and the drawing.
#define ZASSERT_SOURCE "Pcb/VisualPlacementAreaManager"

#include "Pcb/placement/VisualPlacementAreaManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Pcb/commands/Constraint.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadViaStyleCache.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/Assert.h"
#include "platform/graphics/Region.h"

namespace {

// Owner kinds of rule attributes, by the resource ids of their names.
constexpr uint32_t kDesignOwner = 57605;
constexpr uint32_t kLayerOwner = 57606;
constexpr uint32_t kRoomOwner = 57607;
constexpr uint32_t kComponentOwner = 57608;
constexpr uint32_t kNetClassOwner = 57609;
constexpr uint32_t kNetOwner = 57610;
constexpr uint32_t kClassToClassOwner = 57612;

// The rules whose change can move an area, with the owners on which they count.
struct RelevantRule {
    uint32_t id;
    // An initializer_list does not own its values. That works here because the arrays behind the
    // lists live as long as the static table; a rule built on the fly and kept would be left with
    // a dangling list.
    std::initializer_list<uint32_t> owners;
};
const RelevantRule kRelevantRules[] = {
    {14708, {kDesignOwner}},
    {14554, {kDesignOwner, kLayerOwner, kNetClassOwner, kNetOwner, kClassToClassOwner}},
    {14550, {kDesignOwner, kLayerOwner, kNetClassOwner, kNetOwner, kClassToClassOwner}},
    {14709, {kDesignOwner, kLayerOwner, kComponentOwner}},
    {14712, {kDesignOwner, kLayerOwner, kRoomOwner}},
    {14533, {kDesignOwner, kLayerOwner, kRoomOwner, kComponentOwner}},
    {14576, {kDesignOwner, kNetClassOwner, kNetOwner}},
    {14540, {kNetOwner}},
};

// Invalidated areas start from this far corner (60 inches) and the origin.
constexpr int32_t kInvalidateStart = 152400000;

// Null, after an assertion, if the current display manager is not a board's. The colour getters
// then use their defaults and SeparateAreas answers false.
const PcbDisplayMgr* BoardDisplay() {
    const auto* display = dynamic_cast<const PcbDisplayMgr*>(TheDisplayMgr);
    ZASSERT(display != nullptr);
    return display;
}

void FillAll(APort& port, const std::vector<GenRect>& rects, plat::Colour colour) {
    // Pen and brush take the same colour, so the rectangles show no border of their own.
    port.SelectPen(APort::kPenSolid, 1, colour);
    port.SelectBrush(colour, false);
    for (const GenRect& rect : rects) {
        port.FillRect(rect);
    }
}

}  // namespace

// --- the region mapping ---

class VisualPlacementAreaManager::RegionMapping {
public:
    // A region unit covers about 1000 board units unless the window is wider than 32,768,000.
    static constexpr int64_t kUnitsPerRegionUnit = 1000;
    static constexpr int64_t kMaxRegionSide = 32768;

    // Saves the port's mapping and maps the world window to a small device window centred on zero,
    // in which the regions are computed. A window 25,400,000 wide becomes -12,700 to 12,700; the
    // cap keeps coordinates within 16,384 either way. The old mapping returns when the object goes
    // out of scope.
    RegionMapping() : port_(CurrentPort) {
        if (port_ == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        // Remembers whether this call opened the drawing, so that the destructor closes only what
        // was opened here.
        drawing_ = port_->BeginDraw();
        saved_ = std::make_unique<APort>(port_->window, port_->kind);
        port_->CopyMapping(*saved_);
        const GenRect& world = port_->worldWindow;
        const int64_t width = int64_t{world.right} - world.left;
        const int64_t height = int64_t{world.top} - world.bottom;
        const auto half = [](int64_t side) {
            return static_cast<int32_t>(std::min(side / kUnitsPerRegionUnit, kMaxRegionSide) / 2);
        };
        const int32_t c = half(width);
        const int32_t b = half(height);
        port_->SetDeviceWindow(-c, -b, c, b);
    }
    ~RegionMapping() {
        if (port_ == nullptr) {
            return;
        }
        // The mapping is put back before the drawing is closed, in reverse order of the
        // constructor.
        saved_->CopyMapping(*port_);
        if (drawing_) {
            port_->EndDraw();
        }
    }
    // A copy would restore the mapping and end the drawing a second time.
    RegionMapping(const RegionMapping&) = delete;
    RegionMapping& operator=(const RegionMapping&) = delete;

    bool IsMapped() const { return port_ != nullptr; }

private:
    APort* port_;
    bool drawing_ = false;
    std::unique_ptr<APort> saved_;
};

// The result is in units of the mapping in force, so it can be combined only with regions made
// under the same RegionMapping. A rectangle that cannot be mapped gives an empty region.
plat::Region VisualPlacementAreaManager::RectRegion(const GenRect& rect) {
    plat::DevRect device;
    if (CurrentPort == nullptr || !CurrentPort->RectToDevice(rect, device)) {
        return plat::Region();
    }
    return plat::Region(device);
}

// Turns a region back into board rectangles and appends them. It has to run under the mapping that
// built the region, or the coordinates come out wrong. Edges are only as fine as a region unit,
// about 1000 board units.
void VisualPlacementAreaManager::RegionToRects(const plat::Region& region,
                                               std::vector<GenRect>& out) const {
    APort* port = CurrentPort;
    if (port == nullptr || region.IsEmpty()) {
        return;
    }
    for (const plat::DevRect& rect : region.Rects()) {
        AppPoint a(rect.left, rect.top);
        AppPoint b(rect.right, rect.bottom);
        port->DeviceToWorld(a);
        port->DeviceToWorld(b);
        GenRect world(a.x, a.y, b.x, b.y);
        // The device's top may be the world's bottom, so the corners are put in order.
        world.Normalize();
        out.push_back(world);
    }
}

// --- state ---

VisualPlacementAreaManager::VisualPlacementAreaManager(PcbDesign* design) : design_(design) {}

VisualPlacementAreaManager::~VisualPlacementAreaManager() = default;

// The refresh runs on switching off too, because the areas on screen have to be erased. Without
// selected components only the switch changes; a later change of selection sets dirty_ and brings
// the areas up to date.
void VisualPlacementAreaManager::ToggleClearanceArea() {
    clearanceOn_ = !clearanceOn_;
    RefreshIfComponentsSelected();
}

void VisualPlacementAreaManager::ToggleNetLengthArea() {
    netLengthOn_ = !netLengthOn_;
    RefreshIfComponentsSelected();
}

void VisualPlacementAreaManager::ToggleRoomArea() {
    roomOn_ = !roomOn_;
    RefreshIfComponentsSelected();
}

bool VisualPlacementAreaManager::SelectionIsComponents() const {
    SelectTool* tool = SelectToolOf(design_);
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // An empty selection is refused here, since the loop below would accept it.
    const SelectionList& selection = tool->GetSelection();
    if (selection.IsEmpty()) {
        return false;
    }
    // Not of mixed kinds, the first a component: every one a component.
    for (const DrawObj* object : selection) {
        if (object == nullptr || object->GetKind() != ObjKind::kPattern) {
            return false;
        }
    }
    return true;
}

bool VisualPlacementAreaManager::IsActive() const {
    return (clearanceOn_ || netLengthOn_ || roomOn_) && SelectionIsComponents();
}

void VisualPlacementAreaManager::RefreshIfComponentsSelected() {
    if (SelectionIsComponents()) {
        Refresh();
    }
}

// The first call marks where the old areas were and the second where the new ones are. Without the
// first, areas that shrink or vanish would stay on the screen.
void VisualPlacementAreaManager::Refresh() {
    InvalidateAreas();
    Rebuild();
    InvalidateAreas();
}

void VisualPlacementAreaManager::ClearAreaLists() {
    areaRects_.clear();
    netLengthRects_.clear();
    roomRects_.clear();
}

// Kept apart from ClearAreaLists because BuildAreas empties the area lists once more after it has
// filled the keep-outs.
void VisualPlacementAreaManager::ClearKeepOuts() {
    keepOuts_.clear();
}

std::vector<Pattern*> VisualPlacementAreaManager::CollectSelectedComponents() const {
    std::vector<Pattern*> selected;
    if (!SelectionIsComponents()) {
        return selected;
    }
    // SelectionIsComponents has already checked that the tool exists and that each object is a
    // pattern, which the cast relies on.
    for (DrawObj* object : SelectToolOf(design_)->GetSelection()) {
        selected.push_back(static_cast<Pattern*>(object));
    }
    return selected;
}

// The lists are emptied before any test, so a build that is not wanted or stops early leaves
// nothing to draw.
void VisualPlacementAreaManager::Rebuild() {
    ClearAreaLists();
    ClearKeepOuts();
    const std::vector<Pattern*> selected = CollectSelectedComponents();
    if (!selected.empty() && IsActive()) {
        BuildAreas(selected);
    }
}

// Starts from the board's strips, narrows them by the areas switched on and turns the result into
// rectangles for Draw. The keep-outs are not subtracted from the region; they stay in their own
// list and are painted over it.
void VisualPlacementAreaManager::BuildAreas(const std::vector<Pattern*>& selected) {
    // The steps below assert on outlines of up to two points; this stricter test keeps them from
    // being reached with one.
    if (design_ == nullptr || design_->GetBoardPolygon().GetCount() <= 3) {
        return;
    }
    GenRect bounds;
    if (!SelectionBounds(selected, bounds)) {
        return;
    }
    const std::vector<Pattern*> others = OtherComponents(selected);
    // A build changes no style: every pad's style is looked up once.
    const PadViaStyleCache keptStyles;
    // In force from here to the end of the function, which covers both the making of the regions
    // and their way back to rectangles.
    RegionMapping mapping;
    if (!mapping.IsMapped()) {
        return;
    }
    plat::Region base;
    plat::Region netLength;
    plat::Region room;
    BoardAreaRegion(bounds, base);
    // Added whichever area is switched on, as the strips overshoot a slanted board edge by up to
    // half a step.
    AddBoardEdgeBand(bounds.top - bounds.bottom);
    const bool separate = SeparateAreas();
    if (clearanceOn_) {
        AddClearanceKeepOuts(selected, others);
    }
    if (separate) {
        if (netLengthOn_) {
            // Each area starts from its own copy of the board area, so neither limits the other.
            // In the combined case below both work on base and leave what satisfies the two.
            netLength = base;
            ApplyNetLengthArea(selected, netLength);
        }
        if (roomOn_) {
            room = base;
            ApplyRoomArea(selected, room, true);
        }
    } else {
        if (netLengthOn_) {
            ApplyNetLengthArea(selected, base);
        }
        if (roomOn_) {
            ApplyRoomArea(selected, base, false);
        }
    }
    ClearAreaLists();
    if (separate) {
        // The plain board area is shown only together with the clearance switch. The other two
        // need no test: a region that was not built is empty and adds no rectangles.
        if (clearanceOn_) {
            RegionToRects(base, areaRects_);
        }
        RegionToRects(netLength, netLengthRects_);
        RegionToRects(room, roomRects_);
    } else {
        RegionToRects(base, areaRects_);
    }
}

// Invalidates one box around all area rectangles. The lists are read as they stand, so Refresh has
// to call this both before and after they change.
void VisualPlacementAreaManager::InvalidateAreas() const {
    APort* port = CurrentPort;
    AView* view = CurrentView;
    if (port == nullptr || view == nullptr ||
        (areaRects_.empty() && netLengthRects_.empty() && roomRects_.empty())) {
        return;
    }
    GenRect box(kInvalidateStart, kInvalidateStart, 0, 0);
    for (const std::vector<GenRect>* list : {&areaRects_, &netLengthRects_, &roomRects_}) {
        for (const GenRect& rect : *list) {
            box.left = std::min(box.left, rect.left);
            box.bottom = std::min(box.bottom, rect.bottom);
            box.right = std::max(box.right, rect.right);
            box.top = std::max(box.top, rect.top);
        }
    }
    plat::DevRect device;
    if (!port->RectToDevice(box, device)) {
        return;
    }
    // One device unit more on each side covers what rounding in the mapping may cut off.
    const plat::Rect grown{device.left - 1, device.top - 1, device.right + 1, device.bottom + 1};
    view->InvalidateArea(&grown, false);
}

// --- drawing ---

plat::Colour VisualPlacementAreaManager::AreaColour() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->GetSpecialColor5() : kDefaultAreaColour;
}

plat::Colour VisualPlacementAreaManager::NetLengthColour() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->GetSpecialColor6() : kDefaultNetLengthColour;
}

plat::Colour VisualPlacementAreaManager::RoomColour() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->GetSpecialColor7() : kDefaultRoomColour;
}

plat::Colour VisualPlacementAreaManager::BackgroundColour() {
    // The keep-outs erase the areas to what the view shows behind the design.
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->BackgroundColor() : kDefaultBackground;
}

// BuildAreas sorts the rectangles into lists by this answer and Draw paints them by it, so both
// have to see the same value.
bool VisualPlacementAreaManager::SeparateAreas() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr && display->panelSwitch != 0;
}

// The order of painting carries the meaning: the keep-outs are not cut from the rectangles but
// painted over them in the background colour, so whatever is painted before them is erased there.
void VisualPlacementAreaManager::Draw(plat::Colour areaColour) {
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (areaRects_.empty() && netLengthRects_.empty() && roomRects_.empty() &&
        keepOuts_.empty()) {
        return;
    }
    const bool drawing = port->BeginDraw();
    const bool separate = SeparateAreas();
    int32_t saved = APort::kRopCopy;
    if (separate) {
        // The port's raster operation belongs to the caller and is put back at the end of the
        // separate drawing.
        saved = port->rop;
        port->SetRop(APort::kRopMerge);
    }
    FillAll(*port, areaRects_, areaColour);
    if (separate) {
        // The keep-outs erase the clearance area only; the other areas blend over it.
        port->SetRop(saved);
        if (!keepOuts_.empty()) {
            FillAll(*port, keepOuts_, BackgroundColour());
        }
        port->SetRop(APort::kRopMerge);
        if (!netLengthRects_.empty()) {
            FillAll(*port, netLengthRects_, NetLengthColour());
        }
        if (!roomRects_.empty()) {
            FillAll(*port, roomRects_, RoomColour());
        }
        port->SetRop(saved);
    } else if (!keepOuts_.empty()) {
        // In the combined case there is a single area, so the keep-outs come last and erase all of
        // it they cover.
        FillAll(*port, keepOuts_, BackgroundColour());
    }
    if (drawing) {
        port->EndDraw();
    }
}

// --- notifications ---

bool VisualPlacementAreaManager::IsRelevantAttr(uint32_t ownerKind, const std::string& attrName) {
    // The first rule with the name decides, and a wrong owner ends the search. The rule 14576
    // counts on a net or a net class, for example, but not on a layer.
    for (const RelevantRule& rule : kRelevantRules) {
        if (attrName == LoadResString(rule.id)) {
            return std::find(rule.owners.begin(), rule.owners.end(), ownerKind) !=
                   rule.owners.end();
        }
    }
    return false;
}

// Only sets the flag; the rebuild waits for OnEventsProcessed. With all switches off, or the flag
// already set, the string lookups are skipped.
void VisualPlacementAreaManager::OnRuleAttrChange(uint32_t ownerKind,
                                                  const std::string& attrName) {
    if ((!clearanceOn_ && !netLengthOn_ && !roomOn_) || dirty_) {
        return;
    }
    // The owner is told by its kind's name, as a placement constraint names it.
    Constraint constraint;
    constraint.SetName(LoadResString(ownerKind).c_str());
    // The kind that the constraint derives from the name is what gets compared with the owners in
    // the table, not the id passed in.
    if (IsRelevantAttr(static_cast<uint32_t>(constraint.GetKind()), attrName)) {
        dirty_ = true;
    }
}

void VisualPlacementAreaManager::OnRuleAttrChange(uint32_t ownerKind, const Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    OnRuleAttrChange(ownerKind, attr->GetName());
}

// Set without a look at the switches: with all of them off, Rebuild finds nothing active and only
// empties the lists.
void VisualPlacementAreaManager::OnCompMove(const AString&) {
    dirty_ = true;
}

void VisualPlacementAreaManager::OnCompAdd(const AString&, const AString&, const AString&) {
    dirty_ = true;
}

void VisualPlacementAreaManager::OnCompDelete(const AString&) {
    dirty_ = true;
}

void VisualPlacementAreaManager::OnAttrAdd(const Attr* attr) {
    OnRuleAttrChange(kDesignOwner, attr);
}

void VisualPlacementAreaManager::OnAttrModify(const Attr* attr) {
    OnRuleAttrChange(kDesignOwner, attr);
}

// A deletion brings only the name, so it goes to the overload that takes a string.
void VisualPlacementAreaManager::OnAttrDelete(const AString& attrName) {
    OnRuleAttrChange(kDesignOwner, std::string(attrName));
}

void VisualPlacementAreaManager::OnDesignCleared() {
    dirty_ = true;
}

void VisualPlacementAreaManager::OnCompAttrAdd(const AString&, const Attr* attr) {
    OnRuleAttrChange(kComponentOwner, attr);
}

void VisualPlacementAreaManager::OnCompAttrModify(const AString&, const Attr* attr) {
    OnRuleAttrChange(kComponentOwner, attr);
}

void VisualPlacementAreaManager::OnCompAttrDelete(const AString&, const AString& attrName) {
    OnRuleAttrChange(kComponentOwner, std::string(attrName));
}

void VisualPlacementAreaManager::OnLayerAttrAdded(const AString&, const Attr* attr) {
    OnRuleAttrChange(kLayerOwner, attr);
}

void VisualPlacementAreaManager::OnLayerAttrModified(const AString&, const Attr* attr) {
    OnRuleAttrChange(kLayerOwner, attr);
}

void VisualPlacementAreaManager::OnLayerAttrDeleted(const AString&, const Attr* attr) {
    OnRuleAttrChange(kLayerOwner, attr);
}

void VisualPlacementAreaManager::OnNetAttrAdd(const AString&, const Attr* attr) {
    OnRuleAttrChange(kNetOwner, attr);
}

void VisualPlacementAreaManager::OnNetAttrModify(const AString&, const Attr* attr) {
    OnRuleAttrChange(kNetOwner, attr);
}

void VisualPlacementAreaManager::OnNetAttrDelete(const AString&, const AString& attrName) {
    OnRuleAttrChange(kNetOwner, std::string(attrName));
}

void VisualPlacementAreaManager::OnNetClassAttrAdd(const AString&, const Attr* attr) {
    OnRuleAttrChange(kNetClassOwner, attr);
}

void VisualPlacementAreaManager::OnNetClassAttrModify(const AString&, const Attr* attr) {
    OnRuleAttrChange(kNetClassOwner, attr);
}

void VisualPlacementAreaManager::OnNetClassAttrDelete(const AString&, const AString& attrName) {
    OnRuleAttrChange(kNetClassOwner, std::string(attrName));
}

void VisualPlacementAreaManager::OnClassToClassAttrAdd(const AString&, const AString&,
                                                       const Attr* attr) {
    OnRuleAttrChange(kClassToClassOwner, attr);
}

void VisualPlacementAreaManager::OnClassToClassAttrModify(const AString&, const AString&,
                                                          const Attr* attr) {
    OnRuleAttrChange(kClassToClassOwner, attr);
}

void VisualPlacementAreaManager::OnClassToClassAttrDelete(const AString&, const AString&,
                                                          const AString& attrName) {
    OnRuleAttrChange(kClassToClassOwner, std::string(attrName));
}

// Rooms shape the room area alone, so with that switch off the change is ignored; a flag already
// set stays set.
void VisualPlacementAreaManager::OnRoomAdd(const AString&) {
    dirty_ = dirty_ || roomOn_;
}

void VisualPlacementAreaManager::OnRoomDelete(const AString&) {
    dirty_ = dirty_ || roomOn_;
}

void VisualPlacementAreaManager::OnRoomPlacementSideChange(const AString&) {
    dirty_ = dirty_ || roomOn_;
}

void VisualPlacementAreaManager::OnRoomAttrAdded(const AString&, const Attr* attr) {
    OnRuleAttrChange(kRoomOwner, attr);
}

void VisualPlacementAreaManager::OnRoomAttrModified(const AString&, const Attr* attr) {
    OnRuleAttrChange(kRoomOwner, attr);
}

void VisualPlacementAreaManager::OnRoomAttrDeleted(const AString&, const Attr* attr) {
    OnRuleAttrChange(kRoomOwner, attr);
}

// Pad styles count through the pad extents and the drill holes, which only the clearance area
// reads.
void VisualPlacementAreaManager::OnPadStyleChange(const AString&) {
    dirty_ = dirty_ || clearanceOn_;
}

// The selection decides both whether there are areas and where they lie. When it becomes empty,
// the refresh is what removes them.
void VisualPlacementAreaManager::OnObjectSelectionChanged(MorvelObj*) {
    dirty_ = true;
}

void VisualPlacementAreaManager::OnAllObjectSelectionChanged(bool) {
    dirty_ = true;
}

// Many changes end in one rebuild: twenty moved components set the flag twenty times and cause a
// single Refresh. The flag is cleared first, so a change reported during the refresh is kept for
// the next round.
void VisualPlacementAreaManager::OnEventsProcessed() {
    if (dirty_) {
        dirty_ = false;
        Refresh();
    }
}
