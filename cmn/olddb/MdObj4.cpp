// Dimensions from older records: the kind from the dimension's header word, the reader's
// dimension settings from the database header, and the arcs, texts, rectangles, circles,
// lines and arrows of its sub-sections.
#define ZASSERT_SOURCE "cmn/MdObj4"
#include <cstdio>

#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"

namespace {

// Turns the pairs of one dimension into a Wraf_DIMENSION whose parts list holds its drawn items.
// The loop reads a sub-section tag and hands the same cursor to the item builders, which take the
// pairs they use and so move the walk on. A status of 2 from an item ends the dimension, with the
// parts converted so far left in the list. The header's dimension settings go into the shared
// reader state on the way.
constexpr int32_t kMd4Failed = 2;

namespace Tag {
constexpr int32_t Arc = static_cast<int32_t>(0x8000036C);
constexpr int32_t Text = static_cast<int32_t>(0x8000036D);
constexpr int32_t Rectangle = static_cast<int32_t>(0x8000036E);
constexpr int32_t Circle = static_cast<int32_t>(0x8000036F);
constexpr int32_t Line = static_cast<int32_t>(0x80000370);
constexpr int32_t Arrow = static_cast<int32_t>(0x800004AC);
constexpr int32_t End = static_cast<int32_t>(0x800004AD);
}  // namespace Tag

// An unlisted value gives Notype instead of a failure: 283 gives Radius, 278 gives Notype.
const char* KindName(int32_t header) {
    switch (header) {
        case 0: return "Datum_NL";
        case 1: return "Datum_WL";
        case 277: return "Point";
        case 279: return "Leader";
        case 280: return "Center_Dim";
        case 281: return "Center_All";
        case 282: return "Diameter";
        case 283: return "Radius";
        case 284: return "Angle";
        default: return "Notype";
    }
}

void SetDimensionSettings() {
    const MdHeader& h = md_header();
    WrafReaderState& state = WrafState();
    // dts, cent and elf go through MdToUnits; the other words are kept as stored.
    state.dwd = md_header_word(h, MdHeaderAt::DimensionWidth);
    state.dts = MdToUnits(md_header_word(h, MdHeaderAt::DimensionTextSize));
    state.dafd = md_header_word(h, MdHeaderAt::DimensionArrowSize);
    state.cent = MdToUnits(md_header_word(h, MdHeaderAt::DimensionCentre));
    state.elf = MdToUnits(md_header_word(h, MdHeaderAt::DimensionExtension));
    state.dtd = md_header_word(h, MdHeaderAt::DimensionTextDirection);
    state.ddu = md_header_word(h, MdHeaderAt::DimensionUnit);
}

}  // namespace

int32_t Wraf_DIMENSION::BuildFromOldDatabase(MdCursor& c, int32_t placement,
                                             const MdInstanceRow* owner) {
    SetDimensionSettings();
    typeName = KindName(c.header);
    parts.clear();
    while (!c.Empty()) {
        const int32_t tag = c[0].first;
        // The end tag is taken too, so the caller's walk goes on behind it. A chain that runs out
        // without one also counts as complete.
        if (tag == Tag::End) {
            c.Take();
            return 0;
        }
        // The arrow builder gets a const cursor and takes nothing, so the section's data is
        // skipped here. A tag that is the chain's last pair adds no arrow.
        if (tag == Tag::Arrow) {
            c.TakeTag();
            if (!c.Empty()) {
                auto arrow = MdNewRecord<Wraf_Arrow>();
                arrow->BuildFromOldDatabase(c);
                parts.emplace_back(std::move(arrow));
            }
            c.SkipData();
            continue;
        }
        // An unknown section is dropped pair by pair until a known tag turns up.
        if (tag != Tag::Arc && tag != Tag::Text && tag != Tag::Rectangle && tag != Tag::Circle &&
            tag != Tag::Line) {
            c.Take();
            continue;
        }
        c.TakeTag();
        // One section can hold several items of its kind, back to back; one without data adds
        // none.
        while (c.AtData()) {
            int32_t status = 0;
            switch (tag) {
                case Tag::Arc: status = MdAppendItem<Wraf_DArc>(parts, c, placement, owner); break;
                case Tag::Text: status = MdAppendItem<Wraf_DT>(parts, c, placement, owner); break;
                case Tag::Rectangle: status = MdAppendItem<Wraf_DR>(parts, c, placement, owner); break;
                case Tag::Circle: status = MdAppendItem<Wraf_DC>(parts, c, placement, owner); break;
                default: status = MdAppendItem<Wraf_DL>(parts, c, placement, owner); break;
            }
            if (status != 0) {
                return kMd4Failed;
            }
        }
    }
    return 0;
}

int32_t Wraf_DT::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    if (!c.HasData(2)) {
        return kMd4Failed;
    }
    // The style is read before Take(2), because afterwards c[1] would already lie in the text.
    MdTextStyle(owner, c[1], placement, settings);
    int32_t x = c[0].first;
    int32_t y = c[0].second;
    c.Take(2);
    std::string read;
    int32_t used = 0;
    md_text_from_pairs(c.at, c.left, 513, read, used);
    WrafConvertText(read, WrafTextKind::Plain);
    text = read;
    // Without a text the rest of the data is dropped; left in place, the dimension's loop would
    // read it as the position and style of another text.
    if (text.empty()) {
        c.SkipData();
    }
    if (MdPlacePoint(owner, placement, x, y) != kMdOk) {
        return kMd4Failed;
    }
    position = {MdToUnits(x), MdToUnits(y)};
    if (!text.empty()) {
        c.Take(used);
    }
    textDirection = static_cast<int32_t>(settings.rotation);
    textSize = static_cast<int32_t>(settings.size);
    return 0;
}

int32_t Wraf_DR::BuildFromOldDatabase(MdCursor& c, int32_t placement, const MdInstanceRow* owner) {
    // Width and line style come from the cursor's header word; the item's own two pairs are its
    // corners.
    width = MdWidthOf(c.header);
    lineStyle = MdLineStyleOf(c.header);
    if (!c.HasData(2)) {
        return kMd4Failed;
    }
    first = MdPointOf(c[0], owner, placement);
    second = MdPointOf(c[1], owner, placement);
    c.Take(2);
    return 0;
}

int32_t Wraf_Arrow::BuildFromOldDatabase(const MdCursor& c) {
    char text[16];
    // The low 16 bits count as a signed number: 0x0003 gives XCA3 and 0xFFFF gives XCA-1. The
    // longest result, XCA-32768, fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "XCA%d", int{static_cast<int16_t>(c.header & 0xFFFF)});
    name = text;
    return 0;
}
