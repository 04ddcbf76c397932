// The drill settings of generated boards.
#include "bench/generators/GeneratedDrillSettings.h"

#include <memory>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {

namespace {

}  // namespace

// Loads a board's drill symbol, NC drill and Gerber managers with fixed settings, adding one tool
// and one assignment to the NC drill manager. The two drill managers must exist before anything is
// written, and a refused tool or assignment ends the work before the Gerber options are touched.
// The reason goes straight into the caller's string, which must not be null.
bool AddDrillSettings(PcbDesign& design, std::string* error) {
    DrillSymMgr* symbols = design.GetDrillSymMgr();
    NcDrillMgr* drill = design.GetNcDrillMgr();
    if (symbols == nullptr || drill == nullptr) {
        *error = "the board has no drill managers";
        return false;
    }
    symbols->SetSymbolHole(0, MilsToUnits(30), 1);
    symbols->SetSymbolHole(47, MilsToUnits(40), 0);
    drill->numberFormat = 3;
    drill->codeFormat = 2;
    drill->zeroFormat = 1;
    drill->viewLog = 0;
    drill->autoClear = 1;
    drill->SetOutputPath("NCDRILL");
    auto tool = std::make_unique<ToolDfn>(int16_t{1}, MilsToUnits(30));
    auto assignment = std::make_unique<ToolAssn>(MilsToUnits(30), uint8_t{1}, int16_t{1});
    // The index has to be set before the naming below, because the assignment's name is its index
    // as text.
    assignment->SetIndex(static_cast<int16_t>(drill->GetToolAssignments().FindFreeIndex()));
    if (!tool->SetName("1") || !drill->GetTools().Add(tool.get()) ||
        !assignment->SetName(std::to_string(assignment->GetIndex()).c_str()) ||
        !drill->GetToolAssignments().Add(assignment.get())) {
        *error = "the board refused its NC drill tools";
        return false;
    }
    tool.release();
    assignment.release();
    // Unlike the drill managers, a missing Gerber manager is not a failure: its options are
    // skipped and the result is still true.
    if (GerberMgr* gerber = design.GetGerberMgr()) {
        gerber->units = 1;
        gerber->numberFormat = 1;
        gerber->autoDrawApertureSize = MilsToUnits(12);
        gerber->SetOutputPath("GERBER");
        gerber->useArcs = 1;
        gerber->g54Option = 1;
        gerber->drawPolygons = 0;
    }
    return true;
}

}  // namespace boardgen
