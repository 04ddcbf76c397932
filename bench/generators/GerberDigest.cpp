// The digest parts of the output items of a board.
#include "bench/generators/GerberDigest.h"

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSymConfig.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/objects/PolyShape.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/view/GridMngr.h"

namespace boardgen {

namespace {

// The members in index order, with their index and name.
template <class Member, class F>
void EachMember(bench::Digest& d, SetMgr& set, F&& add) {
    // Slot 0 counts only in sets that allow it. An empty slot or a member of another type fails
    // the cast and adds nothing, but the index that goes in with each member still shows the gap:
    // members at 1 and 3 feed other values than members at 1 and 2.
    for (int32_t i = set.AllowsIndexZero() ? 0 : 1; i < set.GetCount(); ++i) {
        if (auto* member = dynamic_cast<Member*>(set.GetByIndex(static_cast<uint16_t>(i)))) {
            d.Add(member->GetIndex());
            d.AddText(member->GetNameString());
            add(*member);
        }
    }
}

void AddPolyShape(bench::Digest& d, const PolyShape* polygon) {
    // Whether there is a shape goes in first, so a missing one still leaves its mark in the
    // digest.
    d.Add(polygon != nullptr);
    if (polygon == nullptr) {
        return;
    }
    d.Add(polygon->sides);
    d.Add(polygon->rotation);
    d.Add(polygon->size);
    const AppPoly& outline = polygon->GetOutline();
    // The count ahead of the vertices fixes where this outline ends and the next values begin.
    d.Add(outline.GetCount());
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        AppPoint p;
        outline.GetVertex(i, p);
        d.Add(p.x);
        d.Add(p.y);
    }
}

void AddApertures(bench::Digest& d, GerberMgr& gerber) {
    EachMember<ApertureDfn>(d, gerber.GetApertures(), [&](ApertureDfn& a) {
        // The list needs a single element type, so rotation is converted. The braces refuse to
        // compile if the member ever gets a type that int32_t cannot hold.
        for (const int32_t v : {a.shape, a.usage, a.sizeX, a.sizeY, a.holeOrGap,
                                int32_t{a.rotation}, a.offsetX, a.offsetY}) {
            d.Add(v);
        }
        // The file forms do not tell an empty comment from none.
        d.AddText(a.GetComment().value_or(std::string()));
        AddPolyShape(d, a.GetPolyShape());
    });
    EachMember<ApertureAssignment>(d, gerber.GetAssignments(), [&](ApertureAssignment& a) {
        d.Add(a.dCode);
        // A missing key and an empty one add the same text, as with the comments above.
        d.AddText(a.GetKey().value_or(std::string()));
    });
}

void AddCamQueue(bench::Digest& d, SetMgr& queue) {
    EachMember<CamQueueEntry>(d, queue, [&](CamQueueEntry& e) {
        const BitArray& layers = e.GetLayers();
        // An array that was never allocated counts as no layers. Only the numbers of the set bits
        // go in, so layers 1 and 3 add 1 and 3, and a longer array with clear bits at its end adds
        // nothing more.
        for (int32_t layer = 0; layers.IsAllocated() && layer < layers.GetBitCount(); ++layer) {
            if (layers.Test(layer)) {
                d.Add(layer);
            }
        }
        // Unlike the layers, every flag goes in whether set or clear, so each entry adds the same
        // number of flag values.
        for (int32_t flag = 0; flag < OutputItem::kFlagCount; ++flag) {
            d.Add(e.GetFlag(flag));
        }
        for (const int32_t v :
             {e.offset.x, e.offset.y, e.length, int32_t{e.choiceA}, int32_t{e.choiceB}}) {
            d.Add(v);
        }
        d.AddText(e.GetTitle());
    });
}

// An index without a grid adds an empty text rather than nothing, so the number of texts stays the
// same.
void AddGridText(bench::Digest& d, const GridMngr& grids, int32_t index) {
    std::string text;
    if (const GridMngr::Grid* grid = grids.GetGrid(index)) {
        GridMngr::FormatGrid(*grid, text, true);
    }
    d.AddText(text);
}

}  // namespace

// Each part has a digest of its own, so that a difference points to the part it lies in. All four
// names are entered even when a manager is missing, and the part then holds the value of a digest
// to which nothing was added.
std::map<std::string, uint64_t> GerberDigestParts(PcbDesign& design) {
    std::map<std::string, uint64_t> parts;
    auto part = [&](const std::string& name, auto&& fill) {
        bench::Digest d;
        fill(d);
        parts[name] = d.Value();
    };
    part("apertures", [&](bench::Digest& d) {
        if (GerberMgr* gerber = design.GetGerberMgr()) {
            AddApertures(d, *gerber);
        }
    });
    part("CAM queues", [&](bench::Digest& d) {
        if (GerberMgr* gerber = design.GetGerberMgr()) {
            AddCamQueue(d, gerber->GetCamQueue());
        }
        // The drill entries go into the same digest as the Gerber ones, after them, so this part
        // alone does not tell which queue changed.
        if (NcDrillMgr* drill = design.GetNcDrillMgr()) {
            AddCamQueue(d, drill->GetCamQueue());
        }
    });
    part("drill symbol display configurations", [&](bench::Digest& d) {
        if (DrillSymMgr* symbols = design.GetDrillSymMgr()) {
            for (const auto& [name, config] : symbols->GetConfigs()) {
                d.AddText(name);
                for (const int32_t v :
                     {config->GetSize(), config->GetPlatingFilter(),
                      static_cast<int32_t>(config->GetColour()), config->GetObjectFilter(),
                      int32_t{config->GetStartLayer()}, int32_t{config->GetEndLayer()}}) {
                    d.Add(v);
                }
            }
        }
    });
    part("grid state", [&](bench::Digest& d) {
        if (const GridMngr* grids = design.gridMngr) {
            AddGridText(d, *grids, grids->GetAbsoluteGrid());
            AddGridText(d, *grids, grids->GetRelativeGrid());
            AddGridText(d, *grids, grids->GetViaGrid());
            d.Add(grids->GetGridOption());
        }
    });
    return parts;
}

}  // namespace boardgen
