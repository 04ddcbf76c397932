// The groups of each entity kind the import converts, into its record. Groups the record
// does not hold are passed over unread.
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "cmn/dxf/DxfParser.h"
#include "cmn/dxf/DxfReader.h"

namespace {

std::string_view Trim(std::string_view s) {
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
            return 0.0;
    }
}

}  // namespace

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
    const std::string_view text = Trim(group.value);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [at, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range && at == last) {
        // Beyond the range of a double: the conversions refuse it as too large.
        out = text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
        return true;
    }
    if (first == last || ec != std::errc() || at != last) {
        return FailValue(group.code);
    }
    return true;
}

bool DxfParser::Int(const Group& group, int32_t& out) {
    const std::string_view text = Trim(group.value);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int64_t value = 0;
    const auto [at, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || at != last || value < INT32_MIN || value > INT32_MAX) {
        return FailValue(group.code);
    }
    out = static_cast<int32_t>(value);
    return true;
}

void DxfParser::Handle(std::string_view value, int32_t& id) {
    const std::string_view text = Trim(value);
    uint64_t handle = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    if (!text.empty() && ec == std::errc() && at == text.data() + text.size() && handle > 0 &&
        handle <= 0x7FFFFFFF) {
        id = static_cast<int32_t>(handle);
    }
}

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
            layer = group.value;
            return true;
        case 230:
            return Double(group, entity.extrusionZ);
        default:
            return true;
    }
}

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
            return nullptr;
        }
        entity = std::move(polyline);
    } else if (name == "TEXT" || name == "ATTDEF" || name == "ATTRIB") {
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
        SkipToNextEntity();
        return nullptr;
    }
    if (!read || failed_) {
        return nullptr;
    }
    if (entity->id == 0) {
        entity->id = number;
    }
    // The record names its layer through the reader's one copy of the name.
    entity->SetLayer(reader_.InternLayer(Text(layer)));
    return entity;
}

