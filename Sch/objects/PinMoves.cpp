// The pin's placing, dragging and transforms with the notes they give the netlist manager, its
// net membership, the pins a component shares across its parts, its menu and its dialog.
#include <new>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Prototype.h"
#include "Sch/objects/SchDrag.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/DrawObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// CollectCommonPinCopies gives up on a component with more parts than this, which bounds the size
// of its part table.
constexpr int32_t kMovesMaxPart = 5000;
constexpr uint32_t kModifyPinCommand = 7601;

}  // namespace

// The netlist manager is told about moves only for pins that pass this test. A net index alone is
// not enough: the pin must also belong to a symbol whose component id is positive.
bool Pin::IsNetNode() const {
    return netIndex != 0 && owner != nullptr && owner->GetComponentId() > 0;
}

// --- placing ---

bool Pin::BeginDrag(const AppPoint& point) {
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool Pin::DragTo(const AppPoint& point) {
    ZASSERT(IsDragging());
    // The old outline must go before the pin moves, since the exclusive-or drawing only cancels at
    // the place where it was made.
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    Draw(0, 0);
    return true;
}

// Erase has to run while the pin still counts as dragged, or it would paint with the background
// colour instead of undoing the outline. The pin is not drawn again here.
bool Pin::EndDrag(const AppPoint& point) {
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    SetDragging(false);
    return true;
}

// --- dragging with connections ---

bool Pin::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(!IsDragging());
    designator->BeginMove(point, offset, rect);
    name->BeginMove(point, offset, rect);
    dragging = 1;
    const SchDragContext& drag = GetSchDrag();
    if (drag.notify != 0 && IsNetNode()) {
        GetSchNetlistHooks().NodeDragBegin(this, drag.notify, drag.mode);
    }
    return true;
}

bool Pin::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(IsDragging());
    designator->MoveBy(point, offset, rect);
    name->MoveBy(point, offset, rect);
    origin.Sum(offset, origin);
    // A shift keeps the shape, so the bounds are moved along instead of being worked out again at
    // every step. FinishMove recomputes them in full.
    bounds.left += offset.x;
    bounds.right += offset.x;
    bounds.bottom += offset.y;
    bounds.top += offset.y;
    if (IsNetNode()) {
        GetSchNetlistHooks().NodeDragStep(this, GetSchDrag().mode, offset);
    }
    return true;
}

bool Pin::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return FinishMove(false, point, offset, rect);
}

// In spite of its name this is the abort path: the texts get CompleteMove and the netlist manager
// gets NodeDragAbort.
bool Pin::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return FinishMove(true, point, offset, rect);
}

// Aborting also adds the offset, and no earlier position is kept here, so the pin ends up where
// the caller's last offset takes it. Bounds are refreshed and the drag flag is cleared before the
// netlist manager is called, which therefore sees a pin at rest in its final place.
bool Pin::FinishMove(bool abort, const AppPoint& point, const AppPoint& offset,
                     const AppRect* rect) {
    ZASSERT(IsDragging());
    for (MorvelText* text : {designator.get(), name.get()}) {
        if (abort) {
            text->CompleteMove(point, offset, rect);
        } else {
            text->EndMove(point, offset, rect);
        }
    }
    origin.Sum(offset, origin);
    UpdateBounds();
    dragging = 0;
    if (IsNetNode()) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        if (abort) {
            nets.NodeDragAbort(this, GetSchDrag().mode, offset);
        } else {
            nets.NodeDragEnd(this, GetSchDrag().mode, offset);
        }
    }
    return true;
}

// --- transforms ---

bool Pin::Translate(const AppPoint& offset, int32_t flag) {
    origin.Sum(offset, origin);
    designator->Translate(offset, flag);
    name->Translate(offset, flag);
    bounds.left += offset.x;
    bounds.right += offset.x;
    bounds.bottom += offset.y;
    bounds.top += offset.y;
    return true;
}

