// The ODB++ job reader of the tests.
#include "tests/support/OdbJobReader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/view/APort.h"
#include "gen/GenRect.h"

namespace odbtest {
namespace {

// Reads an ODB++ job folder into plain structures, notes where it breaks the expected form, and
// draws its layers through a port. ReadJob takes the font, matrix, step header, profile and
// netlist, then the features of each matrix row; what is wrong is added to a list of problems
// while the reading goes on. FeatureParser carries the state of an open surface from line to line,
// so lines must come in file order with End after the last. Drawing works on the finished job
// alone and looks up pads with non-standard names among its user symbols.
constexpr double kUnitsPerInch = 2540000.0;
// Coordinates come in inches and symbol sizes in mils; 0.001 inch and 1 mil both become 2540
// units.
constexpr double kUnitsPerMil = 2540.0;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

bool Number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be a finite number, so "1.5x", "inf" and an empty text fail. The output
    // is written even then, so callers have to look at the result.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool Integer(const std::string& text, int32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    out = static_cast<int32_t>(value);
    // As with Number, trailing characters make it fail, and the output changes even on failure:
    // "abc" leaves 0.
    return !text.empty() && end == text.c_str() + text.size();
}

bool ReadPoint(const std::vector<std::string>& words, size_t at, Point& p) {
    double x = 0;
    double y = 0;
    // The count is checked before the words are touched, and the point changes only if both
    // numbers are good. An x of 1.5 becomes 3810000 units.
    if (words.size() < at + 2 || !Number(words[at], x) || !Number(words[at + 1], y)) {
        return false;
    }
    p = Point(static_cast<int32_t>(std::lround(x * kUnitsPerInch)),
              static_cast<int32_t>(std::lround(y * kUnitsPerInch)));
    return true;
}

// Twice the signed area; negative for a clockwise ring (y up).
double SignedArea(const std::vector<Point>& ring) {
    // The products of two coordinates can exceed 32 bits, hence double. No closing edge is added,
    // so the ring must repeat its first point: (0,0) (0,1) (1,1) (1,0) (0,0) gives -2, clockwise.
    double area = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        area += static_cast<double>(ring[i].x) * ring[i + 1].y -
                static_cast<double>(ring[i + 1].x) * ring[i].y;
    }
    return area;
}

// "name" sizes in mils after the prefix, separated by "x".
std::vector<double> Sizes(const std::string& text) {
    std::vector<double> sizes;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, 'x')) {
        double value = 0;
        // The corner part of a name carries a letter before its number: "30x60xr5" gives 30, 60
        // and 5. A part that is no number is left out, so callers check how many sizes they got.
        if (!part.empty() && (part[0] == 'r' || part[0] == 'c') && Number(part.substr(1), value)) {
            sizes.push_back(value);
        } else if (Number(part, value)) {
            sizes.push_back(value);
        }
    }
    return sizes;
}

int32_t Mils(double mils) {
    return static_cast<int32_t>(std::lround(mils * kUnitsPerMil));
}

// Features go straight into the file that is passed in; only the state of an open surface or
// contour is kept here. The problem list is held by reference and must outlive the parser.
class FeatureParser {
public:
    FeatureParser(const std::string& label, std::vector<std::string>& problems)
        : label_(label), problems_(problems) {}

