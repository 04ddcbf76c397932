// The port among the other objects: moves, turns and mirrors with the netlist manager's
// follow-ups for its pins, placing and dragging, copies with the paste net, the text style
// check, its text form, the context menu and the properties.
#define ZASSERT_SOURCE "Sch/SchPort"

#include <new>
#include <string>
#include <vector>

#include "Sch/dialogs/PortPsht.h"
#include "Sch/objects/Prototype.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/nets/Net.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The words of styles 1 to 24 follow one another, so style 1 writes 10534 and style 24 writes
// 10557; WriteAscii relies on that run having no gaps.
constexpr uint32_t kFirstStyleWord = 10534;
// Counts the terminator: Duplicate keeps at most 31 characters of the paste net's name.
constexpr int32_t kPasteNameSize = 32;
constexpr size_t kTextNameSize = 60;

enum class Turn { kAngle, kQuarter, kMirror };

}  // namespace

// --- moves and turns ---

bool SchPort::Translate(const AppPoint& offset, int32_t flag) {
    // Children hold absolute coordinates, so each one moves as well as the location. UpdateBounds
    // comes last because the bounds are the union of the children's.
    ForEachChild([&](DrawObj& child) { child.Translate(offset, flag); });
    location.Sum(offset, location);
    UpdateBounds();
    return true;
}

// The difference is taken in 64 bits because two 32-bit coordinates can lie further apart than 32
// bits hold: from -2000000000 to 2000000000 is 4000000000, which Clamp32 brings back into range.
void SchPort::MoveLocationTo(const AppPoint& point) {
    Translate(AppPoint(Clamp32(int64_t{point.x} - location.x),
                       Clamp32(int64_t{point.y} - location.y)),
              0);
}

// Angles are in tenths of a degree, 0 to 3599. Without a centre the port turns about its own
// location, which then stays put. The children are turned as they stand rather than rebuilt, so
// location and rotation must be updated here to keep matching them.
bool SchPort::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    ZASSERT(angle >= 0 && angle <= 3599);
    ZASSERT(rotation >= 0 && rotation <= 3599);
    const AppPoint about = centre != nullptr ? *centre : location;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (PortPin* pin : {firstPin.get(), secondPin.get()}) {
        if (pin != nullptr) {
            pin->Rotate(angle, &about, flag);
            // The netlist manager is told after the pin has turned, with the same angle and
            // centre, and not at all for a pin without a net.
            if (pin->GetNetIndex() > 0) {
                nets.OnPinRotated(pin, angle, about);
            }
        }
    }
    for (const auto& segment : outline) {
        segment->Rotate(angle, &about, flag);
    }
    if (nameText != nullptr) {
        nameText->Rotate(angle, &about, flag);
    }
    if (centre != nullptr) {
        location.Rotate(angle, *centre);
    }
    UpdateBounds();
    // On a mirrored port the stored rotation runs the other way: from 300, a turn by 900 gives 300
    // + 2700 = 3000, where an unmirrored port gets 1200. The outer modulo keeps the result within
    // 0 to 3599, also when flipped with angle 0, where turn is 3600.
    const int64_t turn = flipped != 0 ? 3600 - int64_t{angle} : angle;
    rotation = static_cast<int32_t>((((rotation + turn) % 3600) + 3600) % 3600);
    return true;
}

// Works as Rotate does with an angle of 900, but through the children's own quarter turn and a
// separate netlist call.
bool SchPort::Rotate90(const AppPoint* centre, int32_t flag) {
    const AppPoint about = centre != nullptr ? *centre : location;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (PortPin* pin : {firstPin.get(), secondPin.get()}) {
        if (pin != nullptr) {
            pin->Rotate90(&about, flag);
            if (pin->GetNetIndex() > 0) {
                nets.OnPinRotated90(pin, about);
            }
        }
    }
    for (const auto& segment : outline) {
        segment->Rotate90(&about, flag);
    }
    if (nameText != nullptr) {
        nameText->Rotate90(&about, flag);
    }
    if (centre != nullptr) {
        location.Rotate(900, *centre);
    }
    UpdateBounds();
    // 2700 is the quarter turn backwards for a mirrored port. The modulo wraps a full circle: 2700
    // + 900 becomes 0.
    rotation = (rotation + (flipped != 0 ? 2700 : 900)) % 3600;
    return true;
}

