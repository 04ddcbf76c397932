// Writing the routing board in pcb's layout format and reading its autorouter's lines back.
#include "bench/peers/GedaPcbExchange.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"

namespace gedapeer {

namespace {

// Board units are 10 nm: five decimals of a millimetre hold them exactly.
std::string Mm(int64_t units) {
    char text[48];
    const int64_t magnitude = units < 0 ? -units : units;
    std::snprintf(text, sizeof text, "%s%lld.%05lldmm", units < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100000),
                  static_cast<long long>(magnitude % 100000));
    return text;
}

std::string X(const Frame& frame, int32_t x) {
    return Mm(int64_t{x} - frame.left);
}

std::string Y(const Frame& frame, int32_t y) {
    return Mm(int64_t{frame.top} - y);
}

// A pad's or via's copper diameter and hole: its bounds and its style's hole.
void PadSize(const PadVia& pad, int32_t& diameter, int32_t& hole) {
    const AppRect& bounds = pad.GetBounds();
    diameter = std::max(bounds.right - bounds.left, bounds.top - bounds.bottom);
    hole = 0;
    if (const PadViaStyle* style = pad.GetStyle()) {
        hole = style->GetHoleDiameter();
    }
    if (hole <= 0 || hole >= diameter) {
        hole = diameter / 2;
    }
}

template <class Fn>
void ForEachObject(PcbDesign& design, Fn&& fn) {
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* obj) { fn(layer->GetNumber(), obj); });
        for (DrawObj* obj : index->GetSideList()) {
            fn(layer->GetNumber(), obj);
        }
    }
}

bool IsConnectionPad(const PadVia& pad,
                     const std::vector<boardgen::routeboard::Connection>& connections,
                     size_t& index, bool& isFrom) {
    // A handful of connections per board in the comparisons: a scan is enough.
    for (size_t i = 0; i < connections.size(); ++i) {
        const auto& c = connections[i];
        if (pad.GetNetIndex() != c.net) {
            continue;
        }
        if (pad.location == c.from || pad.location == c.to) {
            index = i;
            isFrom = pad.location == c.from;
            return true;
        }
    }
    return false;
}

}  // namespace

Frame FrameOf(PcbDesign& design) {
    const AppRect& workspace = design.GetPcbLayerMgr()->GetWorkspace();
    Frame frame;
    frame.left = workspace.left;
    frame.top = workspace.top;
    frame.width = workspace.right - workspace.left;
    frame.height = workspace.top - workspace.bottom;
    return frame;
}

std::string WriteLayout(PcbDesign& design,
                        const std::vector<boardgen::routeboard::Connection>& connections,
                        const RouteStyle& style) {
    const Frame frame = FrameOf(design);
    std::ostringstream elements;
    std::ostringstream vias;
    std::ostringstream top;
    std::ostringstream bottom;
    bool unwritable = false;
    // pcb keeps twice the gap in an object's clearance field.
    const std::string clearance = Mm(2 * int64_t{style.clearance});
    ForEachObject(design, [&](int32_t layer, DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
            const auto& pad = static_cast<const PadVia&>(*obj);
            int32_t diameter = 0;
            int32_t hole = 0;
            PadSize(pad, diameter, hole);
            size_t index = 0;
            bool isFrom = false;
            if (kind == ObjKind::kPad && IsConnectionPad(pad, connections, index, isFrom)) {
                const std::string name = (isFrom ? "F" : "T") + std::to_string(index + 1);
                elements << "Element[\"\" \"\" \"" << name << "\" \"\" " << X(frame, pad.location.x)
                         << " " << Y(frame, pad.location.y)
                         << " 0.0000 0.0000 0 100 \"\"]\n(\n\tPin[0.0000 0.0000 " << Mm(diameter)
                         << " " << clearance << " " << Mm(diameter) << " " << Mm(hole)
                         << " \"1\" \"1\" \"\"]\n)\n";
                return;
            }
            // Other nets' pads and vias, and the parts' pads: copper through the board.
            vias << "Via[" << X(frame, pad.location.x) << " " << Y(frame, pad.location.y) << " "
                 << Mm(diameter) << " " << clearance << " " << Mm(diameter) << " " << Mm(hole)
                 << " \"\" \"\"]\n";
            return;
        }
        // The layout format holds no keepout: a board with keepouts is refused (the caller
        // leaves them out on both sides) rather than given to pcb as copper, which it would
        // take for a short where one ends by a pin.
        if (kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout) {
            unwritable = true;
            return;
        }
        if (kind != ObjKind::kLine ||
            (layer != PcbLayerMgr::kTop && layer != PcbLayerMgr::kBottom)) {
            return;
        }
        const auto& line = static_cast<const Line&>(*obj);
        const int32_t width = std::max(line.GetWidth(), 1);
        std::ostringstream& out = layer == PcbLayerMgr::kTop ? top : bottom;
        out << "\tLine[" << X(frame, line.StartPoint().x) << " " << Y(frame, line.StartPoint().y)
            << " " << X(frame, line.EndPoint().x) << " " << Y(frame, line.EndPoint().y) << " "
            << Mm(width) << " " << clearance << " \"clearline\"]\n";
    });

    if (unwritable) {
        return {};
    }
    std::ostringstream text;
    text << "# routing board for the autorouter\n"
         << "FileVersion[20091103]\n"
         << "PCB[\"\" " << Mm(frame.width) << " " << Mm(frame.height) << "]\n"
         << "Grid[0.63500mm 0.0000 0.0000 0]\n"
         << "DRC[" << Mm(style.clearance) << " " << Mm(style.clearance) << " "
         << Mm(style.clearance) << " " << Mm(style.clearance) << " " << Mm(style.width) << " "
         << Mm(style.clearance) << "]\n"
         << "Flags(\"nameonpcb,clearnew\")\n"
         << "Groups(\"1,c:2,s\")\n"
         << "Styles[\"Signal," << Mm(style.width) << ",0.76200mm,0.30480mm," << Mm(style.clearance)
         << "\"]\n"
         << vias.str() << elements.str() << "Layer(1 \"top\" \"copper\")\n(\n"
         << top.str() << ")\nLayer(2 \"bottom\" \"copper\")\n(\n"
         << bottom.str()
         << ")\nLayer(3 \"silk\" \"silk\")\n(\n)\nLayer(4 \"silk\" \"silk\")\n(\n)\n"
         << "NetList()\n(\n";
    for (size_t i = 0; i < connections.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text << "\tNet(\"ROUTE" << n << "\" \"(unknown)\")\n\t(\n\t\tConnect(\"F" << n
             << "-1\")\n\t\tConnect(\"T" << n << "-1\")\n\t)\n";
    }
    text << ")\n";
    return text.str();
}

