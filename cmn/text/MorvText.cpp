// The text object: its data and record, style and font lookup, text box and bounds,
// justification changes that keep the box in place, the right-reading rule, editing and hit
// tests.
#define ZASSERT_SOURCE "cmn/MorvText"
#include "cmn/text/MorvText.h"
#include "cmn/geometry/AppPoint.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <typeinfo>
#include <unordered_map>

#include "cmn/database/DataChangeCount.h"
#include "cmn/database/Design.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TextHooks.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"

// Holds a text as a string, an anchor and a packed placement, and derives its bounds from them.
// UpdateBounds finds the style through CurrentDesign, GetTextBox measures the string with that
// style's font, and PlacedBounds turns and mirrors the box about the anchor. Code that writes
// placement_, flipped or anchor directly must refresh the bounds itself. Prototypes are texts in
// which marker values stand for "differs" or "leave alone"; MarkDifferences sets them and
// ApplyTextFields skips them. Records are read back in the order in which Write puts them out.
bool MorvelText::RightReadingSwitch = false;
bool MorvelText::UnmirrorSwitch = false;

namespace {

bool HasLineBreak(std::string_view s) {
    // A plain loop: find_first_of asks memchr once per character.
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool HasTilde(const OptionalText& s) {
    return DbcsStrChr(s.c_str(), '~') != nullptr;
}

// The item of a text in the outside consumer's channel.
constexpr int32_t kExchangeItem = 31;

bool IsTextKind(int32_t kind) {
    return kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField ||
           kind == ObjKind::kCrossReference;
}

}  // namespace

bool IsValidJustification(int32_t code) {
    // A code is column + 4 * row, both from 0 to 2: the anchor lies at the left, centre or right
    // and at the bottom, middle or top. Code 6 is column 2, row 1, so right and middle; 3 and 7
    // would need a column 3.
    return code >= 0 && code <= 10 && code != 3 && code != 7;
}

int32_t MirrorJustification(int32_t code) {
    if (!IsValidJustification(code)) {
        ZASSERT_FAILED();
        return code;
    }
    // Turns column and row round together, as a half turn does: 0 (bottom left) becomes 10 (top
    // right), 4 becomes 6, and 5 stays 5.
    return 10 - code;
}

// The displayed form of a string: see StripMarks.
std::string DisplayedText(const char* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    out.reserve(std::strlen(text));
    bool overline = false;
    // Holds '~' only straight after a tilde that opened an overline, which is how a doubled tilde
    // is told from two marks. "a~~b" shows as "a~b", while in "~A~~B~" the second tilde closes and
    // the third opens anew, giving "AB".
    char previous = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        // The pair is copied whole, so a second byte equal to '~' is not taken for a mark. A lead
        // byte that ends the string has no partner and is treated as a single character.
        if (IsDbcsLeadByte(static_cast<unsigned char>(c)) && p[1] != '\0') {
            out.push_back(c);
            out.push_back(*++p);
            previous = c;
        } else if (c == '~') {
            if (previous == '~') {
                out.push_back('~');
                overline = false;
                previous = 0;
            } else {
                // The tilde that closes an overline never pairs with the next one.
                overline = !overline;
                previous = overline ? '~' : 0;
            }
        } else {
            if (c == '\r' || c == '\n') {
                // An overline does not run past its line. In "~A\n~~" the reset lets the last two
                // tildes pair into a literal '~'; without it the first of them would close the old
                // overline.
                overline = false;
            }
            out.push_back(c);
            previous = c;
        }
    }
    return out;
}

char* MorvelText::StripMarks(const char* text, char* buffer, int32_t size) {
    // The room asked for is that of the unstripped text, which suffices because stripping does not
    // lengthen a string. The result is built apart before it is copied, so text and buffer may be
    // the same array.
    if (text == nullptr || buffer == nullptr || size < 1 ||
        std::strlen(text) >= static_cast<size_t>(size)) {
        ZASSERT_FAILED();
        if (buffer != nullptr && size >= 1) {
            buffer[0] = '\0';
        }
        return buffer;
    }
    const std::string shown = DisplayedText(text);
    std::memcpy(buffer, shown.c_str(), shown.size() + 1);
    return buffer;
}

// --- placement word ---

namespace {

// The placements whose values do not fit the word, by the word's address. Only prototypes
// and texts read with odd values land here.
std::unordered_map<const TextPlacement*, TextPlacement::Values>& WidePlacements() {
    // The table is allocated and not destroyed, so a placement that outlives other static objects
    // can still reach it.
    static auto* table = new std::unordered_map<const TextPlacement*, TextPlacement::Values>();
    return *table;
}

}  // namespace

TextPlacement::TextPlacement(const TextPlacement& other) : bits_(other.bits_) {
    // Wide values are keyed by the object's address, so copying the word alone would mark this
    // placement as wide with no entry behind it. The values are registered again under the new
    // address.
    if (IsWide()) {
        WidePlacements()[this] = other.WideValues();
    }
}

