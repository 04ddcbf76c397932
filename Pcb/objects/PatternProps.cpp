// The template the pattern property sheet shows: the selected patterns merged (what differs
// shows as varying), or the environment's prototype pattern. The viewer's sheet only shows,
// so a template comes back only when the sheet is confirmed.
#define ZASSERT_SOURCE "Pcb/Pattern"
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kVariesText = 2037;
// Marks the fixed flag and the orientation graphics flag as varying; the side uses 2 instead.
constexpr uint8_t kVariesByte = 255;
constexpr uint8_t kSideVaries = 2;

// Keeps the selection's order, which matters because the first member becomes the base of the
// template.
std::vector<DrawObj*> Members(MorvelCollection& selection) {
    std::vector<DrawObj*> out;
    void* item = nullptr;
    for (bool more = selection.First(&item); more; more = selection.Next(&item)) {
        out.push_back(static_cast<DrawObj*>(item));
    }
    return out;
}

// The template attribute shows the value and display state as varying where the other's
// differ; with all set, its placement and text options as well.
void MergeAttr(Attr& merged, const Attr& other, const std::string& varies, bool all) {
    // Values are compared without regard to case, so "10k" and "10K" agree while "10k" and "22k"
    // turn into the varying text. Once that text is set, later patterns cannot change it back.
    if (merged.GetValue() != varies && StrCompareNoCase(merged.GetValue().c_str(),
                                                        other.GetValue().c_str()) != 0) {
        merged.SetValue(varies.c_str());
    }
    if (merged.GetVisibility() != other.GetVisibility()) {
        merged.SetVisibility(DrawObj::kVisibilityMixed);
    }
    if (!all) {
        return;
    }
    if (merged.GetStyleIndex() != other.GetStyleIndex()) {
        merged.SetStyleIndex(MorvelText::kNoStyle);
    }
    if (merged.GetFlipped() != other.GetFlipped()) {
        merged.SetFlipped(DrawObj::kVisibilityMixed);
    }
    if (merged.GetRotation() != other.GetRotation()) {
        merged.SetRotation(-1);
    }
    if (merged.GetRightReading() != other.GetRightReading()) {
        merged.SetRightReading(-1);
    }
    if (merged.GetJustification() != other.GetJustification()) {
        merged.SetJustification(MorvelText::kNoJustification, true);
    }
    AppPoint at = merged.GetLocation();
    // Each coordinate is merged alone: (100, 50) against (100, 80) gives (100, -1).
    at.x = at.x != other.GetLocation().x ? -1 : at.x;
    at.y = at.y != other.GetLocation().y ? -1 : at.y;
    merged.SetLocation(at);
}

}  // namespace