bool DxfParser::ReadLine(DxfLine& line, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 10:
                ok = Double(group, line.start.x);
                break;
            case 20:
                ok = Double(group, line.start.y);
                break;
            case 11:
                ok = Double(group, line.end.x);
                break;
            case 21:
                ok = Double(group, line.end.y);
                break;
            case 370: {
                int32_t weight = 0;
                ok = Int(group, weight);
                line.width = LineweightToWidth(weight);
                break;
            }
            default:
                ok = CommonField(group, line, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadArc(DxfArc& arc, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 10:
                ok = Double(group, arc.centre.x);
                break;
            case 20:
                ok = Double(group, arc.centre.y);
                break;
            case 40:
                ok = Double(group, arc.radius);
                break;
            case 50:
                ok = Double(group, arc.startAngle);
                break;
            case 51:
                ok = Double(group, arc.endAngle);
                break;
            case 370: {
                int32_t weight = 0;
                ok = Int(group, weight);
                arc.width = LineweightToWidth(weight);
                break;
            }
            default:
                ok = CommonField(group, arc, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadCircle(DxfCircle& circle, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 10:
                ok = Double(group, circle.centre.x);
                break;
            case 20:
                ok = Double(group, circle.centre.y);
                break;
            case 40:
                ok = Double(group, circle.radius);
                break;
            case 370: {
                int32_t weight = 0;
                ok = Int(group, weight);
                circle.width = LineweightToWidth(weight);
                break;
            }
            default:
                ok = CommonField(group, circle, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadEllipse(DxfEllipse& ellipse, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 10:
                ok = Double(group, ellipse.centre.x);
                break;
            case 20:
                ok = Double(group, ellipse.centre.y);
                break;
            case 11:
                ok = Double(group, ellipse.majorAxis.x);
                break;
            case 21:
                ok = Double(group, ellipse.majorAxis.y);
                break;
            case 40:
                ok = Double(group, ellipse.ratio);
                break;
            default:
                ok = CommonField(group, ellipse, layer);
        }
        if (!ok) {
            return false;
        }
    }
    // The file gives the axis's end point relative to the centre: half the axis.
    ellipse.majorAxis.x *= 2.0;
    ellipse.majorAxis.y *= 2.0;
    return !failed_;
}

bool DxfParser::ReadInsert(DxfInsert& insert, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 2:
                insert.blockName = Text(group.value);
                break;
            case 10:
                ok = Double(group, insert.at.x);
                break;
            case 20:
                ok = Double(group, insert.at.y);
                break;
            case 41:
                ok = Double(group, insert.xScale);
                break;
            case 42:
                ok = Double(group, insert.yScale);
                break;
            case 50:
                ok = Double(group, insert.rotation);
                break;
            default:
                ok = CommonField(group, insert, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadLwPolyline(DxfPolyline& polyline, std::string_view& layer) {
    Group group;
    // The vertex groups follow the vertex's x (10).
    DxfVertex* vertex = nullptr;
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
                if (!CountRecord()) {
                    return false;
                }
                polyline.vertices.emplace_back();
                vertex = &polyline.vertices.back();
                ok = Double(group, vertex->x);
                break;
            case 20:
                if (vertex != nullptr) {
                    ok = Double(group, vertex->y);
                }
                break;
            case 40:
            case 41:
                if (vertex != nullptr) {
                    double width = 0.0;
                    ok = Double(group, width);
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
    FinishPolyline(&polyline);
    return true;
}

bool DxfParser::ReadPolyline(DxfPolyline& polyline, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 70:
                ok = Int(group, polyline.flags);
                break;
            case 40:
                ok = Double(group, polyline.width);
                break;
            default:
                ok = CommonField(group, polyline, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadVertex(DxfPolyline& polyline) {
    DxfVertex vertex;
    DxfPolyline::Widths widths;
    int32_t flags = 0;
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 10:
                ok = Double(group, vertex.x);
                break;
            case 20:
                ok = Double(group, vertex.y);
                break;
            case 40:
                ok = Double(group, widths.start);
                break;
            case 41:
                ok = Double(group, widths.end);
                break;
            case 42:
                ok = Double(group, vertex.bulge);
                break;
            case 70:
                ok = Int(group, flags);
                break;
            default:
                break;
        }
        if (!ok) {
            return false;
        }
    }
    if (failed_) {
        return false;
    }
    // Spline frame points (16) are no vertices of the outline.
    if ((flags & 16) != 0) {
        return true;
    }
    polyline.vertices.push_back(vertex);
    if (widths.start != 0.0 || widths.end != 0.0) {
        polyline.widths.resize(polyline.vertices.size());
        polyline.widths.back() = widths;
    }
    return true;
}

void DxfParser::FinishPolyline(DxfPolyline* polyline) {
    if (polyline == nullptr || polyline->vertices.empty()) {
        return;
    }
    std::vector<DxfVertex>& v = polyline->vertices;
    if (!polyline->widths.empty()) {
        polyline->widths.resize(v.size());
    }
    // The file gives each vertex the bulge of the segment that starts there.
    const double closing = polyline->IsClosed() ? v.back().bulge : 0.0;
    for (size_t i = v.size() - 1; i > 0; --i) {
        v[i].bulge = v[i - 1].bulge;
    }
    v[0].bulge = closing;
}

bool DxfParser::ReadSolid(DxfSolid& solid, std::string_view& layer) {
    Group group;
    bool fourth = false;
    while (NextField(group)) {
        bool ok = true;
        const int32_t code = group.code;
        if ((code >= 10 && code <= 13) || (code >= 20 && code <= 23)) {
            DxfPoint& corner = solid.corners[code % 10];
            ok = Double(group, code < 20 ? corner.x : corner.y);
            fourth = fourth || code % 10 == 3;
        } else {
            ok = CommonField(group, solid, layer);
        }
        if (!ok) {
            return false;
        }
    }
    // Three corners: the fourth is the third.
    if (!fourth) {
        solid.corners[3] = solid.corners[2];
    }
    return !failed_;
}

bool DxfParser::ReadText(DxfText& text, std::string_view& layer) {
    const bool attribute = text.GetKind() != DxfKind::kText;
    Group group;
    bool embedded = false;
    while (NextField(group)) {
        // An attribute's embedded multi-line text (after group 101) repeats groups of its own.
        if (embedded) {
            continue;
        }
        bool ok = true;
        switch (group.code) {
            case 1:
                text.text = Text(group.value);
                break;
            case 2:
                if (attribute) {
                    text.tag = Text(group.value);
                }
                break;
            case 7:
                text.style = Text(group.value);
                break;
            case 10:
                ok = Double(group, text.at.x);
                break;
            case 20:
                ok = Double(group, text.at.y);
                break;
            case 40:
                ok = Double(group, text.height);
                break;
            case 50:
                ok = Double(group, text.rotation);
                break;
            case 71:
                ok = Int(group, text.generation);
                break;
            case 72:
                ok = Int(group, text.horizontal);
                break;
            case 73:
                // An attribute's 73 is its field length; its vertical justification is 74.
                if (!attribute) {
                    ok = Int(group, text.vertical);
                }
                break;
            case 74:
                if (attribute) {
                    ok = Int(group, text.vertical);
                }
                break;
            case 101:
                embedded = attribute;
                break;
            default:
                ok = CommonField(group, text, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}

bool DxfParser::ReadMText(DxfMText& text, std::string_view& layer) {
    Group group;
    while (NextField(group)) {
        bool ok = true;
        switch (group.code) {
            case 1:
            case 3:
                // The chunks (3) come before the last piece (1).
                text.text += Text(group.value);
                break;
            case 7:
                text.style = Text(group.value);
                break;
            case 10:
                ok = Double(group, text.at.x);
                break;
            case 20:
                ok = Double(group, text.at.y);
                break;
            case 11:
                ok = Double(group, text.directionX);
                break;
            case 21:
                ok = Double(group, text.directionY);
                break;
            case 31:
                ok = Double(group, text.directionZ);
                break;
            case 40:
                ok = Double(group, text.height);
                break;
            case 50:
                ok = Double(group, text.rotation);
                break;
            case 71:
                ok = Int(group, text.attachment);
                break;
            default:
                ok = CommonField(group, text, layer);
        }
        if (!ok) {
            return false;
        }
    }
    return !failed_;
}
