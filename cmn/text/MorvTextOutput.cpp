// A text towards outside files: cut into single-line texts and overline segments for the
// exporters, written as exchange TEXT entities, and written in the text design format.
#define ZASSERT_SOURCE "cmn/MorvText"
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "gen/GenMath.h"

namespace {

constexpr uint32_t kTextEntityTemplate = 2337;
constexpr int32_t kUpperLeft = 8;
constexpr size_t kEntityTextLength = 299;

// The lines of a text cut at its breaks, empty lines kept: CR LF is one break, and so is a CR
// or an LF on its own.
std::vector<std::string> CutLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// The keyword of each justification code 0 to 10 (0 for the codes that do not exist).
constexpr uint32_t kJustificationKeywords[11] = {10406, 10405, 10407, 0,     10404, 10351,
                                                 10439, 0,     10478, 10477, 10479};

bool WriteLength(ReportWriter* writer, int32_t value) {
    char text[60];
    return UnitsToDesignText(value, text, sizeof text, true, false) != nullptr &&
           writer->WriteText(text);
}

}  // namespace

bool WriteRotationClause(ReportWriter* writer, int32_t rotation) {
    return rotation == 0 ||
           (WriteAsciiKeyword(writer, 10276) && ReportDouble(writer, "%.1lf) ", rotation / 10.0));
}

bool WriteTrueClause(ReportWriter* writer, uint32_t keyword) {
    return WriteAsciiKeyword(writer, keyword) && WriteAsciiKeyword(writer, 10474) &&
           writer->WriteText(") ");
}

bool WriteJustificationClause(ReportWriter* writer, int32_t code) {
    if (code == 0) {
        return true;
    }
    const uint32_t keyword = IsValidJustification(code) ? kJustificationKeywords[code] : 0;
    if (keyword == 0) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteAsciiKeyword(writer, 10168) && WriteAsciiKeyword(writer, keyword) &&
           writer->WriteText(") ");
}

// Upper-left justified, unmirrored and unturned in place: its anchor is the upper-left corner
// of the unrotated box.
static bool MakeUprightTemplate(const MorvelText& text, MorvelText& upright) {
    if (!text.CopyTo(upright)) {
        return false;
    }
    upright.SetJustification(kUpperLeft, false);
    if (upright.IsMirrored()) {
        upright.Flip(nullptr, 0);
    }
    if (upright.GetRotation() != 0) {
        upright.Rotate(3600 - upright.GetRotation(), nullptr, 0);
    }
    return true;
}

bool MorvelText::SplitLines(std::vector<std::unique_ptr<MorvelText>>& out) const {
    out.clear();
    MorvelText upright(GetStyleIndex());
    if (!MakeUprightTemplate(*this, upright)) {
        return false;
    }
    const AppPoint d = upright.GetLocation();
    const MorvelFont* font = GetFont(nullptr);
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int64_t pitch = int64_t{font->height} * 5 / 4;
    const std::vector<std::string> lines = CutLines(GetTextString());
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].empty()) {
            continue;
        }
        auto line = std::unique_ptr<MorvelText>(new (std::nothrow) MorvelText(GetStyleIndex()));
        if (!line) {
            return false;
        }
        if (!line->SetText(lines[k].c_str())) {
            ZASSERT_FAILED();
        }
        line->placement_.SetJustification(kUpperLeft);
        line->anchor = AppPoint(d.x, Clamp32(d.y - static_cast<int64_t>(k) * pitch));
        line->layer = layer;
        line->visibility = visibility;
        if (GetRotation() != 0) {
            line->Rotate(GetRotation(), &d, 0);
        }
        if (IsMirrored()) {
            line->Flip(&d, 0);
        }
        line->UpdateBounds();
        out.push_back(std::move(line));
    }
    return true;
}

bool MorvelText::OverlineSegments(std::vector<std::unique_ptr<Line>>& out) const {
    out.clear();
    MorvelText upright(GetStyleIndex());
    if (!MakeUprightTemplate(*this, upright)) {
        ZASSERT_FAILED();
        return true;
    }
    const AppPoint d = upright.GetLocation();
    MorvelFont* font = GetFont(nullptr);
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int64_t h = font->height;
    const int64_t raise = font->kind == MorvelFont::kKindTrueType ? 0 : h / 4;
    const int64_t pitch = h + raise;
    const std::vector<std::string> lines = CutLines(GetTextString());
    for (size_t k = 0; k < lines.size(); ++k) {
        std::vector<char> run(lines[k].size() + 1, '\0');
        const int32_t y = Clamp32(d.y - raise / 2 - static_cast<int64_t>(k) * pitch);
        int64_t x0 = 0;
        const char* rest = lines[k].c_str();
        while (rest != nullptr && *rest != '\0') {
            bool marked = false;
            rest = NextTildeSegment(rest, run.data(), static_cast<int32_t>(run.size()), &marked);
            if (rest == nullptr) {
                break;
            }
            TextExtent extent;
            if (!font->Measure(run.data(), extent)) {
                ZASSERT_FAILED();
            }
            if (marked) {
                std::unique_ptr<Line> bar(Line::LineFromCoords(Clamp32(d.x + x0), y,
                                                               Clamp32(d.x + x0 + extent.width), y,
                                                               1, Line::kPenContinuous));
                if (GetRotation() != 0 && !bar->Rotate(GetRotation(), &d, 0)) {
                    ZASSERT_FAILED();
                }
                if (IsMirrored() && !bar->Flip(&d, 0)) {
                    ZASSERT_FAILED();
                }
                out.push_back(std::move(bar));
            }
            x0 += extent.width;
        }
    }
    return true;
}

