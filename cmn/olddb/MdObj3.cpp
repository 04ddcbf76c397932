// Graphic items and nets from older records: arcs, vertex lists, circles, marks, texts,
// polygons, frames, rectangles and lines; wires, vias and net-name marks; the walks of a
// definition's picture, a net's graphics and the design's graphics; nets and their settings
// and attributes.
#define ZASSERT_SOURCE "cmn/MdObj3"
#include "cmn/olddb/MdObj3.h"

#include <cstdio>
#include <cstring>

#include "cmn/olddb/MdCursors.h"

namespace {

constexpr int32_t kMd3Failed = 2;

// Width and line style are both packed in the header word the cursor carries, not in the data
// pairs, so this can be called before any data is taken.
void LineFromHeader(const MdCursor& c, double& width, int32_t& style) {
    width = MdWidthOf(c.header);
    style = MdLineStyleOf(c.header);
}

// A circle's radius from the pair after its centre: unscaled by the definition at kind 57.
bool RadiusOf(const MdPair& pair, int32_t placement, const MdInstanceRow* owner, double& radius) {
    // The owner is needed just for definition placement, where its definition row supplies the
    // scale. Other placements accept a null owner and use the stored number directly.
    int32_t r = pair.first;
    if (placement == MdPlace::Definition) {
        MdDefinitionRow* definition = nullptr;
        if (owner == nullptr || md_definition(owner->definition, definition) != kMdOk) {
            return false;
        }
        r = MdUnscale(r, definition->scale);
    }
    radius = MdToUnits(r);
    return true;
}

// A circle's centre and radius from the two pairs at the cursor, taken; false when cut short.
bool TakeCircle(MdCursor& c, int32_t placement, const MdInstanceRow* owner, WrafPoint& centre,
                double& radius) {
    // The first pair is the centre; the second holds the radius in its first word. Both pairs are
    // taken only after the radius has been worked out, so a failure leaves the cursor on the
    // centre.
    if (!c.HasData(2)) {
        return false;
    }
    centre = MdPointOf(c[0], owner, placement);
    if (!RadiusOf(c[1], placement, owner, radius)) {
        return false;
    }
    c.Take(2);
    return true;
}

// Takes data pairs up to the next tag or the end of the chain, one point for each. No data gives
// an empty list, which is not treated as an error.
std::vector<WrafPoint> DataPoints(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    // The run of data is counted first, so that the points take one block.
    int32_t run = 0;
    while (run < c.left && !md_is_tag(c[run])) {
        ++run;
    }
    std::vector<WrafPoint> points;
    points.reserve(static_cast<size_t>(run));
    while (c.AtData()) {
        points.push_back(MdPointOf(c[0], owner, placement));
        c.Take();
    }
    return points;
}

// Items of one kind while the cursor stands at data of the section.
template <class T>
int32_t AppendEach(std::vector<WrafChild<Wraf_Obj>>& items, MdCursor& c, int32_t placement,
                   const MdInstanceRow* owner) {
    // The loop ends only because each item type takes at least one pair when it succeeds. A new
    // type that returns 0 without moving the cursor while data remains would keep it running
    // forever.
    while (c.AtData()) {
        if (MdAppendItem<T>(items, c, placement, owner) != 0) {
            return kMd3Failed;
        }
    }
    return 0;
}

}  // namespace

// Three pairs make one arc: centre, start, end. A section whose data is not a multiple of three
// fails at the remainder: seven pairs give two arcs and then an error.
int32_t Wraf_Arc::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.AtData()) {
        return 0;
    }
    if (!c.HasData(3)) {
        return kMd3Failed;
    }
    LineFromHeader(c, width, lineStyle);
    centre = MdPointOf(c[0], owner, placement);
    start = MdPointOf(c[1], owner, placement);
    end = MdPointOf(c[2], owner, placement);
    c.Take(3);
    return 0;
}

