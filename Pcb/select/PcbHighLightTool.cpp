// Highlighting the nets of a component's pads.
#define ZASSERT_SOURCE "Pcb/PcbHighLightTool"

#include "Pcb/select/PcbHighLightTool.h"

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

// Casts the object to a pattern and passes its pads to SetMemberNets, whose result is the answer;
// the two public commands differ only in the flag they pass. A null object, one that is not a
// pattern, or a missing design or net manager fails the assertion and gives false.
bool PcbHighLightTool::SetComponentNets(DrawObj* component, bool on) {
    Design* design = CurrentDesign;
    auto* pattern = dynamic_cast<Pattern*>(component);
    if (pattern == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Without a partner link the highlight is only not reported.
    return SetMemberNets(pattern->Pads(), ObjKind::kPad, on, GetHighlightTopic());
}

bool PcbHighLightTool::HighlightComponentNets(DrawObj* component) {
    return SetComponentNets(component, true);
}

bool PcbHighLightTool::UnhighlightComponentNets(DrawObj* component) {
    return SetComponentNets(component, false);
}
