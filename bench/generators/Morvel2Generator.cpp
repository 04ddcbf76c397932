// The older text board model: statements drawn from a seeded generator, written as they are
// drawn, and followed through what the format says they make, so that the census of the
// opened board can be told beforehand.
#include "bench/generators/Morvel2Generator.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/generators/Morvel2Census.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/GenStr.h"

namespace morvel2gen {

// --- the writer ---

void Morvel2Writer::Put(const std::string& line) {
    out_ += line;
    out_ += '\n';
    // Only lines that pass through here count as statements. Comment and Blank append to out_
    // directly and leave the count alone, so Statements() can be compared with a target at any
    // moment.
    ++statements_;
}

void Morvel2Writer::Version() {
    Put("VERSION 1 3 A");
}

void Morvel2Writer::Board() {
    Put("BOARD 0 0 32000 32000 0 0");
}

namespace {

// Wraps the text in quotes and puts a backslash before each quote or backslash inside it, so a"b
// becomes "a\"b". An empty text still gives a pair of quotes, which keeps the later fields of the
// statement in their places.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Each number brings its own leading space, so {3, -4} gives " 3 -4". Callers join the result
// straight on to a word or a quoted field and add no separator before it.
std::string Numbers(std::initializer_list<int32_t> values) {
    std::string out;
    for (const int32_t v : values) {
        out += " " + std::to_string(v);
    }
    return out;
}

}  // namespace

void Morvel2Writer::Component(const std::string& refDes, const std::string& type,
                              const std::string& value, const std::string& pattern, int32_t x,
                              int32_t y, int32_t number) {
    Put("COMP " + Quoted(refDes) + " " + Quoted(type) + " " + Quoted(value) + " " +
        Quoted(pattern) + " \"\"" + Numbers({x, y, 0, 0, 0, 0, number, 0}));
}

// Net and component are old numbers, with 0 for none: the model passes component 0 for a free pad
// and the component's own number for one of its pins.
void Morvel2Writer::Pad(const char* shape, int32_t xSize, int32_t ySize, int32_t hole,
                        const char* side, const char* plane, const std::string& pin, int32_t x,
                        int32_t y, int32_t net, int32_t component) {
    Put(std::string("PAD ") + shape + Numbers({xSize, ySize, hole}) + " " + side + " " + plane +
        " " + Quoted(pin) + Numbers({x, y, net, component, 0}));
}

void Morvel2Writer::Via(const char* shape, int32_t diameter, int32_t hole, const char* plane,
                        int32_t x, int32_t y, int32_t net, int32_t component) {
    Put(std::string("VIA ") + shape + Numbers({diameter, hole}) + " " + plane +
        Numbers({x, y, net, component, 0}));
}

void Morvel2Writer::Line(int32_t width, int32_t layer, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2, int32_t net, int32_t component) {
    Put("LINE" + Numbers({width, layer, x1, y1, x2, y2, net, component, 0}));
}

void Morvel2Writer::Arc(int32_t radius, int32_t start, int32_t sweep, int32_t width, int32_t layer,
                        int32_t x, int32_t y, int32_t net, int32_t component) {
    Put("ARC" + Numbers({radius, start, sweep, width, layer, x, y, net, component, 0}));
}

// Writes a header and one PNT for each point, so it costs 1 + points.size() statements. The
// announced count goes out as given and need not equal points.size(), which is how FreePolygon
// announces fewer points than follow.
void Morvel2Writer::Polygon(bool fill, int32_t layer, int32_t announced,
                            const std::vector<std::pair<int32_t, int32_t>>& points,
                            int32_t component) {
    Put(std::string(fill ? "FILL" : "POLY") + Numbers({layer, announced, 0, component, 0}));
    for (const auto& [x, y] : points) {
        Put("PNT" + Numbers({x, y}));
    }
}

void Morvel2Writer::Text(const std::string& text, int32_t height, int32_t orientation,
                         int32_t width, int32_t layer, int32_t x, int32_t y, int32_t component) {
    Put("TEXT " + Quoted(text) +
        Numbers({height, orientation, width, layer, x, y, 0, 0, 4, 4, component, 0}));
}

void Morvel2Writer::Net(const std::string& name, int32_t number, int32_t renames) {
    // The net statement's line end is a statement of its own, as the format has it.
    Put("NET " + Quoted(name) + Numbers({number, renames, 0, 0}) + " NP");
}

void Morvel2Writer::Eval() {
    Put("EVAL 1 2");
}

void Morvel2Writer::Netfile() {
    Put("NETFILE \"board.net\" \"a\" 1 \"b\" 2");
}

// The text must hold no line break: only its first line gets the semicolon, and the rest would
// stand as lines of their own.
void Morvel2Writer::Comment(const std::string& text) {
    out_ += "; " + text + "\n";
}

void Morvel2Writer::Blank() {
    out_ += "\n";
}

namespace {

// --- what the format means, as the model follows it ---

constexpr int32_t kMil = 2540;
constexpr int32_t kMaxComponents = 4001;
// Old net numbers run from 1 up to at most this. netOfOld_ has one entry more, so that the number
// is its own index; entry 0 stays unused because 0 means no net.
constexpr int32_t kMaxOldNet = 5000;
// Old layers 0 to 22 and their board layers; -1 is the connection layer.
constexpr int32_t kBoardOfOld[23] = {1,  2,  21, 22, 12, 13, 14, 15, 6,  7,  4, 5,
                                     10, 11, 3,  -1, 23, 0,  20, 16, 17, 18, 19};
// This and kKeepouts are old layer numbers, that is, indexes into kBoardOfOld. kPower, kGround and
// kNotes are board layer numbers, that is, entries of it: old layers 2, 3 and 16 lead to 21, 22
// and 23. The two numberings must not be compared with each other.
constexpr int32_t kConnections = 15;
constexpr int32_t kKeepouts = 17;
constexpr int32_t kPower = 21;
constexpr int32_t kGround = 22;
constexpr int32_t kNotes = 23;
constexpr int32_t kSignal = 0;
constexpr int32_t kPlane = 1;
constexpr int32_t kNonSignal = 2;

// Shapes and letters run in parallel: one drawn index picks the word for the statement and the
// letter for the style name, so both arrays must keep the same order and length.
const char* const kPadShapes[] = {"EL", "MH", "OV", "RR", "SQ", "TG"};
const char kPadLetters[] = {'E', 'M', 'O', 'R', 'S', 'T'};
// CR and EL share the letter C, so vias of these two shapes with equal sizes and plane handling
// add one style name, not two.
const char* const kViaShapes[] = {"CR", "EL", "SQ"};
const char kViaLetters[] = {'C', 'C', 'S'};
const char* const kSides[] = {"AL", "TL", "BL"};
const char* const kPlanes[] = {"NP", "PD", "PT", "GD", "GT"};
const char* const kPowerPlanes[] = {"NP", "PD", "PT"};
// Sizes in mils as boards use them: a few of each, so that styles are shared as on a board.
const int32_t kPadSizes[] = {40, 50, 60, 62, 70, 80, 100, 120};
const int32_t kPadHoles[] = {0, 20, 28, 32, 35, 40, 50};
const int32_t kViaSizes[] = {20, 24, 30, 40, 50, 62};
const int32_t kViaHoles[] = {10, 12, 15, 20, 28, 35};
const int32_t kTextHeights[] = {10, 15, 21, 30, 40, 60, 80, 100};
const int32_t kTextWidths[] = {5, 6, 8, 10, 12};
const char* const kGroundPlanes[] = {"NP", "GD", "GT"};

bool IsPowerKind(const std::string& plane) {
    return plane == "PD" || plane == "PT";
}

bool IsGroundKind(const std::string& plane) {
    return plane == "GD" || plane == "GT";
}

// Only the direct kinds change a style name. PT and GT give the same name as NP.
bool IsDirect(const std::string& plane) {
    return plane == "PD" || plane == "GD";
}

// Folds a to z by value and leaves every other character as it is, so the result does not depend
// on the locale.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

// A small generator of its own: the same seed draws the same numbers on every platform.
class Random {
public:
    // The seed is widened before 1 is added, so seed 0 does not start from a zero state and the
    // largest seed does not wrap round to it.
    explicit Random(uint32_t seed) : state_(0x9E3779B97F4A7C15ull * (uint64_t{seed} + 1)) {}
    // This is the splitmix64 step: the state moves on by a fixed odd constant and a copy of it is
    // mixed for the result. The arithmetic must stay unsigned and 64 bits wide, because it relies
    // on wrapping.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included, and high must not be below low: with high one less than low the
    // divisor would be zero. A range of one value still uses up a draw.
    int32_t Uniform(int32_t low, int32_t high) {
        return low + static_cast<int32_t>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    // Takes one draw whatever the percent is; 0 is never true and 100 always is.
    bool Chance(int32_t percent) { return Uniform(0, 99) < percent; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Uniform(0, static_cast<int32_t>(N) - 1)];
    }

private:
    uint64_t state_;
};

// What a component can be made from. The pins stand in the order of the kind; ComponentBlock
// shuffles a copy for writing.
struct ComponentKind {
    const char* pattern;
    const char* type;
    const char* prefix;
    std::vector<std::string> pins;
};

std::vector<std::string> Numbered(int32_t count) {
    std::vector<std::string> pins;
    for (int32_t i = 1; i <= count; ++i) {
        pins.push_back(std::to_string(i));
    }
    return pins;
}

// A type equal to the pattern name matches as a missing one does; one other than it matches
// no pattern, and each such component has a library component of its own.
const std::vector<ComponentKind>& ComponentKinds() {
    // The two RES kinds differ only in their pins, so they share a pattern name and yet need two
    // library components. They exercise the renaming in AssembleLibraries.
    static const std::vector<ComponentKind> kinds = {
        {"RES", "", "R", {"1", "2"}},          {"CAP", "CAP", "C", {"1", "2"}},
        {"SO8", "", "U", Numbered(8)},         {"DIP14", "", "U", Numbered(14)},
        {"TO92", "NPN", "Q", {"B", "C", "E"}}, {"HDR", "", "J", {"A1", "A2", "B1", "B2"}},
        {"RES", "", "R", {"A", "B"}},
    };
    return kinds;
}

// Pads are listed one by one in nodes, while lines, arcs and vias are only counted in members,
// under the key that KindAt gives.
struct SimNet {
    std::string name;
    std::vector<std::string> nodes = {};
    std::map<std::string, int32_t> members = {};
};

// The planeNet is an index into nets_, not an old net number, and -1 means that no net is tied
// yet. A layer that is no plane reaches the census only when used is set.
struct SimLayer {
    int32_t type = kSignal;
    std::string name;
    int32_t planeNet = -1;
    bool used = false;
};

// Matching looks at attached, the pattern of the component that made the entry. The name can
// differ from it: it may be the type, or a number in brackets.
struct SimLibrary {
    std::string name;
    std::string attached;
    std::vector<std::string> pins;
};

// The items are counted here and not in objects_, so Finish has to add them to the total of the
// board by itself.
struct SimComponent {
    std::string refDes;
    std::string pattern;
    std::string type;
    std::vector<std::string> pins;
    std::map<std::string, int32_t> items;
};

using Points = std::vector<std::pair<int32_t, int32_t>>;

class Model {
public:
    // The range of old nets grows with the board: 8000 statements give nets 1 to 1000, fewer than
    // 64 give 8 nets, and from 40000 on it stays at 5000. The members are initialised in the order
    // they are declared, so target_ must stand before netRange_, and text_ before the writer that
    // fills it.
    Model(int64_t statements, uint32_t seed)
        : target_(std::clamp(statements, kMinStatements, kMaxStatements)),
          random_(seed),
          writer_(text_),
          netRange_(static_cast<int32_t>(std::clamp<int64_t>(target_ / 8, 8, kMaxOldNet))),
          netOfOld_(static_cast<size_t>(kMaxOldNet) + 1, -1) {
        // These layers exist before anything is drawn, with the names of resources 8534 to 8542 in
        // step with their numbers. Those that nothing uses are left out again in Finish.
        for (int32_t number = 12; number <= 20; ++number) {
            layers_[number] = SimLayer{number == 20 ? kNonSignal : kSignal,
                                       LoadResString(static_cast<uint32_t>(8534 + number - 12))};
        }
        // The style sets start with these names, so the census lists them even when no drawn
        // object asks for a style.
        padStyles_.insert(LoadResString(2171));
        viaStyles_.insert(LoadResString(2171));
        textStyles_.insert(LoadResString(2171));
        textStyles_.insert(LoadResString(2371));
    }

