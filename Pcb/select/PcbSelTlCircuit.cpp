// The circuit paste of the board: a circuit (objects with their nets, library components and
// styles) read from the clipboard or a circuit file, its renaming chosen in the paste circuit
// dialog, and each press of the waiting tool placing one more copy of it, with designators
// made unique and nets merged or renamed, floating with the cursor until it is dropped.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/PasteCircuitDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

// Shown by PasteCircuit when the read does not answer 1 or brings no object.
constexpr uint32_t kNothingToPaste = 5147;
// Shown by RepeatPaste when a press put no copy into the selection.
constexpr uint32_t kEmptyCopy = 5148;
// Size of the bit arrays indexed by net number, so the usable net indices run from 1 to 32766;
// index 0 stands for no net.
constexpr int32_t kNetBits = 32767;
// Longest designator MakeUniqueRefDes lets a growing number reach; with the closing zero it fills
// the 30 characters of kStepNameSize.
constexpr size_t kMaxRefDes = 29;
constexpr int32_t kStepNameSize = 30;

// Linear search that ignores case, so "r1" counts as taken when the list holds "R1".
bool ContainsNoCase(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& entry : names) {
        if (strcasecmp(entry.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// A designator as prefix, trailing number and the part suffix after a colon that is neither
// its first nor its last character.
struct RefDesParts {
    std::string prefix;
    std::string number;
    std::string suffix;
};

// Digits are taken from the end backwards, so digits further left stay in the prefix: "R12" gives
// "R" and "12", and "A1B2" gives "A1B" and "2". A name without a trailing digit has an empty
// number.
RefDesParts SplitRefDes(const std::string& name) {
    ZASSERT(!name.empty());
    RefDesParts parts;
    std::string head = name;
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos && colon != 0 && colon + 1 < name.size()) {
        parts.suffix = name.substr(colon + 1);
        head = name.substr(0, colon + 1);
    }
    size_t digitsFrom = head.size();
    // The cast is needed because isdigit is undefined for the negative values a plain char can
    // have.
    while (digitsFrom > 0 && std::isdigit(static_cast<unsigned char>(head[digitsFrom - 1])) != 0) {
        --digitsFrom;
    }
    parts.prefix = head.substr(0, digitsFrom);
    parts.number = head.substr(digitsFrom);
    return parts;
}

// Counts up in the text itself, so the number can be of any length without overflow and leading
// zeros survive: "009" becomes "010".
std::string IncrementNumberText(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        // A nine turns to zero and the carry moves one digit to the left.
        digits[i] = '0';
    }
    // The carry ran off the left end, so the text grows by one digit: "99" became "00" and is
    // returned as "100".
    return "1" + digits;
}

// The pad and via styles of the circuit, the text styles and every other object.
int32_t CircuitFromClipboard(PcbDesign& design, const std::string&, AppPoint& origin,
                             AppRect& frame, std::vector<std::unique_ptr<DrawObj>>& buffer,
                             std::vector<std::unique_ptr<StyleObj>>& styles,
                             std::vector<std::unique_ptr<SetObj>>& components,
                             std::vector<std::unique_ptr<PcbNet>>& nets, BitArray& marked) {
    // Both readers share the CircuitReader signature so that PasteCircuit can take either. The
    // design's own functions want the nets and marks before the styles and components, hence the
    // changed order. The file name is ignored here.
    return design.ReadCircuitFromClipboard(origin, frame, buffer, nets, marked, styles,
                                           components);
}

int32_t CircuitFromFile(PcbDesign& design, const std::string& fileName, AppPoint& origin,
                        AppRect& frame, std::vector<std::unique_ptr<DrawObj>>& buffer,
                        std::vector<std::unique_ptr<StyleObj>>& styles,
                        std::vector<std::unique_ptr<SetObj>>& components,
                        std::vector<std::unique_ptr<PcbNet>>& nets, BitArray& marked) {
    return design.ReadCircuitFromFile(fileName.c_str(), origin, frame, buffer, nets, marked,
                                      styles, components);
}

}  // namespace

bool PcbSelectTool::PasteCircuitFromClipboard() {
    return PasteCircuit(&CircuitFromClipboard, std::string());
}

bool PcbSelectTool::PasteCircuitFromFile(const std::string& fileName) {
    return PasteCircuit(&CircuitFromFile, fileName);
}

void PcbSelectTool::ForgetPastedCircuit() {
    pasteComponents_.clear();
    pasteBuffer_.clear();
    pastedNets_.Clear(false);
}

