// The session grammar read into records: placement, resolution, the parser's host and test
// point layers, nets with their wires, quarter arcs and vias, and test points. Nothing on the
// board changes here; a failing form ends the parse.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/session/SESimporter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/util/MorvelLibUnits.h"

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsParen(std::string_view token) {
    return token == "(" || token == ")";
}

// A digit run longer than this is refused before it can overflow.
constexpr int64_t kDigitLimit = int64_t{1} << 40;

// The decimal integer at the start of the token: blanks, a sign, then digits up to the first
// other character. False when there is no digit (a word such as "nan" is no number) or the
// digits run beyond the limit.
bool LeadingInteger(std::string_view token, int64_t& value) {
    size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i == token.size() || token[i] < '0' || token[i] > '9') {
        return false;
    }
    int64_t magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (token[i] - '0');
        if (magnitude > kDigitLimit) {
            return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The direction of a point on one of the axes through the centre, in tenths of a degree; -1
// for a point off the axes or on the centre.
int32_t AxisDirection(int64_t dx, int64_t dy) {
    if (dy == 0 && dx > 0) {
        return 0;
    }
    if (dx == 0 && dy > 0) {
        return 900;
    }
    if (dy == 0 && dx < 0) {
        return 1800;
    }
    if (dx == 0 && dy < 0) {
        return 2700;
    }
    return -1;
}

bool IsSkippedNet(std::string_view name) {
    return EqualsNoCase(name, "ProtectedFreePad") || EqualsNoCase(name, "Orphan_net") ||
           EqualsNoCase(name, "+UNUSED_PINS+");
}

}  // namespace

std::string_view SESimporter::Peek(size_t ahead) const {
    return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : std::string_view();
}

bool SESimporter::SkipForm() {
    int32_t depth = 1;
    while (!AtEnd()) {
        const std::string_view token = tokens_[pos_++];
        if (token == "(") {
            ++depth;
        } else if (token == ")" && --depth == 0) {
            return true;
        }
    }
    return false;
}

bool SESimporter::ExpectClose() {
    if (!IsClose()) {
        return false;
    }
    ++pos_;
    return true;
}

template <typename Reader>
bool SESimporter::ReadSubForms(Reader read, bool passOverWords) {
    for (;;) {
        if (AtEnd()) {
            return false;
        }
        if (IsClose()) {
            ++pos_;
            return true;
        }
        if (!IsOpen()) {
            if (!passOverWords) {
                return false;
            }
            ++pos_;
            continue;
        }
        ++pos_;
        if (!read(Peek())) {
            return false;
        }
    }
}

bool SESimporter::ReadName(std::string& name) {
    if (AtEnd() || IsParen(Peek())) {
        return false;
    }
    std::string_view token = tokens_[pos_++];
    if (token.front() == '\'') {
        if (token.size() < 3 || token.back() != '\'') {
            return false;
        }
        token = token.substr(1, token.size() - 2);
    } else if (token.back() == '\'') {
        return false;
    }
    name.assign(token);
    for (char& c : name) {
        if (c == '\x1F') {
            c = ' ';
        } else if (c == '\x1E') {
            c = '\'';
        }
    }
    return true;
}

bool SESimporter::ReadCoordinate(int32_t& value) {
    if (AtEnd() || IsParen(Peek())) {
        return false;
    }
    int64_t read = 0;
    if (!LeadingInteger(tokens_[pos_++], read) || read < 0) {
        return false;
    }
    // Values are checked against the workspace before they become 32-bit units.
    const int64_t limit = coordinateLimit_;
    double units = 0;
    switch (unit_) {
        case kUnitMil:
            units = static_cast<double>(read) / resolution_ * 2540.0;
            break;
        case kUnitMm:
            units = static_cast<double>(read) / resolution_ * 100000.0;
            break;
        case kUnitDatabase:
            units = static_cast<double>(read);
            break;
        default:
            // A coordinate before any resolution has no unit.
            return false;
    }
    if (units > static_cast<double>(limit) + 0.5) {
        return false;
    }
    value = unit_ == kUnitMil  ? MilsToUnits(static_cast<double>(read) / resolution_)
            : unit_ == kUnitMm ? MmToUnits(static_cast<double>(read) / resolution_)
                               : static_cast<int32_t>(read);
    return value <= limit;
}

