// The board nets behind the seams of the board objects and of the drawing-object base.
#include "Pcb/nets/PcbNetHooks.h"

#include <typeinfo>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/Cmponent.h"
#include "gen/BitArray.h"

// Asked for every connection and pad a redraw draws: a board's manager is exactly a PcbNetMgr,
// and comparing the type spares the dynamic_cast; anything else takes the cast.
PcbNetMgr* CurrentPcbNetMgr() {
    NetMgr* mgr = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    if (mgr == nullptr) {
        return nullptr;
    }
    // The null test above must come first, since typeid on a dereferenced null pointer throws. A
    // class derived from PcbNetMgr fails this comparison and is found by the cast below.
    if (typeid(*mgr) == typeid(PcbNetMgr)) {
        return static_cast<PcbNetMgr*>(mgr);
    }
    return dynamic_cast<PcbNetMgr*>(mgr);
}

namespace {

// Null stands alike for no design, no board net manager and no such net, which lets the hooks
// below handle all three with one test.
PcbNet* FindPcbNet(int32_t index) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    return mgr != nullptr ? mgr->GetPcbNet(index) : nullptr;
}

// These hooks work on the manager handed to them, not on the current design's, so they need
// nothing specific to boards.
class ObjectNetHooks : public DrawObjNetHooks {
public:
    bool AddObjectToNet(NetMgr* mgr, DrawObj* obj) override { return mgr->AddObjectToNet(obj); }
    bool RemoveObjectFromNet(NetMgr* mgr, DrawObj* obj, int32_t flag) override {
        return mgr->RemoveObjectFromNet(obj, flag);
    }
    // classNumber is written only on success, so after false the caller still has its old value.
    bool GetNetClassNumber(NetMgr* mgr, int32_t netIndex, int32_t& classNumber) override {
        Net* net = mgr->GetNet(netIndex);
        if (net == nullptr) {
            return false;
        }
        classNumber = net->GetClassIndex();
        return true;
    }
    // Islands are computed again only when the graph reports changed links, which makes repeated
    // calls cheap. True means that the net exists, not that anything was recomputed.
    bool RefreshNetConnectivity(NetMgr* mgr, int32_t netIndex) override {
        Net* net = mgr->GetNet(netIndex);
        if (net == nullptr) {
            return false;
        }
        if (net->GetGraph() != nullptr && net->GetGraph()->IsLinksChanged()) {
            net->GetGraph()->ComputeIslands();
        }
        return true;
    }
};

// Installed by address in InstallBoardNetHooks, so it must live as long as drawing objects may
// call through it.
ObjectNetHooks gObjectNetHooks;

}  // namespace

// The net's slot answers, as only nets fill a board's manager: reading the net itself would
// cost a fetch per connection drawn.
bool PcbBoardNetHooks::HasNet(int32_t netIndex) {
    const PcbNetMgr* mgr = CurrentPcbNetMgr();
    return mgr != nullptr && mgr->PeekPcbNet(netIndex) != nullptr;
}

// An empty string means either no net or a net without a name; the caller can't tell which.
std::string PcbBoardNetHooks::GetNetName(int32_t netIndex) {
    PcbNet* net = FindPcbNet(netIndex);
    return net != nullptr && net->GetNameText() != nullptr ? net->GetNameText() : std::string();
}

// Asked for every pad drawn: most nets hold no planes, which the manager tells without the net.
int32_t PcbBoardNetHooks::GetPlaneCount(int32_t netIndex) {
    const PcbNetMgr* mgr = CurrentPcbNetMgr();
    if (mgr == nullptr || !mgr->MayHoldPlanes(netIndex)) {
        return 0;
    }
    const PcbNet* net = mgr->PeekPcbNet(netIndex);
    return net != nullptr ? net->GetPlaneCount() : 0;
}

// kNoColour is the answer when there is no net to ask.
plat::Colour PcbBoardNetHooks::GetPlaneColor(int32_t netIndex) {
    PcbNet* net = FindPcbNet(netIndex);
    return net != nullptr ? net->planeColour : PcbNet::kNoColour;
}