// Reads the circuit, hands its nets to pastedNets_ and runs the dialog. True means that the tool
// now waits to place copies, or that it was already busy; false means that nothing is left to
// paste.
bool PcbSelectTool::PasteCircuit(CircuitReader read, const std::string& fileName) {
    PcbDesign* design = CurrentPcbDesign();
    if (TheMainFrame == nullptr || design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A busy tool reads nothing, so the buffers of a paste under way are not replaced beneath it.
    if (state != kIdle) {
        return true;
    }
    // Leftovers of an earlier circuit go before the read, so that the test for an empty buffer and
    // the name lists of the dialog reflect this circuit alone.
    pasteBuffer_.clear();
    pastedNets_.Clear(false);
    pasteOptions_.keptNetNames.clear();
    pasteOptions_.netAffix.clear();
    pasteOptions_.refDesAffix.clear();
    BeginWaitCursor();
    BitArray marked(kNetBits);
    std::vector<std::unique_ptr<StyleObj>> styles;
    std::vector<std::unique_ptr<PcbNet>> nets;
    pasteComponents_.clear();
    const int32_t answer = read(*design, fileName, pasteOrigin_, pasteFrame_, pasteBuffer_, styles,
                                pasteComponents_, nets, marked);
    // A net is released only after the set has accepted it. One that is refused stays owned by the
    // vector and is deleted on return. This happens before the answer is checked, so a failed read
    // needs ForgetPastedCircuit to empty the set again.
    for (std::unique_ptr<PcbNet>& net : nets) {
        if (pastedNets_.Add(net.get())) {
            net.release();
        }
    }
    EndWaitCursor();
    // A read that succeeds but yields no objects is reported like a failed one. A cancelled dialog
    // shows no message, and RunPasteCircuitDialog has then already dropped the circuit.
    if (answer == 1 && !pasteBuffer_.empty()) {
        if (RunPasteCircuitDialog(styles, marked)) {
            if (!mergedNets_.Reallocate(kNetBits)) {
                ZASSERT_FAILED();
            }
            // The bits are cleared once per circuit read; RepeatPaste does not clear them between
            // copies.
            mergedNets_.ClearAll();
            return true;
        }
    } else {
        ErrorBox(kButtonsOk, kNothingToPaste);
        ForgetPastedCircuit();
    }
    return false;
}

// A bit's position is the index of a net in pastedNets_, so the set must be filled before this is
// called.
std::vector<std::string> PcbSelectTool::CollectMarkedNetNames(const BitArray& marked) {
    std::vector<std::string> names;
    // An array that was never allocated marks nothing, and the first group of the dialog is then
    // empty.
    if (!marked.IsAllocated()) {
        return names;
    }
    for (int32_t index = 0; index < marked.GetBitCount(); ++index) {
        if (!marked.Test(index)) {
            continue;
        }
        SetObj* net = pastedNets_.GetByIndex(static_cast<uint16_t>(index));
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        names.push_back(net->GetNameString());
    }
    return names;
}

// The names are compared exactly, with case. First and Next take no iterator, so the position
// belongs to the set and no second walk of pastedNets_ should start inside this loop.
std::vector<std::string> PcbSelectTool::CollectUserNetNames(
    const std::vector<std::string>& marked) {
    std::vector<std::string> names;
    for (SetObj* net = pastedNets_.First(); net != nullptr; net = pastedNets_.Next()) {
        const std::string name = net->GetNameString();
        if (!NetMgr::IsDefaultNetName(name.c_str()) &&
            std::find(marked.begin(), marked.end(), name) == marked.end()) {
            names.push_back(name);
        }
    }
    return names;
}

// On success the options are stored, the buffer is prepared for the board and the tool stands in
// kRepeatWaiting. Every other way out forgets the circuit and answers false.
bool PcbSelectTool::RunPasteCircuitDialog(std::vector<std::unique_ptr<StyleObj>>& styles,
                                          const BitArray& marked) {
    std::vector<std::string> all;
    for (SetObj* net = pastedNets_.First(); net != nullptr; net = pastedNets_.Next()) {
        all.push_back(net->GetNameString());
    }
    const std::vector<std::string> first = CollectMarkedNetNames(marked);
    // The second group leaves out the names of the first, so no name is offered in both.
    const std::vector<std::string> second = CollectUserNetNames(first);
    PasteCircuitDlg dialog(nullptr);
    dialog.SetAllNames(all);
    dialog.SetFirstGroup(first);
    dialog.SetSecondGroup(second);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        CircuitPasteOptions& options = pasteOptions_;
        options.keptNetNames.clear();
        options.netAffix.clear();
        options.refDesAffix.clear();
        dialog.GetKeptNames(options.keptNetNames);
        options.useNetAffix = dialog.useNetAffix;
        options.useRefDesAffix = dialog.useRefDesAffix;
        options.netAffix = dialog.netAffix;
        options.refDesAffix = dialog.refDesAffix;
        options.netAffixPosition = dialog.netAffixPosition;
        options.refDesAffixPosition = dialog.refDesAffixPosition;
        options.netMergeMode = dialog.netMergeMode;
        options.useRefDesStep = dialog.useRefDesStep;
        options.refDesStep = dialog.refDesStep;
        options.refDesCounter = dialog.refDesStep;
        // The old selection goes only after the dialog was confirmed; cancelling leaves it as it
        // was.
        ResetPickCycle();
        DeselectAll(false, true, nullptr);
        Design* design = CurrentDesignOf();
        ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
        ZASSERT(observers != nullptr);
        if (observers != nullptr) {
            observers->Notify(new AllObjectSelectionChangedEvent(false));
            observers->Flush();
        }
        pasteToCurrentLayer_ = 0;
        if (PcbDesign* board = CurrentPcbDesign();
            board != nullptr && board->PreparePasteBuffer(styles, pasteBuffer_) == 1) {
            // This may empty the buffer. The tool still waits in that case, and the next
            // RepeatPaste finds nothing selected and shows kEmptyCopy.
            DropUnholdableObjects(pasteBuffer_);
            SelectCursorVariant(true);
            SetPromptId(kPromptPasteWaiting);
            state = kRepeatWaiting;
            return true;
        }
    }
    // Reached on cancel, but also when the board is gone or could not prepare the buffer after the
    // options were confirmed.
    ForgetPastedCircuit();
    styles.clear();
    return false;
}