    GeneratedOlderBoard Make() {
        writer_.Comment("An older text board of the generator's, " + std::to_string(target_) +
                        " statements");
        writer_.Version();
        writer_.Board();
        writer_.Blank();
        // A draw may write only a comment or a blank line, so the loop watches the statement count
        // and not the number of draws. Blocks of several statements check Left() first, and the
        // count does not run past the target.
        while (writer_.Statements() < target_) {
            Draw();
        }
        return Finish();
    }

private:
    int64_t Left() const { return target_ - writer_.Statements(); }
    // The board is 32000 by 32000, and the margin must cover the reach of what is drawn from the
    // point. FreeLine uses 1000 for offsets of up to 800, for example.
    int32_t Coordinate(int32_t margin) { return random_.Uniform(margin, 32000 - margin); }
    // Gives 0, no net, when the chance fails. The second draw is made only when it succeeds, so
    // the number of draws taken varies.
    int32_t RandomNet(int32_t percent) {
        return random_.Chance(percent) ? random_.Uniform(1, netRange_) : 0;
    }
    // Power nets are old nets 1 to 3, ground nets 4 to 6: only they are tied to planes, so
    // that the plane layers stay few.
    const char* PlaneFor(int32_t net) {
        // Without a net nothing is tied to a plane, so any plane word may be drawn: it can then
        // affect only the style name.
        if (net == 0) {
            return random_.Pick(kPlanes);
        }
        if (net <= 3) {
            return random_.Pick(kPowerPlanes);
        }
        if (net <= 6) {
            return random_.Pick(kGroundPlanes);
        }
        return "NP";
    }

