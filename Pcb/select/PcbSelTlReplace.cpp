// Replacing the selected components by another library component: the new type joins the
// design's component set, each component is replaced by a pattern of the new type that takes
// over its attributes, and the engineering-change log hears of every change; and the board's
// wrapper of applying edited properties, which spares the copper pours a needless refill.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <strings.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrcUp.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// The first three name strings that SameText compares with attribute values; the messages below go
// to ErrorBox.
constexpr uint32_t kRemoveMarker = 2027;
constexpr uint32_t kSeveralValues = 2037;
constexpr uint32_t kUnknownValue = 8024;
constexpr uint32_t kNoMemoryMessage = 5115;
constexpr uint32_t kCannotAddMessage = 5139;
constexpr uint32_t kPadsChangedMessage = 5570;
// Angles are counted in steps of which 3600 make a full turn.
constexpr int32_t kReplaceFullTurn = 3600;

// Accepts null and answers false, so the methods below can test an owner or an edited object that
// may be absent before casting it.
bool IsReplacedPattern(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kPattern;
}

// Compares without regard to case. An empty resource string matches nothing; otherwise an empty
// value could pass for the remove marker and the attribute would be deleted.
bool SameText(const std::string& text, uint32_t stringId) {
    const std::string marker = LoadResString(stringId);
    return !marker.empty() && strcasecmp(text.c_str(), marker.c_str()) == 0;
}

// The design's current text style.
int32_t CurrentTextStyleIndex() {
    Design* design = CurrentDesign;
    const StyleObj* style = design != nullptr ? design->GetTextStyles().GetCurrent() : nullptr;
    return style != nullptr ? style->GetIndex() : 0;
}

// Unset fields of an attribute of the new pattern take the defaults a placed attribute has.
void SettleAttribute(Attr& attr, const AppPoint& origin) {
    // The coordinates are settled separately: a location of (-1, 250) with the origin (100, 200)
    // becomes (100, 250).
    AppPoint location = attr.GetLocation();
    if (location.x == -1) {
        location.x = origin.x;
    }
    if (location.y == -1) {
        location.y = origin.y;
    }
    attr.SetLocation(location);
    if (attr.GetRotation() == -1) {
        attr.SetRotation(0);
    }
    if (attr.GetStyleIndex() == MorvelText::kNoStyle) {
        attr.SetStyleIndex(CurrentTextStyleIndex());
    }
    if (attr.GetJustification() == MorvelText::kNoJustification) {
        attr.SetJustification(0, true);
    }
    if (attr.GetVisibility() == DrawObj::kVisibilityMixed) {
        attr.SetVisibility(DrawObj::kShown);
    }
    if (attr.GetFlipped() == 2) {
        attr.SetFlipped(0);
    }
    if (attr.GetRightReading() == -1) {
        attr.SetRightReading(0);
    }
}

// The buffer starts zeroed, so a pad that writes no designator gives an empty string.
std::string PinOf(const PadVia& pad) {
    char pin[32] = {};
    pad.GetPinDes(pin, sizeof pin);
    return pin;
}

}  // namespace

// Takes ownership of the component. ReplaceComponent refuses to run without a pending one and
// drops it once the library entry has been exchanged, so this call comes before each replacement.
void PcbSelectTool::SetReplacementComponent(Cmponent* component) {
    ZASSERT(component != nullptr && pendingReplacement_ == nullptr);
    pendingReplacement_.reset(component);
}

// An index of -1 in the edited pattern means that no component was set, which does not count as a
// different one.
bool PcbSelectTool::IsOtherComponent(DrawObj* object, DrawObj* edited) {
    if (!IsReplacedPattern(object) || !IsReplacedPattern(edited)) {
        ZASSERT_FAILED();
        return false;
    }
    const int16_t index = static_cast<Pattern*>(edited)->GetComponentIndex();
    return index != -1 && index != static_cast<Pattern*>(object)->GetComponentIndex();
}

