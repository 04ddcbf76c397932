// Listings of drawings: parsed from text, made from our reader, compared.
#include "tests/dxf/DxfListing.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "cmn/dxf/DxfReader.h"

namespace dxftest {
namespace {

// The names are the ones the text listings use, since CompareListings compares them as strings.
// The light polyline keeps its own name here; AsDxflibSees merges the two where a peer doesn't
// tell them apart. A kind without a name becomes "?" and so shows up as a difference against a
// named entry.
const char* KindName(int32_t kind) {
    switch (kind) {
        case DxfKind::kArc:
            return "ARC";
        case DxfKind::kAttdef:
            return "ATTDEF";
        case DxfKind::kAttrib:
            return "ATTRIB";
        case DxfKind::kCircle:
            return "CIRCLE";
        case DxfKind::kEllipse:
            return "ELLIPSE";
        case DxfKind::kInsert:
            return "INSERT";
        case DxfKind::kLine:
            return "LINE";
        case DxfKind::kLwPolyline:
            return "LWPOLYLINE";
        case DxfKind::kText:
            return "TEXT";
        case DxfKind::kPolyline:
            return "POLYLINE";
        case DxfKind::kMText:
            return "MTEXT";
        case DxfKind::kSolid:
            return "SOLID";
        default:
            return "?";
    }
}

// Picks the cast by GetKind alone, so an entity must report the kind of its real type. The numbers
// go in a fixed order for each kind, and the listings on the other side must use the same order,
// because they are compared place by place. An unlisted kind keeps its layer but gets no numbers.
ListedEntity Entry(const DxfEntity& e) {
    ListedEntity out{KindName(e.GetKind()), e.Layer(), {}, {}};
    switch (e.GetKind()) {
        case DxfKind::kLine: {
            const auto& l = static_cast<const DxfLine&>(e);
            out.numbers = {l.start.x, l.start.y, l.end.x, l.end.y};
            break;
        }
        case DxfKind::kArc: {
            const auto& a = static_cast<const DxfArc&>(e);
            out.numbers = {a.centre.x, a.centre.y, a.radius, a.startAngle, a.endAngle};
            break;
        }
        case DxfKind::kCircle: {
            const auto& c = static_cast<const DxfCircle&>(e);
            out.numbers = {c.centre.x, c.centre.y, c.radius};
            break;
        }
        case DxfKind::kEllipse: {
            // The record holds the whole axis; listings give its half.
            const auto& el = static_cast<const DxfEllipse&>(e);
            // A stored axis of (10, 0) is listed as 5 and 0; the ratio of the axes is the same for
            // whole and half and stays as it is.
            out.numbers = {el.centre.x, el.centre.y, el.majorAxis.x / 2, el.majorAxis.y / 2, el.ratio};
            break;
        }
        case DxfKind::kLwPolyline:
        case DxfKind::kPolyline: {
            const auto& p = static_cast<const DxfPolyline&>(e);
            // The closed flag comes first as a number, then x and y of each vertex. A closed
            // triangle (0,0), (4,0), (0,3) gives 1 0 0 4 0 0 3, so a wrong flag or a lost vertex
            // both show as differences.
            out.numbers = {p.IsClosed() ? 1.0 : 0.0};
            for (const DxfVertex& v : p.vertices) {
                out.numbers.push_back(v.x);
                out.numbers.push_back(v.y);
            }
            break;
        }
        case DxfKind::kSolid: {
            const auto& s = static_cast<const DxfSolid&>(e);
            for (const DxfPoint& c : s.corners) {
                out.numbers.push_back(c.x);
                out.numbers.push_back(c.y);
            }
            break;
        }
        case DxfKind::kText:
        case DxfKind::kAttdef:
        case DxfKind::kAttrib: {
            // All three kinds are read through the common text record, so only place, height and
            // text are listed, not what is special to attributes.
            const auto& t = static_cast<const DxfText&>(e);
            out.numbers = {t.at.x, t.at.y, t.height};
            out.text = t.text;
            break;
        }
        case DxfKind::kMText: {
            const auto& t = static_cast<const DxfMText&>(e);
            out.numbers = {t.at.x, t.at.y, t.height};
            out.text = t.text;
            break;
        }
        case DxfKind::kInsert: {
            const auto& i = static_cast<const DxfInsert&>(e);
            out.numbers = {i.at.x, i.at.y, i.xScale, i.rotation};
            // The block name goes into the text, so it is checked only where texts are compared.
            out.text = i.blockName;
            break;
        }
        default:
            break;
    }
    return out;
}

std::string Line(const ListedEntity& e) {
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so a mismatch just over
    // the tolerance can be seen in the message.
    out.precision(17);
    out << e.kind << "|" << e.layer << "|";
    for (double n : e.numbers) {
        out << n << " ";
    }
    out << "|" << e.text;
    return out.str();
}

}  // namespace

// Splits each line at its first three bars: "LINE|0|1 2 3 4|" gives kind LINE, layer 0, four
// numbers and an empty text. Blank lines are skipped and the order of the lines is kept.
Listing ParseListing(const std::string& text) {
    Listing listing;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline takes off only the line feed. The carriage return of a CRLF file would otherwise
        // end up in the text or the block name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        ListedEntity e;
        const size_t first = line.find('|');
        e.kind = line.substr(0, first);
        if (e.kind == "BLOCK") {
            // The name is kept in the layer field, as ListDrawing does it, so that blocks compare
            // by name.
            e.layer = line.substr(first + 1);
            listing.push_back(e);
            continue;
        }
        const size_t second = line.find('|', first + 1);
        const size_t third = line.find('|', second + 1);
        e.layer = line.substr(first + 1, second - first - 1);
        std::istringstream numbers(line.substr(second + 1, third - second - 1));
        // Reading stops at the first word that isn't a number, or at the end of the field.
        for (double n; numbers >> n;) {
            e.numbers.push_back(n);
        }
        // Everything after the third bar is text, further bars included: "a|b" stays whole. A line
        // without a third bar has no text.
        e.text = third != std::string::npos ? line.substr(third + 1) : std::string();
        listing.push_back(e);
    }
    return listing;
}

