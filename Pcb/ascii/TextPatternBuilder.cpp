// The library and placed patterns of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiPatterns"
#include "Pcb/ascii/TextPatternBuilder.h"

#include <strings.h>

#include <memory>
#include <new>
#include <vector>

#include "etc/ascii/TextImportState.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/geometry/AppPoint.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Pad numbers a pattern can hold.
constexpr int32_t kMaxPadNumber = 10000;
// Longest text for the component type filled in during placement and for the pattern name compared
// with the component's.
constexpr size_t kNameLimit = 31;
// Longest value text given to a placed pattern; the rest is cut off.
constexpr size_t kValueLimit = 2000;
// Files of this format version and older keep their patterns in the older layout.
constexpr float kOldPatternLayoutVersion = 2.0f;

// An attribute joins the current graphics; one of the same name there is replaced.
void PutAttr(Pattern& pattern, std::unique_ptr<Attr> attr) {
    // Without current graphics there is nothing to join, and the unique_ptr frees the attribute.
    PatternGraphics* graphics = pattern.GetCurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    // The old attribute is taken out before it is deleted, so the pattern does not keep a pointer
    // to freed memory. Because the newcomer replaces it, the order of PutAttr calls decides which
    // value wins.
    if (Attr* existing = graphics->GetAttrMgr().FindLike(*attr)) {
        pattern.RemoveAttr(existing);
        delete existing;
    }
    pattern.AddAttr(attr.release());
}

// One object of a definition into its graphics; false with the error logged.
bool AddDefinitionObject(Pattern& pattern, std::unique_ptr<DrawObj> obj, const std::string& name) {
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kRefPoint) {
        // The graphics has its own reference point at the origin.
        return true;
    }
    // A definition belongs to no net, so an object that names one loses it with a warning and is
    // still added.
    if (obj->GetNetIndex() != 0) {
        TextImportWarning(kTextNetRemoved, name.c_str());
        obj->SetNetIndex(0);
    }
    if (kind == ObjKind::kPad) {
        auto* pad = static_cast<PadVia*>(obj.get());
        // Numbers 1 and 10000 pass, 0 and 10001 end the definition.
        if (pad->padNumber < 1 || pad->padNumber > kMaxPadNumber) {
            TextImportError(kTextPadNumberRange, static_cast<int32_t>(pad->padNumber), name.c_str(),
                            kMaxPadNumber);
            return false;
        }
        // The pattern is given the bare pointer and obj lets go only after it was accepted; a
        // refused pad is still freed here.
        if (!pattern.AddPad(pad)) {
            TextImportError(kTextObjectRefused, name.c_str());
            return false;
        }
        obj.release();
        return true;
    }
    if (kind == ObjKind::kAttr) {
        // Attributes go through PutAttr and not AddItem, so a second one of the same name replaces
        // the first and does not count as an error.
        PutAttr(pattern, std::unique_ptr<Attr>(static_cast<Attr*>(obj.release())));
        return true;
    }
    if (!pattern.AddItem(obj.get())) {
        TextImportError(kTextObjectRefused, name.c_str());
        return false;
    }
    obj.release();
    return true;
}

// The ok flag is shared by the lists of one definition. Once it is false, the remaining objects
// are still taken out and freed but no longer added, so only the first failure is logged.
bool AddDefinitionList(Pattern& pattern, TextObjectList* list, const std::string& name, bool& ok) {
    if (list == nullptr) {
        return ok;
    }
    while (std::unique_ptr<DrawObj> obj = list->PopFirst()) {
        if (ok && !AddDefinitionObject(pattern, std::move(obj), name)) {
            ok = false;
        }
    }
    return ok;
}

