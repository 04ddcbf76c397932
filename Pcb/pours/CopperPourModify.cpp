// The pour's modify operation over a template (wildcards where the selected pours differ),
// applying a template to one pour, the selection filter, the defaults of new pours in the
// settings file, the macro line and the context menu.
#define ZASSERT_SOURCE "Pcb/CuPour"
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include "Pcb/dialogs/PcbModifyCuPourDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// Edits many pours through one template pour in which wildcard values mean "leave as it is".
// EditProperties clones the first selected pour, merges the others in so that differing fields
// become wildcards, and returns the template after its dialog. ApplyPrototype copies the definite
// values into one pour, then lets ApplyFillState repour, clear or prune the fill and marks the
// net's graph dirty where needed. MatchesTemplate reads the same wildcards as "anything fits". The
// template's fillState carries the fill request and must not be zero, while a pour's own stays
// zero between operations.
void MarkNetDirty(int32_t netIndex) {
    auto* mgr = CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr) : nullptr;
    PcbNet* net = mgr != nullptr && netIndex > 0 ? mgr->GetPcbNet(netIndex) : nullptr;
    if (net != nullptr) {
        net->GetPcbGraph()->MarkAllDirty();
    }
}

// The selection tool holds at least two objects, all of one kind, the first a pour.
bool SeveralPoursSelected() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->selectTool == nullptr ||
        design->GetCurrentTool() != design->selectTool) {
        return false;
    }
    // A null entry or a second kind of object makes the answer false, so a mixed selection is not
    // treated as several pours.
    std::vector<DrawObj*> selected;
    GetDesignHooks().GetSelection(design->selectTool, selected);
    if (selected.size() < 2 || selected[0] == nullptr ||
        selected[0]->GetKind() != ObjKind::kCopperPour) {
        return false;
    }
    for (const DrawObj* obj : selected) {
        if (obj == nullptr || obj->GetKind() != selected[0]->GetKind()) {
            return false;
        }
    }
    return true;
}

// The wildcard sticks: a template width of 10 stays after a pour with 10, turns into the wildcard
// at a pour with 12, and no later pour can make it definite again.
template <class T>
void Widen(T& mine, const T& theirs, T wildcard) {
    if (mine != theirs) {
        mine = wildcard;
    }
}

// Each definite template value replaces the pour's.
template <class T>
bool Take(T& mine, const T& theirs, T wildcard) {
    // A wildcard leaves the pour's value alone. The result tells whether a value was copied, not
    // whether it changed: copying 10 over 10 is also true.
    if (theirs == wildcard) {
        return false;
    }
    mine = theirs;
    return true;
}

// Only the template's wildcard fits everything. A wildcard in the pour itself does not fit a
// definite template value, so the order of the first two arguments matters.
template <class T>
bool Fits(const T& mine, const T& theirs, T wildcard) {
    return theirs == wildcard || mine == theirs;
}

}  // namespace

// Called once for each further pour of the selection; the template begins as a clone of the first,
// so after the last call a definite value is one that all of them share.
void CopperPour::MergeIntoTemplate(CopperPour& t) const {
    Widen(t.pourType, pourType, kMixed);
    Widen(t.lineWidth, lineWidth, kMixed);
    Widen(t.lineSpacing, lineSpacing, kMixed);
    // A backoff from the rules and a fixed one are not comparable, so the length becomes mixed
    // too, even if both pours store 8. The Widen below then leaves it mixed.
    if (t.backoffFromRules != backoffFromRules) {
        t.backoff = kMixed;
        t.backoffFromRules = kMixedBackoffBits;
    }
    Widen(t.backoff, backoff, kMixed);
    Widen(t.smoothness, smoothness, kMixed);
    Widen(t.thermalType, thermalType, kMixed);
    Widen(t.thermalWidth, thermalWidth, kMixed);
    // The spoke counts are 16 bits wide. The wildcard is given in that type because all three
    // arguments must deduce the same T.
    Widen(t.thermalSpokes, thermalSpokes, int16_t{kMixed});
    Widen(t.viaThermalType, viaThermalType, kMixed);
    Widen(t.viaThermalWidth, viaThermalWidth, kMixed);
    Widen(t.viaThermalSpokes, viaThermalSpokes, int16_t{kMixed});
    Widen(t.islandRemovalType, islandRemovalType, kMixedRemovalType);
    Widen(t.islandRemovalArea, islandRemovalArea, kMixedArea);
    // One pour that differs in having fill turns the request into kLeaveFill. Nothing here sets it
    // back, so later pours cannot undo it.
    if (HasFill() != t.HasFill()) {
        t.fillState = kLeaveFill;
    }
    if (t.netIndex != netIndex) {
        t.SetNetIndex(kMixed);
    }
    // Once the template's fixed state is mixed it is not compared again.
    if (t.fixed != kFixedMixed && t.fixed != fixed) {
        t.SetFixed(0xFF);
    }
}

