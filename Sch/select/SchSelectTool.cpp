// The schematic selection tool's popup commands, properties with the sheet connector's jump,
// highlighting, whole-net selection, net information, names, snapping and the small entries.
#define ZASSERT_SOURCE "Sch/SchSelTl"

#include "Sch/select/SchSelectTool.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/hierarchy/HierNavigator.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/netdialogs/SchNetInfoDlg.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/VPointObj.h"
#include "gen/GeometricUtils.h"
#include "cmn/dialogs/APopupMenu.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr uint32_t kValueAttribute = 14528;

SchDesign* CurrentSchematic() { return dynamic_cast<SchDesign*>(CurrentDesign); }

// Ports a net's walk brings into the cache ahead of the one it reads.
constexpr size_t kPortsAhead = 4;

// Whether the object is linked into the list of the net it names: the only list it can be in.
bool IsLinkedInNet(const DrawObj& object) {
    return object.GetNetIndex() > 0 &&
           (object.GetNextInNet() != nullptr || object.GetPrevInNet() != nullptr);
}

// The kinds a schematic net links as objects rather than nodes.
bool IsLinkedObjectKind(int32_t kind) {
    return kind == ObjKind::kWire || kind == ObjKind::kJunction || kind == ObjKind::kBusEntry;
}

// The nets a selection reaches, each once, in the order first reached. With a selection that
// holds each object once, it also counts the selected members of each net it can name for
// sure: wires, junctions and bus entries held by the selection, and the selected pins of the
// symbols held (a pin held by itself could be counted twice, so it is not). A net with that
// many members has every member selected.
class ReachedNets {
public:
    explicit ReachedNets(bool counting) : counting_(counting) {}

    // The net of an object held by the selection.
    void Reach(const DrawObj* object) { Reach(object, IsLinkedObjectKind(object->GetKind())); }
    // The net of a pin of a symbol held by the selection.
    void ReachPin(const Pin* pin) { Reach(pin, pin->IsSelected()); }

    const std::vector<int32_t>& Order() const { return order_; }
    bool IsReached(int32_t index) const {
        const auto at = static_cast<size_t>(index);
        return index > 0 && at < seen_.size() && seen_[at] != 0;
    }

    // Whether the selection holds every member of the net of the index.
    bool HoldsEveryMember(int32_t index, const SchNet& net) const {
        const auto at = static_cast<size_t>(index);
        return counting_ && index > 0 && at < held_.size() &&
               held_[at] == net.GetNodeCount() + net.GetObjectCount();
    }

private:
    void Reach(const DrawObj* object, bool countable) {
        const int32_t index = object->GetNetIndex();
        if (index <= 0) {
            return;
        }
        const auto at = static_cast<size_t>(index);
        if (at >= seen_.size()) {
            seen_.resize(at + 1, 0);
            held_.resize(at + 1, 0);
        }
        if (seen_[at] == 0) {
            seen_[at] = 1;
            order_.push_back(index);
        }
        if (counting_ && countable && IsLinkedInNet(*object)) {
            ++held_[at];
        }
    }

    bool counting_;
    std::vector<uint8_t> seen_;
    std::vector<int32_t> held_;
    std::vector<int32_t> order_;
};