TextPlacement& TextPlacement::operator=(const TextPlacement& other) {
    if (this != &other) {
        // Goes through Set so that an entry this object already holds is replaced or dropped along
        // with the word.
        Set(other.Rotation(), other.Justification(), other.StyleIndex());
    }
    return *this;
}

void TextPlacement::Set(int32_t rotation, int32_t justification, int32_t styleIndex) {
    // Justification is stored plus one, which lets -1 fit as 0 and 10 as 11; the upper bound
    // leaves room for that one. A rotation of -1, as prototypes use, does not fit and sends all
    // three values to the table.
    const bool fits = rotation >= 0 && rotation < static_cast<int32_t>(kWideMark) &&
                      justification >= -1 &&
                      justification < static_cast<int32_t>(kJustificationMask) &&
                      styleIndex >= INT16_MIN && styleIndex <= INT16_MAX;
    if (!fits) {
        WidePlacements()[this] = Values{rotation, justification, styleIndex};
        bits_ = kWideMark;
        return;
    }
    // An old entry must go before the word is packed: once the wide mark is overwritten, nothing
    // would point to the entry any more.
    if (IsWide()) {
        DropWide();
    }
    // The style index passes through uint16_t to keep a negative value within 16 bits: -1 becomes
    // 0xFFFF instead of spreading its sign over the higher bits.
    bits_ = static_cast<uint32_t>(rotation) |
            static_cast<uint32_t>(justification + 1) << kJustificationShift |
            static_cast<uint32_t>(static_cast<uint16_t>(styleIndex)) << kStyleShift;
}

const TextPlacement::Values& TextPlacement::WideValues() const {
    // Valid only while the word carries the wide mark; without an entry for this address, at()
    // throws.
    return WidePlacements().at(this);
}

void TextPlacement::DropWide() {
    WidePlacements().erase(this);
}

MorvelText::MorvelText() {
    SetKind(ObjKind::kText);
}

MorvelText::MorvelText(int32_t index) : MorvelText() {
    placement_.SetStyleIndex(index);
}

MorvelText::~MorvelText() = default;

// --- string ---

