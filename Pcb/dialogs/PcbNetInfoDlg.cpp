// The net information dialog: counts and lengths over the net's members, shown as they are.
#define ZASSERT_SOURCE "Pcb/PcbNetInfoDlg"
#include "Pcb/dialogs/PcbNetInfoDlg.h"

#include <string>

#include "Pcb/dialogs/NetTally.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Fills the dialog once when it opens, then waits for OK or Cancel. Counts and net-wide lengths
// come from a single TallyNetMembers pass, while the selected routed length is summed here over
// the caller's list, with the helper below measuring lines and arcs and taking other kinds as 0. A
// second helper decides whether the name is wrapped in the text for nets with plane layers.
double TraceLength(const DrawObj* obj) {
    if (obj->GetKind() == ObjKind::kLine) {
        return static_cast<const Line*>(obj)->Length();
    }
    if (obj->GetKind() == ObjKind::kArc) {
        return static_cast<const MorvelArc*>(obj)->Length();
    }
    return 0;
}

// The cast gives null for a null net or one that is not a PcbNet, so such nets count as owning no
// plane layers.
bool OwnsPlaneLayers(Net* net) {
    auto* board = dynamic_cast<PcbNet*>(net);
    return board != nullptr && board->GetPcbGraph() != nullptr &&
           board->GetPcbGraph()->GetPlaneLayerObjCount() > 0;
}

}  // namespace

PcbNetInfoDlg::PcbNetInfoDlg(const std::vector<DrawObj*>* objects, Net* net, plat::Window* parent)
    : ADialog(kTemplateId, parent), objects_(objects), net_(net) {
    ZASSERT(net != nullptr);
}

bool PcbNetInfoDlg::OnInitControls() {
    // Must stay ahead of everything below, which dereferences the net and builds a string from its
    // name text.
    if (net_ == nullptr || net_->GetNameText() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name = net_->GetNameText();
    if (OwnsPlaneLayers(net_)) {
        std::string formatted;
        // Formats into a separate string, so a failed format leaves the plain name to be shown.
        if (ReportFormat(formatted, LoadResString(kPlaneNetFormat).c_str(), {name})) {
            name = formatted;
        }
    }
    SetItemText(kName, name.c_str());
    double selectedRouted = 0;
    if (objects_ != nullptr) {
        for (const DrawObj* obj : *objects_) {
            // Null entries are allowed. A selected line of 300 and a selected arc of 200 add up to
            // 500; an unselected line adds nothing.
            if (obj != nullptr && obj->IsSelected()) {
                selectedRouted += TraceLength(obj);
            }
        }
    }
    const NetTally t = TallyNetMembers(*net_);
    SetItemInt(kPads, t.pads, false);
    SetItemInt(kVias, t.vias, false);
    SetItemInt(kLines, t.lines, false);
    SetItemInt(kArcs, t.arcs, false);
    SetItemInt(kPolygons, t.polygons, false);
    SetItemText(kSelectedRouted, DialogLengthText(selectedRouted, true).c_str());
    SetItemText(kRouted, DialogLengthText(t.routed, true).c_str());
    SetItemText(kConnection, DialogLengthText(t.connection, true).c_str());
    SetItemText(kManhattan, DialogLengthText(t.manhattan, true).c_str());
    return true;
}

bool PcbNetInfoDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(1);
    }
    return true;
}
