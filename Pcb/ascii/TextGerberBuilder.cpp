// The Gerber settings of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiGerber"
#include "Pcb/ascii/TextGerberBuilder.h"

#include <memory>

#include "Pcb/ascii/TextDrillBuilder.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "gen/Assert.h"

void SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath) {
    const std::unique_ptr<std::string> ownedPath(outputPath);
    PcbDesign* design = CurrentPcbDesign();
    GerberMgr* gerber = design != nullptr ? design->GetGerberMgr() : nullptr;
    if (gerber == nullptr) {
        ZASSERT_FAILED();
        return;
    }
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
}