bool MorvelText::StoreText(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // An overlong string is asserted but still stored.
    ZASSERT(std::strlen(text) <= static_cast<size_t>(kMaxText));
    // The change is counted before the assignment, so it counts even when memory runs out and
    // false is answered.
    DataChangeCount::Note();
    try {
        text_ = std::string_view(text);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool MorvelText::SetText(const char* text) {
    if (!StoreText(text)) {
        return false;
    }
    // Measuring needs a style, so a text without one keeps its old bounds until a style is set.
    if (GetStyleIndex() != kNoStyle) {
        UpdateBounds();
    }
    return true;
}

int32_t MorvelText::GetText(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!text_) {
        buffer[0] = '\0';
        return 0;
    }
    // A string that does not fit is cut: "ABCDE" into a buffer of 4 gives "ABC" and the answer 3.
    const size_t n = std::min(text_->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text_->data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

// --- style and font ---

bool MorvelText::SetStyleIndex(int32_t index) {
    // An index below kNoStyle is asserted and ignored, yet the answer is still true, so the result
    // does not tell whether the index was taken.
    if (index < kNoStyle) {
        ZASSERT_FAILED();
        return true;
    }
    placement_.SetStyleIndex(index);
    if (index >= 0) {
        UpdateBounds();
    }
    return true;
}

namespace {

// The member as a text style, or null when it is none. Every measure asks for its style, and
// text styles have no subclasses: the exact type answers before the cast's search.
TextStyle* AsTextStyle(SetObj* member) {
    // The null test must come first: typeid on a dereferenced null pointer throws.
    if (member != nullptr && typeid(*member) == typeid(TextStyle)) {
        return static_cast<TextStyle*>(member);
    }
    return dynamic_cast<TextStyle*>(member);
}

}  // namespace

TextStyle* MorvelText::GetTextStyle() const {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The lookup uses the index as 16 unsigned bits, so -1 asks for 65535.
    const auto index = static_cast<uint16_t>(GetStyleIndex());
    if (auto* style = AsTextStyle(design->GetTextStyles().GetByIndex(index))) {
        return style;
    }
    // Styles that patterns brought along live in the second set.
    if (auto* style = AsTextStyle(design->GetFallbackStyles().GetByIndex(index))) {
        return style;
    }
    StyleMgr& styles = design->GetTextStyles();
    // As a last resort the design's current style serves, so a text whose own style is gone can
    // still be measured and drawn.
    const auto current = static_cast<uint16_t>(styles.GetCurrentIndex());
    if (auto* style = AsTextStyle(styles.GetByIndex(current))) {
        return style;
    }
    ZASSERT_FAILED();
    return nullptr;
}

MorvelFont* MorvelText::GetFont(const TextStyle* style) const {
    // A null style means the text's own. The stroke font is the answer when TrueType is not shown,
    // cannot be mirrored, or is absent.
    const TextStyle* s = style != nullptr ? style : GetTextStyle();
    if (s == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    MorvelFont* stroke = s->GetStrokeFont();
    ZASSERT(stroke != nullptr);
    if (!s->IsTrueTypeShown()) {
        return stroke;
    }
    bool trueType = true;
    if (!PlatformIsNT) {
        // Without world transforms the TrueType face cannot be drawn mirrored.
        const APort* port = CurrentPort;
        // A mirrored text keeps TrueType only when UnmirrorSwitch is on, and a mirroring port
        // rules it out altogether. The font, and with it the measured size, can therefore depend
        // on the current port.
        trueType = !(IsMirrored() && !UnmirrorSwitch) && !(port != nullptr && port->mirror);
    }
    if (!trueType) {
        return stroke;
    }
    if (s->GetTrueTypeFont() == nullptr) {
        ZASSERT_FAILED();
        return stroke;
    }
    return s->GetTrueTypeFont();
}

// --- placement ---

void MorvelText::SetPlacement(const AppPoint& at, int32_t angle, int32_t code, uint8_t mirror) {
    anchor = at;
    placement_.Set(angle, code, GetStyleIndex());
    // 255 stands for "mixed" and is kept as such; other nonzero values become 1.
    flipped = mirror == 255 ? kVisibilityMixed : (mirror != 0 ? 1 : 0);
    if (GetStyleIndex() != kNoStyle) {
        UpdateBounds();
    }
}

bool MorvelText::SetTextAndPlacement(const char* text, const AppPoint& at, int32_t angle,
                                     int32_t code, uint8_t mirror) {
    // StoreText is used instead of SetText so that the bounds are computed once, after the
    // placement is in. The placement is applied even when the string is refused; the answer speaks
    // only of the string.
    const bool stored = StoreText(text);
    SetPlacement(at, angle, code, mirror);
    return stored;
}

void MorvelText::SetRightReading(int32_t value) {
    rightReading = value == 0    ? kRightReadingOff
                   : value == -1 ? kRightReadingUnset
                                 : kRightReadingOn;
}

int32_t MorvelText::GetRightReading() const {
    return rightReading == kRightReadingUnset ? -1 : rightReading;
}

void MorvelText::ApplyRightReading(int32_t& angle, int32_t& code) const {
    // Only exactly 1800 and 2700 tenths of a degree are turned, and an unset rule acts like one
    // that is on.
    if (rightReading == kRightReadingOff || (angle != 1800 && angle != 2700)) {
        return;
    }
    // Half a turn together with the mirrored justification leaves the text over the same area:
    // angle 2700 with code 0 becomes 900 with code 10. Only the caller's values change, not the
    // text's own.
    code = MirrorJustification(code);
    angle = angle == 1800 ? 0 : 900;
}

void MorvelText::SetJustification(int32_t code, bool keepAnchor) {
    if (!IsValidJustification(code) && code != kNoJustification) {
        ZASSERT_FAILED();
    }
    if (code == GetJustification()) {
        return;
    }
    placement_.SetJustification(code);
    // With keepAnchor the text shifts about its anchor, and the bounds are not refreshed here;
    // that is left to the caller.
    if (code == kNoJustification || keepAnchor) {
        return;
    }
    const TextStyle* style = GetTextStyle();
    const MorvelFont* font = style != nullptr ? GetFont(style) : nullptr;
    if (font == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Halved rounding down.
    const AppPoint centre(Clamp32((int64_t{bounds.left} + bounds.right) >> 1),
                          Clamp32((int64_t{bounds.bottom} + bounds.top) >> 1));
    AppRect box = bounds;
    // Only the size of this box is used. Its position already follows the new justification, while
    // the centre comes from the old bounds, which must therefore be up to date on entry.
    GetTextBox(box, style);
    // Takes off the border GetTextBox adds on both sides, leaving half the bare text size. With
    // height 80 and stroke 8 the margin is 18, so a box 218 wide gives hw = 100.
    const int64_t margin = font->height / 8 + font->GetStrokeWidth();
    const int64_t hw = (int64_t{box.right} - box.left - margin) / 2;
    const int64_t hh = (int64_t{box.top} - box.bottom - margin) / 2;
    const int32_t horizontal = code % 4;
    const int32_t vertical = code / 4;
    // Moves from the centre to the new anchor: code 8 is column 0, row 2, giving centre.x - hw and
    // centre.y + hh, the top left corner.
    AppPoint p(Clamp32(centre.x + (horizontal - 1) * hw), Clamp32(centre.y + (vertical - 1) * hh));
    if (GetRotation() != 0) {
        // Rotation comes before mirroring, in the same order as in PlacedBounds; swapped, the
        // anchor of a turned and mirrored text would land elsewhere.
        p.Rotate(GetRotation(), centre);
    }
    if (IsMirrored()) {
        p.MirrorAboutX(centre);
    }
    anchor = p;
}

// --- geometry ---

void MorvelText::GetTextBox(AppRect& box, const TextStyle* style) const {
    // The box is left untouched without a string or font, so callers fill it with the current
    // bounds first. What is computed here is upright; rotation and mirroring are applied by the
    // callers.
    if (!text_) {
        return;
    }
    MorvelFont* font = GetFont(style);
    if (font == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t h = font->height;
    const int32_t s = font->GetStrokeWidth();
    // The spacing belongs to the style's font, which other texts share, so it is changed only for
    // the measures and put back below.
    const int32_t savedSpacing = font->lineSpacing;
    const bool breaks = HasLineBreak(*text_);
    // Only overline marks make the displayed form differ from the string, and a string
    // without any '~' byte has none.
    const bool marked = std::memchr(text_->data(), '~', text_->size()) != nullptr;
    std::string stripped;
    const char* shown = text_->c_str();
    if (marked) {
        stripped = DisplayedText(shown);
        // Points into stripped, which therefore has to live until the last measure.
        shown = stripped.c_str();
    }
    font->lineSpacing = breaks ? h / 4 : h / 8;
    TextExtent extent;
    font->Measure(shown, extent);
    // A negative justification counts as 0, the bottom left.
    const int32_t code = std::max(GetJustification(), 0);
    const int64_t dx = -int64_t{code % 4} * (extent.width / 2);
    const int64_t dy = int64_t{code / 4} * (extent.height / 2);
    // With line breaks the spacing is h / 4 already, and a measure at the same spacing gives
    // the same extent.
    if (!breaks && marked && HasTilde(text_)) {
        font->lineSpacing = h / 4;
        font->Measure(shown, extent);
    }
    font->lineSpacing = savedSpacing;
    // Half the border goes on each side. With h = 160, s = 10, an extent of 300 by 160, code 5 and
    // the anchor at (1000, 1000), left is 1000 - 150 - 10 - 5 = 835, right 1165, bottom 905 and
    // top 1095, centred on the anchor.
    const int64_t left = int64_t{anchor.x} + dx - h / 16 - s / 2;
    const int64_t bottom = int64_t{anchor.y} - dy - h / 16 - s / 2;
    box.left = Clamp32(left);
    box.bottom = Clamp32(bottom);
    box.right = Clamp32(left + extent.width + h / 8 + s);
    box.top = Clamp32(bottom + extent.height + h / 8 + s);
}

namespace {

// The bounds of a text box's corners turned about the anchor by the rotation.
AppRect TurnedBounds(const AppRect& box, const AppPoint& anchor, int32_t rotation) {
    AppPoint corners[4] = {AppPoint(box.left, box.bottom), AppPoint(box.right, box.bottom),
                           AppPoint(box.right, box.top), AppPoint(box.left, box.top)};
    for (AppPoint& p : corners) {
        p.Rotate(rotation, anchor);
    }
    AppRect out;
    static_cast<GenRect&>(out) = GenRect::Around(corners, 4);
    return out;
}

// The bounds of a text box turned by the rotation and mirrored about the anchor.
AppRect PlacedBounds(const AppRect& box, const AppPoint& anchor, int32_t rotation, bool mirrored) {
    // The turn comes first and the mirror second; Rotate relies on this order when it reverses the
    // angle of a mirrored text.
    AppRect out = rotation != 0 ? TurnedBounds(box, anchor, rotation) : box;
    if (mirrored) {
        out.MirrorAboutX(anchor);
    }
    return out;
}

}  // namespace

void MorvelText::UpdateBoundsWithStyle(const TextStyle* style) {
    if (!text_) {
        return;
    }
    AppRect box = bounds;
    // Measured anew from the anchor, so repeated calls do not add up; the old bounds serve only as
    // a starting value.
    GetTextBox(box, style);
    bounds = PlacedBounds(box, anchor, GetRotation(), IsMirrored());
}

void MorvelText::UpdateBounds() {
    const TextStyle* style = GetTextStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    UpdateBoundsWithStyle(style);
}

bool MorvelText::GetOutline(AppPoly& polygon, int32_t grow, int32_t onLayer, int32_t style) const {
    // A text without a string answers true and leaves the polygon as it was.
    if (!text_) {
        return true;
    }
    AppRect box = bounds;
    GetTextBox(box, GetTextStyle());
    // The box grows while still upright, so each side moves out by the same distance at any
    // rotation.
    box.left = Clamp32(int64_t{box.left} - grow);
    box.bottom = Clamp32(int64_t{box.bottom} - grow);
    box.right = Clamp32(int64_t{box.right} + grow);
    box.top = Clamp32(int64_t{box.top} + grow);
    box.Normalize();
    const bool ok = box.ToPolygon(anchor, GetRotation(), polygon);
    if (IsMirrored()) {
        polygon.MirrorAboutX(anchor);
        // Mirroring reverses the direction in which the corners run, so the order is set right
        // again.
        polygon.MakeCounterClockwise();
    }
    return ok;
}

Shape* MorvelText::GetShape(int32_t askedLayer, int32_t clearance, bool exact) const {
    ZASSERT(askedLayer != 0);
    ZASSERT(clearance >= 0);
    if (askedLayer != layer) {
        return nullptr;
    }
    // At quarter turns the bounds coincide with the turned box, so no polygon is needed. The
    // caller owns the shape; null means another layer, a failed outline or no memory.
    if (GetRotation() % 900 == 0) {
        if (exact) {
            return new (std::nothrow) AbstractRectangle(Clamp32(int64_t{bounds.left} - clearance),
                                                        Clamp32(int64_t{bounds.bottom} - clearance),
                                                        Clamp32(int64_t{bounds.right} + clearance),
                                                        Clamp32(int64_t{bounds.top} + clearance));
        }
        auto* octagon = new (std::nothrow) Abstract45Octagon();
        if (octagon != nullptr) {
            OctagonAroundRectangle(AbstractRectangle(bounds), clearance, *octagon);
        }
        return octagon;
    }
    AppPoly outline;
    // The clearance is already in the outline as its growth and must not be added again.
    if (!GetOutline(outline, clearance, askedLayer, 1)) {
        return nullptr;
    }
    outline.MakeCounterClockwise();
    return new (std::nothrow) AbstractPolygon(outline);
}

bool MorvelText::HitTestRect(const AppRect& rect) const {
    // A cheap test first: most rectangles that miss the text end here without a measure. The
    // bounds of a slanted text also cover empty corners, so an overlap still has to be checked
    // against the outline. Touching edges count as overlap.
    if (bounds.right < rect.left || rect.right < bounds.left || bounds.top < rect.bottom ||
        rect.top < bounds.bottom) {
        return false;
    }
    AppPoly outline;
    if (!GetOutline(outline, 0, 0, 0)) {
        return false;
    }
    return outline.IntersectsRect(rect);
}

bool MorvelText::ContainsPoint(const AppPoint& p) const {
    // Tests the upright bounds, edges included, so for a slanted text the corners beside the
    // letters count as inside.
    return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.bottom && p.y <= bounds.top;
}

// --- styles ---

bool MorvelText::UsesStyle(const StyleObj* style) const {
    // Matches by kind and index, not by address, so an edited copy of a style also counts as the
    // one in use.
    return style != nullptr && style->GetKind() == ObjKind::kTextStyle &&
           style->GetIndex() == GetStyleIndex();
}

void MorvelText::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (UsesStyle(oldStyle) && newStyle != nullptr) {
        // Going through SetStyleIndex measures the text again with the new style.
        SetStyleIndex(newStyle->GetIndex());
    }
}

bool MorvelText::FitsWithStyle(const StyleObj* style) const {
    if (!IsTextKind(GetKind())) {
        ZASSERT_FAILED();
    }
    // A text that does not use the style cannot be affected by it and fits. The test also vouches
    // for the cast to TextStyle below.
    if (!UsesStyle(style)) {
        return true;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const AppRect& workspace = design->layerMgr->GetWorkspace();
    AppRect box = bounds;
    // Measures with the style passed in, not the one the design holds under that index, so a
    // changed style can be tried before it is stored. The text's bounds stay as they are.
    GetTextBox(box, static_cast<const TextStyle*>(style));
    const AppRect placed = PlacedBounds(box, anchor, GetRotation(), IsMirrored());
    // Strict comparisons: a box that touches the edge of the workspace does not fit.
    return placed.left > workspace.left && placed.bottom > workspace.bottom &&
           placed.right < workspace.right && placed.top < workspace.top;
}

// --- copies and comparison ---

bool MorvelText::CopyTo(MorvelText& target) const {
    if (&target == this) {
        ZASSERT_FAILED();
        return true;
    }
    if (text_ && text_->size() > static_cast<size_t>(kMaxText)) {
        ZASSERT_FAILED();
    }
    DataChangeCount::Note();
    target.CopyBaseFields(*this);
    // This assignment also registers wide values under the target's address.
    target.placement_ = placement_;
    target.anchor = anchor;
    target.rightReading = rightReading;
    try {
        target.text_ = text_;
    } catch (const std::bad_alloc&) {
        // When memory runs out the target is left without a string, though its other fields are
        // already copied.
        target.text_.reset();
        return false;
    }
    return true;
}

DrawObj* MorvelText::Clone() const {
    return CloneByCopy(*this, GetStyleIndex());
}

bool MorvelText::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other->GetKind() != GetKind()) {
        return false;
    }
    const auto* o = static_cast<const MorvelText*>(other);
    char theirs[kReadBufferSize];
    o->GetText(theirs, sizeof theirs);
    // No string and an empty string count as equal. Other strings are compared without regard to
    // case, and rotation and mirroring are not compared at all.
    if (theirs[0] == '\0') {
        if (text_ && !text_->empty()) {
            return false;
        }
    } else if (!text_ || StrCompareNoCase(text_->c_str(), theirs) != 0) {
        return false;
    }
    return GetJustification() == o->GetJustification() && GetStyleIndex() == o->GetStyleIndex() &&
           anchor == o->anchor;
}

void MorvelText::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kText) {
        return;
    }
    const auto* t = static_cast<const MorvelText*>(prototype);
    // Empty or marked fields of the prototype match any text. Unlike in IsEqual, case matters
    // here. A text that does not match keeps its selection state, so several calls add up.
    const bool textMatches = !t->text_ || t->text_->empty() || (text_ && *text_ == *t->text_);
    if (textMatches && (t->GetStyleIndex() == kNoStyle || t->GetStyleIndex() == GetStyleIndex()) &&
        (t->GetJustification() == kNoJustification ||
         t->GetJustification() == GetJustification())) {
        selected = 1;
    }
}

// --- editing ---

bool MorvelText::Translate(const AppPoint& offset, int32_t flag) {
    // Anchor and bounds shift together, so no measure and no style are needed. Sums are formed in
    // 64 bits and clamped, which avoids overflow at the edge of the range.
    anchor = AppPoint(Clamp32(int64_t{anchor.x} + offset.x), Clamp32(int64_t{anchor.y} + offset.y));
    bounds.left = Clamp32(int64_t{bounds.left} + offset.x);
    bounds.right = Clamp32(int64_t{bounds.right} + offset.x);
    bounds.bottom = Clamp32(int64_t{bounds.bottom} + offset.y);
    bounds.top = Clamp32(int64_t{bounds.top} + offset.y);
    return true;
}

bool MorvelText::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    // Without a centre the text turns about its own anchor.
    if (centre != nullptr) {
        anchor.Rotate(angle, *centre);
    }
    // Mirroring is applied after the stored rotation, so a visible turn runs the other way in the
    // stored value: a mirrored text at 300 turned by 900 gets (300 + 2700) % 3600 = 3000.
    const int32_t a = IsMirrored() ? 3600 - angle : angle;
    placement_.SetRotation((GetRotation() + a) % 3600);
    // The remainder keeps the sign in C++, so a turn by -900 from 0 gives -900, which is asserted
    // and brought back to 2700.
    if (GetRotation() < 0) {
        ZASSERT_FAILED();
        placement_.SetRotation(GetRotation() + 3600);
    }
    UpdateBounds();
    return true;
}

bool MorvelText::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool MorvelText::Flip(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        anchor.MirrorAboutX(*centre);
    }
    flipped = flipped == 0 ? 1 : 0;
    // A full measure rather than a mirrored box, because GetFont may pick another font once the
    // text is mirrored.
    UpdateBounds();
    return true;
}