bool MorvelText::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                             int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (visibility == kHidden) {
        return true;
    }
    if (text_ && text_->find_first_of("\r\n") != std::string::npos) {
        std::vector<std::unique_ptr<MorvelText>> lines;
        if (!SplitLines(lines)) {
            return false;
        }
        for (auto& line : lines) {
            if (!line->WriteReport(writer, unit, layerName, plain, 0)) {
                return false;
            }
        }
        return true;
    }
    MorvelText copy(GetStyleIndex());
    if (!CopyTo(copy)) {
        ZASSERT_FAILED();
        return false;
    }
    if (RightReadingSwitch || UnmirrorSwitch) {
        copy.SetJustification(5, false);
        copy.SetPlacement(copy.anchor, copy.GetRotation() % 1800, 5, 0);
    }
    // Entities without a layer of their own go on layer "0".
    const char* entityLayer = layerName != nullptr ? layerName : "0";
    if (text_ && DbcsStrChr(text_->c_str(), '~') != nullptr) {
        std::vector<std::unique_ptr<Line>> bars;
        copy.OverlineSegments(bars);
        for (auto& bar : bars) {
            if (!bar->WriteReport(writer, unit, entityLayer, true, 0)) {
                return false;
            }
        }
    }
    copy.SetJustification(0, false);
    const MorvelFont* font = GetFont(nullptr);
    const double height = font != nullptr ? UnitsToDouble(unit, font->height) * 0.8 : 0.0;
    std::string shown = DisplayedText(copy.GetTextPtr());
    if (shown.size() > kEntityTextLength) {
        shown.resize(kEntityTextLength);
    }
    std::string styleName = "STANDARD";
    MakeIdentifier(styleName);
    const double degrees = copy.GetRotation() * 0.1 * (copy.IsMirrored() ? -1.0 : 1.0);
    return ReportTemplate(
        writer, kTextEntityTemplate,
        {layerName != nullptr ? layerName : "0", UnitsToDouble(unit, copy.anchor.x),
         UnitsToDouble(unit, copy.anchor.y), height, shown.c_str(), degrees, styleName.c_str(),
         copy.IsMirrored() ? 2.0 : 0.0, 0.0});
}

bool MorvelText::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    Design* design = CurrentDesign;
    if (writer == nullptr || design == nullptr) {
        ZASSERT(writer != nullptr);
        ZASSERT(design != nullptr);
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10300) || !anchor.Report(writer, origin) ||
        !writer->WriteText("\"")) {
        return false;
    }
    const std::string value = GetTextString();
    std::vector<char> escaped(2 * value.size() + 1);
    EscapeString(value.c_str(), escaped.data(), static_cast<int32_t>(escaped.size()));
    // A long string wraps without padding.
    int32_t previousIndent = 0;
    if (!writer->SetContinuationIndent(1, &previousIndent)) {
        return false;
    }
    const bool written = writer->WriteText(escaped.data());
    writer->SetContinuationIndent(previousIndent, nullptr);
    if (!written || !writer->WriteText("\" ")) {
        return false;
    }
    // The style the text is drawn with: its own, else the one it falls back on, which the
    // reader must find by name (it refuses a text of an unknown style).
    const TextStyle* style = GetTextStyle();
    const std::string styleName = style != nullptr ? style->GetNameString().substr(0, 100) : "";
    if (styleName.empty()) {
        return false;
    }
    char escapedName[2 * 101 + 1];
    EscapeString(styleName.c_str(), escapedName, sizeof escapedName);
    if (!WriteAsciiKeyword(writer, 10302) || !writer->WriteText("\"") ||
        !writer->WriteText(escapedName) || !writer->WriteText("\") ")) {
        return false;
    }
    if (!WriteRotationClause(writer, GetRotation()) ||
        (IsMirrored() && !WriteTrueClause(writer, 10158)) ||
        !WriteJustificationClause(writer, GetJustification())) {
        return false;
    }
    AppRect box = bounds;
    GetTextBox(box, GetTextStyle());
    return WriteAsciiKeyword(writer, 10119) &&
           WriteLength(writer, Clamp32(int64_t{box.right} - box.left)) && writer->WriteText(" ") &&
           WriteLength(writer, Clamp32(int64_t{box.top} - box.bottom)) && writer->WriteText(") ") &&
           writer->WriteText(")\n");
}