// Tells whether applying the edited pattern would change component, pattern, pad styles or place.
// Fields left unset in the edited one (-1 or an empty name) count as no change. ApplyProperties
// uses the answer to decide about the pours.
bool PcbSelectTool::PatternDiffers(const Pattern* placed, const Pattern* edited) {
    const int16_t index = edited->GetComponentIndex();
    if (index != -1 && index != placed->GetComponentIndex()) {
        return true;
    }
    const std::string name = edited->GetPatternNameString();
    // A different pattern name matters only when the placed pattern has pads.
    if (!name.empty() && strcasecmp(placed->GetPatternNameString().c_str(), name.c_str()) != 0 &&
        placed->GetPadCount() > 0) {
        return true;
    }
    for (const PadVia* pad : edited->Pads()) {
        for (const PadVia* own : placed->Pads()) {
            // Pads are matched by number and not by their order in the lists; an edited pad
            // without a counterpart is ignored.
            if (own->padNumber == pad->padNumber && own->GetStyleIndex() != pad->GetStyleIndex()) {
                return true;
            }
        }
    }
    const AppPoint& at = edited->GetOrigin();
    const AppPoint& was = placed->GetOrigin();
    // With the placed origin (300, 500), an edited origin of (-1, 500) is no move, while (-1, 600)
    // is one.
    return (at.x != -1 && at.x != was.x) || (at.y != -1 && at.y != was.y);
}

