// The viewers' answers to the engineering-change manager.
#include "cmn/nets/DesignEcoHooks.h"

#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "gen/Assert.h"

namespace {

// Answers the change manager's requests with the main window, undo steps and plain copies of nets.
// A logged change becomes a step in the undo manager of the design's net manager, and that step
// later moves the same entry object in and out of the change list. Ownership of the entry follows
// its place: the step deletes it only when it is forgotten while the entry is outside the list.
constexpr int32_t kEcoAdd = 0;
constexpr int32_t kEcoDelete = 1;

// Undoing an added entry takes it out of the list, redoing puts it back; a deleted entry the
// other way round. Logging is off meanwhile, so that the undo logs nothing of its own. The step
// owns the entry while it is out of the list.
class EcoUndoStep : public UndoMgr::UndoEvent {
public:
    EcoUndoStep(Design* design, int32_t kind, EcoEvent* entry)
        : design_(design), added_(kind == kEcoAdd), entry_(entry) {}

    void Undo(UndoMgr&) override { Apply(!added_); }
    void Redo(UndoMgr&) override { Apply(added_); }
    // A step forgotten while done has a deleted entry in its hands and must free it. An added
    // entry is in the list at that moment and has to stay alive; ForgetUndone is the mirror case.
    void ForgetDone() override {
        if (!added_) {
            delete entry_;
        }
    }
    void ForgetUndone() override {
        if (added_) {
            delete entry_;
        }
    }

private:
    void Apply(bool inList) {
        EcoMgr* eco = design_ != nullptr ? design_->ecoMgr : nullptr;
        if (eco == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        // The earlier setting is saved and put back, so logging that was already off stays off
        // after the step.
        const bool logging = eco->IsLogging();
        eco->SetLogging(false, false);
        inList ? eco->AppendEco(entry_) : eco->RemoveEco(entry_);
        eco->SetLogging(logging, false);
    }

    Design* design_;
    bool added_;
    EcoEvent* entry_;
};

}  // namespace

bool DesignEcoHooks::HasMainWindow() {
    return TheMainFrame != nullptr;
}

const plat::Window* DesignEcoHooks::GetMainWindow() {
    return TheMainFrame;
}

// The kind is checked here because the step treats any value other than an addition as a deletion.
bool DesignEcoHooks::RegisterEcoUndo(Design* design, int32_t kind, EcoEvent* entry) {
    if (design == nullptr || design->netMgr == nullptr || entry == nullptr ||
        (kind != kEcoAdd && kind != kEcoDelete)) {
        ZASSERT_FAILED();
        return false;
    }
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    // Without an open group no step is made, and that counts as success; false is kept for bad
    // arguments or a refused recording.
    if (!undo.IsGroupOpen()) {
        return true;
    }
    return undo.RecordEvent(std::make_unique<EcoUndoStep>(design, kind, entry));
}

// On failure the output is left untouched. On success its node list is emptied first, so one
// object can be reused for several nets.
bool DesignEcoHooks::CopyNet(Design* design, const char* name, EcoNetCopy* out) {
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    Net* net = nets != nullptr && name != nullptr ? nets->FindNet(name) : nullptr;
    if (net == nullptr || out == nullptr) {
        return false;
    }
    out->index = net->GetIndex();
    out->name = AString(net->GetNameText() != nullptr ? net->GetNameText() : "");
    out->nodes.clear();
    MorvelIterNetNode nodes(net->GetHead());
    void* item = nullptr;
    // A net without a head has no nodes, so the iterator is not asked and the copy ends with an
    // empty list.
    for (bool more = net->GetHead() != nullptr && nodes.First(&item); more;
         more = nodes.Next(&item)) {
        auto* node = static_cast<DrawObj*>(item);
        char component[Net::kMaxName * 4] = {};
        char pin[Net::kMaxName * 4] = {};
        EcoNetNode copy;
        // The length of the component name decides whether the node is a pin. Both buffers start
        // zeroed, so a name that is not filled in is copied as an empty string.
        copy.isPinNode = net->GetNodeComponentName(node, component, sizeof component) > 0;
        net->GetNodePinName(node, pin, sizeof pin);
        copy.component = AString(component);
        copy.pin = AString(pin);
        out->nodes.push_back(std::move(copy));
    }
    return true;
}
