// The common record fillers: how arcs, lines, texts, attributes, fields, points, tables,
// pictures, details, polygons, nets, net classes, class-to-class rules, text styles and the
// design itself cross the add-on interface. Each writes by field name through the layout
// tables; a viewer's topic adds its own fields to some of them.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxObjectFields.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// The information fields of the design information record, by their string ids.
struct InfoField {
    // Key of the value in the design's field table.
    int32_t id;
    // Name of the record field that receives the value.
    const char* name;
};
// FillDesignInfoRecord runs through this table, so a new entry also needs a field of that name in
// the design information layout.
constexpr InfoField kInfoFields[] = {{8008, "field 8008"}, {8005, "field 8005"},
                                     {8006, "field 8006"}, {8001, "field 8001"},
                                     {8003, "field 8003"}, {8015, "field 8015"}};

// The point record's kinds.
constexpr int32_t kBarePoint = 901;

std::string Upper(std::string text) {
    // The unsigned char parameter is needed because toupper is undefined for negative values other
    // than EOF, and bytes above 127 are negative where char is signed. The text was taken by
    // value, so the caller's string keeps its case.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The text fields every text-like record shares.
void PutTextFields(KyxRecordWriter& w, const MorvelText& text) {
    // Rotation, flags and bounds are left to the callers, since a text record gets bounds and a
    // field record does not.
    w.Int("object id", text.GetSerial())
        .Int("text style", text.GetStyleIndex())
        .Text("text", text.GetTextString())
        .Int("layer id", text.GetLayer())
        .Int("justification", text.GetJustification())
        .Int("origin x", text.GetLocation().x)
        .Int("origin y", text.GetLocation().y);
}

// The design's value of the information field; empty when it has none.
std::string InfoFieldValue(const Design& design, int32_t id) {
    // The set count is tested first because set 0, the one set read below, need not exist in an
    // empty table.
    if (design.fieldMgr == nullptr || design.fieldMgr->GetFieldTable().SetCount() == 0) {
        return {};
    }
    const FieldTable::KindValues& values = design.fieldMgr->GetFieldTable().GetKindValues(0);
    const auto found = values.find(id);
    return found != values.end() ? found->second : std::string();
}

// The objects' extent: from (width, height) to (0, 0), taking in every index that holds
// anything.
GenRect ObjectsExtent(const Design& design) {
    // The box starts inside out so that the first extent replaces its corners. In a workspace of
    // 1000 by 800, an index reaching from (100, 50) to (300, 200) gives left min(1000, 100) = 100
    // and right max(0, 300) = 300. With nothing to take in, the answer stays (1000, 800) to (0,
    // 0).
    GenRect box;
    box.left = design.workspaceWidth;
    box.bottom = design.workspaceHeight;
    box.right = 0;
    box.top = 0;
    if (design.layerMgr == nullptr) {
        return box;
    }
    for (Layer* layer : design.layerMgr->GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        // An index without counted objects still takes part when its side list has entries. A
        // wholly empty one is skipped so that its extent cannot widen the box.
        if (index == nullptr || (index->GetObjectCount() == 0 && index->GetSideList().empty())) {
            continue;
        }
        // The extent is refreshed before it is read, so a call costs one recomputation for each
        // index that holds something.
        index->RecomputeExtent();
        const AppRect& extent = index->GetExtent();
        box.left = std::min(box.left, extent.left);
        box.bottom = std::min(box.bottom, extent.bottom);
        box.right = std::max(box.right, extent.right);
        box.top = std::max(box.top, extent.top);
    }
    return box;
}

}  // namespace