void PcbSelectTool::DropUnholdableObjects(std::vector<std::unique_ptr<DrawObj>>& buffer) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Pads and vias are judged by their shapes rather than by a layer number of their own; a shape
    // on a single layer of the board is enough to keep them.
    const auto holdable = [&](const DrawObj& object) {
        switch (object.GetKind()) {
            case ObjKind::kPad:
            case ObjKind::kVia:
                for (const Layer* layer : layers->GetLayers()) {
                    if (layer != nullptr &&
                        static_cast<const PadVia&>(object).HasShapeOnLayer(layer->GetNumber())) {
                        return true;
                    }
                }
                return false;
            case ObjKind::kDrawMetaFile:
            case ObjKind::kDiagram:
            case ObjKind::kDetail:
                return true;
            default:
                return layers->GetLayer(object.GetLayer()) != nullptr;
        }
    };
    // The null test must come first because holdable dereferences its argument. Removing null
    // entries here also matters to ClonePasteBuffer, which calls Clone on each entry without a
    // test.
    std::erase_if(buffer, [&](const std::unique_ptr<DrawObj>& object) {
        return object == nullptr || !holdable(*object);
    });
}

// The first round tries the number unchanged, so a free name is kept apart from the affix. With
// the affix off and R9 taken, the next try is R10. The name is overwritten in the process, even
// when the answer is false.
bool PcbSelectTool::MakeUniqueRefDes(std::string& name, const std::vector<std::string>& used,
                                     int32_t rounds) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr || name.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // Split once, before the rounds: the affix is put in afresh each time and does not pile up as
    // the number grows.
    RefDesParts parts = SplitRefDes(name);
    const CircuitPasteOptions& options = pasteOptions_;
    // Empty when the affix is switched off, so it adds nothing to the length checked below.
    const std::string affix = options.useRefDesAffix ? options.refDesAffix : std::string();
    for (int32_t round = 1; round <= rounds; ++round) {
        if (!options.useRefDesAffix) {
            name = parts.prefix + parts.number + parts.suffix;
        } else {
            // With the affix "X" and the name "R9", position 1 gives "XR9", position 2 gives "RX9"
            // and position 3 gives "R9X".
            switch (options.refDesAffixPosition) {
                case 1:
                    name = affix + parts.prefix + parts.number + parts.suffix;
                    break;
                case 2:
                    name = parts.prefix + affix + parts.number + parts.suffix;
                    break;
                case 3:
                    name = parts.prefix + parts.number + affix + parts.suffix;
                    break;
                default:
                    ZASSERT_FAILED();
                    break;
            }
        }
        // The board does not yet hold the earlier copies of the same paste, so their names have to
        // be checked separately in the used list.
        if (nets->FindComponent(name.c_str()) == nullptr && !ContainsNoCase(used, name)) {
            return true;
        }
        // A name without a number starts at 1: a taken "CONN" is followed by "CONN1".
        parts.number = parts.number.empty() ? std::string("1") : IncrementNumberText(parts.number);
        if (affix.size() + parts.prefix.size() + parts.number.size() + parts.suffix.size() >
            kMaxRefDes) {
            // The prefix gives up its last character to make room for the longer number. A prefix
            // of 27 characters with "99" has 29; "100" would make 30, so the prefix shrinks to 26.
            if (!parts.prefix.empty()) {
                parts.prefix.pop_back();
            } else if (!parts.number.empty()) {
                parts.number.pop_back();
            }
        }
    }
    // No free name within the rounds: the paste fails rather than place a taken designator.
    return false;
}