DrawObj* CopperPour::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    // Modifying a selection yields a new template that the caller owns. An empty selection, an
    // object that is not a pour, or a cancelled dialog gives null, and the unique_ptr frees the
    // clone on each of those exits.
    if (several) {
        void* item = nullptr;
        if (selection == nullptr || !selection->First(&item)) {
            ZASSERT_FAILED();
            return nullptr;
        }
        // The collection hands out void pointers, so the item goes back to DrawObj first; only
        // then can the dynamic cast check that it is a pour.
        const auto* first = dynamic_cast<const CopperPour*>(static_cast<DrawObj*>(item));
        if (first == nullptr) {
            return nullptr;
        }
        std::unique_ptr<CopperPour> prototype(dynamic_cast<CopperPour*>(first->Clone()));
        if (prototype == nullptr) {
            return nullptr;
        }
        // The starting request mirrors the first pour's fill. It must be set before the merge,
        // which may replace it with kLeaveFill.
        prototype->fillState = prototype->HasFill() ? kKeepFill : kRemoveFill;
        while (selection->Next(&item)) {
            const auto* other = dynamic_cast<const CopperPour*>(static_cast<DrawObj*>(item));
            if (other == nullptr) {
                return nullptr;
            }
            other->MergeIntoTemplate(*prototype);
        }
        PolyCommonInfo info;
        info.area = Area();
        MergeCommonProperties(*prototype, *selection, info);
        PcbModifyCuPourDlg dialog(prototype.get(), info);
        if (!ADialog::IsConfirmed(dialog.RunModal())) {
            return nullptr;
        }
        // Defaults are saved only after a confirmed dialog, and fields still mixed are left out by
        // WriteDefaults.
        if (dialog.SavesAsDefaults()) {
            WriteDefaults(*prototype);
        }
        RecordMacro(prototype->pourType, prototype->lineWidth, prototype->lineSpacing,
                    prototype->backoff, prototype->thermalType, prototype->thermalWidth,
                    prototype->HasFill(), true);
        return prototype.release();
    }
    TextHooks& environment = GetTextHooks();
    // Without a selection a single template is kept as the current object and reused, so lengths
    // such as the line width carry over from one call to the next.
    DrawObj* current = environment.GetCurrentObject(ObjKind::kCopperPour);
    if (current == nullptr) {
        auto made = std::make_unique<CopperPour>(kSolid);
        made->pourType = made->lineWidth = made->lineSpacing = made->backoff = kMixed;
        made->smoothness = made->thermalType = made->thermalWidth = kMixed;
        made->viaThermalType = made->viaThermalWidth = kMixed;
        made->thermalSpokes = made->viaThermalSpokes = kMixed;
        made->islandRemovalType = kMixedRemovalType;
        made->islandRemovalArea = kMixedArea;
        made->fillState = kLeaveFill;
        made->backoffFromRules = kMixedBackoffBits;
        made->SetNetIndex(kMixed);
        InitPrototype(made.get());
        // The unique_ptr gives the object up only after the environment has accepted it. If it
        // refuses, the object is freed here and null is returned.
        if (!environment.SetCurrentObject(made.get())) {
            return nullptr;
        }
        current = made.release();
    }
    auto* prototype = dynamic_cast<CopperPour*>(current);
    if (prototype == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Only the lengths and the removal area stay as defaults of new pours.
    prototype->fillState = kLeaveFill;
    prototype->backoffFromRules = kMixedBackoffBits;
    prototype->pourType = prototype->smoothness = prototype->thermalType = kMixed;
    prototype->viaThermalType = kMixed;
    prototype->thermalSpokes = prototype->viaThermalSpokes = kMixed;
    prototype->islandRemovalType = kMixedRemovalType;
    prototype->SetNetIndex(kMixed);
    InitPrototype(prototype);
    PcbModifyCuPourDlg dialog(prototype);
    // Confirmation decides only about the macro here; the kept template is returned either way and
    // stays registered as the current object, so the pointer is not a fresh one as it is for a
    // selection.
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        RecordMacro(prototype->pourType, prototype->lineWidth, prototype->lineSpacing,
                    prototype->backoff, prototype->thermalType, prototype->thermalWidth,
                    prototype->HasFill(), false);
    }
    return prototype;
}