    void Draw() {
        // The limits below are cumulative: a roll of 14 to 31 is a free line, 32 to 35 a
        // connection. Every choice hangs on one stream of draws, so adding, dropping or reordering
        // a draw anywhere changes all that follows for the same seed.
        const int32_t roll = random_.Uniform(0, 99);
        // Once the components are full, rolls below 14 fall through to the next branch and become
        // free lines.
        if (roll < 14 && components_.size() < static_cast<size_t>(kMaxComponents)) {
            ComponentBlock();
        } else if (roll < 32) {
            FreeLine();
        } else if (roll < 36) {
            Connection();
        } else if (roll < 40) {
            Keepout();
        } else if (roll < 50) {
            FreeArc();
        } else if (roll < 58) {
            FreePolygon();
        } else if (roll < 67) {
            FreeText();
        } else if (roll < 78) {
            FreeVia();
        } else if (roll < 89) {
            FreePad();
        } else if (roll < 96) {
            NetStatement();
        } else if (roll < 98) {
            random_.Chance(50) ? writer_.Eval() : writer_.Netfile();
        } else {
            random_.Chance(50) ? writer_.Comment("note") : writer_.Blank();
        }
    }

    // --- the reader's steps, as the format says ---

    // The board net of the old net, made and named on its first use.
    int32_t NetOf(int32_t old) {
        // The old number must lie within 0 to kMaxOldNet; RandomNet and NetStatement stay inside
        // it through netRange_. The reference remains good below because netOfOld_ is never
        // resized, unlike nets_.
        int32_t& index = netOfOld_[static_cast<size_t>(old)];
        if (index < 0) {
            // The size before the push is the index of the new net. Names are numbered by first
            // use, so the model must call this in the order in which the statements are written.
            // Callers get an index because a reference into nets_ would not survive its growth.
            index = static_cast<int32_t>(nets_.size());
            nets_.push_back({LoadResString(8554) + "_" + std::to_string(++generatedNets_)});
        }
        return index;
    }
    // Makes the power, ground and notes layers when something is first put on them. A plane made
    // here has no net; a later via may tie it, or Finish gives it one. Other board layers are
    // either made in the constructor or have no entry at all.
    void EnsureLayer(int32_t board) {
        if (board == kPower || board == kGround || board == kNotes) {
            if (layers_.count(board) == 0) {
                layers_[board] = SimLayer{board == kNotes ? kNonSignal : kPlane, BaseName(board)};
            }
        }
    }
    std::string BaseName(int32_t board) const {
        return LoadResString(board == kPower ? 8530 : board == kGround ? 8531 : 8543);
    }
    // Layers without an entry, such as board layer 1 or the 0 passed for pads and vias, are
    // skipped, so they get no layer line in the census.
    void Use(int32_t board) {
        if (const auto it = layers_.find(board); it != layers_.end()) {
            it->second.used = true;
        }
    }
    void Object(int32_t kind, int32_t board) {
        ++objects_[KindAt(kind, board)];
        Use(board);
    }
    // Ties a pad's net to a plane layer of its own. It returns early for NP, and also when any
    // plane, power or ground, already carries the net.
    void TiePad(int32_t net, const std::string& plane) {
        const int32_t base = IsPowerKind(plane) ? kPower : IsGroundKind(plane) ? kGround : 0;
        if (base == 0) {
            return;
        }
        for (auto& [number, layer] : layers_) {
            if (layer.type == kPlane && layer.planeNet == net) {
                return;
            }
        }
        if (layers_.count(base) == 0) {
            layers_[base] = SimLayer{kPlane, BaseName(base), net};
            return;
        }
        // The base layer exists but does not carry this net, so an extra plane is made above all
        // present layers, at 24 or higher. If power is taken by net 0 and net 1 comes, net 1 gets
        // layer 24, named as power with a 1 after it. A base layer that has no net yet is not
        // taken over either.
        int32_t& counter = base == kPower ? powerPlanes_ : groundPlanes_;
        const int32_t number = std::max(layers_.rbegin()->first + 1, kNotes + 1);
        layers_[number] = SimLayer{kPlane, BaseName(base) + std::to_string(++counter), net};
    }
    // Unlike a pad, a via never makes an extra plane: it takes the base layer for its net.
    void TieVia(int32_t net, const std::string& plane) {
        const int32_t base = IsPowerKind(plane) ? kPower : IsGroundKind(plane) ? kGround : 0;
        if (base == 0) {
            return;
        }
        if (layers_.count(base) == 0) {
            layers_[base] = SimLayer{kPlane, BaseName(base)};
        }
        // The last via wins, whatever net the layer had. If a pad tied power to net 0 and a via
        // then ties it to net 1, the next power pad of net 0 no longer finds its plane and makes
        // an extra one. The order of the calls therefore changes the layers.
        layers_[base].planeNet = net;
    }
    std::string PadStyle(int32_t shape, int32_t x, int32_t y, int32_t hole, const std::string& side,
                         const std::string& plane) {
        // An RR pad of 60 by 40 with hole 28, side AL and plane PD gives P:RX60Y40D28APD. Only the
        // first letter of the side is used, and GD adds the same PD ending. Equal names fall
        // together in the set.
        const std::string name = std::string("P:") + kPadLetters[shape] + "X" + std::to_string(x) +
                                 "Y" + std::to_string(y) + "D" + std::to_string(hole) + side[0] +
                                 (IsDirect(plane) ? "PD" : "");
        padStyles_.insert(name);
        return name;
    }
    void ViaStyle(int32_t shape, int32_t diameter, int32_t hole, const std::string& plane) {
        // The diameter stands for both X and Y: a CR via of 40 with hole 20 and plane NP gives
        // V:CX40Y40D20A.
        viaStyles_.insert(std::string("V:") + kViaLetters[shape] + "X" + std::to_string(diameter) +
                          "Y" + std::to_string(diameter) + "D" + std::to_string(hole) + "A" +
                          (IsDirect(plane) ? "PD" : ""));
    }
    void TextStyle(int32_t height, int32_t width) {
        // The multiplication comes first and the division cuts off the fraction: height 21 gives
        // 32, and height 10 gives 320 / 21 = 15. Dividing first would give 0 for every height
        // below 21.
        textStyles_.insert("T:H" + std::to_string(height * 32 / 21) + "W" + std::to_string(width));
    }
    // An arc's radius (in the range), start, sweep and width (2 to the most), drawn in turn.
    struct ArcDraw {
        int32_t radius;
        int32_t start;
        int32_t sweep;
        int32_t width;
    };
    // The four draws are separate statements so that their order is fixed; inside one call's
    // arguments it would not be.
    ArcDraw DrawArc(int32_t shortest, int32_t longest, int32_t widest) {
        ArcDraw arc{};
        arc.radius = random_.Uniform(shortest, longest);
        arc.start = random_.Uniform(0, 359);
        arc.sweep = random_.Uniform(1, 360);
        arc.width = random_.Uniform(2, widest);
        return arc;
    }
    // Spreads the points evenly round a circle, in order of angle, which keeps the outline convex
    // and free of crossings for any count from 3 up.
    Points Convex(int32_t count, int32_t margin) {
        const int32_t cx = Coordinate(margin);
        const int32_t cy = Coordinate(margin);
        // The margin must be at least 200, or the upper end falls below 100. With the 2000 used
        // here the radius is at most 800, so the circle stays on the board.
        const int32_t radius = random_.Uniform(100, std::min(800, margin - 100));
        const double phase = random_.Uniform(0, 359) * M_PI / 180.0;
        Points points;
        for (int32_t i = 0; i < count; ++i) {
            const double a = phase + 2.0 * M_PI * i / count;
            points.emplace_back(cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                                cy + static_cast<int32_t>(std::lround(radius * std::sin(a))));
        }
        return points;
    }