// A circle without a pen: unlike Wraf_C it reads no width or style from the header. Four data
// pairs in a section give two circles.
int32_t Wraf_Cv::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.AtData()) {
        return 0;
    }
    return TakeCircle(c, placement, owner, centre, radius) ? 0 : kMd3Failed;
}

// Takes the entire run of data, so a vertex list section yields a single item however many points
// it has.
int32_t Wraf_Pv::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    points = DataPoints(c, placement, owner);
    return 0;
}

int32_t Wraf_Fl::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    // Both numbers come from the section header, low half first: 0x00050003 gives first 3 and
    // second 5. Marks in one section differ just in their point.
    first = static_cast<int16_t>(c.header & 0xFFFF);
    second = static_cast<int16_t>((c.header >> 16) & 0xFFFF);
    const bool placed = c.AtData();
    if (placed) {
        point = MdPointOf(c[0], owner, placement);
    }
    c.Take();
    return placed ? 0 : kMd3Failed;
}

// A text is a position pair, a style pair and then the packed characters. The style is worked out
// before anything is taken, so a bad style fails with the cursor still on the position.
int32_t Wraf_T::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.AtData()) {
        return 0;
    }
    if (!c.HasData(2) || MdTextStyle(owner, c[1], placement, settings) != 0) {
        return kMd3Failed;
    }
    int32_t x = c[0].first;
    int32_t y = c[0].second;
    // Placement goes through the calls that return a status, so a text that cannot be placed fails
    // the import. Inside a definition the point is converted from the pair; elsewhere x and y are
    // placed in place.
    const int32_t placed = placement == MdPlace::Definition
                               ? MdConvertPoint(c[0], owner, placement, x, y)
                               : MdPlacePoint(owner, placement, x, y);
    if (placed != kMdOk) {
        return kMd3Failed;
    }
    position = {MdToUnits(x), MdToUnits(y)};
    // The position and style must be passed first, because the text is read from wherever the
    // cursor stands.
    c.Take(2);
    text = MdTakeText(c, 513);
    WrafConvertText(text, WrafTextKind::Plain);
    return 0;
}

// The whole run of data is one line with many vertices, so a section gives one item, not one per
// segment.
int32_t Wraf_L::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    LineFromHeader(c, width, lineStyle);
    points = DataPoints(c, placement, owner);
    return 0;
}

int32_t Wraf_C::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    LineFromHeader(c, width, lineStyle);
    return TakeCircle(c, placement, owner, centre, radius) ? 0 : kMd3Failed;
}

int32_t Wraf_R::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    LineFromHeader(c, width, lineStyle);
    // A stored width of zero is replaced by 1.0 for rectangles; lines, arcs and circles keep their
    // zero.
    if (width == 0.0) {
        width = 1.0;
    }
    if (!c.HasData(2)) {
        return kMd3Failed;
    }
    first = MdPointOf(c[0], owner, placement);
    second = MdPointOf(c[1], owner, placement);
    c.Take(2);
    return 0;
}