namespace {

AppPoint Offset(const AppPoint& from, const AppPoint& to) {
    return AppPoint(Clamp32(int64_t{to.x} - from.x), Clamp32(int64_t{to.y} - from.y));
}

}  // namespace

bool MorvelText::BeginDrag(const AppPoint& point) {
    ZASSERT(dragging == 0);
    dragging = 1;
    // The anchor jumps to the given point; the distance from the point to the old anchor is not
    // kept.
    Translate(Offset(anchor, point), 0);
    Draw(0, 0);
    return true;
}

bool MorvelText::DragTo(const AppPoint& point) {
    ZASSERT(dragging != 0);
    // Erasing must come before the shift, while the text still has the position at which it was
    // drawn.
    Erase();
    Translate(Offset(anchor, point), 0);
    Draw(0, 0);
    return true;
}

bool MorvelText::EndDrag(const AppPoint& point) {
    ZASSERT(dragging != 0);
    Erase();
    Translate(Offset(anchor, point), 0);
    // The drag ends with the text erased and not drawn again; drawing it in its new place is up to
    // the caller.
    dragging = 0;
    return true;
}

bool MorvelText::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

bool MorvelText::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging != 0);
    // Each offset is a step added to the last position, not the total since BeginMove, which
    // itself moves nothing.
    return Translate(offset, 0);
}

