// The board view's commands, fit and current layer per view.
#define ZASSERT_SOURCE "Pcb/Brasca"

#include "Pcb/view/Brasca.h"

#include <algorithm>

#include "Pcb/designmgr/DMVComponentDrag.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVOleDropTarget.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/JumpDlg.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ToolTipControl.h"
#include "platform/framework/Window.h"

namespace {

// Binds the board view's commands to actions and handles what belongs to one view: fitting to the
// enabled layers, accepting dragged components and keeping a current layer. The constructor fills
// the command and message maps, so they are in place before the window is created; the drop target
// is registered only once that creation succeeds. Zoom and pan commands are passed on to the
// shared view manager, which is looked up when a command runs. Layer work goes through the
// design's layer manager, and the steps that need it do nothing when there is none.
constexpr uint32_t kRedraw = 32817;
constexpr uint32_t kZoomFit = 32818;
constexpr uint32_t kZoomPrevious = 32819;
constexpr uint32_t kZoomWorkspace = 32820;
constexpr uint32_t kPan = 32821;
constexpr uint32_t kZoomIn = 32822;
constexpr uint32_t kZoomOut = 32823;
constexpr uint32_t kZoomWindow = 32824;
constexpr uint32_t kCrossHair = 32831;
constexpr uint32_t kZoomBoard = 32967;
constexpr uint32_t kZoomHighlighted = 32968;
constexpr uint32_t kZoomSelection = 32969;
constexpr uint32_t kFirstLayerSet = 33072;
constexpr uint32_t kLastLayerSet = 33081;
constexpr int32_t kHighestLayer = 999;
// Dropping dragged components is allowed while this command is.
constexpr uint32_t kDropComponentsCommand = 34054;

// A number without a layer counts as not enabled, so callers can probe numbers freely.
bool IsEnabledLayer(const PcbLayerMgr& layers, int32_t number) {
    const PcbLayer* layer = layers.GetPcbLayer(number);
    return layer != nullptr && layer->IsEnabled();
}

}  // namespace

// States 1 to 7, 12, 15 and 18 refuse the zoom window; 0, 8 or 13, for example, allow it.
bool Brasca::IsToolBusyForZoomWindow(int32_t state) {
    return (state >= 1 && state <= 7) || state == 12 || state == 15 || state == 18;
}

Brasca::Brasca() : dropTarget_(std::make_unique<DMVOleDropTarget>()) {
    MapViewCommands();
    MapMiddlePan();
    MapTipMessages();
    MapMessage(plat::kMsgCreate, [this](const plat::Message&) {
        const int64_t result = OnCreate();
        // A result of -1 means the window was not created, so there is nothing to register the
        // drop target on.
        if (result != -1) {
            plat::RegisterDropTarget(*this, dropTarget_.get());
        }
        return result;
    });
}

Brasca::~Brasca() {
    // Revoked in the destructor's body, while dropTarget_ still exists; members are destroyed only
    // after the body has run.
    plat::RevokeDropTarget(*this);
}