    // --- free objects ---

    int32_t OldLayerBut(std::initializer_list<int32_t> excluded) {
        // Draws again until the layer is not excluded, so the number of draws varies. At least one
        // of the 23 layers must be left over, or the loop would not end.
        for (;;) {
            const int32_t old = random_.Uniform(0, 22);
            if (std::find(excluded.begin(), excluded.end(), old) == excluded.end()) {
                return old;
            }
        }
    }
    // Takes a board layer, not an old one. Only free lines and arcs on these layers may be given a
    // net.
    static bool IsCopper(int32_t board) {
        return board == 1 || board == 2 || (board >= 12 && board <= 19) || board == kPower ||
               board == kGround;
    }

    void FreeLine() {
        const int32_t old = OldLayerBut({kConnections, kKeepouts});
        const int32_t board = kBoardOfOld[old];
        // On other layers RandomNet is not called at all, so no draw is spent on the net there.
        const int32_t net = IsCopper(board) ? RandomNet(70) : 0;
        const int32_t x = Coordinate(1000);
        const int32_t y = Coordinate(1000);
        // One draw a statement: the order of a call's arguments is the compiler's.
        const int32_t width = random_.Uniform(2, 40);
        // At least 1, so that the line has a length even when dy is 0.
        const int32_t dx = random_.Uniform(1, 800);
        const int32_t dy = random_.Uniform(-800, 800);
        writer_.Line(width, old, x, y, x + dx, y + dy, net, 0);
        // The net is made before the layer, but after the statement is written, so that generated
        // names follow the order of the text.
        const int32_t index = net != 0 ? NetOf(net) : -1;
        EnsureLayer(board);
        Object(ObjKind::kLine, board);
        if (index >= 0) {
            ++nets_[static_cast<size_t>(index)].members[KindAt(ObjKind::kLine, board)];
        }
    }
    // A connection is a net's own: only its net's first use counts here.
    void Connection() {
        const int32_t net = RandomNet(80);
        const int32_t x = Coordinate(1000);
        const int32_t y = Coordinate(1000);
        const int32_t width = random_.Uniform(0, 40);
        const int32_t dx = random_.Uniform(1, 900);
        writer_.Line(width, kConnections, x, y, x + dx, y, net, 0);
        // The line itself goes into no count. With net 0 the statement leaves no trace in the
        // census.
        if (net != 0) {
            NetOf(net);
        }
    }
    void Keepout() {
        const int32_t x = Coordinate(1500);
        const int32_t y = Coordinate(1500);
        if (random_.Chance(50)) {
            const int32_t width = random_.Uniform(2, 60);
            const int32_t dx = random_.Uniform(1, 900);
            const int32_t dy = random_.Uniform(1, 900);
            writer_.Line(width, kKeepouts, x, y, x + dx, y + dy, 0, 0);
        } else {
            const ArcDraw arc = DrawArc(20, 500, 40);
            writer_.Arc(arc.radius, arc.start, arc.sweep, arc.width, kKeepouts, x, y, 0, 0);
        }
        // Both forms count as a polygon keepout on layer 0, so the census does not tell a line
        // from an arc here.
        Object(ObjKind::kPolyKeepout, 0);
    }
    void FreeArc() {
        const int32_t old = OldLayerBut({kConnections, kKeepouts});
        const int32_t board = kBoardOfOld[old];
        const int32_t net = IsCopper(board) ? RandomNet(60) : 0;
        const ArcDraw arc = DrawArc(2, 600, 30);
        const int32_t x = Coordinate(1500);
        const int32_t y = Coordinate(1500);
        writer_.Arc(arc.radius, arc.start, arc.sweep, arc.width, old, x, y, net, 0);
        EnsureLayer(board);
        Object(ObjKind::kArc, board);
        if (net != 0) {
            ++nets_[static_cast<size_t>(NetOf(net))].members[KindAt(ObjKind::kArc, board)];
        }
    }
    // Convex polygons reach the board; now and then a bow tie that crosses itself does not,
    // and now and then more points follow than the header announced.
    void FreePolygon() {
        const bool bowTie = random_.Chance(3);
        const int32_t count = bowTie ? 4 : random_.Uniform(3, 8);
        const int32_t extra = !bowTie && random_.Chance(5) ? 1 : 0;
        // A polygon needs all its points: one announced with 8 and followed by 9 takes 10
        // statements. If they do not fit, a single line is written instead, so that the loop still
        // moves on.
        if (Left() < 1 + count + extra) {
            FreeLine();
            return;
        }
        const int32_t old = OldLayerBut({kConnections});
        Points points;
        if (bowTie) {
            const int32_t x = Coordinate(2000);
            const int32_t y = Coordinate(2000);
            // The first side and the third are the two diagonals of a square of 500 and cross at
            // its middle, (x + 250, y + 250).
            points = {{x, y}, {x + 500, y + 500}, {x + 500, y}, {x, y + 500}};
        } else {
            // The extra point lies on the same circle as the others, so the outline is convex with
            // it too; only the header, which gets count, leaves it out.
            points = Convex(count + extra, 2000);
        }
        writer_.Polygon(random_.Chance(50), old, count, points, 0);
        // Returns before EnsureLayer: a bow tie adds no object and must not bring a plane or notes
        // layer into being either.
        if (bowTie) {
            return;
        }
        // Keepouts are counted on layer 0, and their layer has no entry to make.
        if (old == kKeepouts) {
            Object(ObjKind::kPolyKeepout, 0);
            return;
        }
        EnsureLayer(kBoardOfOld[old]);
        Object(ObjKind::kPcbPoly, kBoardOfOld[old]);
    }
    std::string TextOf(int32_t length) {
        std::string text;
        for (int32_t i = 0; i < length; ++i) {
            // Only capitals and digits come out, so these texts hold nothing that Quoted would
            // have to escape. Each character takes two draws, one for the kind and one for the
            // value.
            text += static_cast<char>(random_.Chance(70) ? 'A' + random_.Uniform(0, 25)
                                                         : '0' + random_.Uniform(0, 9));
        }
        return text;
    }
    void FreeText() {
        const int32_t old = OldLayerBut({kConnections, kKeepouts});
        const int32_t height = random_.Pick(kTextHeights);
        const int32_t width = random_.Pick(kTextWidths);
        const std::string text = TextOf(random_.Uniform(1, 8));
        const int32_t rotation = random_.Uniform(0, 7);
        const int32_t x = Coordinate(3000);
        const int32_t y = Coordinate(3000);
        writer_.Text(text, height, rotation, width, old, x, y, 0);
        TextStyle(height, width);
        EnsureLayer(kBoardOfOld[old]);
        Object(ObjKind::kText, kBoardOfOld[old]);
    }
    void FreeVia() {
        const int32_t shape = random_.Uniform(0, 2);
        const int32_t net = RandomNet(60);
        const std::string plane = PlaneFor(net);
        const int32_t diameter = random_.Pick(kViaSizes);
        const int32_t hole = random_.Pick(kViaHoles);
        const int32_t x = Coordinate(500);
        const int32_t y = Coordinate(500);
        writer_.Via(kViaShapes[shape], diameter, hole, plane.c_str(), x, y, net, 0);
        // The style follows from the plane word even when the via has no net, whereas tying to a
        // plane needs one.
        ViaStyle(shape, diameter, hole, plane);
        Object(ObjKind::kVia, 0);
        if (net != 0) {
            // The net must exist before the tie, since TieVia stores its index in the layer.
            const int32_t index = NetOf(net);
            TieVia(index, plane);
            ++nets_[static_cast<size_t>(index)].members[KindAt(ObjKind::kVia, 0)];
        }
    }
    void FreePad() {
        const int32_t shape = random_.Uniform(0, 5);
        const std::string side = random_.Pick(kSides);
        const int32_t net = RandomNet(60);
        const std::string plane = PlaneFor(net);
        const int32_t x = random_.Pick(kPadSizes);
        const int32_t y = random_.Pick(kPadSizes);
        const int32_t hole = random_.Pick(kPadHoles);
        const int32_t px = Coordinate(500);
        const int32_t py = Coordinate(500);
        writer_.Pad(kPadShapes[shape], x, y, hole, side.c_str(), plane.c_str(), "1", px, py, net,
                    0);
        PadStyle(shape, x, y, hole, side, plane);
        Object(ObjKind::kPad, 0);
        if (net != 0) {
            const int32_t index = NetOf(net);
            TiePad(index, plane);
            // A free pad has no designator and pin to be named by, so its position names the node.
            // At the far margin, 31500 * 2540 = 80010000 still fits in 32 bits.
            nets_[static_cast<size_t>(index)].nodes.push_back("free@" + std::to_string(px * kMil) +
                                                              "," + std::to_string(py * kMil));
        }
    }
    void NetStatement() {
        const int32_t old = random_.Uniform(1, netRange_);
        const int32_t renames = random_.Chance(80) ? 1 : 0;
        const std::string name = "Sig" + std::to_string(old);
        writer_.Net(name, old, renames);
        // Without renames the statement changes nothing in the model, and a net not used before is
        // not made by it.
        if (renames != 0) {
            // A net not used before is made here and so takes up a generated number before its
            // name is replaced. With five names given out, old net 12 takes number 6 and becomes
            // SIG12, and the next new net gets number 7.
            nets_[static_cast<size_t>(NetOf(old))].name = Upper(name);
        }
    }

