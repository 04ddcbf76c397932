// The ODB++ settings of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiOdb"
#include "Pcb/ascii/TextOdbBuilder.h"

#include <memory>
#include <new>
#include <vector>

#include "etc/ascii/AsciiLists.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/odb/ODBLayer.h"
#include "Pcb/odb/ODBMgr.h"
#include "gen/Assert.h"

namespace {

// What the block being read has gathered; one block is read at a time.
std::vector<ODBLayer>& Pending() {
    // A function-local static keeps the records between the separate calls of the parse:
    // BeginTextOdbSettings empties it, AddTextOdbLayer appends to it and SetTextOdbSettings takes
    // it over.
    static std::vector<ODBLayer> pending;
    return pending;
}

}  // namespace

// Records left from a block that never reached SetTextOdbSettings would otherwise join the next
// block.
void BeginTextOdbSettings() {
    Pending().clear();
}

bool AddTextOdbLayer(std::string* name, int32_t context, int32_t type, int32_t polarity,
                     std::string* startLayer, std::string* endLayer, const TextOdbFlags& flags,
                     TextStringList* included) {
    // The pointers are owned before the first step that can throw, so the texts and the list are
    // freed on the out-of-memory path too.
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedStart(startLayer);
    const std::unique_ptr<std::string> ownedEnd(endLayer);
    const std::unique_ptr<TextStringList> ownedIncluded(included);
    try {
        ODBLayer layer;
        layer.SetName(ownedName != nullptr ? *ownedName : std::string());
        layer.SetContext(context);
        layer.SetLayerType(type);
        layer.SetPolarity(polarity);
        layer.SetStartLayer(ownedStart != nullptr ? *ownedStart : std::string());
        layer.SetEndLayer(ownedEnd != nullptr ? *ownedEnd : std::string());
        // Only the value 1 turns a flag on; 0, 2 or -1 all read as off.
        layer.selected = flags.selected == 1;
        layer.mirror = flags.mirror == 1;
        layer.pads = flags.pads == 1;
        layer.vias = flags.vias == 1;
        layer.refDes = flags.refDes == 1;
        layer.typeText = flags.typeText == 1;
        layer.valueText = flags.valueText == 1;
        layer.title = flags.title == 1;
        layer.noMountingHoleCopper = flags.noMountingHoleCopper == 1;
        layer.platedHoles = flags.platedHoles == 1;
        layer.nonPlatedHoles = flags.nonPlatedHoles == 1;
        if (ownedIncluded != nullptr) {
            // Each turn takes one name out of the list and frees it; a null from PopFirst ends the
            // loop.
            while (std::unique_ptr<std::string> next = ownedIncluded->PopFirst()) {
                if (!next->empty()) {
                    layer.AddIncludedLayer(*next);
                }
            }
        }
        // Added last, so that running out of memory earlier leaves no half-filled record among the
        // pending ones.
        Pending().push_back(std::move(layer));
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

void SetTextOdbSettings(std::string* outputPath, int32_t viewLog) {
    const std::unique_ptr<std::string> ownedPath(outputPath);
    // The records are taken out before the design is looked up, so they do not stay pending when
    // there is none. The clear puts the moved-from vector back into a known empty state.
    std::vector<ODBLayer> layers = std::move(Pending());
    Pending().clear();
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ODBMgr& odb = design->GetOdbMgr();
    odb.SetOutputFolder(ownedPath != nullptr ? *ownedPath : std::string());
    odb.viewLog = viewLog == 1;
    for (const ODBLayer& layer : layers) {
        odb.AddLayer(layer);
    }
}
