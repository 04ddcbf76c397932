// The seeded generator of interchange record trees.
#include "bench/generators/WrafGenerator.h"

#include <algorithm>
#include <cmath>

#include "bench/generators/WrafWriter.h"

namespace K = WrafKeyword;

namespace {

// These lists name the kinds that the records with mixed children may hold. Primitive picks from a
// list with equal weight and passes the keyword to Make, so an entry needs a case there; one
// without a case would put a null child into the container.
const std::vector<int32_t> kPictureKinds = {K::Arc, K::C,    K::Cv,     K::Fl, K::Fr, K::L,
                                            K::Ol,  K::Poly, K::Polyap, K::Pv, K::R,  K::T};
// Of these, Nn, V and W are not in the picture list, while Fl, Fr, R and T of the picture list are
// missing here. Fill draws from the same list as Make, so a topped-up DG or N keeps to the same
// kinds.
const std::vector<int32_t> kNetGraphicKinds = {K::Arc, K::C,      K::Cv, K::L, K::Nn, K::Ol,
                                               K::Poly, K::Polyap, K::Pv, K::V, K::W};
const std::vector<int32_t> kDimensionKinds = {K::Arrow, K::DArc, K::DC, K::DL, K::DR, K::DT};
// Iat stands here, but At and Nat are in the attribute list, because an ATR record keeps the two
// groups in separate vectors.
const std::vector<int32_t> kItemKinds = {K::Iat, K::Jmp, K::Mr, K::Nl,   K::Ns,  K::Org,
                                         K::Pa,  K::Pl,  K::Ps, K::Rats, K::Ro,  K::Sc,
                                         K::Smd, K::Ty,  K::Un};
const std::vector<int32_t> kAttributeKinds = {K::At, K::Nat};
// Nine values with gaps at 3 and 7. TextSettings picks by index 0 to 8, so the range there has to
// change together with the length of this array.
const int32_t kJustifications[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};

// Characters of the texts of each kind (before the extras that need escaping).
constexpr const char* kPlainCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.,-+=#&!~";
constexpr const char* kTypeNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
constexpr const char* kBoardPinCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+.";
// The tilde is left out on purpose of this set: Text adds it for pins and nets as a piece of its
// own, so that a cut can't split a pair.
constexpr const char* kPinCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh0123456789_,-+";
constexpr const char* kUnconvertedCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.";
// Names that are cut to their file-name part before they are converted: nothing that the
// text form writes with a backslash, and no folder or drive separators; they start with a
// letter (a name that starts with a point has no file-name part).
constexpr const char* kFileNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-+=#&!,~";

// Takes the name by value, so the stripping works on a copy and the caller's string stays as it
// was. The result is false as soon as the stripping changes anything; callers then draw another
// name.
bool KeepsName(std::string name) {
    const std::string kept = name;
    WrafStripLibraryExtension(name);
    return name == kept;
}

}  // namespace

// The mode matters only to the Pt and P cases of Make. The record budget is set by Generate, so
// Make depends on a Generate call having started the tree.
WrafTreeGenerator::WrafTreeGenerator(uint32_t seed, int32_t mode) : random_(seed), mode_(mode) {}

// Builds the eight layers that the generated records refer to: the first row is TOP, 1, TOP, 10
// and the last is DRILL, 8, DRILL, 17. The numbers 1 to 8 match what Layer and RandomSettings
// draw, so a wider range there needs more rows here.
WrafLayerMap WrafTreeGenerator::MakeLayerMap() {
    const char* names[] = {"TOP", "BOTTOM", "SILK", "MASK", "PASTE", "INNER1", "INNER2", "DRILL"};
    std::vector<WrafLayerMapRow> rows;
    for (int32_t i = 0; i < 8; ++i) {
        rows.push_back({names[i], i + 1, names[i], 10 + i});
    }
    WrafLayerMap map;
    map.SetRows(std::move(rows));
    return map;
}

// The order counts: GenerateMany walks through this list in turn, so moving an entry changes what
// a given seed produces. DISPLAY is not included, and GenerateMany appends it to its own copy.
const std::vector<int32_t>& WrafTreeGenerator::TopKinds() {
    static const std::vector<int32_t> kinds = {
        K::ENVIRONMENT, K::VIEW, K::APERTURE_TABLE, K::PAD_STACK, K::COMP_DEF, K::SYMBOL,
        K::PIC,         K::DG,   K::ATR,            K::N,         K::I,        K::DIMENSION};
    return kinds;
}

// Both ends are included, and low must not exceed high, which the distribution requires. Every
// call advances the shared random engine, so adding, dropping or reordering a draw anywhere
// changes everything that follows for the same seed. The standard leaves the distribution's
// algorithm open, so another standard library may give other trees.
int32_t WrafTreeGenerator::Pick(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
}

// Rounds to thousandths, so the value has at most three decimals: 1234.56789 becomes 1234567.89,
// then 1234568, then 1234.568. Negative values and zero are possible wherever this is used, radii
// and sizes included.
double WrafTreeGenerator::Real() {
    return std::round(std::uniform_real_distribution<double>(-5000.0, 5000.0)(random_) * 1000.0) /
           1000.0;
}

WrafPoint WrafTreeGenerator::Point() {
    // Elements of a braced list are evaluated from left to right, so the first coordinate is
    // always drawn before the second. Function arguments in parentheses would not promise that
    // order.
    return {Real(), Real()};
}

// The count runs from 0 to most, so an empty list is a normal result that lines, polygons and
// outlines pass on.
std::vector<WrafPoint> WrafTreeGenerator::Points(int32_t most) {
    std::vector<WrafPoint> points(static_cast<size_t>(Pick(0, most)));
    for (WrafPoint& point : points) {
        point = Point();
    }
    return points;
}

// Zero comes up in about one draw of five, otherwise one of the eight layers that MakeLayerMap
// defines.
int32_t WrafTreeGenerator::Layer() {
    return Chance(20) ? 0 : Pick(1, 8);
}

// Limits a number of children to what is left of the budget, and to 0 once the budget is
// overspent: with 2 left and 3 drawn the result is 2, with -1 left it is 0. The draw happens in
// any case. The limit counts direct children only, so children that hold records of their own can
// still push the budget below zero.
int32_t WrafTreeGenerator::Count(int32_t most) {
    return std::max(0, std::min(budget_, Pick(0, most)));
}

