// The interchange reader's services.
#include "cmn/interchange/WrafIn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/interchange/WrafLog.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// "T:H<height>W<width>", in whole mils.
void WriteTextStyleName(char (&name)[64], long long heightMils, long long widthMils) {
    // The limits passed to to_chars leave room for what follows each number: 'W' after the height,
    // the closing zero after the width. A 64-bit number takes at most 20 characters, so neither
    // call runs out of space.
    char* end = std::copy_n("T:H", 3, name);
    end = std::to_chars(end, name + 30, heightMils).ptr;
    *end++ = 'W';
    end = std::to_chars(end, name + 62, widthMils).ptr;
    *end = '\0';
}

// Both scales name the same unit, 1/100000 mm: one mil is 0.0254 mm, which is 2540 units. The two
// must change together, and kOneMil with them.
constexpr double kUnitsPerMil = 2540.0;
constexpr double kUnitsPerMm = 100000.0;
constexpr int32_t kOneMil = 2540;

// The rectangle side the next call gives; one import at a time.
int32_t rectangleSide = 0;

// value * scale / 100 in whole units, truncated; none beyond 32 bits.
std::optional<int32_t> Percent(int32_t value, int32_t scale) {
    if (scale == 100) {
        return value;
    }
    // The product is formed in 64 bits, where two 32-bit factors cannot overflow. Division drops
    // the fraction toward zero: -5 at 50 percent gives -2, not -3.
    const int64_t scaled = int64_t{value} * scale / 100;
    // The range is symmetric, so INT32_MIN is refused too and a result computed here can be
    // negated.
    if (scaled < -INT32_MAX || scaled > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(scaled);
}

// Works in two steps: each coordinate is first rounded to whole units, then taken at the
// percentage and truncated. In mils, 1.5 becomes 3810 units, and at 33 percent 1257.
std::optional<AppPoint> ScaledPoint(const WrafReader& reader, const WrafPoint& point,
                                    int32_t scale) {
    const std::optional<int32_t> x = reader.ScaleValue(point.x);
    const std::optional<int32_t> y = reader.ScaleValue(point.y);
    if (!x || !y) {
        return std::nullopt;
    }
    const std::optional<int32_t> px = Percent(*x, scale);
    const std::optional<int32_t> py = Percent(*y, scale);
    if (!px || !py) {
        return std::nullopt;
    }
    return AppPoint(*px, *py);
}

// The direction from the centre in tenths of a degree, 0 to 3599.
int32_t AngleTo(const AppPoint& centre, const AppPoint& point) {
    const double pi = 4.0 * std::atan2(1.0, 1.0);
    // The coordinates become doubles before the subtraction, so points far apart cannot overflow
    // an int32_t difference.
    const double degrees = std::atan2(double(point.y) - centre.y, double(point.x) - centre.x) *
                           180.0 / pi;
    const auto tenths = static_cast<int32_t>(degrees * 10.0);
    // atan2 gives negative angles below the centre; adding a full turn first keeps the remainder
    // from being negative. -45.67 degrees truncates to -456 tenths and comes out as 3144.
    return (3600 + tenths) % 3600;
}

}  // namespace

WrafReader::WrafReader(int32_t mode, double unitFactor) : unitFactor(unitFactor) {
    ResetWrafState();
    // Mode and layer map are set after the reset, so that it cannot undo them.
    WrafState().mode = mode;
    WrafState().layerMap = nullptr;
}

WrafReader::~WrafReader() {
    // The table's definitions belong to the reader, so each one is taken out before it is deleted
    // and the table does not keep a pointer to a dead object.
    while (HashedWraf_COMP_DEF* definition = definitions.TakeAny()) {
        delete definition;
    }
    definitions.Clear();
}

std::optional<int32_t> WrafReader::ScaleValue(double value) const {
    if (unitFactor != 1.0) {
        value *= unitFactor;
    }
    // Without a unit record the value is still converted, as mils, after the assertion.
    const Wraf_DBunit* unit = environment.dbUnit.get();
    if (unit == nullptr) {
        ZASSERT_FAILED();
    }
    const bool metric = unit != nullptr && unit->unitCode == 2;
    // The range is tested on a double before the real conversion below. 254 hundredths of a
    // millimetre and 100 mils both come to 254000 units.
    const double units = std::round(metric ? value * 0.01 * kUnitsPerMm : value * kUnitsPerMil);
    // Written as a negated "in range" test so that NaN, which fails every comparison, is refused
    // as well.
    if (!(units >= -INT32_MAX && units <= INT32_MAX)) {
        return std::nullopt;
    }
    return metric ? MmToUnits(value * 0.01) : MilsToUnits(value);
}