// Unlike the other items, a polygon must be called with the cursor still on its tag, because the
// tag's second word is read here. An outline, a circle section and a vertex section may follow
// each other: a tag, four points, a circle tag with two pairs and a vertex tag with three points
// give a four-point outline, one circle and one vertex list.
int32_t Wraf_Poly::BuildFromOldDatabase(MdCursor& c, int32_t placement,
                                        const MdInstanceRow* owner) {
    if (!c.AtTag()) {
        return kMd3Failed;
    }
    polyap = MdNewRecord<Wraf_Polyap>();
    // The same word serves twice: decoded as a width here, and kept undecoded in the outline. Both
    // reads must come before the tag is taken.
    polyap->value = MdWidthOf(c[0].second);
    outline = MdNewRecord<Wraf_Ol>();
    outline->value = c[0].second;
    c.TakeTag();
    outline->points = DataPoints(c, placement, owner);
    vertexLists.clear();
    arcVertices.clear();
    // Any pair but the two sub-section tags ends the polygon; the end tag is the caller's.
    while (!c.Empty()) {
        const int32_t tag = c[0].first;
        if (tag == MdItemTag::PolyCircles) {
            c.TakeTag();
            while (c.AtData()) {
                auto circle = MdNewRecord<Wraf_Cv>();
                if (circle->BuildFromOldDatabase(c, placement, owner) != 0) {
                    return kMd3Failed;
                }
                arcVertices.emplace_back(std::move(circle));
            }
        } else if (tag == MdItemTag::PolyVertices) {
            c.TakeTag();
            // The vertex list takes all the data up to the next tag, so this loop makes one list
            // per section and none when the section is empty. Its build has no failing path, hence
            // no check.
            while (c.AtData()) {
                auto vertices = MdNewRecord<Wraf_Pv>();
                vertices->BuildFromOldDatabase(c, placement, owner);
                vertexLists.emplace_back(std::move(vertices));
            }
        } else {
            break;
        }
    }
    return 0;
}

int32_t Wraf_W::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    LineFromHeader(c, width, lineStyle);
    points = DataPoints(c, placement, owner);
    return 0;
}

// Each data pair is one via. The value is the low half of the section header, so the vias of a
// section share it.
int32_t Wraf_V::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.AtData()) {
        return 0;
    }
    point = MdPointOf(c[0], owner, placement);
    value = static_cast<int16_t>(c.header & 0xFFFF);
    c.Take();
    return 0;
}

// The data alternates position and style pairs. The first style pair sets the text settings for
// the whole record; later ones are stepped over. Position, style, position, style gives two points
// and one set of settings.
int32_t Wraf_Nn::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.HasData(2)) {
        return kMd3Failed;
    }
    MdTextStyle(owner, c[1], placement, settings);
    // The settings also go into the shared reader state, where they remain after this record is
    // finished, until something else sets them.
    WrafReaderState& state = WrafState();
    state.textJustification = settings.justification;
    state.textMirror = settings.mirror;
    state.textRotation = settings.rotation;
    state.textSize = settings.size;
    points.clear();
    while (c.AtData()) {
        int32_t x = c[0].first;
        int32_t y = c[0].second;
        if (MdPlacePoint(owner, placement, x, y) != kMdOk) {
            return kMd3Failed;
        }
        points.push_back({MdToUnits(x), MdToUnits(y)});
        c.Take(2);
    }
    return 0;
}

