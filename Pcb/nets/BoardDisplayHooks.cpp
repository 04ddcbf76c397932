// Net names and colours and the board display manager's switches for the drawing objects.
#include "Pcb/nets/BoardDisplayHooks.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/view/PcbDisplayMgr.h"

namespace {

// Null stands for all of no current design, no net manager and an index outside 1 to 32767, so
// callers need a single test. The upper bound matches the 16-bit index PcbNet is built with: 0 and
// 40000 are turned away before the manager is asked.
const PcbNet* BoardNet(int32_t netIndex) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    return nets != nullptr && netIndex > 0 && netIndex <= 0x7FFF ? nets->GetPcbNet(netIndex)
                                                                 : nullptr;
}

// Null both when there is no display manager and when the current one is not a board's; the
// switches below then take the base class's answer.
const PcbDisplayMgr* BoardDisplay() {
    return dynamic_cast<const PcbDisplayMgr*>(TheDisplayMgr);
}

}  // namespace

bool BoardDisplayHooks::GetNetName(int32_t netIndex, std::string& name) {
    const PcbNet* net = BoardNet(netIndex);
    if (net == nullptr) {
        return false;
    }
    // A net with an empty name leaves the string emptied and answers false; without a net the
    // caller's string is untouched.
    name = net->GetNameString();
    return !name.empty();
}

bool BoardDisplayHooks::GetNetColor(int32_t netIndex, plat::Colour& colour) {
    const PcbDisplayMgr* display = BoardDisplay();
    const PcbNet* net = BoardNet(netIndex);
    // One missing condition is enough for false, and the colour is then left as the caller had it.
    if (display == nullptr || display->switchJ == 0 || net == nullptr || !net->HasNetColor()) {
        return false;
    }
    colour = net->GetNetColor();
    return true;
}

bool BoardDisplayHooks::ShowsPourFill() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->IsSwitchB() : CurrentDisplayHooks::ShowsPourFill();
}

bool BoardDisplayHooks::DrawsWideTextLines() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->outlineDrawing != 0
                              : CurrentDisplayHooks::DrawsWideTextLines();
}

bool BoardDisplayHooks::DrawsThinText() {
    const PcbDisplayMgr* display = BoardDisplay();
    return display != nullptr ? display->textDrawing != 0 : CurrentDisplayHooks::DrawsThinText();
}