// The attribute of the graphics takes the reference's placement and text. The location read
// is the anchor of the justification read (as the pattern writes it): the anchor stays where
// it was read, whatever justification the definition's attribute had.
void ApplyGraphicsAttr(Attr& target, const Attr& source, const AppPoint& offset) {
    target.SetValue(source.GetValue().c_str());
    const AppPoint at = source.GetLocation();
    // The sum is formed in 64 bits and then brought into the 32-bit range. A location of (5, 5)
    // with an offset of (100, 50) becomes (105, 55).
    target.SetLocation(
        AppPoint(Clamp32(int64_t{at.x} + offset.x), Clamp32(int64_t{at.y} + offset.y)));
    target.SetRotation(source.GetRotation());
    target.SetFlipped(source.GetFlipped());
    target.SetVisibility(source.GetVisibility());
    target.SetRightReading(source.GetRightReading());
    target.SetJustification(source.GetJustification(), true);
    target.SetStyleIndex(source.GetStyleIndex());
    // Comes last, since the text, place, rotation, justification and style set above all bear on
    // the extent.
    target.UpdateBounds();
}

}  // namespace

namespace {

// A pattern of one graphics with the definition's objects, its pads numbered 1 to n and its
// reference designator attribute; null with the error logged.
std::unique_ptr<Pattern> BuildTextGraphics(const std::string& name, TextObjectList* multiLayer,
                                           TextObjectLists* layerContents) {
    auto pattern = std::make_unique<Pattern>();
    // The objects below are added to the current graphics, so one must exist first.
    pattern->EnsureCurrentGraphics();
    if (pattern->GetCurrentGraphics() == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    pattern->AddItem(new RefPoint(AppPoint(0, 0)));
    bool ok = true;
    AddDefinitionList(*pattern, multiLayer, name, ok);
    if (layerContents != nullptr) {
        // The layer lists follow the multi-layer list and carry its ok flag on: after a failure
        // there, they are only emptied.
        while (std::unique_ptr<TextObjectList> list = layerContents->PopFirst()) {
            AddDefinitionList(*pattern, list.get(), name, ok);
        }
    }
    if (!ok) {
        return nullptr;
    }
    // Pads may come from any of the lists, so the numbering can be judged only when all have been
    // read. Pads 1, 2 and 4 fail for the missing 3.
    if (!pattern->HasCompletePadNumbers()) {
        TextImportError(kTextPadsNotNumbered, name.c_str());
        return nullptr;
    }
    // Also tested at the end, because the attribute may stand in any list.
    if (pattern->GetAttrById(Attr::kFirstSpecialId) == nullptr) {
        TextImportError(kTextNoRefDesAttr, name.c_str());
        return nullptr;
    }
    return pattern;
}

// The finished definition, named and valid, into the import's table under its name.
bool StoreDefinition(const std::string& name, const std::string* originalName,
                     std::unique_ptr<Pattern> pattern) {
    // The original name is optional; without one the pattern keeps what it has.
    if (originalName != nullptr) {
        pattern->SetOriginalName(*originalName);
    }
    // The name is set first, so that Validate sees the definition as it will be stored. A refused
    // name skips the validation and gives the same error.
    if (!pattern->SetPatternName(name.c_str()) || !pattern->Validate()) {
        TextImportError(kTextInvalidPattern, name.c_str());
        return false;
    }
    pattern->UpdateBounds();
    // The table is made when the first definition needs it. PlaceTextPattern later looks
    // definitions up in it by this name.
    auto* table = EnsureTextTable(TheTextImport().tables.patternDefinitions);
    if (table == nullptr || !table->Insert(name, std::move(pattern))) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

}  // namespace

bool DefineTextPattern(std::string* name, std::string* originalName, TextObjectList* multiLayer,
                       TextObjectLists* layerContents) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    const std::unique_ptr<TextObjectList> ownedMulti(multiLayer);
    const std::unique_ptr<TextObjectLists> ownedLayers(layerContents);
    if (ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The name and lists stay owned here and are only lent to the builder. Nothing reaches the
    // table unless the whole definition was built without error.
    std::unique_ptr<Pattern> pattern =
        BuildTextGraphics(*ownedName, ownedMulti.get(), ownedLayers.get());
    return pattern != nullptr && StoreDefinition(*ownedName, ownedOriginal.get(), std::move(pattern));
}

// Builds a complete temporary pattern, so that the graphics pass the same pad and designator
// checks as a single definition, and then takes the graphics out of it. The caller owns the result
// and can pass it on in the list for DefineTextMultiPattern.
PatternGraphics* MakeTextPatternGraphics(std::string* name, TextObjectList* multiLayer,
                                         TextObjectLists* layerContents) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextObjectList> ownedMulti(multiLayer);
    const std::unique_ptr<TextObjectLists> ownedLayers(layerContents);
    if (ownedName == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Tested before the build, so a bad name is reported without errors from the objects.
    if (!PatternGraphics::IsValidName(ownedName->c_str())) {
        TextImportError(kTextBadGraphicsName, ownedName->c_str(), PatternGraphics::kMaxName);
        return nullptr;
    }
    std::unique_ptr<Pattern> pattern =
        BuildTextGraphics(*ownedName, ownedMulti.get(), ownedLayers.get());
    if (pattern == nullptr) {
        return nullptr;
    }
    // Taken out of the temporary pattern, which is destroyed on return and would otherwise take
    // the graphics with it. The name from the file is set afterwards, so the lookup here uses the
    // name the pattern gave.
    PatternGraphics* graphics = pattern->RemoveGraphics(pattern->GetCurrentGraphicsName());
    if (graphics == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    graphics->SetName(*ownedName);
    return graphics;
}

TextOrientationEntry* MakeTextOrientationEntry(std::string* graphics, int32_t code) {
    const std::unique_ptr<std::string> owned(graphics);
    auto* entry = new (std::nothrow) TextOrientationEntry;
    if (entry == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // A missing name becomes an empty one, which DefineTextMultiPattern then looks up like any
    // other.
    entry->graphics = owned != nullptr ? *owned : std::string();
    entry->code = code;
    return entry;
}

// Joins finished graphics into one definition. The graphics must all be in before the default name
// and the orientations are set, since both are looked up among them.
bool DefineTextMultiPattern(std::string* name, std::string* originalName, std::string* current,
                            TextGraphicsList* graphics, TextOrientationList* orientations) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    const std::unique_ptr<std::string> ownedCurrent(current);
    const std::unique_ptr<TextGraphicsList> ownedGraphics(graphics);
    const std::unique_ptr<TextOrientationList> ownedOrientations(orientations);
    if (ownedName == nullptr || ownedCurrent == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto pattern = std::make_unique<Pattern>();
    // A missing list is treated like an empty one: the loop is skipped and the count test below
    // gives the error.
    while (ownedGraphics != nullptr) {
        std::unique_ptr<PatternGraphics> g = ownedGraphics->PopFirst();
        if (g == nullptr) {
            break;
        }
        // Graphics are found by name, so a name may occur once only; a second one ends the whole
        // definition and nothing is stored.
        if (pattern->FindGraphics(g->GetName()) != nullptr) {
            TextImportError(kTextGraphicsTwice, ownedName->c_str(), g->GetName().c_str());
            return false;
        }
        if (!pattern->AddGraphics(g.release())) {
            ReportTextOutOfMemory();
            return false;
        }
    }
    // This also guarantees that names.front() below has an element.
    if (pattern->GetGraphicsCount() == 0) {
        TextImportError(kTextNoRefDesAttr, ownedName->c_str());
        return false;
    }
    if (pattern->FindGraphics(*ownedCurrent) != nullptr) {
        pattern->SetDefaultGraphicsName(*ownedCurrent);
    } else {
        // An unknown default is logged as an error but does not end the definition: the first name
        // listed takes its place.
        TextImportError(kTextUnknownGraphics, ownedName->c_str(), ownedCurrent->c_str());
        std::vector<std::string> names;
        pattern->GetGraphicsNames(names);
        pattern->SetDefaultGraphicsName(names.front());
    }
    pattern->EnsureCurrentGraphics();
    while (ownedOrientations != nullptr) {
        std::unique_ptr<TextOrientationEntry> entry = ownedOrientations->PopFirst();
        if (entry == nullptr) {
            break;
        }
        // An orientation for unknown graphics is dropped with a warning; the entries after it are
        // still read.
        if (pattern->FindGraphics(entry->graphics) == nullptr) {
            TextImportWarning(kTextOrientationGraphics, ownedName->c_str(),
                              entry->graphics.c_str());
            continue;
        }
        pattern->SetOrientationGraphics(entry->code, entry->graphics, false);
    }
    return StoreDefinition(*ownedName, ownedOriginal.get(), std::move(pattern));
}

// Copies a stored definition, moves it into place, then lays attributes over it and ties it to its
// component. The designator must already be in the instance table and the pattern in the
// definition table. Failed lookups of these end the placement with null, while an unknown graphics
// name or a missing component is logged and the pattern is still returned. The caller owns the
// result.
Pattern* PlaceTextPattern(std::string* patternName, std::string* designator, AppPoint* location,
                          int32_t rotation, int32_t flipped, int32_t fixed,
                          std::string* graphicsName, TextGraphicsRefList* graphicsRefs,
                          TextObjectList* attributes) {
    const std::unique_ptr<std::string> ownedPattern(patternName);
    const std::unique_ptr<std::string> ownedDesignator(designator);
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedGraphics(graphicsName);
    const std::unique_ptr<TextGraphicsRefList> ownedRefs(graphicsRefs);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    TextImportTables& tables = TheTextImport().tables;
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (nets == nullptr || ownedPattern == nullptr || ownedLocation == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (ownedDesignator == nullptr || ownedDesignator->empty()) {
        TextImportError(kTextNoDesignator);
        return nullptr;
    }
    // A table that was never made counts as one without the designator, so both cases give the
    // same error.
    const TextInstanceEntry* instance =
        tables.instances != nullptr ? tables.instances->Find(*ownedDesignator) : nullptr;
    if (instance == nullptr) {
        TextImportError(kTextUnknownDesignator, ownedDesignator->c_str());
        return nullptr;
    }
    const auto* definition = static_cast<const Pattern*>(
        tables.patternDefinitions != nullptr ? tables.patternDefinitions->Find(*ownedPattern)
                                             : nullptr);
    if (definition == nullptr) {
        TextImportError(kTextUnknownPattern, ownedPattern->c_str());
        return nullptr;
    }
    auto placed = std::make_unique<Pattern>();
    // The work is done on a copy, so one definition can serve many placements and stays unchanged.
    if (!definition->CopyTo(*placed)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (ownedGraphics != nullptr) {
        if (placed->FindGraphics(*ownedGraphics) != nullptr) {
            placed->SetCurrentGraphics(*ownedGraphics);
        } else {
            TextImportError(kTextUnknownGraphics, ownedPattern->c_str(), ownedGraphics->c_str());
            // The placement goes on with the pattern's own choice of graphics.
            placed->EnsureCurrentGraphics();
        }
    }
    placed->SetComponentIndex(instance->componentIndex);
    const AppPoint at = *ownedLocation;
    // The move must come first: rotation and flip turn about the location, which is where the
    // pattern's origin lies by then. With a location of (100, 50), a point at (10, 0) moves to
    // (110, 50) and stays 10 away from the location when turned.
    placed->Translate(at, 0);
    // A rotation of 0 or less leaves the pattern unturned.
    if (rotation > 0) {
        placed->Rotate(rotation, &at, 0);
    }
    if (flipped != 0) {
        // Flipped after the rotation; the two steps in the other order give a different result for
        // most angles.
        placed->Flip(&at, 0);
    }
    placed->SetFixed(fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    // Added after the move, rotation and flip, so these attributes are not shifted or turned by
    // them. The table keeps its own attributes; the pattern gets clones.
    if (tables.instanceAttrs != nullptr) {
        if (const TextInstanceAttrs* attrs = tables.instanceAttrs->Find(*ownedDesignator)) {
            for (const std::unique_ptr<Attr>& attr : attrs->attributes) {
                PutAttr(*placed, std::unique_ptr<Attr>(static_cast<Attr*>(attr->Clone())));
            }
        }
    }
    if (ownedRefs != nullptr) {
        while (std::unique_ptr<TextGraphicsRef> ref = ownedRefs->PopFirst()) {
            PatternGraphics* graphics = placed->FindGraphics(ref->name);
            // Unlike an unknown graphicsName above, a reference to graphics the pattern does not
            // have ends the placement.
            if (graphics == nullptr) {
                TextImportError(kTextOutOfMemory);
                return nullptr;
            }
            const bool current = graphics == placed->GetCurrentGraphics();
            // Attributes of the current graphics are read relative to the pattern and need its
            // location added. Those of other graphics keep the location read: (5, 5) stays (5, 5)
            // there, but becomes (105, 55) in the current graphics placed at (100, 50).
            const AppPoint offset = current ? at : AppPoint();
            while (ref->attributes != nullptr) {
                std::unique_ptr<DrawObj> item = ref->attributes->PopFirst();
                if (item == nullptr) {
                    break;
                }
                if (item->GetKind() != ObjKind::kAttr) {
                    continue;
                }
                const auto* source = static_cast<const Attr*>(item.get());
                // Only attributes the graphics already has are changed. One with an unknown name
                // is dropped, as are the items that are not attributes.
                if (Attr* target = graphics->FindAttr(source->GetName().c_str())) {
                    ApplyGraphicsAttr(*target, *source, offset);
                }
            }
        }
    }
    if (ownedAttributes != nullptr) {
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() == ObjKind::kAttr) {
                // These come after the instance's attributes, so one of the same name given here
                // replaces the instance's.
                PutAttr(*placed, std::unique_ptr<Attr>(static_cast<Attr*>(item.release())));
            }
        }
    }
    // Done once the attributes are in, so that the upgrade covers them too. Version 2.0 itself
    // still counts as old.
    if (TheTextImport().formatVersion <= kOldPatternLayoutVersion && !placed->UpgradeOldFormat()) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // The component gives the type text and the attached pattern name. Without one the error is
    // logged, and the steps that need it are skipped, including setting the designator as the
    // name.
    Cmponent* component = nets->GetLibComponent(instance->componentIndex);
    if (component == nullptr) {
        TextImportError(kTextUnknownDesignator, ownedDesignator->c_str());
    } else {
        const std::optional<std::string> type = placed->GetCompTypeAttr();
        // A type that came with the definition or the attributes is kept. Only a missing or empty
        // one is filled with the component's name, cut to 31 characters.
        if (!type.has_value() || type->empty()) {
            char name[64];
            component->GetName(name, sizeof name, 0);
            placed->SetCompTypeAttr(std::string(name).substr(0, kNameLimit).c_str());
        }
        placed->SetName(ownedDesignator->c_str());
    }
    if (tables.instanceValues != nullptr) {
        // The second text of the pair is the value. An instance without an entry keeps the value
        // the pattern has.
        if (const TextNamePair* value = tables.instanceValues->Find(*ownedDesignator)) {
            placed->SetValueAttr(value->second.substr(0, kValueLimit).c_str());
        }
    }
    if (component != nullptr) {
        // Only the first 31 characters of the file's name take part, and case is ignored: SOT23
        // and sot23 agree. A difference gives a warning and the pattern from the file stays.
        const std::string ownName = ownedPattern->substr(0, kNameLimit);
        const std::string attached = component->GetAttachedPatternNameString();
        if (strcasecmp(ownName.c_str(), attached.c_str()) != 0) {
            TextImportWarning(kTextPatternNameDiffers, ownName.c_str(), attached.c_str());
        }
    }
    // Comes after the last change to the attributes, so the bounds take in the final texts.
    placed->UpdateBounds();
    return placed.release();
}
