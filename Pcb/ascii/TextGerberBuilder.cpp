// The Gerber settings of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiGerber"
#include "Pcb/ascii/TextGerberBuilder.h"

#include <optional>
#include <vector>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextBuildValues.h"
#include "Pcb/ascii/TextCamQueueBuilder.h"
#include "Pcb/ascii/TextDrillBuilder.h"
#include "Pcb/ascii/TextGerberChecks.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"

namespace {

// D codes are the apertures' set indexes.
constexpr int32_t kLastDCode = 32767;

// An assignment as read, not yet checked against the apertures. An absent key is kept apart from
// an empty text.
struct PendingGerberAssignment {
    int32_t dCode = 0;
    std::optional<std::string> key;
};

// What the block being read has gathered; one block is read at a time.
struct PendingGerber {
    // The apertures are owned here until SetApertures hands them to the manager's set, so a block
    // that is dropped halfway frees them.
    std::vector<std::unique_ptr<ApertureDfn>> apertures;
    std::vector<PendingGerberAssignment> assignments;
};

// One instance shared by the functions that gather and the one that applies.
// BeginTextGerberSettings empties it, the Add functions append to it, and SetTextGerberSettings
// takes its contents away.
PendingGerber& PendingGerberState() {
    static PendingGerber pending;
    return pending;
}

// Clears the set only when it has members, so that an empty one never reaches Clear. A refused
// clear asserts and makes the whole block fail.
bool EmptyGerberSet(SetMgr& set) {
    if (set.CountMembers() != 0 && !set.Clear(false)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// Replaces the manager's apertures with the gathered ones. An unusable aperture costs only itself,
// but one the set refuses ends the import of the block; those added before it stay in the set and
// the rest are freed with the vector.
bool SetApertures(GerberMgr& gerber, std::vector<std::unique_ptr<ApertureDfn>> apertures) {
    if (!EmptyGerberSet(gerber.GetApertures())) {
        return false;
    }
    for (std::unique_ptr<ApertureDfn>& aperture : apertures) {
        const int32_t dCode = aperture->GetIndex();
        // A polygon whose shape could not be made has none to test.
        const bool usable = aperture->shape == ApertureDfn::kPolygon
                                ? aperture->GetPolyShape() != nullptr && aperture->HasUsableShape()
                                : aperture->HasUsableShape();
        if (!usable) {
            TextImportWarning(kTextApertureNotKept, dCode);
            continue;
        }
        if (!gerber.GetApertures().Add(aperture.get())) {
            TextImportError(kTextApertureRefused, dCode);
            return false;
        }
        // The set owns the aperture only once Add has succeeded. Releasing earlier would leak a
        // refused one, and not releasing would free one the set still holds.
        aperture.release();
    }
    return true;
}

// Must run after SetApertures, because each D code is looked up among the apertures now in the
// manager. An aperture left out there therefore takes its assignments with it, each with a
// warning.
bool SetAssignments(GerberMgr& gerber, const std::vector<PendingGerberAssignment>& assignments) {
    SetMgr& set = gerber.GetAssignments();
    if (!EmptyGerberSet(set)) {
        return false;
    }
    char plainLine[GerberMgr::kTextLimit];
    // The key of a line of width 0 is the default that the loop compares against.
    GerberMgr::MakeWidthKey(0, plainLine, sizeof plainLine);
    for (const PendingGerberAssignment& a : assignments) {
        auto assignment = std::make_unique<ApertureAssignment>();
        // Asked anew on every pass. An assignment that is skipped was never added and so uses up
        // no index. The name is the same number as text.
        const uint16_t index = set.FindFreeIndex();
        assignment->SetIndex(static_cast<int16_t>(index));
        assignment->SetName(std::to_string(index).c_str());
        assignment->SetKeyText(a.key ? a.key->c_str() : nullptr);
        // The comparison uses the key as the assignment holds it after SetKeyText, not the text as
        // read.
        const std::optional<std::string>& key = assignment->GetKey();
        // What a plain line gets anyway needs no assignment.
        if (key && *key == plainLine) {
            continue;
        }
        // The range test has to come before the cast: 65537 would otherwise wrap to 1 and match a
        // different aperture. It also guarantees that the 16-bit D code stored below holds the
        // value.
        if (a.dCode < 0 || a.dCode > kLastDCode ||
            gerber.GetApertures().GetByIndex(static_cast<uint16_t>(a.dCode)) == nullptr) {
            TextImportWarning(kTextAssignmentNotKept, a.dCode);
            continue;
        }
        assignment->dCode = static_cast<int16_t>(a.dCode);
        if (!set.Add(assignment.get())) {
            TextImportError(kTextAssignmentNotKept, a.dCode);
            return false;
        }
        assignment.release();
    }
    return true;
}

}  // namespace

void BeginTextGerberSettings() {
    // Discards anything left by an earlier block that never reached SetTextGerberSettings, so that
    // its entries cannot turn up in this one. The CAM queue is gathered separately and needs its
    // own reset.
    PendingGerberState() = PendingGerber();
    BeginTextCamQueue();
}

std::unique_ptr<PolyShape> MakeTextPadShape(const TextPadShape& shape) {
    std::unique_ptr<PolyShape> polygon;
    // A regular descriptor of 0 sides counts as having no descriptor, so the outline decides the
    // shape in that case as well.
    const bool fromOutline = !shape.regular || shape.sides == 0;
    if (fromOutline) {
        if (shape.outline == nullptr) {
            return nullptr;
        }
        polygon = std::make_unique<PolyShape>();
        const AppPoint origin;
        if (!polygon->Build(shape.outline.get(), &origin, false)) {
            return nullptr;
        }
        return polygon;
    }
    // Checked before construction: a side count outside the limits or a size of 0 gives no shape
    // instead of a degenerate polygon.
    if (shape.sides < PolyShape::kMinSides || shape.sides > PolyShape::kMaxSides ||
        shape.size == 0) {
        return nullptr;
    }
    polygon = std::make_unique<PolyShape>(shape.sides, shape.rotation, shape.size);
    // No outline is passed, since the sides, rotation and size given to the constructor describe
    // the polygon.
    if (!polygon->Build(nullptr, nullptr, false)) {
        return nullptr;
    }
    return polygon;
}

bool AddTextAperture(int32_t dCode, int32_t shape, int32_t width, int32_t height,
                     int32_t holeDiameter, std::string* description, int32_t type, int32_t rotation,
                     AppPoint* offset, TextPadShape* polygon) {
    // The pointers are taken over before the first check, so each early return frees them.
    const std::unique_ptr<std::string> ownedDescription(description);
    const std::unique_ptr<AppPoint> ownedOffset(offset);
    const std::unique_ptr<TextPadShape> ownedPolygon(polygon);
    if (!CheckTextAperture(shape, ownedPolygon != nullptr, dCode)) {
        return false;
    }
    // The D code becomes the 16-bit set index, so it must be in range before the cast below.
    if (dCode < 0 || dCode > kLastDCode) {
        TextImportError(kTextApertureRefused, dCode);
        return false;
    }
    // A polygon that cannot be built is not an error at this point. The aperture is gathered
    // without a shape, and SetApertures later leaves it out with a warning.
    const std::unique_ptr<PolyShape> built =
        ownedPolygon != nullptr ? MakeTextPadShape(*ownedPolygon) : nullptr;
    const AppPoint at = ownedOffset != nullptr ? *ownedOffset : AppPoint();
    auto aperture = std::make_unique<ApertureDfn>(static_cast<int16_t>(dCode), width, height,
                                                  holeDiameter, static_cast<int16_t>(rotation),
                                                  at.x, at.y, type, shape, built.get());
    aperture->SetComment(ownedDescription != nullptr ? ownedDescription->c_str() : nullptr);
    if (!aperture->SetName(std::to_string(dCode).c_str())) {
        TextImportError(kTextApertureRefused, dCode);
        return false;
    }
    try {
        PendingGerberState().apertures.push_back(std::move(aperture));
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

void AddTextApertureAssignment(int32_t dCode, std::string* key) {
    const std::unique_ptr<std::string> ownedKey(key);
    PendingGerberAssignment assignment;
    assignment.dCode = dCode;
    // Without a text the key stays unset, and SetAssignments then passes null on to SetKeyText.
    if (ownedKey != nullptr) {
        assignment.key = *ownedKey;
    }
    // There is no result to return, so when memory runs out the error is reported and this
    // assignment is missing from the block.
    try {
        PendingGerberState().assignments.push_back(std::move(assignment));
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
    }
}

bool SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath) {
    const std::unique_ptr<std::string> ownedPath(outputPath);
    // The gathered entries and the CAM queue are both taken before anything can fail, so even a
    // missing design or manager leaves nothing behind for the next block.
    PendingGerber pending = std::move(PendingGerberState());
    PendingGerberState() = PendingGerber();
    TextCamQueue queue = TakeTextCamQueue();
    PcbDesign* design = CurrentPcbDesign();
    GerberMgr* gerber = design != nullptr ? design->GetGerberMgr() : nullptr;
    if (gerber == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Turns any nonzero option into 1, so 5 and -1 are both stored as 1.
    auto flag = [](int32_t value) { return static_cast<uint8_t>(value != 0); };
    gerber->units = options.unit != kTextUnitInch ? 1 : 0;
    gerber->numberFormat = options.numberFormat;
    gerber->autoDrawApertureSize = options.autoDrawApertureSize;
    gerber->SetOutputPath(ownedPath != nullptr ? ownedPath->c_str() : "");
    gerber->viewLog = flag(options.viewLog);
    gerber->autoClear = flag(options.autoClear);
    gerber->g54Option = flag(options.g54);
    gerber->useArcs = flag(options.useArcs);
    gerber->embedApertures = flag(options.embedApertures);
    gerber->useApertureHoles = flag(options.useApertureHoles);
    gerber->drawRotated = flag(options.drawRotated);
    gerber->drawPolygons = flag(options.drawPolygons);
    // The order matters: assignments look up the apertures just set. The first failure skips the
    // remaining steps, while the options written above stay on the manager.
    return SetApertures(*gerber, std::move(pending.apertures)) &&
           SetAssignments(*gerber, pending.assignments) &&
           SetTextCamQueue(gerber->GetCamQueue(), std::move(queue));
}
