// Net names for the drawing objects' text forms.
#include "Pcb/nets/BoardDisplayHooks.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"

bool BoardDisplayHooks::GetNetName(int32_t netIndex, std::string& name) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    const PcbNet* net = nets != nullptr && netIndex > 0 && netIndex <= 0x7FFF
                            ? nets->GetPcbNet(netIndex)
                            : nullptr;
    if (net == nullptr) {
        return false;
    }
    name = net->GetNameString();
    return !name.empty();
}