bool MorvelText::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging != 0);
    Translate(offset, 0);
    dragging = 0;
    return true;
}

MorvelText* MorvelText::PrototypeOfKind(int32_t kind, MorvelText* (*make)()) {
    TextHooks& hooks = GetTextHooks();
    if (auto* held = static_cast<MorvelText*>(hooks.GetCurrentObject(kind))) {
        // A held prototype is answered as it stands, with the values of its last use; the neutral
        // values below are only for a new one.
        return held;
    }
    MorvelText* fresh = make();
    if (fresh == nullptr) {
        return nullptr;
    }
    fresh->placement_.SetJustification(0);
    fresh->anchor = AppPoint(-1, -1);
    fresh->placement_.SetRotation(-1);
    fresh->flipped = kVisibilityMixed;
    // On success the hooks keep the object and it must not be deleted here; when they refuse it,
    // it is still ours to free.
    if (!hooks.SetCurrentObject(fresh)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}

void MorvelText::MarkDifferences(const MorvelText& other, bool withString) {
    // Called once per selected text. A field that differs gets its marker and keeps it, because
    // later calls can only set the marker again. Mirroring is left to the caller.
    if (withString && text_ && (!other.text_ || *other.text_ != *text_)) {
        text_.reset();
    }
    if (other.GetRotation() != GetRotation()) {
        placement_.SetRotation(-1);
    }
    if (other.GetJustification() != GetJustification()) {
        placement_.SetJustification(kNoJustification);
    }
    if (other.GetStyleIndex() != GetStyleIndex()) {
        placement_.SetStyleIndex(kNoStyle);
    }
    if (other.anchor.x != anchor.x) {
        anchor.x = -1;
    }
    if (other.anchor.y != anchor.y) {
        anchor.y = -1;
    }
}

void MorvelText::ApplyTextFields(const MorvelText& t, bool withMirror) {
    if (t.text_) {
        SetText(t.text_->c_str());
    }
    if (t.GetRotation() != -1) {
        placement_.SetRotation(t.GetRotation());
    }
    if (withMirror && t.flipped != kVisibilityMixed) {
        flipped = t.flipped != 0 ? 1 : 0;
    }
    if (t.GetStyleIndex() != kNoStyle) {
        placement_.SetStyleIndex(t.GetStyleIndex());
        UpdateBounds();
    }
    if (t.GetJustification() != kNoJustification) {
        // SetJustification would move the anchor to keep the box in place. Putting the old anchor
        // back makes the text shift about it instead.
        const AppPoint kept = anchor;
        SetJustification(t.GetJustification(), false);
        anchor = kept;
    }
    // Each axis is taken separately, so a prototype can change x and leave y. A coordinate of
    // exactly -1 reads as "not given".
    if (t.anchor.x != -1 || t.anchor.y != -1) {
        anchor = AppPoint(t.anchor.x != -1 ? t.anchor.x : anchor.x,
                          t.anchor.y != -1 ? t.anchor.y : anchor.y);
    }
    // Rotation, mirroring, justification and anchor were changed without a measure, so the bounds
    // are brought up to date once at the end.
    UpdateBounds();
}

bool MorvelText::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kText) {
        return false;
    }
    ApplyTextFields(*static_cast<const MorvelText*>(prototype), true);
    return true;
}

