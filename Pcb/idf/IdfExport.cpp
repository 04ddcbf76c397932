// The export: the sections of the board and library files filled from the board, and the
// outline loops made of its chained lines and arcs.
#define ZASSERT_SOURCE "Pcb/IdfFile"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfPoly.h"
#include "Pcb/idf/IdfSections.h"
#include "Pcb/layers/LayerObjects.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenPoly.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kSegmentKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
constexpr int32_t kCutoutKinds[] = {ObjKind::kPolyCutout, 0};
constexpr int32_t kKeepoutKinds[] = {ObjKind::kPolyKeepout, 0};
constexpr int32_t kRoomKinds[] = {ObjKind::kPcbRoom, 0};
constexpr int32_t kHoleKinds[] = {ObjKind::kPad, ObjKind::kVia, ObjKind::kPattern, 0};
constexpr int32_t kPatternKinds[] = {ObjKind::kPattern, 0};
// The board thickness rule of the Board layer that the route outline keeps off the edge.
constexpr int32_t kBoardClearanceRule = PcbRulesMgr::kBoardEdge;
// A component's own height and a room's height limit.
constexpr int32_t kComponentHeightAttr = 14533;
constexpr int32_t kHeightLimitAttr = 14712;
constexpr uint32_t kSourceName = 2400;
constexpr uint32_t kSourceVersion = 2401;
constexpr uint32_t kMsgNoBoardOutline = 5666;
constexpr const char* kIdfComponentAttr = "IDF_COMP";

bool Is(const std::string& text, const char* word) {
    return StrCompareNoCase(text.c_str(), word) == 0;
}

std::vector<PcbLayer*> BoardLayers(const PcbDesign& design) {
    std::vector<PcbLayer*> layers;
    if (const PcbLayerMgr* manager = design.GetPcbLayerMgr()) {
        for (Layer* layer : manager->GetLayers()) {
            if (auto* board = dynamic_cast<PcbLayer*>(layer)) {
                layers.push_back(board);
            }
        }
    }
    return layers;
}

PcbLayer* BoardLayer(const PcbDesign& design, int32_t number) {
    const PcbLayerMgr* layers = design.GetPcbLayerMgr();
    return layers != nullptr ? layers->GetPcbLayer(number) : nullptr;
}

std::string SourceSystem() {
    const std::string name = LoadResString(kSourceName);
    const std::string version = LoadResString(kSourceVersion);
    const MessageArg args[] = {MessageArg(name), MessageArg(version)};
    return FormatMessage("%s : %s", args);
}

std::string SideText(int32_t placementSide) {
    switch (placementSide) {
        case Room::kSideTop:
            return "TOP";
        case Room::kSideBottom:
            return "BOTTOM";
        case Room::kSideEither:
            return "BOTH";
        default:
            return {};
    }
}

// The attribute's text read as "%lf" reads it: no unit, 0 for none.
double LeadingNumber(const Attr* attr) {
    double value = 0.0;
    if (attr != nullptr) {
        CFileHandler::ScanDouble(attr->GetValue(), value);
    }
    return value;
}

const Attr* IdfCompAttr(const Pattern& pattern) {
    return pattern.FindAttr(kIdfComponentAttr);
}

}  // namespace

// --- the board's components ---

bool IsIdfComponent(int32_t filter, const DrawObj& object) {
    if (object.GetKind() != ObjKind::kPattern) {
        return false;
    }
    return filter == IdfExportOptions::kEveryComponent ||
           IdfCompAttr(static_cast<const Pattern&>(object)) != nullptr;
}

bool IsMountingHole(const PadVia& padVia) {
    PadShapeParams shape;
    return padVia.GetLayerShape(PcbLayerMgr::kTop, shape) && shape.holeDiameter > 0 &&
           shape.shape == PadShape::kMountingHole;
}

void CollectPatternOutline(const Pattern& pattern, int32_t layer, std::vector<DrawObj*>& list) {
    for (DrawObj* item : pattern.Items()) {
        if (item->GetLayer() == layer &&
            (item->GetKind() == ObjKind::kLine || item->GetKind() == ObjKind::kArc)) {
            list.push_back(item);
        }
    }
}