// Rotation lies between -4 and 4 and size between 0.5 and 200, both in steps of a half, which a
// double holds exactly.
WrafTextSettings WrafTreeGenerator::TextSettings() {
    WrafTextSettings settings;
    settings.justification = kJustifications[Pick(0, 8)];
    settings.mirror = static_cast<uint8_t>(Pick(0, 1));
    settings.rotation = Pick(-8, 8) / 2.0;
    settings.size = Pick(1, 400) / 2.0;
    return settings;
}

// Gives raw characters of the alphabet with no regard to how they are escaped, so callers choose
// alphabets that need no escaping. The result is never empty and has at most 12 characters even
// for a limit of 255. The limit must be at least 1, or Pick would get an empty range.
std::string WrafTreeGenerator::Plain(const char* alphabet, size_t limit) {
    const size_t length = static_cast<size_t>(Pick(1, static_cast<int32_t>(std::min<size_t>(limit, 12))));
    const int32_t last = static_cast<int32_t>(std::char_traits<char>::length(alphabet)) - 1;
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += alphabet[Pick(0, last)];
    }
    return text;
}

// Builds a text from pieces, then cuts pieces off the end until both the raw text and its written
// form fit the limit. The kind selects the alphabet and the awkward characters that may occur;
// quoted rules out the backslash and allows the special characters. With nonEmpty set, a text that
// is cut down to nothing becomes "A".
std::string WrafTreeGenerator::Text(int32_t kind, size_t limit, bool quoted, bool nonEmpty) {
    const char* alphabet = kPlainCharacters;
    switch (kind) {
        case WrafTextKind::TypeName: alphabet = kTypeNameCharacters; break;
        case WrafTextKind::BoardPin: alphabet = kBoardPinCharacters; break;
        case WrafTextKind::SchematicPin: case WrafTextKind::Net: alphabet = kPinCharacters; break;
        case WrafTextKind::Unconverted: alphabet = kUnconvertedCharacters; break;
        default: break;
    }
    const int32_t last = static_cast<int32_t>(std::char_traits<char>::length(alphabet)) - 1;
    const bool tildes = kind == WrafTextKind::SchematicPin || kind == WrafTextKind::Net;
    // Texts normally have at most 12 pieces. About one in twenty may run up to the full limit,
    // which is what reaches the cutting below with long texts.
    const int32_t longest = static_cast<int32_t>(std::min<size_t>(limit, Chance(5) ? limit : 12));
    // The length counts pieces, not characters, and a "~~" piece has two characters. The second
    // maximum keeps the range valid for Pick when a non-empty text is asked for with a limit of 0.
    const int32_t length = Pick(nonEmpty ? 1 : 0, std::max(longest, nonEmpty ? 1 : 0));
    // Pieces that a cut may drop whole: a character, or the pair of '~' a reader makes of one.
    std::vector<std::string> pieces;
    // A single tilde is placed only at the front, and only when more pieces follow, because the
    // cutting below drops a text that consists of that tilde alone.
    if (tildes && length > 1 && Chance(20)) {
        pieces.push_back("~");  // a trailing apostrophe in the text form
    }
    bool diameter = false;
    bool plusMinus = false;
    // A pass may add nothing, namely when a special character that is allowed once comes up again.
    // The loop then simply rolls once more, so the number of pieces is still exactly the drawn
    // length.
    while (static_cast<int32_t>(pieces.size()) < length) {
        // One roll decides the piece by bands, and a band whose condition fails hands the roll on
        // to the later ones. In a quoted Plain text a roll of 8 skips the backslash and gives an
        // apostrophe, or, as the very first piece, a special character. Reordering the branches
        // therefore changes the shares.
        const int32_t roll = Pick(1, 100);
        if (tildes && roll <= 8) {
            pieces.push_back("~~");
        } else if (tildes && kind == WrafTextKind::Net && roll <= 12) {
            pieces.push_back(" ");
        } else if (kind == WrafTextKind::Plain && roll <= 3) {
            pieces.push_back(" ");
        } else if (kind == WrafTextKind::Plain && roll <= 5) {
            pieces.push_back("\"");
        } else if (kind == WrafTextKind::Plain && roll <= 7 &&
                   (pieces.empty() || pieces.back() != "%")) {
            pieces.push_back("%");
        } else if (kind == WrafTextKind::Plain && roll <= 9 && !quoted) {
            pieces.push_back("\\");
        } else if (kind == WrafTextKind::Plain && roll <= 11 && !pieces.empty()) {
            pieces.push_back("'");
        } else if (kind == WrafTextKind::Plain && quoted && roll <= 13) {
            // The special characters: the degree sign anywhere, the others once.
            const int32_t which = Pick(0, 2);
            if (which == 0) {
                pieces.push_back(std::string(1, static_cast<char>(248)));
            } else if (which == 1 && !diameter) {
                diameter = true;
                pieces.push_back(std::string(1, static_cast<char>(237)));
            } else if (which == 2 && !plusMinus) {
                plusMinus = true;
                pieces.push_back(std::string(1, static_cast<char>(241)));
            }
        } else {
            pieces.push_back(std::string(1, alphabet[Pick(0, last)]));
        }
    }
    // Captures the pieces by reference, so each call joins them as they are at that moment, after
    // every cut.
    auto joined = [&] {
        std::string text;
        for (const std::string& piece : pieces) {
            text += piece;
        }
        return text;
    };
    // A trailing apostrophe would come back as a leading '~'.
    while (!pieces.empty() && pieces.back() == "'") {
        pieces.back() = "A";
    }
    // The limit applies to the content, so the two quotation marks around a quoted written form
    // are not counted.
    const size_t quotes = quoted ? 2 : 0;
    // Both forms must fit, since escaping can change the length. With a limit of 8, seven single
    // characters and one "~~" make 9 characters, so the last piece goes: 8 remain if it was a
    // single character, 7 if it was the pair. The last condition removes a leading tilde that has
    // lost everything after it.
    while (!pieces.empty() &&
           (joined().size() > limit || WrafWriter::TextForm(joined(), kind, quoted).size() - quotes > limit ||
            (pieces.size() == 1 && pieces[0] == "~"))) {
        pieces.pop_back();
        while (!pieces.empty() && pieces.back() == "'") {
            pieces.pop_back();
        }
    }
    std::string text = joined();
    // A length of at least 1 is no guarantee here, because the cutting may have removed every
    // piece.
    if (nonEmpty && text.empty()) {
        text = "A";
    }
    return text;
}