// Works on a copy of the replaced component, which stays unchanged. On false the replacement may
// be half filled, so the caller discards it. The replacement is expected at the origin (0, 0),
// where the copy is moved as well.
bool PcbSelectTool::CarryOverAttributes(Pattern* replacement, Pattern* replaced) {
    // The old component's attributes as they stand in its library frame.
    Pattern frame(replaced->GetComponentIndex());
    if (!replaced->CopyTo(frame)) {
        ZASSERT_FAILED();
        return false;
    }
    // The placement is undone step by step: the flip first, then the rotation, then the shift to
    // (0, 0). The rotation is read after the flip, which may change it. A rotation of 900 is
    // undone by turning a further 2700 about the origin.
    if ((frame.GetFlipped() & 3) != 0) {
        frame.Flip(nullptr, 0);
    }
    if (frame.GetRotation() != 0) {
        const AppPoint at = frame.GetOrigin();
        frame.Rotate(kReplaceFullTurn - frame.GetRotation(), &at, 0);
    }
    const AppPoint origin = frame.GetOrigin();
    frame.Translate(AppPoint(-origin.x, -origin.y), 0);
    for (Attr* old : frame.Attrs()) {
        const std::string name = old->GetName();
        if (name.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        Attr* own = replacement->FindAttr(name.c_str());
        if (own == nullptr) {
            // An attribute the new component lacks is copied from the old one and placed at the
            // replacement's origin.
            std::unique_ptr<Attr> copy(static_cast<Attr*>(old->Clone()));
            if (copy == nullptr) {
                ErrorBox(kButtonsOk, kCannotAddMessage);
                return false;
            }
            copy->SetLocation(replacement->GetOrigin());
            if (!replacement->AddAttr(copy.get())) {
                ErrorBox(kButtonsOk, kCannotAddMessage);
                return false;
            }
            // The pattern owns the copy once AddAttr has succeeded; on the failing paths above the
            // pointer still frees it.
            copy.release();
            continue;
        }
        if (own->GetVisibility() == DrawObj::kVisibilityMixed) {
            own->SetVisibility(old->GetVisibility());
        }
        const std::string value = own->GetValue();
        // An empty value and the several-values marker both mean that nothing was entered, so the
        // old value is kept. The remove marker deletes the attribute, and other text stays as
        // entered.
        if (value.empty()) {
            own->SetValue(old->GetValue().c_str());
        } else if (SameText(value, kRemoveMarker)) {
            // The loop runs over the copy's attributes, so taking one out of the replacement does
            // not disturb it. Removing only detaches, hence the delete.
            replacement->RemoveAttr(own);
            delete own;
            continue;
        } else if (SameText(value, kSeveralValues)) {
            own->SetValue(old->GetValue().c_str());
        }
        own->SetLocation(old->GetLocation());
    }
    bool again = true;
    // This pass also reaches attributes the old component did not have. A removal changes the list
    // being walked, so the loop breaks and starts over; attributes settled before have their
    // fields set by then and stay as they are.
    while (again) {
        again = false;
        for (Attr* attr : replacement->Attrs()) {
            if (SameText(attr->GetValue(), kRemoveMarker)) {
                replacement->RemoveAttr(attr);
                delete attr;
                again = true;
                break;
            }
            SettleAttribute(*attr, replacement->GetOrigin());
        }
    }
    replacement->UpdateBounds();
    return true;
}

// Uses the edited pattern as a template: each selected pattern is replaced by its own clone of it.
// It needs a pending component and a first selected pattern of another component type. A true
// result leaves the new patterns selected.
bool PcbSelectTool::ReplaceComponent(DrawObj* editedObject) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    auto* edited = IsReplacedPattern(editedObject) ? static_cast<Pattern*>(editedObject) : nullptr;
    DrawObj* first = selection_.First();
    if (nets == nullptr || pendingReplacement_ == nullptr || edited == nullptr ||
        !IsReplacedPattern(first) ||
        static_cast<Pattern*>(first)->GetComponentIndex() == edited->GetComponentIndex()) {
        ZASSERT_FAILED();
        return false;
    }
    const std::optional<std::string> editedValue = edited->GetValueAttr();
    if (nets->GetLibComponent(static_cast<Pattern*>(first)->GetComponentIndex()) == nullptr) {
        ZASSERT_FAILED();
    }
    Cmponent* entry = nets->GetLibComponent(edited->GetComponentIndex());
    std::unique_ptr<Cmponent> replacement;
    try {
        replacement = std::make_unique<Cmponent>();
    } catch (const std::bad_alloc&) {
        ErrorBox(kButtonsOk, kNoMemoryMessage);
        return false;
    }
    if (entry == nullptr || !entry->CopyTo(*replacement)) {
        ZASSERT(entry != nullptr);
        ErrorBox(kButtonsOk, kNoMemoryMessage);
        return false;
    }
    // The patterns refer to library components by index, so the copy must carry the index of the
    // entry it stands in for.
    replacement->SetIndex(entry->GetIndex());
    // Read now because the entry is removed below and may be deleted.
    const std::optional<std::string> standardValue = entry->GetStandardAttrValue();

    // The entry's removal is undone with the batch only when a placed component uses it;
    // otherwise nothing needs it back.
    std::unique_ptr<BitArray> used = nets->CollectUsedLibComponents();
    const bool inUse = used != nullptr && used->Test(entry->GetIndex());
    // In both branches the batch is open afterwards, so from here on a failure has to leave
    // through fail(), which closes it.
    if (inUse) {
        BeginBoardBatch();
        nets->RemoveLibComponent(entry);
    } else {
        nets->RemoveLibComponent(entry);
        delete entry;
        BeginBoardBatch();
    }
    pendingReplacement_.reset();
    if (!nets->AddLibComponent(replacement.get())) {
        ZASSERT_FAILED();
    } else {
        // The component set owns the new entry now.
        replacement.release();
    }

    // The replaced components are erased below, and the pick cycle may remember one of them as the
    // owner of its items.
    ResetPickCycle();
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    // Counted before the loop, which empties the selection.
    const bool single = selection_.GetCount() < 2;
    bool padsChanged = false;
    std::vector<Pattern*> placed;
    const auto fail = [&]() {
        EndBoardBatch(false);
        if (drawing) {
            port->EndDraw();
        }
        return false;
    };
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    // The selection is drained while the patterns are exchanged and filled with the new ones at
    // the end, so it holds no erased pattern.
    while (selection_.PopFirst(object, owner)) {
        ZASSERT(owner == nullptr && object->IsSelected());
        if (!IsReplacedPattern(object)) {
            continue;
        }
        auto* old = static_cast<Pattern*>(object);
        old->SetSelected(false);
        std::unique_ptr<Pattern> pattern(static_cast<Pattern*>(edited->Clone()));
        if (pattern == nullptr) {
            return fail();
        }
        pattern->SetSelected(true);
        const std::optional<std::string> value = pattern->GetValueAttr();
        // Without an entered value the component keeps its own: if the edit covered values 10 and
        // 22, the new patterns get 10 and 22 again. If the old one had no value, the template's
        // attribute is removed.
        if (!value || value->empty() || SameText(*value, kSeveralValues)) {
            const std::optional<std::string> oldValue = old->GetValueAttr();
            if (oldValue) {
                pattern->SetValueAttr(oldValue->c_str());
            } else if (Attr* attr = pattern->GetAttrById(Pattern::Attr14528)) {
                pattern->RemoveAttr(attr);
                delete attr;
            }
        }
        // Both origins are read before the pattern is set to (0, 0) for CarryOverAttributes.
        const AppPoint editedOrigin = pattern->GetOrigin();
        const AppPoint oldOrigin = old->GetOrigin();
        pattern->SetOrigin(AppPoint(0, 0));
        if (!CarryOverAttributes(pattern.get(), old)) {
            return fail();
        }
        // The pattern ends up offset by the requested move. With an edited x of 1500 and an old x
        // of 1200 it is shifted by 300; an edited y of -1 gives no shift.
        pattern->Translate(AppPoint(editedOrigin.x != -1 ? editedOrigin.x - oldOrigin.x : 0,
                                    editedOrigin.y != -1 ? editedOrigin.y - oldOrigin.y : 0),
                           0);
        pattern->UpdateBounds();
        std::optional<std::string> refDes;
        // A new designator is taken over for a single component only; given to several, it would
        // name them all alike.
        if (single) {
            refDes = pattern->GetRefDes();
            ZASSERT(refDes.has_value());
            if (refDes && !refDes->empty()) {
                // The log and the rooms need the old name beside the new one, so this is done
                // before the update applies the new name.
                const std::string oldName = old->GetNameString();
                if (design->ecoMgr != nullptr) {
                    design->ecoMgr->RecordWasIs(oldName.c_str(), refDes->c_str(), true);
                }
                if (design->roomMgr != nullptr) {
                    design->roomMgr->RenameComponent(oldName, *refDes);
                }
            }
        }
        std::unique_ptr<Pattern> before;
        bool changed = false;
        {
            // The exchange itself is kept out of the log; the replacement is recorded as one entry
            // further down. The pause lasts to the end of this block.
            EcoRecordingPause noRecording(design->ecoMgr);
            // Keeps the pads with their nets as they were, for the comparison after the update.
            before.reset(static_cast<Pattern*>(old->Clone()));
            const Cmponent* component = nets->GetLibComponent(old->GetComponentIndex());
            if (!ForceUpdatePattern(old, pattern.get(), component, changed,
                                    refDes && !refDes->empty() ? refDes->c_str() : nullptr)) {
                return fail();
            }
        }
        // After a successful update the pattern is no longer ours to free; on failure the pointer
        // still deletes it.
        Pattern* now = pattern.release();
        ObserverMgr* observers = design->GetObserverMgr();
        if (before != nullptr && observers != nullptr) {
            // Reports each pin that was on a net and now is on none. If pin 3 had a net and the
            // new component ends at pin 2, an event is sent for it; a pin that has a net
            // afterwards gives none.
            for (const PadVia* pad : before->Pads()) {
                PcbNet* net = pad->GetNetIndex() > 0 ? nets->GetPcbNet(pad->GetNetIndex()) : nullptr;
                if (net == nullptr) {
                    continue;
                }
                const std::string pin = PinOf(*pad);
                const PadVia* kept = now->FindPadByPinDes(pin.c_str());
                if (kept == nullptr || kept->GetNetIndex() == 0) {
                    auto* event = new NetNodeDeleteEvent();
                    event->Init(net->GetNameString().c_str(), now->GetNameString().c_str(),
                                pin.c_str());
                    observers->Notify(event);
                }
            }
        }
        if (design->ecoMgr != nullptr) {
            const std::string oldType = old->GetCompTypeAttr().value_or(std::string());
            const std::string newType = now->GetCompTypeAttr().value_or(std::string());
            if (!design->ecoMgr->RecordCompReplace(now->GetNameString().c_str(), oldType.c_str(),
                                                   newType.c_str(), true)) {
                ZASSERT_FAILED();
            }
            // The value is logged only when one was really entered and differs from the library's
            // standard value. The comparison ignores case, so 10k against a standard of 10K writes
            // no entry.
            if (editedValue && !editedValue->empty() && !SameText(*editedValue, kSeveralValues) &&
                !SameText(*editedValue, kUnknownValue) &&
                (!standardValue || strcasecmp(standardValue->c_str(), editedValue->c_str()) != 0)) {
                Attr* valueAttr = now->GetAttrById(Pattern::Attr14528);
                if (valueAttr == nullptr ||
                    !design->ecoMgr->RecordCompAttrModify(now->GetNameString().c_str(), valueAttr,
                                                          true)) {
                    ZASSERT_FAILED();
                    return fail();
                }
            }
        }
        placed.push_back(now);
        // Erased last, since its type was still read for the log above.
        old->Erase();
        padsChanged = padsChanged || changed;
    }
    RefreshBoard();
    EndBoardBatch(false);
    ZASSERT(selection_.IsEmpty());
    // The batch is closed before the new patterns enter the selection. They have been marked as
    // selected since they were cloned, so only the list is filled here.
    for (Pattern* pattern : placed) {
        selection_.Add(pattern, nullptr);
        DrawObjectNow(pattern);
    }
    if (frame_ != nullptr) {
        frame_->Hide();
    }
    UpdateSelectionFrame();
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (drawing) {
        port->EndDraw();
    }
    // One message covers the whole run, however many components had pads changed.
    if (padsChanged) {
        const std::string type = edited->GetCompTypeAttr().value_or(std::string());
        ErrorBox(kButtonsOk, kPadsChangedMessage, nullptr, type);
    }
    return true;
}