bool WriteLayoutFile(PcbDesign& design,
                     const std::vector<boardgen::routeboard::Connection>& connections,
                     const RouteStyle& style, const std::string& path) {
    const std::string layout = WriteLayout(design, connections, style);
    if (layout.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out << layout;
    return static_cast<bool>(out.flush());
}

bool ParseMeasure(const std::string& text, int64_t& units) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value)) {
        return false;
    }
    const std::string unit(end);
    double scale = 0;
    if (unit.empty()) {
        scale = 25.4;  // hundredths of a mil
    } else if (unit == "mil") {
        scale = 2540.0;
    } else if (unit == "mm") {
        scale = 100000.0;
    } else if (unit == "um") {
        scale = 100.0;
    } else if (unit == "nm") {
        scale = 0.1;
    } else if (unit == "in") {
        scale = 2540000.0;
    } else {
        return false;
    }
    const double scaled = std::round(value * scale);
    // Board coordinates are 32-bit.
    if (std::fabs(scaled) > 2147483647.0) {
        return false;
    }
    units = static_cast<int64_t>(scaled);
    return true;
}

namespace {

// The fields between the brackets of "Name[...]": numbers and quoted strings.
std::vector<std::string> Fields(const std::string& line, size_t open) {
    std::vector<std::string> fields;
    const size_t close = line.rfind(']');
    if (close == std::string::npos || close < open) {
        return fields;
    }
    size_t i = open + 1;
    while (i < close) {
        while (i < close && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= close) {
            break;
        }
        if (line[i] == '"') {
            const size_t quote = line.find('"', i + 1);
            if (quote == std::string::npos || quote > close) {
                return {};
            }
            fields.push_back(line.substr(i + 1, quote - i - 1));
            i = quote + 1;
        } else {
            size_t j = i;
            while (j < close && line[j] != ' ' && line[j] != '\t') {
                ++j;
            }
            fields.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return fields;
}

bool IsAutorouted(const std::string& flags) {
    std::stringstream list(flags);
    std::string flag;
    while (std::getline(list, flag, ',')) {
        if (flag == "auto") {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadRoute(const std::string& layout, const Frame& frame, PeerRoute& out, std::string* error) {
    out = PeerRoute();
    std::istringstream in(layout);
    std::string raw;
    int32_t layer = 0;
    bool sawHeader = false;
    int32_t lineNumber = 0;
    auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = std::string(what) + " on line " + std::to_string(lineNumber);
        }
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos) {
            continue;
        }
        const std::string line = raw.substr(first);
        if (line.rfind("PCB[", 0) == 0 || line.rfind("PCB(", 0) == 0) {
            sawHeader = true;
        } else if (line.rfind("Layer(", 0) == 0) {
            // Layer(1 "top" "copper"): the group order of Groups("1,c:2,s").
            const int number = std::atoi(line.c_str() + 6);
            layer = number == 1 ? PcbLayerMgr::kTop : (number == 2 ? PcbLayerMgr::kBottom : 0);
        } else if (line.rfind("Line[", 0) == 0) {
            const auto f = Fields(line, 4);
            if (f.size() != 7) {
                return fail("a line without its seven fields");
            }
            if (!IsAutorouted(f[6]) || layer == 0) {
                continue;
            }
            int64_t v[5];
            for (int i = 0; i < 5; ++i) {
                if (!ParseMeasure(f[static_cast<size_t>(i)], v[i])) {
                    return fail("a line with a bad measure");
                }
            }
            PeerLine routed;
            routed.from = AppPoint(static_cast<int32_t>(frame.left + v[0]),
                                   static_cast<int32_t>(frame.top - v[1]));
            routed.to = AppPoint(static_cast<int32_t>(frame.left + v[2]),
                                 static_cast<int32_t>(frame.top - v[3]));
            routed.width = static_cast<int32_t>(v[4]);
            routed.layer = layer;
            out.lines.push_back(routed);
        } else if (line.rfind("Via[", 0) == 0) {
            const auto f = Fields(line, 3);
            if (f.size() != 8) {
                return fail("a via without its eight fields");
            }
            if (!IsAutorouted(f[7])) {
                continue;
            }
            int64_t x = 0;
            int64_t y = 0;
            int64_t diameter = 0;
            if (!ParseMeasure(f[0], x) || !ParseMeasure(f[1], y) || !ParseMeasure(f[2], diameter)) {
                return fail("a via with a bad measure");
            }
            out.vias.push_back({AppPoint(static_cast<int32_t>(frame.left + x),
                                         static_cast<int32_t>(frame.top - y)),
                                static_cast<int32_t>(diameter)});
        }
    }
    if (!sawHeader) {
        if (error != nullptr) {
            *error = "no PCB header";
        }
        return false;
    }
    return true;
}

}  // namespace gedapeer