// The extent of the pattern's outline items; a pattern without any has its pads' extent.
AppRect GetPatternOutlineBounds(const Pattern& pattern) {
    std::vector<DrawObj*> items;
    CollectPatternOutline(pattern, pattern.GetOutlineLayer(), items);
    if (items.empty()) {
        for (const PadVia* pad : pattern.Pads()) {
            items.push_back(const_cast<PadVia*>(pad));
        }
    }
    AppRect bounds;
    for (size_t i = 0; i < items.size(); ++i) {
        const AppRect& b = items[i]->GetBounds();
        bounds = i == 0 ? b
                        : AppRect(AppRect::kCorners, std::min(bounds.left, b.left),
                                  std::min(bounds.bottom, b.bottom),
                                  std::max(bounds.right, b.right), std::max(bounds.top, b.top));
    }
    return bounds;
}

AppPoint GetPatternOutlineCentre(const Pattern& pattern) {
    const AppRect b = GetPatternOutlineBounds(pattern);
    return AppPoint(static_cast<int32_t>((int64_t{b.left} + b.right) / 2),
                    static_cast<int32_t>((int64_t{b.bottom} + b.top) / 2));
}

void CIdfPlacementRecord::FromPattern(const Pattern& pattern, bool atOutlineCentre) {
    packageName = pattern.GetPatternNameString();
    partNumber = pattern.GetCompTypeAttr().value_or(std::string());
    refDes = pattern.GetNameString();
    const AppPoint at = atOutlineCentre ? GetPatternOutlineCentre(pattern) : pattern.GetOrigin();
    x = section_.ToFileUnits(at.x);
    y = section_.ToFileUnits(at.y);
    mountingOffset = 0.0;
    rotation = pattern.GetRotation() * 0.1;
    boardSide = pattern.Side() != 0 ? "BOTTOM" : "TOP";
    if (const Attr* owner = IdfCompAttr(pattern)) {
        const std::string value = owner->GetValue();
        const bool v3 = section_.IsVersion3();
        status = v3 && Is(value, "ECAD") ? "ECAD" : v3 && Is(value, "MCAD") ? "MCAD" : "PLACED";
    } else {
        status = pattern.IsFixed() ? "ECAD" : "PLACED";
    }
}

// --- the files ---

bool CIdfFile::Export(const IdfExportOptions& options) {
    if (!ExportSection(std::make_unique<CIdfHeaderSection>(*this), options)) {
        return false;
    }
    if (options.boardOutline &&
        !ExportSection(std::make_unique<CIdfBoardOutlineSection>(*this), options)) {
        return false;
    }
    if (options.routeOutline &&
        !ExportSection(std::make_unique<CIdfRouteOutlineSection>(*this), options)) {
        return false;
    }
    const std::vector<PcbLayer*> layers = BoardLayers(Design());
    if (options.routeKeepouts) {
        for (const PcbLayer* layer : layers) {
            for (DrawObj* keepout : LayerObjects(layer, kKeepoutKinds)) {
                if (!ExportSection(std::make_unique<CIdfRouteKeepoutSection>(
                                       *this, static_cast<PolyKeepout*>(keepout)),
                                   options)) {
                    return false;
                }
            }
        }
    }
    for (const PcbLayer* layer : layers) {
        for (DrawObj* object : LayerObjects(layer, kRoomKinds)) {
            auto* room = static_cast<Room*>(object);
            if (options.placeRegions &&
                !ExportSection(std::make_unique<CIdfPlaceRegionSection>(*this, room), options)) {
                return false;
            }
            if (options.placeOutlines &&
                !ExportSection(std::make_unique<CIdfPlaceOutlineSection>(*this, room), options)) {
                return false;
            }
        }
    }
    if (options.drilledHoles &&
        !ExportSection(std::make_unique<CIdfDrilledHolesSection>(*this), options)) {
        return false;
    }
    return !options.placement ||
           ExportSection(std::make_unique<CIdfPlacementSection>(*this), options);
}

bool CIdfLibrary::Export(const IdfExportOptions& options) {
    if (!ExportSection(std::make_unique<CIdfLibHeaderSection>(*this), options)) {
        return false;
    }
    if (!options.placement) {
        return true;
    }
    // The placement names its outline by geometry and part number: a type placed with two
    // patterns needs both.
    std::set<std::pair<std::string, std::string>> types;
    for (const PcbLayer* layer : BoardLayers(Design())) {
        for (DrawObj* object : LayerObjects(layer, kPatternKinds)) {
            const auto& pattern = static_cast<const Pattern&>(*object);
            if (!IsIdfComponent(options.componentFilter, pattern) ||
                !types
                     .emplace(pattern.GetPatternNameString(),
                              pattern.GetCompTypeAttr().value_or(std::string()))
                     .second) {
                continue;
            }
            if (!ExportSection(std::make_unique<CIdfElectricalSection>(
                                   *this, &pattern, options.originAtOutlineCentre),
                               options)) {
                return false;
            }
        }
    }
    return true;
}

