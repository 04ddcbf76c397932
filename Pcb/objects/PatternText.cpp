// Placed patterns and their library definitions: the text design form.
#define ZASSERT_SOURCE "Pcb/Pattern"
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/attributes/Attr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "gen/Assert.h"

namespace {

// By orientation code: 0..3 quarter turns on top, plus 4 on the bottom.
constexpr const char* kOrientationWords[8] = {
    "PATTERN_ORIENT_TOP_0",    "PATTERN_ORIENT_TOP_90",    "PATTERN_ORIENT_TOP_180",
    "PATTERN_ORIENT_TOP_270",  "PATTERN_ORIENT_BOTTOM_0",  "PATTERN_ORIENT_BOTTOM_90",
    "PATTERN_ORIENT_BOTTOM_180", "PATTERN_ORIENT_BOTTOM_270"};

// The name a new pattern's only graphics gets, which PATTERNDEF gives its graphics too.
const std::string& DefaultGraphicsName() {
    // Built on the first call and kept from then on, so the scratch pattern is made once. The name
    // is read from the pattern code itself and not spelled out here, so a change there carries
    // through.
    static const std::string name = [] {
        Pattern fresh;
        fresh.EnsureCurrentGraphics();
        return fresh.GetCurrentGraphicsName();
    }();
    return name;
}

// The graphics' pads, items and attributes by layer: layer 0 in MULTILAYER, every other
// layer in its own LAYERCONTENTS, lowest first. The reference point is the reader's own.
bool WriteGraphicsContents(ReportWriter* writer, PatternGraphics& graphics) {
    std::map<int32_t, std::vector<DrawObj*>> byLayer;
    // Touching key 0 creates its empty list, so a (MULTILAYER block comes out even when nothing
    // lies on layer 0. With objects on layers 10 and 1, the output is MULTILAYER, then
    // LAYERCONTENTS for 1, then for 10.
    byLayer[0];
    for (PadVia* pad : graphics.Pads()) {
        byLayer[pad->GetLayer()].push_back(pad);
    }
    for (DrawObj* item : graphics.Items()) {
        if (item->GetKind() != ObjKind::kRefPoint) {
            byLayer[item->GetLayer()].push_back(item);
        }
    }
    for (Attr* attr : graphics.AttrList()) {
        byLayer[attr->GetLayer()].push_back(attr);
    }
    const AppPoint& origin = graphics.GetOrigin();
    for (auto& [layer, objects] : byLayer) {
        const bool opened = layer == 0 ? BeginTextBlock(writer, "(MULTILAYER", "")
                                       : BeginTextBlock(writer, "(LAYERCONTENTS", "") &&
                                             WriteTextClause(writer, "(LAYERNUMREF", layer) &&
                                             writer->WriteText("\n");
        if (!opened) {
            return false;
        }
        // Within a layer the order is the one in which the loops above filled the list: pads, then
        // items, then attributes. A failed write returns at once and leaves the text written so
        // far in the writer.
        for (DrawObj* obj : objects) {
            if (!obj->WriteAscii(writer, &origin)) {
                return false;
            }
        }
        if (!EndTextBlock(writer)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Placements write this name in PATTERNREF and definitions write it in PATTERNDEF or
// PATTERNDEFEXTENDED, so both sides must keep taking it from here to match.
std::string Pattern::GetDefinitionName() const {
    return GetPatternNameString();
}

bool Pattern::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr || currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string refDes = GetRefDes().value_or(std::string());
    // Worked on in a copy, because the pattern's own origin is needed unchanged for the attributes
    // further down.
    AppPoint place = origin;
    if (at != nullptr) {
        place.Difference(*at, place);
    }
    if (!BeginTextBlock(writer, "(PATTERN", "") ||
        !WriteTextStringClause(writer, "(PATTERNREF", GetDefinitionName()) ||
        !WriteTextStringClause(writer, "(REFDESREF", refDes) ||
        !WriteTextPoint(writer, place.x, place.y)) {
        return false;
    }
    // Rotation, flip, fixing and graphics choice are written only when they differ from the plain
    // case, so an unturned, unfixed pattern on top has none of these clauses.
    if (rotation != 0 && !WriteTextClause(writer, "(ROTATION", TextAngle(rotation))) {
        return false;
    }
    if (IsFlippedSide() && !WriteTextBoolClause(writer, "(ISFLIPPED", true)) {
        return false;
    }
    if (GetFixed() != kNotFixed && !WriteTextBoolClause(writer, "(ISFIXED", true)) {
        return false;
    }
    // The same test picks the plain PATTERNDEF form in WriteDefinitionAscii, which carries no
    // graphics name. Keep the two in step: a placement should name its graphics exactly when the
    // definition does.
    const bool named = graphics.size() != 1 || GetCurrentGraphicsName() != DefaultGraphicsName();
    if (named && !WriteTextStringClause(writer, "(PATTERNGRAPHICSNAMEREF", GetCurrentGraphicsName())) {
        return false;
    }
    if (useOrientationGraphics != 0 &&
        !WriteTextBoolClause(writer, "(ISAUTOSWAPPATTERNGRAPHICS", true)) {
        return false;
    }
    // The placed attributes go to the definition's attributes of the same names, located
    // from the pattern's origin.
    if (!writer->WriteText("\n") || !BeginTextBlock(writer, "(PATTERNGRAPHICSREF", "") ||
        !WriteTextStringClause(writer, "(PATTERNGRAPHICSNAMEREF", GetCurrentGraphicsName()) ||
        !writer->WriteText("\n")) {
        return false;
    }
    for (Attr* attr : currentGraphics->AttrList()) {
        if (!attr->WriteAscii(writer, &origin)) {
            return false;
        }
    }
    if (!EndTextBlock(writer)) {
        return false;
    }
    // The dimensions that measure the pattern, after its graphics.
    const size_t links = std::min(DimensionIds().size(), DimensionPoints().size());
    // Entry i of both lists makes one clause: id 12 with point 1 gives "12 1". The count is that
    // of the shorter list, so lists of unequal length are not read past their end.
    for (size_t i = 0; i < links; ++i) {
        const std::string link =
            std::to_string(DimensionIds()[i]) + " " + std::to_string(DimensionPoints()[i]);
        if (!WriteTextClause(writer, "(DIMENSIONREF", link)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool Pattern::WriteDefinitionAscii(ReportWriter* writer) const {
    if (writer == nullptr || currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A copy brought back to the origin, unturned and on top; the other graphics are kept
    // in that frame already.
    std::unique_ptr<Pattern> copy(static_cast<Pattern*>(Clone()));
    if (copy == nullptr || copy->currentGraphics == nullptr) {
        return false;
    }
    // Switched off before the flip and turn below, since the choice by orientation depends on the
    // side and quarter turn that are about to change.
    copy->SetOrientationGraphicsEnabled(0);
    copy->ClearChildNets();
    if (copy->flipped != 0 && !copy->Flip(nullptr, 0)) {
        return false;
    }
    // Angles are in tenths of a degree, so a pattern at 900 is turned by a further 2700 to
    // complete the circle. The rotation is read after the flip, which makes this undo whatever
    // angle the flip left.
    if (copy->rotation != 0 && !copy->Rotate((3600 - copy->rotation) % 3600, nullptr, 0)) {
        return false;
    }
    // Taken last, after the flip and the turn, so that any shift of the origin they caused is
    // cancelled too.
    const AppPoint back(-copy->origin.x, -copy->origin.y);
    if (!copy->Translate(back, 0)) {
        return false;
    }
    const std::string name = GetDefinitionName();
    // A pattern without an original name is written as its own original.
    const std::string& original = GetOriginalName().empty() ? name : GetOriginalName();
    const std::string quotedName = TextQuoted(name);
    if (graphics.size() == 1 && GetCurrentGraphicsName() == DefaultGraphicsName()) {
        return BeginTextBlock(writer, "(PATTERNDEF", quotedName) &&
               WriteTextStringClause(writer, "(ORIGINALNAME", original) && writer->WriteText("\n") &&
               WriteGraphicsContents(writer, *copy->currentGraphics) && EndTextBlock(writer);
    }
    if (!BeginTextBlock(writer, "(PATTERNDEFEXTENDED", quotedName) ||
        !WriteTextStringClause(writer, "(ORIGINALNAME", original) ||
        !WriteTextStringClause(writer, "(PATTERNGRAPHICSNAMEREF", GetCurrentGraphicsName()) ||
        !writer->WriteText("\n")) {
        return false;
    }
    // The graphics come from the copy, so the current one is written in its brought-back position;
    // this pattern itself is not altered.
    for (auto& [graphicsName, g] : copy->graphics) {
        if (!BeginTextBlock(writer, "(PATTERNGRAPHICSDEF", "") ||
            !WriteTextStringClause(writer, "(PATTERNGRAPHICSNAMEDEF", graphicsName) ||
            !writer->WriteText("\n") || !WriteGraphicsContents(writer, *g) ||
            !EndTextBlock(writer)) {
            return false;
        }
    }
    bool anyOrientation = false;
    for (const auto& [code, graphicsName] : Rare().orientationMap) {
        // The code indexes the eight orientation words, so anything outside 0..7 must be skipped
        // first; code 5, for example, gives PATTERN_ORIENT_BOTTOM_90. An entry without a graphics
        // name has nothing to refer to.
        if (code < 0 || code > 7 || graphicsName.empty()) {
            continue;
        }
        // The block is opened at the first usable entry, so a map with none leaves no empty block.
        // The final return closes it only if it was opened.
        if (!anyOrientation && !BeginTextBlock(writer, "(PATTERNORIENTATIONSMAP", "")) {
            return false;
        }
        anyOrientation = true;
        if (!WriteTextKeyword(writer, "(PATTERNORIENTATIONASSIGNMENT") ||
            !WriteTextStringClause(writer, "(PATTERNGRAPHICSNAMEREF", graphicsName) ||
            !WriteTextWordClause(writer, "(PATTERNORIENTATION", kOrientationWords[code]) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    return (!anyOrientation || EndTextBlock(writer)) && EndTextBlock(writer);
}
