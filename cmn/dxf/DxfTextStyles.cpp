// The board text style of a DXF text: found or made from the DXF style's font file (a stroke
// ".shx" font, else a TrueType face), the text's height and its bold and italic flags.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/dxf/DxfInMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontData.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/GenStr.h"

namespace {

// Finds or makes the board text style for a drawing's style name, height, weight and slant, and
// returns its index. PlanFor decides between stroke and TrueType from the font map. A font is then
// selected at a probe height, measured, and selected again at the height scaled by that
// measurement. Serves decides whether a style already on the board can be used; if not, a new one
// is set up and added. Failures return 0.
constexpr int32_t kLargestFontHeight = 2540000;
constexpr int32_t kStrokeFamily = 3;
constexpr int32_t kTrueTypeFamily = 1;
constexpr size_t kMaxStyleName = 20;
constexpr const char* kProbeFace = "QUALITY";

// A TrueType style and its face, or a stroke style.
struct StylePlan {
    bool trueType = false;
    std::string face;
};

StylePlan PlanFor(const DxfNameMap& fontMap, const std::string& styleName) {
    StylePlan plan;
    const auto font = fontMap.find(styleName);
    // A style without a font file, or with a stroke font file, is a stroke style.
    if (font == fontMap.end() || font->second.empty() ||
        font->second.find(".SHX") != std::string::npos ||
        font->second.find(".shx") != std::string::npos) {
        return plan;
    }
    plan.trueType = true;
    const std::string& file = font->second;
    size_t cut = file.find(".TTF");
    if (cut == std::string::npos) {
        cut = file.find(".ttf");
    }
    // "FONT.TTF" gives the face "FONT". With fewer than two characters before the extension, the
    // file name is kept whole.
    plan.face = cut != std::string::npos && cut >= 2 ? file.substr(0, cut) : file;
    return plan;
}

// A tenth of the height, but at least kDxfOneMil, so small text keeps a stroke of some width.
int32_t StrokeWidthOf(int32_t height) {
    return std::max(static_cast<int32_t>(height * 0.1), kDxfOneMil);
}

// Whether an existing style of the name serves: the same stroke face and a font height
// within 1 % of the one wanted.
bool Serves(const TextStyle& style, const MorvelFont& stroke, const TTFont* trueType) {
    const MorvelFont* own = style.GetStrokeFont();
    if (own == nullptr || StrCompareNoCase(own->Face(), stroke.Face()) != 0) {
        return false;
    }
    if (trueType != nullptr) {
        const TTFont* ownTrueType = style.GetTrueTypeFont();
        // The tolerance is cut to a whole number and the comparison is strict: at an own height of
        // 1562 it is 15, so differences up to 14 pass. The 64-bit subtraction cannot overflow.
        return ownTrueType != nullptr &&
               StrCompareNoCase(ownTrueType->Face(), trueType->Face()) == 0 &&
               std::abs(int64_t{ownTrueType->height} - trueType->height) <
                   static_cast<int64_t>(ownTrueType->height * 0.01);
    }
    // The stroke height counts just when no TrueType face is wanted; above, the TrueType height
    // decides alone.
    return std::abs(int64_t{own->height} - stroke.height) <
           static_cast<int64_t>(own->height * 0.01);
}

}  // namespace

