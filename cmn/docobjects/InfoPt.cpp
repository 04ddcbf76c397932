// The info point: records, text form, descriptions, stored text, symbol and the error browser
// it opens.
#define ZASSERT_SOURCE "cmn/InfoPt"
#include "cmn/docobjects/InfoPt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cmn/database/Design.h"
#include "cmn/docobjects/PointSymbol.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"

namespace {

// These are string resource ids for FormatPrefix. Kinds 0 and 3 share the first and kind 1 has the
// second, so a loaded string must be a format that takes the violation number as its one argument.
constexpr uint32_t kNumberedPrefix = 55502;
constexpr uint32_t kSecondSortPrefix = 55506;
// GetPopupMenu hands this list over without a count, so the closing 0 has to stay last when ids
// are added.
constexpr uint32_t kMenuIds[] = {2163, 2043, 0};

// The violation keyword of kinds 0 to 3.
constexpr uint32_t kInfoKindKeywords[] = {20770, 20772, 20771, 20769};
// Rules whose points the text form leaves out while the design's option is clear.
constexpr int32_t kOptionalRules[] = {56, 110, 111};

ErrorBrowserHooks gNoBrowser;
// This pointer is never null: it starts at the default object, and SetErrorBrowserHooks swaps null
// for that object. GetErrorBrowserHooks can therefore dereference it without a check.
ErrorBrowserHooks* gBrowser = &gNoBrowser;

std::string FormatPrefix(uint32_t id, int32_t number) {
    const MessageArg args[] = {MessageArg(number)};
    return FormatMessage(LoadResString(id).c_str(), args);
}

// The product is taken in double and clamped after rounding, so a large radius ends at the 32-bit
// limit instead of wrapping. For example, r = 100 with 0.8660254 gives 86.6 and so 87.
int32_t RoundScaled(int64_t r, double factor) {
    return Clamp32(static_cast<int64_t>(RoundHalfAway(static_cast<double>(r) * factor)));
}

// The format must hold exactly one %s, and it also supplies the quotes and the closing
// parenthesis. The name is escaped first, and the buffer bounds the result to 599 characters.
bool WriteQuotedName(ReportWriter* writer, uint32_t keyword, const std::string& name,
                     const char* format) {
    ZASSERT(!name.empty());
    char text[600];
    std::snprintf(text, sizeof text, format, EscapeCString(name.c_str()).c_str());
    return WriteAsciiKeyword(writer, keyword) && writer->WriteText(text);
}

}  // namespace

ErrorBrowserHooks* SetErrorBrowserHooks(ErrorBrowserHooks* hooks) {
    // The default object is reported as null, so a caller can pass the answer straight back later
    // and restore what was installed, whether that was its own hooks or the default.
    ErrorBrowserHooks* previous = gBrowser == &gNoBrowser ? nullptr : gBrowser;
    gBrowser = hooks != nullptr ? hooks : &gNoBrowser;
    return previous;
}

ErrorBrowserHooks& GetErrorBrowserHooks() {
    return *gBrowser;
}

// Makes a point with rule class, rule and kind all 0, for which GetDescription gives the bare
// text. An empty text is accepted here, unlike in the longer constructor.
InfoPoint::InfoPoint(const AppPoint& location, const char* textIn, int32_t numberIn)
    : VPointObj(location), number(numberIn) {
    // The qualified call is needed because InfoPoint::SetKind hides the base method. The base one
    // sets the object type, while the one in this class sets infoKind.
    VPointObj::SetKind(ObjKind::kInfoPoint);
    ZASSERT(textIn != nullptr);
    text = textIn != nullptr ? textIn : "";
    UpdateBounds();
}

