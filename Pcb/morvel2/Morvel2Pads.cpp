// The pad and via statements of the older text board format: styles named after their shape,
// sizes, hole, side and plane kind; the pads and vias with their nets; the plane layers their
// power and ground nets are tied to; and the placeholder node of a component's connected pad.
#define ZASSERT_SOURCE "Pcb/Morvel2Objects"
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/morvel2/Morvel2Objects.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Keyword token numbers (the others stand for the defaults below).
constexpr int64_t kGD = 272;
constexpr int64_t kGT = 273;
constexpr int64_t kPD = 275;
constexpr int64_t kPT = 276;
constexpr int64_t kMH = 279;
constexpr int64_t kOV = 280;
constexpr int64_t kRR = 281;
constexpr int64_t kSQ = 282;
constexpr int64_t kTG = 283;
constexpr int64_t kAL = 284;
constexpr int64_t kBL = 285;
constexpr int64_t kTL = 286;

constexpr uint32_t kPowerPlaneName = 8530;
constexpr uint32_t kGroundPlaneName = 8531;
constexpr uint32_t kNetNamePrefix = 8554;
constexpr uint32_t kMissingText = 5003;
constexpr uint32_t kPlaneNetMade = 5617;
constexpr uint32_t kLayersNotSetUp = 5604;

// Past the layers the old layer numbers map to.
constexpr int32_t kFirstExtraPlane = kMorvel2NotesLayer + 1;
constexpr size_t kMaxPinName = 16;
constexpr size_t kMaxStyleName = 20;
constexpr size_t kMaxLayerName = 30;
constexpr size_t kMaxNetName = 30;

constexpr int32_t kDetailStyle = 1000;
constexpr int32_t kDetailNoNet = 1005;
constexpr int32_t kDetailNetNotMade = 1014;
constexpr int32_t kDetailNoRefDes = 5614;

// Plane connection codes of the styles.
constexpr int32_t kThermalConnection = 8;
constexpr int32_t kDirectConnection = 9;

struct Shape {
    char letter;
    int32_t code;
};

Shape PadShapeOf(int64_t keyword) {
    switch (keyword) {
        case kMH:
            return {'M', PadShape::kMountingHole};
        case kOV:
            return {'O', PadShape::kOval};
        case kRR:
            return {'R', PadShape::kRoundRect};
        case kSQ:
            return {'S', PadShape::kRect};
        case kTG:
            return {'T', PadShape::kTarget};
        default:
            return {'E', PadShape::kEllipse};
    }
}

Shape ViaShapeOf(int64_t keyword) {
    return keyword == kSQ ? Shape{'S', PadShape::kRect} : Shape{'C', PadShape::kEllipse};
}

Shape SideOf(int64_t keyword) {
    switch (keyword) {
        case kTL:
            return {'T', 1};
        case kBL:
            return {'B', 2};
        default:
            return {'A', 0};
    }
}

bool IsDirectPlane(int64_t plane) {
    return plane == kPD || plane == kGD;
}

// The plane layer a plane kind ties to, 0 for none.
int32_t BaseLayerOf(int64_t plane) {
    if (plane == kPD || plane == kPT) {
        return kMorvel2PowerPlane;
    }
    return plane == kGD || plane == kGT ? kMorvel2GroundPlane : 0;
}

uint32_t PlaneNameOf(int32_t baseLayer) {
    return baseLayer == kMorvel2PowerPlane ? kPowerPlaneName : kGroundPlaneName;
}

// The style's index in its set, or -1: named after the statement's values, an equal style of
// the name is shared.
int32_t MakePadOrViaStyle(Morvel2Import& import, bool via, int64_t shapeKeyword, int64_t xSize,
                          int64_t ySize, int64_t hole, int64_t sideKeyword, int64_t plane) {
    const Shape shape = via ? ViaShapeOf(shapeKeyword) : PadShapeOf(shapeKeyword);
    const Shape side = via ? Shape{'A', 0} : SideOf(sideKeyword);
    const char* suffix = IsDirectPlane(plane) ? "PD" : "";
    char name[96];
    if (via) {
        std::snprintf(name, sizeof name, "V:%cX%lldY%lldD%lldA%s", shape.letter,
                      static_cast<long long>(xSize), static_cast<long long>(xSize),
                      static_cast<long long>(hole), suffix);
    } else {
        std::snprintf(name, sizeof name, "P:%cX%lldY%lldD%lld%c%s", shape.letter,
                      static_cast<long long>(xSize), static_cast<long long>(ySize),
                      static_cast<long long>(hole), side.letter, suffix);
    }
    if (std::string(name).size() > kMaxStyleName) {
        return -1;
    }
    std::unordered_map<std::string, int32_t>& known = via ? import.viaStyles : import.padStyles;
    if (const auto it = known.find(name); it != known.end()) {
        return it->second;
    }
    auto made =
        std::make_unique<PadViaStyle>(via ? ObjKind::kViaStyle : ObjKind::kPadStyle, int16_t{0});
    if (!made->Create(name, name, 0, false, 0, 0, true) ||
        !made->SetSimpleShapes(side.code, shape.code, Morvel2Mils(hole), true, Morvel2Mils(xSize),
                               Morvel2Mils(ySize),
                               IsDirectPlane(plane) ? kDirectConnection : kThermalConnection)) {
        return -1;
    }
    StyleObj* style = made.release();
    StyleMgr& styles = via ? import.design.GetViaStyles() : import.design.GetPadStyles();
    if (!styles.AddStyle(style)) {
        delete style;
        return -1;
    }
    known.emplace(name, style->GetIndex());
    return style->GetIndex();
}