void WrafReader::Message(uint32_t id, std::initializer_list<ReportArg> args) {
    // A message asked again with the same arguments has the same text: it is not made again.
    // The call is spelt out in one buffer kept for the next, and only a new one is copied.
    std::string& call = messageCall_;
    // The key is the raw bytes of the id followed by those of each argument. It is recorded before
    // the text is made, so a message whose text cannot be made is not tried again either.
    call.assign(reinterpret_cast<const char*>(&id), sizeof id);
    for (const ReportArg& arg : args) {
        call.push_back(static_cast<char>(arg.kind));
        if (arg.kind == ReportArg::kText) {
            call.append(arg.text != nullptr ? arg.text : "");
            // The zero byte ends each text, so that "ab" with "c" and "a" with "bc" give different
            // keys. A null text and an empty one give the same key.
            call.push_back('\0');
        } else {
            call.append(reinterpret_cast<const char*>(&arg.number), sizeof arg.number);
            call.append(reinterpret_cast<const char*>(&arg.integer), sizeof arg.integer);
        }
    }
    if (!messageCalls_.insert(call).second) {
        return;
    }
    std::optional<std::string> text = WrafMessageText(id, 350, kMaxMessage, args);
    if (!text) {
        return;
    }
    // Different calls can still produce the same text, for instance after it is cut at the limit,
    // so the finished text is checked in a second set. From here on only the set's copy is used,
    // because the local string may have been moved from. The counts rise only for messages that
    // are written.
    const auto [written, isNew] = messagesWritten_.insert(std::move(*text));
    if (isNew) {
        WrafWriteMessage(log, id, *written, errorCount, warningCount);
    }
}

size_t WrafHeightStyles::SlotOf(int32_t height) const {
    // The table size is a power of two, so the mask replaces a modulo: 64 slots give mask 63.
    // Callers must make sure the table is not empty, since a size of 0 would give a mask of all
    // ones.
    const size_t mask = slots_.size() - 1;
    // Heights come in steps of many units: the probe starts at the height stirred.
    size_t at = (static_cast<uint32_t>(height) * size_t{0x9E3779B97F4A7C15ull}) >> 20 & mask;
    while (slots_[at].style >= 0 && slots_[at].height != height) {
        at = (at + 1) & mask;
    }
    return at;
}

// An empty slot carries style -1, so a height that is not held needs no separate test.
int32_t WrafHeightStyles::Find(int32_t height) const {
    return slots_.empty() ? -1 : slots_[SlotOf(height)].style;
}

void WrafHeightStyles::Put(int32_t height, int32_t style) {
    // A negative style would make the slot look empty, and later probes would stop at it.
    if (style < 0) {
        ZASSERT_FAILED();
        return;
    }
    // At most half full, so that every probe ends at an empty slot soon.
    if (2 * (count_ + 1) > slots_.size()) {
        Grow();
    }
    Slot& slot = slots_[SlotOf(height)];
    // Only a slot that was empty adds to the count; replacing the style of a held height leaves it
    // alone.
    count_ += slot.style < 0 ? 1 : 0;
    slot = Slot{height, style};
}

void WrafHeightStyles::Clear() {
    slots_.clear();
    count_ = 0;
}

void WrafHeightStyles::Grow() {
    // The wider table is built in the local vector and swapped in, after which the local one holds
    // the former slots. Each entry must be placed again, because its position depends on the mask.
    std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.style >= 0) {
            slots_[SlotOf(slot.height)] = slot;
        }
    }
}

int32_t WrafReader::TextStyleFor(int32_t height) {
    // A height met before in this design has its style already; only a new one is named.
    if (CurrentDesign != nullptr && CurrentDesign == textStyleDesign_) {
        if (const int32_t known = textStyleOfHeight_.Find(height); known >= 0) {
            return known;
        }
    }
    // A height of 254000 units (100 mils) gets a width of 25400, and the name "T:H100W10".
    const int32_t width = std::max(height / 10, 1);
    char name[64];
    WriteTextStyleName(name, static_cast<long long>(UnitsToMils(height)),
                       static_cast<long long>(UnitsToMils(width)));
    if (std::strlen(name) > static_cast<size_t>(kMaxStyleName)) {
        return 0;
    }
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // The kept indexes are valid in one design only, so a change of design empties them.
    if (design != textStyleDesign_) {
        textStyleOfHeight_.Clear();
        textStyleDesign_ = design;
    }
    if (const int32_t known = textStyleOfHeight_.Find(height); known >= 0) {
        return known;
    }
    Morvel3Font font;
    if (!font.Select("QUALITY", MorvelFont::kKindStroke, height, width, 400, 0)) {
        return 0;
    }
    StyleMgr& styles = design->GetTextStyles();
    // The unique_ptr frees the style on every failing path until the manager has accepted it. A
    // failure returns 0 and is not remembered, so the next text of that height tries again.
    auto style = std::unique_ptr<TextStyle>(
        new (std::nothrow) TextStyle(static_cast<int16_t>(styles.FindFreeIndex())));
    if (style == nullptr || !style->Set(name, name, &font, nullptr, false, false)) {
        return 0;
    }
    StyleObj* kept = style.get();
    if (!styles.AddStyle(kept)) {
        return 0;
    }
    // The manager holds ours, or an older style of the name in its place.
    style.release();
    // The index is read through the pointer AddStyle may have redirected. Heights that share a
    // name in whole mils therefore each get their own entry, leading to the same style.
    textStyleOfHeight_.Put(height, kept->GetIndex());
    return kept->GetIndex();
}