// Mirrors the children in place and toggles the flag; rotation keeps its value. From then on
// Rotate and Rotate90 count backwards, until a second Flip clears the flag again.
bool SchPort::Flip(const AppPoint* centre, int32_t flag) {
    const AppPoint about = centre != nullptr ? *centre : location;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (PortPin* pin : {firstPin.get(), secondPin.get()}) {
        if (pin != nullptr) {
            pin->Flip(&about, flag);
            if (pin->GetNetIndex() > 0) {
                nets.OnPinMirrored(pin, about);
            }
        }
    }
    for (const auto& segment : outline) {
        segment->Flip(&about, flag);
    }
    if (nameText != nullptr) {
        nameText->Flip(&about, flag);
    }
    if (centre != nullptr) {
        location.MirrorAboutX(*centre);
    }
    UpdateBounds();
    flipped = flipped == 0 ? 1 : 0;
    return true;
}

// --- placing and dragging ---

bool SchPort::BeginDrag(const AppPoint& point) {
    // Set before the first Draw, as is the children's highlight, so the port is already in its
    // dragging state when it is drawn.
    dragging = 1;
    MoveLocationTo(point);
    SetChildrenHighlighted(true);
    Draw(0, 0);
    return true;
}

bool SchPort::DragTo(const AppPoint& point) {
    // Erase has to come before the move, while the port still has the coordinates it was drawn
    // with; afterwards the old image could no longer be found.
    Erase();
    MoveLocationTo(point);
    Draw(0, 0);
    return true;
}

// Erases the drag image and takes the final place, but does not draw the port there.
bool SchPort::EndDrag(const AppPoint& point) {
    Erase();
    MoveLocationTo(point);
    dragging = 0;
    SetChildrenHighlighted(false);
    return true;
}

bool SchPort::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    dragging = 1;
    // The area handed to the children covers the whole port plus the caller's rectangle, not just
    // the one child. It is a local, valid only during these calls.
    AppRect clip = bounds;
    if (rect != nullptr) {
        clip.Union(*rect);
    }
    ForEachChild([&](DrawObj& child) { child.BeginMove(point, offset, &clip); });
    return true;
}

// Step 0 moves on, 1 ends, 2 aborts.
bool SchPort::DragStep(int32_t step, const AppPoint& point, const AppPoint& offset,
                       const AppRect* rect) {
    // Taken before the children move, so the area still covers the place the port is leaving.
    AppRect clip = bounds;
    if (rect != nullptr) {
        clip.Union(*rect);
    }
    ForEachChild([&](DrawObj& child) {
        if (step == 0) {
            child.MoveBy(point, offset, &clip);
        } else if (step == 1) {
            child.EndMove(point, offset, &clip);
        } else {
            child.CompleteMove(point, offset, &clip);
        }
    });
    // Each step adds its offset, whichever of the three it is, so offsets count from the previous
    // step and not from the start: steps of (100, 0) and (50, 0) shift the location by (150, 0).
    // BeginMove leaves the location alone.
    location.Sum(offset, location);
    UpdateBounds();
    if (step != 0) {
        dragging = 0;
    }
    return true;
}

bool SchPort::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return DragStep(0, point, offset, rect);
}

bool SchPort::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return DragStep(1, point, offset, rect);
}

bool SchPort::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return DragStep(2, point, offset, rect);
}

// --- text styles ---

bool SchPort::UsesStyle(const StyleObj* textStyleObj) const {
    // The name text is the one child asked, so a port without it uses no style.
    return nameText != nullptr && nameText->UsesStyle(textStyleObj);
}

void SchPort::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (newStyle == nullptr || newStyle->GetKind() != ObjKind::kTextStyle) {
        ZASSERT_FAILED();
        return;
    }
    if (nameText != nullptr && nameText->UsesStyle(oldStyle)) {
        nameText->SetStyleIndex(newStyle->GetIndex());
        // textStyle has to follow the name text's index, because Clone constructs the copy from
        // textStyle.
        textStyle = newStyle->GetIndex();
    }
}

bool SchPort::FitsWithStyle(const StyleObj* textStyleObj) const {
    if (textStyleObj == nullptr || textStyleObj->GetKind() != ObjKind::kTextStyle) {
        ZASSERT_FAILED();
        return false;
    }
    // A port whose name has another style is not affected by this one, so it fits without a trial.
    if (nameText == nullptr || textStyleObj->GetIndex() != nameText->GetStyleIndex()) {
        return true;
    }
    // The rebuild happens on a throwaway copy, so this port, its pins and its net stay untouched.
    // Failing to make or rebuild the copy counts as not fitting.
    std::unique_ptr<SchPort> trial(static_cast<SchPort*>(Clone()));
    if (trial == nullptr || !trial->SetNetAndStyle(trial->netIndex, textStyleObj->GetIndex())) {
        return false;
    }
    const AppRect sheet = GetSchSheetHooks().DrawingArea();
    const AppRect& box = trial->GetBounds();
    // On or beyond an edge of the sheet refuses.
    return sheet.left < box.left && sheet.bottom < box.bottom && box.right < sheet.right &&
           box.top < sheet.top;
}