// --- headers ---

bool CIdfLibHeaderSection::SetupExport() {
    fileType = "LIBRARY_FILE";
    version = 3.0;
    sourceSystem = SourceSystem();
    date = IdfTimeStamp();
    fileVersion = 1;
    return true;
}

bool CIdfHeaderSection::SetupExport() {
    CIdfLibHeaderSection::SetupExport();
    fileType = "BOARD_FILE";
    const std::string title = AFilenameString(Design().GetPathString()).Title();
    boardName = title.empty() ? "Untitled" : title;
    units = GetExportUnit() != kUnitMil ? "MM" : "THOU";
    return true;
}

// --- outline loops ---

bool CIdfOutlineSection::ExportRecords() {
    std::vector<DrawObj*> segments = GetObjects();
    const CIdfPolyList chains(segments);
    PrepareObjects();
    CIdfPoly* loop = chains.FindLargestClosed();
    if (loop == nullptr) {
        if (chains.GetCount() > 0) {
            const AppRect b = chains.GetBounds();
            const double x0 = ToFileUnits(b.left);
            const double y0 = ToFileUnits(b.bottom);
            const double x1 = ToFileUnits(b.right);
            const double y1 = ToFileUnits(b.top);
            AddRecord(0, x0, y1, 0.0);
            AddRecord(0, x0, y0, 0.0);
            AddRecord(0, x1, y0, 0.0);
            AddRecord(0, x1, y1, 0.0);
            AddRecord(0, x0, y1, 0.0);
        }
        return true;
    }
    if (loop->IsClockwise()) {
        loop->Reverse();
    }
    const size_t start = records.size();
    const auto add = [this](const AppPoint& p, double angle) {
        AddRecord(0, ToFileUnits(p.x), ToFileUnits(p.y), angle);
    };
    for (int32_t i = 1; i <= loop->GetCount(); ++i) {
        const DrawObj& segment = *loop->GetAt(i - 1);
        AppPoint p;
        AppPoint q;
        SegmentEnds(segment, p, q);
        if (segment.GetKind() == ObjKind::kLine) {
            const bool backwards = loop->IsConnectedTo(p, i);
            add(backwards ? q : p, 0.0);
            add(backwards ? p : q, 0.0);
            continue;
        }
        const AppArc& arc = static_cast<const MorvelArc&>(segment).GetAppArc();
        if (p == q) {
            add(arc.centre, 0.0);
            add(p, 360.0);
            continue;
        }
        double sweep = (arc.GetEndAngle() - arc.GetStartAngle()) * 0.1;
        if (sweep < 0.0) {
            sweep += 360.0;
        }
        if (loop->IsConnectedTo(p, i)) {
            add(q, 0.0);
            add(p, -sweep);
        } else {
            add(p, 0.0);
            add(q, sweep);
        }
    }
    // Points that touch their predecessor go: a straight point gives way to the point after
    // it, an arc's end stays.
    std::vector<bool> dropped(records.size(), false);
    for (size_t i = records.size(); i-- > start + 1;) {
        const CIdfOutlineRecord& here = *OutlineAt(i);
        const CIdfOutlineRecord& before = *OutlineAt(i - 1);
        if (IdfPointsTouch(AppPoint(FromFileX(here.x), FromFileY(here.y)),
                           AppPoint(FromFileX(before.x), FromFileY(before.y)))) {
            dropped[before.angle == 0.0 ? i - 1 : i] = true;
        }
    }
    size_t kept = start;
    for (size_t i = start; i < records.size(); ++i) {
        if (!dropped[i]) {
            records[kept++] = std::move(records[i]);
        }
    }
    records.resize(kept);
    if (records.size() > start) {
        const CIdfOutlineRecord& first = *OutlineAt(start);
        const CIdfOutlineRecord& last = *OutlineAt(records.size() - 1);
        if (last.angle != 360.0 && !(last.x == first.x && last.y == first.y)) {
            const int32_t label = first.label;
            const double x = first.x;
            const double y = first.y;
            const double angle = first.angle;
            AddRecord(label, x, y, angle);
        }
    }
    return true;
}