    // Symbol definitions are handled first, then an open surface takes every other line until its
    // SE, and only outside a surface do L, P, A and S start a feature. Blank lines and comments
    // are dropped but still count in the line number.
    void Line(const std::string& line, FeatureFile& file, size_t number) {
        const std::vector<std::string> words = Split(line);
        if (words.empty() || words[0][0] == '#') {
            return;
        }
        const std::string& record = words[0];
        auto problem = [&](const std::string& what) {
            problems_.push_back(label_ + " line " + std::to_string(number) + ": " + what);
        };
        if (record[0] == '$') {
            int32_t index = -1;
            // Features refer to symbols by position, so the number must equal the count so far:
            // "$0" first, then "$1".
            if (words.size() != 2 || !Integer(record.substr(1), index) ||
                index != static_cast<int32_t>(file.symbols.size())) {
                problem("symbol definition out of order: " + line);
            }
            // A bad definition is added as well, with an empty name if it has none, so that it
            // still takes up a position in the table.
            file.symbols.push_back(words.size() > 1 ? words[1] : std::string());
            return;
        }
        if (inSurface_) {
            Contour(words, file, problem);
            return;
        }
        Feature feature;
        bool ok = false;
        if (record == "L" && words.size() >= 7) {
            feature.kind = Feature::kLine;
            // Only positive polarity, "P", is accepted; any other mark makes the record a bad one,
            // and it is not added.
            ok = ReadPoint(words, 1, feature.a) && ReadPoint(words, 3, feature.b) &&
                 Integer(words[5], feature.symbol) && words[6] == "P";
        } else if (record == "P" && words.size() >= 7) {
            feature.kind = Feature::kPad;
            ok = ReadPoint(words, 1, feature.a) && Integer(words[3], feature.symbol) &&
                 words[4] == "P" && Integer(words[6], feature.orientation);
        } else if (record == "A" && words.size() >= 11) {
            feature.kind = Feature::kArc;
            ok = ReadPoint(words, 1, feature.a) && ReadPoint(words, 3, feature.b) &&
                 ReadPoint(words, 5, feature.centre) && Integer(words[7], feature.symbol) &&
                 words[8] == "P" && (words[10] == "Y" || words[10] == "N");
            feature.clockwise = words.size() > 10 && words[10] == "Y";
        } else if (record == "S" && words.size() >= 2 && words[1] == "P") {
            inSurface_ = true;
            Feature surface;
            surface.kind = Feature::kSurface;
            // The empty surface is added at once because Contour fills the last feature of the
            // file. Nothing else may be appended before SE.
            file.features.push_back(surface);
            return;
        } else {
            problem("unknown record: " + line);
            return;
        }
        if (!ok) {
            problem("bad record: " + line);
            return;
        }
        // The index is checked against the symbols defined so far, so definitions must precede
        // their use. The feature is kept even with a bad index, which is why the drawing code
        // checks it again.
        if (feature.symbol < 0 || feature.symbol >= static_cast<int32_t>(file.symbols.size())) {
            problem("symbol index outside the table: " + line);
        }
        file.features.push_back(feature);
    }

    void End() {
        if (inSurface_) {
            problems_.push_back(label_ + ": a surface without SE");
        }
    }

private:
    // OB opens a contour with its first point, OS adds points, OE checks the finished ring and SE
    // ends the surface. OS or OE without an open contour falls through to the last problem.
    template <typename Problem>
    void Contour(const std::vector<std::string>& words, FeatureFile& file, Problem& problem) {
        Surface& surface = file.features.back().surface;
        const std::string& record = words[0];
        if (record == "SE") {
            inSurface_ = false;
            if (inContour_) {
                problem("a contour without OE");
            }
            // Drawing fills the contours in order, so a hole that came first would be painted over
            // by its island.
            if (surface.contours.empty() || !surface.contours.front().island) {
                problem("a surface that does not start with an island");
            }
            return;
        }
        if (record == "OB") {
            Point p;
            if (words.size() < 4 || !ReadPoint(words, 1, p) || (words[3] != "I" && words[3] != "H")) {
                problem("bad contour start");
                return;
            }
            surface.contours.push_back(odbtest::Contour{words[3] == "I", {p}});
            inContour_ = true;
            return;
        }
        if (record == "OS" && inContour_) {
            Point p;
            if (!ReadPoint(words, 1, p)) {
                problem("bad contour point");
                return;
            }
            surface.contours.back().points.push_back(p);
            return;
        }
        if (record == "OE" && inContour_) {
            inContour_ = false;
            const odbtest::Contour& contour = surface.contours.back();
            // A closed triangle already takes four points, A B C A. The direction is tested only
            // on a closed ring, since SignedArea relies on the repeated point; an island with zero
            // area is reported as not clockwise.
            if (contour.points.size() < 4 || contour.points.front() != contour.points.back()) {
                problem("a contour that does not close");
            } else if ((SignedArea(contour.points) < 0) != contour.island) {
                problem(contour.island ? "an island that is not clockwise"
                                       : "a hole that is not counter-clockwise");
            }
            return;
        }
        problem("unexpected record in a surface: " + record);
    }