bool PcbBoardNetHooks::AddNode(int32_t netIndex, PadVia* pad) {
    PcbNet* net = FindPcbNet(netIndex);
    return net != nullptr && net->AddNode(pad);
}

bool PcbBoardNetHooks::RemoveNode(int32_t netIndex, PadVia* pad, bool leaveConnection) {
    PcbNet* net = FindPcbNet(netIndex);
    return net != nullptr && net->RemoveNode(pad, leaveConnection ? 1 : 0);
}

void PcbBoardNetHooks::RecordNodeUndo(int32_t operation, PadVia* pad, int32_t netIndex) {
    if (PcbNetMgr* mgr = CurrentPcbNetMgr(); mgr != nullptr) {
        mgr->RecordNodeUndo(operation, pad, netIndex);
    }
}

// A null object or one whose net isn't found leaves out as it was.
void PcbBoardNetHooks::CollectConnected(DrawObj* obj, std::vector<DrawObj*>& out) {
    PcbNet* net = obj != nullptr ? FindPcbNet(obj->GetNetIndex()) : nullptr;
    if (net != nullptr) {
        net->GetPcbGraph()->CollectConnected(obj, out);
    }
}

// The pointer leads to the net's own attributes, so it must not be kept beyond the life of the
// net.
AttrMgr* PcbBoardNetHooks::GetNetAttrs(int32_t netIndex) {
    PcbNet* net = FindPcbNet(netIndex);
    return net != nullptr ? &net->GetAttrs() : nullptr;
}

// Starts at 1 because index 0 means no net, and skips empty slots: with a count of 4 and slot 2
// empty, the result is 1 and 3. The list is cleared first, so without a manager it comes back
// empty.
void PcbBoardNetHooks::GetNetIndexes(std::vector<int32_t>& out) {
    out.clear();
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    for (int32_t i = 1; mgr != nullptr && i < mgr->GetCount(); ++i) {
        if (mgr->GetNet(i) != nullptr) {
            out.push_back(i);
        }
    }
}

void PcbBoardNetHooks::RemoveFromNet(DrawObj* obj) {
    if (obj != nullptr && obj->GetNetIndex() > 0 && FindPcbNet(obj->GetNetIndex()) != nullptr) {
        obj->DetachFromNet(0);
    }
}

// The graph's plane layers and the net's plane count are changed together, as GetPlaneCount reads
// the count alone. Both calls are made without asking whether the layer was already there, so each
// real change should be passed on once.
void PcbBoardNetHooks::SetPlaneLayer(int32_t netIndex, int32_t layerNumber, bool add) {
    PcbNet* net = FindPcbNet(netIndex);
    if (net == nullptr) {
        return;
    }
    net->GetPcbGraph()->SetPlaneLayer(add, layerNumber);
    net->AddPlanes(add ? 1 : -1);
}

void PcbBoardNetHooks::BeginRubberBand(DrawObj* obj, DrawObj* line) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    if (mgr != nullptr && obj != nullptr && line != nullptr) {
        mgr->BeginRubberBand(obj, line);
    }
}

// Without a board net manager no group can be open, so the answer is false.
bool PcbBoardNetHooks::IsUndoGroupOpen() {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    return mgr != nullptr && mgr->GetUndoMgr().IsGroupOpen();
}

void PcbBoardNetHooks::OnPatternGraphicsChange(Pattern* pattern, PatternGraphics* oldGraphics,
                                               PatternGraphics* newGraphics) {
    if (PcbNetMgr* mgr = CurrentPcbNetMgr(); mgr != nullptr) {
        mgr->OnPatternGraphicsChange(pattern, oldGraphics, newGraphics);
    }
}

void PcbBoardNetHooks::ApplyPadViaStyleChange(const BitArray& changed, StyleMgr*, bool isPad) {
    if (PcbNetMgr* mgr = CurrentPcbNetMgr(); mgr != nullptr) {
        mgr->ApplyPadViaStyleChange(changed, isPad);
    }
}