// Shared by the line kinds L, DL and W. Widths go from 0 to 25 in quarters, so zero width occurs,
// and the point list may be empty.
void WrafTreeGenerator::FillLine(std::vector<WrafPoint>& points, double& width, int32_t& style) {
    points = Points(6);
    width = Pick(0, 100) / 4.0;
    style = Pick(1, 3);
}

// The list must not be empty, as its last index is the upper end of the draw.
std::unique_ptr<Wraf_Obj> WrafTreeGenerator::Primitive(const std::vector<int32_t>& kinds) {
    return Make(kinds[static_cast<size_t>(Pick(0, static_cast<int32_t>(kinds.size()) - 1))]);
}

// Creates one record of the given keyword with random fields and, by calling itself, its children.
// Optional children mostly depend on the remaining budget, while some kinds add theirs regardless,
// so the budget can end below zero. No kind contains itself, directly or through others, so the
// recursion ends. Callers cast the result to the class that belongs to the keyword, so each case
// must return exactly that class.
std::unique_ptr<Wraf_Obj> WrafTreeGenerator::Make(int32_t k) {
    switch (k) {
        case K::PIC: {
            auto r = New<Wraf_PIC>(k);
            // Count is asked once, before the first child is made. A child with children of its
            // own, such as Poly, may use up the budget while the loop still makes the rest.
            for (int32_t n = Count(4); n > 0; --n) {
                r->items.emplace_back(Primitive(kPictureKinds));
            }
            return r;
        }
        case K::L: case K::DL: {
            std::unique_ptr<Wraf_L> r = k == K::L ? New<Wraf_L>(k) : New<Wraf_DL>(k);
            FillLine(r->points, r->width, r->lineStyle);
            return r;
        }
        case K::W: {
            auto r = New<Wraf_W>(k);
            FillLine(r->points, r->width, r->lineStyle);
            return r;
        }
        case K::Pv: {
            auto r = New<Wraf_Pv>(k);
            r->points = Points(6);
            return r;
        }
        case K::Ol: {
            auto r = New<Wraf_Ol>(k);
            r->value = Pick(-3, 3);
            r->points = Points(6);
            return r;
        }
        case K::Poly: {
            auto r = New<Wraf_Poly>(k);
            if (budget_ > 0 && Chance(50)) {
                // Make returns a pointer to the base class, while the child field wants the
                // concrete one. Releasing it and casting hands over ownership; the cast is
                // unchecked and holds only because the keyword and the class belong together.
                r->outline.reset(static_cast<Wraf_Ol*>(Make(K::Ol).release()));
            }
            if (budget_ > 0 && Chance(50)) {
                r->polyap = New<Wraf_Polyap>(K::Polyap);
                r->polyap->value = Real();
            }
            for (int32_t n = Count(3); n > 0; --n) {
                // The vertex lists and arc vertices are made in place and not through Make, so
                // their contents are set here; these lists have up to five points, a standalone Pv
                // up to six.
                r->vertexLists.emplace_back(New<Wraf_Pv>(K::Pv));
                r->vertexLists.back()->points = Points(5);
            }
            for (int32_t n = Count(2); n > 0; --n) {
                r->arcVertices.emplace_back(New<Wraf_Cv>(K::Cv));
                r->arcVertices.back()->centre = Point();
                r->arcVertices.back()->radius = Real();
            }
            return r;
        }
        // The kinds grouped here share one base with a single real value. WrafMakeRecord picks the
        // concrete class, and the cast needs that class to derive from WrafRealRecord, so a
        // keyword may join the group only if this holds. The groups below for points, integers,
        // flags, placements, word lists and texts work in the same way, and each spends budget and
        // draws the layer itself.
        case K::Polyap: case K::WRAFvrev: case K::PCLR: case K::PSIZ: case K::Als: case K::Ty:
        case K::Apver: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            static_cast<WrafRealRecord&>(*made).value = Real();
            return made;
        }
        case K::Gs: case K::Org: case K::Pl: case K::Ploc: case K::Sc: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            static_cast<WrafPointRecord&>(*made).point = Point();
            return made;
        }
        case K::Lq: case K::Pa: case K::Ro: case K::DBgrid: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            static_cast<WrafIntRecord&>(*made).value = Pick(-100000, 100000);
            return made;
        }
        case K::Cv: {
            auto r = New<Wraf_Cv>(k);
            r->centre = Point();
            r->radius = Real();
            return r;
        }
        case K::Fl: {
            auto r = New<Wraf_Fl>(k);
            r->point = Point();
            r->first = Pick(-10, 10);
            // Zero is favoured: half the draws give it outright, and the range from -10 to 10 adds
            // a few more.
            r->second = Chance(50) ? 0 : Pick(-10, 10);
            return r;
        }
        case K::R: case K::Fr: case K::DR: {
            // The branches make different classes, so they are brought to one pointer type before
            // the common fields are filled in. The two points are drawn independently, so neither
            // is sure to be the lower or the left corner.
            std::unique_ptr<Wraf_R> r = k == K::R    ? New<Wraf_R>(k)
                                        : k == K::Fr ? std::unique_ptr<Wraf_R>(New<Wraf_Fr>(k))
                                                     : std::unique_ptr<Wraf_R>(New<Wraf_DR>(k));
            r->first = Point();
            r->second = Point();
            r->width = Pick(0, 100) / 4.0;
            r->lineStyle = Pick(1, 3);
            return r;
        }
        case K::T: case K::DT: {
            std::unique_ptr<Wraf_T> r;
            if (k == K::T) {
                r = New<Wraf_T>(k);
            } else {
                // The two extra fields exist only on the derived class, so they are set through
                // the typed pointer before it is moved into the common one; afterwards dt is
                // empty.
                auto dt = New<Wraf_DT>(k);
                dt->textDirection = Pick(0, 3);
                dt->textSize = Pick(1, 200);
                r = std::move(dt);
            }
            r->text = Text(WrafTextKind::Plain, 256, true, false);
            r->position = Point();
            r->settings = TextSettings();
            return r;
        }
        case K::V: {
            auto r = New<Wraf_V>(k);
            r->point = Point();
            r->value = Pick(0, 20);
            return r;
        }
        case K::Arc: case K::DArc: {
            std::unique_ptr<Wraf_Arc> r =
                k == K::Arc ? New<Wraf_Arc>(k) : std::unique_ptr<Wraf_Arc>(New<Wraf_DArc>(k));
            // The three points are independent of each other, so start and end generally lie at
            // different distances from the centre.
            r->centre = Point();
            r->start = Point();
            r->end = Point();
            r->width = Pick(0, 100) / 4.0;
            r->lineStyle = Pick(1, 3);
            return r;
        }
        case K::C: case K::DC: {
            std::unique_ptr<Wraf_C> r =
                k == K::C ? New<Wraf_C>(k) : std::unique_ptr<Wraf_C>(New<Wraf_DC>(k));
            r->centre = Point();
            // Comes from Real and can thus be zero or negative.
            r->radius = Real();
            r->width = Pick(0, 100) / 4.0;
            r->lineStyle = Pick(1, 3);
            return r;
        }
        case K::Arrow: {
            auto r = New<Wraf_Arrow>(k);
            r->name = Text(WrafTextKind::Plain, 31, false);
            return r;
        }
        case K::DIMENSION: {
            auto r = New<Wraf_DIMENSION>(k);
            for (int32_t n = Count(4); n > 0; --n) {
                r->parts.emplace_back(Primitive(kDimensionKinds));
            }
            return r;
        }
        case K::DG: {
            auto r = New<Wraf_DG>(k);
            for (int32_t n = Count(4); n > 0; --n) {
                r->items.emplace_back(Primitive(kNetGraphicKinds));
            }
            return r;
        }
        case K::DISPLAY: return New<Wraf_DISPLAY>(k);
        case K::Iat: case K::Nat: {
            std::unique_ptr<Wraf_Iat> r;
            if (k == K::Iat) {
                r = New<Wraf_Iat>(k);
            } else {
                // The settings of a Nat are drawn before its name and value, because they are
                // reachable only while the pointer still has the derived type.
                auto nat = New<Wraf_Nat>(k);
                nat->settings = TextSettings();
                r = std::move(nat);
            }
            r->name = Text(WrafTextKind::Plain, 255, false);
            r->value = Text(WrafTextKind::Plain, 255, false);
            return r;
        }
        case K::Jmp: case K::Mr: case K::Ps: case K::Un: case K::Smd: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            static_cast<WrafFlagRecord&>(*made).flag = static_cast<uint8_t>(Pick(0, 1));
            return made;
        }
        case K::Ns: {
            auto r = New<Wraf_Ns>(k);
            r->flag = static_cast<uint8_t>(Pick(0, 1));
            return r;
        }
        case K::Rats: {
            auto r = New<Wraf_Rats>(k);
            r->text = Text(WrafTextKind::Plain, 3, true, false);
            return r;
        }
        case K::Nl: case K::Pnl: case K::Rdl: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            auto& placed = static_cast<WrafPlacedRecord&>(*made);
            placed.point = Point();
            placed.settings = TextSettings();
            return made;
        }
        case K::Rd: {
            auto r = New<Wraf_Rd>(k);
            r->name = Text(WrafTextKind::TypeName, 23, true);
            r->point = Point();
            r->settings = TextSettings();
            return r;
        }
        case K::Pn: {
            auto r = New<Wraf_Pn>(k);
            r->name = Text(WrafTextKind::Plain, 7, true, false);
            r->point = Point();
            r->settings = TextSettings();
            return r;
        }
        case K::At: {
            auto r = New<Wraf_At>(k);
            r->name = Text(WrafTextKind::Plain, 299, false);
            r->value = Text(WrafTextKind::Plain, 299, false);
            r->position = Point();
            r->settings = TextSettings();
            return r;
        }
        case K::ATR: {
            auto r = New<Wraf_ATR>(k);
            // Settings are made first and have the first claim on the budget. The second Count
            // sees only what they left, so a small budget can end without attributes.
            for (int32_t n = Count(4); n > 0; --n) {
                r->settings.emplace_back(Primitive(kItemKinds));
            }
            for (int32_t n = Count(3); n > 0; --n) {
                r->attributes.emplace_back(Primitive(kAttributeKinds));
            }
            return r;
        }
        case K::ASG: {
            auto r = New<Wraf_ASG>(k);
            if (Chance(50)) {
                r->name = Plain(kTypeNameCharacters, 3);
            }
            if (budget_ > 0 && Chance(50)) {
                r->designator.reset(static_cast<Wraf_Rd*>(Make(K::Rd).release()));
            }
            for (int32_t n = Count(3); n > 0; --n) {
                auto made = Make(K::Pn);
                r->pins.emplace_back(std::unique_ptr<Wraf_Pn>(static_cast<Wraf_Pn*>(made.release())));
            }
            return r;
        }
        case K::CN: case K::IPT: case K::Sna: case K::Apn: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            const int32_t kind = k == K::CN ? WrafTextKind::Net : WrafTextKind::Plain;
            // Net names in CN may have 23 characters, words in Sna 2, and those in IPT and Apn 7.
            const size_t limit = k == K::CN ? 23 : k == K::Sna ? 2 : 7;
            auto& list = static_cast<WrafWordListRecord&>(*made);
            // Words are plain strings and no records, so their number comes from Pick and costs no
            // budget; the whole list spends once.
            for (int32_t n = Pick(0, 5); n > 0; --n) {
                list.words.push_back(Text(kind, limit, false));
            }
            return made;
        }
        case K::I: {
            auto r = New<Wraf_I>(k);
            // The plain alphabet contains the point, so a drawn name may happen to end in
            // something that the stripping removes. Such a name would not come back unchanged, so
            // it is drawn again.
            do {
                r->name = Text(WrafTextKind::Plain, 255, false);
            } while (!KeepsName(r->name));
            r->typeName = Text(WrafTextKind::TypeName, 23, false);
            // With the budget used up, the short circuit skips the chance draw as well, so the
            // budget influences the random sequence too. When no child is wanted the result is an
            // empty pointer; releasing and casting it gives null, and the field stays without a
            // child.
            auto child = [&](int32_t keyword, int32_t percent) {
                return budget_ > 0 && Chance(percent) ? Make(keyword) : nullptr;
            };
            // The order of these calls is also the order of claims on the budget: connections come
            // first, attributes get what remains.
            r->connections.reset(static_cast<Wraf_CN*>(child(K::CN, 70).release()));
            r->pinTypes.reset(static_cast<Wraf_IPT*>(child(K::IPT, 50).release()));
            r->gates.reset(static_cast<Wraf_ASG*>(child(K::ASG, 50).release()));
            r->attributes.reset(static_cast<Wraf_ATR*>(child(K::ATR, 50).release()));
            return r;
        }
        case K::Nn: {
            auto r = New<Wraf_Nn>(k);
            r->points = Points(4);
            r->settings = TextSettings();
            return r;
        }
        case K::N: {
            auto r = New<Wraf_N>(k);
            r->name = Text(WrafTextKind::Net, 47, false);
            if (budget_ > 0 && Chance(60)) {
                r->graphics.reset(static_cast<Wraf_DG*>(Make(K::DG).release()));
            }
            if (budget_ > 0 && Chance(50)) {
                r->attributes.reset(static_cast<Wraf_ATR*>(Make(K::ATR).release()));
            }
            return r;
        }
        case K::Pt: {
            auto r = New<Wraf_Pt>(k);
            // Schematic mode fills the text, which may be empty, and every other mode fills the
            // number; the field not chosen stays as constructed.
            if (mode_ == kWrafSchematicMode) {
                r->text = Text(WrafTextKind::Plain, 6, true, false);
            } else {
                r->number = Pick(0, 10);
            }
            return r;
        }
        case K::P: {
            auto r = New<Wraf_P>(k);
            // Board and schematic pins draw from different alphabets and escape differently. In
            // any other mode the name stays as constructed.
            if (mode_ == kWrafBoardMode) {
                r->name = Text(WrafTextKind::BoardPin, 8, false);
            } else if (mode_ == kWrafSchematicMode) {
                r->name = Text(WrafTextKind::SchematicPin, 8, false);
            }
            // These three children are made whatever the budget says, so a pin is always complete.
            // Asking for a pin with little budget left therefore overspends it.
            r->type.reset(static_cast<Wraf_Pt*>(Make(K::Pt).release()));
            r->lq.reset(static_cast<Wraf_Lq*>(Make(K::Lq).release()));
            r->location.reset(static_cast<Wraf_Ploc*>(Make(K::Ploc).release()));
            return r;
        }
        case K::PIN_DEF: {
            auto r = New<Wraf_PIN_DEF>(k);
            for (int32_t n = Count(4); n > 0; --n) {
                r->pins.emplace_back(std::unique_ptr<Wraf_P>(static_cast<Wraf_P*>(Make(K::P).release())));
            }
            return r;
        }
        case K::Pid: {
            auto r = New<Wraf_Pid>(k);
            r->text = Text(WrafTextKind::Plain, 15, false);
            return r;
        }
        case K::Sd: {
            auto r = New<Wraf_Sd>(k);
            r->name = Text(WrafTextKind::Plain, 3, false);
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                r->pinNames.push_back(Text(WrafTextKind::BoardPin, 9, false));
            }
            return r;
        }
        case K::PKG: {
            auto r = New<Wraf_PKG>(k);
            if (budget_ > 0 && Chance(50)) {
                r->id.reset(static_cast<Wraf_Pid*>(Make(K::Pid).release()));
            }
            if (budget_ > 0 && Chance(50)) {
                r->designatorLocation.reset(static_cast<Wraf_Rdl*>(Make(K::Rdl).release()));
            }
            for (int32_t n = Count(3); n > 0; --n) {
                r->pinLocations.emplace_back(
                    std::unique_ptr<Wraf_Pnl>(static_cast<Wraf_Pnl*>(Make(K::Pnl).release())));
            }
            for (int32_t n = Count(2); n > 0; --n) {
                r->sections.emplace_back(
                    std::unique_ptr<Wraf_Sd>(static_cast<Wraf_Sd*>(Make(K::Sd).release())));
            }
            return r;
        }
        case K::Sp: {
            auto r = New<Wraf_Sp>(k);
            r->name = Text(WrafTextKind::SchematicPin, 23, false);
            // In about three of ten pins all numbers are the same, such as 3, 3, 3, 3. Independent
            // draws would give four equal numbers only once in 729 cases. The first number is
            // drawn even when it is not used.
            const bool equal = Chance(30);
            const int32_t first = Pick(1, 9);
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                r->numbers.push_back(equal ? first : Pick(1, 9));
            }
            return r;
        }
        case K::SPKG: {
            auto r = New<Wraf_SPKG>(k);
            if (budget_ > 0 && Chance(50)) {
                r->gateNames.reset(static_cast<Wraf_Sna*>(Make(K::Sna).release()));
            }
            if (budget_ > 0 && Chance(50)) {
                r->alternateNames.reset(static_cast<Wraf_Apn*>(Make(K::Apn).release()));
            }
            for (int32_t n = Count(3); n > 0; --n) {
                r->pins.emplace_back(
                    std::unique_ptr<Wraf_Sp>(static_cast<Wraf_Sp*>(Make(K::Sp).release())));
            }
            return r;
        }
        // Both kinds have a pin definition, two package forms, a picture and attributes, but draw
        // them in a different order and with different chances. The order decides who gets the
        // budget: a symbol starts with its pins, a component definition with its Als, attributes
        // and picture.
        case K::SYMBOL: case K::COMP_DEF: {
            std::unique_ptr<Wraf_Obj> made;
            auto child = [&](int32_t keyword, int32_t percent) {
                return budget_ > 0 && Chance(percent) ? Make(keyword) : nullptr;
            };
            if (k == K::SYMBOL) {
                auto r = New<Wraf_SYMBOL>(k);
                r->pinDef.reset(static_cast<Wraf_PIN_DEF*>(child(K::PIN_DEF, 60).release()));
                r->package.reset(static_cast<Wraf_PKG*>(child(K::PKG, 40).release()));
                r->symbolPackage.reset(static_cast<Wraf_SPKG*>(child(K::SPKG, 40).release()));
                r->picture.reset(static_cast<Wraf_PIC*>(child(K::PIC, 50).release()));
                r->attributes.reset(static_cast<Wraf_ATR*>(child(K::ATR, 40).release()));
                made = std::move(r);
            } else {
                auto r = New<Wraf_COMP_DEF>(k);
                // About one definition in five keeps the name it was constructed with. The others
                // redraw until the name passes KeepsName, as the instances do.
                if (Chance(80)) {
                    do {
                        r->name = Text(WrafTextKind::Plain, 256, false);
                    } while (!KeepsName(r->name));
                }
                r->als.reset(static_cast<Wraf_Als*>(child(K::Als, 40).release()));
                r->attributes.reset(static_cast<Wraf_ATR*>(child(K::ATR, 40).release()));
                r->picture.reset(static_cast<Wraf_PIC*>(child(K::PIC, 50).release()));
                r->pinDef.reset(static_cast<Wraf_PIN_DEF*>(child(K::PIN_DEF, 60).release()));
                r->package.reset(static_cast<Wraf_PKG*>(child(K::PKG, 30).release()));
                r->symbolPackage.reset(static_cast<Wraf_SPKG*>(child(K::SPKG, 30).release()));
                made = std::move(r);
            }
            return made;
        }
        case K::ENVIRONMENT: {
            auto r = New<Wraf_ENVIRONMENT>(k);
            // Unlike the helpers above, this one ignores the budget: each of the sixteen children
            // appears with a chance of 70 percent. Even a tree asked for with one record can thus
            // hold all of them.
            auto child = [&](int32_t keyword) { return Chance(70) ? Make(keyword) : nullptr; };
            r->formatVersion.reset(static_cast<Wraf_WRAFvrev*>(child(K::WRAFvrev).release()));
            r->program.reset(static_cast<Wraf_Program*>(child(K::Program).release()));
            r->dbType.reset(static_cast<Wraf_DBtype*>(child(K::DBtype).release()));
            r->dbVersion.reset(static_cast<Wraf_DBvrev*>(child(K::DBvrev).release()));
            r->dbTime.reset(static_cast<Wraf_DBtime*>(child(K::DBtime).release()));
            r->dbUnit.reset(static_cast<Wraf_DBunit*>(child(K::DBunit).release()));
            r->dbGrid.reset(static_cast<Wraf_DBgrid*>(child(K::DBgrid).release()));
            r->layerNames.reset(static_cast<Wraf_Lyrstr*>(child(K::Lyrstr).release()));
            r->layerPairs.reset(static_cast<Wraf_Lyrphid*>(child(K::Lyrphid).release()));
            r->padTable.reset(static_cast<Wraf_Ssymtbl*>(child(K::Ssymtbl).release()));
            r->apr.reset(static_cast<Wraf_Apr*>(child(K::Apr).release()));
            r->pclr.reset(static_cast<Wraf_PCLR*>(child(K::PCLR).release()));
            r->polyap.reset(static_cast<Wraf_Polyap*>(child(K::Polyap).release()));
            r->psiz.reset(static_cast<Wraf_PSIZ*>(child(K::PSIZ).release()));
            r->rotp.reset(static_cast<Wraf_ROTP*>(child(K::ROTP).release()));
            r->sstFile.reset(static_cast<Wraf_SSTfile*>(child(K::SSTfile).release()));
            return r;
        }
        case K::Program: case K::DBtime: case K::DBtype: {
            std::unique_ptr<Wraf_Obj> made = WrafMakeRecord(k);
            Spend();
            made->layer = Layer();
            // Program may have 255 characters, DBtime 63 and DBtype 17. Like the other quoted
            // texts of this kind they may be empty.
            const size_t limit = k == K::Program ? 255 : k == K::DBtime ? 63 : 17;
            static_cast<WrafTextRecord&>(*made).text = Text(WrafTextKind::Plain, limit, true, false);
            return made;
        }
        case K::DBunit: {
            auto r = New<Wraf_DBunit>(k);
            // Besides the usual spellings the list has a lower-case one and a word that is no
            // common board unit, so consumers also meet unit texts outside the expected set.
            const char* units[] = {"MIL", "MM", "INCH", "mm", "furlong"};
            r->text = units[Pick(0, 4)];
            return r;
        }
        case K::DBvrev: {
            auto r = New<Wraf_DBvrev>(k);
            r->text = Text(WrafTextKind::Plain, 4, false);
            return r;
        }
        case K::ROTP: {
            auto r = New<Wraf_ROTP>(k);
            r->flag = Chance(50);
            return r;
        }
        case K::SSTfile: {
            auto r = New<Wraf_SSTfile>(k);
            // Goes through Plain and not Text, so nothing in the name needs escaping and it has 1
            // to 12 characters despite the larger limit.
            r->name = Plain(kUnconvertedCharacters, 255);
            return r;
        }
        case K::Lyrphid: {
            auto r = New<Wraf_Lyrphid>(k);
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                r->entries.push_back({Pick(0, 126), Pick(0, 126), Pick(0, 126)});
            }
            return r;
        }
        case K::Lyrstr: {
            auto r = New<Wraf_Lyrstr>(k);
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                r->entries.push_back({Text(WrafTextKind::Plain, 8, true, false), Pick(0, 200)});
            }
            return r;
        }
        case K::Ssymtbl: {
            auto r = New<Wraf_Ssymtbl>(k);
            for (int32_t n = Pick(0, 4); n > 0; --n) {
                r->entries.push_back({Pick(0, 99), static_cast<uint8_t>(Pick(0, 1)), Pick(0, 99),
                                      Pick(0, 99)});
            }
            return r;
        }
        case K::Apr: {
            auto r = New<Wraf_Apr>(k);
            for (int32_t n = Pick(0, 5); n > 0; --n) {
                r->values.push_back(Pick(-500, 500));
            }
            return r;
        }
        case K::VIEW: {
            auto r = New<Wraf_VIEW>(k);
            // Works without the budget, as in the environment; the five children of a view are
            // each left out in about three of ten cases.
            auto child = [&](int32_t keyword) { return Chance(70) ? Make(keyword) : nullptr; };
            r->gridSpacing.reset(static_cast<Wraf_Gs*>(child(K::Gs).release()));
            r->layerView.reset(static_cast<Wraf_Lv*>(child(K::Lv).release()));
            r->mode.reset(static_cast<Wraf_Mode*>(child(K::Mode).release()));
            r->rctl.reset(static_cast<Wraf_RCTL*>(child(K::RCTL).release()));
            r->viewBlock.reset(static_cast<Wraf_Vw*>(child(K::Vw).release()));
            return r;
        }
        case K::Lv: {
            auto r = New<Wraf_Lv>(k);
            r->first = Pick(0, 50);
            for (int32_t n = Pick(0, 5); n > 0; --n) {
                r->values.push_back(Pick(0, 50));
            }
            return r;
        }
        case K::Mode: {
            auto r = New<Wraf_Mode>(k);
            r->mode = static_cast<uint8_t>(Pick(0, 1));
            return r;
        }
        case K::RCTL: {
            auto r = New<Wraf_RCTL>(k);
            r->values = {Pick(-9, 9), Pick(-9, 9), Pick(-9, 9)};
            return r;
        }
        case K::Vw: return New<Wraf_Vw>(k);
        case K::Apfile: {
            auto r = New<Wraf_Apfile>(k);
            if (Chance(70)) {
                r->name = Plain(kUnconvertedCharacters, 256);
            }
            return r;
        }
        case K::Aprnum: {
            auto r = New<Wraf_Aprnum>(k);
            // Drawn without looking at other apertures, so one table can contain the same number
            // twice.
            r->number = Pick(1, 999);
            // A field that misses its chance stays without a value, which is different from
            // holding zero.
            auto real = [&](std::optional<double>& field) {
                if (Chance(40)) {
                    field = Real();
                }
            };
            if (Chance(60)) {
                r->shape = Text(WrafTextKind::Plain, 13, false);
            }
            if (Chance(40)) {
                r->code = Pick(10, 999);
            }
            // Going through pointers gives all nine fields the same treatment in a fixed order.
            // They all come from Real, so even the spoke count may be fractional or negative.
            for (std::optional<double>* field :
                 {&r->size, &r->hole, &r->slotWidth, &r->slotHeight, &r->width, &r->height,
                  &r->spokeCount, &r->spokeWidth, &r->spokeAngle}) {
                real(*field);
            }
            if (Chance(40)) {
                r->extra = Pick(0, 9);
            }
            if (Chance(30)) {
                // The list can be empty even when this branch is taken.
                r->vertices = Points(6);
            }
            if (Chance(30)) {
                r->label = Text(WrafTextKind::Plain, 127, true, false);
            }
            if (Chance(20)) {
                r->unit = Text(WrafTextKind::Plain, 6, false);
            }
            return r;
        }
        case K::APERTURE_TABLE: {
            auto r = New<Wraf_APERTURE_TABLE>(k);
            // The file and the version don't ask for budget; only the number of apertures is
            // limited by it.
            if (Chance(60)) {
                r->file.reset(static_cast<Wraf_Apfile*>(Make(K::Apfile).release()));
            }
            if (Chance(60)) {
                r->version.reset(static_cast<Wraf_Apver*>(Make(K::Apver).release()));
            }
            for (int32_t n = Count(4); n > 0; --n) {
                r->apertures.emplace_back(
                    std::unique_ptr<Wraf_Aprnum>(static_cast<Wraf_Aprnum*>(Make(K::Aprnum).release())));
            }
            return r;
        }
        case K::Pad: {
            auto r = New<Wraf_Pad>(k);
            r->index = Pick(0, 99);
            // The fixed first letter meets the rule that such names start with a letter, and 1
            // plus 254 stays within the 255 allowed for the second name. Definitions start with
            // "D", so the first name of a pad never equals the name of a definition.
            r->firstName = "P" + Plain(kFileNameCharacters, 254);
            if (Chance(50)) {
                r->secondName = Text(WrafTextKind::Plain, 255, true, false);
            }
            return r;
        }
        case K::PAD_DEF: {
            auto r = New<Wraf_PAD_DEF>(k);
            r->name = "D" + Plain(kFileNameCharacters, 254);
            if (budget_ > 0 && Chance(50)) {
                r->attributes.reset(static_cast<Wraf_ATR*>(Make(K::ATR).release()));
            }
            if (budget_ > 0 && Chance(60)) {
                r->picture.reset(static_cast<Wraf_PIC*>(Make(K::PIC).release()));
            }
            return r;
        }
        case K::PAD_STACK: {
            auto r = New<Wraf_PAD_STACK>(k);
            // Pads are made before definitions, so with a small budget a stack may have pads and
            // no definitions.
            for (int32_t n = Count(4); n > 0; --n) {
                r->pads.emplace_back(std::unique_ptr<Wraf_Pad>(static_cast<Wraf_Pad*>(Make(K::Pad).release())));
            }
            for (int32_t n = Count(3); n > 0; --n) {
                r->definitions.emplace_back(
                    std::unique_ptr<Wraf_PAD_DEF>(static_cast<Wraf_PAD_DEF*>(Make(K::PAD_DEF).release())));
            }
            return r;
        }
        default:
            // A keyword without a case gives null and spends nothing. Generate checks for this,
            // while the callers that add children do not.
            return nullptr;
    }
}