void CopperPour::WriteDefaults(const CopperPour& t) {
    IniFile* ini = TheIniFile;
    if (ini == nullptr || !ini->SetSection("PCB")) {
        return;
    }
    // A mixed value writes nothing, so the setting already in the file survives.
    const auto number = [&](const char* key, int32_t value) {
        if (value != kMixed) {
            ini->WriteString(key, std::to_string(value).c_str());
        }
    };
    number("CopperPourType", t.pourType);
    number("CopperPourLineWidth", t.lineWidth);
    number("CopperPourLineSpacing", t.lineSpacing);
    number("CopperPourBackoff", t.backoff);
    // The key has the opposite sense of the field: a backoffFromRules of 0 is written as "1", any
    // other definite value as "0".
    if (t.backoffFromRules != kMixedBackoffBits) {
        ini->WriteString("CopperPourBackoffFixed", t.backoffFromRules == 0 ? "1" : "0");
    }
    number("CopperPourSmoothness", t.smoothness);
    number("CopperPourThermalType", t.thermalType);
    number("CopperPourThermalWidth", t.thermalWidth);
    number("CopperPourViaThermalType", t.viaThermalType);
    number("CopperPourViaThermalWidth", t.viaThermalWidth);
    if (t.islandRemovalType != kMixedRemovalType) {
        number("CopperPourIslandRemovalType", static_cast<int8_t>(t.islandRemovalType));
    }
    if (t.islandRemovalArea != kMixedArea) {
        char text[64];
        // The area is written with six decimals, so 2.5 becomes 2.500000; snprintf keeps the text
        // within the buffer.
        std::snprintf(text, sizeof text, "%lf", t.islandRemovalArea);
        ini->WriteString("CopperPourIslandRemovalArea", text);
    }
}

void CopperPour::RecordMacro(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool modify) {
    DesignHooks& hooks = GetDesignHooks();
    // Nothing is loaded or written unless the macro state is 1. Of the arguments only modify has
    // an effect, and it merely picks which strings are loaded.
    if (hooks.GetMacroState() != 1) {
        return;
    }
    char text[128];
    if (LoadStringToBuffer(7704, text, sizeof text)) {
        hooks.MacroWriteCommand(text);
    } else {
        ZASSERT_FAILED();
    }
    // The keywords and captions are loaded; the macro line takes none of them.
    for (uint32_t id = modify ? 7705 : 7706; id <= 7718; id += 2) {
        if (!LoadStringToBuffer(id, text, sizeof text)) {
            ZASSERT_FAILED();
        }
    }
    for (uint32_t id = 7719; id <= 7723; ++id) {
        if (!LoadStringToBuffer(id, text, sizeof text)) {
            ZASSERT_FAILED();
        }
    }
}