// Angles are in tenths of a degree, from 0 to 3599, so a backward quarter turn is passed as 2700.
// The sum wraps: 2700 plus 1800 gives 900. Pass multiples of 900, because the drawing knows only
// the four right-angle rotations.
bool Pin::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (angle < 0 || angle > 3599) {
        ZASSERT_FAILED();
        return false;
    }
    rotation = (rotation + angle) % 3600;
    // Without a centre the origin stays put and serves as the centre for both texts, so pin and
    // texts turn about the same point.
    const AppPoint about = centre != nullptr ? *centre : origin;
    if (centre != nullptr) {
        origin.Rotate(angle, *centre);
    }
    designator->Rotate(angle, &about, flag);
    name->Rotate(angle, &about, flag);
    UpdateBounds();
    return true;
}

bool Pin::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool Pin::Flip(const AppPoint* centre, int32_t flag) {
    if (centre == nullptr) {
        ZASSERT_FAILED();
        designator->Flip(&origin, flag);
        name->Flip(&origin, flag);
    } else {
        origin.MirrorAboutX(*centre);
        // The mirror exchanges left and right, so only the horizontal rotations swap. A pin at 900
        // or 2700 keeps its direction.
        if (rotation == 0) {
            rotation = 1800;
        } else if (rotation == 1800) {
            rotation = 0;
        }
        designator->Flip(centre, flag);
        name->Flip(centre, flag);
        UpdateBounds();
    }
    flipped = flipped != 0 ? 0 : 1;
    return true;
}

// --- nets ---

void Pin::AttachToNet() {
    if (netIndex == 0) {
        return;
    }
    const int32_t id = netIndex;
    Net* net = GetSchNetlistHooks().FindNet(id);
    // An id that names no net stays with the pin: no net takes it.
    if (net == nullptr) {
        return;
    }
    // The index is cleared so that the pin comes to the net as unattached, and AddNode is expected
    // to set it again, as the assertion below checks. If the net refuses, the old id is put back.
    netIndex = 0;
    if (!net->AddNode(this)) {
        netIndex = id;
        return;
    }
    ZASSERT(netIndex == id);
}

void Pin::DetachFromNet(int32_t flag) {
    if (netIndex == 0) {
        return;
    }
    // Here a net index without a net is an error, while AttachToNet accepts it quietly.
    Net* net = GetSchNetlistHooks().FindNet(netIndex);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    net->RemoveNode(this, flag, 1);
}

// A part number of -1 marks a component pin that belongs to no single part and is shared by
// several.
bool Pin::IsCommonPin() const {
    const CmpPin* pin = GetComponentPin();
    return pin != nullptr && pin->partNumber == -1;
}

// Negative equivalence values are group numbers: CollectGateEqPins gathers the pins with the same
// negative value, so -2 matches -2 but not -3.
bool Pin::IsGateEqShared() const {
    const CmpPin* pin = GetComponentPin();
    return pin != nullptr && pin->gateEquivalence < 0;
}

// The list must come in empty, and the number of pins added is returned. Zero also covers a pin
// that has no component or is not common. The pins stay owned by their symbols.
int32_t Pin::CollectCommonPinCopies(std::vector<Pin*>& out) const {
    ZASSERT(out.empty());
    CmpInst* component = GetComponent();
    const CmpPin* common = GetComponentPin();
    if (component == nullptr || common == nullptr || common->partNumber != -1) {
        return 0;
    }
    std::vector<uint8_t> parts;
    // The size is held between 1 and 5000, so a part count of 0 still gives a table of one entry.
    // The count is tested before CountGateParts is called, so an oversized component never reaches
    // it.
    const int32_t size = std::min(std::max(component->GetPartCount(), 1), kMovesMaxPart);
    if (component->GetPartCount() > kMovesMaxPart ||
        component->CountGateParts(common, parts, size) == 0) {
        return 0;
    }
    for (int32_t p = 1; p <= size; ++p) {
        if (component->IsPartFlagClear(p)) {
            // Parts count from 1 and the table from 0, so part 3 is entry 2. Zeroing an entry
            // makes the loop below skip every symbol of that part.
            parts[static_cast<size_t>(p - 1)] = 0;
        }
    }
    int32_t added = 0;
    for (Symbol* symbol : component->NewSymbolList(true)) {
        const int32_t part = symbol->GetPartNumber();
        // The range test must come before the table is read, since it protects the index. Symbols
        // with this pin's own part number are skipped, so the pin never lists itself.
        if (part == owner->GetPartNumber() || part < 1 || part > size ||
            parts[static_cast<size_t>(part - 1)] == 0) {
            continue;
        }
        for (Pin* pin : symbol->Pins()) {
            if (pin->pinNumber == pinNumber) {
                out.push_back(pin);
                ++added;
            }
        }
    }
    return added;
}