// Make often stops well short of the requested size, since its counts are small. This adds
// children to the finished record, or to one container directly below it, until the budget is used
// up. The casts rely on keywordId matching the class of the record.
void WrafTreeGenerator::Fill(Wraf_Obj& record) {
    while (budget_ > 0) {
        const int32_t before = budget_;
        switch (record.keywordId) {
            case K::PIC: static_cast<Wraf_PIC&>(record).items.emplace_back(Primitive(kPictureKinds)); break;
            case K::DG: static_cast<Wraf_DG&>(record).items.emplace_back(Primitive(kNetGraphicKinds)); break;
            case K::DIMENSION:
                static_cast<Wraf_DIMENSION&>(record).parts.emplace_back(Primitive(kDimensionKinds));
                break;
            case K::ATR: {
                auto& r = static_cast<Wraf_ATR&>(record);
                if (Chance(60)) {
                    r.settings.emplace_back(Primitive(kItemKinds));
                } else {
                    r.attributes.emplace_back(Primitive(kAttributeKinds));
                }
                break;
            }
            case K::PAD_STACK: {
                auto& r = static_cast<Wraf_PAD_STACK&>(record);
                if (Chance(50)) {
                    r.pads.emplace_back(std::unique_ptr<Wraf_Pad>(static_cast<Wraf_Pad*>(Make(K::Pad).release())));
                } else {
                    r.definitions.emplace_back(std::unique_ptr<Wraf_PAD_DEF>(
                        static_cast<Wraf_PAD_DEF*>(Make(K::PAD_DEF).release())));
                }
                break;
            }
            case K::APERTURE_TABLE:
                static_cast<Wraf_APERTURE_TABLE&>(record).apertures.emplace_back(
                    std::unique_ptr<Wraf_Aprnum>(static_cast<Wraf_Aprnum*>(Make(K::Aprnum).release())));
                break;
            case K::COMP_DEF: case K::SYMBOL: {
                // Binds a reference to the pin definition of whichever class it is, so what
                // follows changes the record itself. The first pass creates a missing definition,
                // and later passes add one pin each.
                WrafChild<Wraf_PIN_DEF>& pins = record.keywordId == K::COMP_DEF
                                                    ? static_cast<Wraf_COMP_DEF&>(record).pinDef
                                                    : static_cast<Wraf_SYMBOL&>(record).pinDef;
                if (pins.get() == nullptr) {
                    pins.reset(static_cast<Wraf_PIN_DEF*>(Make(K::PIN_DEF).release()));
                } else {
                    pins->pins.emplace_back(std::unique_ptr<Wraf_P>(static_cast<Wraf_P*>(Make(K::P).release())));
                }
                break;
            }
            case K::N: {
                auto& r = static_cast<Wraf_N&>(record);
                // A net without graphics first gets a DG, which may bring items of its own; after
                // that single items are added to it. Attributes of the net are not extended here.
                if (r.graphics.get() == nullptr) {
                    r.graphics.reset(static_cast<Wraf_DG*>(Make(K::DG).release()));
                } else {
                    r.graphics->items.emplace_back(Primitive(kNetGraphicKinds));
                }
                break;
            }
            case K::I: {
                auto& r = static_cast<Wraf_I&>(record);
                // Instances grow through their attribute record, and only its settings list gets
                // longer.
                if (r.attributes.get() == nullptr) {
                    r.attributes.reset(static_cast<Wraf_ATR*>(Make(K::ATR).release()));
                } else {
                    r.attributes->settings.emplace_back(Primitive(kItemKinds));
                }
                break;
            }
            default:
                return;  // the environment, the view and the display stay as made
        }
        // Stops when a pass has spent nothing, because the loop condition would then never change.
        if (budget_ >= before) {
            return;
        }
    }
}

