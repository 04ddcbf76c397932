// The seeded model of generated DXF drawings and the board objects they convert to.
//
// Coordinates lie on a grid of 1/64 inch, which single precision holds exactly, so each
// converted coordinate is its value in inches times 2,540,000 rounded half away from zero;
// radii on one of 1/32 inch, whole units.
// Inserts turn by quarter turns and scale by 1 or 2, which the board's transforms keep exact.
#include "bench/generators/DxfModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Layer.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "gen/GenMath.h"

namespace dxfgen {
namespace {

// One mil in board units: 0.001 inch times 2,540,000. It is the width expected of a line or arc
// whose entity gives none.
constexpr int32_t kMil = 2540;
// One step is 39,687.5 units and becomes 39,688, so converted steps don't add up: two of them make
// 79,376, while 1/32 inch is 79,375. Sums are therefore formed in inches and converted once.
constexpr double kGrid = 1.0 / 64.0;
// Arcs keep their radius as the distance of their points: radii of whole units.
constexpr double kRadiusGrid = 1.0 / 32.0;

// The drawing's layers and the board layers they map to by name (others: Top Silk).
constexpr const char* kTop = "Top";
constexpr const char* kBottom = "Bottom";
constexpr const char* kSilk = "Top Silk";
constexpr const char* kAssy = "Top Assy";
constexpr const char* kDrawing = "DRAWING";

// Names without a case of their own, such as "0" and DRAWING, fall through to Top Silk.
// MapLayersByName has to resolve the drawing's layers the same way, or the expected layer numbers
// won't match.
int32_t BoardLayer(const std::string& dxfLayer) {
    if (dxfLayer == kTop) {
        return PcbLayerMgr::kTop;
    }
    if (dxfLayer == kBottom) {
        return PcbLayerMgr::kBottom;
    }
    if (dxfLayer == kAssy) {
        return PcbLayerMgr::kTopAssy;
    }
    return PcbLayerMgr::kTopSilk;
}

// Text styles: name, font file, the one height its texts use.
struct StyleSpec {
    const char* name;
    const char* font;
    double height;
};
constexpr StyleSpec kSimplex = {"SIMPLEX", "romans.shx", 0.1};
constexpr StyleSpec kSans = {"SANS", "arial.ttf", 0.0625};
constexpr StyleSpec kNotes = {"NOTES", "romans.shx", 0.125};

// The block names serve twice: as names in the file and as style or type names in the expected
// descriptions. The order of kPatternBlocks is also the order of the rows in kPadSteps.
constexpr const char* kPadBlock = "PAD60";
constexpr const char* kShapeBlock = "SHAPE";
constexpr const char* kMarkBlock = "MARK";
constexpr const char* kPatternBlocks[] = {"DIP4", "SIP4", "QUAD4"};
// The pad positions of each pattern block, in grid steps.
constexpr int32_t kPadSteps[3][4][2] = {{{0, 0}, {8, 0}, {8, 16}, {0, 16}},
                                        {{0, 0}, {8, 0}, {16, 0}, {24, 0}},
                                        {{0, 0}, {8, 8}, {16, 0}, {8, -8}}};

// The passage through float changes nothing for grid values, but it does for radii such as 0.03,
// which single precision holds only nearly; rounding still brings that one to 76,200. An int32_t
// holds about 845 inches, far beyond the largest square of 40.
int32_t Units(double inches) {
    return static_cast<int32_t>(RoundHalfAway(static_cast<double>(static_cast<float>(inches)) * 2540000.0));
}

// Nothing is substituted into the format: it is a prefix, and each value follows it after a space.
// "L" with 1 and 2 gives "L 1 2", and an empty prefix gives " 1 2", which is how points are
// appended to a longer description.
std::string Format(const char* format, std::initializer_list<int64_t> values) {
    std::string out = format;
    for (int64_t v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// How an insert places its block's objects: scale about the origin, move to the point, turn
// about it by quarter turns. A chain applies the innermost first.
struct Placement {
    int32_t scale = 1;
    AppPoint at;
    int32_t quarters = 0;
};
using Chain = std::vector<Placement>;

// Each placement scales, then turns, then moves. A quarter turn counterclockwise takes (x, y) to
// (-y, x), so (635000, 0) at scale 2 with one quarter and a move by (1000, 2000) becomes (1270000,
// 0), (0, 1270000) and finally (1000, 1272000). The work is done in 64 bits and narrowed only
// after the move.
AppPoint Apply(const Chain& chain, AppPoint p) {
    for (const Placement& place : chain) {
        int64_t x = int64_t{p.x} * place.scale;
        int64_t y = int64_t{p.y} * place.scale;
        for (int32_t q = 0; q < place.quarters; ++q) {
            const int64_t turned = -y;
            y = x;
            x = turned;
        }
        p = AppPoint(static_cast<int32_t>(x + place.at.x), static_cast<int32_t>(y + place.at.y));
    }
    return p;
}

// Angles are in tenths of a degree, and scale leaves them alone. The result stays within 0 to 3599
// for an angle that starts there: 1800 under three quarters is 4500, which wraps to 900.
int32_t TurnOf(const Chain& chain, int32_t tenths) {
    for (const Placement& place : chain) {
        tenths = (tenths + 900 * place.quarters) % 3600;
    }
    return tenths;
}

// A width grows with the scale of each placement and is held to at least one mil after each, so
// one mil under scale 2 becomes 5080.
int32_t WidthOf(const Chain& chain, int32_t width) {
    for (const Placement& place : chain) {
        width = std::max(width * place.scale, kMil);
    }
    return width;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // std::toupper is undefined for negative values other than EOF, so a char that may be
        // signed goes through unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The expected side and Describe both build their strings with these helpers, so a change of
// format reaches both at once, but it also changes the digests. The end points are kept in order:
// the same line drawn backwards is a different description.
std::string LineText(int32_t layer, AppPoint a, AppPoint b, int32_t width) {
    return Format("L", {layer, a.x, a.y, b.x, b.y, width});
}

// Angles are in tenths of a degree, counterclockwise from start to end. Equal angles stand for a
// full circle, as the circles' expectations use them.
std::string ArcText(int32_t layer, AppPoint c, int32_t radius, int32_t start, int32_t end,
                    int32_t width) {
    return Format("A", {layer, c.x, c.y, radius, start, end, width});
}

// An arc keeps its radius as the distance of its start point, which lies on the unit grid.
int32_t StoredRadius(int32_t radius, int32_t start) {
    // Only the start point matters here, so the start angle is passed as the end too. Rounding
    // that point to the grid can shift the distance a little from the radius asked for.
    return AppArc(AppPoint(0, 0), radius, start, start).GetRadius();
}

// The vertex count, the order and the first vertex all go into the string, so the same outline
// begun at another corner doesn't match.
std::string PolygonText(int32_t layer, const std::vector<AppPoint>& points) {
    std::string out = Format("P", {layer, static_cast<int64_t>(points.size())});
    for (const AppPoint& p : points) {
        out += Format("", {p.x, p.y});
    }
    return out;
}

// The anchor of a text is given where it is the point the text was placed at: justified at
// the left of its baseline; otherwise it follows the box that the font makes.
std::string TextText(int32_t layer, int32_t rotation, bool mirrored, int32_t justification,
                     const std::string& style, const std::string& text, AppPoint anchor) {
    const std::string at = justification == 0 ? Format(" @", {anchor.x, anchor.y}) : std::string();
    return Format("T", {layer, rotation, mirrored ? 1 : 0, justification}) + at + " " + style + "|" + text;
}

std::string AttrText(int32_t layer, int32_t rotation, int32_t justification,
                     const std::string& style, const std::string& name, const std::string& value,
                     AppPoint anchor) {
    const std::string at = justification == 0 ? Format(" @", {anchor.x, anchor.y}) : std::string();
    // The zero stands where a text has its mirrored flag. The name is put in upper case, so names
    // differing only in case compare equal, while the value is compared as it is.
    return Format("a", {layer, rotation, 0, justification}) + at + " " + style + "|" + Upper(name) + "=" + value;
}

// The head tells a free pad, "D", from a pad that belongs to a pattern, "d".
std::string PadText(const char* head, const std::string& style, AppPoint at, int32_t rotation,
                    int32_t number) {
    return std::string(head) + " " + style + Format("", {at.x, at.y, rotation, number});
}

std::string PatternText(const std::string& type, const std::string& refDes, int32_t rotation,
                        std::vector<std::string> children) {
    // Sorting makes the description independent of the order in which a pattern holds its pads and
    // items. The list is taken by value, so the caller's copy keeps its order.
    std::sort(children.begin(), children.end());
    std::string out = "C " + type + "|" + refDes + Format("", {rotation}) + " {";
    for (const std::string& child : children) {
        out += child + ";";
    }
    return out + "}";
}

// Generates a drawing item by item, writing its entities and what they become.
class Generator {
public:
    // The options are kept by reference and must outlive the generator. The side of the square
    // grows with the root of the entity count: up to 256 entities it is 4 inches, 10,000 give 25,
    // and from 25,600 on it stays at 40.
    explicit Generator(const ModelOptions& options)
        : options_(options), writer_(options.version), random_(options.seed) {
        side_ = std::clamp(std::sqrt(static_cast<double>(options.entities)) * 0.25, 4.0, 40.0);
    }

    // The writer is driven in file order: tables, blocks, entities, end, and only then are the
    // bytes taken. The expected list is moved out at the end, so a generator serves for one run.
    GeneratedDrawing Run() {
        GeneratedDrawing drawing;
        drawing.layers = {"0", kTop, kBottom, kSilk, kAssy, kDrawing};
        drawing.padBlocks = {kPadBlock};
        drawing.patternBlocks.assign(std::begin(kPatternBlocks), std::end(kPatternBlocks));
        std::vector<std::string> blocks = {kMarkBlock, kShapeBlock, kPadBlock};
        blocks.insert(blocks.end(), std::begin(kPatternBlocks), std::end(kPatternBlocks));
        writer_.Begin(1, drawing.layers,
                      {{kSimplex.name, kSimplex.font}, {kSans.name, kSans.font}, {kNotes.name, kNotes.font}},
                      blocks);
        WriteBlocks();
        writer_.BeginEntities();
        // Counting from here leaves out whatever the writer counted while the blocks were written.
        const int64_t first = writer_.EntityCount();
        int32_t refDes = 0;
        // At least ten entities are written, however few are asked for. An item is finished once
        // begun, so the total can end above the target; drawing.entities holds the real number.
        while (writer_.EntityCount() - first < std::max<int64_t>(options_.entities, 10)) {
            AddItem(refDes);
        }
        drawing.entities = writer_.EntityCount() - first;
        writer_.End();
        drawing.bytes = writer_.Bytes();
        drawing.expected = std::move(expected_);
        return drawing;
    }

private:
    bool R2000() const { return writer_.IsR2000(); }
    // Both bounds are included. The drawing depends on the exact sequence of draws, so an added,
    // removed or reordered call changes everything after it for the same seed. The standard
    // doesn't fix the algorithm of this distribution, so another standard library may produce
    // another drawing.
    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random_);
    }
    // A point on the grid inside the square, a margin of two inches kept.
    double Coordinate() { return Uniform(128, static_cast<int32_t>(side_ * 64)) * kGrid; }

    // The geometry here is repeated by hand in ExpectShape, AddPadInsert and AddPatternInsert. A
    // change to a block needs the same change there.
    void WriteBlocks() {
        writer_.BeginBlock(kMarkBlock);
        writer_.Line(kAssy, 0, 0, 0.125, 0);
        writer_.EndBlock();

        writer_.BeginBlock(kShapeBlock);
        writer_.Line(kAssy, 0, 0, 0.5, 0);
        writer_.Arc(kAssy, 0.25, 0.25, 0.125, 0, 180);
        const std::vector<FileVertex> square = {{0, 0}, {0.25, 0}, {0.25, 0.25}, {0, 0.25}};
        if (R2000()) {
            writer_.LwPolyline(kTop, true, 0, square);
        } else {
            writer_.Polyline(kTop, true, 0, square);
        }
        // A block inserted within a block: its mark reaches the board through two placements, this
        // one and that of the shape. MARK is written before the block that uses it.
        writer_.Insert("0", kMarkBlock, 0.5, 0.5, 1, 1, 0, false);
        writer_.EndBlock();

        writer_.BeginBlock(kPadBlock);
        writer_.Circle(kTop, 0, 0, 0.03);
        writer_.Circle(kTop, 0, 0, 0.015);
        writer_.EndBlock();

        // The bound must match the rows of kPadSteps and the entries of kPatternBlocks. The order
        // of the pad inserts matters too, as the expected pads are numbered along it.
        for (int32_t b = 0; b < 3; ++b) {
            writer_.BeginBlock(kPatternBlocks[b]);
            for (const auto& step : kPadSteps[b]) {
                writer_.Insert("0", kPadBlock, step[0] * kGrid, step[1] * kGrid, 1, 1, 0, false);
            }
            TextFields name;
            name.layer = kSilk;
            name.y = 0.5;
            name.height = kSimplex.height;
            name.text = kPatternBlocks[b];
            name.style = kSimplex.name;
            writer_.Text(name);
            writer_.Line(kAssy, -0.0625, -0.0625, 0.5, -0.0625);
            writer_.EndBlock();
        }
    }

    // What the shape block gives under the chain that places it.
    void ExpectShape(const Chain& chain) {
        expected_.push_back(LineText(PcbLayerMgr::kTopAssy, Apply(chain, {0, 0}),
                                     Apply(chain, {Units(0.5), 0}), WidthOf(chain, kMil)));
        // The turned start angle lies on an axis, where the start point is exact, so the scaled
        // radius needs no StoredRadius.
        expected_.push_back(ArcText(PcbLayerMgr::kTopAssy, Apply(chain, {Units(0.25), Units(0.25)}),
                                    Units(0.125) * ScaleOf(chain), TurnOf(chain, 0), TurnOf(chain, 1800),
                                    WidthOf(chain, kMil)));
        std::vector<AppPoint> square;
        for (const AppPoint p : {AppPoint(0, 0), AppPoint(Units(0.25), 0), AppPoint(Units(0.25), Units(0.25)),
                                 AppPoint(0, Units(0.25))}) {
            square.push_back(Apply(chain, p));
        }
        expected_.push_back(PolygonText(PcbLayerMgr::kTop, square));
        // The mark's own placement comes first because Apply begins with the innermost. Under
        // scale 2 and one quarter, the mark's origin goes to (1270000, 1270000), then (2540000,
        // 2540000), then (-2540000, 2540000), and last moves by the insert's point.
        Chain mark = {{1, AppPoint(Units(0.5), Units(0.5)), 0}};
        mark.insert(mark.end(), chain.begin(), chain.end());
        expected_.push_back(LineText(PcbLayerMgr::kTopAssy, Apply(mark, {0, 0}),
                                     Apply(mark, {Units(0.125), 0}), WidthOf(mark, kMil)));
    }

    static int32_t ScaleOf(const Chain& chain) {
        int32_t scale = 1;
        for (const Placement& place : chain) {
            scale *= place.scale;
        }
        return scale;
    }

    // The pick is a percentage and each test takes the share above the one before, so lines get 22
    // and arcs 10. Kind and point are drawn in separate statements before the branch, which fixes
    // their order.
    void AddItem(int32_t& refDes) {
        const int32_t pick = Uniform(0, 99);
        const double x = Coordinate();
        const double y = Coordinate();
        if (pick < 22) {
            AddLine(x, y);
        } else if (pick < 32) {
            AddArc(x, y);
        } else if (pick < 36) {
            const double r = Uniform(1, 8) * kRadiusGrid;
            writer_.Circle(kDrawing, x, y, r);
            expected_.push_back(ArcText(PcbLayerMgr::kTopSilk, {Units(x), Units(y)}, Units(r), 0, 0, kMil));
        } else if (pick < 46) {
            AddOpenPolyline(x, y);
        } else if (pick < 50) {
            AddBulgePolyline(x, y);
        } else if (pick < 58) {
            AddClosedPolyline(x, y);
        } else if (pick < 62) {
            // Where the version test of the next branch fails, its share passes to the one after:
            // without R2000, text gets picks 62 to 75 and shape inserts 76 to 87.
            AddSolid(x, y);
        } else if (pick < 66 && R2000()) {
            AddEllipse(x, y);
        } else if (pick < 76) {
            AddText(x, y);
        } else if (pick < 80 && R2000()) {
            AddMText(x, y);
        } else if (pick < 88) {
            AddShapeInsert(x, y);
        } else if (pick < 93) {
            AddPadInsert(x, y);
        } else {
            AddPatternInsert(x, y, ++refDes);
        }
    }

    void AddLine(double x, double y) {
        // The end lies at least one step to the right, so no line has zero length.
        const double x2 = x + Uniform(1, 32) * kGrid;
        const double y2 = y + Uniform(-16, 16) * kGrid;
        static constexpr int32_t kWeights[] = {-1, 25, 50};
        // The older format gets no weight and also makes no draw here, so the same seed gives
        // different drawings for the two versions from this point on.
        const int32_t weight = R2000() ? kWeights[Uniform(0, 2)] : -1;
        // The choice yields a plain character pointer, so the reference binds to a temporary
        // string, which then lives until the end of the function.
        const std::string& layer = Uniform(0, 1) == 0 ? kTop : kBottom;
        writer_.Line(layer, x, y, x2, y2, weight);
        // A lineweight of n hundredths of a millimetre is n thousand units.
        expected_.push_back(LineText(BoardLayer(layer), {Units(x), Units(y)}, {Units(x2), Units(y2)},
                                     weight > 0 ? weight * 1000 : kMil));
    }

    void AddArc(double x, double y) {
        const double r = Uniform(2, 16) * kRadiusGrid;
        const int32_t start = Uniform(0, 359);
        // The sweep is 20 to 300 degrees, so the ends never coincide and the arc can't be taken
        // for a circle. It may pass zero: a start of 350 with a sweep of 20 ends at 10.
        const int32_t end = (start + Uniform(20, 300)) % 360;
        if (Uniform(0, 3) == 0) {
            // Mirrored: the drawing's x of the centre is the other way round.
            writer_.Arc(kSilk, -x, y, r, start, end, -1.0);
            // Reflection in the vertical axis takes an angle t to 180 degrees minus t. The second
            // branch adds a full turn to keep the result from going negative: 300 becomes 1500,
            // and 2700 stays 2700.
            const auto mirror = [](int32_t t) { return t <= 1800 ? 1800 - t : 5400 - t; };
            // A reflection reverses the direction, so the ends change places to keep the arc
            // counterclockwise: 30 to 90 degrees in the file is 90 to 150 on the board. The stored
            // radius has to follow the new start.
            expected_.push_back(ArcText(PcbLayerMgr::kTopSilk, {Units(x), Units(y)},
                                        StoredRadius(Units(r), mirror(end * 10)), mirror(end * 10),
                                        mirror(start * 10), kMil));
            return;
        }
        writer_.Arc(kSilk, x, y, r, start, end);
        expected_.push_back(ArcText(PcbLayerMgr::kTopSilk, {Units(x), Units(y)},
                                    StoredRadius(Units(r), start * 10), start * 10, end * 10, kMil));
    }

    void AddOpenPolyline(double x, double y) {
        std::vector<FileVertex> vertices = {{x, y}};
        const int32_t count = Uniform(2, 4);
        for (int32_t i = 1; i < count; ++i) {
            // The braces evaluate from left to right, so the x step is drawn before the y step.
            // The x step is at least one, so no segment is empty.
            vertices.push_back({vertices.back().x + Uniform(1, 16) * kGrid,
                                vertices.back().y + Uniform(-16, 16) * kGrid});
        }
        const bool wide = Uniform(0, 1) == 0;
        // Without a width each segment is 0.001 inch, a mil.
        const int32_t width = wide ? Units(kGrid) : kMil;
        if (R2000()) {
            writer_.LwPolyline(kTop, false, wide ? kGrid : 0.0, vertices);
        } else {
            writer_.Polyline(kTop, false, wide ? kGrid : 0.0, vertices);
        }
        // The polyline is expected as separate lines, one per pair of neighbours. Each vertex is
        // converted from its own value in inches, so adjoining lines share the very same point.
        for (size_t i = 0; i + 1 < vertices.size(); ++i) {
            expected_.push_back(LineText(PcbLayerMgr::kTop, {Units(vertices[i].x), Units(vertices[i].y)},
                                         {Units(vertices[i + 1].x), Units(vertices[i + 1].y)}, width));
        }
    }

    // A half circle below a horizontal chord, then a line on: bulge 1.
    void AddBulgePolyline(double x, double y) {
        const double d = Uniform(1, 8) * kRadiusGrid;
        std::vector<FileVertex> vertices = {{x, y, 1.0}, {x + 2 * d, y}, {x + 2 * d, y + d}};
        if (R2000()) {
            writer_.LwPolyline(kSilk, false, 0.0, vertices);
        } else {
            writer_.Polyline(kSilk, false, 0.0, vertices);
        }
        // A positive bulge runs counterclockwise from its vertex to the next. Leaving the left end
        // of the chord, the arc starts at 1800, passes the bottom at 2700 and arrives at the right
        // end at 0.
        expected_.push_back(ArcText(PcbLayerMgr::kTopSilk, {Units(x + d), Units(y)}, Units(d), 1800, 0, kMil));
        expected_.push_back(LineText(PcbLayerMgr::kTopSilk, {Units(x + 2 * d), Units(y)},
                                     {Units(x + 2 * d), Units(y + d)}, kMil));
    }

    void AddClosedPolyline(double x, double y) {
        const double w = Uniform(2, 16) * kGrid;
        const double h = Uniform(2, 16) * kGrid;
        std::vector<FileVertex> vertices = {{x, y}, {x + w, y}, {x + w, y + h}};
        if (Uniform(0, 1) == 0) {
            vertices.push_back({x, y + h});
        }
        // The corners are converted before a repeated vertex may be added below, so the expected
        // polygon has three or four points either way.
        std::vector<AppPoint> corners;
        for (const FileVertex& v : vertices) {
            corners.push_back({Units(v.x), Units(v.y)});
        }
        // A last vertex repeating the first is left out.
        if (Uniform(0, 2) == 0) {
            vertices.push_back(vertices.front());
        }
        // R2000 drawings use both forms of polyline, older ones only the heavy form, without a
        // draw.
        const bool lw = R2000() && Uniform(0, 1) == 0;
        if (lw) {
            writer_.LwPolyline(kTop, true, 0.0, vertices);
        } else {
            // The heavy form's vertices carry widths, which a polygon does not use.
            for (FileVertex& v : vertices) {
                v.startWidth = v.endWidth = kGrid;
            }
            writer_.Polyline(kTop, true, 0.0, vertices);
        }
        expected_.push_back(PolygonText(PcbLayerMgr::kTop, corners));
    }

    void AddSolid(double x, double y) {
        const double w = Uniform(2, 16) * kGrid;
        const double h = Uniform(2, 16) * kGrid;
        const bool triangle = Uniform(0, 1) == 0;
        // A solid lists its corners in zigzag order: the last two are swapped against a walk
        // around the outline. The expected polygon therefore takes the fourth corner before the
        // third. For a triangle the fourth corner repeats the third, and only three points remain.
        const double corners[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {triangle ? x : x + w, y + h}};
        writer_.Solid(kBottom, corners);
        std::vector<AppPoint> outline = {{Units(x), Units(y)}, {Units(x + w), Units(y)},
                                         {Units(corners[3][0]), Units(y + h)}};
        if (!triangle) {
            outline.push_back({Units(x), Units(y + h)});
        }
        expected_.push_back(PolygonText(PcbLayerMgr::kBottom, outline));
    }

    void AddEllipse(double x, double y) {
        const double a = Uniform(1, 4) * 0.125;
        const bool alongX = Uniform(0, 1) == 0;
        writer_.Ellipse(kAssy, x, y, alongX ? a : 0.0, alongX ? 0.0 : a, 0.5);
        // The file gives the half axis as a vector from the centre and the other as a ratio of
        // 0.5. For a of 0.125 the half axes are 317,500 and 158,750 units.
        const int32_t major = Units(2 * a) / 2;
        const int32_t minor = Units(a) / 2;
        AppPoly outline;
        // The expected points come from AppPoly's own approximation, so they change along with
        // MakeEllipse. Duplicates are removed before the points are read, since their number is
        // part of the description.
        outline.MakeEllipse({Units(x), Units(y)}, alongX ? major : minor, alongX ? minor : major, 0, 0);
        outline.RemoveDuplicateVertices();
        std::vector<AppPoint> points;
        outline.GetPoints(points);
        expected_.push_back(PolygonText(PcbLayerMgr::kTopAssy, points));
    }

    void AddText(double x, double y) {
        struct Justification {
            int32_t h;
            int32_t v;
            int32_t code;
        };
        // Each entry pairs the file's horizontal and vertical alignment with the board's code: 0
        // to 2 for baseline or bottom, 4 to 6 for the middle, 8 to 10 for the top, from left to
        // right. The last entry, middle alignment, shares code 5 with centre and middle. The
        // bounds of the draws below must follow the lengths of these tables.
        static constexpr Justification kPairs[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {0, 2, 4}, {1, 2, 5},
                                                   {2, 2, 6}, {0, 3, 8}, {1, 3, 9}, {2, 3, 10}, {4, 0, 5}};
        static constexpr int32_t kRotations[] = {0, 30, 90, 180, 270};
        const Justification& j = kPairs[Uniform(0, 9)];
        const int32_t rotation = kRotations[Uniform(0, 4)];
        // In the file 2 marks backward text and 4 upside-down text; 6 is both. Half of the texts
        // have neither.
        static constexpr int32_t kGenerations[] = {0, 0, 0, 2, 4, 6};
        const int32_t generation = kGenerations[Uniform(0, 5)];
        const StyleSpec& style = Uniform(0, 2) == 0 ? kSans : kSimplex;
        TextFields text;
        text.layer = kSilk;
        text.x = x;
        text.y = y;
        text.height = style.height;
        text.text = "T" + std::to_string(Uniform(0, 999));
        text.style = style.name;
        text.rotation = rotation;
        text.generation = generation;
        text.horizontal = j.h;
        text.vertical = j.v;
        writer_.Text(text);
        const int32_t v = rotation * 10;
        int32_t turned = v;
        bool mirrored = false;
        // Both flips together are a half turn, not a mirror image. For a rotation of 30 degrees, 6
        // gives 2100, 2 gives 1500 and 4 gives 3300. The added 3600 keeps the operand of the
        // remainder from going negative: for 270 degrees backward, 5400 minus 2700 gives 2700
        // rather than -900.
        if (generation == 6) {
            turned = (v + 1800) % 3600;
        } else if (generation == 2) {
            // A quarter turn, a flip and three quarters, then the rotation mirrored.
            turned = (1800 + 3600 - v) % 3600;
            mirrored = true;
        } else if (generation == 4) {
            turned = (3600 - v) % 3600;
            mirrored = true;
        }
        expected_.push_back(TextText(PcbLayerMgr::kTopSilk, turned, mirrored, j.code, style.name, text.text,
                                     {Units(x), Units(y)}));
    }

    void AddMText(double x, double y) {
        // The attachment counts from 1 at the top left, row by row, to 9 at the bottom right, and
        // so is reduced by one as an index. Only 7, the bottom left, maps to code 0 and has its
        // anchor compared.
        static constexpr int32_t kAttachment[] = {8, 9, 10, 4, 5, 6, 0, 1, 2};
        const int32_t attachment = Uniform(1, 9);
        const bool up = Uniform(0, 1) == 0;
        const std::string number = std::to_string(Uniform(0, 999));
        // Half of the notes begin with a font code, which must not show up in the converted text.
        // The paragraph code before "line two" must come out as a line break.
        const std::string codes = Uniform(0, 1) == 0 ? "\\fArial|b0|i0;" : "";
        // The last two arguments are the direction of the text: (0, 1) reads upwards and is
        // expected as 900, (1, 0) as 0.
        writer_.MText(kAssy, x, y, kNotes.height, codes + "NOTE " + number + "\\Pline two", kNotes.name,
                      attachment, up ? 0.0 : 1.0, up ? 1.0 : 0.0);
        expected_.push_back(TextText(PcbLayerMgr::kTopAssy, up ? 900 : 0, false, kAttachment[attachment - 1],
                                     kNotes.name, "NOTE " + number + "\nline two", {Units(x), Units(y)}));
    }

    void AddShapeInsert(double x, double y) {
        const int32_t scale = Uniform(1, 2);
        const int32_t quarters = Uniform(0, 3);
        writer_.Insert("0", kShapeBlock, x, y, scale, scale, quarters * 90.0, false);
        ExpectShape({{scale, AppPoint(Units(x), Units(y)), quarters}});
    }

    // A pad, and the pad block's own circles beside it.
    void AddPadInsert(double x, double y) {
        // One insert is expected as three objects: a free pad numbered 0 and two full circles,
        // whose equal start and end angles turn along with the block.
        const int32_t quarters = Uniform(0, 3);
        writer_.Insert("0", kPadBlock, x, y, 1, 1, quarters * 90.0, false);
        const AppPoint at(Units(x), Units(y));
        expected_.push_back(PadText("D", kPadBlock, at, 900 * quarters, 0));
        for (double r : {0.03, 0.015}) {
            expected_.push_back(ArcText(PcbLayerMgr::kTop, at, Units(r), 900 * quarters, 900 * quarters, kMil));
        }
    }

    void AddPatternInsert(double x, double y, int32_t refDes) {
        const int32_t b = Uniform(0, 2);
        const int32_t quarters = Uniform(0, 3);
        const std::string name = "U" + std::to_string(refDes);
        // The attribute belongs to this insert: the last argument is true only here, and the
        // attribute and the sequence end must follow at once, before any other entity.
        writer_.Insert("0", kPatternBlocks[b], x, y, 1, 1, quarters * 90.0, true);
        TextFields attribute;
        attribute.layer = kSilk;
        attribute.x = x;
        // The attribute's position is in drawing coordinates, not the block's, so neither it nor
        // its rotation is turned with the pattern in the expectation below.
        attribute.y = y + 0.25;
        attribute.height = kSimplex.height;
        attribute.text = name;
        attribute.style = kSimplex.name;
        attribute.tag = "REFDES";
        writer_.Attrib(attribute);
        writer_.SeqEnd("0");
        const Chain chain = {{1, AppPoint(Units(x), Units(y)), quarters}};
        std::vector<std::string> children;
        int32_t number = 0;
        for (const auto& step : kPadSteps[b]) {
            // Pads are numbered from 1 in the order in which the block inserts them. Their circles
            // aren't expected here, unlike those of a pad inserted on its own.
            children.push_back(PadText("d", kPadBlock, Apply(chain, {Units(step[0] * kGrid), Units(step[1] * kGrid)}),
                                       900 * quarters, ++number));
        }
        children.push_back(TextText(PcbLayerMgr::kTopSilk, 900 * quarters, false, 0, kSimplex.name,
                                    kPatternBlocks[b], Apply(chain, {0, Units(0.5)})));
        children.push_back(LineText(PcbLayerMgr::kTopAssy, Apply(chain, {Units(-0.0625), Units(-0.0625)}),
                                    Apply(chain, {Units(0.5), Units(-0.0625)}), kMil));
        // The attribute's value appears twice: as the pattern's designator and as an attribute
        // object standing beside the pattern, not among its children.
        expected_.push_back(PatternText(kPatternBlocks[b], name, 900 * quarters, children));
        expected_.push_back(AttrText(PcbLayerMgr::kTopSilk, 0, 0, kSimplex.name, "REFDES", name,
                                     {Units(x), Units(y + 0.25)}));
    }

    const ModelOptions& options_;
    DxfWriter writer_;
    std::mt19937 random_;
    double side_ = 4.0;
    // Each Add method appends here what it has just written to the file, so the two must be
    // changed together.
    std::vector<std::string> expected_;
};

std::string Describe(const DrawObj& obj);

std::string StyleName(const MorvelText& text) {
    const TextStyle* style = text.GetTextStyle();
    return style != nullptr ? style->GetNameString() : std::string("?");
}

// The board object is put in the same form as the expectations. Each cast relies on GetKind
// agreeing with the object's real type.
std::string Describe(const DrawObj& obj) {
    const int32_t layer = obj.GetLayer();
    switch (obj.GetKind()) {
        case ObjKind::kLine: {
            const auto& line = static_cast<const Line&>(obj);
            return LineText(layer, line.StartPoint(), line.EndPoint(), line.GetWidth());
        }
        case ObjKind::kArc: {
            const auto& arc = static_cast<const MorvelArc&>(obj);
            AppPoint centre;
            int32_t radius = 0;
            int32_t start = 0;
            int32_t end = 0;
            int32_t width = 0;
            arc.GetArc(&centre, &radius, &start, &end, &width);
            return ArcText(layer, centre, radius, start, end, width);
        }
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly: {
            std::vector<AppPoint> points;
            static_cast<const VPolyObj&>(obj).GetPolygonRef().GetPoints(points);
            return PolygonText(layer, points);
        }
        case ObjKind::kText: {
            const auto& text = static_cast<const MorvelText&>(obj);
            return TextText(layer, text.GetRotation(), text.IsMirrored(), text.GetJustification(),
                            StyleName(text), text.GetTextString(), text.GetLocation());
        }
        case ObjKind::kAttr: {
            const auto& attr = static_cast<const Attr&>(obj);
            return AttrText(layer, attr.GetRotation(), attr.GetJustification(), StyleName(attr),
                            attr.GetName(), attr.GetValue(), attr.GetLocation());
        }
        case ObjKind::kPad: {
            const auto& pad = static_cast<const PadVia&>(obj);
            const PadViaStyle* style = pad.GetStyle();
            // A missing style is shown as "?", so it turns up as a difference instead of stopping
            // the comparison.
            return PadText(pad.ownerPattern != nullptr ? "d" : "D",
                           style != nullptr ? style->GetNameString() : "?", pad.location,
                           pad.rotation, pad.padNumber);
        }
        case ObjKind::kPattern: {
            const auto& pattern = static_cast<const Pattern&>(obj);
            std::vector<std::string> children;
            for (const PadVia* pad : pattern.Pads()) {
                // Pads and items are described by the same function, one level down. PatternText
                // then sorts them as it sorted the expected ones.
                children.push_back(Describe(*pad));
            }
            for (const DrawObj* item : pattern.Items()) {
                children.push_back(Describe(*item));
            }
            return PatternText(pattern.GetCompTypeAttr().value_or(""), pattern.GetRefDes().value_or(""),
                               pattern.GetRotation(), children);
        }
        default:
            // A kind the model doesn't produce still gets a description, so an unexpected object
            // shows up in the comparison instead of vanishing.
            return Format("?", {obj.GetKind(), layer});
    }
}

}  // namespace

uint64_t GeneratedDrawing::Digest() const {
    return DigestOf(expected);
}

GeneratedDrawing MakeDrawing(const ModelOptions& options) {
    return Generator(options).Run();
}

// The result keeps the order of the objects, so a direct comparison with the expected list needs
// both sorted first. The pointers must not be null.
std::vector<std::string> Describe(const std::vector<DrawObj*>& objects) {
    std::vector<std::string> out;
    out.reserve(objects.size());
    for (const DrawObj* obj : objects) {
        out.push_back(Describe(*obj));
    }
    return out;
}

// The descriptions are sorted in a copy, so the digest doesn't depend on the order of objects,
// while a duplicate still counts. Each byte is mixed in by xor and then multiplication, with
// unsigned arithmetic wrapping as defined.
uint64_t DigestOf(std::vector<std::string> descriptions) {
    std::sort(descriptions.begin(), descriptions.end());
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& d : descriptions) {
        for (const char c : d) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // The line break marks where a description ends, so "ab" and "c" are hashed differently
        // from "a" and "bc".
        hash = (hash ^ '\n') * 1099511628211ull;
    }
    return hash;
}

void MapLayersByName(PcbDxfInMgr& mgr, const std::vector<std::string>& dxfLayers,
                     PcbLayerMgr& boardLayers) {
    for (const std::string& name : dxfLayers) {
        const PcbLayer* layer = boardLayers.FindByName(name);
        // An entry already there for the name is overwritten. A layer that isn't found, or has
        // number 0, goes to Top Silk, which is what BoardLayer expects of the remaining names.
        mgr.LayerMap()[name] = layer != nullptr && layer->GetNumber() != 0
                                   ? boardLayers.GetLayerName(layer->GetNumber())
                                   : std::string("Top Silk");
    }
}

}  // namespace dxfgen