int16_t DxfInMgr::TextStyleFor(const std::string& dxfStyle, int32_t height, bool bold,
                               bool italic) {
    if (CurrentDesign == nullptr) {
        return 0;
    }
    // Ends the attempt with index 0 and logs the reason when a log is open. A missing design
    // returns 0 before this, with no message.
    const auto fail = [this](uint32_t message) -> int16_t {
        if (log_ != nullptr) {
            LogResMessage(message);
        }
        return 0;
    };
    const int32_t strokeWidth = std::max(height / 10, kDxfOneMil);
    const int16_t weight = bold ? 700 : 400;
    const std::string styleName = dxfStyle.empty() ? std::string("STANDARD") : dxfStyle;
    const StylePlan plan = PlanFor(fontMap_, styleName);
    // The font map is searched with the full name; the board lookup and the new style use the
    // first 20 characters.
    const std::string boardName = styleName.substr(0, kMaxStyleName);

    // Both branches scale from this height: a text height of 1000 is probed at 1250.
    const int32_t probeHeight = static_cast<int32_t>(height * 1.25);
    Morvel3Font probe;
    // The probe is needed in both cases: its font data give the stroke scale, and a TrueType style
    // takes a clone of it as its stroke font.
    if (!probe.Select(kProbeFace, kStrokeFamily, probeHeight, strokeWidth, weight, italic)) {
        return fail(kMsgNoFont);
    }
    std::unique_ptr<Morvel3Font> stroke;
    std::unique_ptr<TTFont> trueType;
    if (plan.trueType) {
        TTFont measured;
        if (!measured.Select(plan.face.c_str(), kTrueTypeFamily, probeHeight, strokeWidth, weight,
                             italic)) {
            return fail(kMsgNoFont);
        }
        // A face that cannot be measured would divide by nothing.
        const double ratio = measured.AscentRatio();
        // Written as a negated test so that a NaN ratio is refused along with zero and negative
        // ones.
        if (!(ratio > 0.0)) {
            return fail(kMsgNoFont);
        }
        // A probe height of 1250 and a ratio of 0.8 give 1562. The limit is tested while the value
        // is still a double, before it is narrowed to 32 bits.
        const double fontHeight = std::trunc(probeHeight / ratio);
        if (fontHeight > kLargestFontHeight) {
            return fail(kMsgFontTooHigh);
        }
        const auto d = static_cast<int32_t>(fontHeight);
        trueType = std::make_unique<TTFont>();
        if (!trueType->Select(plan.face.c_str(), kTrueTypeFamily, d, StrokeWidthOf(d), weight,
                              italic)) {
            return fail(kMsgNoFont);
        }
        // Clone hands back a raw pointer, which the unique_ptr owns from here on.
        stroke.reset(static_cast<Morvel3Font*>(probe.Clone()));
    } else {
        const StrokeFontData* data = probe.GetFontData();
        const int32_t ascent = data != nullptr ? std::abs(int32_t{data->CapHeight()}) : 0;
        if (ascent == 0) {
            return fail(kMsgNoFont);
        }
        // Dividing as double keeps the fraction: a probe height of 1250, a cap height of 20 and a
        // cell height of 32 give 2000.
        const double fontHeight = std::trunc(double(probeHeight) / ascent * data->cellHeight);
        if (fontHeight > kLargestFontHeight) {
            return fail(kMsgFontTooHigh);
        }
        const auto e = static_cast<int32_t>(fontHeight);
        stroke = std::make_unique<Morvel3Font>();
        if (!stroke->Select(kProbeFace, kStrokeFamily, e, StrokeWidthOf(e), weight, italic)) {
            return fail(kMsgNoFont);
        }
    }

    StyleMgr& styles = CurrentDesign->GetTextStyles();
    if (!styles.IsInitialised()) {
        return fail(kMsgStyleAdd);
    }
    // A style of the same name that does not serve is left untouched, and the code goes on to make
    // a new one.
    if (auto* existing = static_cast<TextStyle*>(styles.FindByNameNoCase(boardName.c_str()))) {
        if (Serves(*existing, *stroke, trueType.get())) {
            return existing->GetIndex();
        }
    }
    auto* style = new TextStyle(-1);
    if (!style->Set(boardName.c_str(), boardName.c_str(), stroke.get(), trueType.get(),
                    plan.trueType, plan.trueType)) {
        delete style;
        return fail(kMsgStyleSetup);
    }
    StyleObj* added = style;
    if (!styles.AddStyle(added)) {
        // When AddStyle refuses the style, it still belongs to this function and is deleted here.
        delete style;
        return fail(kMsgStyleAdd);
    }
    // The index is read after AddStyle has succeeded, not from the freshly constructed style.
    return added->GetIndex();
}
