// The board view's object tips: the object under the mouse, on the current layer or on the
// multi-layer, and the text that names it with its net, width, component or connection.
#define ZASSERT_SOURCE "Pcb/Brasca"

#include <algorithm>
#include <string>
#include <vector>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/view/Brasca.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"
#include "platform/framework/ToolTipControl.h"

namespace {

// String resource ids that Res loads. The fixed words of every tip come from them, while names,
// numbers and widths are joined on in code.
constexpr uint32_t kTipType = 57506;
constexpr uint32_t kTipValue = 57507;
constexpr uint32_t kTipNoWidth = 57508;
constexpr uint32_t kTipWidth = 57509;
constexpr uint32_t kTipNet = 57510;
constexpr uint32_t kTipNoNet = 57511;
constexpr uint32_t kTipFreePadJoined = 57512;
constexpr uint32_t kTipPad = 57513;
constexpr uint32_t kTipPadName = 57514;
constexpr uint32_t kTipPadNumber = 57515;
constexpr uint32_t kTipArc = 57516;
constexpr uint32_t kTipLine = 57517;
constexpr uint32_t kTipVia = 57518;
constexpr uint32_t kTipPolygon = 57519;
constexpr uint32_t kTipPour = 57520;
constexpr uint32_t kTipJoin = 57521;
// The tip's timing, in milliseconds.
constexpr int32_t kTipInitialDelay = 200;
constexpr int32_t kTipAutoPop = 32767;
constexpr int32_t kMultiLayerReachMils = 10;
constexpr size_t kNetNameLength = 31;
// Compared with the current layer's number in FindTipObject: a component gives up its single pads
// to the tip when it sits on the side that the current layer's list stands for.
constexpr int32_t kTopSideLayers[] = {1, 4, 6, 8, 10};
constexpr int32_t kBottomSideLayers[] = {2, 5, 7, 9, 11};

std::string Res(uint32_t id) {
    return LoadResString(id);
}

bool OneOf(int32_t value, const int32_t* first, const int32_t* last) {
    return std::find(first, last, value) != last;
}

// The net's name, at most 31 characters; empty without a net.
std::string NetName(const DrawObj& object) {
    Design* design = CurrentDesign;
    if (object.GetNetIndex() < 1 || design == nullptr || design->netMgr == nullptr) {
        return {};
    }
    Net* net = design->netMgr->GetNet(object.GetNetIndex());
    return net != nullptr ? net->GetNameString().substr(0, kNetNameLength) : std::string();
}

// ", Net name" with a net, ", no net" without one.
std::string NetClause(const DrawObj& object) {
    const std::string net = NetName(object);
    return net.empty() ? Res(kTipNoNet) : Res(kTipNet) + " " + net;
}

// The name stands in when there is no designator at all; a designator that is present but empty is
// kept as it is.
std::string RefDes(const Pattern& pattern) {
    return pattern.GetRefDes().value_or(pattern.GetNameString());
}

// The pad must have an owner pattern, which both callers check first. Pad 7 of U3 gives "U3-7".
std::string ComponentPad(const PadVia& pad) {
    return RefDes(*pad.ownerPattern) + "-" + std::to_string(pad.padNumber);
}

std::string ComponentType(const Pattern& pattern) {
    return RefDes(pattern) + ", " + Res(kTipType) + " " + pattern.GetCompTypeAttr().value_or("");
}

// The cases go from most to least specific: a component's pad by designator and number, a free pad
// with a net by that net, and a free pad without one by its name or its number, as the display
// options choose.
std::string PadTip(const PadVia& pad) {
    if (pad.ownerPattern != nullptr) {
        return ComponentPad(pad) + ", " + NetClause(pad);
    }
    const std::string pad_ = Res(kTipPad);
    if (pad.GetNetIndex() >= 1) {
        return pad_ + ", " + NetClause(pad);
    }
    if (GetPadDisplayOptions().showPadNames) {
        const std::string name = pad.GetPadNameText();
        return name.empty() ? pad_ + ", " + Res(kTipNoNet)
                            : pad_ + ", " + Res(kTipPadName) + " " + name;
    }
    // Numbers below 1 count as no number, and the tip then says that there is no net instead.
    return pad.padNumber < 1
               ? pad_ + ", " + Res(kTipNoNet)
               : pad_ + ", " + Res(kTipPadNumber) + " " + std::to_string(pad.padNumber);
}

// Shared by lines and arcs. A width that cannot be put into text in the configured unit is
// replaced by a fixed phrase, and the net clause follows either way.
std::string StrokeTip(const DrawObj& object, int32_t width) {
    char text[64] = {};
    const std::string shown = UnitsToText(width, text, sizeof text, ConfiguredDisplayUnit(), true)
                                  ? std::string(text)
                                  : Res(kTipNoWidth);
    return Res(kTipWidth) + " " + shown + ", " + NetClause(object);
}

// The value clause is left out when the attribute is missing or empty, so the tip does not end in
// a bare label.
std::string PatternTip(const Pattern& pattern) {
    std::string tip = ComponentType(pattern);
    const std::string value = pattern.GetValueAttr().value_or("");
    if (!value.empty()) {
        tip += ", " + Res(kTipValue) + " " + value;
    }
    return tip;
}

// How a connection's tip names an object it joins; empty for kinds it passes over.
std::string JoinedName(const DrawObj& object) {
    switch (object.GetKind()) {
        case ObjKind::kPad: {
            const auto& pad = static_cast<const PadVia&>(object);
            return pad.ownerPattern != nullptr ? ComponentPad(pad) : Res(kTipFreePadJoined);
        }
        case ObjKind::kVia:
            return Res(kTipVia);
        case ObjKind::kLine:
            return Res(kTipLine);
        case ObjKind::kArc:
            return Res(kTipArc);
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly:
            return Res(kTipPolygon);
        case ObjKind::kCopperPour:
        case ObjKind::kCopperPourIsland:
            return Res(kTipPour);
        case ObjKind::kPattern:
            return ComponentType(static_cast<const Pattern&>(object));
        default:
            return {};
    }
}

// Starts from the net's name and adds the two joined objects when the net's graph yields them.
// Without a board net, a graph or two nameable objects, the net alone is the tip.
std::string ConnectionTip(const DrawObj& connection) {
    ZASSERT(connection.GetNetIndex() >= 1);
    const std::string net = Res(kTipNet) + " " + NetName(connection);
    Design* design = CurrentDesign;
    auto* pcbNet = design != nullptr && design->netMgr != nullptr
                       ? dynamic_cast<PcbNet*>(design->netMgr->GetNet(connection.GetNetIndex()))
                       : nullptr;
    if (pcbNet == nullptr || pcbNet->GetPcbGraph() == nullptr) {
        return net;
    }
    std::vector<DrawObj*> connected;
    pcbNet->GetPcbGraph()->CollectConnected(const_cast<DrawObj*>(&connection), connected);
    std::vector<std::string> names;
    for (const DrawObj* object : connected) {
        // Objects whose kind has no wording are passed over and do not use up one of the two
        // places: a pad, a text and a via give the pad and the via.
        if (std::string name = JoinedName(*object); !name.empty()) {
            names.push_back(std::move(name));
            if (names.size() == 2) {
                return net + ", " + names[0] + " " + Res(kTipJoin) + " " + names[1];
            }
        }
    }
    return net;
}

}  // namespace