bool MorvelText::GetReferencePoint(AppPoint& point) const {
    point = anchor;
    return true;
}

bool MorvelText::WriteExchange(int32_t flag, void* context) {
    Design* design = CurrentDesign;
    ExchangeChannel* channel = design != nullptr ? design->exchangeChannel : nullptr;
    if (channel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The font is fetched before the item is begun, so a missing font leaves no open item in the
    // channel.
    const MorvelFont* font = GetFont(nullptr);
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!channel->BeginItem(kExchangeItem)) {
        return false;
    }
    // The order of these ten values is what the receiver sees, so they cannot be rearranged. The
    // layer goes out one higher than it is stored.
    for (const int32_t v : {2, 1, layer + 1, bounds.left, bounds.bottom, bounds.right, bounds.top,
                            0, 0, font->GetStrokeWidth()}) {
        if (!channel->PutInt(v)) {
            return false;
        }
    }
    return channel->EndItem(context);
}

DrawObj* MorvelText::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return EditTextProperties(several, selection, flag != 0);
}

MorvelText* MorvelText::EditTextProperties(bool several, MorvelCollection* selection,
                                           bool defaults) {
    if (GetKind() != ObjKind::kText) {
        ZASSERT_FAILED();
        return nullptr;
    }
    TextHooks& hooks = GetTextHooks();
    if (!several) {
        ZASSERT(defaults);
        // The one-object way edits the prototype held by the hooks, which stays theirs; the
        // pointer answered is not for the caller to delete.
        MorvelText* prototype = PrototypeOfKind(
            ObjKind::kText, []() -> MorvelText* { return new (std::nothrow) MorvelText(0); });
        if (prototype == nullptr) {
            return nullptr;
        }
        hooks.RunTextDialog(prototype, false);
        return prototype;
    }
    ZASSERT(!defaults);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    void* item = nullptr;
    if (!selection->First(&item) || item == nullptr ||
        static_cast<DrawObj*>(item)->GetKind() != ObjKind::kText) {
        return nullptr;
    }
    std::unique_ptr<MorvelText> prototype(
        static_cast<MorvelText*>(static_cast<MorvelText*>(item)->Clone()));
    if (!prototype) {
        return nullptr;
    }
    std::vector<std::unique_ptr<MorvelText>> clones;
    // The loop starts with the item First gave, which is compared with its own clone and so marks
    // nothing. A member that is not a plain text ends the edit, and the clones made so far are
    // freed.
    for (bool more = true; more; more = selection->Next(&item)) {
        auto* obj = static_cast<DrawObj*>(item);
        if (obj == nullptr || obj->GetKind() != ObjKind::kText) {
            return nullptr;
        }
        const auto* t = static_cast<const MorvelText*>(obj);
        prototype->MarkDifferences(*t, true);
        if (t->flipped != prototype->flipped) {
            prototype->flipped = kVisibilityMixed;
        }
        std::unique_ptr<MorvelText> clone(static_cast<MorvelText*>(t->Clone()));
        if (!clone) {
            return nullptr;
        }
        clones.push_back(std::move(clone));
    }
    // Prototype and clones pass to the dialog. Null is answered on success too, since the dialog
    // is still open when this returns.
    hooks.ShowTextDialogModeless(std::move(prototype), std::move(clones));
    return nullptr;
}