// The number comes after the rule here, not directly after the text as in the shorter constructor.
// All four are plain integers, so the compiler will not notice a swapped pair.
InfoPoint::InfoPoint(const AppPoint& location, const char* textIn, int32_t ruleClassIn,
                     int32_t ruleIn, int32_t numberIn, int32_t kindIn)
    : VPointObj(location), number(numberIn), ruleClass(ruleClassIn), rule(ruleIn) {
    VPointObj::SetKind(ObjKind::kInfoPoint);
    ZASSERT(textIn != nullptr && textIn[0] != '\0');
    text = textIn != nullptr ? textIn : "";
    SetKind(kindIn);
    UpdateBounds();
}

InfoPoint::~InfoPoint() = default;

// Besides the reset in Read, this is the one place that assigns infoKind, which keeps it within 0
// to 3. WriteAscii indexes its keyword table with it and GetDescription switches on it.
bool InfoPoint::SetKind(int32_t value) {
    if (value < 0 || value > 3) {
        infoKind = 0;
        return false;
    }
    infoKind = value;
    return true;
}

// Answers the number of characters that fit, without the terminator: a text of 10 characters and a
// size of 5 give 4. A null buffer or a size below 1 gives 0 and leaves the buffer alone.
int32_t InfoPoint::GetText(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, text.c_str(), size);
    return static_cast<int32_t>(std::min(text.size(), static_cast<size_t>(size - 1)));
}

int32_t InfoPoint::GetTextLength() const {
    ZASSERT(!text.empty());
    return static_cast<int32_t>(text.size());
}

std::string InfoPoint::GetTruncatedText(int32_t maximum) const {
    // Below 4 there is no room for the four characters of the ending, so the whole text comes back
    // even though it may be longer than the maximum.
    if (maximum < 4 || text.size() <= static_cast<size_t>(maximum)) {
        return text;
    }
    // Reserving four characters keeps the result within the maximum even with the ending added.
    // With maximum 10, "ab\ncdefghij" is cut to "ab\ncde" and then becomes "ab\n...\n", 7
    // characters long. Without a line feed in the cut part, the plain cut is returned with no
    // dots.
    std::string cut = text.substr(0, static_cast<size_t>(maximum - 4));
    const size_t lastFeed = cut.rfind('\n');
    if (lastFeed == std::string::npos) {
        return cut;
    }
    return cut.substr(0, lastFeed + 1) + "...\n";
}

std::string InfoPoint::GetDescription() const {
    switch (infoKind) {
        case 0:
            ZASSERT(number >= 1);
            // A kind 0 point without a rule class did not come from a rule, so its number is left
            // out of the description.
            if (ruleClass != 0) {
                return FormatPrefix(kNumberedPrefix, number) + text;
            }
            ZASSERT(rule == 0);
            return text;
        case 1:
            ZASSERT(number >= 1);
            return FormatPrefix(kSecondSortPrefix, number) + text;
        case 2:
            return text;
        case 3:
            ZASSERT(number >= 1);
            return FormatPrefix(kNumberedPrefix, number) + text;
        default:
            ZASSERT_FAILED();
            return text;
    }
}

// The order of calls is the file layout that Read depends on: the info record, an empty marker
// record, then the base point's own data. The && chain stops at the first call that fails.
bool InfoPoint::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Only the stored copy is shortened; the text in memory keeps its full length.
    const std::string stored = GetTruncatedText(kStoredTextLimit);
    return stream->BeginRecord(kRecordType) && stream->PutInt32(number) && stream->PutInt32(0) &&
           stream->PutInt32(0) && stream->PutString(stored.c_str()) &&
           stream->PutInt16(static_cast<int16_t>(ruleClass)) &&
           stream->PutInt16(static_cast<int16_t>(rule)) &&
           stream->PutInt16(static_cast<int16_t>(infoKind)) && stream->EndRecord() &&
           stream->BeginRecord(kMarkerRecord) && stream->EndRecord() && VPointObj::Write(stream);
}