std::unique_ptr<PadVia> MakeOldPadOrVia(bool via, int32_t style, int64_t x, int64_t y) {
    auto made =
        std::make_unique<PadVia>(via ? ObjKind::kVia : ObjKind::kPad, static_cast<uint16_t>(style),
                                 AppPoint(Morvel2Mils(x), Morvel2Mils(y)), int16_t{0});
    made->SetLayer(PcbLayerMgr::kMultiLayer);
    return made;
}

// A new plane layer over the workspace, on the board; refused (box 5604 with its number),
// nothing is added and the parse ends.
bool AddPlaneLayer(Morvel2Import& import, PcbLayerMgr& layers, int32_t number,
                   const std::string& name, int16_t net) {
    auto layer = number < LayerMgr::kMaxLayers
                     ? std::make_unique<PcbLayer>(PcbLayer::kPlane, true, number)
                     : nullptr;
    if (layer == nullptr || name.size() > kMaxLayerName ||
        !layer->Setup(layers.GetWorkspace(), name.c_str()) || !layers.AddLayer(layer.get())) {
        ErrorBox(kButtonsOk, kLayersNotSetUp, import.BoxOwner(), number);
        import.stopShown = true;
        return false;
    }
    PcbLayer* added = layer.release();
    if (net != 0) {
        added->SetPlaneNet(net);
    }
    return true;
}

// The kind's plane layer name; missing, box 5003.
std::optional<std::string> PlaneName(Morvel2Import& import, int32_t baseLayer) {
    char name[PcbLayer::kNameBufferSize] = {};
    const uint32_t id = PlaneNameOf(baseLayer);
    if (!LoadStringToBuffer(id, name, sizeof name)) {
        ErrorBox(kButtonsOk, kMissingText, import.BoxOwner(), id);
        return std::nullopt;
    }
    return std::string(name);
}

// A via's net takes its kind's plane layer, made when missing; the last via of a kind decides.
// False when the layer cannot be made: the parse ends.
bool TieViaToPlane(Morvel2Import& import, int16_t net, int64_t plane) {
    const int32_t base = BaseLayerOf(plane);
    PcbLayerMgr* layers = import.design.GetPcbLayerMgr();
    if (base == 0 || layers == nullptr) {
        return base == 0;
    }
    if (PcbLayer* layer = layers->GetPcbLayer(base)) {
        layer->SetPlaneNet(net);
        return true;
    }
    const std::optional<std::string> name = PlaneName(import, base);
    return name.has_value() && AddPlaneLayer(import, *layers, base, *name, net);
}

// A pad's net keeps a plane layer it has; else it takes the kind's plane layer, or a new one
// numbered after the last layer once that is made. The new one is never 21 to 23, where the
// format's plane and documentation layers belong: a ground via or an object of old layer 16
// would take it for theirs. False when the layer cannot be made.
bool TiePadToPlane(Morvel2Import& import, int16_t net, int64_t plane) {
    const int32_t base = BaseLayerOf(plane);
    PcbLayerMgr* layers = import.design.GetPcbLayerMgr();
    if (base == 0 || layers == nullptr) {
        return base == 0;
    }
    for (Layer* each : layers->GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(each);
        if (layer->IsPlane() && layer->GetPlaneNet() == net) {
            layer->SetPlaneNet(net);
            return true;
        }
    }
    const std::optional<std::string> name = PlaneName(import, base);
    if (!name.has_value()) {
        return false;
    }
    if (layers->GetPcbLayer(base) == nullptr) {
        return AddPlaneLayer(import, *layers, base, *name, net);
    }
    Layer* last = layers->LastLayer();
    int32_t& counter = base == kMorvel2PowerPlane ? import.powerPlanes : import.groundPlanes;
    const std::string numbered = *name + std::to_string(counter + 1);
    const int32_t number = last != nullptr ? std::max(last->GetNumber() + 1, kFirstExtraPlane) : 0;
    if (last == nullptr || !AddPlaneLayer(import, *layers, number, numbered, net)) {
        return false;
    }
    ++counter;
    return true;
}

// The connected pad's placeholder node in its net, named by its component and pin.
bool AddPinNetNode(Morvel2Import& import, const PadVia& pad, int32_t component,
                   const std::string& pin) {
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    PcbNet* net = nets != nullptr ? nets->GetPcbNet(pad.GetNetIndex()) : nullptr;
    if (net == nullptr) {
        import.detailCode = kDetailNoNet;
        return false;
    }
    const std::optional<std::string> refDes = FindComponentRefDes(import, component);
    if (!refDes.has_value()) {
        import.detailCode = kDetailNoRefDes;
        return false;
    }
    return net->AddTempNode(refDes->c_str(), pin.c_str());
}

}  // namespace