PcbLayer* SESimporter::ReadLayer() {
    std::string name;
    if (!ReadName(name)) {
        return nullptr;
    }
    PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    PcbLayer* layer = layers != nullptr ? layers->FindByName(name) : nullptr;
    if (layer == nullptr) {
        Log("# Error - Layer " + name +
            " referenced in import file does not exist in current PCB design.\n");
    }
    return layer;
}

bool SESimporter::Parse() {
    pos_ = 0;
    coordinateLimit_ = INT32_MAX;
    if (const PcbLayerMgr* layers = design_.GetPcbLayerMgr(); layers != nullptr) {
        const AppRect& space = layers->GetWorkspace();
        coordinateLimit_ = std::max({std::llabs(space.left), std::llabs(space.bottom),
                                     std::llabs(space.right), std::llabs(space.top)});
    }
    const size_t count = tokens_.size();
    if (count < 3 || tokens_[0] != "(") {
        return false;
    }
    const std::string_view kind = tokens_[1];
    if (EqualsNoCase(kind, "session")) {
        Log("# Parsing session file.\n");
        pos_ = 2;
        while (pos_ + 1 < count &&
               !(tokens_[pos_] == "(" && (tokens_[pos_ + 1] == "placement" ||
                                          tokens_[pos_ + 1] == "routes"))) {
            ++pos_;
        }
        // The forms up to the session's own ")", which must end the file.
        while (pos_ + 1 < count) {
            if (!IsOpen()) {
                return false;
            }
            ++pos_;
            if (!ReadTopForm()) {
                return false;
            }
        }
        return pos_ + 1 == count && tokens_[pos_] == ")";
    }
    if (EqualsNoCase(kind, "placement")) {
        Log("# Parsing placement file.\n");
    } else if (EqualsNoCase(kind, "routes")) {
        Log("# Parsing routes file.\n");
    } else {
        return false;
    }
    while (!AtEnd()) {
        if (!IsOpen()) {
            return false;
        }
        ++pos_;
        if (!ReadTopForm()) {
            return false;
        }
    }
    return true;
}

bool SESimporter::ReadTopForm() {
    const std::string_view keyword = Peek();
    if (EqualsNoCase(keyword, "placement")) {
        return ReadPlacement();
    }
    if (EqualsNoCase(keyword, "routes")) {
        return ReadRoutes();
    }
    return SkipForm();
}

bool SESimporter::ReadPlacement() {
    Log("# Parsing placement section.\n");
    ++pos_;
    return ReadSubForms(
        [this](std::string_view keyword) {
            return EqualsNoCase(keyword, "resolution") ? ReadResolution()
                   : EqualsNoCase(keyword, "component") ? ReadComponent()
                                                        : SkipForm();
        },
        false);
}

bool SESimporter::ReadResolution() {
    Log("# Parsing resolution section.\n");
    if (!HasTokens(4)) {
        return false;
    }
    ++pos_;
    const std::string_view unitName = tokens_[pos_++];
    int32_t unit = kNoUnit;
    if (EqualsNoCase(unitName, "MIL")) {
        unit = kUnitMil;
    } else if (EqualsNoCase(unitName, "MM")) {
        unit = kUnitMm;
    } else {
        return false;
    }
    int64_t steps = 0;
    if (IsParen(Peek()) || !LeadingInteger(tokens_[pos_++], steps) || steps <= 0 ||
        steps > INT32_MAX) {
        return false;
    }
    if (unit == kUnitMm && steps == 100000) {
        unit_ = kUnitDatabase;
        resolution_ = 1;
    } else {
        unit_ = unit;
        resolution_ = static_cast<int32_t>(steps);
    }
    return ExpectClose();
}

bool SESimporter::ReadComponent() {
    ++pos_;
    // The image name and other words are passed over.
    return ReadSubForms(
        [this](std::string_view keyword) {
            return EqualsNoCase(keyword, "place") ? ReadPlace() : SkipForm();
        },
        true);
}