int32_t KyxTopicObj::FillAttributeRecord(Attr* attr, std::span<uint8_t> record) {
    // A null attribute is an internal error here, unlike in the fillers that take a DrawObj, which
    // answer kNotFound without one.
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // The four strings are kept in locals because each one supplies both a text field and a length
    // field. Lengths are taken from the strings, not from what the record stored: a name "PART"
    // gives 4, with no terminator counted.
    const std::string name = attr->GetName();
    const std::string value = attr->GetValue();
    const std::string& first = attr->GetFirstExtra();
    const std::string& second = attr->GetSecondExtra();
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Attribute));
    w.Int("object id", attr->GetSerial())
        .Text("name", name)
        .Text("value", value)
        .Text("first constraint", first)
        .Text("second constraint", second)
        .Int("name length", static_cast<int32_t>(name.size()))
        .Int("value length", static_cast<int32_t>(value.size()))
        .Int("first constraint length", static_cast<int32_t>(first.size()))
        .Int("second constraint length", static_cast<int32_t>(second.size()))
        .Int("text style", attr->GetStyleIndex())
        .Int("justification", attr->GetJustification())
        .Int("origin x", attr->GetLocation().x)
        .Int("origin y", attr->GetLocation().y);
    KyxPutBounds(w, attr->GetBounds());
    // No owner is looked up here, so the component, net and net class ids go out as 0. The unit
    // comes from the attribute's value type, through the same mapping that the design record uses
    // for the display unit.
    w.Int("rotation", attr->GetRotation())
        .Int("component id", 0)
        .Int("net id", 0)
        .Int("net class id", 0)
        .Int("layer id", attr->GetLayer())
        .Int("flipped", KyxTriState(attr->GetFlipped()))
        .Int("highlight colour", KyxHighlightOf(*attr))
        .Int("right reading", attr->GetRightReading())
        .Int("unit", KyxMapUnitCode(attr->GetValueType()));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillArcRecord(DrawObj* object, std::span<uint8_t> record) {
    // A dynamic_cast of null gives null, so a missing object and one of another type both end in
    // kNotFound before the record is touched. The other fillers that take a DrawObj rely on the
    // same behaviour.
    const auto* arc = dynamic_cast<const MorvelArc*>(object);
    if (arc == nullptr) {
        return Kyx::kNotFound;
    }
    AppPoint centre;
    int32_t radius = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t width = 0;
    // GetArc supplies the whole geometry in one call, and the angles go into the record in the
    // unit it gives them, without conversion.
    arc->GetArc(&centre, &radius, &start, &end, &width);
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Arc));
    w.Int("object id", arc->GetSerial())
        .Int("width", width)
        .Int("radius", radius)
        .Int("centre x", centre.x)
        .Int("centre y", centre.y)
        .Int("start angle", start)
        .Int("end angle", end);
    KyxPutBounds(w, arc->GetBounds());
    w.Int("net id", arc->GetNetIndex())
        .Int("layer id", arc->GetLayer())
        .Int("highlight colour", KyxHighlightOf(*arc));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillLineRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* line = dynamic_cast<const Line*>(object);
    if (line == nullptr) {
        return Kyx::kNotFound;
    }
    AppPoint first;
    AppPoint second;
    // The ends keep the order in which GetEndPoints gives them; they are not sorted by position.
    line->GetEndPoints(first, second);
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Line));
    w.Int("object id", line->GetSerial())
        .Int("pen style", line->GetPenStyle())
        .Int("width", line->GetWidth())
        .Int("first x", first.x)
        .Int("first y", first.y)
        .Int("second x", second.x)
        .Int("second y", second.y);
    KyxPutBounds(w, line->GetBounds());
    w.Int("net id", line->GetNetIndex())
        .Int("layer id", line->GetLayer())
        .Int("highlight colour", KyxHighlightOf(*line));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillFieldRecord(DrawObj* object, std::span<uint8_t> record) {
    // The type alone decides here, with no test of the kind as in FillTextRecord.
    auto* field = dynamic_cast<Field*>(object);
    if (field == nullptr) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Field));
    PutTextFields(w, *field);
    w.Int("rotation", field->GetRotation())
        .Int("flipped", KyxTriState(field->GetFlipped()))
        .Int("highlight colour", KyxHighlightOf(*field))
        .Int("right reading", field->GetRightReading())
        .Int("field id", field->GetFieldKind());
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillTextRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* text = dynamic_cast<MorvelText*>(object);
    // The cast alone would also accept a Field, which is a MorvelText too. The kind test keeps
    // such derived objects out of the plain text record.
    if (text == nullptr || text->GetKind() != ObjKind::kText) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Text));
    PutTextFields(w, *text);
    KyxPutBounds(w, text->GetBounds());
    w.Int("rotation", text->GetRotation())
        .Int("flipped", KyxTriState(text->GetFlipped()))
        .Int("right reading", text->GetRightReading())
        .Int("highlight colour", KyxHighlightOf(*text));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillPointRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* point = dynamic_cast<VPointObj*>(object);
    if (point == nullptr) {
        return Kyx::kNotFound;
    }
    // An InfoPoint is also a VPointObj, so one filler serves both. For a plain point info is null,
    // and the number, the two values and the info kind become -1.
    const auto* info = dynamic_cast<const InfoPoint*>(point);
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Point));
    w.Int("object id", point->GetSerial())
        .Int("x", point->GetPoint().x)
        .Int("y", point->GetPoint().y)
        .Int("kind", point->GetKind())
        .Int("number", info != nullptr ? info->number : -1);
    // A plain point has no text, so its text field is not written and keeps what the record held.
    if (info != nullptr) {
        w.Text("text", info->GetTextString());
    }
    // The first value carries the info point's rule class and the second its rule. Right reading
    // is -1 for both sorts of point, and the reserved fields get the same constants as in
    // FillPointAtRecord.
    w.Int("layer id", point->GetLayer())
        .Int("flipped", KyxTriState(point->GetFlipped()))
        .Int("right reading", -1)
        .Int("highlight colour", KyxHighlightOf(*point))
        .Int("first value", info != nullptr ? info->ruleClass : -1)
        .Int("second value", info != nullptr ? info->rule : -1)
        .Int("info kind", info != nullptr ? info->GetInfoKind() : -1)
        .Int("reserved 1", -1)
        .Int("reserved 2", 0)
        .Int("reserved 3", -1)
        .Int("reserved 4", 0);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillPointAtRecord(const AppPoint& point, std::span<uint8_t> record) {
    // This describes a bare location with no drawing object behind it. Object id, layer, text,
    // flipped, right reading and highlight colour are not written, so the caller's record must
    // already hold suitable values there. The kind 901 marks such a record, and the remaining
    // values match those of a plain point.
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Point));
    w.Int("x", point.x)
        .Int("y", point.y)
        .Int("kind", kBarePoint)
        .Int("number", -1)
        .Int("first value", -1)
        .Int("second value", -1)
        .Int("info kind", -1)
        .Int("reserved 1", -1)
        .Int("reserved 2", 0)
        .Int("reserved 3", -1)
        .Int("reserved 4", 0);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillPolygonRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* polygon = dynamic_cast<const VPolyObj*>(object);
    if (polygon == nullptr) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Polygon));
    // The vertex count goes out here but not the vertices themselves.
    w.Int("object id", polygon->GetSerial())
        .Int("kind", polygon->GetKind())
        .Int("vertex count", polygon->GetVertexCount());
    KyxPutBounds(w, polygon->GetBounds());
    w.Int("net id", polygon->GetNetIndex())
        .Int("layer id", polygon->GetLayer())
        .Int("highlight colour", KyxHighlightOf(*polygon));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillTableRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* table = dynamic_cast<const DrawTable*>(object);
    if (table == nullptr) {
        return Kyx::kNotFound;
    }
    // The name, text style and line width are read straight from the table's members, the rest
    // through its methods.
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Table));
    w.Int("object id", table->GetSerial())
        .Int("origin x", table->GetOrigin().x)
        .Int("origin y", table->GetOrigin().y)
        .Int("layer id", table->GetLayer());
    KyxPutBounds(w, table->GetBounds());
    w.Int("rotation", table->GetRotation())
        .Int("highlight colour", KyxHighlightOf(*table))
        .Int("flipped", KyxTriState(table->GetFlipped()));
    // A type the interface does not number keeps what the record held.
    if (table->tableType >= DrawTable::kNetIndexTable &&
        table->tableType <= DrawTable::kRevisionNoteTable) {
        w.Int("table type", table->tableType);
    }
    // The record field called "length" carries the table's line width.
    w.Text("name", table->name)
        .Int("text style", table->textStyleIndex)
        .Int("length", table->lineWidth);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillMetafileRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* picture = dynamic_cast<const DrawMetaFile*>(object);
    if (picture == nullptr) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Metafile));
    // The origin is the left and bottom of the picture's bounds, so it is the same point as the
    // lower left corner of the bounds written below. Tables and details report an origin of their
    // own instead.
    w.Int("object id", picture->GetSerial())
        .Int("origin x", picture->GetBounds().left)
        .Int("origin y", picture->GetBounds().bottom)
        .Int("layer id", picture->GetLayer());
    KyxPutBounds(w, picture->GetBounds());
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillDetailRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* detail = dynamic_cast<const Detail*>(object);
    // The kind is tested besides the type, so an object of a class derived from Detail but with
    // another kind is refused.
    if (detail == nullptr || detail->GetKind() != ObjKind::kDetail) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::Detail));
    w.Int("object id", detail->GetSerial())
        .Int("origin x", detail->GetOrigin().x)
        .Int("origin y", detail->GetOrigin().y)
        .Int("layer id", detail->GetLayer());
    KyxPutBounds(w, detail->GetBounds());
    // The three numbered texts are the title, the caption and the source file, in that order, and
    // "setting" carries the text style index.
    w.Text("first text", detail->title)
        .Text("second text", detail->caption)
        .Text("third text", detail->sourceFile)
        .Int("setting", detail->textStyleIndex);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillClassToClassRecord(int32_t firstClass, int32_t secondClass,
                                               std::span<uint8_t> record) {
    Design* design = CurrentDesign;
    // The net class manager is needed for the names, so both pointers are tested before any field
    // is written.
    if (design == nullptr || design->netClassMgr == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // Sorting makes the record independent of the argument order: classes (7, 3) and (3, 7) both
    // give lower 3 and higher 7. The names are looked up from the sorted ids, so each name stays
    // with its id.
    const int32_t lower = std::min(firstClass, secondClass);
    const int32_t higher = std::max(firstClass, secondClass);
    NetClassMgr& classes = *design->netClassMgr;
    // Names are put in upper case here, while FillNetClassRecord sends them as stored, so the two
    // records can show one class in different case. The name lookup narrows the ids to 16 bits, so
    // they must lie in 0 to 65535 for name and id to agree.
    KyxRecordWriter(record, KyxLayout(KyxRecord::ClassToClass))
        .Int("lower class id", lower)
        .Int("higher class id", higher)
        .Text("first class", Upper(classes.GetNameString(static_cast<uint16_t>(lower))))
        .Text("second class", Upper(classes.GetNameString(static_cast<uint16_t>(higher))));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillClassToClassRecord(const ClassToClassEntry& rule,
                                               std::span<uint8_t> record) {
    // Going through the overload above applies the same sorting and the same checks to a stored
    // rule.
    return FillClassToClassRecord(rule.lowerClass, rule.higherClass, record);
}

int32_t CmnKyxTopicObj::FillNetRecord(Net* net, std::span<uint8_t> record) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // The member count adds nodes and objects: a net with 5 nodes and 12 objects reports 17.
    KyxRecordWriter(record, KyxLayout(KyxRecord::Net))
        .Int("net id", net->GetIndex())
        .Text("name", net->GetNameString())
        .Int("member count", net->GetNodeCount() + net->GetObjectCount())
        .Int("reserved 1", 0)
        .Int("reserved 2", 0);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillNetClassRecord(NetClass* netClass, std::span<uint8_t> record) {
    if (netClass == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // The net count is the size of the class's own net list, converted to the record's 32-bit
    // integer.
    KyxRecordWriter(record, KyxLayout(KyxRecord::NetClass))
        .Int("net class id", netClass->GetIndex())
        .Text("name", netClass->GetNameString())
        .Int("net count", static_cast<int32_t>(netClass->GetNets().size()));
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillLayerRecord(Layer* layer, std::span<uint8_t> record) {
    if (layer == nullptr) {
        ZASSERT_FAILED();
        // A missing layer has its own answer code, whereas a missing net or net class gives
        // kNotFound.
        return Kyx::kNoSuchLayer;
    }
    KyxRecordWriter(record, KyxLayout(KyxRecord::Layer)).Int("layer id", layer->GetNumber());
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillTextStyleRecord(TextStyle* style, std::span<uint8_t> record) {
    TextFontPair fonts;
    // The order of the tests matters: the style must exist before GetFonts is called on it, and
    // fonts.stroke has a meaning after GetFonts has succeeded. A stroke font is required, while
    // the TrueType font may be absent.
    if (style == nullptr || !style->GetFonts(fonts) || fonts.stroke == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kInternalFailure;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::TextStyle));
    w.Int("style index", style->GetIndex())
        .Text("name", style->GetNameString())
        .Int("stroke width", fonts.stroke->GetStrokeWidth())
        .Int("stroke height", fonts.stroke->height);
    if (fonts.trueType != nullptr) {
        // The zeroed buffer reads as an empty text if GetName writes nothing, and GetName is told
        // its full size of 128 bytes.
        char face[128] = {};
        fonts.trueType->GetName(face, sizeof face);
        w.Text("face", face).Int("truetype height", fonts.trueType->height);
    } else {
        // Both fields are written even without a TrueType font, so a record used before cannot
        // keep another style's face.
        w.Text("face", "").Int("truetype height", 0);
    }
    // These flags come from the font pair, not from the presence of a TrueType font, so a style
    // can report 1 here with an empty face.
    w.Int("uses truetype", fonts.allowed ? 1 : 0).Int("second display flag", fonts.shown ? 1 : 0);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillDesignInfoRecord(std::span<uint8_t> record) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kInternalFailure;
    }
    KyxRecordWriter w(record, KyxLayout(KyxRecord::DesignInfo));
    w.Text("path", design->GetPathString());
    // A field without a value is written as an empty text and not skipped, so all the names in the
    // table are set on each call.
    for (const InfoField& field : kInfoFields) {
        w.Text(field.name, InfoFieldValue(*design, field.id));
    }
    w.Text("guid", design->GetGuidString())
        .Int("workspace width", design->workspaceWidth)
        .Int("workspace height", design->workspaceHeight);
    // Bottom becomes the minimum y and top the maximum y. For a design with no objects the minimum
    // is the workspace size and the maximum is 0, so a minimum above the maximum tells a reader
    // that there is no extent.
    const GenRect extent = ObjectsExtent(*design);
    w.Int("extent min x", extent.left)
        .Int("extent min y", extent.bottom)
        .Int("extent max x", extent.right)
        .Int("extent max y", extent.top);
    // Without a grid manager the five grid fields are not written and keep what the record held.
    if (const GridMngr* grids = design->gridMngr) {
        w.Int("absolute grid", grids->GetAbsoluteGrid())
            .Int("relative grid", grids->GetRelativeGrid())
            .Int("grid is absolute", grids->IsAbsoluteMode() ? 1 : 0)
            .Int("relative origin x", grids->GetRelativeOrigin().x)
            .Int("relative origin y", grids->GetRelativeOrigin().y);
    }
    // Without a configuration manager the unit code 0, mil, is mapped, so the field is filled in
    // either case.
    const ConfigMgr* config = GetConfigMgr();
    w.Int("display unit", KyxMapUnitCode(config != nullptr ? config->m_nDisplayUnits : 0))
        .Int("modified", design->IsModified() ? 1 : 0)
        .Int("reserved", -1);
    return Kyx::kDone;
}

// --- the records of the walks' elements ---

int32_t CmnKyxTopicObj::FillItemEntry(DrawObj* object, std::vector<uint8_t>& record) {
    // The vector itself is passed on and no record is made first, because which layout applies
    // depends on the object. The other entry fillers each have one fixed layout.
    return GetItemRecord(object, &record);
}

int32_t CmnKyxTopicObj::FillLayerEntry(Layer* layer, std::vector<uint8_t>& record) {
    // A new record for each element keeps values of the previous one out of fields that the filler
    // does not write. It must be assigned before the call, because the filler gets a span over the
    // vector's storage at that moment.
    record = KyxNewRecord(KyxLayout(KyxRecord::Layer));
    return FillLayerRecord(layer, record);
}

int32_t CmnKyxTopicObj::FillNetEntry(Net* net, std::vector<uint8_t>& record) {
    record = KyxNewRecord(KyxLayout(KyxRecord::Net));
    // The filler's code is handed back unchanged, so a null net reaches the walk as kNotFound,
    // with the new record already in place.
    return FillNetRecord(net, record);
}

int32_t CmnKyxTopicObj::FillNetClassEntry(NetClass* netClass, std::vector<uint8_t>& record) {
    // The record takes its size from the layout here, since the filler writes through a span and
    // cannot enlarge it.
    record = KyxNewRecord(KyxLayout(KyxRecord::NetClass));
    return FillNetClassRecord(netClass, record);
}

int32_t CmnKyxTopicObj::FillClassToClassEntry(ClassToClassEntry* rule,
                                              std::vector<uint8_t>& record) {
    record = KyxNewRecord(KyxLayout(KyxRecord::ClassToClass));
    // The overload for rules sorts the two ids again, so the entry does not depend on the order in
    // which the rule holds them.
    return FillClassToClassRecord(*rule, record);
}