// Looks at the exact point on the current layer first, then in a small square on the multi-layer,
// so an object on the current layer wins over one on the multi-layer. Null when neither search
// finds anything.
DrawObj* Brasca::FindTipObject(const AppPoint& world) const {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return nullptr;
    }
    Layer* current = layers->GetCurrentLayer();
    const int32_t currentNumber = current != nullptr ? current->GetNumber() : 0;
    if (current != nullptr && current->GetLocator() != nullptr) {
        // The list of kinds ends with 0.
        static const int32_t kCurrentKinds[] = {ObjKind::kPad, ObjKind::kVia, ObjKind::kLine,
                                                ObjKind::kArc, 0};
        LocIter iter(current->GetLocator());
        if (DrawObj* found = iter.StartAtPoint(world, kCurrentKinds)) {
            return found;
        }
    }
    Layer* multi = layers->GetLayer(PcbLayerMgr::kMultiLayer);
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return nullptr;
    }
    const int64_t reach = MilsToUnits(kMultiLayerReachMils);
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // The sums are made in 64 bits and clamped, as a point near the end of the 32-bit range would
    // otherwise wrap and turn the square inside out. The corners are given low x, low y, high x,
    // high y.
    const AppRect square(AppRect::kCorners, clamp(world.x - reach), clamp(world.y - reach),
                         clamp(world.x + reach), clamp(world.y + reach));
    const bool topLayer = OneOf(currentNumber, std::begin(kTopSideLayers), std::end(kTopSideLayers));
    const bool bottomLayer =
        OneOf(currentNumber, std::begin(kBottomSideLayers), std::end(kBottomSideLayers));
    DrawObj* lastPattern = nullptr;
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = iter.StartHitTest(square); obj != nullptr; obj = iter.Next()) {
        switch (obj->GetKind()) {
            case ObjKind::kFromTo:
                // A hidden connection is skipped and the search goes on to the next object under
                // the square.
                if (obj->IsVisible() != 0) {
                    return obj;
                }
                break;
            case ObjKind::kPad:
            case ObjKind::kVia:
                return obj;
            case ObjKind::kPattern: {
                lastPattern = obj;
                const auto* pattern = static_cast<const Pattern*>(obj);
                // Both low bits clear means the component is on the top side.
                const bool onTop = (pattern->GetFlipped() & 3) == 0;
                // With layer 1 current, an unflipped component is searched for the pad that
                // contains the exact point, not just the square. With layer 2 current, or when no
                // pad is hit, the component itself is the answer.
                if ((topLayer && onTop) || (bottomLayer && !onTop)) {
                    for (PadVia* pad : pattern->Pads()) {
                        if (pad != nullptr && pad->ContainsPoint(world)) {
                            return pad;
                        }
                    }
                }
                return obj;
            }
            default:
                break;
        }
    }
    return lastPattern;
}