// The reached nets that may add an object to the selection: a member (a wire, junction or bus
// entry) or a port that is visible, unselected and on a displayed sheet, as selecting it asks.
// Such an object is filed in its sheet's index, where the view finds it to draw it, so the
// displayed sheets' indexes name every net that can add one. Null when walking the indexes
// would cost more than walking the nets' own lists: every reached net may add.
std::optional<std::vector<uint8_t>> NetsThatCanAdd(Design& design, SchNetMgr& nets,
                                                   const ReachedNets& reached) {
    if (design.layerMgr == nullptr) {
        return std::nullopt;
    }
    std::vector<Locator*> indexes;
    int64_t filed = 0;
    for (Layer* layer : design.layerMgr->GetLayers()) {
        if (layer == nullptr || !layer->IsDisplayed() || layer->GetLocator() == nullptr) {
            continue;
        }
        indexes.push_back(layer->GetLocator());
        filed += layer->GetLocator()->GetObjectCount();
    }
    int64_t members = 0;
    int32_t highest = 0;
    for (const int32_t index : reached.Order()) {
        const SchNet* net = nets.GetSchNet(index);
        if (net == nullptr) {
            return std::nullopt;
        }
        members += net->GetNodeCount() + net->GetObjectCount() +
                   static_cast<int64_t>(net->Ports().size());
        highest = std::max(highest, index);
    }
    if (members <= filed) {
        return std::nullopt;
    }
    std::vector<uint8_t> canAdd(static_cast<size_t>(highest) + 1, 0);
    for (Locator* index : indexes) {
        LocIter iter(index);
        for (DrawObj* found = iter.StartAll(); found != nullptr; found = iter.Next()) {
            const int32_t net = found->GetNetIndex();
            if (net <= 0 || net > highest || found->IsSelected() || found->IsVisible() == 0) {
                continue;
            }
            const int32_t kind = found->GetKind();
            if ((IsLinkedObjectKind(kind) || kind == ObjKind::kPort) && reached.IsReached(net)) {
                canAdd[static_cast<size_t>(net)] = 1;
            }
        }
    }
    return canAdd;
}

}  // namespace