    // --- components ---

    struct Graphic {
        int32_t what;  // 0 line, 1 arc, 2 polygon, 3 text, 4 via
        int32_t old;
        int32_t points;
    };

    void ComponentBlock() {
        const ComponentKind& part = ComponentKinds()[static_cast<size_t>(
            random_.Uniform(0, static_cast<int32_t>(ComponentKinds().size()) - 1))];
        // The graphics are settled before anything is written, because their number and their
        // points decide whether the whole block fits.
        std::vector<Graphic> graphics;
        // One for the component and one for each pin. Graphics add one each, polygons their points
        // as well, so a DIP14 with four polygons of six points needs 15 + 28 = 43.
        int64_t needed = 1 + static_cast<int64_t>(part.pins.size());
        for (int32_t g = random_.Uniform(0, 4); g > 0; --g) {
            Graphic graphic{random_.Uniform(0, 4), 0, 0};
            switch (graphic.what) {
                case 0:
                    // Lines alone may fall on the connection layer here; ComponentGraphic handles
                    // that case apart.
                    graphic.old = random_.Uniform(0, 22);
                    break;
                case 1:
                    graphic.old = OldLayerBut({kConnections});
                    break;
                case 2:
                    graphic.old = OldLayerBut({kConnections});
                    graphic.points = random_.Uniform(3, 6);
                    break;
                case 3:
                    graphic.old = OldLayerBut({kConnections, kKeepouts});
                    break;
                default:
                    break;
            }
            needed += 1 + graphic.points;
            graphics.push_back(graphic);
        }
        // Nothing has been written or recorded yet, so the block can be dropped for one line.
        if (needed > Left()) {
            FreeLine();
            return;
        }
        // Components are numbered from 1 in the order they are made, whatever their kind. That
        // makes every designator unique, as in R1, U2, C3, and keeps 0 free for objects that
        // belong to none.
        const auto number = static_cast<int32_t>(components_.size() + 1);
        SimComponent component;
        component.refDes = part.prefix + std::to_string(number);
        component.pattern = part.pattern;
        component.type = part.type;
        component.pins = part.pins;
        component.items[KindAt(ObjKind::kRefPoint, 0)] = 1;
        const int32_t x = Coordinate(3000);
        const int32_t y = Coordinate(3000);
        writer_.Component(component.refDes, part.type, "V" + std::to_string(number), part.pattern,
                          x, y, number);
        // The pads are written in shuffled order, but component.pins keeps the order of the kind,
        // so the census must not depend on the order in the text.
        std::vector<std::string> pins = part.pins;
        for (size_t i = pins.size(); i > 1; --i) {
            std::swap(pins[i - 1],
                      pins[static_cast<size_t>(random_.Uniform(0, static_cast<int32_t>(i) - 1))]);
        }
        int32_t offset = 0;
        for (const std::string& pin : pins) {
            const int32_t shape = random_.Uniform(0, 5);
            const std::string side = random_.Pick(kSides);
            const int32_t net = RandomNet(60);
            const std::string plane = PlaneFor(net);
            const int32_t hole = random_.Pick(kPadHoles);
            writer_.Pad(kPadShapes[shape], 60, 40, hole, side.c_str(), plane.c_str(), pin,
                        x + offset, y - 100, net, number);
            offset += 100;
            PadStyle(shape, 60, 40, hole, side, plane);
            // Pads of a component become nodes such as U2-7 of their net. They are not added to
            // objects_ here; Finish counts them from component.pins.
            if (net != 0) {
                const int32_t index = NetOf(net);
                TiePad(index, plane);
                nets_[static_cast<size_t>(index)].nodes.push_back(component.refDes + "-" + pin);
            }
        }
        for (const Graphic& graphic : graphics) {
            ComponentGraphic(component, graphic, x, y, number);
        }
        components_.push_back(std::move(component));
    }
    // Its net field is never read: lines, arcs and vias of a component have no net.
    void ComponentGraphic(SimComponent& component, const Graphic& g, int32_t x, int32_t y,
                          int32_t number) {
        // The net is drawn and written for lines, arcs and vias, but NetOf must not be called for
        // it: that would make a net the census should not have and shift the generated names.
        const int32_t net = RandomNet(30);
        // For old layer 15 this is -1, which is not a layer. The line case returns before using
        // it, and the other kinds are never given that layer.
        const int32_t board = g.old >= 0 ? kBoardOfOld[g.old] : 0;
        switch (g.what) {
            case 0:
                writer_.Line(random_.Uniform(2, 20), g.old, x - 200, y + 200, x + 400, y + 200, net,
                             number);
                if (g.old == kConnections) {
                    return;  // a connection on the board, without the component's net
                }
                // A keepout has no layer of its own in the census, so it is counted on layer 0 and
                // marks no layer as used.
                if (g.old == kKeepouts) {
                    ++component.items[KindAt(ObjKind::kPolyKeepout, 0)];
                    return;
                }
                EnsureLayer(board);
                Use(board);
                ++component.items[KindAt(ObjKind::kLine, board)];
                return;
            case 1: {
                const ArcDraw arc = DrawArc(20, 300, 20);
                writer_.Arc(arc.radius, arc.start, arc.sweep, arc.width, g.old, x, y, net, number);
                if (g.old == kKeepouts) {
                    ++component.items[KindAt(ObjKind::kPolyKeepout, 0)];
                    return;
                }
                EnsureLayer(board);
                // The item is counted in the component, not through Object, so the layer has to be
                // marked as used separately.
                Use(board);
                ++component.items[KindAt(ObjKind::kArc, board)];
                return;
            }
            case 2: {
                Points points;
                for (int32_t i = 0; i < g.points; ++i) {
                    const double a = 2.0 * M_PI * i / g.points;
                    points.emplace_back(x + static_cast<int32_t>(std::lround(300 * std::cos(a))),
                                        y + static_cast<int32_t>(std::lround(300 * std::sin(a))));
                }
                writer_.Polygon(random_.Chance(50), g.old, g.points, points, number);
                if (g.old == kKeepouts) {
                    ++component.items[KindAt(ObjKind::kPolyKeepout, 0)];
                    return;
                }
                EnsureLayer(board);
                Use(board);
                ++component.items[KindAt(ObjKind::kPcbPoly, board)];
                return;
            }
            case 3: {
                const int32_t height = random_.Pick(kTextHeights);
                const int32_t width = random_.Pick(kTextWidths);
                const std::string text = TextOf(random_.Uniform(1, 5));
                const int32_t rotation = random_.Uniform(0, 7);
                writer_.Text(text, height, rotation, width, g.old, x, y + 400, number);
                TextStyle(height, width);
                EnsureLayer(board);
                Use(board);
                ++component.items[KindAt(ObjKind::kText, board)];
                return;
            }
            default: {
                const int32_t shape = random_.Uniform(0, 2);
                const std::string plane = random_.Pick(kPlanes);
                writer_.Via(kViaShapes[shape], 30, 15, plane.c_str(), x + 300, y + 300, net,
                            number);
                ViaStyle(shape, 30, 15, plane);
                ++component.items[KindAt(ObjKind::kVia, 0)];
                return;
            }
        }
    }