// Graphics the template keeps only when every selected pattern has them.
void Pattern::MergeGraphicsInto(Pattern& merged, const std::vector<Pattern*>& others,
                                const std::string& varies) {
    // Names are only collected while comparing and removed after the loop, so the template's
    // graphics map is not changed while it is being walked.
    std::set<std::string> dropped;
    std::set<int32_t> codesVarying;
    const std::optional<std::string> type = merged.GetCompTypeAttr();
    for (const Pattern* other : others) {
        // Every graphics is already dropped, so further patterns cannot change that.
        if (dropped.size() == merged.graphics.size()) {
            break;
        }
        const std::optional<std::string> otherType = other->GetCompTypeAttr();
        // Both patterns need a component type. If either lacks one, or the types or the current
        // graphics names differ, no graphics counts as shared, and one such pattern settles the
        // matter for the whole selection.
        const bool alike = type && otherType &&
                           StrCompareNoCase(type->c_str(), otherType->c_str()) == 0 &&
                           other->GetCurrentGraphicsName() == merged.GetCurrentGraphicsName();
        if (!alike) {
            for (const auto& [name, g] : merged.graphics) {
                dropped.insert(name);
            }
            break;
        }
        for (const auto& [name, g] : merged.graphics) {
            if (other->FindGraphics(name) == nullptr) {
                dropped.insert(name);
            }
        }
        // An orientation code keeps its graphics name only while each compared pattern gives the
        // same name for it. With "A" in the template and "B" in the other, the entry becomes the
        // varying text and is not compared again.
        for (auto& [code, name] : merged.MakeRare().orientationMap) {
            if (name != varies && name != other->GetOrientationEntry(code)) {
                name = varies;
            }
        }
        // The reverse check: codes that only another pattern maps are noted here and added as
        // varying at the end.
        for (const auto& [code, name] : other->Rare().orientationMap) {
            if (merged.Rare().orientationMap.count(code) == 0) {
                codesVarying.insert(code);
            }
        }
        if (other->defaultGraphicsName != merged.defaultGraphicsName) {
            merged.defaultGraphicsName.clear();
        }
    }
    // The current name is held as a copy, because the graphics may be renamed below.
    const std::string current = merged.GetCurrentGraphicsName();
    for (const std::string& name : dropped) {
        if (name != current) {
            // The current graphics is spared here, as the template still needs one to work on. The
            // others come back from the removal and are deleted.
            delete merged.RemoveGraphics(name);
        }
    }
    if (dropped.count(current) != 0) {
        // The current graphics stays as an empty, unnamed frame for the shared fields.
        // It stays placed: taken out of the map by hand, not sent back to its library frame.
        const auto it = merged.graphics.find(current);
        if (it != merged.graphics.end()) {
            // Ownership moves out before the map entry is erased; erasing first would destroy the
            // graphics that currentGraphics still has to point to.
            std::unique_ptr<PatternGraphics> kept = std::move(it->second);
            merged.graphics.erase(it);
            kept->DeletePadsAndItems();
            kept->SetName("");
            merged.currentGraphics = kept.get();
            merged.graphics[""] = std::move(kept);
        }
    }
    for (const int32_t code : codesVarying) {
        merged.MakeRare().orientationMap[code] = varies;
    }
}

// The fields of the others merged into the template; false when one is no pattern.
bool Pattern::MergeFieldsInto(Pattern& merged, const std::vector<DrawObj*>& others,
                              const std::string& varies, bool& netsDiffer) const {
    for (DrawObj* obj : others) {
        auto* other = dynamic_cast<Pattern*>(obj);
        if (other == nullptr) {
            return false;
        }
        // An unset name means varying, and it is not compared again.
        if (merged.patternName && StrCompareNoCase(merged.patternName->c_str(),
                                                   other->GetPatternNameString().c_str()) != 0) {
            merged.patternName.reset();
        }
        // For example, indexes 4, 4 and 7 give 4 after the second pattern and -1 after the third.
        // The origin and the rotation follow the same scheme.
        merged.componentIndex = merged.componentIndex != other->componentIndex ? -1 : merged.componentIndex;
        merged.origin.x = merged.origin.x != other->origin.x ? -1 : merged.origin.x;
        merged.origin.y = merged.origin.y != other->origin.y ? -1 : merged.origin.y;
        merged.rotation = merged.rotation != other->rotation ? -1 : merged.rotation;
        if (merged.GetFixed() != other->GetFixed()) {
            merged.SetFixed(kVariesByte);
        }
        if (merged.GetFlipped() != other->GetFlipped()) {
            merged.SetFlipped(kSideVaries);
        }
        if (merged.useOrientationGraphics != other->useOrientationGraphics) {
            merged.useOrientationGraphics = kVariesByte;
        }
        netsDiffer = AnyPadHasNet();
        for (PadVia* pad : merged.Pads()) {
            if (pad->GetNetIndex() == -1) {
                continue;
            }
            char pin[32] = "";
            pad->GetPinDes(pin, sizeof pin);
            // Pads are paired by pin designator, not by position in the list; a pin the other
            // pattern lacks leaves the template's pad unchanged.
            const PadVia* theirs = other->FindPadByPinDes(pin);
            if (theirs == nullptr) {
                continue;
            }
            if (theirs->GetNetIndex() != pad->GetNetIndex()) {
                pad->SetNetIndex(0);
                netsDiffer = true;
            }
            if (theirs->GetStyleIndex() != pad->GetStyleIndex()) {
                pad->SetStyleIndex(PadVia::kNoStyle);
            }
        }
        for (Attr* a : merged.Attrs()) {
            if (const Attr* theirs = other->FindAttr(a->GetName().c_str())) {
                MergeAttr(*a, *theirs, varies, true);
            } else {
                // An attribute has to be present in every pattern to stay in the template. It is
                // taken out of the list first, then deleted.
                merged.RemoveAttr(a);
                delete a;
            }
        }
        // The attributes of the pattern this was called on count too, but only for value and
        // visibility; their placement and text options are not compared.
        for (const Attr* own : Attrs()) {
            if (Attr* a = merged.FindAttr(own->GetName().c_str())) {
                MergeAttr(*a, *own, varies, false);
            }
        }
    }
    return true;
}