SheetMgr* SchSelectTool::CurrentSheets() {
    SchDesign* design = CurrentSchematic();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

int16_t SchSelectTool::CurrentSheetNumber() {
    SheetMgr* sheets = CurrentSheets();
    const Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? static_cast<int16_t>(sheet->GetNumber()) : 0;
}

SchSelectTool::SchSelectTool() = default;

SchSelectTool::~SchSelectTool() = default;

bool SchSelectTool::OnPopupCommand(int32_t id) {
    switch (id) {
        case 2380:
            return HierNavigator::PushDown(selection_.First());
        case 2381:
            return HierNavigator::PopUp(selection_.First());
        case 2196:
            return HighlightSelectionNets(HighlightTool::CurrentCode());
        case 2197:
            return HighlightSelectionNets(0);
        case 2300:
            if (!CanAlign()) {
                plat::Beep();
                return true;
            }
            return SelectTool::OnPopupCommand(id);
        default:
            return SelectTool::OnPopupCommand(id);
    }
}

bool SchSelectTool::BuildPopupMenu() {
    popupMenu_.reset();
    return SelectTool::BuildPopupMenu();
}

bool SchSelectTool::Properties() {
    const bool answer = SelectTool::Properties();
    if (jumpPending_ != 0) {
        SheetMgr* sheets = CurrentSheets();
        if (sheets != nullptr && jumpSheet_ != CurrentSheetNumber()) {
            sheets->SetCurrentSheet(jumpSheet_, true);
        }
        if (TheViewMgr != nullptr) {
            TheViewMgr->CenterOn(jumpPoint_, ViewMgr::kPickMove);
        }
        jumpPending_ = 0;
        jumpPoint_ = AppPoint();
        jumpSheet_ = 0;
    }
    return answer;
}

bool SchSelectTool::HighlightComponents() { return SetComponentHighlight(true); }

bool SchSelectTool::UnhighlightComponents() { return SetComponentHighlight(false); }

bool SchSelectTool::SetComponentHighlight(bool on) {
    if (selection_.IsEmpty() || IsActive()) {
        plat::Beep();
        return false;
    }
    if (!moving_.IsEmpty()) {
        ZASSERT_FAILED();
        return false;
    }
    ResetPickCycle();
    SchNetMgr* nets = CurrentSchNetMgr();
    const uint8_t code = on ? HighlightTool::CurrentCode() : 0;
    SchHighlightTool tool;
    bool answer = false;
    for (DrawObj* object : selection_.ToVector()) {
        if (object == nullptr || object->GetKind() != kSymbolKind) {
            ZASSERT_FAILED();
            return false;
        }
        auto* symbol = static_cast<Symbol*>(object);
        // Every part of the component takes the colour; the partner hears of it once.
        if (nets != nullptr && symbol->GetComponentId() > 0) {
            for (Symbol* part : nets->SymbolsOfComponent(symbol->GetComponentId())) {
                if (part != symbol) {
                    tool.HighlightObject(part, code, nullptr);
                }
            }
        }
        answer = tool.HighlightObject(symbol, code, GetHighlightTopic());
    }
    return answer;
}

bool SchSelectTool::HighlightSelectionNets(uint8_t colour) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    HighlightTool tool;
    for (DrawObj* object : selection_.ToVector()) {
        if (object->GetKind() == kBusKind || object->GetNetIndex() <= 0) {
            continue;
        }
        Net* net = nets->GetNet(object->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        tool.HighlightNet(net, colour, GetHighlightTopic());
    }
    return true;
}

bool SchSelectTool::SelectNetObjects() {
    SchNetMgr* nets = CurrentSchNetMgr();
    Design* design = CurrentDesignOf();
    if (nets == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Each net is contributed once, however many of its members are selected; when the list
    // holds each object once, the members it holds are counted on the way.
    ReachedNets reached(selection_.IsKnownDistinct());
    // The frame's extent is taken on the way, in selection order: the objects as they were
    // selected, then the members the nets add.
    SelectionExtent extent;
    bool consistent = true;
    selection_.ForEachFetchingAhead([&](DrawObj* object) {
        if (!object->IsSelected()) {
            consistent = false;
            return false;
        }
        extent.Take(object);
        if (object->GetKind() == kSymbolKind) {
            const std::vector<Pin*>& pins = static_cast<Symbol*>(object)->Pins();
            // The pins lie apart in memory: all are asked for before the first is read.
            for (Pin* pin : pins) {
                __builtin_prefetch(pin);
            }
            for (Pin* pin : pins) {
                if (pin == nullptr || pin->GetKind() != kPinKind) {
                    consistent = false;
                    return false;
                }
                reached.ReachPin(pin);
            }
        } else if (object->GetKind() != kBusKind) {
            reached.Reach(object);
        }
        return true;
    });
    if (!consistent) {
        ZASSERT_FAILED();
        return false;
    }
    // On a large design most members of the nets lie on other sheets, where they cannot be
    // selected: a net none of whose objects on the displayed sheets can be added is not walked.
    const std::optional<std::vector<uint8_t>> canAdd = NetsThatCanAdd(*design, *nets, reached);
    DesignUpdateGuard batch(design);
    auto take = [&](DrawObj* member) {
        if (member->IsSelected()) {
            return;
        }
        const int32_t before = selection_.GetCount();
        AddToSelection(member, false, nullptr);
        if (selection_.GetCount() != before) {
            extent.Take(member);
        }
    };
    for (int32_t index : reached.Order()) {
        SchNet* net = nets->GetSchNet(index);
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (canAdd.has_value() && (*canAdd)[static_cast<size_t>(index)] == 0) {
            continue;
        }
        // The members but pins, as the net selects its objects, and its ports. A net whose
        // every member is already selected would take none of them.
        if (!reached.HoldsEveryMember(index, *net)) {
            for (DrawObj* member = net->GetHead(); member != nullptr;
                 member = member->GetNextInNet()) {
                if (!member->IsNetNode()) {
                    take(member);
                }
            }
        }
        const std::vector<SchPort*>& ports = net->Ports();
        for (size_t i = 0; i < ports.size(); ++i) {
            if (i + kPortsAhead < ports.size()) {
                __builtin_prefetch(ports[i + kPortsAhead]);
            }
            take(ports[i]);
        }
    }
    UpdateSelectionFrame(extent);
    return true;
}

bool SchSelectTool::ShowNetInfo() {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::vector<DrawObj*> copied = selection_.ToVector();
    int32_t netIndex = 0;
    for (DrawObj* object : copied) {
        const int32_t kindCode = object->GetKind();
        if (kindCode == kSymbolKind || kindCode == kBusKind || object->GetNetIndex() == 0) {
            continue;
        }
        if (netIndex == 0) {
            netIndex = object->GetNetIndex();
        } else if (object->GetNetIndex() != netIndex) {
            InfoBox(kButtonsOk, kSeveralNetsMessage);
            return true;
        }
    }
    if (netIndex == 0) {
        InfoBox(kButtonsOk, kNoNetMessage);
        return true;
    }
    if (netIndex == -1) {
        InfoBox(kButtonsOk, kSeveralNetsMessage);
        return true;
    }
    Net* net = nets->GetNet(netIndex);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    SchNetInfoDlg dialog(0, net, nullptr);
    dialog.RunModal();
    return true;
}

bool SchSelectTool::ModifyNet() {
    EditNetDlg dialog(nullptr);
    dialog.RunModal();
    dialog.JumpIfRequested();
    UpdateSelectionFrame();
    return true;
}

bool SchSelectTool::CanAlign() {
    return std::all_of(selection_.begin(), selection_.end(),
                       [](const DrawObj* object) { return object->GetKind() == kSymbolKind; });
}

void SchSelectTool::ListSelectableNames(std::vector<std::string>& names) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        return;
    }
    const int16_t sheet = CurrentSheetNumber();
    nets->ForEachComponent([&](DrawObj* object) {
        if (object == nullptr || object->GetLayer() != sheet || object->IsDragging() ||
            object->IsRubberBand()) {
            return;
        }
        char buffer[35] = {};
        object->GetName(buffer, sizeof buffer, 0);
        if (buffer[0] == '\0') {
            ZASSERT_FAILED();
            return;
        }
        std::string name(buffer);
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        names.push_back(std::move(name));
    });
}