    // --- after the parse ---

    // The library component each component matches or makes, in the order they were made.
    void AssembleLibraries(std::vector<std::string>& census) {
        std::vector<SimLibrary> libraries;
        int32_t renamed = 0;
        auto folded = [](const std::string& text) {
            std::string out = text;
            for (char& c : out) {
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            }
            return out;
        };
        for (const SimComponent& component : components_) {
            // The type decides what to look for, and the pattern name stands in when the type is
            // empty.
            const std::string key = component.type.empty() ? component.pattern : component.type;
            // The pins are sorted with StrCompareNumeric because their place in this order,
            // counted from 1, becomes the pad number below.
            std::vector<std::string> pins = component.pins;
            std::stable_sort(pins.begin(), pins.end(),
                             [](const std::string& a, const std::string& b) {
                                 return StrCompareNumeric(a.c_str(), b.c_str()) < 0;
                             });
            const SimLibrary* library = nullptr;
            for (const SimLibrary& candidate : libraries) {
                std::set<std::string> theirs(candidate.pins.begin(), candidate.pins.end());
                std::set<std::string> ours(pins.begin(), pins.end());
                // The key is held against the pattern the library was made with, not against its
                // name. NPN on a TO92 therefore never matches, even when a library called NPN
                // exists. The pins are compared as sets, so their order does not matter.
                if (folded(candidate.attached) == folded(key) && theirs == ours) {
                    library = &candidate;
                    break;
                }
            }
            if (library == nullptr) {
                std::string name = key;
                for (const SimLibrary& other : libraries) {
                    // A name already taken is replaced by the next number in brackets. With RES
                    // made for pins 1 and 2, the first RES with pins A and B becomes [1]; later
                    // ones match it through attached and make nothing new. The counter is shared
                    // by all names.
                    if (other.name == key) {
                        name = "[" + std::to_string(++renamed) + "]";
                        break;
                    }
                }
                libraries.push_back({name, component.pattern, pins});
                // The pointer is good only until the next push into libraries, which can come no
                // earlier than the next component.
                library = &libraries.back();
            }
            std::vector<std::string> pads;
            for (size_t i = 0; i < library->pins.size(); ++i) {
                pads.push_back(library->pins[i] + "=" + std::to_string(i + 1));
            }
            census.push_back(
                PatternLine(component.refDes, component.pattern, library->name,
                            component.type.empty() ? component.pattern : component.type, pads,
                            component.items));
            // The patterns are counted here, so this method must run before Finish lists objects_.
            objects_[KindAt(ObjKind::kPattern, 0)] += 1;
        }
        for (const SimLibrary& library : libraries) {
            census.push_back(LibraryLine(library.name, library.attached, library.pins));
        }
    }