// The number of records is a target and no upper bound: children made regardless of the budget can
// exceed it, and kinds that Fill does not extend can stay below it. Zero or less counts as 1. What
// remains in the budget afterwards, possibly a negative number, is read by GenerateMany. The
// caller owns the tree, which is null for an unknown keyword.
std::unique_ptr<Wraf_Obj> WrafTreeGenerator::Generate(int32_t keyword, int32_t records) {
    budget_ = std::max(records, 1);
    std::unique_ptr<Wraf_Obj> tree = Make(keyword);
    if (tree != nullptr) {
        Fill(*tree);
    }
    return tree;
}

// Makes trees of the top kinds in turn, DISPLAY as the thirteenth, until about the given number of
// records is reached. Zero or less gives an empty list. The kinds are copied first, so the shared
// static list stays unchanged.
std::vector<std::unique_ptr<Wraf_Obj>> WrafTreeGenerator::GenerateMany(int32_t records) {
    std::vector<int32_t> kinds = TopKinds();
    kinds.push_back(K::DISPLAY);
    std::vector<std::unique_ptr<Wraf_Obj>> trees;
    int32_t left = records;
    for (size_t i = 0; left > 0; ++i) {
        // Always at least 1, because the loop runs only while something is left. Generate thus
        // takes the size as it is, and the subtraction below is correct.
        const int32_t size = std::min(left, Pick(1, 60));
        trees.push_back(Generate(kinds[i % kinds.size()], size));
        // Subtracts what the tree really spent: of 40 with 37 unspent that is 3, and of 10 with a
        // budget of -2 it is 12. Subtracting at least 1 makes sure that the loop ends even if a
        // tree spends nothing.
        left -= std::max(1, size - budget_);
    }
    return trees;
}

