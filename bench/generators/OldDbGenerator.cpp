// The seeded generator of older databases and of the interchange records they convert to.
// Every chain is drawn on one layer, and every definition stands at rotation 0 and scale 100,
// so that each record's expected fields follow from what was written without a second
// implementation of the conversions; rotations, scales, flips and mirrors have tests of their
// own.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "bench/generators/OldDbWriter.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/util/MorvelLibNames.h"

namespace {

using Section = OldDbWriter::Section;
namespace T = MdItemTag;

// Alphabets for drawn strings. Definition, net and attribute names use capitals, or capitals and
// digits, so upper-casing an expected name leaves a drawn one unchanged and cannot make two
// distinct names equal.
constexpr const char* kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Mixed case, for texts and values whose case has to survive as written.
constexpr const char* kTextCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

// Integer database coordinate or length to record units. Expected values go through the same
// MdToUnits conversion everywhere, so comparisons don't depend on a second scale factor kept here.
double U(int32_t v) {
    return MdToUnits(v);
}

// Converts a point as it stands, with no origin taken off. Builder::Placed is the counterpart for
// graphics that belong to a definition.
WrafPoint P(const MdPair& p) {
    return {U(p.first), U(p.second)};
}

// Makes a record and stamps its layer. Records made ahead of the chains take layer 0, and nearly
// all later ones take the drawing layer, so the argument is part of what the test expects.
template <class R>
std::unique_ptr<R> New(int32_t layer) {
    auto record = std::make_unique<R>();
    record->layer = layer;
    return record;
}

void Append(Section& to, const std::vector<MdPair>& pairs) {
    to.insert(to.end(), pairs.begin(), pairs.end());
}

}  // namespace

// Every draw comes from this one engine, here and in Builder. Adding, removing or moving a single
// draw changes everything generated after it for the same seed.
OldDbGenerator::OldDbGenerator(uint32_t seed, int32_t flavour) : random_(seed), flavour_(flavour) {}

// Draws the length first and then one index per character, both ends inclusive. A shortest of 0
// can give an empty string, and then no character is drawn.
std::string OldDbGenerator::Name(const char* alphabet, int32_t shortest, int32_t longest) {
    const int32_t length = Pick(shortest, longest);
    // Index of the last character, leaving out the terminating zero: 25 for the 26 capitals. Pick
    // includes its upper end, so the length itself would be one too many.
    const int32_t last = static_cast<int32_t>(std::char_traits<char>::length(alphabet)) - 1;
    std::string text;
    for (int32_t i = 0; i < length; ++i) {
        text += alphabet[Pick(0, last)];
    }
    return text;
}

MdPair OldDbGenerator::Point() {
    // A braced list is evaluated left to right, so x is always drawn before y. As arguments of an
    // ordinary function call the two draws would have no fixed order.
    return {Pick(-500000, 500000), Pick(-500000, 500000)};
}

namespace {

// The pieces that every generated chain and its records share.
struct Builder {
    OldDbGenerator* owner;
    // A reference to the generator's own engine, not a copy. Draws made here and draws made
    // through the generator therefore interleave in one sequence.
    std::mt19937& random;
    // Copied when the builder is made, so the generator must have drawn its layer before that.
    int32_t layer;
    // Generate sets these to each definition's origin before drawing its graphics and puts them
    // back to 0 for the nets. A stale origin would shift every expected point that goes through
    // Placed.
    int32_t originX = 0, originY = 0;  // of the definition whose graphics are made

    int32_t Pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    }
    MdPair Point() { return {Pick(-500000, 500000), Pick(-500000, 500000)}; }
    // The origin is taken off in integers, before the conversion. Points reach 500000 either way
    // and origins 20000, so the difference stays far inside 32 bits. With origin (100, 0) the
    // stored point (300, 100) is expected at the converted (200, 100).
    WrafPoint Placed(const MdPair& p) { return {U(p.first - originX), U(p.second - originY)}; }
    std::string Text(const char* alphabet, int32_t shortest, int32_t longest) {
        const int32_t length = Pick(shortest, longest);
        const int32_t last = static_cast<int32_t>(std::char_traits<char>::length(alphabet)) - 1;
        std::string text;
        for (int32_t i = 0; i < length; ++i) {
            text += alphabet[Pick(0, last)];
        }
        return text;
    }
    // Two draws in this order: the width in the high word, then the style.
    int32_t LineWord() {
        // The width has a statement of its own because the operands of | have no fixed order of
        // evaluation. Width 25 with style 1 gives 25 * 65536 + 1 = 1638401.
        const int32_t width = Pick(0, 400);
        return (width << 16) | Pick(0, 2);
    }
    // Between `low` and `high` points into the section and the record's list, placed relative
    // to the current origin or as they are.
    void AddPoints(Section& s, std::vector<WrafPoint>& points, int32_t low, int32_t high,
                   bool placed = true) {
        // The count is drawn once, as the loop starts. The section receives the raw point and the
        // list the converted one, in the same order. No count is written, so the list has to run
        // up to whatever ends it in the section.
        for (int32_t n = Pick(low, high); n > 0; --n) {
            const MdPair p = Point();
            s.push_back(p);
            points.push_back(placed ? Placed(p) : P(p));
        }
    }
    // A style word and the settings it gives.
    MdPair Style(WrafTextSettings& settings) {
        // Rotation in quarter turns. It takes bits 0 and 1 of the word, mirror bit 2, the
        // horizontal code bits 4 and 5 and the vertical code bits 7 to 9. Bits 3 and 6 stay 0.
        const int32_t turns = Pick(0, 3);
        const int32_t mirror = Pick(0, 1);
        const int32_t h = Pick(0, 2);
        // The vertical codes in use are 0, 4 and 5, so the draw picks an index and not the code
        // itself.
        const int32_t vs[] = {0, 4, 5};
        const int32_t v = vs[Pick(0, 2)];
        const int32_t height = Pick(1, 20000);
        settings.size = U(height);
        settings.rotation = turns;
        settings.mirror = static_cast<uint8_t>(mirror);
        settings.justification = MdJustification(h, v);
        // The pair is the packed word and then the text height. One turn, mirrored, horizontal 2
        // and vertical 5 give 1 + 4 + 32 + 640 = 677. The settings were filled from the same
        // draws, so the record and the file cannot disagree.
        return {turns | (mirror << 2) | (h << 4) | (v << 7), height};
    }

    template <class R>
    void Line(R& r, int32_t word) {
        // Splits a word made by LineWord back into the record's two fields. Works for any record
        // type that has both.
        r.width = MdWidthOf(word);
        r.lineStyle = MdLineStyleOf(word);
    }