// --- copies ---

DrawObj* SchPort::Clone() const {
    // The constructor makes no children; CopyTo brings over the rest. The caller owns the copy,
    // and gets null when memory runs out.
    auto* copy = new (std::nothrow) SchPort(netIndex, style, textStyle, pinLength);
    if (copy != nullptr) {
        CopyTo(*copy);
    }
    return copy;
}

// Clones the port and, when a paste net name is set, puts the copy on that net, adding the net
// first if no net has the name. An empty name leaves the copy on this port's net.
DrawObj* SchPort::Duplicate() const {
    auto* copy = static_cast<SchPort*>(Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    const std::string paste = GetSchToolHooks().GetPasteNetName().substr(0, kPasteNameSize - 1);
    if (!paste.empty()) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        int32_t id = nets.FindNetByName(paste.c_str());
        if (id == 0) {
            // No free id, or a refused net: the copy keeps its net.
            const int32_t fresh = nets.FindFreeNetIndex();
            if (fresh != 0 && nets.AddNet(fresh, paste.c_str()) != nullptr) {
                nets.LogNetAdd(fresh, false, copy);
                id = fresh;
            }
        }
        if (id != 0) {
            // The -1 keeps the copy's text style while the new net's name is built in.
            copy->SetNetAndStyle(id, -1);
        }
    }
    // The netlist manager gives the pins their net when the copy joins the design.
    for (PortPin* pin : {copy->firstPin.get(), copy->secondPin.get()}) {
        if (pin != nullptr) {
            pin->SetNetIndex(0);
        }
    }
    return copy;
}

// --- the text form ---

bool SchPort::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    // A failed write ends the method at once with false, and what was written before it stays in
    // the output.
    if (!key(10532) || !location.Report(writer, origin) || !key(10533)) {
        return false;
    }
    if (style >= 1 && style <= kStyleCount) {
        if (!key(kFirstStyleWord + static_cast<uint32_t>(style - 1))) {
            return false;
        }
    } else {
        ZASSERT_FAILED();
    }
    if (!writer->WriteText(") ")) {
        return false;
    }
    // Long pins are the default and go unwritten; the same holds below for no net, no rotation and
    // no mirroring.
    if (pinLength != kLongPins && (!key(10257) || !key(10558) || !writer->WriteText(") "))) {
        return false;
    }
    if (netIndex != 0) {
        std::string name;
        if (!GetSchNetlistHooks().GetNetName(netIndex, name)) {
            return false;
        }
        char escaped[kTextNameSize];
        // The net goes out by name, not index, cut to 59 characters before escaping.
        EscapeString(name.substr(0, kTextNameSize - 1).c_str(), escaped, sizeof escaped);
        if (!key(10191) || !writer->WriteText("\"") || !writer->WriteText(escaped) ||
            !writer->WriteText("\") ")) {
            return false;
        }
    }
    // Tenths become degrees, so 900 is written as 90.0; the format string also closes the bracket.
    if (rotation != 0 &&
        (!key(10276) || !ReportDouble(writer, "%.1lf) ", rotation / 10.0))) {
        return false;
    }
    if (flipped != 0 && (!key(10158) || !key(10474) || !writer->WriteText(") "))) {
        return false;
    }
    return writer->WriteText(")\n");
}

// --- menu and properties ---

APopupMenu* SchPort::GetPopupMenu() {
    // The zero ends the list.
    static const uint32_t kItems[] = {2163, 2043, 2356, 2042, 2041, 2044, 2045, 2196, 2197, 0};
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kItems) : nullptr;
}