// Works on clones and leaves the buffer's own objects and names alone, so that every press can
// start from the same circuit.
bool PcbSelectTool::ClonePasteBuffer(std::vector<std::unique_ptr<DrawObj>>& copies) {
    if (pasteOptions_.useRefDesStep) {
        return ClonePasteBufferStepped(copies);
    }
    std::vector<std::string> used;
    for (const std::unique_ptr<DrawObj>& object : pasteBuffer_) {
        std::unique_ptr<DrawObj> copy(object->Clone());
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (copy->GetKind() == ObjKind::kPattern) {
            std::string name = static_cast<Pattern*>(copy.get())->GetNameString();
            if (!MakeUniqueRefDes(name, used)) {
                copies.clear();
                return false;
            }
            copy->SetName(name.c_str());
            used.push_back(name);
        }
        copies.push_back(std::move(copy));
    }
    return true;
}

// The number is stepped before the first test, so a component does not keep its original
// designator even if that is free. Each press starts again from the buffer's name and steps past
// the copies already on the board.
bool PcbSelectTool::ClonePasteBufferStepped(std::vector<std::unique_ptr<DrawObj>>& copies) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::set<std::string> used;
    for (const std::unique_ptr<DrawObj>& object : pasteBuffer_) {
        std::unique_ptr<DrawObj> copy(object->Clone());
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (copy->GetKind() == ObjKind::kPattern) {
            char name[kStepNameSize] = {};
            copy->GetName(name, kStepNameSize, 0);
            do {
                if (!NetMgr::IncrementNameNumber(name, kStepNameSize, pasteOptions_.refDesStep)) {
                    copies.clear();
                    return false;
                }
            } while (nets->FindComponent(name) != nullptr || used.count(name) != 0);
            used.insert(name);
            copy->SetName(name);
        }
        copies.push_back(std::move(copy));
    }
    return true;
}

// Must run after MergePastedNets has filled the map. The copies leave the vector one by one for
// the selection, and the nets they landed on are marked for a new connectivity check at the end.
void PcbSelectTool::AddPastedObjects(std::vector<std::unique_ptr<DrawObj>>& copies,
                                     const std::map<int32_t, int32_t>& indexMap) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (design == nullptr || nets == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    BitArray used(kNetBits);
    used.Allocate();
    // With a map of 3 to 17, an object on net 3 moves to net 17 and bit 17 is set, while an object
    // on net 5 falls back to no net. Objects without a net are left alone.
    const auto renet = [&](DrawObj& object) {
        const int32_t index = object.GetNetIndex();
        if (index <= 0) {
            return;
        }
        const auto it = indexMap.find(index);
        if (it == indexMap.end()) {
            object.SetNetIndex(0);
            return;
        }
        object.SetNetIndex(it->second);
        // Guards the bit array, which has no bit for an index of kNetBits or more.
        if (it->second > 0 && it->second < kNetBits) {
            used.Set(it->second);
        }
    };
    for (std::unique_ptr<DrawObj>& copy : copies) {
        if (copy->GetKind() == ObjKind::kPattern) {
            // The nets of a component lie on its pads, so these are changed one at a time and not
            // the component itself.
            for (PadVia* pad : static_cast<Pattern*>(copy.get())->Pads()) {
                renet(*pad);
            }
        } else {
            renet(*copy);
        }
        if (copy->GetKind() == ObjKind::kDrawTable) {
            if (auto* table = dynamic_cast<DrawTable*>(copy.get())) {
                table->Fill();
            }
        }
        copy->SetFixed(DrawObj::kNotFixed);
        DrawObj* object = copy.release();
        selection_.Add(object, nullptr);
        object->SetSelected(true);
    }
    copies.clear();
    // Done once per net after all copies are in, rather than once per pad. Index 0 is skipped
    // because it is no net.
    for (int32_t index = 1; index < kNetBits; ++index) {
        if (!used.Test(index)) {
            continue;
        }
        if (auto* net = dynamic_cast<PcbNet*>(nets->GetByIndex(static_cast<uint16_t>(index)))) {
            if (PcbNetConnectivityGraph* graph = net->GetPcbGraph()) {
                graph->MarkAllDirty();
            }
        }
    }
}