    // One section of a drawn item and the records it converts to.
    void Graphic(MdGraphics kind, std::vector<Section>& sections,
                 std::vector<WrafChild<Wraf_Obj>>& items) {
        // Each call appends exactly one section, and to items the records that section should
        // become, in file order. Callers count sections, not records, against the budget: one
        // section may give several records or, for a text in net graphics, none.
        const bool net = kind == MdGraphics::Net;
        const bool definition = kind == MdGraphics::Definition;
        const int32_t choices = net ? 8 : kind == MdGraphics::Design ? 12 : 11;
        // Nets draw 0 to 7, definitions 0 to 10 and the design 0 to 11, so only the design can
        // reach the dimension case.
        int32_t which = Pick(0, choices - 1);
        // Definitions draw no dimension; nets no marks, texts, circles with width, frames,
        // rectangles or lines, which a net walk passes over (one of them is written anyway).
        static const int32_t kNet[] = {0, 1, 2, 3, 20, 21, 22, 4};
        if (net) {
            // Maps the eight net choices onto case numbers. A draw of 3 stays a polygon, 6 becomes
            // 22 and lands in the default case, and 7 becomes 4, the net-name marks.
            which = kNet[which];
        } else if (which == 4) {
            // The slot is turned into a second text and not drawn again, which keeps the number of
            // draws the same and makes texts twice as likely as the other kinds.
            which = 6;  // net-name marks are a net's only
        }
        Section s;
        // Drawn for every kind, including those that store 0 beside their tag. Moving it into the
        // cases that use it would change all later draws.
        const int32_t word = LineWord();
        switch (which) {
            case 0: {  // arcs
                s.push_back({T::Arc, word});
                // One tag covers one to three arcs. They share its width and style, and each takes
                // three pairs in the order centre, start, end.
                for (int32_t n = Pick(1, 3); n > 0; --n) {
                    auto r = New<Wraf_Arc>(layer);
                    Line(*r, word);
                    const MdPair a = Point(), b = Point(), c = Point();
                    s.insert(s.end(), {a, b, c});
                    r->centre = Placed(a);
                    r->start = Placed(b);
                    r->end = Placed(c);
                    items.emplace_back(std::move(r));
                }
                break;
            }
            case 1: {  // a vertex list
                // The whole list becomes one record, unlike the circles below, where each entry is
                // a record of its own.
                s.push_back({T::VertexList, 0});
                auto r = New<Wraf_Pv>(layer);
                AddPoints(s, r->points, 1, 6);
                items.emplace_back(std::move(r));
                break;
            }
            case 2: {  // circles by centre and radius
                s.push_back({T::Circle, 0});
                for (int32_t n = Pick(1, 3); n > 0; --n) {
                    auto r = New<Wraf_Cv>(layer);
                    const MdPair c = Point();
                    // At least 1 here, while the circles with width further down may also have
                    // radius 0. The radius sits in the first half of its pair.
                    const int32_t radius = Pick(1, 90000);
                    s.insert(s.end(), {c, {radius, 0}});
                    r->centre = Placed(c);
                    r->radius = U(radius);
                    items.emplace_back(std::move(r));
                }
                break;
            }
            case 3: {  // a polygon
                auto r = New<Wraf_Poly>(layer);
                s.push_back({T::Polygon, word});
                r->polyap = New<Wraf_Polyap>(layer);
                // The polygon's word is expected twice: here converted to a width, and in the
                // outline as the raw word with the style still in it.
                r->polyap->value = MdWidthOf(word);
                r->outline = New<Wraf_Ol>(layer);
                r->outline->value = word;
                // The outline may have no points at all. Its points follow the polygon tag
                // directly, up to the first part or the end tag.
                AddPoints(s, r->outline->points, 0, 4);
                // Up to three parts, vertex lists and circle groups mixed. The record keeps the
                // two kinds in separate lists, so order is expected to survive within a kind but
                // not between the kinds.
                for (int32_t part = Pick(0, 3); part > 0; --part) {
                    if (Pick(0, 1) == 0) {
                        s.push_back({T::PolyVertices, 0});
                        auto v = New<Wraf_Pv>(layer);
                        AddPoints(s, v->points, 1, 5);
                        r->vertexLists.emplace_back(std::move(v));
                    } else {
                        s.push_back({T::PolyCircles, 0});
                        for (int32_t n = Pick(1, 2); n > 0; --n) {
                            auto c = New<Wraf_Cv>(layer);
                            const MdPair p = Point();
                            const int32_t radius = Pick(1, 5000);
                            s.insert(s.end(), {p, {radius, 0}});
                            c->centre = Placed(p);
                            c->radius = U(radius);
                            r->arcVertices.emplace_back(std::move(c));
                        }
                    }
                }
                // Written even when there are no parts. It marks where the polygon stops, since
                // neither the outline nor the parts carry a count.
                s.push_back({T::PolyEnd, 0});
                items.emplace_back(std::move(r));
                break;
            }
            case 4: {  // net-name marks
                s.push_back({T::NetName, 0});
                s.push_back({1, 1});  // the pair after the tag is not read
                auto r = New<Wraf_Nn>(layer);
                // The point is drawn before its style, which is also their order in the section.
                const MdPair first = Point();
                const MdPair style = Style(r->settings);
                s.insert(s.end(), {first, style});
                r->points.push_back(Placed(first));
                for (int32_t n = Pick(0, 3); n > 0; --n) {
                    const MdPair p = Point();
                    // Only the first mark's style reaches the record. The later ones carry the
                    // filler {7, 7}, which would show up in the settings if a reader took the last
                    // style instead. Three further marks make ten pairs in all and a record of
                    // four points.
                    s.insert(s.end(), {p, {7, 7}});
                    r->points.push_back(Placed(p));
                }
                items.emplace_back(std::move(r));
                break;
            }
            case 5: {  // marks
                s.push_back({T::Mark, word});
                for (int32_t n = Pick(1, 3); n > 0; --n) {
                    auto r = New<Wraf_Fl>(layer);
                    const MdPair p = Point();
                    s.push_back(p);
                    r->point = Placed(p);
                    // Here the word is not read as a line width: the record takes its two halves
                    // as plain numbers, low half first. Width 25 with style 1 is expected as first
                    // 1 and second 25.
                    r->first = static_cast<int16_t>(word & 0xFFFF);
                    r->second = static_cast<int16_t>((word >> 16) & 0xFFFF);
                    items.emplace_back(std::move(r));
                }
                break;
            }
            case 6: {  // texts
                s.push_back({T::Text, 0});
                for (int32_t n = Pick(1, 2); n > 0; --n) {
                    auto r = New<Wraf_T>(layer);
                    const MdPair p = Point();
                    // Style fills the record's settings and returns the pair for the file in one
                    // step.
                    const MdPair style = Style(r->settings);
                    // Length 0 is allowed, so an empty text has to give a record as well.
                    r->text = Text(kTextCharacters, 0, 30);
                    s.insert(s.end(), {p, style});
                    Append(s, OldDbText(r->text));
                    r->position = Placed(p);
                    items.emplace_back(std::move(r));
                }
                break;
            }
            case 7:
            case 9:
            case 10: {  // circles with width, rectangles, lines
                const int32_t tag = which == 7 ? T::WidthCircle : which == 9 ? T::Rectangle : T::Line;
                s.push_back({tag, word});
                // A line's points run to the end of the section without a count, so one section
                // can hold only one line. Circles and rectangles have a fixed size of two pairs
                // and can repeat up to three times.
                for (int32_t n = tag == T::Line ? 1 : Pick(1, 3); n > 0; --n) {
                    if (tag == T::WidthCircle) {
                        auto r = New<Wraf_C>(layer);
                        Line(*r, word);
                        const MdPair c = Point();
                        const int32_t radius = Pick(0, 90000);
                        // The 5 beside the radius is filler that appears in no record field.
                        s.insert(s.end(), {c, {radius, 5}});
                        r->centre = Placed(c);
                        r->radius = U(radius);
                        items.emplace_back(std::move(r));
                    } else if (tag == T::Rectangle) {
                        auto r = New<Wraf_R>(layer);
                        Line(*r, word);
                        // A rectangle of width 0 is expected with width 1.0, in record units.
                        // Lines, arcs and circles keep a width of 0, so the rule belongs here and
                        // not in the shared Line helper.
                        if (r->width == 0.0) {
                            r->width = 1.0;
                        }
                        const MdPair a = Point(), b = Point();
                        s.insert(s.end(), {a, b});
                        r->first = Placed(a);
                        r->second = Placed(b);
                        items.emplace_back(std::move(r));
                    } else {
                        auto r = New<Wraf_L>(layer);
                        Line(*r, word);
                        AddPoints(s, r->points, 1, 6);
                        items.emplace_back(std::move(r));
                    }
                }
                break;
            }
            case 8: {  // a frame, and a pair after it that the walk passes over
                s.push_back({T::Frame, word});
                auto r = New<Wraf_Fr>(layer);
                Line(*r, word);
                // The same replacement of a zero width as for rectangles.
                if (r->width == 0.0) {
                    r->width = 1.0;
                }
                const MdPair a = Point(), b = Point();
                s.insert(s.end(), {a, b});
                // The extra pair is written about half the time, after both corners. A frame ends
                // after two points, and reading on would turn this pair into something the record
                // doesn't have.
                if (Pick(0, 1) == 0) {
                    s.push_back(Point());
                }
                r->first = Placed(a);
                r->second = Placed(b);
                items.emplace_back(std::move(r));
                break;
            }
            case 11:
                Dimension(s, items);
                break;
            case 20: {  // wires
                s.push_back({T::Wire, word});
                auto r = New<Wraf_W>(layer);
                Line(*r, word);
                AddPoints(s, r->points, 1, 6);
                items.emplace_back(std::move(r));
                break;
            }
            case 21: {  // vias
                // Small negative values are included on purpose of the 16-bit field: -5 is stored
                // as 0xFFFB in the low half and expected back as -5, so the half has to be read as
                // signed. The high half, 0 to 9, is expected nowhere.
                const int32_t value = Pick(-5, 40);
                s.push_back({T::Via, (Pick(0, 9) << 16) | (value & 0xFFFF)});
                // All points of the section share the one value, and each becomes a record.
                for (int32_t n = Pick(1, 3); n > 0; --n) {
                    auto r = New<Wraf_V>(layer);
                    const MdPair p = Point();
                    s.push_back(p);
                    r->point = Placed(p);
                    r->value = value;
                    items.emplace_back(std::move(r));
                }
                break;
            }
            default: {  // a text in net graphics, which the net walk passes over
                // Nothing is added to items. If the net walk stopped at an unfamiliar tag instead
                // of stepping over it, the sections after this one would go missing from the net's
                // graphics.
                s.push_back({T::Text, 0});
                s.insert(s.end(), {Point(), {0, 100}});
                Append(s, OldDbText("skipped"));
                break;
            }
        }
        (void)definition;
        // The section is moved in last, after its records are complete, so sections and items stay
        // in the same order.
        sections.push_back(std::move(s));
    }