    GeneratedOlderBoard Finish() {
        GeneratedOlderBoard board;
        std::vector<std::string>& census = board.census;
        AssembleLibraries(census);
        // A power or ground layer that was drawn on but never tied gets a net of its own, named
        // after the layer. This must come before the layers and nets are listed, as both lists
        // depend on it.
        for (const int32_t base : {kPower, kGround}) {
            const auto it = layers_.find(base);
            if (it != layers_.end() && it->second.planeNet < 0) {
                it->second.planeNet = static_cast<int32_t>(nets_.size());
                nets_.push_back({Upper(LoadResString(8554) + "_" + it->second.name)});
            }
        }
        std::map<int32_t, std::vector<std::string>> planes;
        for (const auto& [number, layer] : layers_) {
            // A plane with a net is listed even if nothing was drawn on it; other layers need an
            // object on them.
            if (!layer.used && !(layer.type == kPlane && layer.planeNet >= 0)) {
                continue;
            }
            census.push_back(LayerLine(number, layer.type, layer.name,
                                       layer.planeNet >= 0
                                           ? nets_[static_cast<size_t>(layer.planeNet)].name
                                           : std::string()));
            if (layer.planeNet >= 0) {
                // Collects the plane layers of each net for the net lines below, so the layers
                // must be gone through first. One net can have several.
                planes[layer.planeNet].push_back(std::to_string(number));
            }
        }
        for (size_t i = 0; i < nets_.size(); ++i) {
            census.push_back(NetLine(nets_[i].name, nets_[i].nodes, nets_[i].members,
                                     planes[static_cast<int32_t>(i)]));
        }
        for (const auto& [key, count] : objects_) {
            census.push_back(ObjectsLine(key, count));
            // The total includes one pattern for each component. The loop below adds its pins and
            // items, so a resistor with one line counts 1 + 2 + 1 + 1 = 5, the last two being its
            // reference point and the line.
            board.objects += count;
        }
        for (const SimComponent& component : components_) {
            board.objects += static_cast<int64_t>(component.pins.size());
            for (const auto& [key, count] : component.items) {
                board.objects += count;
            }
        }
        for (const std::string& name : padStyles_) {
            census.push_back("padstyle " + name);
        }
        for (const std::string& name : viaStyles_) {
            census.push_back("viastyle " + name);
        }
        for (const std::string& name : textStyles_) {
            census.push_back("textstyle " + name);
        }
        // Sorting last makes the census independent of the order in which the lines were gathered,
        // so it can be compared line by line with another sorted one.
        std::sort(census.begin(), census.end());
        board.statements = writer_.Statements();
        // This takes the text out of the model, so Make can be used only once on a model.
        board.text = std::move(text_);
        return board;
    }

    int64_t target_;
    Random random_;
    std::string text_;
    Morvel2Writer writer_;
    int32_t netRange_;
    // For each old net number, the index of its net in nets_, or -1 while it has not been used.
    std::vector<int32_t> netOfOld_;
    std::vector<SimNet> nets_;
    // Counts the generated names given out, including those that a net statement later replaced.
    int32_t generatedNets_ = 0;
    std::map<int32_t, SimLayer> layers_;
    // Counts only the extra power planes; the base layer carries no number in its name.
    int32_t powerPlanes_ = 0;
    int32_t groundPlanes_ = 0;
    std::map<std::string, int64_t> objects_;
    std::set<std::string> padStyles_;
    std::set<std::string> viaStyles_;
    std::set<std::string> textStyles_;
    std::vector<SimComponent> components_;
};

}  // namespace

// The model lives for this one call and keeps its state to itself, so the board depends only on
// the arguments and on the resource strings.
GeneratedOlderBoard MakeOlderBoard(int64_t statements, uint32_t seed) {
    return Model(statements, seed).Make();
}

}  // namespace morvel2gen