// An empty string means the object has no tip text. Lines and arcs are cast with a check, so an
// object that reports the kind without being of the class also gives an empty text.
std::string Brasca::GetTipText(const DrawObj& object) const {
    switch (object.GetKind()) {
        case ObjKind::kPad:
            return PadTip(static_cast<const PadVia&>(object));
        case ObjKind::kVia:
            return NetClause(object);
        case ObjKind::kLine:
            if (const auto* line = dynamic_cast<const Line*>(&object)) {
                return StrokeTip(object, line->GetWidth());
            }
            return {};
        case ObjKind::kArc:
            if (const auto* arc = dynamic_cast<const MorvelArc*>(&object)) {
                return StrokeTip(object, arc->GetWidth());
            }
            return {};
        case ObjKind::kFromTo:
            return ConnectionTip(object);
        case ObjKind::kPattern:
            return PatternTip(static_cast<const Pattern&>(object));
        default:
            return {};
    }
}

void Brasca::CreateTip() {
    tip_ = std::make_unique<plat::ToolTipControl>();
    tip_->SetDelays(kTipInitialDelay, kTipAutoPop);
    // The control asks for the text through this callback, so the text is worked out on request
    // and not on every mouse move. False means there is none to give.
    tip_->SetTextRequest([this](const plat::Window&, std::string& text) {
        if (!OnToolTipNeedText()) {
            return false;
        }
        text = tipText_;
        return true;
    });
    tip_->AddTool(*this);
    // Active only while the mouse is over an object.
    tip_->Activate(false);
}

// The cast gives null both for a missing display manager and for one of another kind, and tips are
// then off.
bool Brasca::TipsWanted() const {
    const auto* display = dynamic_cast<const PcbDisplayMgr*>(TheDisplayMgr);
    return display != nullptr && display->ShowsObjectTips();
}

// Can be called before CreateTip, since the control is checked. Forgetting the object makes the
// next move over it count as a new one.
void Brasca::HideTip() {
    tipObject_ = nullptr;
    if (tip_ != nullptr) {
        tip_->Activate(false);
    }
}

void Brasca::TipMouseMove(int32_t x, int32_t y) {
    if (tip_ == nullptr) {
        return;
    }
    if (!TipsWanted()) {
        HideTip();
        return;
    }
    const Design* design = GetDesign();
    Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr;
    // An active tool has the mouse to itself, so tips stay hidden until it ends.
    if (tool != nullptr && tool->IsActive()) {
        HideTip();
        return;
    }
    AppPoint world(x, y);
    if (GetPort() == nullptr || !GetPort()->DeviceToWorld(world)) {
        return;
    }
    DrawObj* found = FindTipObject(world);
    // Moving straight from one object to another switches the tip off and then on again, so the
    // control does not go on with the text of the old object. Moving within the same object leaves
    // it up.
    if (found == nullptr || found != tipObject_) {
        HideTip();
    }
    if (found != nullptr) {
        tip_->Activate(true);
        tipObject_ = found;
    }
}

// Searches afresh at the present mouse position and does not rely on the object of the last move,
// as the mouse or the board may have changed since then.
bool Brasca::OnToolTipNeedText() {
    const plat::Point client = MouseClientPosition();
    const plat::Rect area = ClientRect();
    // The right and bottom edges lie outside the client area, whereas the workspace test further
    // down counts its edges as inside.
    if (client.x < area.left || client.x >= area.right || client.y < area.top ||
        client.y >= area.bottom || GetPort() == nullptr) {
        return false;
    }
    AppPoint world(client.x, client.y);
    PcbLayerMgr* layers = Layers();
    if (!GetPort()->DeviceToWorld(world) || layers == nullptr || !TipsWanted()) {
        return false;
    }
    const AppRect& space = layers->GetWorkspace();
    if (world.x < space.left || world.x > space.right || world.y < space.bottom ||
        world.y > space.top) {
        return false;
    }
    // Stored even when null, so the next mouse move compares against what was found here.
    tipObject_ = FindTipObject(world);
    if (tipObject_ == nullptr) {
        return false;
    }
    tipText_ = GetTipText(*tipObject_);
    return true;
}

void Brasca::MapTipMessages() {
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
        HideTip();
        return OnKeyDown(static_cast<uint32_t>(m.first), 1, 0);
    });
    MapMessage(plat::kMsgMouseWheel, [this](const plat::Message& m) {
        // Under the wait cursor the wheel message is swallowed: nothing scrolls and the tip is
        // left alone.
        if (GetCursorShape() == kCursorShapeWait) {
            return int64_t{0};
        }
        HideTip();
        // The low word is passed on as it is and the high word is the signed wheel step, so the
        // cast to 16 bits matters: 0xFF88 becomes -120, where without it the step would be 65416.
        OnMouseWheel(m.first & 0xFFFF, static_cast<int16_t>((m.first >> 16) & 0xFFFF));
        return int64_t{0};
    });
}