// NextComponent takes no position, so the walk's place is kept outside this loop, and nothing
// called in the body may start another component walk. Leaving early is fine because each walk
// begins anew with FirstComponent. Without a manager the answer is false.
bool PcbBoardNetHooks::AnyPatternUsesStyle(const StyleObj* style) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    for (DrawObj* obj = mgr != nullptr ? mgr->FirstComponent() : nullptr; obj != nullptr;
         obj = mgr->NextComponent()) {
        if (obj->UsesStyle(style)) {
            return true;
        }
    }
    return false;
}

// One misfit settles it. A board without components, or no manager at all, gives true, since there
// is nothing that fails to fit.
bool PcbBoardNetHooks::AllPatternsFitStyle(const StyleObj* style) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    for (DrawObj* obj = mgr != nullptr ? mgr->FirstComponent() : nullptr; obj != nullptr;
         obj = mgr->NextComponent()) {
        if (!obj->FitsWithStyle(style)) {
            return false;
        }
    }
    return true;
}

Cmponent* PcbBoardComponentHooks::GetLibComponent(int32_t componentIndex) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    return mgr != nullptr ? mgr->GetLibComponent(componentIndex) : nullptr;
}

// The name comes back unchanged when it is empty, when there is no manager or when MakeUniqueName
// fails, so the result isn't proof that the name is free.
std::string PcbBoardComponentHooks::MakeUniqueRefDes(const std::string& name) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    // The extra byte leaves room for the terminator after a name of full length, and the zero fill
    // makes the buffer a valid empty string from the start.
    char unique[Net::kMaxName + 1] = {};
    if (mgr == nullptr || name.empty() ||
        !mgr->MakeUniqueName(name.c_str(), unique, sizeof unique, true, 1, false)) {
        return name;
    }
    return unique;
}

Cmponent* PcbBoardComponentHooks::FindLibComponent(const char* name) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    return mgr != nullptr ? mgr->FindLibComponent(name) : nullptr;
}

// The component gets its index here, before it is handed over, so any number it carried is
// overwritten. If the manager then refuses it, the component keeps the new number.
bool PcbBoardComponentHooks::AddLibComponent(Cmponent* component) {
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    if (mgr == nullptr || component == nullptr) {
        return false;
    }
    const uint16_t index = mgr->GetFreeLibComponentIndex();
    // Tested while still unsigned 16 bit, before the cast to a signed type could change how
    // kNoIndex compares. Index 0 is refused as well.
    if (index == SetMgr::kNoIndex || index == 0) {
        return false;
    }
    component->SetIndex(static_cast<int16_t>(index));
    return mgr->AddLibComponent(component);
}

void PcbBoardComponentHooks::RemoveLibComponent(Cmponent* component) {
    if (PcbNetMgr* mgr = CurrentPcbNetMgr(); mgr != nullptr && component != nullptr) {
        mgr->RemoveLibComponent(component);
    }
}

const AppPoly* PcbBoardComponentHooks::GetBoardPolygon() {
    const PcbDesign* design = CurrentPcbDesign();
    // A polygon with no points counts as no outline, so callers need only a null test. The pointer
    // leads into the design and is good only while that design lives.
    if (design == nullptr || design->GetBoardPolygon().GetCount() == 0) {
        return nullptr;
    }
    return &design->GetBoardPolygon();
}

// The static is built on the first call, and each call returns the same object, so callers may
// keep the reference.
BoardComponentHooks& DefaultBoardComponentHooks() {
    static PcbBoardComponentHooks hooks;
    return hooks;
}

BoardNetHooks& DefaultBoardNetHooks() {
    static PcbBoardNetHooks hooks;
    return hooks;
}

// Hooks already in place are kept, so calling this twice changes nothing, and a set installed
// earlier wins over this one.
void InstallBoardNetHooks() {
    if (GetDrawObjNetHooks() == nullptr) {
        SetDrawObjNetHooks(&gObjectNetHooks);
    }
}