// Converts the one section at the cursor and appends its items. A call that succeeds on a cursor
// that is not empty moves it forward, which MdConvertGraphics relies on to finish. A data pair
// found where a tag is expected is dropped, one per call, until a tag turns up.
int32_t MdConvertRecord(MdCursor& c, MdGraphics kind, int32_t placement,
                        const MdInstanceRow* owner, std::vector<WrafChild<Wraf_Obj>>& items) {
    namespace T = MdItemTag;
    if (c.Empty()) {
        return 0;
    }
    if (!c.AtTag()) {
        c.Take();
        return 0;
    }
    const bool net = kind == MdGraphics::Net;
    const bool design = kind == MdGraphics::Design;
    // Vertex lists and circles of the design are placed as net graphics are.
    const int32_t loosePlacement = design ? MdPlace::Net : placement;
    const int32_t tag = c[0].first;
    int32_t status = 0;
    // Handled before the tag is taken, since the polygon reads the tag pair itself.
    if (tag == T::Polygon) {
        return MdAppendItem<Wraf_Poly>(items, c, placement, owner) != 0 ? kMd3Failed : 0;
    }
    // Counted while the tag is still on the cursor, so it includes the tag pair. The net name case
    // below depends on this.
    const int32_t left = c.left;
    c.TakeTag();
    switch (tag) {
        case T::Arc: status = AppendEach<Wraf_Arc>(items, c, placement, owner); break;
        case T::VertexList: status = AppendEach<Wraf_Pv>(items, c, loosePlacement, owner); break;
        case T::Circle: status = AppendEach<Wraf_Cv>(items, c, loosePlacement, owner); break;
        case T::Mark:
        case T::Text:
        case T::WidthCircle:
        case T::Frame:
        case T::Rectangle:
        case T::Line:
            // Nets do not keep these drawing items. Their data is skipped so that the next call
            // starts at a tag.
            if (net) {
                c.SkipData();
                break;
            }
            switch (tag) {
                case T::Mark: status = AppendEach<Wraf_Fl>(items, c, placement, owner); break;
                case T::Text: status = AppendEach<Wraf_T>(items, c, placement, owner); break;
                case T::WidthCircle: status = AppendEach<Wraf_C>(items, c, placement, owner); break;
                case T::Rectangle: status = AppendEach<Wraf_R>(items, c, placement, owner); break;
                case T::Line: status = AppendEach<Wraf_L>(items, c, placement, owner); break;
                default:  // a frame is one per section
                    if (c.AtData()) {
                        status = MdAppendItem<Wraf_Fr>(items, c, placement, owner);
                    }
                    c.SkipData();
                    break;
            }
            break;
        case T::Wire:
        case T::Via:
        case T::NetName:
            // The reverse of the case above: wires, vias and net names are converted for nets and
            // skipped for definitions and the design.
            if (!net) {
                c.SkipData();
                break;
            }
            if (tag == T::Wire) {
                status = AppendEach<Wraf_W>(items, c, placement, owner);
            } else if (tag == T::Via) {
                status = AppendEach<Wraf_V>(items, c, placement, owner);
            } else {
                c.Take();  // the pair after the tag is not read
                // The 3 covers the tag, the pair just passed over and one pair of data. A shorter
                // section is ignored without an error.
                if (c.AtData() && left >= 3) {
                    status = MdAppendItem<Wraf_Nn>(items, c, placement, owner);
                }
                c.SkipData();
            }
            break;
        // Dimensions are converted for the design alone. They are appended once per section,
        // without a loop over the data.
        case T::Dimension:
            if (!design) {
                c.SkipData();
                break;
            }
            status = MdAppendItem<Wraf_DIMENSION>(items, c, placement, owner);
            break;
        // An unknown tag is not an error: its data is passed over and the walk goes on with the
        // next section.
        default:
            c.SkipData();
            break;
    }
    return status != 0 ? kMd3Failed : 0;
}

// The cursor is passed by value, so the caller's own position does not change. On failure the
// items already appended stay in the list.
int32_t MdConvertGraphics(MdCursor c, MdGraphics kind, int32_t placement,
                          const MdInstanceRow* owner, std::vector<WrafChild<Wraf_Obj>>& items) {
    while (!c.Empty()) {
        if (MdConvertRecord(c, kind, placement, owner, items) != 0) {
            return kMd3Failed;
        }
    }
    return 0;
}

// Rebuilds the picture from all the item chains of the owner's definition. The list is emptied
// first, so a second call replaces the items; a definition without chains gives an empty picture
// and success.
int32_t Wraf_PIC::BuildFromOldDatabase(const MdInstanceRow* owner, int32_t holderKind) {
    items.clear();
    items.reserve(100);
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found = md_first_definition_chain(holderKind, owner, kMdEveryHolder, subtype, count, pairs);
    int32_t status = 0;
    while (found == kMdOk) {
        // The layer is not handed to the item builders, so it has to be set before the chain is
        // converted. Here it goes through MdFlippedLayer first, while design and net graphics use
        // the chain's subtype as it is.
        if (!MdSetLayerOf(MdFlippedLayer(subtype))) {
            return kMd3Failed;
        }
        status = MdConvertGraphics(MdCursor(pairs, count), MdGraphics::Definition,
                                   MdPlace::Definition, owner, items);
        if (status != 0) {
            return kMd3Failed;
        }
        found = md_next_definition_chain(holderKind, owner, kMdEveryHolder, subtype, count, pairs);
    }
    // The walk ends with some result other than kMdOk; only kMdFailed counts as an error, the
    // others mean there are no more chains.
    return found == kMdFailed ? kMd3Failed : status;
}