    std::string label_;
    std::vector<std::string>& problems_;
    bool inSurface_ = false;
    bool inContour_ = false;
};

// A "NAME {" line starts a block, key=value lines fill the row, and "}" stores it if the block was
// a LAYER. Of a STEP only its presence is kept.
void ReadMatrix(const std::string& path, Job& job) {
    bool found = false;
    const std::vector<std::string> lines = ReadLines(path, &found);
    if (!found) {
        job.problems.push_back("no matrix");
        return;
    }
    std::string block;
    MatrixRow row;
    for (const std::string& raw : lines) {
        const std::vector<std::string> words = Split(raw);
        if (words.empty()) {
            continue;
        }
        if (words.size() == 2 && words[1] == "{") {
            block = words[0];
            // A fresh row keeps values of the previous block from showing through where this one
            // lacks a key.
            row = MatrixRow();
            continue;
        }
        if (words[0] == "}") {
            if (block == "STEP") {
                job.hasStep = true;
            } else if (block == "LAYER") {
                // Rows count from 1 without gaps, so the third LAYER block must have ROW=3. A row
                // out of order is reported and still stored, so its layer gets read.
                if (row.row != static_cast<int32_t>(job.matrix.size()) + 1) {
                    job.problems.push_back("matrix rows out of order at " + row.name);
                }
                job.matrix.push_back(row);
            }
            block.clear();
            continue;
        }
        // The first word is the line without its indentation; a value therefore ends at its first
        // blank.
        const std::string line = words[0];
        const size_t equals = line.find('=');
        if (equals == std::string::npos || block.empty()) {
            job.problems.push_back("matrix line outside a block: " + raw);
            continue;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        // Keys other than those listed here are passed over without a problem.
        if (key == "ROW") {
            Integer(value, row.row);
        } else if (key == "CONTEXT") {
            row.context = value;
        } else if (key == "TYPE") {
            row.type = value;
        } else if (key == "NAME") {
            row.name = value;
        } else if (key == "POLARITY") {
            row.polarity = value;
        } else if (key == "START_NAME") {
            row.startName = value;
        } else if (key == "END_NAME") {
            row.endName = value;
        }
    }
}

void ReadProfile(const std::string& path, Job& job) {
    bool found = false;
    const std::vector<std::string> lines = ReadLines(path, &found);
    if (!found) {
        job.problems.push_back("no profile");
        return;
    }
    FeatureFile file;
    FeatureParser parser("profile", job.problems);
    for (size_t i = 0; i < lines.size(); ++i) {
        parser.Line(lines[i], file, i + 1);
    }
    parser.End();
    // With anything but a single surface the job's profile stays empty, while problems found in
    // the lines themselves have already been noted.
    if (file.features.size() != 1 || file.features[0].kind != Feature::kSurface) {
        job.problems.push_back("the profile is not one surface");
        return;
    }
    job.profile = file.features[0].surface;
}

void ReadNetlist(const std::string& path, Job& job) {
    bool found = false;
    const std::vector<std::string> lines = ReadLines(path, &found);
    if (!found) {
        job.problems.push_back("no netlist");
        return;
    }
    if (lines.empty() || lines[0] != "H optimize n") {
        job.problems.push_back("the netlist has no header");
    }
    // The first line is skipped whether or not it was the right header.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '$') {
            // In "$12 GND" the blank is at 3, so the two characters after "$" give the number 12
            // and the rest is the name. Blanks inside a name survive, as only the first one is
            // looked for.
            const size_t blank = line.find(' ');
            int32_t number = -1;
            if (blank == std::string::npos || !Integer(line.substr(1, blank - 1), number)) {
                job.problems.push_back("bad net line: " + line);
                continue;
            }
            const std::string name = line.substr(blank + 1);
            // This entry stands for points without a net, so its number is kept apart from the
            // real nets.
            if (name == "$NONE$") {
                job.netlist.noneNumber = number;
            } else {
                job.netlist.nets.emplace_back(number, name);
            }
            continue;
        }
        // Four fields, then five one-character marks, each followed by a blank.
        const std::vector<std::string> words = Split(line);
        // The marks are found by position, not by word, because Split would swallow a mark that is
        // itself a blank. Stepping from blank to blank means the four fields must be one blank
        // apart.
        size_t at = 0;
        for (int32_t field = 0; field < 4 && at != std::string::npos; ++field) {
            at = line.find(' ', at);
            at = at == std::string::npos ? at : at + 1;
        }
        NetPoint point;
        // The five marks sit at offsets 0, 2, 4, 6 and 8 from the first, and the last one's blank
        // at 9, so ten characters must follow.
        if (words.size() < 5 || at == std::string::npos || line.size() < at + 10 ||
            !Integer(words[0], point.net) || !ReadPoint(words, 2, point.at)) {
            job.problems.push_back("bad netlist point: " + line);
            continue;
        }
        point.radius = words[1];
        point.side = line[at];
        point.end = line[at + 2];
        point.exposure = line[at + 4];
        point.via = line[at + 6];
        point.test = line[at + 8];
        job.netlist.points.push_back(point);
    }
}

