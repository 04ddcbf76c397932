// Pads and vias: the text design format entry and the exchange record.
#define ZASSERT_SOURCE "Pcb/PadVia"
#include <cmath>
#include <cstdio>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Writes a pad or via in two forms: a parenthesised text entry, and for pads only a record of
// fixed field order on the current design's exchange channel. The text entry leaves out the parts
// that hold their default value, while the record puts a value in each field. Both chain their
// writes and return false at the first that fails, so output already written stays where it is and
// the caller has to treat the whole entry as failed.
constexpr uint32_t kPadStyleRef = 10229;
constexpr uint32_t kViaStyleRef = 10324;
// The style name the format writes for a style without one.
constexpr const char* kUnnamedStyle = "OMBRIX";

// An opening double quote, the text escaped and cut, and the closing text.
bool WriteQuoted(ReportWriter* writer, const std::string& text, size_t maxLength) {
    // The cut comes before the escaping, so maxLength counts characters of the stored text and an
    // escape sequence is never split.
    char escaped[512];
    const std::string cut = text.substr(0, maxLength);
    return EscapeString(cut.c_str(), escaped, sizeof escaped) != nullptr &&
           writer->WriteText("\"") && writer->WriteText(escaped) && writer->WriteText("\") ");
}

bool WriteFlag(ReportWriter* writer, uint32_t keyword) {
    return WriteAsciiKeyword(writer, keyword) && WriteAsciiKeyword(writer, kw::kTrue) &&
           writer->WriteText(") ");
}

}  // namespace

bool PadVia::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char text[64];
    if (!WriteAsciiKeyword(writer, IsPad() ? kw::kPad : kw::kVia)) {
        return false;
    }
    if (IsPad()) {
        std::snprintf(text, sizeof text, "%d) ", padNumber);
        if (!WriteAsciiKeyword(writer, kw::kPadNum) || !writer->WriteText(text)) {
            return false;
        }
    }
    const PadViaStyle* style = GetStyle();
    std::string styleName = style != nullptr ? style->GetNameString() : std::string();
    if (styleName.empty()) {
        styleName = kUnnamedStyle;
    }
    if (!WriteAsciiKeyword(writer, IsPad() ? kPadStyleRef : kViaStyleRef) ||
        !WriteQuoted(writer, styleName, 120) || !location.Report(writer, origin)) {
        return false;
    }
    // The rotation is held in tenths of a degree: 455 is written as 45.5, and 0 is left out.
    if (rotation != 0) {
        std::snprintf(text, sizeof text, "%.1f) ", rotation / 10.0);
        if (!WriteAsciiKeyword(writer, kw::kRotation) || !writer->WriteText(text)) {
            return false;
        }
    }
    if (flipped != 0 && !WriteFlag(writer, kw::kIsFlipped)) {
        return false;
    }
    // A net is named only for a pad or via that has no component; one with a component is written
    // without it.
    if (componentIndex == 0 && netIndex != 0 &&
        (!WriteNetNameRef(writer, netIndex, 31) || !writer->WriteText(") "))) {
        return false;
    }
    if (IsPad() && !name.empty()) {
        ZASSERT(name.size() <= static_cast<size_t>(kMaxName));
        if (!WriteAsciiKeyword(writer, kw::kDefaultPinDes) ||
            !WriteQuoted(writer, name, kMaxName)) {
            return false;
        }
    }
    ZASSERT(DimensionIds().size() == DimensionPoints().size());
    // The two lists are read in parallel, so the shorter length bounds the loop and neither is
    // read past its end.
    const size_t links = std::min(DimensionIds().size(), DimensionPoints().size());
    for (size_t i = 0; i < links; ++i) {
        char link[48];
        std::snprintf(link, sizeof link, " %d %d) ", DimensionIds()[i], DimensionPoints()[i]);
        if (!WriteAsciiKeyword(writer, kw::kDimensionRef) || !writer->WriteText(link)) {
            return false;
        }
    }
    if (fixed != kNotFixed && !WriteFlag(writer, kw::kIsFixed)) {
        return false;
    }
    // Only a pad or via outside a pattern looks for a test point of its own.
    if (ownerPattern == nullptr) {
        if (const DrawObj* testPoint = FindTestPoint()) {
            AppPoint at;
            bool bottom = false;
            int32_t first = 0;
            int32_t second = 0;
            GetBoardObjectHooks().GetTestPoint(testPoint, at, bottom, first, second);
            // The first number wins when it is at least 1, otherwise the second is used: 0 and 7
            // give 7.
            std::snprintf(text, sizeof text, "%d) ", first >= 1 ? first : second);
            if (!WriteAsciiKeyword(writer, kw::kTestPointId) || !writer->WriteText(text)) {
                return false;
            }
        }
    }
    return writer->WriteText(")\n");
}

bool PadVia::WriteExchange(int32_t flag, void* context) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->exchangeChannel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A via counts as success and puts nothing on the channel.
    if (IsVia()) {
        return true;
    }
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(style->GetIndex() >= 1);
    const PcbDesign* board = CurrentPcbDesign();
    const bool boxCentres = board != nullptr && board->routeMode == PcbDesign::kRouteModeBoxCentres;
    AppPoint at = location;
    if (boxCentres) {
        // The sums are made in 64 bits because two large 32-bit edges, such as 2000000000 and
        // 2100000000, would overflow before the halving.
        at = AppPoint(static_cast<int32_t>((int64_t{bounds.left} + bounds.right) / 2),
                      static_cast<int32_t>((int64_t{bounds.bottom} + bounds.top) / 2));
    }
    double degrees = rotation / 10.0;
    bool mirrored = false;
    if (boxCentres) {
        // Rounds to the nearest quarter turn: 50 gives floor(95 / 90) = 1 and so 90, while 350
        // gives 4, which the remainder brings back to 0. A negative result such as -90 is lifted
        // to 270 below.
        degrees = static_cast<double>(
            (static_cast<int64_t>(std::floor((degrees + 45.0) / 90.0)) % 4) * 90);
    } else if (flipped != 0) {
        // A flipped pad is given the opposite turn, so 30 becomes 330; an unturned one becomes
        // 360, which the fmod below brings to 0.
        degrees = 360.0 - degrees;
        mirrored = true;
    }
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    char angle[32];
    const int n = std::snprintf(angle, sizeof angle, "%.*f", 3, degrees);
    ZASSERT(n > 0 && n < 32);
    const std::string number = std::to_string(padNumber);
    ExchangeChannel& channel = *design->exchangeChannel;
    // The order of the fields is the format. The net goes out as its index plus 1, so a pad
    // without a net carries 1 there.
    return channel.BeginItem(kExchangeRecord) && channel.PutInt(at.x) && channel.PutInt(at.y) &&
           channel.PutInt(style->GetIndex()) && channel.PutInt(0) && channel.PutInt(0) &&
           channel.PutText(angle) && channel.PutInt(mirrored ? 1 : 0) && channel.PutInt(flipped) &&
           channel.PutInt(netIndex + 1) && channel.PutInt(flag) &&
           channel.PutText(number.c_str()) &&
           channel.PutFlag(IsConnectedToPlane(nullptr) ? 1 : 0) && channel.PutFlag(0) &&
           channel.EndItem(context);
}