// Switches the automatic pour update off around the base method when the edit leaves the copper of
// a component as it is, and restores the flag before returning.
bool PcbSelectTool::ApplyProperties(DrawObj* object, DrawObj* owner, DrawObj* edited,
                                    bool freeDimension) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return SelectTool::ApplyProperties(object, owner, edited, freeDimension);
    }
    const bool keptPourUpdate = design->autoPourUpdate;
    bool spare = false;
    if (IsReplacedPattern(object)) {
        ZASSERT(IsReplacedPattern(edited));
        // A pattern edit that changes neither component, pattern, pad styles nor place, such as
        // one of attributes, spares the pours.
        spare = IsReplacedPattern(edited) &&
                !PatternDiffers(static_cast<Pattern*>(object), static_cast<Pattern*>(edited));
    } else if (IsReplacedPattern(owner)) {
        // For an item inside a component only a pad can matter, and only when its style changes.
        // Objects that are neither pattern nor part of one leave the flag alone.
        spare = object->GetKind() != ObjKind::kPad ||
                (edited != nullptr && edited->GetKind() == ObjKind::kPad &&
                 static_cast<PadVia*>(object)->GetStyleIndex() ==
                     static_cast<PadVia*>(edited)->GetStyleIndex());
    }
    if (spare) {
        design->autoPourUpdate = false;
    }
    const auto* editedPour = dynamic_cast<const CopperPour*>(edited);
    // The order matters only with several pours selected and an edit whose fill state is 1 or 3.
    // The null test covers an edited object that is no pour.
    if (selection_.GetCount() > 1 && !IsMixedKinds() &&
        object->GetKind() == ObjKind::kCopperPour && design->repourLargestFirst &&
        editedPour != nullptr &&
        (editedPour->GetFillState() == 1 || editedPour->GetFillState() == 3)) {
        // The pours are refilled smallest first, so that a larger one sees the smaller.
        std::vector<DrawObj*> pours = selection_.ToVector();
        SortPoursByArea(pours);
        selection_.Clear();
        for (DrawObj* pour : pours) {
            selection_.Add(pour, nullptr);
        }
    }
    // Decided before the base call, so the object is not looked at afterwards. It applies to a
    // component itself and to a pad within one.
    const bool flush = (IsReplacedPattern(object) && !IsReplacedPattern(owner)) ||
                       (object->GetKind() == ObjKind::kPad && IsReplacedPattern(owner));
    const bool result = SelectTool::ApplyProperties(object, owner, edited, freeDimension);
    // Restored before the flush, so that observers run with the design's own setting.
    design->autoPourUpdate = keptPourUpdate;
    if (flush) {
        if (ObserverMgr* observers = design->GetObserverMgr()) {
            observers->Flush();
        }
    }
    return result;
}