// The selection is rebuilt from the dragged names, then the select tool is set dragging it. All
// checks come before the old selection is dropped, so a refused drag leaves the selection as it
// was.
uint32_t Brasca::OnDragEnter(const plat::DataObject& data, uint64_t, plat::Point point) {
    std::vector<std::string> names;
    if (!ReadComponentDragData(data, names)) {
        return plat::kDropEffectNone;
    }
    if (TheMainFrame == nullptr || !TheMainFrame->IsCommandEnabled(kDropComponentsCommand)) {
        return plat::kDropEffectNone;
    }
    // This view must be the active one before its design and select tool are used.
    if (CurrentView != this) {
        TheContextMgr.ActivateView(this);
    }
    auto* design = dynamic_cast<PcbDesign*>(GetDesign());
    SelectTool* tool = SelectToolOf(design);
    if (design == nullptr || tool == nullptr || GetPort() == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return plat::kDropEffectNone;
    }
    if (DesignManagerView* panel = DesignPanels::Find(design)) {
        if (DMVComponentsList* list = panel->GetComponentsList()) {
            // Ends the panel's own drag, since from here on the select tool moves the components.
            list->GetDropSource()->cancelDrag = true;
        }
    }
    // The point arrives in device units; it is converted before it becomes the design's cursor
    // position.
    AppPoint world(point.x, point.y);
    GetPort()->DeviceToWorld(world);
    design->cursorPosition = world;
    tool->DeselectAll(false, false, nullptr);
    for (const std::string& name : names) {
        DrawObj* component = design->netMgr->FindComponent(name.c_str());
        // A name that is not on the board is passed over, and one listed twice is added once
        // because it is already selected the second time.
        if (component != nullptr && !component->IsSelected()) {
            tool->AddToSelection(component, false, nullptr);
        }
    }
    tool->UpdateSelectionFrame();
    if (tool->GetSelectedCount() > 0) {
        // The drag is anchored at the origin of the first named component. If that one is not
        // found or is not a pattern, the components stay selected but no drag begins.
        if (auto* first =
                dynamic_cast<Pattern*>(design->netMgr->FindComponent(names.front().c_str()))) {
            tool->BeginSelectionDrag(first->GetOrigin());
        }
        plat::SetFocus(TheMainFrame);
    }
    plat::SetFocus(this);
    return plat::kDropEffectNone;
}

PcbLayerMgr* Brasca::Layers() const {
    Design* design = GetDesign();
    return design != nullptr ? dynamic_cast<PcbLayerMgr*>(design->layerMgr) : nullptr;
}

void Brasca::MapViewCommands() {
    // Wraps a view manager method so that TheViewMgr is read at the time of the command, not when
    // the map is filled.
    auto viewMgr = [](void (ViewMgr::*op)()) {
        return [op] {
            if (TheViewMgr != nullptr) {
                (TheViewMgr->*op)();
            } else {
                ZASSERT_FAILED();
            }
        };
    };
    const std::pair<uint32_t, void (ViewMgr::*)()> managed[] = {
        {kRedraw, &ViewMgr::RequestRedraw},         {kZoomFit, &ViewMgr::ZoomToFit},
        {kZoomPrevious, &ViewMgr::ZoomPrevious},    {kZoomWorkspace, &ViewMgr::ZoomToWorkspace},
        {kPan, &ViewMgr::BeginCenterPick},          {kZoomIn, &ViewMgr::BeginZoomInPick},
        {kZoomOut, &ViewMgr::BeginZoomOutPick},     {kZoomBoard, &ViewMgr::ZoomToBoard},
        {kZoomHighlighted, &ViewMgr::ZoomToHighlighted},
        {kZoomSelection, &ViewMgr::ZoomToSelection},
    };
    for (const auto& entry : managed) {
        // The id and the action are copied into the handler, because the table is local and gone
        // when the command arrives.
        const uint32_t id = entry.first;
        const auto run = viewMgr(entry.second);
        MapCommand(id, [id, run] {
            ShowCommandPrompt(id);
            run();
        });
    }
    MapPromptedCommand(kZoomWindow, [this] { ZoomWindowUnlessBusy(&IsToolBusyForZoomWindow); });
    MapCommand(32825, [this] { RunJumpLocation(this); });
    MapCommand(32826, [this] { RunJumpText(this); });
    MapPromptedCommand(kCrossHair, [this] { ToggleAppCursorRecorded(); });
    MapKeyboardCommands({33051, 33052, 33053, 33054, 33055, 33056, 33057, 33058, 33059, 33060,
                         33061, 33062, 33063, 33064, 33065, 33066, 33067});
    MapCommand(33069, [this] { ToggleOutlines(); });
    MapCommand(33071, [this] { CycleCursorShape(); });
    MapCommandRange(kFirstLayerSet, kLastLayerSet, [this](uint32_t id) {
        // The offset in the id range is the row: 33072 gives row 0, 33075 row 3 and 33081 row 9.
        ApplyLayerSetRow(static_cast<int32_t>(id - kFirstLayerSet));
        return true;
    });
}