    void Dimension(Section& s, std::vector<WrafChild<Wraf_Obj>>& items) {
        // The two tables are read with the same index. Code 282 expects "Diameter", for example.
        // Code 7 lies outside both runs, 0 to 1 and 277 to 284, and expects "Notype" just as 278
        // does.
        static const int32_t kKinds[] = {0, 1, 277, 278, 279, 280, 281, 282, 283, 284, 7};
        static const char* const kNames[] = {"Datum_NL",   "Datum_WL",   "Point",    "Notype",
                                             "Leader",     "Center_Dim", "Center_All",
                                             "Diameter",   "Radius",     "Angle",    "Notype"};
        const int32_t kind = Pick(0, 10);
        auto r = New<Wraf_DIMENSION>(layer);
        r->typeName = kNames[kind];
        s.push_back({T::Dimension, kKinds[kind]});
        // Zero parts are allowed; the section is then only the opening and the closing tag.
        for (int32_t part = Pick(0, 4); part > 0; --part) {
            // Drawn for each part before its kind is chosen, so the text and arrow parts use up
            // these two draws too although they don't store the word.
            const int32_t word = LineWord();
            switch (Pick(0, 5)) {
                case 0: {
                    s.push_back({static_cast<int32_t>(0x8000036C), word});
                    auto a = New<Wraf_DArc>(layer);
                    Line(*a, word);
                    const MdPair p = Point(), q = Point(), t = Point();
                    s.insert(s.end(), {p, q, t});
                    // Parts of a dimension expect their points as stored, through P and not
                    // Placed. Only design graphics get here, and those are made while the origin
                    // is still 0.
                    a->centre = P(p);
                    a->start = P(q);
                    a->end = P(t);
                    r->parts.emplace_back(std::move(a));
                    break;
                }
                case 1: {
                    s.push_back({static_cast<int32_t>(0x8000036D), 0});
                    auto t = New<Wraf_DT>(layer);
                    const MdPair p = Point();
                    const MdPair style = Style(t->settings);
                    // At least one character here, unlike the drawn texts, which may be empty.
                    t->text = Text(kTextCharacters, 1, 20);
                    s.insert(s.end(), {p, style});
                    Append(s, OldDbText(t->text));
                    t->position = P(p);
                    // The record repeats the rotation and size from its settings as whole numbers.
                    // The cast cuts off any fraction of the converted size.
                    t->textDirection = static_cast<int32_t>(t->settings.rotation);
                    t->textSize = static_cast<int32_t>(t->settings.size);
                    r->parts.emplace_back(std::move(t));
                    break;
                }
                case 2: {
                    s.push_back({static_cast<int32_t>(0x8000036E), word});
                    auto d = New<Wraf_DR>(layer);
                    Line(*d, word);
                    const MdPair p = Point(), q = Point();
                    s.insert(s.end(), {p, q});
                    d->first = P(p);
                    d->second = P(q);
                    r->parts.emplace_back(std::move(d));
                    break;
                }
                case 3: {
                    s.push_back({static_cast<int32_t>(0x8000036F), word});
                    auto c = New<Wraf_DC>(layer);
                    Line(*c, word);
                    const MdPair p = Point();
                    const int32_t radius = Pick(0, 9000);
                    s.insert(s.end(), {p, {radius, 0}});
                    c->centre = P(p);
                    c->radius = U(radius);
                    r->parts.emplace_back(std::move(c));
                    break;
                }
                case 4: {
                    s.push_back({static_cast<int32_t>(0x80000370), word});
                    auto l = New<Wraf_DL>(layer);
                    Line(*l, word);
                    // The last argument, false, keeps the points unshifted like those of the other
                    // parts.
                    AddPoints(s, l->points, 1, 4, false);
                    r->parts.emplace_back(std::move(l));
                    break;
                }
                default: {
                    // The low half again holds a signed number: -3 is stored as 0xFFFD and
                    // expected as "XCA-3". The high half and the point written after the tag do
                    // not reach the record.
                    const int32_t name = Pick(-3, 12);
                    s.push_back({static_cast<int32_t>(0x800004AC), (Pick(0, 7) << 16) | (name & 0xFFFF)});
                    s.push_back(Point());
                    auto a = New<Wraf_Arrow>(layer);
                    a->name = "XCA" + std::to_string(name);
                    r->parts.emplace_back(std::move(a));
                    break;
                }
            }
        }
        // Ends the dimension and is written in every case, since the parts are not counted in the
        // opening pair.
        s.push_back({static_cast<int32_t>(0x800004AD), 0});
        items.emplace_back(std::move(r));
    }

    // An attribute entry; special names become settings, others texts.
    Section Attribute(const std::string& name, const std::string& value, const MdPair& position,
                      const MdPair& style) {
        // The layout is name, position, style, value. It is the same for special and ordinary
        // names; the caller chooses which record to expect, if any.
        Section s = OldDbText(name, 24);
        s.insert(s.end(), {position, style});
        Append(s, OldDbText(value));
        return s;
    }
};

}  // namespace