// Draws a starting state for a reader, independent of any record budget. Here the layer is never 0
// and the line width runs from 0.25 to 10, so it is never zero, unlike the values that records
// get.
WrafReaderState WrafTreeGenerator::RandomSettings() {
    WrafReaderState state;
    state.layer = Pick(1, 8);
    state.lineWidth = Pick(1, 40) / 4.0;
    state.lineStyle = Pick(1, 3);
    const WrafTextSettings text = TextSettings();
    state.textJustification = text.justification;
    state.textMirror = text.mirror;
    state.textRotation = text.rotation;
    state.textSize = text.size;
    state.afn = Text(WrafTextKind::Plain, 259, true);
    // Lists the real-valued settings by address so that one loop fills them. The order of the list
    // is the order of the draws, so a new field belongs at the end if the values before it are to
    // stay the same for a seed.
    for (double* value : {&state.amt, &state.cent, &state.dafd, &state.ddt, &state.ddu,
                          &state.dli, &state.dlt, &state.dmt, &state.dor, &state.dpt, &state.ds,
                          &state.dtd, &state.dtl, &state.dts, &state.dus, &state.dwd, &state.eba,
                          &state.elf, &state.gdt, &state.lss, &state.mas, &state.pfc, &state.rls}) {
        *value = Real();
    }
    return state;
}