bool SESimporter::ReadPlace() {
    if (!HasTokens(7)) {
        return false;
    }
    ++pos_;
    SesPlacement place;
    if (!ReadName(place.refDes)) {
        return false;
    }
    Log("# Parsing placement section for component " + place.refDes + ".\n");
    if (!ReadCoordinate(place.x) || !ReadCoordinate(place.y)) {
        return false;
    }
    const std::string_view side = tokens_[pos_++];
    if (EqualsNoCase(side, "front")) {
        place.side = 0;
    } else if (EqualsNoCase(side, "back")) {
        place.side = 1;
    } else {
        return false;
    }
    int64_t degrees = 0;
    if (AtEnd() || IsParen(Peek()) || !LeadingInteger(tokens_[pos_++], degrees) ||
        std::llabs(degrees) > INT32_MAX / 10) {
        return false;
    }
    const int64_t tenths = 10 * degrees;
    place.rotation = place.side == 0 ? static_cast<int32_t>(tenths)
                                     : static_cast<int32_t>(((3600 - tenths) % 3600 + 3600) % 3600);
    if (!ExpectClose()) {
        return false;
    }
    placements_.push_back(std::move(place));
    return true;
}

bool SESimporter::ReadRoutes() {
    Log("# Parsing routes section.\n");
    ++pos_;
    return ReadSubForms(
        [this](std::string_view keyword) {
            return EqualsNoCase(keyword, "resolution")    ? ReadResolution()
                   : EqualsNoCase(keyword, "parser")      ? ReadParser()
                   : EqualsNoCase(keyword, "network_out") ? ReadNetworkOut()
                   : EqualsNoCase(keyword, "test_points") ? ReadTestPoints()
                                                          : SkipForm();
        },
        false);
}

bool SESimporter::ReadParser() {
    Log("# Parsing parser section.\n");
    ++pos_;
    const bool read = ReadSubForms(
        [this](std::string_view keyword) {
            if (EqualsNoCase(keyword, "host_cad")) {
                // Only a board that this system handed to the router comes back.
                if (!EqualsNoCase(Peek(1), "Vantrell")) {
                    return false;
                }
            } else if (EqualsNoCase(keyword, "constant") && !IsParen(Peek(2))) {
                // A layer number that no layer can carry counts as none set.
                int64_t number = 0;
                const bool valid = LeadingInteger(Peek(2), number) && number >= 1 &&
                                   number <= INT16_MAX;
                if (EqualsNoCase(Peek(1), "TestPointLayerNumFront")) {
                    frontTestLayer_ = valid ? static_cast<int32_t>(number) : 0;
                } else if (EqualsNoCase(Peek(1), "TestPointLayerNumBack")) {
                    backTestLayer_ = valid ? static_cast<int32_t>(number) : 0;
                }
            }
            // A nested form in the keyword's place is skipped with its own parentheses.
            if (!IsParen(keyword)) {
                ++pos_;
            }
            return SkipForm();
        },
        false);
    if (!read) {
        return false;
    }
    if (frontTestLayer_ < 1) {
        frontTestLayer_ = kDefaultFrontTestLayer;
    }
    if (backTestLayer_ < 1) {
        backTestLayer_ = kDefaultBackTestLayer;
    }
    return true;
}

bool SESimporter::ReadNetworkOut() {
    Log("# Parsing network output section.\n");
    ++pos_;
    return ReadSubForms(
        [this](std::string_view keyword) {
            return EqualsNoCase(keyword, "net") ? ReadNet() : SkipForm();
        },
        false);
}

bool SESimporter::ReadNet() {
    ++pos_;
    SesNetRecord record;
    if (!ReadName(record.name)) {
        return false;
    }
    if (IsSkippedNet(record.name)) {
        Log("# Skipping net section for net " + record.name + ".\n");
        return SkipForm();
    }
    Log("# Parsing net section for net " + record.name + ".\n");
    bool unassigned = false;
    const bool read = ReadSubForms(
        [&](std::string_view keyword) {
            if (unassigned) {
                return SkipForm();
            }
            if (EqualsNoCase(keyword, "unassigned")) {
                Log("# Skipping net section for unassigned wiring polygons net " + record.name +
                    ".\n");
                unassigned = true;
                return SkipForm();
            }
            return EqualsNoCase(keyword, "wire") ? ReadWire(record)
                   : EqualsNoCase(keyword, "via") ? ReadVia(record)
                                                  : SkipForm();
        },
        false);
    if (!read) {
        return false;
    }
    if (!record.name.empty() && !unassigned) {
        nets_.push_back(std::move(record));
    }
    return true;
}

