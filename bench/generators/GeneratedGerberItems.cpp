// The Gerber items of generated boards.
#include "bench/generators/GeneratedGerberItems.h"

#include <initializer_list>
#include <memory>

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {

namespace {

// Gives a board four apertures, two aperture assignments and one CAM queue entry for each of the
// Gerber and NC drill managers. AddGerberItems checks both managers, then adds the items in that
// order and stops at the first refusal. A new item is held by a unique_ptr until its manager has
// accepted it; then the pointer is released, so a refused item is destroyed here. Items accepted
// before a refusal stay in their managers.
bool AddAperture(GerberMgr& gerber, std::unique_ptr<ApertureDfn> aperture, const char* comment) {
    aperture->SetComment(comment);
    if (!aperture->SetName(std::to_string(aperture->GetIndex()).c_str()) ||
        !gerber.GetApertures().Add(aperture.get())) {
        return false;
    }
    aperture.release();
    return true;
}

bool AddApertures(GerberMgr& gerber) {
    // The shape is built before any aperture is added, so a hexagon that cannot be built leaves
    // the aperture set untouched.
    PolyShape hexagon(6, 300, MilsToUnits(50));
    if (!hexagon.Build(nullptr, nullptr, false)) {
        return false;
    }
    return AddAperture(
               gerber,
               std::make_unique<ApertureDfn>(10, MilsToUnits(60), MilsToUnits(60), 0, 0, 0, 0,
                                             ApertureDfn::kFlash, ApertureDfn::kEllipse, nullptr),
               "round pads") &&
           AddAperture(
               gerber,
               std::make_unique<ApertureDfn>(11, MilsToUnits(20), MilsToUnits(40), 0, 900,
                                             MilsToUnits(5), 0, ApertureDfn::kDraw, 2502, nullptr),
               "") &&
           AddAperture(gerber,
                       std::make_unique<ApertureDfn>(12, MilsToUnits(50), MilsToUnits(50),
                                                     MilsToUnits(10), 0, 0, 0, ApertureDfn::kFlash,
                                                     ApertureDfn::kPolygon, &hexagon),
                       "hexagon") &&
           AddAperture(
               gerber,
               std::make_unique<ApertureDfn>(13, MilsToUnits(80), MilsToUnits(60), MilsToUnits(10),
                                             450, 0, 0, ApertureDfn::kFlashDraw, 2507, nullptr),
               "thermal");
}

// Links a key text to an aperture by its D-code. The D-code is not looked up, so the caller must
// pass one that has an aperture, as 10 and 11 do.
bool AddAssignment(GerberMgr& gerber, int16_t dCode, const char* key) {
    SetMgr& set = gerber.GetAssignments();
    auto assignment = std::make_unique<ApertureAssignment>();
    // The free index is taken just before the assignment is added, so the next call finds this one
    // in the set and gets another index. The same number serves as the name.
    const uint16_t index = set.FindFreeIndex();
    assignment->SetIndex(static_cast<int16_t>(index));
    assignment->dCode = dCode;
    assignment->SetKeyText(key);
    if (!assignment->SetName(std::to_string(index).c_str()) || !set.Add(assignment.get())) {
        return false;
    }
    assignment.release();
    return true;
}

// Works on the common set type, so the same code fills the Gerber and the NC drill queue. The last
// argument becomes the entry's title.
bool AddCamEntry(SetMgr& queue, const char* name, std::initializer_list<int32_t> layers,
                 std::initializer_list<int32_t> flags, const char* variant) {
    auto entry = std::make_unique<CamQueueEntry>();
    // Init comes first, so the layers, flags and fields set below are not overwritten by it.
    if (!entry->Init() || !entry->SetName(name)) {
        return false;
    }
    entry->SetIndex(static_cast<int16_t>(queue.FindFreeIndex()));
    for (const int32_t layer : layers) {
        entry->GetLayers().Set(layer);
    }
    // Flags are only switched on here; those not listed stay as Init left them.
    for (const int32_t flag : flags) {
        entry->SetFlag(flag, true);
    }
    entry->offset = AppPoint(MilsToUnits(100), MilsToUnits(50));
    entry->length = MilsToUnits(75);
    entry->choiceB = 0;
    entry->SetTitle(variant);
    if (!queue.Add(entry.get())) {
        return false;
    }
    entry.release();
    return true;
}

}  // namespace

bool AddGerberItems(PcbDesign& design, std::string* error) {
    GerberMgr* gerber = design.GetGerberMgr();
    NcDrillMgr* drill = design.GetNcDrillMgr();
    if (gerber == nullptr || drill == nullptr) {
        *error = "the board has no output managers";
        return false;
    }
    // MakeWidthKey writes the key of a 10 mil width into this buffer. It must stay an array, since
    // sizeof on a pointer would pass the wrong length.
    char lineKey[GerberMgr::kTextLimit];
    GerberMgr::MakeWidthKey(MilsToUnits(10), lineKey, sizeof lineKey);
    if (!AddApertures(*gerber) || !AddAssignment(*gerber, 11, lineKey) ||
        !AddAssignment(*gerber, 10, "ROUND60\nPAD")) {
        *error = "the board refused its apertures";
        return false;
    }
    // Flags: 0 selected, 2 pads, 3 vias, 5 reference designators, 12 title.
    if (!AddCamEntry(gerber->GetCamQueue(), "TOP", {1, 10}, {0, 2, 3, 5, 12}, "") ||
        !AddCamEntry(drill->GetCamQueue(), "DRILL", {1, 2}, {0, 4}, "Assembly A")) {
        *error = "the board refused its CAM queue entries";
        return false;
    }
    return true;
}

}  // namespace boardgen
