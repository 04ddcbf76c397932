// The board design header of a text design file.
#include "Pcb/ascii/AsciiHeader.h"

#include <memory>

#include "etc/ascii/TextImportState.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

// Works in stages: the swells go in unchecked, then all the point sizes are checked, and only then
// are the sizes and the remaining options stored. A refused header therefore also leaves the pour
// order, the solder flow direction and the automatic plow setting as they were.
bool SetTextDesignHeader(const TextDesignHeader& header) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    design->solderMaskSwell = header.solderSwell;
    design->pasteSwell = header.pasteSwell;
    design->planeSwell = header.planeSwell;
    const int32_t limit = MmToUnits(10.0);
    for (const int32_t size : header.pointSizes) {
        // Both ends are allowed: 0 and exactly 10 mm pass, while -1 or one unit above the limit
        // refuses the header.
        if (size < 0 || size > limit) {
            TextImportError(kTextPointSizeRange);
            return false;
        }
    }
    // Entries 0 to 4 and 5 to 9 follow the same order, so a print size sits five places after its
    // plain size: glue is 2 and 7.
    design->refPointSize = header.pointSizes[0];
    design->infoPointSize = header.pointSizes[1];
    design->gluePointSize = header.pointSizes[2];
    design->pickPointSize = header.pointSizes[3];
    design->testPointSize = header.pointSizes[4];
    design->refPointPrintSize = header.pointSizes[5];
    design->infoPointPrintSize = header.pointSizes[6];
    design->gluePointPrintSize = header.pointSizes[7];
    design->pickPointPrintSize = header.pointSizes[8];
    design->testPointPrintSize = header.pointSizes[9];
    design->pourOrder = static_cast<uint8_t>(header.pourOrder);
    design->solderFlowDirection = header.solderFlowDirection;
    design->autoPlowCopperPours = static_cast<uint8_t>(header.autoPlowCopperPours);
    return true;
}

// Only exactly 1 switches the flag on; 0, 2 and -1 all store 0.
void SetTextLegacyBackoff(int32_t on) {
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->legacyBackoffAlgorithm = on == 1 ? 1 : 0;
    }
}