// Two modes. With several set, the caller gets a new merged template to own, or null when the
// sheet is not confirmed or the selection does not fit. Otherwise the environment's prototype is
// edited in place and returned, so the caller must not delete it.
DrawObj* Pattern::EditProperties(bool several, MorvelCollection* selection, int32_t forPrototype) {
    BoardObjectHooks& sheets = GetBoardObjectHooks();
    if (several) {
        if (forPrototype != 0 || selection == nullptr) {
            ZASSERT_FAILED();
            return nullptr;
        }
        const std::vector<DrawObj*> members = Members(*selection);
        auto* first = members.empty() ? nullptr : dynamic_cast<Pattern*>(members.front());
        if (first == nullptr) {
            ZASSERT_FAILED();
            return nullptr;
        }
        std::unique_ptr<Pattern> merged(static_cast<Pattern*>(first->Clone()));
        const std::string varies = LoadResString(kVariesText);
        // The varying text doubles as the marker in merged values and names, so no template is
        // built without it.
        if (merged == nullptr || varies.empty()) {
            ZASSERT(merged == nullptr || !varies.empty());
            return nullptr;
        }
        // With one pattern selected this is empty, and the template is a plain clone.
        const std::vector<DrawObj*> others(members.begin() + 1, members.end());
        std::vector<Pattern*> otherPatterns;
        for (DrawObj* obj : others) {
            // A member that is no pattern is passed over here, but the field merge below refuses
            // the whole selection because of it.
            if (auto* p = dynamic_cast<Pattern*>(obj)) {
                otherPatterns.push_back(p);
            }
        }
        MergeGraphicsInto(*merged, otherPatterns, varies);
        bool netsDiffer = false;
        if (!MergeFieldsInto(*merged, others, varies, netsDiffer)) {
            return nullptr;
        }
        if (!sheets.RunPatternSheet(merged.get(), members.size() == 1, netsDiffer)) {
            return nullptr;
        }
        return merged.release();
    }
    TextHooks& environment = GetTextHooks();
    if (forPrototype == 0) {
        ZASSERT_FAILED();
        return nullptr;
    }
    DrawObj* current = environment.GetCurrentObject(ObjKind::kPattern);
    if (current == nullptr) {
        auto made = std::make_unique<Pattern>(1);
        made->EnsureCurrentGraphics();
        // A new prototype starts with the same markers the merge uses for varying fields: -1 for
        // index and rotation, 255 for fixed.
        made->componentIndex = -1;
        made->rotation = -1;
        made->SetFixed(kVariesByte);
        // Until the environment has accepted the new pattern it is still owned here, and is
        // deleted if the call fails.
        if (!environment.SetCurrentObject(made.get())) {
            return nullptr;
        }
        current = made.release();
    }
    auto* prototype = dynamic_cast<Pattern*>(current);
    if (prototype == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The sheet's result is not used: the prototype is returned whether or not it was confirmed.
    sheets.RunPatternSheet(prototype, true, false);
    return prototype;
}
