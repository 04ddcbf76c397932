// The groups of each entity kind the import converts, into its record. Groups the record
// does not hold are passed over unread.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "cmn/dxf/DxfParser.h"
#include "cmn/dxf/DxfReader.h"

namespace {

// Turns the groups of one entity into a record. ReadEntity picks the record by name, and most
// kinds then give ReadFields a table that ties group codes to members; LWPOLYLINE runs its own
// loop because its codes repeat for each vertex. Values are parsed strictly, and a bad one sets
// the shared failure state and stops the reading. The group 0 of the next entity is handed back,
// so the section loop continues there.
std::string_view TrimEntity(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Millimetres per drawing unit of the $INSUNITS codes that are lengths.
double MillimetresPerUnit(int32_t insUnits) {
    switch (insUnits) {
        case 1:
            return 25.4;
        case 2:
            return 304.8;
        case 4:
            return 1.0;
        case 5:
            return 10.0;
        case 6:
            return 1000.0;
        default:
            // Zero makes LineweightToWidth give no width.
            return 0.0;
    }
}

}  // namespace

// False covers the end of the entity and a failure alike, so callers check failed_ after their
// loops.
bool DxfParser::NextField(Group& group) {
    if (!Next(group)) {
        return false;
    }
    if (group.code == 0) {
        PushBack(group);
        return false;
    }
    return true;
}

bool DxfParser::Double(const Group& group, double& out) {
    const std::string_view text = TrimEntity(group.value);
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [at, ec] = std::from_chars(first, last, out);
    // from_chars leaves out untouched in this case, so it is filled here.
    if (ec == std::errc::result_out_of_range && at == last) {
        // Beyond the range of a double: the conversions refuse it as too large.
        out = text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
        return true;
    }
    // The number has to fill the whole text: 1.5 passes, 1.5mm and an empty value fail.
    if (first == last || ec != std::errc() || at != last) {
        return FailValue(group.code);
    }
    return true;
}

bool DxfParser::Int(const Group& group, int32_t& out) {
    const std::string_view text = TrimEntity(group.value);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    // Parsed in 64 bits so that the comparison can see 2147483648 as too large. A fraction fails
    // too: in 1.0 the parsing stops at the point.
    int64_t value = 0;
    const auto [at, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || at != last || value < INT32_MIN || value > INT32_MAX) {
        return FailValue(group.code);
    }
    out = static_cast<int32_t>(value);
    return true;
}

// Handles are hexadecimal: 1F gives 31. An unusable one is not a failure and leaves id as it was.
// Zero is refused because ReadEntity takes an id of 0 as not set.
void DxfParser::Handle(std::string_view value, int32_t& id) {
    const std::string_view text = TrimEntity(value);
    uint64_t handle = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    if (!text.empty() && ec == std::errc() && at == text.data() + text.size() && handle > 0 &&
        handle <= 0x7FFFFFFF) {
        id = static_cast<int32_t>(handle);
    }
}

// A weight of 25 is 0.25 mm, which is about 0.0098 in a drawing in inches. The unit is the one
// read so far, so the header has to come before the entity.
double DxfParser::LineweightToWidth(int32_t lineweight) const {
    const double perUnit = MillimetresPerUnit(reader_.insUnits_);
    if (lineweight <= 0 || perUnit == 0.0) {
        return 0.0;
    }
    return lineweight / 100.0 / perUnit;
}

bool DxfParser::CommonField(const Group& group, DxfEntity& entity, std::string_view& layer) {
    switch (group.code) {
        case 5:
            Handle(group.value, entity.id);
            return true;
        case 8:
            // Kept as raw bytes; ReadEntity decodes the last one given, once.
            layer = group.value;
            return true;
        case 230:
            return Double(group, entity.extrusionZ);
        default:
            return true;
    }
}

// Entered after the group 0 with the name, and leaves the next group 0 pending. Null while failed_
// is false means that the entity is passed over.
std::unique_ptr<DxfEntity> DxfParser::ReadEntity(std::string_view name, int32_t number) {
    // Every record starts on layer "0" until its layer group says otherwise.
    const std::string* layerZero = reader_.InternLayer("0");
    std::string_view layer = "0";
    std::unique_ptr<DxfEntity> entity;
    bool read = false;
    if (name == "LINE") {
        auto line = std::make_unique<DxfLine>(layerZero);
        read = ReadLine(*line, layer);
        entity = std::move(line);
    } else if (name == "ARC") {
        auto arc = std::make_unique<DxfArc>(layerZero);
        read = ReadArc(*arc, layer);
        entity = std::move(arc);
    } else if (name == "CIRCLE") {
        auto circle = std::make_unique<DxfCircle>(layerZero);
        read = ReadCircle(*circle, layer);
        entity = std::move(circle);
    } else if (name == "LWPOLYLINE") {
        auto polyline = std::make_unique<DxfPolyline>(layerZero, DxfKind::kLwPolyline);
        read = ReadLwPolyline(*polyline, layer);
        entity = std::move(polyline);
    } else if (name == "POLYLINE") {
        auto polyline = std::make_unique<DxfPolyline>(layerZero, DxfKind::kPolyline);
        read = ReadPolyline(*polyline, layer);
        // Meshes (16) and polyface meshes (64) are no outlines.
        if (read && (polyline->flags & (16 | 64)) != 0) {
            // The head's groups are consumed by now. Null without a failure makes ReadEntities
            // pass over the mesh's vertices too.
            return nullptr;
        }
        entity = std::move(polyline);
    } else if (name == "TEXT" || name == "ATTDEF" || name == "ATTRIB") {
        // The three kinds share one record type; ReadText tells attributes from plain texts by
        // this kind.
        const int32_t kind = name == "TEXT"     ? DxfKind::kText
                             : name == "ATTDEF" ? DxfKind::kAttdef
                                                : DxfKind::kAttrib;
        auto text = std::make_unique<DxfText>(layerZero, kind);
        read = ReadText(*text, layer);
        entity = std::move(text);
    } else if (name == "MTEXT") {
        auto text = std::make_unique<DxfMText>(layerZero);
        read = ReadMText(*text, layer);
        entity = std::move(text);
    } else if (name == "INSERT") {
        auto insert = std::make_unique<DxfInsert>(layerZero);
        read = ReadInsert(*insert, layer);
        entity = std::move(insert);
    } else if (name == "SOLID") {
        auto solid = std::make_unique<DxfSolid>(layerZero);
        read = ReadSolid(*solid, layer);
        entity = std::move(solid);
    } else if (name == "ELLIPSE") {
        auto ellipse = std::make_unique<DxfEllipse>(layerZero);
        read = ReadEllipse(*ellipse, layer);
        entity = std::move(ellipse);
    } else {
        // The result can be dropped because the caller checks failed_ itself.
        SkipToNextEntity();
        return nullptr;
    }
    if (!read || failed_) {
        return nullptr;
    }
    // Still zero when no usable handle was given.
    if (entity->id == 0) {
        entity->id = number;
    }
    // The record names its layer through the reader's one copy of the name.
    entity->SetLayer(reader_.InternLayer(Text(layer)));
    return entity;
}

// Looks each group up in the table and stores it through the pointer set in that entry. The table
// comes first, then the lineweight, then the common groups. When a code repeats, the last value
// stays unless the entry appends.
bool DxfParser::ReadFields(DxfEntity* entity, std::string_view& layer, std::span<const Field> fields,
                           double* lineweightWidth, int32_t stopCode) {
    Group group;
    bool stopped = false;
    while (NextField(group)) {
        if (stopped) {
            // Groups after the stop code are still drawn from the file, so that the next entity is
            // found.
            continue;
        }
        // The stop group itself still goes through the lookup; skipping begins with the one after
        // it.
        stopped = group.code == stopCode;
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const Field& f) { return f.code == group.code; });
        bool ok = true;
        if (field != fields.end()) {
            if (field->number != nullptr) {
                ok = Double(group, *field->number);
            } else if (field->integer != nullptr) {
                ok = Int(group, *field->integer);
            } else if (field->append) {
                *field->text += Text(group.value);
            } else {
                *field->text = Text(group.value);
            }
        } else if (group.code == 370 && lineweightWidth != nullptr) {
            int32_t weight = 0;
            ok = Int(group, weight);
            *lineweightWidth = LineweightToWidth(weight);
        } else if (entity != nullptr) {
            // ReadVertex passes no entity, so a vertex's common groups are dropped.
            ok = CommonField(group, *entity, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadLine(DxfLine& line, std::string_view& layer) {
    // The entries hold the addresses of the members, so values land in the record directly. The z
    // groups (30, 31) have no entry and are ignored.
    const Field fields[] = {NumberField(10, line.start.x), NumberField(20, line.start.y), NumberField(11, line.end.x),
                            NumberField(21, line.end.y)};
    return ReadFields(&line, layer, fields, &line.width);
}

bool DxfParser::ReadArc(DxfArc& arc, std::string_view& layer) {
    // The angles in groups 50 and 51 are degrees and are stored unconverted.
    const Field fields[] = {NumberField(10, arc.centre.x), NumberField(20, arc.centre.y), NumberField(40, arc.radius),
                            NumberField(50, arc.startAngle), NumberField(51, arc.endAngle)};
    return ReadFields(&arc, layer, fields, &arc.width);
}

bool DxfParser::ReadCircle(DxfCircle& circle, std::string_view& layer) {
    const Field fields[] = {NumberField(10, circle.centre.x), NumberField(20, circle.centre.y),
                            NumberField(40, circle.radius)};
    return ReadFields(&circle, layer, fields, &circle.width);
}

// majorAxis ends up as the full axis: 5 and 0 in groups 11 and 21 give (10, 0). The ratio is the
// same for half and full axes and needs no change.
bool DxfParser::ReadEllipse(DxfEllipse& ellipse, std::string_view& layer) {
    const Field fields[] = {NumberField(10, ellipse.centre.x), NumberField(20, ellipse.centre.y),
                            NumberField(11, ellipse.majorAxis.x), NumberField(21, ellipse.majorAxis.y),
                            NumberField(40, ellipse.ratio)};
    if (!ReadFields(&ellipse, layer, fields)) {
        return false;
    }
    // The file gives the axis's end point relative to the centre: half the axis.
    ellipse.majorAxis.x *= 2.0;
    ellipse.majorAxis.y *= 2.0;
    return true;
}

bool DxfParser::ReadInsert(DxfInsert& insert, std::string_view& layer) {
    // The block name is kept as written, while blockIndex_ is keyed in upper case, so a lookup
    // there has to convert it first.
    const Field fields[] = {TextField(2, insert.blockName), NumberField(10, insert.at.x), NumberField(20, insert.at.y),
                            NumberField(41, insert.xScale), NumberField(42, insert.yScale),
                            NumberField(50, insert.rotation)};
    return ReadFields(&insert, layer, fields);
}

bool DxfParser::ReadLwPolyline(DxfPolyline& polyline, std::string_view& layer) {
    Group group;
    // The vertex groups follow the vertex's x (10).
    DxfVertex* vertex = nullptr;
    // The list of widths is made on demand: a first width at the third vertex creates three
    // entries, two of them defaults. Without vertex widths it stays empty.
    auto widthOf = [&]() -> DxfPolyline::Widths& {
        polyline.widths.resize(polyline.vertices.size());
        return polyline.widths.back();
    };
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 70:
                ok = Int(group, polyline.flags);
                break;
            case 43:
                ok = Double(group, polyline.width);
                break;
            case 10:
                // Counted before the vertex is added, so the limit also stops this list from
                // growing.
                if (!CountRecord()) {
                    return false;
                }
                polyline.vertices.emplace_back();
                // Taken anew after each emplace_back, because a growing vector may move its
                // vertices and leave the old pointer dangling.
                vertex = &polyline.vertices.back();
                ok = Double(group, vertex->x);
                break;
            case 20:
                // A y, width or bulge ahead of the first x has no vertex to go to and is ignored.
                if (vertex != nullptr) {
                    ok = Double(group, vertex->y);
                }
                break;
            case 40:
            case 41:
                if (vertex != nullptr) {
                    double width = 0.0;
                    ok = Double(group, width);
                    // A zero width creates no entry.
                    if (ok && width != 0.0) {
                        (group.code == 40 ? widthOf().start : widthOf().end) = width;
                    }
                }
                break;
            case 42:
                if (vertex != nullptr) {
                    ok = Double(group, vertex->bulge);
                }
                break;
            default:
                ok = CommonField(group, polyline, layer);
        }
        if (!ok) {
            return false;
        }
    }
    if (failed_) {
        return false;
    }
    // The vertices are complete here. ReadEntities does not keep this kind open, so the bulges are
    // not shifted a second time.
    FinishPolyline(&polyline);
    return true;
}

// Reads the head only. The vertices follow as records of their own, and ReadEntities calls
// FinishPolyline after the last one.
bool DxfParser::ReadPolyline(DxfPolyline& polyline, std::string_view& layer) {
    const Field fields[] = {IntegerField(70, polyline.flags), NumberField(40, polyline.width)};
    return ReadFields(&polyline, layer, fields);
}

// Reads into locals, so that a failed vertex or a frame point leaves the polyline unchanged.
bool DxfParser::ReadVertex(DxfPolyline& polyline) {
    DxfVertex vertex;
    DxfPolyline::Widths widths;
    int32_t flags = 0;
    std::string_view unused;
    const Field fields[] = {NumberField(10, vertex.x), NumberField(20, vertex.y), NumberField(40, widths.start),
                            NumberField(41, widths.end), NumberField(42, vertex.bulge), IntegerField(70, flags)};
    // A vertex's own handle and layer are not the polyline's.
    if (!ReadFields(nullptr, unused, fields)) {
        return false;
    }
    // Spline frame points (16) are no vertices of the outline.
    if ((flags & 16) != 0) {
        return true;
    }
    polyline.vertices.push_back(vertex);
    // Resizing adds default entries for earlier vertices without widths, so an index means the
    // same vertex in both lists.
    if (widths.start != 0.0 || widths.end != 0.0) {
        polyline.widths.resize(polyline.vertices.size());
        polyline.widths.back() = widths;
    }
    return true;
}

// Must run once, after the last vertex. Bulges 0.5, 0 and 1 in the file become 1, 0.5 and 0 when
// closed, and 0, 0.5 and 0 when open, where the last vertex starts no segment.
void DxfParser::FinishPolyline(DxfPolyline* polyline) {
    if (polyline == nullptr || polyline->vertices.empty()) {
        return;
    }
    std::vector<DxfVertex>& v = polyline->vertices;
    // Covers vertices after the last one with a width: the list is either empty or as long as the
    // vertices.
    if (!polyline->widths.empty()) {
        polyline->widths.resize(v.size());
    }
    // The file gives each vertex the bulge of the segment that starts there.
    const double closing = polyline->IsClosed() ? v.back().bulge : 0.0;
    // Runs backwards so that each bulge is read before it is overwritten. The first step
    // overwrites the last vertex, which is why closing is saved ahead of it. With one vertex the
    // loop does nothing.
    for (size_t i = v.size() - 1; i > 0; --i) {
        v[i].bulge = v[i - 1].bulge;
    }
    v[0].bulge = closing;
}

bool DxfParser::ReadSolid(DxfSolid& solid, std::string_view& layer) {
    // NaN marks a corner the file did not give. Zero could not, being a valid coordinate.
    constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    DxfPoint* c = solid.corners;
    c[3] = {kUnset, kUnset};
    const Field fields[] = {NumberField(10, c[0].x), NumberField(20, c[0].y), NumberField(11, c[1].x), NumberField(21, c[1].y),
                            NumberField(12, c[2].x), NumberField(22, c[2].y), NumberField(13, c[3].x), NumberField(23, c[3].y)};
    if (!ReadFields(&solid, layer, fields)) {
        return false;
    }
    // Three corners: the fourth is the third.
    if (std::isnan(c[3].x) && std::isnan(c[3].y)) {
        c[3] = c[2];
    }
    return true;
}

bool DxfParser::ReadText(DxfText& text, std::string_view& layer) {
    // An attribute's vertical justification is group 74 (its 73 is a field length); its
    // embedded multi-line text, after group 101, repeats groups of its own.
    const bool attribute = text.GetKind() != DxfKind::kText;
    const Field fields[] = {TextField(1, text.text), TextField(7, text.style), NumberField(10, text.at.x),
                            NumberField(20, text.at.y), NumberField(40, text.height), NumberField(50, text.rotation),
                            IntegerField(71, text.generation), IntegerField(72, text.horizontal),
                            IntegerField(attribute ? 74 : 73, text.vertical),
                            attribute ? TextField(2, text.tag) : Field{-1}};
    // ReadFields keeps the last value of a repeated code, so without the stop at 101 the embedded
    // text's groups would replace the attribute's own.
    return ReadFields(&text, layer, fields, nullptr, attribute ? 101 : -1);
}

// Both text codes append to one string in file order, so two chunks and a last piece join into one
// text. Format codes stay in it for ConvertMText to handle.
bool DxfParser::ReadMText(DxfMText& text, std::string_view& layer) {
    // The chunks (3) come before the last piece (1).
    const Field fields[] = {TextField(1, text.text, true), TextField(3, text.text, true), TextField(7, text.style),
                            NumberField(10, text.at.x), NumberField(20, text.at.y), NumberField(11, text.directionX),
                            NumberField(21, text.directionY), NumberField(31, text.directionZ),
                            NumberField(40, text.height), NumberField(50, text.rotation),
                            IntegerField(71, text.attachment)};
    // Rotation and direction vector are both kept, as ConvertMText chooses between them.
    return ReadFields(&text, layer, fields);
}