// Fills the writer and the expected tree side by side: header, environment and view, design
// graphics, definitions with their instances and pins, nets, design settings. The order matters.
// Nets take pins the instances left behind, the pad table names pad instances, and the environment
// is completed only by the settings at the end. The budget is a target, not an exact count.
void OldDbGenerator::Generate(int32_t objects, OldDbWriter& w, OldDbTree& expected) {
    const bool board = flavour_ == kMdFlavourBoard;
    // The layer rows of the flavour's defaults.
    md_set_flavour(flavour_);
    // The rows depend on the flavour just set, so the two statements can't be swapped. The
    // writer's array must have room for kMdLayerRows rows.
    std::copy(md_layer_rows(), md_layer_rows() + kMdLayerRows, w.layers);
    const int32_t named = board ? 47 : 18;
    // Layer 1 up to 46 for a board and 1 up to 17 otherwise. Row 0 is never the drawing layer.
    layer_ = Pick(1, named - 1);
    Builder b{this, random_, layer_};
    const int32_t L = layer_;

    // --- the header ---
    MdHeader& h = w.header;
    // Independent of the drawing layer, so the layer with the graphics may lie beyond those
    // counted as in use.
    const int32_t inUse = Pick(1, named);
    md_set_header_word(h, MdHeaderAt::LayersInUse, inUse);
    md_set_header_word(h, MdHeaderAt::LayerValue, Pick(0, 99));
    md_set_header_word(h, MdHeaderAt::GridX, Pick(1, 10000));
    md_set_header_word(h, MdHeaderAt::GridY, Pick(1, 10000));
    // Wider than the 16 bits the environment keeps. A word of 0x12345 is expected as 0x2345, that
    // is 9029.
    md_set_header_word(h, MdHeaderAt::DbGrid, Pick(0, 0x7FFFFFF));
    const int32_t units[] = {2, 8, 9};
    md_set_header_word(h, MdHeaderAt::Unit, units[Pick(0, 2)]);
    md_set_header_word(h, MdHeaderAt::ViewMode, Pick(470, 471));
    for (int32_t i = 0; i < 3; ++i) {
        // Three consecutive 4-byte words that may be negative. They are written in either flavour,
        // but only a board expects them in its view.
        md_set_header_word(h, MdHeaderAt::Rctl + 4 * i, Pick(-9, 9));
    }
    md_set_header_word(h, MdHeaderAt::Rotp, ZeroOr(1, 5));
    md_set_header_word(h, MdHeaderAt::Pclr, ZeroOr(1, 9999));
    md_set_header_word(h, MdHeaderAt::Polyap, Pick(0, 9999));
    for (int32_t at : {496, 500, 504, 508, 512, 536, 580}) {
        // Values for header words that go into no expected record, so a reader that took one of
        // these offsets for another field would show a difference.
        md_set_header_word(h, at, Pick(0, 999));
    }

    // --- the environment and the view, as an import makes them before any chain ---
    auto env = New<Wraf_ENVIRONMENT>(0);
    env->formatVersion = New<Wraf_WRAFvrev>(0);
    env->formatVersion->value = 8.5;
    env->program = New<Wraf_Program>(0);
    env->program->text = "Wrafout Version 8";
    env->dbType = New<Wraf_DBtype>(0);
    env->dbType->text = board ? "Board" : "Schematic";
    env->dbVersion = New<Wraf_DBvrev>(0);
    env->dbVersion->text = "2.09";
    env->dbGrid = New<Wraf_DBgrid>(0);
    env->dbGrid->value = md_header_word(h, MdHeaderAt::DbGrid) & 0xFFFF;
    env->dbUnit = New<Wraf_DBunit>(0);
    const int32_t unit = md_header_word(h, MdHeaderAt::Unit);
    env->dbUnit->text = unit == 2 ? "INCH" : unit == 8 ? "MIL" : "MM";
    // The unit code is not the header's number: header 2, 8 and 9 become code 1, 0 and 2.
    env->dbUnit->unitCode = unit == 2 ? 1 : unit == 8 ? 0 : 2;
    env->dbTime = New<Wraf_DBtime>(0);
    env->dbTime->text = "Time";
    env->layerNames = New<Wraf_Lyrstr>(0);
    for (int32_t i = 0; i < inUse; ++i) {
        // Takes every row in use, named or not, and only the low 16 bits of its display word.
        env->layerNames->entries.push_back({w.layers[i].name, w.layers[i].display & 0xFFFF});
    }
    env->padTable = New<Wraf_Ssymtbl>(0);
    env->apr = New<Wraf_Apr>(0);
    // These entries exist for boards only. For the other flavour the pointers stay null, and the
    // expected environment has to lack them.
    if (board) {
        env->layerPairs = New<Wraf_Lyrphid>(0);
        env->pclr = New<Wraf_PCLR>(0);
        const int32_t pclr = md_header_word(h, MdHeaderAt::Pclr);
        // A zero word means the default of 100.0, which is already in record units. Any other
        // value is converted.
        env->pclr->value = pclr == 0 ? 100.0 : U(pclr);
        env->polyap = New<Wraf_Polyap>(0);
        env->polyap->value = U(md_header_word(h, MdHeaderAt::Polyap));
        env->psiz = New<Wraf_PSIZ>(0);
        env->rotp = New<Wraf_ROTP>(0);
        env->rotp->flag = md_header_word(h, MdHeaderAt::Rotp) != 0;
    }
    env->sstFile = New<Wraf_SSTfile>(0);
    auto view = New<Wraf_VIEW>(0);
    view->gridSpacing = New<Wraf_Gs>(0);
    view->gridSpacing->point = {U(md_header_word(h, MdHeaderAt::GridX)), U(md_header_word(h, MdHeaderAt::GridY))};
    view->layerView = New<Wraf_Lv>(0);
    view->layerView->first = md_header_word(h, MdHeaderAt::LayerValue);
    // Stops at the first row without a name, which the environment's list does not. With 20 rows
    // in use and row 5 unnamed, the view gets the 5 values of rows 0 to 4 while the environment
    // gets 20 entries.
    for (int32_t i = 0; i < inUse && w.layers[i].name[0] != '\0'; ++i) {
        view->layerView->values.push_back(w.layers[i].layerClass);
    }
    view->mode = New<Wraf_Mode>(0);
    view->mode->mode = md_header_word(h, MdHeaderAt::ViewMode) == 471 ? 1 : 0;
    if (board) {
        view->rctl = New<Wraf_RCTL>(0);
        for (int32_t i = 0; i < 3; ++i) {
            view->rctl->values[static_cast<size_t>(i)] = md_header_word(h, MdHeaderAt::Rctl + 4 * i);
        }
    }

    // Roughly what is left to write. Each section, instance, pin and net costs 1 and each
    // definition 3. Nets use up the remainder, and the last step may take it below zero.
    int32_t budget = std::max(objects, 10);
    auto spend = [&](int32_t n) { budget -= n; };

    // --- the design's graphics: at least one chain, so that the layer is set from here on ---
    {
        std::vector<Section> sections;
        // Between 1 and 12 sections, capped at an eighth of the budget so that small files aren't
        // all design graphics. A budget of 10 gives one section, one of 80 at most ten. The Pick
        // is made even when the cap decides.
        for (int32_t n = std::max(1, std::min(budget / 8, Pick(1, 12))); n > 0; --n) {
            b.Graphic(MdGraphics::Design, sections, expected.graphics);
        }
        spend(static_cast<int32_t>(sections.size()));
        // A deleted holder row goes in before the first live one, so the holder table has a gap
        // that the reader must step over.
        w.AddDeleted(MdKind::Holder);
        // Instance row 0 stands for the design itself, so component instances begin at row 1. The
        // pad table and the connection names below rely on this.
        w.AddHolder(MdOwner::InstanceItems, L, 0, w.Instance(0).firstItemHolder, sections);
    }

    // --- component definitions, their instances and pins ---
    struct PinPlan {
        int32_t row;
        std::string name;
    };
    // Pins no net has taken yet. A net removes each pin it takes, so a pin ends up on one net at
    // most.
    std::vector<int32_t> pinsWithoutNet;
    std::set<std::string> definitionNames;
    int32_t padDefinitions = 0;
    std::vector<int32_t> padRows;
    std::vector<std::unique_ptr<HashedWraf_COMP_DEF>>& definitions = expected.definitions;
    // Numbers the instances that get a made-up reference. It moves on only when such a number is
    // used and is shared by all definitions.
    int32_t referenceCounter = 0;
    // Uses the budget left after the design graphics, about 25 units to a definition, and at least
    // one definition.
    const int32_t definitionCount = std::max(1, budget / 25);
    for (int32_t d = 0; d < definitionCount; ++d) {
        // The first few definitions are pad shapes.
        const bool pad = board && d < std::min(12, std::max(1, definitionCount / 3));
        std::string name;
        do {
            // A name already taken is drawn again, so a collision uses up extra draws. Uniqueness
            // matters because the pad definitions are looked up by name later.
            name = (pad ? "PAD" : "DEF") + Name(kNameCharacters, 2, 8);
        } while (!definitionNames.insert(name).second);
        // Pads take no chance draw at all, since the test stops at the first operand.
        const bool path = !pad && Chance(15);
        const std::string stored = path ? "lib/" + Name(kUpper, 1, 4) + "/" + name : name;
        // A stored path is reduced to its last part in lower case. For "lib/AB/DEFX7" the
        // instances expect "defx7", while the definition itself expects the upper-case "DEFX7".
        // Without a path both keep the name as drawn.
        const std::string expectedName = path ? [&] {
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }() : name;
        // Definition row 0 belongs to the design, so the first definition made here is row 1 and
        // stands at index 0 of the expected list.
        const int32_t def = w.AddDefinition();
        MdDefinitionRow& row = w.Definition(def);
        row.first = Pick(0, 20000);
        if (!pad) {
            // Bits 0, 1 and 3, drawn in that order.
            const int32_t bit0 = Pick(0, 1);
            const int32_t bit1 = Pick(0, 1);
            // Just one draw may stand inside this expression, because the operands of | have no
            // fixed order. Bits 1, 0 and 1 give 1 + 8 = 9.
            row.flags = static_cast<uint8_t>(bit0 | (bit1 << 1) | (Pick(0, 1) << 3));
        } else {
            row.flags = 0;
        }
        // The origin has to be settled before the graphics, the pins and the instance labels,
        // since all of their expected points are relative to it.
        row.originX = Pick(-20000, 20000);
        row.originY = Pick(-20000, 20000);
        {
            Section s = {{MdTag::DefinitionName, 0}};
            Append(s, OldDbText(stored));
            w.AddHolder(MdOwner::DefinitionName, 0, def, row.nameHolder, {s});
        }
        // From here until the nets, Placed works relative to this definition's origin.
        b.originX = row.originX;
        b.originY = row.originY;
        auto expect = New<HashedWraf_COMP_DEF>(L);
        expect->name = expectedName;
        // Definition names are expected in capitals even where the instances keep the lower-case
        // form.
        for (char& c : expect->name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        expect->pinDef = New<Wraf_PIN_DEF>(L);
        expect->picture = New<Wraf_PIC>(L);
        expect->attributes = New<Wraf_ATR>(L);
        // The picture: kind 9 for definitions, kind 18 for pads.
        std::vector<WrafChild<Wraf_Obj>> padItems;
        {
            std::vector<Section> sections;
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                // A pad's records are collected apart from the definition's own picture, which is
                // expected empty for a pad. They are moved to the pad stack further down.
                b.Graphic(MdGraphics::Definition, sections, pad ? padItems : expect->picture->items);
            }
            spend(static_cast<int32_t>(sections.size()));
            // A definition that drew no graphics gets no holder at all, and its picture is
            // expected to be empty.
            if (!sections.empty()) {
                w.AddHolder(pad ? MdOwner::PadGraphics : MdOwner::DefinitionGraphics, L, def,
                            w.Definition(def).contents, sections);
            }
        }
        // Settings: the definition's package.
        std::vector<std::string> pinNames;
        const int32_t pinCount = Pick(0, 5);
        for (int32_t p = 0; p < pinCount; ++p) {
            // The index at the end is a single digit, 0 to 4, so two pins of one definition can
            // never have the same name. Names have at most five characters.
            pinNames.push_back(Name(kNameCharacters, 1, 4) + std::to_string(p));
        }
        if (board) {
            auto spkg = New<Wraf_SPKG>(L);
            std::vector<Section> sections;
            if (pinCount > 0 && Chance(60)) {
                const int32_t groups = Pick(1, 2);
                // Sets of gates within one section; their number stands beside the tag.
                Section s = {{static_cast<int32_t>(0x80000404), groups}};
                for (int32_t g = 0; g < groups; ++g) {
                    const int32_t gates = Pick(1, 3);
                    const auto pins = static_cast<int32_t>(pinNames.size());
                    // Each group gives its gate and pin counts, then all pin names, then for each
                    // gate its name and one value per pin.
                    s.push_back({gates, pins});
                    for (const std::string& pin : pinNames) {
                        Append(s, OldDbText(pin, 24));
                    }
                    // Every group starts the expected package afresh, so of two groups only the
                    // last one is left in the record.
                    spkg->gateNames = New<Wraf_Sna>(L);
                    spkg->pins.clear();
                    // Turned round from the file: the file lists the pin values gate by gate,
                    // while the record lists for each pin its number in every gate.
                    std::vector<std::vector<int32_t>> numbers(pinNames.size());
                    for (int32_t gate = 0; gate < gates; ++gate) {
                        const std::string gateName = Name(kUpper, 1, 2);
                        Append(s, OldDbText(gateName, 8));
                        spkg->gateNames->words.push_back(gateName);
                        std::vector<int32_t> values(pinNames.size());
                        for (size_t j = 0; j < values.size(); ++j) {
                            values[j] = Pick(0, 3);
                            // Stored values count from 0 and the record's numbers from 1, so a
                            // stored 0 to 3 is expected as 1 to 4.
                            numbers[j].push_back(values[j] + 1);
                        }
                        // Two values share a pair, and an odd count is filled up with 0. Values 2,
                        // 0, 1 are written as {2, 0} and {1, 0}.
                        for (size_t j = 0; j < (values.size() + 1) / 2; ++j) {
                            s.push_back({values[2 * j], 2 * j + 1 < values.size() ? values[2 * j + 1] : 0});
                        }
                    }
                    for (size_t j = 0; j < pinNames.size(); ++j) {
                        auto sp = New<Wraf_Sp>(L);
                        sp->name = pinNames[j];
                        sp->numbers = numbers[j];
                        // Needs at least two gates; with a single gate the flag stays false
                        // although its one number trivially equals itself. Numbers 3, 3 set it and
                        // 3, 4 do not.
                        sp->allEqual = sp->numbers.size() >= 2 &&
                                       std::all_of(sp->numbers.begin(), sp->numbers.end(),
                                                   [&](int32_t v) { return v == sp->numbers[0]; });
                        spkg->pins.emplace_back(std::move(sp));
                    }
                }
                sections.push_back(std::move(s));
            }
            if (Chance(40)) {
                Section s = {{static_cast<int32_t>(0x800003FF), 0}};
                spkg->alternateNames = New<Wraf_Apn>(L);
                // Zero names are possible. The section is written all the same, and the record
                // then expects an empty list, not a missing one.
                for (int32_t n = Pick(0, 3); n > 0; --n) {
                    const std::string alternate = Name(kNameCharacters, 1, 7);
                    Append(s, OldDbText(alternate));
                    spkg->alternateNames->words.push_back(alternate);
                }
                sections.push_back(std::move(s));
            }
            if (!sections.empty()) {
                w.AddHolder(MdOwner::Settings, L, def, w.Definition(def).settings, sections);
            }
            expect->symbolPackage = std::move(spkg);
        } else {
            auto pkg = New<Wraf_PKG>(L);
            std::vector<Section> sections;
            if (Chance(70)) {
                // Without pins there are no sections and nothing is drawn here.
                const int32_t m = pinCount > 0 ? Pick(0, 2) : 0;
                const auto q = static_cast<int32_t>(pinNames.size());
                // The drawing layer is repeated beside the tag, and the next pair says how many
                // sections and how many pins follow.
                Section s = {{static_cast<int32_t>(0x80000401), L}, {m, q}};
                const MdPair place = b.Point();
                pkg->designatorLocation = New<Wraf_Rdl>(L);
                // Drawn after the place, matching the order in the file. The call also fills the
                // settings of the expected location.
                const MdPair style = b.Style(pkg->designatorLocation->settings);
                s.insert(s.end(), {place, style});
                pkg->designatorLocation->point = b.Placed(place);
                for (int32_t k = 0; k < q; ++k) {
                    const MdPair at = b.Point();
                    // Each pin has a second pair where the designator has its style. It is zero,
                    // and the expected location carries a point alone.
                    s.insert(s.end(), {at, {0, 0}});
                    auto location = New<Wraf_Pnl>(L);
                    location->point = b.Placed(at);
                    pkg->pinLocations.emplace_back(std::move(location));
                }
                std::vector<std::string> sectionNames;
                for (int32_t u = 0; u < m; ++u) {
                    auto sd = New<Wraf_Sd>(L);
                    for (const std::string& pin : pinNames) {
                        // Drawn pin names have at most five characters, so cutting them to seven
                        // leaves them whole. File and record use the same cut.
                        Append(s, OldDbText(pin.substr(0, 7), 8));
                        sd->pinNames.push_back(pin.substr(0, 7));
                    }
                    pkg->sections.emplace_back(std::move(sd));
                }
                sections.push_back(std::move(s));
                // The package id and the section names close the chain.
                Section id = {{static_cast<int32_t>(0x800003FE), 0}};
                const std::string pid = Name(kNameCharacters, 1, 15);
                Append(id, OldDbText(pid, 16));
                pkg->id = New<Wraf_Pid>(L);
                pkg->id->text = pid;
                for (auto& sd : pkg->sections) {
                    // The sections got their pin names above, but their own names stand in this
                    // second section, after the package id and in the same order. A reader must
                    // have the section count by then.
                    sd->name = Name(kUpper, 1, 3);
                    Append(id, OldDbText(sd->name, 8));
                }
                sections.push_back(std::move(id));
            }
            if (!sections.empty()) {
                // Makes room for 1048576 pairs in a segment, so both sections stay in one. Nothing
                // here sets it back, so the holders added afterwards are written with the same
                // size.
                w.segmentPairs = 1 << 20;  // the id section must close its segment
                w.AddHolder(MdOwner::Settings, L, def, w.Definition(def).settings, sections);
            }
            expect->package = std::move(pkg);
        }
        {
            const MdDefinitionRow& r = w.Definition(def);
            // The order in which the settings are added is the order the opened record must have
            // them in.
            auto org = New<Wraf_Org>(L);
            org->point = {U(r.originX), U(r.originY)};
            expect->attributes->settings.emplace_back(std::move(org));
            auto ty = New<Wraf_Ty>(L);
            ty->value = r.first;
            expect->attributes->settings.emplace_back(std::move(ty));
            if (board) {
                auto smd = New<Wraf_Smd>(L);
                // Bit 0 goes here and bit 3 to the next flag. Bit 1 is used with the instances
                // instead.
                smd->flag = r.flags & 1;
                expect->attributes->settings.emplace_back(std::move(smd));
                auto jmp = New<Wraf_Jmp>(L);
                jmp->flag = (r.flags >> 3) & 1;
                expect->attributes->settings.emplace_back(std::move(jmp));
            }
        }
        // Instances of the definition, each with the package's pins.
        const int32_t instanceCount = pad ? 1 : Pick(1, 3);
        for (int32_t k = 0; k < instanceCount; ++k) {
            // The count before adding is the index of the row about to be added.
            const int32_t row = w.InstanceCount();
            w.AddInstance();
            // Fetched only after the row exists. Later steps ask the writer for the row again by
            // index and don't hold on to this reference.
            MdInstanceRow& in = w.Instance(row);
            in.definition = def;
            in.x1 = Pick(-100000, 100000);
            in.y1 = Pick(-100000, 100000);
            // The second corner never lies below or left of the first, but the box may have no
            // width or no height.
            in.x2 = in.x1 + Pick(0, 50000);
            in.y2 = in.y1 + Pick(0, 50000);
            in.orientation = static_cast<uint8_t>(Pick(0, 3));
            // Set for about one instance in ten. It decides which kind of made-up reference is
            // expected when the instance has no designator.
            in.flags = static_cast<uint8_t>(Chance(10) ? 1 : 0);
            spend(1);
            if (pad) {
                // Kept in the order of the pad definitions. The pad table below is filled from
                // these rows.
                padRows.push_back(row);
            }
            auto inst = New<Wraf_I>(L);
            inst->name = expectedName;
            const int32_t turns = in.orientation & 3;
            // Placed as instance items are: relative to the origin, turned by the instance.
            auto oriented = [&](const MdPair& p) {
                int32_t x = p.first - w.Definition(def).originX;
                int32_t y = p.second - w.Definition(def).originY;
                // One quarter turn takes (x, y) to (-y, x). With origin (100, 0) and one turn, the
                // stored (300, 100) becomes (200, 100) and then (-100, 200); two turns give (-200,
                // -100).
                for (int32_t t = 0; t < turns; ++t) {
                    const int32_t turned = -y;
                    y = x;
                    x = turned;
                }
                return WrafPoint{U(x), U(y)};
            };
            std::string designator;
            if (!pad && Chance(80)) {
                // The row number follows letters only, so no two designators are equal.
                designator = Name(kUpper, 1, 2) + std::to_string(row);
                Section s = {{static_cast<int32_t>(0x80000403), 0}};
                const MdPair place = b.Point();
                WrafTextSettings settings;
                const MdPair style = b.Style(settings);
                s.insert(s.end(), {place, style});
                Append(s, OldDbText(designator, 24));
                w.AddHolder(MdOwner::Reference, L, row, w.Instance(row).referenceHolder, {s});
                auto label = New<Wraf_Nl>(L);
                label->point = oriented(place);
                label->settings = settings;
                inst->typeName = designator;
                inst->attributes = New<Wraf_ATR>(L);
                inst->attributes->settings.emplace_back(std::move(label));
            } else {
                char text[32];
                // With the flag, row 12 is expected as "XCA12" and the counter stays where it is.
                // Without it, a counter of 7 gives "XC00000007".
                if (w.Instance(row).flags & 1) {
                    std::snprintf(text, sizeof text, "XCA%d", row);
                } else {
                    std::snprintf(text, sizeof text,
                                  referenceCounter <= 9999 ? "XC0000%04d" : "XC0000%d",
                                  referenceCounter);
                    ++referenceCounter;
                }
                inst->typeName = text;
                inst->attributes = New<Wraf_ATR>(L);
            }
            // The settings before the label, and the others after it.
            {
                // The label, if there is one, is already in the list. The others are built in
                // front of it and the last one is added behind, because the order of the settings
                // is part of the expectation.
                auto& settings = inst->attributes->settings;
                std::vector<WrafChild<Wraf_Obj>> front;
                const MdInstanceRow& r = w.Instance(row);
                // The definition's origin goes in through x and y, and the expected point is read
                // from the same two variables after the call.
                int32_t x = w.Definition(def).originX;
                int32_t y = w.Definition(def).originY;
                MdPlaceInBox(r.x1, r.y1, r.x2, r.y2, false, turns, x, y);
                auto pl = New<Wraf_Pl>(L);
                pl->point = {U(x), U(y)};
                front.emplace_back(std::move(pl));
                auto sc = New<Wraf_Sc>(L);
                front.emplace_back(std::move(sc));
                auto ro = New<Wraf_Ro>(L);
                ro->value = turns;
                front.emplace_back(std::move(ro));
                front.emplace_back(New<Wraf_Pa>(L));
                front.emplace_back(New<Wraf_Mr>(L));
                auto ps = New<Wraf_Ps>(L);
                // Taken from the definition's flags, bit 1, and from boards only.
                ps->flag = board && (w.Definition(def).flags & 2) ? 1 : 0;
                front.emplace_back(std::move(ps));
                for (auto& kept : settings) {
                    front.emplace_back(std::move(kept));
                }
                settings = std::move(front);
                auto un = New<Wraf_Un>(L);
                un->flag = 1;
                settings.emplace_back(std::move(un));
            }
            // Pins.
            inst->connections = New<Wraf_CN>(L);
            inst->pinTypes = New<Wraf_IPT>(L);
            int32_t previousPin = -1;
            for (const std::string& pinName : pinNames) {
                // The row is added before the link to it is set, so the link is looked up in the
                // table as it stands after growing. The first pin hangs on the instance and each
                // later one on the pin before it.
                const int32_t pin = w.AddPin();
                spend(1);
                (previousPin < 0 ? w.Instance(row).firstPin : w.Pin(previousPin).nextInInstance) = pin;
                previousPin = pin;
                MdPinRow& p = w.Pin(pin);
                std::strncpy(p.name, pinName.c_str(), sizeof p.name - 1);
                p.x = Pick(-50000, 50000);
                p.y = Pick(-50000, 50000);
                // The other flavour goes up to 8, past the seven named types below, so that types
                // without a name occur too.
                p.type = Pick(0, board ? 12 : 8);
                p.layer = static_cast<uint8_t>(L);
                p.lq = Pick(-9, 9);
                p.instance = row;
                pinsWithoutNet.push_back(pin);
                inst->connections->words.push_back(pinName);
                inst->connections->words.push_back("?");  // made good when a net takes the pin
                // The instance lists the type as a number in both flavours, even where the
                // definition's pin shows a word for it.
                inst->pinTypes->words.push_back(std::to_string(p.type));
                // The definition's pin list comes from the first instance alone. Later instances
                // have the same pin names but positions and types of their own, and these must not
                // leak into the definition.
                if (k == 0) {
                    auto e = New<Wraf_P>(L);
                    e->name = pinName;
                    e->type = New<Wraf_Pt>(L);
                    if (board) {
                        e->type->number = p.type;
                    } else {
                        static const char* const kTypes[] = {"OUT", "BI", "OC", "IN", "CLK", "TRI", "PWR"};
                        // Types 0 to 6 have names and the rest appear as digits: 4 is "CLK", 8 is
                        // "8".
                        e->type->text = p.type < 7 ? kTypes[p.type] : std::to_string(p.type);
                    }
                    e->lq = New<Wraf_Lq>(L);
                    e->lq->value = p.lq;
                    e->location = New<Wraf_Ploc>(L);
                    // Relative to the definition's origin but not turned, in contrast to the
                    // instance's own labels, which go through the orientation.
                    e->location->point = {U(p.x - w.Definition(def).originX), U(p.y - w.Definition(def).originY)};
                    // Read before the pin is added, so the index counts from 0.
                    e->index = static_cast<int32_t>(expect->pinDef->pins.size());
                    expect->pinDef->pins.emplace_back(std::move(e));
                }
            }
            // Items: the gate, the pin numbers and the attributes.
            inst->gates = New<Wraf_ASG>(L);
            std::vector<Section> sections;
            if (!pad && Chance(60)) {
                const int32_t gate = Pick(0, 30);
                const int32_t flags = Pick(0, 1) << 2;
                // The flags go in the high half and the gate in the low half. Gate 3 with the flag
                // set gives 4 * 65536 + 3 = 262147.
                Section s = {{static_cast<int32_t>(0x80000400), (flags << 16) | gate}};
                auto rd = New<Wraf_Rd>(L);
                const MdPair place = b.Point();
                const MdPair style = b.Style(rd->settings);
                // Drawn separately from the number that follows, so the order of the two draws is
                // fixed.
                const std::string letters = Name(kUpper, 1, 3);
                const std::string text = letters + std::to_string(Pick(1, 99));
                s.insert(s.end(), {place, style});
                Append(s, OldDbText(text));
                char label[8] = {};
                // Gate 0 has no label, and the buffer stays an empty string.
                if (gate >= 1) {
                    IndexToLabel(gate, true, label, sizeof label);
                }
                rd->point = oriented(place);
                // The flag decides whether the label is joined on with a slash. With gate 0 the
                // label is empty, so a flagged name ends in the bare slash.
                rd->name = flags ? text + "/" + label : text;
                inst->gates->name = label;
                inst->gates->designator = std::move(rd);
                sections.push_back(std::move(s));
            }
            if (!pad && Chance(50)) {
                // Zero is possible; the section is then just its tag with a count of 0 and adds no
                // pins.
                const int32_t n = Pick(0, 3);
                Section s = {{static_cast<int32_t>(0x80000402), n}};
                for (int32_t i = 0; i < n; ++i) {
                    auto pn = New<Wraf_Pn>(L);
                    const MdPair place = b.Point();
                    const MdPair style = b.Style(pn->settings);
                    pn->name = Name(kTextCharacters, 0, 10);
                    s.insert(s.end(), {place, style});
                    Append(s, OldDbText(pn->name));
                    pn->point = oriented(place);
                    inst->gates->pins.emplace_back(std::move(pn));
                }
                sections.push_back(std::move(s));
            }
            if (!pad && Chance(60)) {
                Section s = {{MdItemTag::Attribute, 0}};
                for (int32_t n = Pick(1, 3); n > 0; --n) {
                    static const char* const kSpecial[] = {"$PTH", "$GRP", "FIXED"};
                    // Special names are "$PTH" or "$GRP" with up to five more characters, or
                    // exactly "FIXED". They are expected among the settings with name and value
                    // only. The rest become attributes with position and text settings.
                    const bool special = Chance(30);
                    std::string name = special ? std::string(kSpecial[Pick(0, 2)]) : Name(kUpper, 1, 10);
                    if (special && name != "FIXED") {
                        name += Name(kNameCharacters, 0, 5);
                    }
                    const std::string value = Name(kTextCharacters, 0, 40);
                    const MdPair place = b.Point();
                    WrafTextSettings settings;
                    const MdPair style = b.Style(settings);
                    // Position and style are written for special names as well, so both kinds take
                    // the same space in the file and the reader has to pass over them.
                    Append(s, b.Attribute(name, value, place, style));
                    if (special) {
                        auto iat = New<Wraf_Iat>(L);
                        iat->name = name;
                        iat->value = value;
                        inst->attributes->settings.emplace_back(std::move(iat));
                    } else {
                        auto at = New<Wraf_At>(L);
                        at->name = name;
                        at->value = value;
                        at->position = oriented(place);
                        at->settings = settings;
                        inst->attributes->attributes.emplace_back(std::move(at));
                    }
                }
                sections.push_back(std::move(s));
            }
            if (!sections.empty()) {
                w.AddHolder(MdOwner::InstanceItems, L, row, w.Instance(row).firstItemHolder, sections);
            }
            // Added in row order, one for each component row. The lookup of connection names
            // depends on this and would otherwise hit the wrong instance.
            expected.instances.push_back(std::move(inst));
        }
        if (pad) {
            // Pad definitions land in the pad stack, with their own picture.
            ++padDefinitions;
            // The definition itself is expected with an empty picture. What was drawn goes to the
            // pad stack record below.
            expect->picture = New<Wraf_PIC>(L);
            auto def = New<Wraf_PAD_DEF>(L);
            def->name = name;
            def->attributes = New<Wraf_ATR>(L);
            for (auto& item : expect->attributes->settings) {
                def->attributes->settings.emplace_back(WrafMakeRecord(item->keywordId));
            }
            def->attributes->settings.clear();
            // Inside this block `def` is the expected record and hides the row number, so the row
            // is reached through the pad's instance, the last one entered.
            const MdDefinitionRow& r = w.Definition(w.Instance(padRows.back()).definition);
            auto org = New<Wraf_Org>(L);
            org->point = {U(r.originX), U(r.originY)};
            def->attributes->settings.emplace_back(std::move(org));
            auto ty = New<Wraf_Ty>(L);
            ty->value = r.first;
            def->attributes->settings.emplace_back(std::move(ty));
            def->attributes->settings.emplace_back(New<Wraf_Smd>(L));
            def->attributes->settings.emplace_back(New<Wraf_Jmp>(L));
            def->picture = New<Wraf_PIC>(L);
            // Takes over the records collected while the pad was drawn; the list is empty
            // afterwards.
            def->picture->items = std::move(padItems);
            if (!expected.padStack) {
                expected.padStack = New<Wraf_PAD_STACK>(L);
            }
            // In order of creation for now. The pad table below puts them into the order in which
            // it first uses them.
            expected.padStack->definitions.emplace_back(std::move(def));
        }
        definitions.push_back(std::move(expect));
        spend(3);
    }
    // The instance list follows the definitions, each definition's instances together.
    (void)padDefinitions;

    // --- nets ---
    int16_t netCounter = 0;
    // Remembers which net took which pin, by the name the net is expected to have, including
    // made-up names.
    std::vector<std::pair<int32_t, std::string>> netOfPin;
    // Net graphics belong to no definition, so their points are expected unshifted. Without the
    // reset they would be moved by the last definition's origin.
    b.originX = b.originY = 0;
    while (budget > 0) {
        // Each live net has a deleted row ahead of it, so live nets are never neighbours in the
        // table and the row number can't serve as an index into the expected nets.
        w.AddDeleted(MdKind::Net);
        const int32_t net = w.AddNet();
        spend(1);
        MdNetRow& row = w.Net(net);
        auto expect = New<Wraf_N>(L);
        // About one net in seven has no name in the file and is expected under a made-up one, the
        // first as "XN00000000". Drawn names start with N, so the two kinds can't collide.
        std::string name = Chance(15) ? std::string() : "N" + Name(kNameCharacters, 1, 10);
        if (name.empty()) {
            char text[32];
            std::snprintf(text, sizeof text, "XN0000%04d", int{netCounter});
            ++netCounter;
            expect->name = text;
        } else {
            expect->name = name;
            std::strncpy(row.name, name.c_str(), sizeof row.name - 1);
        }
        row.flagB = static_cast<uint8_t>(Pick(0, 255));
        row.flagC = static_cast<uint8_t>(Pick(0, 255));
        // Pins from those without a net; a net without pins keeps drawn graphics so that it stays.
        int32_t* nextPin = &w.Net(net).firstPin;
        // At most four pins, and fewer once the pool is empty. Late nets in a large file may all
        // be without pins.
        for (int32_t n = Pick(0, 4); n > 0 && !pinsWithoutNet.empty(); --n) {
            const size_t at = static_cast<size_t>(Pick(0, static_cast<int32_t>(pinsWithoutNet.size()) - 1));
            const int32_t pin = pinsWithoutNet[at];
            pinsWithoutNet.erase(pinsWithoutNet.begin() + static_cast<std::ptrdiff_t>(at));
            *nextPin = pin;
            w.Pin(pin).net = net;
            nextPin = &w.Pin(pin).nextInNet;
            netOfPin.emplace_back(pin, expect->name);
        }
        expect->graphics = New<Wraf_DG>(L);
        std::vector<Section> sections;
        // Nets with pins may go without graphics, while a net without pins draws at least one
        // section.
        for (int32_t n = Pick(w.Net(net).firstPin >= 0 ? 0 : 1, 5); n > 0; --n) {
            b.Graphic(MdGraphics::Net, sections, expect->graphics->items);
        }
        spend(static_cast<int32_t>(sections.size()));
        if (w.Net(net).firstPin < 0) {
            // Drawn items keep a net without pins; a wire is one.
            b.originX = b.originY = 0;
            // The random sections may all be net-name marks or skipped texts, which would not keep
            // the net, so the wire is added without looking at them. A word of 0 is expected as
            // width 0 and line style 1.
            Section s = {{T::Wire, 0}};
            auto wire = New<Wraf_W>(L);
            wire->width = 0;
            wire->lineStyle = 1;
            const MdPair p = b.Point();
            s.push_back(p);
            wire->points.push_back(P(p));
            expect->graphics->items.emplace_back(std::move(wire));
            sections.push_back(std::move(s));
        }
        b.originX = b.originY = 0;
        // Empty only for a net with pins that drew no graphics.
        if (!sections.empty()) {
            w.AddHolder(MdOwner::NetGraphics, L, net, w.Net(net).graphicsHolder, sections);
        }
        expect->attributes = New<Wraf_ATR>(L);
        {
            const uint8_t fb = row.flagB;
            const uint8_t fc = row.flagC;
            const int32_t rats = (fc >> 3) & 3;
            // The settings appear as a group. With none of the three conditions met nothing is
            // expected, as for flagB 0 and flagC 20: bit 2 is set and rats is 2. With flagC 4,
            // rats is 0, so both flags are expected as 0 together with "OFF"; flagC 12 gives
            // "DIS".
            if ((fb & 2) || !(fc & 4) || rats < 2) {
                auto ns = New<Wraf_Ns>(L);
                ns->flag = (fb & 2) ? 1 : 0;
                expect->attributes->settings.emplace_back(std::move(ns));
                auto un = New<Wraf_Un>(L);
                un->flag = (fc & 4) ? 0 : 1;
                expect->attributes->settings.emplace_back(std::move(un));
                if (rats < 2) {
                    auto r = New<Wraf_Rats>(L);
                    r->text = rats == 0 ? "OFF" : "DIS";
                    expect->attributes->settings.emplace_back(std::move(r));
                }
            }
        }
        if (Chance(40)) {
            Section s = {{MdItemTag::Attribute, 0}};
            for (int32_t n = Pick(1, 3); n > 0; --n) {
                const bool special = Chance(25);
                const std::string attribute = special ? "$PTH" + Name(kNameCharacters, 0, 4) : Name(kUpper, 1, 12);
                const std::string value = Name(kTextCharacters, 0, 30);
                WrafTextSettings settings;
                const MdPair style = b.Style(settings);
                // The position is drawn in the call and kept nowhere, since the expected attribute
                // of a net has no place.
                Append(s, b.Attribute(attribute, value, b.Point(), style));
                // A special name on a net leaves no trace in the expected record, whereas on an
                // instance it becomes a setting.
                if (!special) {
                    auto nat = New<Wraf_Nat>(L);
                    nat->name = attribute;
                    nat->value = value;
                    nat->settings = settings;
                    expect->attributes->attributes.emplace_back(std::move(nat));
                }
            }
            w.AddHolder(MdOwner::NetItems, L, net, w.Net(net).attributeHolder, {s});
        }
        expected.nets.push_back(std::move(expect));
        // Now and then a net that the open prunes: no pins, only net-name texts.
        if (Chance(10)) {
            // Nothing goes into the expected nets for this row, so an opened design that still
            // holds it has one net too many. It comes last in the loop, after the final use of the
            // reference to the live net's row.
            const int32_t pruned = w.AddNet();
            std::strncpy(w.Net(pruned).name, "PRUNED", sizeof w.Net(pruned).name - 1);
            w.AddHolder(MdOwner::NetGraphics, L, pruned, w.Net(pruned).graphicsHolder,
                        {{{T::NetName, 0}, {1, 1}, {5, 5}, {0, 100}}});
        }
    }
    // The connection names of pins that a net took.
    for (const auto& [pin, netName] : netOfPin) {
        const int32_t instanceRow = w.Pin(pin).instance;
        // Counts the steps along the instance's own pin chain up to the pin. The walk ends because
        // each pin was linked into the chain of the instance it names. Position 2 means word 5 of
        // the connections.
        int32_t position = 0;
        for (int32_t at = w.Instance(instanceRow).firstPin; at != pin; at = w.Pin(at).nextInInstance) {
            ++position;
        }
        for (auto& inst : expected.instances) {
            (void)inst;
        }
        // Instances were appended in row order from row 1.
        expected.instances[static_cast<size_t>(instanceRow - 1)]->connections->words[static_cast<size_t>(2 * position + 1)] = netName;
    }
    // This gap stands behind the last live pin, so the pin table ends in a deleted row.
    w.AddDeleted(MdKind::Pin);

    // --- design settings ---
    std::vector<Section> settings;
    if (board) {
        // The pad table: one-shape and two-shape entries naming the pad instances.
        const int32_t highest = padRows.empty() ? 0 : Pick(std::min(60, static_cast<int32_t>(padRows.size()) + 50), 120);
        // One entry for each index from 0 to the highest. The highest is at least the number of
        // pads plus 50, held to 60, and at most 120, so both index ranges are covered.
        std::vector<MdPadEntry> entries(static_cast<size_t>(highest + 1));
        for (int32_t i = 0; i <= highest; ++i) {
            // Index 0 and indices 51 to 99 take one shape and all others two. The same test is
            // repeated below and has to stay the same in all three places.
            const bool one = i == 0 || (i >= 51 && i <= 99);
            entries[static_cast<size_t>(i)] = one ? MdPadEntry{0, 126, 126, -1} : MdPadEntry{0, 0, 0, 0};
        }
        std::vector<std::string> padNames;
        for (size_t k = 0; k < padRows.size() && !padRows.empty(); ++k) {
            // Pads go by turns into the two ranges: the first four land at 51, 2, 53 and 4. No two
            // share an index, and index 0 is never used.
            const int32_t i = k % 2 == 0 ? static_cast<int32_t>(51 + k) : static_cast<int32_t>(1 + k);
            // With twelve pads and a highest index of 60, the eleventh would go to 61 and is left
            // out of the table.
            if (i > highest) {
                continue;
            }
            const bool one = i == 0 || (i >= 51 && i <= 99);
            const int32_t first = padRows[k];
            // Drawn for one-shape entries too, where it isn't used. It may be the same pad as the
            // first.
            const int32_t second = padRows[static_cast<size_t>(Pick(0, static_cast<int32_t>(padRows.size()) - 1))];
            // The last field tells the forms apart: -1 is one shape, -2 is two uses of the first
            // shape, and 0 or more means the second field is an instance row of its own.
            entries[static_cast<size_t>(i)] =
                one ? MdPadEntry{first, 126, 126, -1}
                    : (Chance(50) ? MdPadEntry{first, second, Pick(0, 9), Pick(0, 5)}
                                  : MdPadEntry{first, 0, Pick(0, 9), -2});
        }
        // The highest index stands beside the tag, and every entry takes two pairs. A highest
        // index of 51 means 52 entries and 104 pairs after the tag.
        Section padTable = {{MdTag::PadTable, highest}};
        for (const MdPadEntry& e : entries) {
            padTable.push_back({e.f1, e.f2});
            padTable.push_back({e.f3, e.f4});
        }
        settings.push_back(padTable);
        // Must agree with the number in the table's own tag; both come from the same variable.
        md_set_header_word(h, MdHeaderAt::HighestPad, highest);
        // What the environment lists of it, and the pad stack it gives.
        std::vector<std::string> built;
        auto nameOfRow = [&](int32_t rowIndex) {
            // From an instance row to its definition's expected name. Row 0 of the definitions is
            // the design's, hence the minus one.
            const int32_t def = w.Instance(rowIndex).definition;
            return expected.definitions[static_cast<size_t>(def - 1)]->name;
        };
        if (!expected.padStack) {
            expected.padStack = New<Wraf_PAD_STACK>(L);
        }
        // The definitions are taken out and put back in the order the table first names them.
        // Those the table never names stay behind and are not expected in the pad stack.
        std::vector<WrafChild<Wraf_PAD_DEF>> byName = std::move(expected.padStack->definitions);
        auto takeDefinition = [&](const std::string& upper) -> WrafChild<Wraf_PAD_DEF> {
            for (auto& d : byName) {
                // A definition already handed out leaves an empty place in the list, so the
                // pointer is checked before the name.
                if (d && d->name == upper) {
                    return std::move(d);
                }
            }
            return {};
        };
        for (int32_t i = 0; i <= highest; ++i) {
            const MdPadEntry& e = entries[static_cast<size_t>(i)];
            if (e.f4 == -1 || e.f4 == -2) {
                // Lists the entries whose last field is -1 or -2, including one-shape entries that
                // no pad fills: an unused index 60 is expected with flag 1 and 126 twice. Entries
                // naming two instances are left out.
                env->padTable->entries.push_back({i, static_cast<uint8_t>(e.f4 == -1 ? 1 : 0), e.f2 & 0xFFFF, e.f3 & 0xFFFF});
            }
            const bool one = i == 0 || (i >= 51 && i <= 99);
            const int32_t r1 = e.f1;
            // A negative last field means there is no second row to read, so the first serves for
            // both.
            const int32_t r2 = e.f4 < 0 ? e.f1 : e.f2;
            // Row 0 is the design and never a pad, so 0 can mean an unfilled entry. Such an index
            // gets no pad.
            if (r1 == 0 || (!one && r2 == 0)) {
                continue;
            }
            auto pad = New<Wraf_Pad>(L);
            pad->index = i;
            pad->firstName = nameOfRow(r1);
            if (!one) {
                pad->secondName = nameOfRow(r2);
            }
            // The second definition is looked at only when its name differs from the first.
            const bool twoNames = pad->secondName && *pad->secondName != *pad->firstName;
            expected.padStack->pads.emplace_back(std::move(pad));
            for (int32_t variant = 0; variant < (twoNames ? 2 : 1); ++variant) {
                const int32_t rowIndex = variant == 0 ? r1 : r2;
                const std::string defName = nameOfRow(rowIndex);
                // A definition is listed once, at its first use, however many pads share it.
                if (std::find(built.begin(), built.end(), defName) != built.end()) {
                    continue;
                }
                built.push_back(defName);
                if (variant == 1 || !one || true) {
                    WrafChild<Wraf_PAD_DEF> d = takeDefinition(defName);
                    if (d) {
                        expected.padStack->definitions.emplace_back(std::move(d));
                    }
                }
            }
        }
        // The layer pairs: a few layers other than the drawing layer paired.
        Section pairs = {{MdTag::LayerPairs, 65}};
        // One entry for each layer row. The packing below addresses entries 0 to 126, so the table
        // needs 127 of them.
        std::vector<MdLayerPair> table(kMdLayerRows);
        for (int32_t e = 0; e < kMdLayerRows; ++e) {
            // A layer that names itself with 126 beside it counts as unpaired.
            table[static_cast<size_t>(e)] = {static_cast<uint8_t>(e), 126};
        }
        for (int32_t n = Pick(0, 5); n > 0; --n) {
            const int32_t e = Pick(0, 46);
            // The drawing layer is left unpaired, and the draw for a partner is then not made. If
            // a layer comes up twice, the later partner replaces the earlier one.
            if (e != L) {
                table[static_cast<size_t>(e)] = {static_cast<uint8_t>(e), static_cast<uint8_t>(Pick(0, 46))};
            }
        }
        // Entry 3 in its unpaired form packs to 3 * 65536 + 126 = 196734.
        auto packed = [](const MdLayerPair& e) { return e.first * 65536 + e.second; };
        // Two entries to a pair: 63 pairs hold entries 0 to 125, and the last entry shares its
        // pair with a 0. With the tag that makes the 65 pairs announced beside it.
        for (int32_t k = 0; k < 63; ++k) {
            pairs.push_back({packed(table[static_cast<size_t>(2 * k)]), packed(table[static_cast<size_t>(2 * k + 1)])});
        }
        pairs.push_back({packed(table[126]), 0});
        for (int32_t e = 0; e < kMdLayerRows; ++e) {
            const MdLayerPair& p = table[static_cast<size_t>(e)];
            // Only changed entries are listed. Drawn partners stop at 46, so a paired layer can
            // never look like an unpaired one.
            if (!(p.second == 126 && p.first == e)) {
                env->layerPairs->entries.push_back({e, p.first, p.second});
            }
        }
        settings.push_back(pairs);
    }
    // The aperture numbers and the title.
    {
        const int32_t n = Pick(0, 6);
        Section s = {{static_cast<int32_t>(0x80000472), n}};
        std::vector<int32_t> values;
        for (int32_t i = 0; i < n; ++i) {
            values.push_back(Pick(-500, 500));
        }
        for (int32_t i = 0; i < n; i += 2) {
            // Two numbers to a pair, each cut to 16 bits. -500 is stored as 65036 and expected
            // back as -500, so the fields are signed. An odd count leaves a 0 at the end, which
            // only the count beside the tag tells apart from a real value.
            s.push_back({values[static_cast<size_t>(i)] & 0xFFFF, i + 1 < n ? values[static_cast<size_t>(i + 1)] & 0xFFFF : 0});
        }
        env->apr->values = values;
        settings.push_back(s);
    }
    // Also expected further down as the name in the aperture table, so both must come from this
    // one string.
    const std::string title = "Design " + Name(kNameCharacters, 1, 20);
    {
        Section s = {{MdTag::Title, 0}};
        Append(s, OldDbText(title));
        settings.push_back(s);
    }
    // The pad shapes, closing the settings.
    expected.apertures = New<Wraf_APERTURE_TABLE>(L);
    if (board) {
        // The 0 beside the tag is a placeholder until the section's length is known.
        Section s = {{MdTag::PadShapes, 0}, {'P', 0}};
        const int32_t highest = Pick(1, 24);
        for (int32_t i = 1; i <= highest; ++i) {
            auto ap = New<Wraf_Aprnum>(L);
            // About one number in five is missing from the file, and an empty record is expected
            // in its place so that later ones keep their position. The highest is always written,
            // since a gap at the end would leave no trace.
            if (i != highest && Chance(20)) {
                expected.apertures->apertures.emplace_back(std::move(ap));
                continue;
            }
            const int32_t type = Pick(1, 8);
            const int32_t code = Pick(0, 999);
            Section data;
            ap->number = i;
            ap->code = code;
            ap->shape = md_shape_type_name(type);
            auto hole = [&]() {
                // Three forms of one pair. A first value of 0 means no hole, whatever stands
                // beside it; {d, 0} is a round hole, and two nonzero values are a slot.
                const int32_t kind = Pick(0, 2);
                if (kind == 0) {
                    data.push_back({0, Pick(0, 9)});
                } else if (kind == 1) {
                    const int32_t d = Pick(1, 9999);
                    data.push_back({d, 0});
                    ap->hole = U(d);
                } else {
                    const int32_t a = Pick(1, 9999), c = Pick(1, 9999);
                    data.push_back({a, c});
                    ap->slotWidth = U(a);
                    ap->slotHeight = U(c);
                }
            };
            switch (type) {
                case 1: {
                    const int32_t size = Pick(1, 99999);
                    data.push_back({size, 0});
                    ap->size = U(size);
                    // The hole pair may be missing altogether here. Only the entry's pair count
                    // then shows it: 2 without the pair and 3 with it.
                    if (Chance(60)) hole();
                    break;
                }
                case 2:
                case 3:
                case 8: {
                    // Both numbers are drawn for type 8 too, although it stores only the first and
                    // expects no height.
                    const int32_t a = Pick(1, 99999), c = Pick(1, 99999);
                    data.push_back(type == 8 ? MdPair{a, 0} : MdPair{a, c});
                    ap->width = U(a);
                    if (type != 8) ap->height = U(c);
                    hole();
                    const int32_t extra = Pick(0, 9);
                    data.push_back({extra, 0});
                    ap->extra = extra;
                    break;
                }
                case 4: {
                    // The number of vertices is not stored. It follows from the entry's pair
                    // count, which is one more than the vertices.
                    ap->vertices.emplace();
                    for (int32_t v = Pick(3, 10); v > 0; --v) {
                        const MdPair p = b.Point();
                        data.push_back(p);
                        // Unshifted, as no definition origin applies to pad shapes.
                        ap->vertices->push_back(P(p));
                    }
                    break;
                }
                case 5: {
                    int32_t v[5];
                    for (int32_t& x : v) x = Pick(1, 9999);
                    // Five values in three pairs, the last one filled with 0.
                    data.insert(data.end(), {{v[0], v[1]}, {v[2], v[3]}, {v[4], 0}});
                    ap->size = U(v[0]);
                    ap->hole = U(v[1]);
                    ap->spokeCount = v[2];
                    ap->spokeWidth = U(v[3]);
                    ap->spokeAngle = v[4];
                    break;
                }
                case 6: {
                    const int32_t value = Pick(1, 9999);
                    const std::string name = Name(kNameCharacters, 0, 35);
                    data.push_back({value, 0});
                    Append(data, OldDbText(name));
                    ap->size = U(value);
                    // The label is expected in double quotes. For an empty name the text is still
                    // written, but no label is expected.
                    if (!name.empty()) ap->label = "\"" + name + "\"";
                    break;
                }
                default: {  // special
                    const int32_t a = ZeroOr(1, 999), c = ZeroOr(1, 999);
                    const std::string first = Name(kNameCharacters, 0, 12);
                    const std::string second = Name(kNameCharacters, 0, 35);
                    data.push_back({a, c});
                    Append(data, OldDbText(first));
                    Append(data, OldDbText(second));
                    // Takes back the type name set above. The shape is then the first text, or
                    // nothing if that text is empty.
                    ap->shape.reset();
                    if (!first.empty()) ap->shape = first;
                    // A nonzero second value gives both sizes, even when the first is 0. With only
                    // the first nonzero there is a width alone. With both 0 there is neither, and
                    // the label is dropped as well, even if its text was written.
                    if (c != 0) {
                        ap->width = U(a);
                        ap->height = U(c);
                    } else if (a != 0) {
                        ap->width = U(a);
                    }
                    if ((a != 0 || c != 0) && !second.empty()) ap->label = "\"" + second + "\"";
                    break;
                }
            }
            // Counts the data pairs and the entry's own leading pair. It is stored in 8 bits
            // between two other fields, so it must stay below 256 or it would spill into its
            // neighbour.
            const auto count = static_cast<int32_t>(data.size() + 1);
            // Drawn ahead for the sake of a fixed order, as the next statement has a draw of its
            // own inside an | expression. Both random bytes are expected nowhere.
            const int32_t high = Pick(0, 255);
            // Number 3 with code 120 gives 3 * 65536 + 120 = 196728 in the first half.
            s.push_back({(i << 16) | code, (type << 24) | (high << 16) | (count << 8) | Pick(0, 255)});
            Append(s, data);
            expected.apertures->apertures.emplace_back(std::move(ap));
        }
        // Possible only now that all entries are in. The value is one more than the number of
        // pairs in the section, tag included.
        s[0].second = static_cast<int32_t>(s.size()) + 1;
        expected.apertures->file = New<Wraf_Apfile>(L);
        expected.apertures->file->name = title;
        expected.apertures->version = New<Wraf_Apver>(0);
        expected.apertures->version->value = 2.0;
        settings.push_back(s);
    }
    // For a design without pads the stack is expected empty, not missing.
    if (!expected.padStack) {
        expected.padStack = New<Wraf_PAD_STACK>(L);
    }
    // The design's settings hang on definition row 0 and use the settings subtype where other
    // holders have a layer. The sections stand in the order they were added, with the pad shapes
    // last on a board.
    w.AddHolder(MdOwner::Settings, kMdSettingsSubtype, 0, w.Definition(0).settings, settings);
    // Handed over only here, because the pad table, layer pairs and aperture numbers were still
    // being added to the environment above.
    expected.environment = std::move(env);
    expected.view = std::move(view);
}