// Takes over what the prototype specifies. Values that mean "leave as it is" are a net of 0 or
// below, kStyleMixed, and -1 for either coordinate, which is how EditProperties marks fields that
// differ within a selection.
bool SchPort::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPort) {
        return false;
    }
    const auto& t = *static_cast<const SchPort*>(prototype);
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // Kept for ReconnectAt, which needs the net the port had before netIndex changes.
    const int32_t entryNet = netIndex;
    const int32_t wanted = t.netIndex;
    const bool netChanged = wanted > 0 && wanted != netIndex;
    if (netChanged) {
        // A net unknown to the netlist is created under the prototype's index, named by its name
        // text. If that is refused, the port is still unchanged when false is returned.
        if (nets.FindNet(wanted) == nullptr) {
            const std::string name =
                t.nameText != nullptr ? t.nameText->GetTextString() : std::string();
            ZASSERT(!name.empty());
            if (nets.AddNet(wanted, name.c_str()) == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            nets.LogNetAdd(wanted, false, this);
        } else if (!nets.IsPowerNet(wanted)) {
            nets.CheckNetSplit(wanted, false);
        }
        SetNetAll(wanted);
    }
    PortPin* noted = secondPin != nullptr ? secondPin.get() : firstPin.get();
    // Copied as a point, not held as a pin, because the rebuilds below replace the pins. A double
    // port uses its second pin, and a port without pins its location.
    const AppPoint reconnect = noted != nullptr ? noted->FreeEnd() : location;
    if (netChanged) {
        SetNetAndStyle(wanted, -1);
        // Repeated after the rebuild, since the pins that received the net in the first call are
        // gone.
        SetNetAll(wanted);
    }
    // Pin length travels with the style: a mixed prototype leaves both alone, even if its pin
    // length differs.
    if (t.style != kStyleMixed && (t.style != style || t.pinLength != pinLength)) {
        style = t.style;
        pinLength = t.pinLength;
        SetNetAndStyle(netIndex, -1);
    }
    // Runs after the rebuilds, when the final pins exist, but before the move, while the port
    // still stands where the noted point was taken.
    nets.ReconnectAt(reconnect, this, entryNet);
    if (t.location.x != -1 || t.location.y != -1) {
        // Each axis is judged alone: a prototype at (-1, 500000) moves a port at (100, 200000) by
        // (0, 300000).
        const int64_t dx = t.location.x != -1 ? int64_t{t.location.x} - location.x : 0;
        const int64_t dy = t.location.y != -1 ? int64_t{t.location.y} - location.y : 0;
        Translate(AppPoint(Clamp32(dx), Clamp32(dy)), 0);
    }
    return true;
}

namespace {

// The viewer's port sheet only shows: it comes back confirmed only when it was.
bool RunPortSheet(SchPort* prototype, bool editSelection) {
    PortPsht sheet(nullptr, prototype, editSelection);
    return sheet.RunModal() == 1;
}

}  // namespace

// With several objects, returns a new prototype merged from the selection, owned by the caller, or
// null if the sheet is not confirmed or an object is no port. Otherwise returns the environment's
// prototype, whatever the sheet's outcome.
DrawObj* SchPort::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    SchToolHooks& tools = GetSchToolHooks();
    if (several) {
        std::vector<DrawObj*> list;
        tools.GetSelection(list);
        if (list.empty() || list.front() == nullptr || list.front()->GetKind() != ObjKind::kPort) {
            return nullptr;
        }
        auto* t = static_cast<SchPort*>(list.front()->Clone());
        if (t == nullptr) {
            return nullptr;
        }
        for (DrawObj* obj : list) {
            if (obj == nullptr || obj->GetKind() != ObjKind::kPort) {
                delete t;
                return nullptr;
            }
            const auto& p = *static_cast<const SchPort*>(obj);
            // Once a field is marked as differing it stays so, because later ports are compared
            // with the mark itself: x values 100, 300, 100 give 100, then -1, then -1 again.
            if (p.netIndex != t->netIndex) {
                t->SetNetIndex(-1);
            }
            if (p.style != t->style || p.pinLength != t->pinLength) {
                t->style = kStyleMixed;
            }
            t->SetLocation(p.location.x != t->location.x ? -1 : t->location.x,
                           p.location.y != t->location.y ? -1 : t->location.y);
        }
        if (!RunPortSheet(t, true)) {
            delete t;
            return nullptr;
        }
        return t;
    }
    // The defaults of new ports: any style and any net until the sheet sets them.
    auto* prototype = static_cast<SchPort*>(
        EnvironmentPrototype(ObjKind::kPort, []() -> DrawObj* {
            // Built with style 1 because kStyleMixed stands for no outline; the "any" marks for
            // style and net are set after the children exist.
            auto* port = new (std::nothrow) SchPort(0, 1, -1, kLongPins);
            if (port != nullptr) {
                port->UpdateNameText("", -1);
                port->style = kStyleMixed;
                port->SetNetIndex(-1);
            }
            return port;
        }));
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPort) {
        // Fires for an object of the wrong kind; a missing prototype returns null quietly.
        ZASSERT(prototype == nullptr);
        return nullptr;
    }
    RunPortSheet(prototype, false);
    return prototype;
}