std::unique_ptr<MorvelArc> WrafReader::ArcFrom(const Wraf_Arc& arc, int32_t scale) {
    const std::optional<AppPoint> centre = ScaledPoint(*this, arc.centre, 100);
    const std::optional<AppPoint> start = ScaledPoint(*this, arc.start, 100);
    const std::optional<AppPoint> end = ScaledPoint(*this, arc.end, 100);
    const std::optional<int32_t> scaledWidth = ScaleValue(arc.width);
    // An end on the centre has no direction, so no angle could be taken. The test uses the points
    // at 100 percent, before the requested scale is applied.
    if (!centre || !start || !end || !scaledWidth || *start == *centre || *end == *centre) {
        return nullptr;
    }
    const std::optional<AppPoint> c = ScaledPoint(*this, arc.centre, scale);
    const std::optional<AppPoint> s = ScaledPoint(*this, arc.start, scale);
    const std::optional<AppPoint> e = ScaledPoint(*this, arc.end, scale);
    // The 1 mil default is put in before scaling, so at 50 percent it becomes 1270 units.
    // NextRectangleSide puts it in afterwards and keeps the full 2540.
    const std::optional<int32_t> width = Percent(*scaledWidth <= 0 ? kOneMil : *scaledWidth, scale);
    if (!c || !s || !e || !width) {
        return nullptr;
    }
    // The radius comes from the start point alone; the end point contributes only its angle.
    return std::unique_ptr<MorvelArc>(MorvelArc::MorvelArcFromArc(
        c->x, c->y, Distance(*c, *s), AngleTo(*c, *s), AngleTo(*c, *e), *width));
}

std::unique_ptr<MorvelArc> WrafReader::CircleFrom(const Wraf_C& circle, int32_t scale) {
    const std::optional<AppPoint> centre = ScaledPoint(*this, circle.centre, scale);
    const std::optional<int32_t> radius = ScaleValue(circle.radius);
    const std::optional<int32_t> scaledWidth = ScaleValue(circle.width);
    if (!centre || !radius || !scaledWidth) {
        return nullptr;
    }
    const std::optional<int32_t> r = Percent(*radius, scale);
    const std::optional<int32_t> width = Percent(*scaledWidth <= 0 ? kOneMil : *scaledWidth, scale);
    if (!r || !width) {
        return nullptr;
    }
    // A full circle is an arc whose start and end angles are both 0.
    return std::unique_ptr<MorvelArc>(
        MorvelArc::MorvelArcFromArc(centre->x, centre->y, *r, 0, 0, *width));
}

std::unique_ptr<Line> WrafReader::NextRectangleSide(const Wraf_R& rect, int32_t scale) {
    // The fifth call ends the round and sets the counter back, so a caller can loop until it gets
    // none.
    if (rectangleSide > 3) {
        rectangleSide = 0;
        return nullptr;
    }
    // The corners go round the rectangle, and side i runs from corner i to the next; for side 3
    // the modulo leads back to corner 0.
    const WrafPoint corners[4] = {{rect.first.x, rect.first.y},
                                  {rect.second.x, rect.first.y},
                                  {rect.second.x, rect.second.y},
                                  {rect.first.x, rect.second.y}};
    const std::optional<AppPoint> from = ScaledPoint(*this, corners[rectangleSide], scale);
    const std::optional<AppPoint> to = ScaledPoint(*this, corners[(rectangleSide + 1) % 4], scale);
    const std::optional<int32_t> scaledWidth = ScaleValue(rect.width);
    const std::optional<int32_t> width =
        scaledWidth ? Percent(*scaledWidth, scale) : std::optional<int32_t>();
    // A failed side also returns none, which ends the caller's loop, so the counter must go back
    // for the next rectangle.
    if (!from || !to || !width) {
        rectangleSide = 0;
        return nullptr;
    }
    int32_t pen = Line::kPenContinuous;
    if (rect.lineStyle == 2) {
        pen = Line::kPenDashed;
    } else if (rect.lineStyle == 3) {
        pen = Line::kPenDotted;
    }
    ++rectangleSide;
    return std::unique_ptr<Line>(
        Line::LineFromCoords(from->x, from->y, to->x, to->y, *width < 1 ? kOneMil : *width, pen));
}