// The net is looked up on the board by its name but in the buffer by its index. That works because
// AddPastedObjects changes the net indices of the copies, not those of the buffer.
bool PcbSelectTool::IsPastedNetRedundant(const Net& net) {
    if (net.GetKind() != ObjKind::kNet) {
        ZASSERT_FAILED();
        return false;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    const std::string name = net.GetNameString();
    if (nets != nullptr) {
        const Net* board = nets->FindNet(name.c_str());
        // A board net with one node or none does not settle the question; the pads in the buffer
        // then decide.
        if (board != nullptr && board->GetNodeCount() > 1) {
            return false;
        }
    }
    // Free pads and the pads of components count, vias do not. One component with two pads on the
    // net is already enough to keep it.
    int32_t pads = 0;
    const int32_t index = net.GetIndex();
    for (const std::unique_ptr<DrawObj>& object : pasteBuffer_) {
        if (object->GetKind() == ObjKind::kPad && object->GetNetIndex() == index) {
            ++pads;
        } else if (object->GetKind() == ObjKind::kPattern) {
            for (const PadVia* pad : static_cast<const Pattern*>(object.get())->Pads()) {
                pads += pad->GetNetIndex() == index ? 1 : 0;
            }
        }
        if (pads >= 2) {
            return false;
        }
    }
    return true;
}

// The casts yield null for a null argument or another kind of net, and the answer is then false
// without touching the board.
bool PcbSelectTool::ReplaceBoardNet(Net* existing, Net* replacement) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    auto* old = dynamic_cast<PcbNet*>(existing);
    auto* fresh = dynamic_cast<PcbNet*>(replacement);
    return nets != nullptr && old != nullptr && fresh != nullptr && nets->ReplaceNet(old, fresh);
}

// Makes one more copy of the circuit and leaves it selected. The order is fixed: library
// components, clones with free designators, nets, then the selection. On success the net manager's
// batch is still open on return.
bool PcbSelectTool::RepeatPaste() {
    ResetPickCycle();
    DeselectAll(false, true, nullptr);
    pasteToCurrentLayer_ = 0;
    repeatPastePlaced_ = 0;
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (design == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    nets->BeginBatch();
    std::vector<std::unique_ptr<DrawObj>> copies;
    // Every failure after BeginBatch has to leave through here, or the batch would stay open.
    // Clones not yet handed over are deleted, and those already selected are deselected before the
    // batch ends.
    const auto fail = [&]() {
        copies.clear();
        DeselectAll(false, true, nullptr);
        ZASSERT(nets->GetUndoMgr().IsGroupOpen());
        nets->EndBatch(true);
        return false;
    };
    if (!pasteComponents_.empty() &&
        design->MergePastedComponents(pasteComponents_, pasteBuffer_) != 1) {
        return fail();
    }
    if (!ClonePasteBuffer(copies)) {
        return fail();
    }
    // Taken anew from the values of the read, so that each copy starts from the circuit's own
    // origin and frame and not from where the last one ended.
    dragOrigin_ = pasteOrigin_;
    movingFrame_ = pasteFrame_;
    // From the index a net has in the pasted circuit to its index on the board. A pasted net
    // missing from it leaves its objects without a net.
    std::map<int32_t, int32_t> indexMap;
    MergePastedNets(indexMap);
    AddPastedObjects(copies, indexMap);
    // The selection was emptied at the start, so it can be empty here only if no copy was added.
    if (selection_.IsEmpty()) {
        ErrorBox(kButtonsOk, kEmptyCopy);
        return fail();
    }
    return true;
}

// Drops the library components and nets of the circuit. The paste buffer keeps its objects until
// PasteCircuit or ForgetPastedCircuit clears it.
void PcbSelectTool::DiscardPaste() {
    if (CurrentPcbDesign() == nullptr || CurrentPcbNetMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    pasteComponents_.clear();
    pastedNets_.Clear(false);
}