bool OnPadStatement(Morvel2Import& import, std::unique_ptr<std::string> pinName,
                    const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[11]);
    if (component.deleted) {
        return true;
    }
    if (!Morvel2InRange(f[2], 2, 4000) || !Morvel2InRange(f[3], 2, 4000) ||
        !Morvel2InRange(f[4], 0, kMorvel2MaxCoordinate) || pinName->size() > kMaxPinName ||
        !Morvel2InRange(f[8], 0, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(f[9], 0, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(f[10], 0, kMorvel2MaxOldNet) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[12], 0, 255)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    const int32_t style = MakePadOrViaStyle(import, false, f[1], f[2], f[3], f[4], f[5], f[6]);
    if (style < 0) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailStyle);
    }
    std::unique_ptr<PadVia> pad = MakeOldPadOrVia(false, style, f[8], f[9]);
    int16_t net = 0;
    if (f[10] != 0) {
        net = FindOrCreateOldNet(import, static_cast<int32_t>(f[10]));
        if (net == 0) {
            import.detailCode = kDetailNetNotMade;
            if (!Morvel2Warn(import, kMorvel2ObjectRefused)) {
                return false;
            }
            ++import.netWarnings;
            return Morvel2ShowProgress(import, false);
        }
        pad->SetNetIndex(net);
        if (!TiePadToPlane(import, net, f[6])) {
            return false;
        }
    }
    if (component.number == 0) {
        if (!AddToBoard(import, pad.get())) {
            return Morvel2Refuse(import, kMorvel2ObjectRefused);
        }
        // The board files a pad; its net takes it as a node.
        pad.release()->AttachToNet();
        return Morvel2ShowProgress(import, false);
    }
    const auto number = static_cast<int32_t>(component.number);
    if (!AddToComponentRecord(import, pad.get(), number, false)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    const PadVia& placed = *pad.release();
    // The node names the pin as the component's entry has it (a name made up for an empty one).
    std::string pin = *pinName;
    if (!AddComponentPin(import, number, pin, net != 0)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    if (net != 0 && !AddPinNetNode(import, placed, number, pin)) {
        return Morvel2Refuse(import, kMorvel2NetRefused);
    }
    return Morvel2ShowProgress(import, false);
}

bool OnViaStatement(Morvel2Import& import, const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[8]);
    if (component.deleted) {
        return true;
    }
    if (!Morvel2InRange(f[2], 0, 250) || !Morvel2InRange(f[3], 0, 250) ||
        !Morvel2InRange(f[5], 0, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(f[6], 0, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(f[7], 0, kMorvel2MaxOldNet) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[9], 0, 255)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    const int32_t style = MakePadOrViaStyle(import, true, f[1], f[2], f[2], f[3], kAL, f[4]);
    if (style < 0) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailStyle);
    }
    std::unique_ptr<PadVia> via = MakeOldPadOrVia(true, style, f[5], f[6]);
    if (component.number != 0) {
        // A component's via is one of its graphics; its net is not used.
        if (!AddToComponentRecord(import, via.get(), static_cast<int32_t>(component.number),
                                  true)) {
            return Morvel2Refuse(import, kMorvel2ObjectRefused);
        }
        via.release();
        return Morvel2ShowProgress(import, false);
    }
    if (f[7] != 0) {
        const int16_t net = FindOrCreateOldNet(import, static_cast<int32_t>(f[7]));
        if (net == 0) {
            return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailNetNotMade);
        }
        via->SetNetIndex(net);
        if (!TieViaToPlane(import, net, f[4])) {
            return false;
        }
    }
    if (!AddToBoard(import, via.get())) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    via.release();
    return Morvel2ShowProgress(import, false);
}

bool CreatePlaneNet(Morvel2Import& import, int32_t baseLayer) {
    PcbLayerMgr* layers = import.design.GetPcbLayerMgr();
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(baseLayer) : nullptr;
    if (layer == nullptr || layer->GetPlaneNet() != 0) {
        return true;
    }
    const std::optional<std::string> plane = PlaneName(import, baseLayer);
    const int32_t free = nets != nullptr ? nets->FindFreeIndex() : 0;
    if (!plane.has_value() || free < 1 || free > INT16_MAX) {
        return false;
    }
    const std::string name = LoadResString(kNetNamePrefix) + "_" + *plane;
    std::unique_ptr<Net> net(nets->NewNet(static_cast<int16_t>(free)));
    if (net == nullptr || name.size() > kMaxNetName || !net->SetName(name.c_str()) ||
        !nets->Add(net.get())) {
        return false;
    }
    const std::string shownName = net->GetNameString();
    layer->SetPlaneNet(net.release()->GetIndex());
    WarningBox(kButtonsOk, kPlaneNetMade, import.BoxOwner(), *plane, shownName);
    return true;
}