void CIdfOutlineSection::AddPolygonLoop(const AppPoly& polygon, bool closeWithOrigin) {
    const int32_t count = polygon.GetCount();
    if (count == 0) {
        if (closeWithOrigin) {
            AddRecord(0, 0.0, 0.0, 0.0);
        }
        return;
    }
    const int32_t label = polygon.IsClockwise() ? 1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        AddRecord(label, ToFileUnits(polygon[i].x), ToFileUnits(polygon[i].y), 0.0);
    }
    AddRecord(label, ToFileUnits(polygon[0].x), ToFileUnits(polygon[0].y), 0.0);
}

// --- the board outline and its cutouts ---

std::vector<DrawObj*> CIdfBoardOutlineSection::GetObjects() {
    if (Design().GetBoardPolygon().GetCount() == 0) {
        WarningBox(kButtonsOk, kMsgNoBoardOutline);
        return {};
    }
    return LayerObjects(BoardLayer(Design(), PcbLayerMgr::kBoard), kSegmentKinds);
}

bool CIdfBoardOutlineSection::SetupExport() {
    owner = "UNOWNED";
    thickness = exportOptions_ != nullptr ? ToFileUnits(exportOptions_->boardThickness) : 0.0;
    return true;
}

bool CIdfBoardOutlineSection::ExportRecords() {
    CIdfOutlineSection::ExportRecords();
    int32_t label = 0;
    for (DrawObj* object : LayerObjects(BoardLayer(Design(), PcbLayerMgr::kBoard), kCutoutKinds)) {
        ++label;
        // Cutouts run clockwise in the file; the board's own stays as it is.
        AppPoly polygon = static_cast<const PolyCutout&>(*object).GetPolygonRef();
        if (polygon.GetCount() == 0) {
            continue;
        }
        if (!polygon.IsClockwise()) {
            polygon.MakeClockwise();
        }
        const size_t first = records.size();
        for (int32_t i = 0; i < polygon.GetCount(); ++i) {
            AddRecord(label, ToFileUnits(polygon[i].x), ToFileUnits(polygon[i].y), 0.0);
        }
        const double x = OutlineAt(first)->x;
        const double y = OutlineAt(first)->y;
        AddRecord(label, x, y, 0.0);
    }
    return true;
}

// --- the route outline and keepouts ---

bool CIdfRouteOutlineSection::SetupExport() {
    owner = "UNOWNED";
    routingLayers = "ALL";
    return true;
}

bool CIdfRouteOutlineSection::ExportRecords() {
    std::vector<DrawObj*> segments;
    if (Design().GetBoardPolygon().GetCount() > 0) {
        segments = LayerObjects(BoardLayer(Design(), PcbLayerMgr::kBoard), kSegmentKinds);
    }
    const CIdfPolyList chains(segments);
    const CIdfPoly* loop = chains.FindLargestClosed();
    GenPoly outline;
    if (loop == nullptr && chains.GetCount() > 0) {
        const AppRect b = chains.GetBounds();
        outline.Append(AppPoint(b.left, b.top));
        outline.Append(AppPoint(b.left, b.bottom));
        outline.Append(AppPoint(b.right, b.bottom));
        outline.Append(AppPoint(b.right, b.top));
    } else if (loop != nullptr) {
        // Arcs become their chords.
        for (int32_t i = 1; i <= loop->GetCount(); ++i) {
            AppPoint p;
            AppPoint q;
            SegmentEnds(*loop->GetAt(i - 1), p, q);
            for (const AppPoint& end : {p, q}) {
                if (!loop->IsConnectedTo(end, i)) {
                    outline.Append(end);
                }
            }
        }
    }
    int32_t clearance = 0;
    auto* rules = dynamic_cast<PcbRulesMgr*>(Design().rulesMgr);
    if (rules == nullptr ||
        !rules->GetLayerRule(kBoardClearanceRule, PcbLayerMgr::kBoard, clearance,
                             PcbRulesMgr::kTypeDisplayUnit) ||
        clearance <= 0 || outline.Count() == 0) {
        return true;
    }
    GenPoly shrunk;
    if (!outline.Offset(shrunk, -clearance, 0)) {
        AppPoint low = outline.At(0);
        for (const AppPoint& p : outline.Points()) {
            low.x = std::min(low.x, p.x);
            low.y = std::min(low.y, p.y);
        }
        AddError(kErrRouteOutline, LocationText(low.x, low.y));
        return true;
    }
    if (shrunk.Count() > 2) {
        for (const AppPoint& p : shrunk.Points()) {
            AddRecord(0, ToFileUnits(p.x), ToFileUnits(p.y), 0.0);
        }
        const AppPoint first = shrunk.At(0);
        AddRecord(0, ToFileUnits(first.x), ToFileUnits(first.y), 0.0);
    }
    return true;
}