// --- records ---

bool MorvelText::ReadTextFields(FileObj* stream, char* buffer) {
    // The buffer must hold kReadBufferSize bytes. The string stays there until TakeReadText, so a
    // record that fails later does not replace the text's old string.
    if (stream->NextStringLength() < 0 || stream->GetString(buffer, kReadBufferSize) < 0) {
        return false;
    }
    int32_t angle = 0;
    int32_t code = 0;
    int32_t index = 0;
    if (!stream->GetInt16AsInt(&angle) || !stream->GetInt16AsInt(&code) ||
        !stream->GetInt16AsInt(&index)) {
        return false;
    }
    // No writer stores a code outside the set: such a record is damaged, and a text that
    // nothing can draw or write again does not enter the design.
    if (!IsValidJustification(code)) {
        return false;
    }
    placement_.Set(angle, code, index);
    // The program-wide switch at the time of writing is not taken over.
    uint8_t writtenSwitch = 0;
    // The result is not checked on purpose: a record that ends before this byte is still accepted.
    stream->GetByte(&writtenSwitch);
    return true;
}

bool MorvelText::ReadPlacementRecords(FileObj* stream) {
    return stream->ReadRecord(kPointRecord) && anchor.Read(stream) &&
           stream->ReadRecord(kBaseRecord) && DrawObj::Read(stream);
}