void Brasca::OnInitialUpdate() {
    AView::OnInitialUpdate();
    if (GetDesign() != nullptr) {
        SetCursorShape(OpeningViewCursorShape(GetCursorShape(), true), this);
    }
    CreateTip();
}

void Brasca::ZoomToExtents() {
    Design* design = GetDesign();
    PcbLayerMgr* layers = Layers();
    if (design == nullptr || layers == nullptr || GetPort() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& workspace = layers->GetWorkspace();
    // Starts inside out, with left and bottom at the workspace's far corner and right and top at
    // 0. The first layer that has objects replaces it whole; if none has, this start value is what
    // FitToExtent gets.
    GenRect extent(workspace.right, workspace.top, 0, 0);
    bool found = false;
    for (Layer* base : layers->GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        // The multi-layer holds the pads and vias of every copper layer: it always counts.
        if (layer == nullptr || layer->GetLocator() == nullptr ||
            (layer->GetNumber() != PcbLayerMgr::kMultiLayer && !layer->IsEnabled())) {
            continue;
        }
        Locator* index = layer->GetLocator();
        // The extent is computed anew before it is read, so objects moved or deleted since count
        // correctly.
        index->RecomputeExtent();
        const AppRect& e = index->GetExtent();
        // A layer whose extent is a single point adds nothing. A extent flat in one direction
        // only, such as one horizontal line, still counts.
        if (e.right == e.left && e.top == e.bottom) {
            continue;
        }
        if (!found) {
            extent = GenRect(e.left, e.bottom, e.right, e.top);
            found = true;
            continue;
        }
        extent.left = std::min(extent.left, e.left);
        extent.bottom = std::min(extent.bottom, e.bottom);
        extent.right = std::max(extent.right, e.right);
        extent.top = std::max(extent.top, e.top);
    }
    FitToExtent(extent);
}

void Brasca::ToggleOutlines() {
    if (auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr)) {
        display->outlineDrawing = display->outlineDrawing != 0 ? 0 : 1;
        display->SetModified();
    }
    // The redraw is asked for even when the display manager is not the board's and nothing was
    // switched.
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

void Brasca::ApplyLayerSetRow(int32_t row) {
    PcbLayerMgr* layers = Layers();
    if (layers != nullptr && layers->ApplyLayerSet(row) && TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

void Brasca::SaveCurrentLayer() {
    // Without a layer manager the number saved earlier stays.
    if (const PcbLayerMgr* layers = Layers()) {
        savedLayer_ = layers->GetCurrentLayerNumber();
    }
}

// Brings back the saved layer, or the next enabled one if it has been disabled or removed
// meanwhile. With none enabled, the current layer and the saved number stay unchanged.
void Brasca::RestoreCurrentLayer() {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return;
    }
    int32_t layer = savedLayer_;
    if (!IsEnabledLayer(*layers, layer)) {
        // Upwards from the next number, wrapping after the highest to 1, each number once.
        layer = 0;
        int32_t candidate = savedLayer_;
        // 998 tries cover every number but the saved one: from 998 the candidates are 999, 1, 2
        // and so on up to 997.
        for (int32_t tried = 0; tried < kHighestLayer - 1; ++tried) {
            candidate = candidate >= kHighestLayer ? 1 : candidate + 1;
            if (IsEnabledLayer(*layers, candidate)) {
                layer = candidate;
                break;
            }
        }
        if (layer == 0) {
            ZASSERT_FAILED();
            return;
        }
    }
    // The replacement is saved too, so the next restore starts from a layer that was enabled.
    savedLayer_ = layer;
    layers->SetCurrentLayer(layer);
}