bool SESimporter::ReadType(bool& fixed) {
    ++pos_;
    if (AtEnd() || IsParen(Peek())) {
        return false;
    }
    const std::string_view value = tokens_[pos_++];
    fixed = EqualsNoCase(value, "fix") || EqualsNoCase(value, "route");
    return SkipForm();
}

bool SESimporter::ReadNetCheck(const std::string& netName) {
    ++pos_;
    std::string name;
    if (!ReadName(name) || !EqualsNoCase(name, netName)) {
        return false;
    }
    return SkipForm();
}

bool SESimporter::ReadWire(SesNetRecord& record) {
    ++pos_;
    std::vector<std::unique_ptr<Line>> lines;
    std::vector<std::unique_ptr<MorvelArc>> arcs;
    bool fixed = false;
    const bool read = ReadSubForms(
        [&](std::string_view keyword) {
            return EqualsNoCase(keyword, "path")   ? ReadPath(lines)
                   : EqualsNoCase(keyword, "qarc") ? ReadQuarterArc(arcs)
                   : EqualsNoCase(keyword, "net")  ? ReadNetCheck(record.name)
                   : EqualsNoCase(keyword, "type") ? ReadType(fixed)
                                                   : SkipForm();
        },
        false);
    if (!read || (!lines.empty() && !arcs.empty())) {
        return false;
    }
    const uint8_t fixedState = fixed ? DrawObj::kFixed : DrawObj::kNotFixed;
    for (auto& line : lines) {
        line->SetFixed(fixedState);
        record.lines.push_back(std::move(line));
    }
    for (auto& arc : arcs) {
        arc->SetFixed(fixedState);
        record.arcs.push_back(std::move(arc));
    }
    return true;
}

bool SESimporter::ReadPath(std::vector<std::unique_ptr<Line>>& lines) {
    if (!HasTokens(3)) {
        return false;
    }
    ++pos_;
    PcbLayer* layer = ReadLayer();
    int32_t width = 0;
    if (layer == nullptr || !ReadCoordinate(width)) {
        return false;
    }
    const auto layerNumber = static_cast<int16_t>(layer->GetNumber());
    bool started = false;
    AppPoint previous;
    while (!IsClose()) {
        AppPoint point;
        if (!ReadCoordinate(point.x) || !ReadCoordinate(point.y)) {
            return false;
        }
        if (started && !(point.x == previous.x && point.y == previous.y)) {
            std::unique_ptr<Line> line(
                Line::LineFromPoints(previous, point, width, Line::kPenContinuous));
            line->SetLayer(layerNumber);
            lines.push_back(std::move(line));
        }
        started = true;
        previous = point;
    }
    ++pos_;
    return true;
}

bool SESimporter::ReadQuarterArc(std::vector<std::unique_ptr<MorvelArc>>& arcs) {
    if (!HasTokens(9)) {
        return false;
    }
    ++pos_;
    PcbLayer* layer = ReadLayer();
    int32_t width = 0;
    AppPoint start;
    AppPoint end;
    AppPoint centre;
    if (layer == nullptr || !ReadCoordinate(width) || !ReadCoordinate(start.x) ||
        !ReadCoordinate(start.y) || !ReadCoordinate(end.x) || !ReadCoordinate(end.y) ||
        !ReadCoordinate(centre.x) || !ReadCoordinate(centre.y)) {
        return false;
    }
    const int64_t radius = start.y == centre.y ? std::llabs(int64_t{start.x} - centre.x)
                                               : std::llabs(int64_t{start.y} - centre.y);
    int32_t a = AxisDirection(int64_t{start.x} - centre.x, int64_t{start.y} - centre.y);
    int32_t b = AxisDirection(int64_t{end.x} - centre.x, int64_t{end.y} - centre.y);
    if (a == 2700 && b == 0) {
        b = 3600;
    } else if (a == 0 && b == 2700) {
        a = 3600;
    }
    if (a < 0 || b < 0 || std::abs(a - b) != 900 || radius == 0 || radius > INT32_MAX) {
        return false;
    }
    const int32_t first = std::min(a, b);
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(
        centre.x, centre.y, static_cast<int32_t>(radius), first, (first + 900) % 3600, width));
    arc->SetLayer(static_cast<int16_t>(layer->GetNumber()));
    arcs.push_back(std::move(arc));
    return SkipForm();
}