bool MorvelText::TakeReadText(const char* buffer) {
    DataChangeCount::Note();
    try {
        // Stored without a measure, so reading does not depend on the styles being there yet.
        text_ = std::string_view(buffer);
    } catch (const std::bad_alloc&) {
        text_.reset();
        return false;
    }
    return true;
}

bool MorvelText::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    // On the stack: every text of a board passes here.
    char buffer[kReadBufferSize];
    if (!ReadTextFields(stream, buffer)) {
        return false;
    }
    uint8_t option = 0;
    // A record without this byte gets the rule switched off; otherwise the two low bits count,
    // matching what Write stores.
    rightReading = stream->GetByte(&option) ? option & 3 : kRightReadingOff;
    if (!ReadPlacementRecords(stream)) {
        return false;
    }
    return TakeReadText(buffer);
}

bool MorvelText::WriteTextFields(FileObj* stream) const {
    return stream->PutString(text_ ? text_->c_str() : "") &&
           stream->PutInt16(static_cast<int16_t>(GetRotation())) &&
           stream->PutInt16(static_cast<int16_t>(GetJustification())) &&
           stream->PutInt16(static_cast<int16_t>(GetStyleIndex())) &&
           stream->PutByte(RightReadingSwitch ? 1 : 0);
}

bool MorvelText::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(text_.has_value());
    // The text's own record is closed before the anchor and base records follow, so they stand
    // beside it and not inside. ReadPlacementRecords expects them in this order.
    return stream->BeginRecord(kRecordType) && WriteTextFields(stream) &&
           stream->PutByte(rightReading & 3) && stream->EndRecord() && anchor.Write(stream) &&
           DrawObj::Write(stream);
}

// Eighty bytes are ten words of eight. A new member that does not fit into padding stops the build
// here, and the side table for wide placements helps to keep the object this small.
static_assert(sizeof(MorvelText) == 80, "a text stays ten words");