// Appends to the caller's list without emptying it, unlike the picture and net builders. Each
// chain of the design instance, row 0, is converted under its own layer.
int32_t MdDesignGraphics(std::vector<WrafChild<Wraf_Obj>>& items) {
    MdInstanceRow* design = nullptr;
    if (md_instance(0, design) != kMdOk) {
        return kMd3Failed;
    }
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found = md_first_holder_chain(MdOwner::InstanceItems, design, kMdEveryHolder, subtype,
                                          count, pairs);
    while (found == kMdOk) {
        if (!MdSetLayerOf(subtype) ||
            MdConvertGraphics(MdCursor(pairs, count), MdGraphics::Design, MdPlace::Design, design,
                              items) != 0) {
            return kMd3Failed;
        }
        found = md_next_holder_chain(MdOwner::InstanceItems, design, kMdEveryHolder, subtype,
                                     count, pairs);
    }
    return found == kMdFailed ? kMd3Failed : 0;
}

// --- nets ---

int32_t Wraf_DG::BuildFromOldDatabase(const MdNetRow* net) {
    items.clear();
    items.reserve(100);
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found = md_first_net_graphics(net, kMdEveryHolder, subtype, count, pairs);
    while (found == kMdOk) {
        // Net graphics belong to no instance, so the owner is null. This works because net
        // placement does not look up a definition when it reads a circle's radius.
        if (!MdSetLayerOf(subtype) ||
            MdConvertGraphics(MdCursor(pairs, count), MdGraphics::Net, MdPlace::Net, nullptr,
                              items) != 0) {
            return kMd3Failed;
        }
        found = md_next_net_graphics(net, kMdEveryHolder, subtype, count, pairs);
    }
    return found == kMdFailed ? kMd3Failed : 0;
}

// Fills name, graphics and attributes from a net row. The caller keeps the counter between nets so
// that each generated name gets the next number.
int32_t Wraf_N::BuildFromOldDatabase(MdNetRow* net, int16_t& counter) {
    std::string text = net->name;
    // A name that begins with a blank counts as missing, the same as an empty one.
    if (text.empty() || text[0] == ' ') {
        // At most 12 characters: the field holds them with its terminator.
        std::memset(net->name, 0, sizeof net->name);
        // The generated name is written into the database row too, so a later conversion of the
        // same row finds it and does not use up another number. A counter of 7 gives "XN00000007";
        // 12345 takes the second format and gives "XN000012345".
        std::snprintf(net->name, sizeof net->name,
                      counter >= 0 && counter <= 9999 ? "XN0000%04d" : "XN0000%d", int{counter});
        counter = static_cast<int16_t>(counter + 1);
        text = net->name;
    }
    // The conversion works on the copy: the row keeps the name as stored and the record gets the
    // converted one.
    WrafConvertText(text, WrafTextKind::Net);
    name = text;
    // Built in a local and attached after it succeeds, so a failure does not leave half-read
    // graphics in this record. The attributes below follow the same pattern.
    auto netGraphics = MdNewRecord<Wraf_DG>();
    if (netGraphics->BuildFromOldDatabase(net) != 0) {
        return kMd3Failed;
    }
    graphics = std::move(netGraphics);
    auto atr = MdNewRecord<Wraf_ATR>();
    if (atr->BuildFromOldNet(net) != 0) {
        return kMd3Failed;
    }
    attributes = std::move(atr);
    return 0;
}

// The first two are prefix tests and the last an exact one: "$PTH1" is special, "FIXED2" is not.
bool MdIsSpecialAttribute(const std::string& name) {
    return name.rfind("$PTH", 0) == 0 || name.rfind("$GRP", 0) == 0 || name == "FIXED";
}

