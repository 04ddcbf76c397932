// The shared part of the lists of pads.
#include "Pcb/designmgr/DMVPadsList.h"

#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/document/PcbDesign.h"
#include "gen/Assert.h"

void DMVPadsList::ShowRowsFor(const std::vector<std::string>& keys, bool force) {
    if (!SameKeys(keys, masterKeys) || force) {
        masterKeys = keys;
        Refresh();
    }
    DMVListControl::ShowRowsFor(keys, force);
}

PadVia* DMVPadsList::FindPadByKey(const std::string& key) {
    return ::FindPadByKey(design != nullptr ? design->netMgr : nullptr, key);
}

std::vector<PadVia*> DMVPadsList::GetSelectedPads() {
    std::vector<PadVia*> pads;
    for (const std::string& key : GetSelectedKeys()) {
        if (PadVia* pad = FindPadByKey(key)) {
            pads.push_back(pad);
        } else {
            ZASSERT_FAILED();
        }
    }
    return pads;
}