bool CIdfRouteKeepoutSection::SetupExport() {
    owner = "UNOWNED";
    const int32_t layer = keepout_ != nullptr ? keepout_->GetLayer() : 0;
    routingLayers = layer == PcbLayerMgr::kTop      ? "TOP"
                    : layer == PcbLayerMgr::kBottom ? "BOTTOM"
                                                    : "ALL";
    return keepout_ != nullptr;
}

bool CIdfRouteKeepoutSection::ExportRecords() {
    AddPolygonLoop(keepout_->GetPolygonRef(), false);
    return true;
}

// --- rooms ---

bool CIdfPlaceRegionSection::SetupExport() {
    owner = "UNOWNED";
    boardSide = SideText(room_ != nullptr ? room_->GetPlacementSide() : 0);
    groupName = room_ != nullptr ? room_->GetNameString() : std::string();
    return room_ != nullptr;
}

bool CIdfPlaceRegionSection::ExportRecords() {
    AddPolygonLoop(room_->GetPolygonRef(), true);
    return true;
}

bool CIdfPlaceOutlineSection::SetupExport() {
    owner = "UNOWNED";
    if (room_ == nullptr) {
        return false;
    }
    boardSide = SideText(room_->GetPlacementSide());
    height = LeadingNumber(room_->GetRules().FindById(kHeightLimitAttr));
    return true;
}

bool CIdfPlaceOutlineSection::ExportRecords() {
    AddPolygonLoop(room_->GetPolygonRef(), true);
    return true;
}

// --- drilled holes ---

bool CIdfDrilledHolesSection::SetupExport() {
    if (exportOptions_ != nullptr) {
        holeMode = exportOptions_->holeMode;
        minHoleDiameter = exportOptions_->minHoleDiameter;
    }
    return true;
}

bool CIdfDrilledHolesSection::IsExported(const PadVia& padVia) const {
    const int32_t diameter = padVia.GetHoleDiameter();
    if (diameter <= 0) {
        return false;
    }
    switch (holeMode) {
        case IdfExportOptions::kMountingHolesOnly:
            return IsMountingHole(padVia);
        case IdfExportOptions::kAllHoles:
            return true;
        case IdfExportOptions::kHolesFromMinimum:
            return diameter >= minHoleDiameter;
        default:
            return false;
    }
}

void CIdfDrilledHolesSection::AddHoleRecord(const PadVia& padVia) {
    auto* record = Append<CIdfDrillHoleRecord>();
    record->diameter = ToFileUnits(padVia.GetHoleDiameter());
    // Where the drill goes, which a style's hole offset moves away from the copper's centre.
    const AppPoint hole = padVia.GetHolePosition();
    record->x = ToFileUnits(hole.x);
    record->y = ToFileUnits(hole.y);
    record->plating = padVia.GetStylePlated() != 0 ? "PTH" : "NPTH";
    const bool componentPad = padVia.ownerPattern != nullptr;
    if (componentPad) {
        char refDes[256];
        padVia.GetComponentRefDes(refDes, sizeof refDes);
        record->associatedPart = refDes;
    } else {
        record->associatedPart = IsVersion3() ? "BOARD" : "NOREFDES";
    }
    if (padVia.GetKind() == ObjKind::kVia) {
        record->holeType = "VIA";
        record->owner = "ECAD";
    } else if (componentPad) {
        record->holeType = "PIN";
        record->owner = "ECAD";
    } else if (IsMountingHole(padVia)) {
        record->holeType = "MTG";
        record->owner = "ECAD";
    } else {
        record->holeType = "OTHER";
        record->owner = "UNOWNED";
    }
}