Listing ListDrawing(const DxfReader& reader) {
    Listing listing;
    for (const auto& e : reader.Entities().entities) {
        listing.push_back(Entry(*e));
    }
    for (const auto& block : reader.Blocks()) {
        // The entities of a layout block are left out together with its heading; otherwise they
        // would seem to belong to the block before. A block with an empty name is kept.
        if (!block->name.empty() && (block->name[0] == '*' || block->name[0] == '$')) {
            continue;
        }
        listing.push_back({"BLOCK", block->name, {}, {}});
        for (const auto& e : block->entities) {
            listing.push_back(Entry(*e));
        }
    }
    return listing;
}

// Compares entry by entry at the same index and doesn't line the lists up again, so one lost
// entity is reported where the lists first part. The tolerance is an absolute distance for every
// number, angles and scales included.
std::string CompareListings(const Listing& ours, const Listing& theirs, double tolerance,
                            bool compareTexts) {
    for (size_t i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
        // One list ended while the other goes on. This is reached only when all entries before it
        // agree.
        if (i >= ours.size() || i >= theirs.size()) {
            return "entry " + std::to_string(i) + ": " +
                   (i < ours.size() ? "ours only: " + Line(ours[i]) : "theirs only: " + Line(theirs[i]));
        }
        const ListedEntity& a = ours[i];
        const ListedEntity& b = theirs[i];
        // The counts of numbers are compared before the values, so the loop below can index both
        // lists with one counter.
        bool same = a.kind == b.kind && a.layer == b.layer && a.numbers.size() == b.numbers.size() &&
                    (!compareTexts || a.text == b.text);
        for (size_t k = 0; same && k < a.numbers.size(); ++k) {
            // A value that isn't a number fails this comparison, so it counts as a difference even
            // against another such value.
            same = std::fabs(a.numbers[k] - b.numbers[k]) <= tolerance;
        }
        if (!same) {
            return "entry " + std::to_string(i) + ": ours " + Line(a) + "\n theirs " + Line(b);
        }
    }
    return {};
}

}  // namespace dxftest