int32_t Pin::CollectGateEqPins(std::vector<Pin*>& out) const {
    ZASSERT(out.empty());
    const CmpPin* own = GetComponentPin();
    CmpInst* component = GetComponent();
    if (own == nullptr || own->gateEquivalence >= 0 || component == nullptr) {
        return 0;
    }
    int32_t added = 0;
    for (Symbol* symbol : component->NewSymbolList(true)) {
        if (component->IsPartFlagClear(symbol->GetPartNumber())) {
            continue;
        }
        for (Pin* pin : symbol->Pins()) {
            // Only the pin itself is left out. Other pins of the same symbol are taken if they
            // share the group, unlike in CollectCommonPinCopies, which skips the whole part.
            if (pin == this) {
                continue;
            }
            const CmpPin* other = pin->GetComponentPin();
            if (other != nullptr && other->gateEquivalence == own->gateEquivalence) {
                out.push_back(pin);
                ++added;
            }
        }
    }
    return added;
}

// --- menu and dialog ---

APopupMenu* Pin::GetPopupMenu() {
    std::vector<uint32_t> ids = {2163};
    if (owner != nullptr) {
        ids.insert(ids.end(), {2043, 2356, 2042, 2041});
    }
    ids.insert(ids.end(), {2044, 2045});
    if (owner != nullptr) {
        ids.insert(ids.end(), {2196, 2197});
    }
    ids.push_back(2046);
    if (owner != nullptr) {
        const int32_t type = owner->GetComponentType();
        if (type == 3) {
            ids.push_back(2380);
        } else if (type == 4) {
            ids.push_back(2381);
        }
    }
    // The list is handed over as a bare pointer without a length, so the 0 that ends it must stay
    // last.
    ids.push_back(0);
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(ids.data()) : nullptr;
}

void Pin::RecordModifyMacro(const Pin& prototype, int32_t mode) const {
    SchToolHooks& tools = GetSchToolHooks();
    if (!tools.IsRecordingMacro()) {
        return;
    }
    // The pin-modify command, then the mode and what the template sets.
    tools.RecordMacroLine(LoadResString(kModifyPinCommand) + " " + std::to_string(mode) + " " +
                          std::to_string(prototype.pinNumber) + " " +
                          std::to_string(prototype.length));
}

// For several pins the selection is merged into a new template, which is deleted if the dialog is
// cancelled and otherwise goes to the caller. For a single call the shared default pin is returned
// even after a cancel, and then only the macro line is left out. A caller must not take that
// result as a sign that the user agreed.
DrawObj* Pin::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    SchToolHooks& tools = GetSchToolHooks();
    if (several) {
        std::vector<DrawObj*> list;
        tools.GetSelection(list);
        Pin* prototype = MergeIntoTemplate(list);
        if (prototype == nullptr) {
            return nullptr;
        }
        if (!tools.RunPinDialog(prototype, true)) {
            delete prototype;
            return nullptr;
        }
        RecordModifyMacro(*prototype, 1);
        return prototype;
    }
    // The default pin of new pins: every property left as the pins have it.
    auto* defaultPin = static_cast<Pin*>(EnvironmentPrototype(ObjKind::kPin, []() -> DrawObj* {
        auto* pin = new (std::nothrow) Pin(kDefaultLength, 0, 0, 0, 0, 1, 1);
        if (pin != nullptr) {
            pin->pinNumber = -1;
            pin->length = -1;
            pin->SetStyles(-1, -1, -1, -1);
            pin->SetDisplay(3, 3);
        }
        return pin;
    }));
    if (defaultPin == nullptr) {
        return nullptr;
    }
    if (tools.RunPinDialog(defaultPin, false)) {
        RecordModifyMacro(*defaultPin, 0);
    }
    return defaultPin;
}
