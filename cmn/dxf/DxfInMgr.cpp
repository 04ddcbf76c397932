// The import manager's state, units, layer lookup, the entity list and its messages.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include "cmn/dxf/DxfInMgr.h"

#include <cmath>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "cmn/shell/AMainFrame.h"

namespace {

// Units per drawing unit of the codes 1 inch, 2 millimetre, 3 centimetre.
constexpr double kUnitsPer[] = {0.0, 2540000.0, 100000.0, 1000000.0};

// The farthest a converted value may lie from the origin: the default workspace's size.

}  // namespace

// The list holds plain pointers that it owns. Emptying it after the deletes keeps a later call
// from freeing the same objects again.
void DeleteDxfObjects(DxfObjectList& objects) {
    for (DrawObj* obj : objects) {
        delete obj;
    }
    objects.clear();
}

// Names that differ only in case are equivalent here, so a map ordered by this keeps one entry for
// "TOP" and "Top".
bool DxfNameLess::operator()(const std::string& a, const std::string& b) const {
    return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
}

DxfInMgr::DxfInMgr() = default;

DxfInMgr::~DxfInMgr() {
    Clear();
}

// Forgets the name mappings only; counters and block nesting are left to ResetCounts.
void DxfInMgr::Clear() {
    layerMap_.clear();
    fontMap_.clear();
}

// These values carry over from one conversion to the next until this is called.
void DxfInMgr::ResetCounts() {
    messageCount_ = 0;
    objectsMade_ = 0;
    activeBlocks_.clear();
    insertDepth_ = 0;
}

// A style already in the map gets the reader's font, and other entries stay, so call Clear first
// when fonts of an earlier drawing must not remain.
void DxfInMgr::TakeFontMap() {
    for (const auto& [style, font] : reader_.Styles()) {
        fontMap_[style] = font;
    }
}

std::string DxfInMgr::NotImportedName() {
    return LoadResString(kStrNotImported);
}

// Nothing here keeps the pointer, so the new polygon belongs to the caller.
VPolyObj* DxfInMgr::NewPolygon() {
    return new MorvelPoly();
}

DrawObj* DxfInMgr::MakeDimension(DxfObjectList&, double, double) {
    return nullptr;
}

bool DxfInMgr::EditOptions() {
    return false;
}

// An empty result means out of range, which keeps it apart from a true 0. As examples, 1 inch and
// 25.4 millimetres both come to 2540000 units.
std::optional<int32_t> DxfInMgr::ToUnitsInRange(double value) {
    // Zero is the same in every unit, so it is answered before units_ has to be valid.
    if (value == 0.0) {
        return 0;
    }
    // This check also guards the index into kUnitsPer.
    if (units_ < kInch || units_ > kCentimetre) {
        ZASSERT_FAILED();
        return 0;
    }
    const double units = value * kUnitsPer[units_];
    // The range is tested on the double, before the conversion to int32. Written as a negated
    // comparison, it rejects NaN as well, which fails every comparison.
    if (!(std::fabs(units) <= kDxfRangeLimit)) {
        return std::nullopt;
    }
    return DoubleToUnits(units_, value);
}

// An out-of-range value turns into 0 here, so callers that must notice it need ToUnitsInRange.
int32_t DxfInMgr::ToUnits(double value) {
    return ToUnitsInRange(value).value_or(0);
}

// Goes in two steps, from the DXF layer name to the mapped board layer name and from there to its
// number. The number is looked up on every call, so it follows changes in the design's layers. Any
// miss on the way gives -1.
int32_t DxfInMgr::GetBoardLayer(const std::string& dxfLayer) {
    if (dxfLayer.empty()) {
        return -1;
    }
    const auto mapped = layerMap_.find(dxfLayer);
    if (mapped == layerMap_.end() || CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        return -1;
    }
    Layer* layer = CurrentDesign->layerMgr->FindByName(mapped->second);
    return layer != nullptr ? layer->GetNumber() : -1;
}

// The object is counted first, so the answer already includes it.
bool DxfInMgr::CountObject() {
    ++objectsMade_;
    return !OverObjectLimit();
}

// Stops at the first entity that fails. Objects made up to then stay in out, and whoever owns that
// list has to delete them.
bool DxfInMgr::ConvertEntities(const DxfEntityList& list, DxfObjectList& out, bool report,
                               double scale) {
    bool converted = true;
    for (const auto& entity : list.entities) {
        if (OverObjectLimit() || !ConvertEntity(*entity, out, report)) {
            converted = false;
            break;
        }
    }
    // The check in the loop comes before each entity, so the last one could pass the limit
    // unnoticed without this.
    if (converted && OverObjectLimit()) {
        converted = false;
    }
    if (!converted && report && log_ != nullptr) {
        // The message carries the list's identifier, which is 0 for the drawing itself and not for
        // an entity.
        LogEntityResMessage(kMsgListStopped, list.id);
    }
    return converted;
}

