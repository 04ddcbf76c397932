// The schematic view's information tip: the object under the mouse on the current sheet and the
// text that names it, its net or its component.
#define ZASSERT_SOURCE "Sch/Selvane"

#include <algorithm>
#include <cstring>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/Selvane.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "platform/framework/Message.h"
#include "platform/framework/ToolTipControl.h"

namespace {

constexpr uint32_t kTipComponentType = 14433;
constexpr uint32_t kTipValue = 14434;
constexpr uint32_t kTipPowerNet = 14435;
constexpr uint32_t kTipSignalNet = 14436;
constexpr uint32_t kTipNet = 14437;
constexpr uint32_t kTipWireOfNet = 14438;
constexpr uint32_t kTipWire = 14439;
constexpr uint32_t kTipNoNet = 14440;
constexpr uint32_t kTipFreePin = 14442;
constexpr uint32_t kTipPinLabel = 14443;
constexpr uint32_t kTipBusNamed = 14444;
constexpr uint32_t kTipBus = 14445;
constexpr uint32_t kTipNoWidth = 14446;
constexpr uint32_t kTipLine = 14447;
// The pixels the search square spans around the point.
constexpr int32_t kSearchPixels = 10;
// Longest designations the tips show.
constexpr size_t kMaxSymbolDesignation = 31;
// This limit covers the symbol's designation, the dash and the pin's designator together.
constexpr size_t kMaxPinDesignation = 21;
// The tip's timing, in milliseconds.
constexpr int32_t kTipInitialDelay = 200;
constexpr int32_t kTipAutoPop = 32767;

std::string Res(uint32_t id) {
    return LoadResString(id);
}

// Callers pass an index of at least 1; throughout these tips a lower one means no net.
std::string NetName(int32_t netId) {
    std::string name;
    GetSchNetlistHooks().GetNetName(netId, name);
    return name;
}

// A line or an arc: its width, and its net when it has one.
std::string StrokeTip(int32_t width, int32_t netId) {
    char text[64] = {};
    const std::string shown = UnitsToText(width, text, sizeof text, ConfiguredDisplayUnit(), true)
                                  ? std::string(text)
                                  : Res(kTipNoWidth);
    std::string tip = Res(kTipLine) + " " + shown + ", ";
    if (netId < 1) {
        return tip + Res(kTipNoNet);
    }
    return tip + Res(kTipNet) + " " + NetName(netId);
}

// The symbol's reference without its part suffix, then ":" and the part in the component's own
// numbering when the component has several parts.
std::string SymbolDesignation(const Symbol& symbol, const CmpInst* component) {
    char name[Symbol::kMaxSymbolName + 16] = {};
    symbol.GetName(name, sizeof name, 1);
    std::string base;
    // A result of 0 is taken as a name without a part suffix, and the whole name then serves as
    // the base.
    if (SplitPartRef(name, &base) == 0) {
        base = name;
    }
    std::string designation = base;
    // Base U3 with part 2 of a four-part component gets a part suffix, while a single-part
    // component, or none, leaves plain U3.
    if (component != nullptr && component->GetPartCount() > 1 && symbol.GetPartNumber() > 0) {
        designation = MakePartRef(base.c_str(), symbol.GetPartNumber(), component->alphanumeric);
    }
    return designation.substr(0, kMaxSymbolDesignation);
}

std::string SymbolTip(const Symbol& symbol) {
    const CmpInst* component = symbol.GetComponent();
    const std::string name = SymbolDesignation(symbol, component);
    // A symbol whose component has gone is named and nothing more is read.
    if (component == nullptr) {
        return name;
    }
    // The extra byte holds the terminator. The value joins the tip only if GetValueText sets the
    // flag, which starts out false.
    char value[CmpInst::kMaxValueText + 1] = {};
    bool hasValue = false;
    component->GetValueText(value, sizeof value, &hasValue);
    std::string tip =
        name + ", " + Res(kTipComponentType) + " " + component->GetOriginalNameString();
    if (hasValue) {
        tip += ", " + Res(kTipValue) + " " + value;
    }
    return tip;
}

// A pin of a symbol is named by symbol and designator: U3 and 7 give U3-7. A pin without an owner
// goes by its component name string, or by the free pin text when that is empty.
std::string PinTip(const Pin& pin) {
    std::string designation;
    if (const Symbol* symbol = pin.GetOwner()) {
        designation = SymbolDesignation(*symbol, symbol->GetComponent()) + "-" +
                      pin.GetDesignatorString();
        designation = designation.substr(0, kMaxPinDesignation);
    } else {
        designation = pin.GetComponentNameString();
        if (designation.empty()) {
            designation = Res(kTipFreePin);
        }
    }
    // A net outranks a label: the label is looked at only for a pin without a net.
    if (pin.GetNetIndex() >= 1) {
        return designation + ", " + Res(kTipNet) + " " + NetName(pin.GetNetIndex());
    }
    const std::string label = pin.GetComponentNameString();
    if (!label.empty()) {
        return designation + ", " + Res(kTipPinLabel) + " " + label;
    }
    return designation + ", " + Res(kTipNoNet);
}

// With a net, the tip begins with the power or signal wording and the net's name; without one it
// says only that this is a wire with no net.
std::string WireTip(const Wire& wire) {
    const int32_t netId = wire.GetNetIndex();
    if (netId < 1) {
        return Res(kTipWire) + ", " + Res(kTipNoNet);
    }
    const uint32_t kindText =
        GetSchNetlistHooks().IsPowerNet(netId) ? kTipPowerNet : kTipSignalNet;
    return Res(kindText) + " " + NetName(netId) + ", " + Res(kTipNet) + " " + Res(kTipWireOfNet);
}

std::string BusTip(const Wire& bus) {
    std::string name;
    if (bus.GetNetIndex() >= 1) {
        GetSchNetlistHooks().GetBusNetName(bus.GetNetIndex(), name);
    }
    // The name is empty either because the bus has no net index or because the lookup gave none;
    // both fall back to the plain bus text.
    if (name.empty()) {
        return Res(kTipBus);
    }
    return Res(kTipBusNamed) + " " + name;
}

}  // namespace