bool InfoPoint::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(kind == ObjKind::kInfoPoint);
    // The type is tested before anything is read, so a record of another type leaves the object
    // unchanged. Later failures can leave some members already replaced, because number is read
    // straight into its field.
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    int32_t reserved = 0;
    std::string readText;
    // Both reads into reserved step over the two zeros that Write puts after the number. Without
    // them the text would be read from the wrong position.
    if (!stream->GetInt32(&number) || !stream->GetInt32(&reserved) ||
        !stream->GetInt32(&reserved) || !stream->GetStringValue(&readText)) {
        return false;
    }
    text = readText;
    // A record may end after the text. Clearing these first makes such a record load as kind 0
    // with no rule, whatever the object held before.
    ruleClass = rule = infoKind = 0;
    if (stream->HasBytesLeft()) {
        int32_t cls = 0;
        int32_t r = 0;
        int32_t k = 0;
        if (!stream->GetInt16AsInt(&cls) || !stream->GetInt16AsInt(&r) ||
            !stream->GetInt16AsInt(&k)) {
            return false;
        }
        ruleClass = cls;
        rule = r;
        // Going through SetKind turns a kind outside 0 to 3 into 0. Its answer is ignored on
        // purpose of loading: a bad kind does not make the read fail.
        SetKind(k);
    }
    return stream->ReadRecord(kMarkerRecord) && stream->ReadRecord(kPointRecord) &&
           VPointObj::Read(stream);
}

int8_t InfoPoint::IsVisible() const {
    // Without display hooks a kind 3 point counts as visible, whereas DrawPoint draws nothing at
    // all in that case.
    if (infoKind == 3 && GetDisplayMgrHooks() != nullptr &&
        !GetDisplayMgrHooks()->ShowsSecondStateInfoPoints()) {
        return 0;
    }
    return 1;
}

DrawObj* InfoPoint::Clone() const {
    // The constructor asserts that the text is not empty, so an empty one is passed as a blank,
    // and the real text is put back on the next line. The caller owns the copy.
    auto* copy = new InfoPoint(point, text.empty() ? " " : text.c_str(), ruleClass, rule, number,
                               infoKind);
    copy->text = text;
    CopyFrom(copy);
    return copy;
}

APopupMenu* InfoPoint::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kMenuIds) : nullptr;
}

bool InfoPoint::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Design* design = CurrentDesign;
    if (design != nullptr && design->boardOption == 0 &&
        std::find(std::begin(kOptionalRules), std::end(kOptionalRules), rule) !=
            std::end(kOptionalRules)) {
        // Leaving the point out counts as success, so a caller that stops on false carries on with
        // the next object. With no current design this test is skipped and the point is written.
        return true;
    }
    uint32_t kindKeyword = 0;
    if (infoKind >= 0 && infoKind <= 3) {
        kindKeyword = kInfoKindKeywords[infoKind];
    } else {
        ZASSERT_FAILED();
    }
    // The cut comes before the escaping, so it cannot split an escape sequence, but the escaped
    // text may be longer than the limit.
    const std::string shown = text.substr(0, kTextFormLimit);
    // This local hides the member of the same name, which is why the next line reads this->number.
    char number[32];
    std::snprintf(number, sizeof number, "%ld) ", static_cast<long>(this->number));
    const std::string desc = "\"" + EscapeCString(shown.c_str()) + "\")\n";
    return WriteAsciiKeyword(writer, kw::kInfoPoint) && writer->AdjustIndent(2) &&
           point.Report(writer, origin) && WriteAsciiKeyword(writer, kw::kNumber) &&
           writer->WriteText(number) && WriteAsciiKeyword(writer, kw::kDesc) &&
           writer->WriteText(desc.c_str()) &&
           WriteQuotedName(writer, kw::kInfoPointRuleCategory,
                           RuleRegistry::GetCategoryKeyword(ruleClass), " \"%s\" ) ") &&
           WriteQuotedName(writer, kw::kInfoPointRuleType, RuleRegistry::GetRuleKindKeyword(rule),
                           " \"%s\" )\n") &&
           WriteAsciiKeyword(writer, kw::kInfoPointViolationType) &&
           WriteAsciiKeyword(writer, kindKeyword) && writer->WriteText(") ") &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}

