// Highlighting the nets of a component's pads.
#define ZASSERT_SOURCE "Pcb/PcbHighLightTool"

#include "Pcb/select/PcbHighLightTool.h"

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

bool PcbHighLightTool::SetComponentNets(DrawObj* component, bool on) {
    Design* design = CurrentDesign;
    auto* pattern = dynamic_cast<Pattern*>(component);
    if (pattern == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Without a partner link the highlight is only not reported.
    HighlightTopicObj* topic = GetHighlightTopic();
    for (PadVia* pad : pattern->Pads()) {
        if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
            ZASSERT_FAILED();
            return false;
        }
        if (pad->GetNetIndex() == 0) {
            continue;
        }
        Net* net = design->netMgr->GetNet(pad->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (on) {
            HighlightNetCurrent(net, topic);
        } else {
            UnhighlightNet(net, topic);
        }
    }
    return true;
}

bool PcbHighLightTool::HighlightComponentNets(DrawObj* component) {
    return SetComponentNets(component, true);
}

bool PcbHighLightTool::UnhighlightComponentNets(DrawObj* component) {
    return SetComponentNets(component, false);
}