void CopperPour::ApplyFillState(bool valuesChanged) {
    switch (fillState) {
        case kKeepFill:
            // A single filled pour whose compared values did not change keeps its fill untouched,
            // which avoids a needless repour. A missing fill, a changed value or a selection of
            // several pours forces a new one.
            if (!HasFill() || SeveralPoursSelected() || valuesChanged) {
                Repour(false, true);
                MarkNetDirty(netIndex);
            }
            break;
        case kRemoveFill:
            ClearFill();
            break;
        case kRepourFill:
            Repour(false, true);
            MarkNetDirty(netIndex);
            break;
        case kRemoveIslandsAgain:
            if (image == nullptr) {
                ZASSERT_FAILED();
                break;
            }
            // Small islands go first, so the connection test has fewer left to look at. It runs
            // only for a pour with a net, since without one there is nothing to be connected to.
            image->RemoveSmallIslands();
            if (netIndex != 0) {
                image->RemoveUnconnectedIslands();
            }
            // If no island is left, the empty image is cleared as well instead of staying behind
            // as a fill without copper.
            if (image->GetIslandCount() == 0) {
                ClearFill();
            }
            break;
        case kLeaveFill:
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
}

bool CopperPour::ApplyPrototype(const DrawObj* prototype) {
    const auto* t = dynamic_cast<const CopperPour*>(prototype);
    if (t == nullptr) {
        return false;
    }
    // make_tuple copies the values, so the snapshot is not altered by the assignments below; a
    // tuple of references would always compare equal. pourType and lineSpacing are absent, and
    // islands read both from the owner whenever they hatch, so changing only these does not count
    // as a change for the fill.
    const auto before = std::make_tuple(backoff, netIndex, smoothness, lineWidth, thermalSpokes,
                                        viaThermalSpokes, thermalType, thermalWidth,
                                        backoffFromRules, viaThermalType, viaThermalWidth,
                                        islandRemovalType, islandRemovalArea);
    Take(pourType, t->pourType, kMixed);
    Take(lineWidth, t->lineWidth, kMixed);
    Take(smoothness, t->smoothness, kMixed);
    Take(lineSpacing, t->lineSpacing, kMixed);
    Take(backoff, t->backoff, kMixed);
    // The setting is changed only if the pour's own layer can be found. On a non-signal layer it
    // becomes 0 even when the template asks for the rules.
    if (t->backoffFromRules != kMixedBackoffBits) {
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const PcbLayer* own = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
        if (own != nullptr) {
            // A non-signal layer has no rules to take the backoff from.
            backoffFromRules = own->IsNonSignal() ? 0 : t->backoffFromRules;
        }
    }
    Take(thermalType, t->thermalType, kMixed);
    Take(thermalWidth, t->thermalWidth, kMixed);
    Take(thermalSpokes, t->thermalSpokes, int16_t{kMixed});
    Take(viaThermalType, t->viaThermalType, kMixed);
    Take(viaThermalWidth, t->viaThermalWidth, kMixed);
    Take(viaThermalSpokes, t->viaThermalSpokes, int16_t{kMixed});
    Take(islandRemovalType, t->islandRemovalType, kMixedRemovalType);
    Take(islandRemovalArea, t->islandRemovalArea, kMixedArea);
    // The net is marked dirty after the switch, so it is the new net's graph that gets recomputed.
    // The negative case falls back to net 0.
    if (t->netIndex != kMixed) {
        ZASSERT(t->netIndex >= 0);
        SetNetIndex(t->netIndex < 0 ? 0 : t->netIndex);
        MarkNetDirty(netIndex);
    }
    if (t->fixed != kFixedMixed) {
        SetFixed(t->fixed);
    }
    ZASSERT(fillState == 0 && t->fillState != 0);
    // ApplyFillState reads the request from the pour's own field, so it is copied in only after
    // the new values are in place, as a repour must use them. It goes back to 0 afterwards, which
    // the assertion above expects at the next call.
    fillState = t->fillState;
    const auto after = std::make_tuple(backoff, netIndex, smoothness, lineWidth, thermalSpokes,
                                       viaThermalSpokes, thermalType, thermalWidth,
                                       backoffFromRules, viaThermalType, viaThermalWidth,
                                       islandRemovalType, islandRemovalArea);
    ApplyFillState(before != after);
    fillState = 0;
    return VPcbPolyObj::ApplyPrototype(prototype);
}

bool CopperPour::MatchesTemplate(const CopperPour& t) const {
    // For a filter the fill states are conditions: kKeepFill wants a filled pour, kRemoveFill an
    // empty one, and kLeaveFill takes both. Action states such as kRepourFill match no pour.
    const bool fillFits = t.fillState == kLeaveFill || (t.fillState == kKeepFill && HasFill()) ||
                          (t.fillState == kRemoveFill && !HasFill());
    // A pour's own mixed fixed state never fits a definite one.
    const bool fixedFits = t.fixed == kFixedMixed || (fixed != kFixedMixed && fixed == t.fixed);
    // All definite fields must agree. A template with line width 10 and wildcards elsewhere fits
    // each pour of width 10, whatever its net or thermal settings.
    return fillFits && fixedFits && Fits(pourType, t.pourType, kMixed) &&
           Fits(lineWidth, t.lineWidth, kMixed) && Fits(lineSpacing, t.lineSpacing, kMixed) &&
           Fits(backoff, t.backoff, kMixed) && Fits(smoothness, t.smoothness, kMixed) &&
           Fits(thermalType, t.thermalType, kMixed) && Fits(thermalWidth, t.thermalWidth, kMixed) &&
           Fits(thermalSpokes, t.thermalSpokes, int16_t{kMixed}) &&
           Fits(viaThermalType, t.viaThermalType, kMixed) &&
           Fits(viaThermalWidth, t.viaThermalWidth, kMixed) &&
           Fits(viaThermalSpokes, t.viaThermalSpokes, int16_t{kMixed}) &&
           Fits(islandRemovalType, t.islandRemovalType, kMixedRemovalType) &&
           Fits(islandRemovalArea, t.islandRemovalArea, kMixedArea) &&
           Fits(backoffFromRules, t.backoffFromRules, kMixedBackoffBits) &&
           Fits(netIndex, t.netIndex, kMixed);
}

void CopperPour::SelectIfMatching(const DrawObj* prototype) {
    const auto* t = dynamic_cast<const CopperPour*>(prototype);
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The base class does the selecting and is reached only if the pour's own fields fit; a pour
    // that does not match is passed over without any change.
    if (MatchesTemplate(*t)) {
        VPcbPolyObj::SelectIfMatching(prototype);
    }
}

APopupMenu* CopperPour::GetPopupMenu() {
    // The list is passed without a length, so the closing 0 has to stay last when commands are
    // added. Without shell hooks there is no menu and the result is null.
    static const uint32_t kCommands[] = {2163, 2043, 2042, 2041, 2044, 2045, 2196, 2197, 0};
    DrawObjShellHooks* hooks = GetDrawObjShellHooks();
    return hooks != nullptr ? hooks->CreateObjectMenu(kCommands) : nullptr;
}