DrawObj* InfoPoint::EditProperties(bool several, MorvelCollection* selection, int32_t) {
    if (!several || kind != ObjKind::kInfoPoint) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The search starts from this point's own number, which therefore counts even when the
    // selection does not hold this point. Number 5 with selected points 7, 3 and 9 opens the
    // browser at 3.
    int32_t lowest = number;
    void* item = nullptr;
    for (bool more = selection != nullptr && selection->First(&item); more;
         more = selection->Next(&item)) {
        const auto* obj = static_cast<const DrawObj*>(item);
        // The type test must come before the cast, since a selection can hold other kinds of
        // objects; those are skipped.
        if (obj != nullptr && obj->GetKind() == ObjKind::kInfoPoint) {
            lowest = std::min(lowest, static_cast<const InfoPoint*>(obj)->number);
        }
    }
    const bool opened = GetErrorBrowserHooks().OpenAt(lowest);
    ZASSERT(opened);
    return nullptr;
}

int32_t InfoPoint::GetSymbolSize() const {
    const Design* design = CurrentDesign;
    return design != nullptr ? design->infoPointSize : 0;
}

void InfoPoint::DrawPoint(bool drawing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (visibility == kHidden || port == nullptr || display == nullptr ||
        port->kind != APort::kKindWindow) {
        return;
    }
    if (infoKind == 3 && !display->ShowsSecondStateInfoPoints()) {
        return;
    }
    // The lambda captures locals by reference, so it may only run during this call.
    PaintPointSymbol(*this, 1, [&](bool& xorSet) {
        return DocPointColour(*this, drawing, plain != 0, static_cast<plat::Colour>(color),
                              display->InfoPointColor(), xorSet);
    });
}

void InfoPoint::DrawSymbol() {
    APort* port = CurrentPort;
    const Design* design = CurrentDesign;
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    // The coordinates are widened to 64 bits so that adding an offset near the edge of the range
    // cannot overflow before Clamp32 brings the sum back.
    const int64_t x = point.x;
    const int64_t y = point.y;
    if (infoKind == 3) {
        const int64_t r = design->infoPointSize / 2;
        // The factors are the cosine and sine of 30 degrees, which put the corners of an
        // equilateral triangle at distance r from the point. A size of 200 gives r = 100, so the
        // corners lie at (+87, +50), (-87, +50) and (0, -100).
        const int32_t g = RoundScaled(r, 0.8660254);
        const int32_t h = RoundScaled(r, 0.5);
        const AppPoint a(Clamp32(x + g), Clamp32(y + h));
        port->MoveToPoint(a);
        port->LineToPoint(AppPoint(Clamp32(x - g), Clamp32(y + h)));
        port->LineToPoint(AppPoint(Clamp32(x), Clamp32(y - r)));
        port->LineToPoint(a);
        return;
    }
    const int64_t r = (printing ? design->infoPointPrintSize : design->infoPointSize) / 2;
    if (r >= (int64_t{1} << 30)) {
        ZASSERT_FAILED();
        return;
    }
    port->DrawEllipseLines(
        AppEllps(point.x, point.y, static_cast<int32_t>(r), static_cast<int32_t>(r)));
    // This factor is the cosine of 45 degrees, so the four strokes from the centre end on the
    // circle: r = 100 gives offsets of 71.
    const int32_t e = RoundScaled(r, 0.7071067);
    const int32_t dx[] = {e, e, -e, -e};
    const int32_t dy[] = {e, -e, e, -e};
    for (int i = 0; i < 4; ++i) {
        port->MoveToPoint(point);
        port->LineToPoint(AppPoint(Clamp32(x + dx[i]), Clamp32(y + dy[i])));
    }
}
