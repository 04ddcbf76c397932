// The text styles of a text design file and their fonts.
#define ZASSERT_SOURCE "Pcb/AsciiStyles"
#include "etc/ascii/TextStyleBuilder.h"

#include <memory>

#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Builds fonts from parsed values, adds text styles made of them to the current design, and finds
// styles by name for the objects that refer to them. Raw pointer arguments that are taken go into
// a unique_ptr at once, so each early return frees them. The lookups give an index, not a style,
// and the tolerant one falls back to the design's default style.
constexpr uint32_t kUnknownTextStyle = 5286;

}  // namespace

// The type picks the font class, and both classes receive the same face, sizes, weight and italic
// flag. The character set, precisions, quality and pitch reach only a TrueType font. The caller
// owns the font returned.
MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face, int32_t height,
                         int32_t strokeWidth, int32_t weight, int32_t italic, int32_t charSet,
                         int32_t outPrecision, int32_t clipPrecision, int32_t quality,
                         int32_t pitchAndFamily) {
    // Has to live until the end of the function, because faceName may point into this string.
    const std::unique_ptr<std::string> ownedFace(face);
    // An empty face falls back to the stroke font's own.
    const char* faceName =
        ownedFace != nullptr && !ownedFace->empty() ? ownedFace->c_str() : "QUALITY";
    const auto w = static_cast<int16_t>(weight);
    // Folds each nonzero value to 1 before narrowing; a direct cast would turn 256 into 0.
    const auto it = static_cast<uint8_t>(italic != 0);
    if (type == MorvelFont::kKindStroke) {
        auto font = std::make_unique<Morvel3Font>();
        // A face the program lacks is drawn in its fallback face; the values stay.
        font->Select(faceName, family, height, strokeWidth, w, it);
        return font.release();
    }
    if (type == MorvelFont::kKindTrueType) {
        auto font = std::make_unique<TTFont>();
        font->Select(faceName, family, height, strokeWidth, w, it);
        font->SetLogFontBytes(static_cast<uint8_t>(charSet), static_cast<uint8_t>(outPrecision),
                              static_cast<uint8_t>(clipPrecision), static_cast<uint8_t>(quality),
                              static_cast<uint8_t>(pitchAndFamily));
        return font.release();
    }
    ReportTextOutOfMemory();
    return nullptr;
}

// The limit is inclusive and counts bytes: a name of exactly kMaxStyleName bytes still fits.
bool TextStyleNameFits(const std::string& name) {
    if (name.size() <= static_cast<size_t>(StyleObj::kMaxStyleName)) {
        return true;
    }
    TextImportError(kTextStyleNameTooLong, name.c_str(), StyleObj::kMaxStyleName);
    return false;
}

// The new style is fully set up before the manager is searched, so a failing Set leaves the
// design's styles as they were. If a style of that name exists, the new object is dropped and the
// existing one is updated in place, so indexes already handed out stay valid.
bool AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second, int32_t allowed,
                      int32_t shown) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<MorvelFont> ownedFirst(first);
    const std::unique_ptr<MorvelFont> ownedSecond(second);
    Design* design = CurrentDesign;
    if (design == nullptr || ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!TextStyleNameFits(*ownedName)) {
        return false;
    }
    StyleMgr& styles = design->GetTextStyles();
    auto style = std::make_unique<TextStyle>(static_cast<int16_t>(styles.FindFreeIndex()));
    // The fonts are only lent to Set: the unique_ptrs above still own them and free them on
    // return.
    if (!style->Set(ownedName->c_str(), ownedName->c_str(), ownedFirst.get(), ownedSecond.get(),
                    allowed != 0, shown != 0)) {
        ReportTextOutOfMemory();
        return false;
    }
    // An entry that is not a TextStyle casts to null and counts as not found.
    if (auto* existing = dynamic_cast<TextStyle*>(styles.FindByName(ownedName->c_str()))) {
        // The existing style keeps its name and index and takes the fonts and flags.
        char own[64];
        // Read from the style itself rather than taken from the file, so the stored spelling
        // stays.
        existing->GetName(own, sizeof own, 0);
        if (!existing->Set(own, own, ownedFirst.get(), ownedSecond.get(), allowed != 0,
                           shown != 0)) {
            ReportTextOutOfMemory();
            return false;
        }
        return true;
    }
    // Ownership passes to the manager only when AddStyle succeeds; after a failure the style is
    // still this function's to delete.
    StyleObj* added = style.release();
    if (!styles.AddStyle(added)) {
        delete added;
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

// Gives -1 also when there is no current design, and never warns, so a caller can use it to test
// for a name.
int32_t FindTextStyleExact(const std::string& name) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return -1;
    }
    SetObj* style = design->GetTextStyles().FindByName(name.c_str());
    return style != nullptr ? style->GetIndex() : -1;
}

int32_t FindTextStyleIndex(const std::string* name) {
    Design* design = CurrentDesign;
    StyleObj* fallback = design != nullptr ? design->GetTextStyles().GetDefault() : nullptr;
    // Index 0 stands in when there is no design or no default style.
    const int32_t defaultIndex = fallback != nullptr ? fallback->GetIndex() : 0;
    // A schematic gets the default before the name is looked up, so an unknown name there raises
    // no warning.
    if (name == nullptr || InTextSchematic()) {
        return defaultIndex;
    }
    const int32_t index = FindTextStyleExact(*name);
    if (index < 0) {
        TextImportWarning(kUnknownTextStyle, name->c_str());
        return defaultIndex;
    }
    return index;
}