// Calls fn for each attribute in the owner's item chains, with the chain's subtype and the decoded
// entry. A nonzero result from fn stops the walk and is reported as a failure, so a callback that
// just wants to skip an entry must return 0. An owner without chains succeeds with no calls.
int32_t MdForEachAttribute(int32_t ownerKind, const void* owner,
                           const std::function<int32_t(int32_t, const MdAttributeEntry&)>& fn) {
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found = md_first_holder_chain(ownerKind, owner, kMdEveryHolder, subtype, count, pairs);
    while (found == kMdOk) {
        MdCursor c(pairs, count);
        while (!c.Empty()) {
            // Other sections are stepped over one pair at a time, tag and data alike, until an
            // attribute tag is reached.
            if (c[0].first != MdItemTag::Attribute) {
                c.Take();
                continue;
            }
            c.TakeTag();
            while (c.AtData()) {
                // The name in three pairs, the position, the style, then the value.
                if (!c.HasData(5)) {
                    return kMd3Failed;
                }
                MdAttributeEntry entry;
                int32_t used = 0;
                md_text_from_pairs(c.at, 3, 23, entry.name, used);
                entry.position = c[3];
                entry.style = c[4];
                // The value's characters start right after the five fixed pairs, so these are
                // taken before the text is read.
                c.Take(5);
                entry.value = MdTakeText(c, 4000);
                if (fn(subtype, entry) != 0) {
                    return kMd3Failed;
                }
            }
        }
        found = md_next_holder_chain(ownerKind, owner, kMdEveryHolder, subtype, count, pairs);
    }
    return found == kMdFailed ? kMd3Failed : 0;
}

int32_t Wraf_ATR::BuildFromOldNet(const MdNetRow* net) {
    settings.clear();
    attributes.clear();
    const uint8_t b = net->flagB;
    const uint8_t c = net->flagC;
    // Bits 3 and 4 of the flag byte: 0 writes OFF, 1 writes DIS, and 2 or 3 write no text. A byte
    // of 0x0C gives 1, hence DIS.
    const int32_t rats = (c >> 3) & 3;
    const char* ratsText = rats == 0 ? "OFF" : rats == 1 ? "DIS" : nullptr;
    // Settings are written when at least one differs from the plain state. With flagC at 0x14 and
    // bit 1 of flagB clear none does, and the list stays empty. Once one differs, the first two
    // records are both written, even if one of them holds 0.
    if ((b & 2) != 0 || (c & 4) == 0 || ratsText != nullptr) {
        settings.reserve(3);
        auto ns = MdNewRecord<Wraf_Ns>();
        ns->flag = (b & 2) != 0 ? 1 : 0;
        settings.emplace_back(std::move(ns));
        auto un = MdNewRecord<Wraf_Un>();
        // The sense is inverted: the flag is 1 when the bit is clear.
        un->flag = (c & 4) == 0 ? 1 : 0;
        settings.emplace_back(std::move(un));
        if (ratsText != nullptr) {
            auto ratsnest = MdNewRecord<Wraf_Rats>();
            ratsnest->text = ratsText;
            settings.emplace_back(std::move(ratsnest));
        }
    }
    // Special attributes are left out of the net's list by returning 0, which lets the walk
    // continue. The chain's subtype and the entry's position are not used here.
    return MdForEachAttribute(MdOwner::NetItems, net, [&](int32_t, const MdAttributeEntry& entry) {
        if (MdIsSpecialAttribute(entry.name)) {
            return 0;
        }
        auto attribute = MdNewRecord<Wraf_Nat>();
        attribute->name = entry.name;
        attribute->value = entry.value;
        // A net has no instance to take a transformation from, so the style is read with a null
        // owner and placement 0.
        MdTextStyle(nullptr, entry.style, 0, attribute->settings);
        attributes.emplace_back(std::move(attribute));
        return 0;
    });
}