bool SchSelectTool::SnapToConnection(AppPoint& point) {
    if (state != kRefPointDragging) {
        ZASSERT_FAILED();
        return false;
    }
    Locator* index = SchNetMgr::SheetIndex(CurrentSheetNumber());
    if (index == nullptr) {
        return false;
    }
    static const int32_t kKinds[] = {kSymbolKind, kReferencePointKind, 0};
    LocIter iter(index);
    int64_t best = INT32_MAX;
    bool found = false;
    AppPoint snapped = point;
    auto consider = [&](const AppPoint& candidate) {
        const int64_t distance = static_cast<int64_t>(PointDistance(point, candidate));
        if (distance < best) {
            best = distance;
            snapped = candidate;
            found = true;
        }
    };
    for (DrawObj* object = iter.StartAtPoint(point, kKinds); object != nullptr;
         object = iter.Next()) {
        if (object->GetKind() != kSymbolKind && object->GetKind() != kReferencePointKind) {
            ZASSERT_FAILED();
            continue;
        }
        if (!object->IsSelected()) {
            continue;
        }
        if (object->GetKind() == kReferencePointKind) {
            if (auto* marker = dynamic_cast<VPointObj*>(object)) {
                consider(marker->GetPoint());
            }
            continue;
        }
        for (Pin* pin : static_cast<Symbol*>(object)->Pins()) {
            if (pin != nullptr && pin->GetBounds().ContainsPoint(point)) {
                consider(pin->GetEndPoint());
            }
        }
    }
    if (found) {
        point = snapped;
    }
    return found;
}

void SchSelectTool::GetPlacePoint(AppPoint& point, DrawObj* object) {
    if (object == nullptr || object->GetKind() != kSymbolKind) {
        ZASSERT_FAILED();
        return;
    }
    point = static_cast<Symbol*>(object)->GetOrigin();
}

void SchSelectTool::AfterDrop(DrawObj* object, bool flag) {
    if (object == nullptr || object->GetKind() != kSymbolKind) {
        return;
    }
    auto* symbol = static_cast<Symbol*>(object);
    if (symbol->GetComponentType() != Symbol::kSheetConnector) {
        return;
    }
    symbol->RemoveCrossReferences();
    symbol->UpdateBounds();
    if (flag) {
        if (symbol->FindAttribute(kValueAttribute) == nullptr) {
            symbol->EnsureConnectorValue();
        }
        symbol->SetValue("");
    }
}

void SchSelectTool::SetReplaceLibrary(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    replaceLibrary_ = path;
}

int32_t SchSelectTool::GetPendingNetName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    if (netRenaming_ == 0) {
        return 0;
    }
    const size_t length = std::min(std::strlen(pendingNetName_), static_cast<size_t>(size - 1));
    std::memcpy(buffer, pendingNetName_, length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

void SchSelectTool::SetPendingJump(bool pending, const AppPoint& point, int32_t sheet) {
    jumpPending_ = pending ? 1 : 0;
    jumpPoint_ = point;
    jumpSheet_ = sheet;
}