void ReadFont(const std::string& path, Job& job) {
    bool found = false;
    job.fontLines = ReadLines(path, &found);
    if (!found) {
        job.problems.push_back("no standard font");
        return;
    }
    for (const std::string& line : job.fontLines) {
        // Only characters and strokes are counted; the blank in the prefix keeps longer words from
        // matching.
        job.fontCharacters += line.rfind("CHAR ", 0) == 0 ? 1 : 0;
        job.fontStrokes += line.rfind("LINE ", 0) == 0 ? 1 : 0;
    }
}

// The symbols of a features file that are not standard ones must come with the job.
void ReadUserSymbols(const std::string& folder, const FeatureFile& file, const std::string& label,
                     Job& job) {
    for (const std::string& name : file.symbols) {
        // A symbol shared by several layers is read once, for the first of them.
        if (IsStandardSymbol(name) || job.userSymbols.count(name) != 0) {
            continue;
        }
        const std::string path = folder + "/symbols/" + name + "/features";
        bool found = false;
        // Looking for the file first lets the problem name the layer that uses the symbol. A
        // missing symbol is not stored, so each layer that uses it reports it again.
        ReadLines(path, &found);
        if (!found) {
            job.problems.push_back(label + ": user symbol " + name + " has no features file");
            continue;
        }
        job.userSymbols[name] = ReadFeatureFile(path, "symbol " + name, job.problems);
    }
}

}  // namespace