std::string Selvane::BuildTipText(const DrawObj& object) const {
    switch (object.GetKind()) {
        case ObjKind::kLine:
            // Lines and arcs are checked by a dynamic cast, and one that fails gives an empty
            // text. The kinds further down are cast on the strength of their kind alone, so the
            // kind must match the class. A bus is a Wire object too.
            if (const auto* line = dynamic_cast<const Line*>(&object)) {
                return StrokeTip(line->GetWidth(), object.GetNetIndex());
            }
            return std::string();
        case ObjKind::kArc:
            if (const auto* arc = dynamic_cast<const MorvelArc*>(&object)) {
                return StrokeTip(arc->GetWidth(), object.GetNetIndex());
            }
            return std::string();
        case ObjKind::kSymbol:
            return SymbolTip(static_cast<const Symbol&>(object));
        case ObjKind::kPin:
            return PinTip(static_cast<const Pin&>(object));
        case ObjKind::kWire:
            return WireTip(static_cast<const Wire&>(object));
        case ObjKind::kBus:
            return BusTip(static_cast<const Wire&>(object));
        default:
            return std::string();
    }
}

DrawObj* Selvane::FindObjectAt(const AppPoint& world) const {
    SchDesign* design = GetSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    if (sheet == nullptr || sheet->GetLocator() == nullptr || GetPort() == nullptr) {
        return nullptr;
    }
    // LengthToWorldX converts the length in place. If 10 pixels become 254 units, half is 127, and
    // a point at 1000,500 searches 873 to 1127 by 373 to 627. When the conversion fails or gives
    // less than 1, the span is 1, half is 0 and the square shrinks to the point.
    int32_t span = kSearchPixels;
    if (!GetPort()->LengthToWorldX(span) || span < 1) {
        span = 1;
    }
    // The sums are made in 64 bits because a point near the end of the 32-bit range would
    // overflow. An x of 2147483600 plus 127 is clamped to 2147483647.
    const int64_t half = span / 2;
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const AppRect square(AppRect::kCorners, clamp(world.x - half), clamp(world.y - half),
                         clamp(world.x + half), clamp(world.y + half));
    LocIter iter(sheet->GetLocator());
    for (DrawObj* obj = iter.StartHitTest(square); obj != nullptr; obj = iter.Next()) {
        switch (obj->GetKind()) {
            // A symbol that is hit is not itself the answer. Its pins are tried before its
            // graphics, so a pin wins over an outline it touches. If no member meets the square
            // the walk goes on, and a wire lying in the symbol's empty part is still found.
            case ObjKind::kSymbol: {
                const auto* symbol = static_cast<const Symbol*>(obj);
                for (Pin* pin : symbol->Pins()) {
                    if (pin != nullptr && pin->HitTestRect(square)) {
                        return pin;
                    }
                }
                for (DrawObj* member : symbol->Graphics()) {
                    if (member != nullptr && member->HitTestRect(square)) {
                        return member;
                    }
                }
                break;
            }
            case ObjKind::kPin:
            case ObjKind::kWire:
            case ObjKind::kBus:
                return obj;
            // Other kinds that lie directly on the sheet, such as a line outside any symbol, are
            // passed over.
            default:
                break;
        }
    }
    return nullptr;
}

