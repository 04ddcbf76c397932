// The board's net choices and the colour changes they lead to.
#include "Pcb/select/NetChoosers.h"

#include <optional>

#include "Pcb/nets/PcbNet.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ViewMgr.h"

namespace {

// Keeps two installed callbacks, one for a colour and one for a net name, and applies a chosen
// colour to nets looked up by name. Both pointers start null, and a null chooser gives false
// before any net is changed. The setters hand back the previous chooser, so a caller can put it
// back later.
NetColorChooser gColorChooser = nullptr;
NetToAddChooser gNetChooser = nullptr;

// Names that do not lead to a PcbNet are skipped, so the result can be shorter than the list of
// names; it is empty without a design or net manager.
std::vector<PcbNet*> NetsNamed(const std::vector<std::string>& names) {
    std::vector<PcbNet*> nets;
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr) {
        return nets;
    }
    for (const std::string& name : names) {
        if (auto* net = dynamic_cast<PcbNet*>(design->netMgr->FindNet(name.c_str()))) {
            nets.push_back(net);
        }
    }
    return nets;
}

void RedrawViews() {
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

}  // namespace

NetColorChooser SetNetColorChooser(NetColorChooser chooser) {
    NetColorChooser previous = gColorChooser;
    gColorChooser = chooser;
    return previous;
}

NetToAddChooser SetNetToAddChooser(NetToAddChooser chooser) {
    NetToAddChooser previous = gNetChooser;
    gNetChooser = chooser;
    return previous;
}

bool ChooseNetColor(const std::vector<std::string>& netNames) {
    const std::vector<PcbNet*> nets = NetsNamed(netNames);
    std::optional<plat::Colour> shared;
    bool differ = false;
    for (const PcbNet* net : nets) {
        if (!net->HasNetColor()) {
            continue;
        }
        // Once set, differ stays set: red, blue, blue offers black although the last two agree.
        // Nets without a colour are skipped, so red plus an uncoloured net offers red.
        if (shared && *shared != net->GetNetColor()) {
            differ = true;
        }
        shared = net->GetNetColor();
    }
    plat::Colour colour = shared && !differ ? *shared : 0;
    if (gColorChooser == nullptr || !gColorChooser(colour)) {
        return false;
    }
    for (PcbNet* net : nets) {
        net->SetNetColor(colour);
    }
    RedrawViews();
    return true;
}

void RemoveNetColor(const std::vector<std::string>& netNames) {
    for (PcbNet* net : NetsNamed(netNames)) {
        net->ClearNetColor();
    }
    RedrawViews();
}

bool ChooseNetToAdd(std::string& netName) {
    return gNetChooser != nullptr && gNetChooser(netName);
}