bool CIdfDrilledHolesSection::ExportRecords() {
    for (const PcbLayer* layer : BoardLayers(Design())) {
        for (DrawObj* object : LayerObjects(layer, kHoleKinds)) {
            if (object->GetKind() == ObjKind::kPattern) {
                for (const PadVia* pad : static_cast<const Pattern&>(*object).Pads()) {
                    if (IsExported(*pad)) {
                        AddHoleRecord(*pad);
                    }
                }
            } else if (IsExported(static_cast<const PadVia&>(*object))) {
                AddHoleRecord(static_cast<const PadVia&>(*object));
            }
        }
    }
    return true;
}

// --- placement ---

bool CIdfPlacementSection::SetupExport() {
    if (exportOptions_ != nullptr) {
        atOutlineCentre = exportOptions_->originAtOutlineCentre;
        componentFilter = exportOptions_->componentFilter;
    }
    return true;
}

bool CIdfPlacementSection::ExportRecords() {
    for (DrawObj* object :
         LayerObjects(BoardLayer(Design(), PcbLayerMgr::kMultiLayer), kPatternKinds)) {
        if (IsIdfComponent(componentFilter, *object)) {
            Append<CIdfPlacementRecord>()->FromPattern(static_cast<const Pattern&>(*object),
                                                       atOutlineCentre);
        }
    }
    return true;
}

// --- the library's component types ---

bool CIdfElectricalSection::SetupExport() {
    if (copy_ == nullptr) {
        return false;
    }
    const bool millimetres = GetExportUnit() != kUnitMil;
    geometryName = copy_->GetPatternNameString();
    partNumber = copy_->GetCompTypeAttr().value_or(std::string());
    units = millimetres ? "MM" : "THOU";
    height = 0.0;
    if (const Attr* attr = copy_->GetAttrById(kComponentHeightAttr)) {
        int32_t units = 0;
        if (TextToUnits(attr->GetValue().c_str(), &units, ConfiguredDisplayUnit())) {
            height = UnitsToDouble(millimetres ? kUnitMm : kUnitMil, units);
        }
    }
    return true;
}

std::vector<DrawObj*> CIdfElectricalSection::GetObjects() {
    segments_.clear();
    std::vector<DrawObj*> found;
    if (copy_ != nullptr) {
        CollectPatternOutline(*copy_, copy_->GetOutlineLayer(), found);
    }
    // Copies of their own, moved by PrepareObjects whatever graphics the copy would switch to.
    std::vector<DrawObj*> list;
    for (const DrawObj* segment : found) {
        if (DrawObj* own = segment->Clone()) {
            segments_.emplace_back(own);
            list.push_back(own);
        }
    }
    // Every placement names its type's outline: a pattern without outline items is outlined
    // by its pads' extent.
    if (found.empty() && copy_ != nullptr && !copy_->Pads().empty()) {
        const AppRect b = GetPatternOutlineBounds(*copy_);
        const AppPoint corners[] = {AppPoint(b.left, b.bottom), AppPoint(b.right, b.bottom),
                                    AppPoint(b.right, b.top), AppPoint(b.left, b.top)};
        for (size_t i = 0; i < std::size(corners); ++i) {
            std::unique_ptr<DrawObj> side(Line::LineFromPoints(
                corners[i], corners[(i + 1) % std::size(corners)], 0, Line::kPenContinuous));
            if (side != nullptr) {
                side->SetLayer(static_cast<int16_t>(copy_->GetOutlineLayer()));
                list.push_back(side.get());
                segments_.push_back(std::move(side));
            }
        }
    }
    return list;
}

void CIdfElectricalSection::PrepareObjects() {
    if (copy_ == nullptr) {
        return;
    }
    // Relative to the reference point (the outline's centre with the flag), top side,
    // unrotated.
    const AppPoint ref = atOutlineCentre_ ? GetPatternOutlineCentre(*copy_) : copy_->GetOrigin();
    const int32_t rotation = copy_->GetRotation();
    for (const auto& segment : segments_) {
        if (copy_->Side() != 0) {
            segment->Flip(&ref, 0);
        }
        if (rotation > 0 && rotation < 3600) {
            segment->Rotate(3600 - rotation, &ref, 0);
        }
        segment->Translate(AppPoint(-ref.x, -ref.y), 0);
        segment->UpdateBounds();
    }
}