std::vector<std::string> ReadLines(const std::string& path, bool* found) {
    // Binary mode and the removal of a trailing carriage return give the same lines for both kinds
    // of line ending. A missing file gives no lines, and only the found flag tells it from an
    // empty one.
    std::ifstream in(path, std::ios::binary);
    if (found != nullptr) {
        *found = static_cast<bool>(in);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool IsStandardSymbol(const std::string& name) {
    static const std::regex kStandard(
        "(r|s)[0-9.]+|(rect|oval|el|di)[0-9.]+x[0-9.]+(x[rc][0-9.]+)?|"
        "(thr|ths)[0-9.]+x[0-9.]+x[0-9]+x[0-9]+x[0-9.]+|donut_(r|s)[0-9.]+x[0-9.]+");
    // The whole name must match: "r10" and "rect30x60xr5" are standard, but "r10a" is not and has
    // to come with the job.
    return std::regex_match(name, kStandard);
}

FeatureFile ReadFeatureFile(const std::string& path, const std::string& label,
                            std::vector<std::string>& problems) {
    FeatureFile file;
    bool found = false;
    file.lines = ReadLines(path, &found);
    if (!found) {
        problems.push_back(label + ": no features file");
        return file;
    }
    FeatureParser parser(label, problems);
    for (size_t i = 0; i < file.lines.size(); ++i) {
        // Problems give line numbers counted from 1.
        parser.Line(file.lines[i], file, i + 1);
    }
    parser.End();
    return file;
}

Job ReadJob(const std::string& folder) {
    Job job;
    ReadFont(folder + "/fonts/standard", job);
    ReadMatrix(folder + "/matrix/matrix", job);
    // No found flag is passed, so a missing step header adds no problem and just leaves the list
    // empty.
    job.stepHeader = ReadLines(folder + "/steps/pcbdata/stephdr");
    ReadProfile(folder + "/steps/pcbdata/profile", job);
    ReadNetlist(folder + "/steps/pcbdata/netlists/cadnet/netlist", job);
    // The matrix has to be read before this loop, as its rows name the layer folders. Layers are
    // stored by name, so a repeated name replaces the earlier entry.
    for (const MatrixRow& row : job.matrix) {
        const std::string label = "layer " + row.name;
        job.layers[row.name] = ReadFeatureFile(
            folder + "/steps/pcbdata/layers/" + row.name + "/features", label, job.problems);
        ReadUserSymbols(folder, job.layers[row.name], label, job);
    }
    return job;
}

// --- drawing ---

namespace {

// Declared ahead because DrawPad and DrawFeatures call each other when a pad is a user symbol.
void DrawFeatures(const Job& job, const FeatureFile& file, const Point& offset, APort& port,
                  plat::Colour colour, plat::Colour background, int32_t depth);

int32_t StrokeWidth(const FeatureFile& file, int32_t symbol) {
    if (symbol < 0 || symbol >= static_cast<int32_t>(file.symbols.size())) {
        return 0;
    }
    const std::string& name = file.symbols[static_cast<size_t>(symbol)];
    // The first letter is dropped and the first size taken: "r10" gives 10 mils, or 25400 units. A
    // bad index or a name without a size gives 0.
    const std::vector<double> sizes = Sizes(name.substr(1));
    return sizes.empty() ? 0 : Mils(sizes[0]);
}

void DrawPad(const Job& job, const std::string& name, const Point& at, APort& port,
             plat::Colour colour, plat::Colour background, int32_t depth) {
    port.SelectPen(APort::kPenSolid, 0, colour);
    port.SelectBrush(colour, false);
    auto box = [&](double w, double h) {
        // Each half is rounded down on its own, so the box stays centred on the pad even if the
        // size is an odd number of units.
        return GenRect(at.x - Mils(w) / 2, at.y - Mils(h) / 2, at.x + Mils(w) / 2,
                       at.y + Mils(h) / 2);
    };
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (!IsStandardSymbol(name)) {
        const auto found = job.userSymbols.find(name);
        // Depth is 0 for the layer's own pads, so user symbols may nest two deep. The limit also
        // stops a symbol that refers to itself.
        if (found != job.userSymbols.end() && depth < 2) {
            DrawFeatures(job, found->second, at, port, colour, background, depth + 1);
        }
        return;
    }
    std::vector<double> sizes;
    // Longer prefixes must be tested before the single letters, or "rect30x60" would be taken for
    // a round "r" pad.
    if (starts("rect")) {
        sizes = Sizes(name.substr(4));
        // A third size means a worked corner; rounded and chamfered ones are drawn alike.
        if (sizes.size() >= 3) {
            port.FillRoundRect(box(sizes[0], sizes[1]), 4);
        } else if (sizes.size() == 2) {
            port.FillRect(box(sizes[0], sizes[1]));
        }
    } else if (starts("oval")) {
        sizes = Sizes(name.substr(4));
        if (sizes.size() >= 2) {
            port.FillRoundRect(box(sizes[0], sizes[1]), 2);
        }
    } else if (starts("el")) {
        sizes = Sizes(name.substr(2));
        if (sizes.size() >= 2) {
            port.FillEllipse(AppEllps(at.x, at.y, Mils(sizes[0]) / 2, Mils(sizes[1]) / 2));
        }
    } else if (starts("thr") || starts("ths") || starts("donut")) {
        sizes = Sizes(name.substr(name.find_first_of("0123456789")));
        if (sizes.size() >= 2) {
            // A full disc in the layer colour, then a smaller one in the background colour, leaves
            // a ring. The inner disc also covers whatever was drawn there before.
            port.FillEllipse(AppEllps(at.x, at.y, Mils(sizes[0]) / 2, Mils(sizes[0]) / 2));
            port.SelectPen(APort::kPenSolid, 0, background);
            port.SelectBrush(background, false);
            port.FillEllipse(AppEllps(at.x, at.y, Mils(sizes[1]) / 2, Mils(sizes[1]) / 2));
        }
    } else if (starts("s")) {
        sizes = Sizes(name.substr(1));
        if (!sizes.empty()) {
            port.FillRect(box(sizes[0], sizes[0]));
        }
    } else if (starts("r")) {
        sizes = Sizes(name.substr(1));
        if (!sizes.empty()) {
            port.FillEllipse(AppEllps(at.x, at.y, Mils(sizes[0]) / 2, Mils(sizes[0]) / 2));
        }
    }
}

void DrawFeatures(const Job& job, const FeatureFile& file, const Point& offset, APort& port,
                  plat::Colour colour, plat::Colour background, int32_t depth) {
    auto moved = [&](const Point& p) { return Point(p.x + offset.x, p.y + offset.y); };
    for (const Feature& feature : file.features) {
        switch (feature.kind) {
            case Feature::kLine:
                // A width of at least 1 keeps lines visible whose symbol has no usable size.
                port.DrawClippedWideLine(moved(feature.a), moved(feature.b),
                                         std::max(1, StrokeWidth(file, feature.symbol)), colour, 0);
                break;
            case Feature::kArc: {
                // A clockwise arc from a to b is the same curve as a counter-clockwise one from b
                // to a, so swapping the ends lets both kinds be passed on in one direction.
                AppArc arc(moved(feature.centre), moved(feature.clockwise ? feature.b : feature.a),
                           moved(feature.clockwise ? feature.a : feature.b));
                port.DrawArcPen(arc, std::max(1, StrokeWidth(file, feature.symbol)), colour);
                break;
            }
            case Feature::kPad:
                if (feature.symbol >= 0 && feature.symbol < static_cast<int32_t>(file.symbols.size())) {
                    DrawPad(job, file.symbols[static_cast<size_t>(feature.symbol)],
                            moved(feature.a), port, colour, background, depth);
                }
                break;
            case Feature::kSurface:
                for (const Contour& contour : feature.surface.contours) {
                    std::vector<AppPoint> points;
                    for (const Point& p : contour.points) {
                        points.push_back(moved(p));
                    }
                    // Holes are painted in the background colour over their island, which is why
                    // the contours must be filled in file order.
                    const plat::Colour fill = contour.island ? colour : background;
                    port.SelectPen(APort::kPenSolid, 0, fill);
                    port.SelectBrush(fill, false);
                    port.FillPolygon(AppPoly(points));
                }
                break;
        }
    }
}

}  // namespace

// Features are painted in file order, later ones on top. The background should be the colour the
// port already shows, or holes and ring centres will stand out as patches.
void DrawLayer(const Job& job, const FeatureFile& layer, APort& port, plat::Colour colour,
               plat::Colour background) {
    DrawFeatures(job, layer, Point(), port, colour, background, 0);
}

}  // namespace odbtest