bool SESimporter::ReadPadstack(std::string_view name, int32_t& kind, uint16_t& style,
                               bool& flipped) {
    flipped = false;
    if (name.size() >= 10 && StartsNoCase(name, "flipped__")) {
        name.remove_prefix(9);
        flipped = true;
    }
    bool viaOnly = false;
    if (name.size() > 7 && StartsNoCase(name, "CCTVIA_")) {
        name.remove_prefix(7);
        viaOnly = true;
    }
    const std::string styleName(name);
    if (!viaOnly) {
        if (SetObj* pad = design_.GetPadStyles().FindByName(styleName.c_str()); pad != nullptr) {
            kind = ObjKind::kPad;
            style = static_cast<uint16_t>(pad->GetIndex());
            return true;
        }
    }
    if (SetObj* via = design_.GetViaStyles().FindByName(styleName.c_str()); via != nullptr) {
        kind = ObjKind::kVia;
        style = static_cast<uint16_t>(via->GetIndex());
        return true;
    }
    return false;
}

bool SESimporter::ReadVia(SesNetRecord& record) {
    if (!HasTokens(4)) {
        return false;
    }
    ++pos_;
    std::string padstack;
    int32_t kind = ObjKind::kVia;
    uint16_t style = 0;
    bool flipped = false;
    AppPoint at;
    if (!ReadName(padstack) || !ReadPadstack(padstack, kind, style, flipped) ||
        !ReadCoordinate(at.x) || !ReadCoordinate(at.y)) {
        return false;
    }
    bool fixed = false;
    const bool read = ReadSubForms(
        [&](std::string_view keyword) {
            return EqualsNoCase(keyword, "type")  ? ReadType(fixed)
                   : EqualsNoCase(keyword, "net") ? ReadNetCheck(record.name)
                                                  : SkipForm();
        },
        false);
    if (!read) {
        return false;
    }
    auto via = std::make_unique<PadVia>(kind, style, at, int16_t{0});
    via->SetLayer(0);
    if (flipped) {
        via->Flip(nullptr, 0);
    }
    via->SetFixed(fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
    record.vias.push_back(std::move(via));
    return true;
}

bool SESimporter::ReadTestPoints() {
    Log("# Parsing test points section.\n");
    ++pos_;
    return ReadSubForms(
        [this](std::string_view keyword) {
            return EqualsNoCase(keyword, "point") ? ReadPoint() : SkipForm();
        },
        false);
}

bool SESimporter::ReadPoint() {
    if (!HasTokens(4)) {
        return false;
    }
    ++pos_;
    AppPoint at;
    if (!ReadCoordinate(at.x) || !ReadCoordinate(at.y)) {
        return false;
    }
    const std::string_view sideName = tokens_[pos_++];
    int32_t side = 0;
    if (sideName == "front") {
        side = TestPoint::kTop;
    } else if (sideName == "back") {
        side = TestPoint::kBottom;
    } else {
        return false;
    }
    bool fixed = false;
    // A net sub-form is passed over with the others.
    const bool read = ReadSubForms(
        [&](std::string_view keyword) {
            return EqualsNoCase(keyword, "type") ? ReadType(fixed) : SkipForm();
        },
        false);
    if (!read) {
        return false;
    }
    auto point = std::make_unique<TestPoint>(at);
    point->side = side;
    const int32_t front = frontTestLayer_ >= 1 ? frontTestLayer_ : kDefaultFrontTestLayer;
    const int32_t back = backTestLayer_ >= 1 ? backTestLayer_ : kDefaultBackTestLayer;
    point->SetLayer(static_cast<int16_t>(side == TestPoint::kTop ? front : back));
    point->SetFixed(fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
    point->snapToPad = 1;
    testPoints_.push_back(std::move(point));
    return true;
}