// Geometry converters append to out themselves, possibly more than one object. Text converters
// hand back at most one object through made, which is appended at the end.
bool DxfInMgr::ConvertEntity(const DxfEntity& entity, DxfObjectList& out, bool report) {
    DrawObj* made = nullptr;
    bool converted = true;
    switch (entity.GetKind()) {
        case DxfKind::kArc:
            return ConvertArc(static_cast<const DxfArc&>(entity), out, report);
        case DxfKind::kCircle:
            return ConvertCircle(static_cast<const DxfCircle&>(entity), out, report);
        case DxfKind::kLine:
            return ConvertLine(static_cast<const DxfLine&>(entity), out, report);
        case DxfKind::kLwPolyline:
        case DxfKind::kPolyline:
            return ConvertPolyline(static_cast<const DxfPolyline&>(entity), out, report);
        case DxfKind::kSolid:
            return ConvertSolid(static_cast<const DxfSolid&>(entity), out, report);
        case DxfKind::kEllipse:
            return ConvertEllipse(static_cast<const DxfEllipse&>(entity), out, report);
        case DxfKind::kInsert:
            return ConvertInsert(static_cast<const DxfInsert&>(entity), out, report);
        case DxfKind::kAttdef:
            converted = ConvertAttdef(static_cast<const DxfText&>(entity), made, report);
            break;
        case DxfKind::kAttrib:
            converted = ConvertAttrib(static_cast<const DxfText&>(entity), made, report);
            break;
        case DxfKind::kText:
            converted = ConvertText(static_cast<const DxfText&>(entity), made, report);
            break;
        case DxfKind::kMText:
            converted = ConvertMText(static_cast<const DxfMText&>(entity), made, report);
            break;
        default:
            // A kind without a converter is skipped and counts as converted, since false would end
            // the whole list.
            return true;
    }
    // Checked apart from converted, so an object handed back along with a failure still gets an
    // owner.
    if (made != nullptr) {
        out.push_back(made);
    }
    return converted;
}

bool DxfInMgr::ConvertArc(const DxfArc& arc, DxfObjectList& out, bool report) {
    DrawObj* made = MakeArc(arc.Layer(), static_cast<float>(arc.centre.x),
                            static_cast<float>(arc.centre.y), static_cast<float>(arc.startAngle),
                            static_cast<float>(arc.endAngle), static_cast<float>(arc.radius),
                            static_cast<float>(arc.width), arc.extrusionZ);
    // The failure is returned whether or not it is logged, and it makes ConvertEntities stop.
    if (made == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoArc, arc.id);
        }
        return false;
    }
    out.push_back(made);
    return true;
}

bool DxfInMgr::ConvertCircle(const DxfCircle& circle, DxfObjectList& out, bool report) {
    // A circle is made as an arc from 0 to 360 degrees, so it also shares the arc's failure
    // message.
    DrawObj* made = MakeArc(circle.Layer(), static_cast<float>(circle.centre.x),
                            static_cast<float>(circle.centre.y), 0.0f, 360.0f,
                            static_cast<float>(circle.radius), static_cast<float>(circle.width),
                            circle.extrusionZ);
    if (made == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoArc, circle.id);
        }
        return false;
    }
    out.push_back(made);
    return true;
}

bool DxfInMgr::ConvertLine(const DxfLine& line, DxfObjectList& out, bool report) {
    // Coordinates are narrowed to float, which keeps about seven significant digits: 16777217
    // becomes 16777216.
    DrawObj* made = MakeLine(line.Layer(), static_cast<float>(line.start.x),
                             static_cast<float>(line.start.y), static_cast<float>(line.end.x),
                             static_cast<float>(line.end.y), static_cast<float>(line.width));
    if (made == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoLine, line.id);
        }
        return false;
    }
    out.push_back(made);
    return true;
}

void DxfInMgr::LogEntityMessage(const std::string& text, int32_t id) {
    // Counted before the log is checked, so messageCount_ also grows when there is no log to write
    // to.
    ++messageCount_;
    if (log_ == nullptr) {
        return;
    }
    const std::string number = std::to_string(id);
    if (!ReportTemplate(log_, kMsgEntityLine, {number, text})) {
        // Only a paged writer can show its file error; with another kind of writer a failed line
        // goes by silently.
        if (auto* paged = dynamic_cast<PagedReportWriter*>(log_)) {
            paged->ReportFileError(TheMainFrame);
        }
    }
}

void DxfInMgr::LogMessage(const std::string& text) {
    ++messageCount_;
    if (log_ == nullptr) {
        return;
    }
    // The number is the reader's current line in the DXF input, so this suits problems met while
    // reading; LogEntityMessage identifies an entity instead.
    const std::string number = std::to_string(reader_.GetLineNumber());
    if (!ReportTemplate(log_, kMsgReaderLine, {number, text})) {
        if (auto* paged = dynamic_cast<PagedReportWriter*>(log_)) {
            paged->ReportFileError(TheMainFrame);
        }
    }
}

void DxfInMgr::LogEntityResMessage(uint32_t id, int32_t entityId) {
    LogEntityMessage(LoadResString(id), entityId);
}

void DxfInMgr::LogResMessage(uint32_t id) {
    LogMessage(LoadResString(id));
}