// The counter is shared by all rectangles: a caller that stops before it gets none must call this,
// or the next rectangle starts at a later side.
void WrafReader::ResetRectangleSides() {
    rectangleSide = 0;
}

std::unique_ptr<MorvelText> WrafReader::TextFrom(const Wraf_T& text, int32_t scale) {
    const std::optional<AppPoint> position = ScaledPoint(*this, text.position, scale);
    const std::optional<int32_t> size = ScaleValue(text.settings.size);
    const std::optional<int32_t> height = size ? Percent(*size, scale) : std::optional<int32_t>();
    // The file's rotation counts quarter turns: 1 is 900 tenths of a degree.
    const double turn = std::trunc(text.settings.rotation * 900.0);
    // The negated comparison also refuses NaN and infinity, which could not be cast to an integer
    // below.
    if (!position || !height || !(std::fabs(turn) <= INT32_MAX)) {
        return nullptr;
    }
    const int32_t style = TextStyleFor(*height);
    if (style == 0) {
        return nullptr;
    }
    auto made = std::make_unique<MorvelText>(style);
    made->SetPlacement(*position, 0, text.settings.justification, 0);
    made->SetText(text.text.c_str());
    // The flip is made about the text's own position and before the rotation; in the other order
    // the angle would be mirrored too.
    if (text.settings.mirror != 0) {
        made->Flip(&*position, 0);
    }
    // The text turns by the same angle brought into one turn.
    const int32_t angle = (static_cast<int32_t>(static_cast<int64_t>(turn) % 3600) + 3600) % 3600;
    // A rotation of -1 is -900 tenths and arrives here as 2700; a rotation of 5 is 4500 and
    // arrives as 900.
    made->Rotate(angle, nullptr, 0);
    return made;
}

void WrafReader::AddGrid(int32_t step) {
    GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (grids == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    grids->FindOrAddGrid(GridMngr::Grid{step}, nullptr, nullptr);
}

bool WrafReader::MoveObjects(Layer* holder, const AppPoint& offset) {
    char progress[256];
    if (!LoadStringToBuffer(kMoveProgressText, progress, sizeof progress)) {
        ZASSERT_FAILED();
    }
    Locator* index = holder != nullptr ? holder->GetLocator() : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The objects are gathered from both the tree and the side list before the index is emptied,
    // since this vector is then the only list the loop works from.
    std::vector<DrawObj*> objects;
    index->GetTree().ForEachObject([&](DrawObj* object) { objects.push_back(object); });
    objects.insert(objects.end(), index->GetSideList().begin(), index->GetSideList().end());
    if (objects.empty()) {
        return true;
    }
    // Emptied at once: taking the objects out one by one would look up each one's cell.
    index->Clear(false);
    for (DrawObj* object : objects) {
        // The move comes before the insertion, because the index files an object by where it lies.
        object->Translate(offset, 0);
        if (!index->Insert(object)) {
            ZASSERT_FAILED();
            delete object;
        }
    }
    return true;
}

bool WrafReader::MapAttributeName(char* text) {
    return StandardAttrName(text, 32);
}

bool WrafReader::StandardAttrName(char* name, int32_t size) {
    static constexpr uint32_t kInterchangeNames[] = {11583, 11584, 11585};
    static constexpr uint32_t kBoardNames[] = {14555, 14556, 14650};
    if (name == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    // The two tables are paired by position, so an entry added to one needs its partner in the
    // other. A name that matches nothing stays as it is and counts as success.
    for (size_t i = 0; i < 3; ++i) {
        if (ResStrCompareNoCase(kInterchangeNames[i], name) == 0) {
            return LoadStringToBuffer(kBoardNames[i], name, std::min(size, 32));
        }
    }
    return true;
}

int32_t WrafReader::PinTypeOf(const char* text) {
    static constexpr struct {
        uint32_t id;
        int32_t type;
    } kTypes[] = {{11464, 2}, {11472, 3}, {11465, 4}, {11469, 1},
                  {11470, 1}, {11489, 9}, {11451, 1}};
    if (text == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // Several texts may share a type, as three do for type 1. No entry may use 0, which is the
    // answer for an unknown text.
    for (const auto& entry : kTypes) {
        if (ResStrCompareNoCase(entry.id, text) == 0) {
            return entry.type;
        }
    }
    return 0;
}