void Selvane::MapTipMessages() {
    // The tip's state is brought up to date first, then the move goes on to the view's ordinary
    // handling, which must still see every one.
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) {
        TipMouseMove(plat::PointX(m.second), plat::PointY(m.second));
        OnMouseMove(m.first, plat::PointX(m.second), plat::PointY(m.second));
        return int64_t{0};
    });
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
        HideTip();
        return OnKeyDown(static_cast<uint32_t>(m.first), 1, 0);
    });
    MapMessage(plat::kMsgMouseWheel, [this](const plat::Message& m) {
        HideTip();
        // The upper half of the word is signed, so the cast turns 0xFF88 into -120. Without it,
        // turning the wheel the other way would arrive as a large positive step.
        OnMouseWheel(m.first & 0xFFFF, static_cast<int16_t>((m.first >> 16) & 0xFFFF));
        return int64_t{0};
    });
}

void Selvane::CreateTip() {
    tip_ = std::make_unique<plat::ToolTipControl>();
    tip_->SetDelays(kTipInitialDelay, kTipAutoPop);
    // The text is built only when the control asks for it, not on each mouse move. The callback
    // captures this view, which owns the control through tip_.
    tip_->SetTextRequest([this](const plat::Window&, std::string& text) {
        if (!RequestTipText()) {
            return false;
        }
        text = tipText_;
        return true;
    });
    tip_->AddTool(*this);
    // The control starts inactive; TipMouseMove switches it on once an object is under the mouse.
    tip_->Activate(false);
}

// The object is forgotten even when no control exists yet. The last text stays readable through
// GetTipText.
void Selvane::HideTip() {
    tipActive_ = false;
    tipObject_ = nullptr;
    if (tip_ != nullptr) {
        tip_->Activate(false);
    }
}

bool Selvane::TipsWanted() const {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr && display->objectTips != 0;
}

void Selvane::TipMouseMove(int32_t x, int32_t y) {
    const Design* design = GetDesign();
    Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr;
    // A tool at work keeps the tip away, as does the display option when it is off.
    if (!TipsWanted() || (tool != nullptr && tool->IsActive())) {
        HideTip();
        return;
    }
    AppPoint world(x, y);
    // The point is converted in place. If that fails, the tip stays as it was.
    if (GetPort() == nullptr || !GetPort()->DeviceToWorld(world)) {
        return;
    }
    DrawObj* found = FindObjectAt(world);
    // A change of object goes through HideTip before the tip is activated again: from a wire to a
    // pin it is switched off and on, and from a wire to blank paper only off. Moving along the
    // same object leaves it standing.
    if (found == nullptr || found != tipObject_) {
        HideTip();
    }
    if (found != nullptr) {
        tipActive_ = true;
        tipObject_ = found;
        if (tip_ != nullptr) {
            tip_->Activate(true);
        }
    }
}

// The request can come some time after the move that activated the tip, so the mouse position, the
// option and the object are all taken afresh instead of relying on tipObject_.
bool Selvane::RequestTipText() {
    const SchDesign* design = GetSchDesign();
    const SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr || GetPort() == nullptr || !TipsWanted()) {
        return false;
    }
    const plat::Point client = MouseClientPosition();
    const plat::Rect area = ClientRect();
    // The right and bottom edges are outside the client area: with a width of 800, x runs from 0
    // to 799. The workspace test below includes all four of its edges.
    if (client.x < area.left || client.x >= area.right || client.y < area.top ||
        client.y >= area.bottom) {
        return false;
    }
    AppPoint world(client.x, client.y);
    if (!GetPort()->DeviceToWorld(world)) {
        return false;
    }
    const AppRect& space = sheets->GetWorkspace();
    if (world.x < space.left || world.x > space.right || world.y < space.bottom ||
        world.y > space.top) {
        return false;
    }
    // From here the tip object follows the new search, even to null; the earlier refusals leave it
    // and the text untouched.
    tipObject_ = FindObjectAt(world);
    if (tipObject_ == nullptr) {
        return false;
    }
    // The text may be empty for a symbol member of a kind that has no description, and the request
    // still succeeds.
    tipText_ = BuildTipText(*tipObject_);
    return true;
}
