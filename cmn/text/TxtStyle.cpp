// Text styles: setting one up from its fonts, copies, records, the text design format block,
// and the walks over the design that find, refit and switch the texts that use a style.
#define ZASSERT_SOURCE "cmn/TxtStyle"
#include "cmn/text/TxtStyle.h"

#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TextHooks.h"
#include "cmn/text/WinFont.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Keeps text styles, each owning a stroke font and optionally a TrueType font, and carries a
// changed style into the design. Set gives a style its clones of the fonts, and CopyTo goes
// through it. ModifyFrom makes such a copy, tries it against the objects of the design and only
// then moves it in with TakeOver. Read and Write depend on one record order: the switches, the
// fonts, then the data of the base class. The walks over title sheets and layers work on
// CurrentDesign.
constexpr uint32_t kDefaultNameString = 2373;
constexpr uint32_t kStyleNotReplaced = 5142;
constexpr uint32_t kMacroStyleCommand = 7170;
constexpr const char* kUnnamedStyle = "OMBRIXText";

// Every object of every layer's spatial index, layer by layer.
template <typename Fn>
bool ForEachLayerObject(Design* design, Fn&& fn) {
    // Without a design or layers the walk counts as completed, which is the same answer as when fn
    // accepted every object; false means that fn stopped it.
    if (design == nullptr || design->layerMgr == nullptr) {
        return true;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            // The iterator is still open while fn runs, so fn must not take objects out of the
            // index or add them.
            if (!fn(obj)) {
                return false;
            }
        }
    }
    return true;
}

// The design's title sheet and every layer's.
template <typename Fn>
void ForEachTitleSheet(Design* design, Fn&& fn) {
    if (design == nullptr) {
        return;
    }
    if (design->titleSheet != nullptr) {
        fn(design->titleSheet);
    }
    if (design->layerMgr == nullptr) {
        return;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer != nullptr && layer->GetTitleSheet() != nullptr) {
            fn(layer->GetTitleSheet());
        }
    }
}

}  // namespace

TextStyle::TextStyle(int16_t index) : StyleObj(index) {
    SetKind(ObjKind::kTextStyle);
}

TextStyle::~TextStyle() = default;

// The caller owns the font. Null without a current design, which makes Set and Read fail when they
// need the default.
MorvelFont* TextStyle::MakeDefaultStrokeFont() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return nullptr;
    }
    return design->CreateQualityFont();
}

// Tells the fonts apart by kind, not by position, and keeps clones, so the caller's fonts remain
// its own. For example, AddQualityTextStyle passes null and a stroke font with both switches
// false: the style gets a clone of that font, no TrueType font and both switches off.
bool TextStyle::Set(const char* newName, const char* newSecondName, const MorvelFont* fontA,
                    const MorvelFont* fontB, bool allowed, bool shown) {
    const MorvelFont* trueType = nullptr;
    const MorvelFont* stroke = nullptr;
    if (fontA != nullptr && fontA->kind == MorvelFont::kKindTrueType) {
        trueType = fontA;
        stroke = fontB;
    } else if (fontB != nullptr && fontB->kind == MorvelFont::kKindTrueType) {
        trueType = fontB;
        stroke = fontA;
    } else {
        // Without a TrueType font among the two, fontB wins over fontA; if both are null, the
        // default stroke font is made below.
        stroke = fontB != nullptr ? fontB : fontA;
    }
    // Showing implies allowing, and this must be settled before the test for Arial below: shown
    // without allowed and without a TrueType font still has to create one.
    if (shown) {
        allowed = true;
    }
    std::unique_ptr<MorvelFont> newStroke;
    const bool defaulted = stroke == nullptr;
    if (defaulted) {
        newStroke.reset(MakeDefaultStrokeFont());
        if (!newStroke) {
            ZASSERT_FAILED();
            return false;
        }
    }
    std::unique_ptr<TTFont> newTrueType;
    if (trueType == nullptr && allowed) {
        newTrueType.reset(new (std::nothrow) TTFont());
        if (!newTrueType || !newTrueType->Select("Arial", 1, 317500, 19843, 400, 0)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    if (newName == nullptr || !SetName(newName) ||
        (newSecondName != nullptr && !SetSecondName(newSecondName))) {
        return false;
    }
    if (!defaulted) {
        newStroke.reset(stroke->Clone());
    }
    if (trueType != nullptr) {
        // The kind field alone does not prove the class; a font marked TrueType that is no TTFont
        // makes Set fail.
        const auto* given = dynamic_cast<const TTFont*>(trueType);
        newTrueType.reset(given != nullptr ? static_cast<TTFont*>(given->Clone()) : nullptr);
        if (!newTrueType) {
            return false;
        }
    }
    if (!newStroke) {
        ZASSERT_FAILED();
        return false;
    }
    // Every failure has returned by now, so after a false result the old fonts and switches are
    // still in place. Cloning before this point also allows the arguments to be this style's own
    // fonts.
    strokeFont = std::move(newStroke);
    trueTypeFont = std::move(newTrueType);
    // A style given only a TrueType font shows it.
    const bool onlyTrueType = defaulted && trueType != nullptr;
    trueTypeAllowed = onlyTrueType || allowed ? 1 : 0;
    trueTypeShown = onlyTrueType || shown ? 1 : 0;
    return true;
}

// The index is not carried over; the target keeps the one it was constructed with, so callers that
// need the same index must construct it that way.
bool TextStyle::CopyTo(StyleObj& target) const {
    auto* style = dynamic_cast<TextStyle*>(&target);
    if (style == nullptr || target.GetKind() != ObjKind::kTextStyle) {
        return false;
    }
    const char* ownName = GetNameText() != nullptr ? GetNameText() : "";
    const char* ownSecond = GetSecondNameText();
    // A name of 38 characters is copied and one of 39 refused; for the second name the longest
    // accepted length is 254.
    if (std::strlen(ownName) >= 39 || (ownSecond != nullptr && std::strlen(ownSecond) >= 255)) {
        return false;
    }
    return style->Set(ownName, ownSecond, strokeFont.get(), trueTypeFont.get(),
                      trueTypeAllowed != 0, trueTypeShown != 0);
}

// The pair gets clones of its own, so changing them does not affect the style. Its pointers are
// emptied first, while allowed and shown are written only on success.
bool TextStyle::GetFonts(TextFontPair& pair) const {
    pair.stroke.reset();
    pair.trueType.reset();
    if (!strokeFont) {
        return false;
    }
    pair.stroke.reset(strokeFont->Clone());
    if (!pair.stroke) {
        return false;
    }
    if (trueTypeFont) {
        pair.trueType.reset(trueTypeFont->Clone());
        if (!pair.trueType) {
            return false;
        }
    }
    pair.allowed = trueTypeAllowed != 0;
    pair.shown = trueTypeShown != 0;
    return true;
}

// Moves instead of cloning, so no allocation can fail halfway. The other style is left without
// names and fonts, and it must not be this style itself, because FreeFonts would empty it before
// the move.
void TextStyle::TakeOver(TextStyle& other) {
    FreeFonts();
    index = other.index;
    name = std::move(other.name);
    secondName = std::move(other.secondName);
    strokeFont = std::move(other.strokeFont);
    trueTypeFont = std::move(other.trueTypeFont);
    trueTypeAllowed = other.trueTypeAllowed;
    trueTypeShown = other.trueTypeShown;
    other.DetachAll();
}

void TextStyle::DetachAll() {
    ZASSERT(GetKind() == ObjKind::kTextStyle);
    // Owned elsewhere by now: given up without freeing.
    (void)strokeFont.release();
    (void)trueTypeFont.release();
}

void TextStyle::FreeFonts() {
    name.reset();
    secondName.reset();
    strokeFont.reset();
    trueTypeFont.reset();
}

int32_t TextStyle::GetHeight() const {
    if (!strokeFont) {
        ZASSERT_FAILED();
        return 0;
    }
    return strokeFont->height;
}

void TextStyle::SetHeight(int32_t height) {
    if (!strokeFont) {
        ZASSERT_FAILED();
        return;
    }
    strokeFont->height = height;
    // Both fonts are set because GetHeight answers from the stroke font alone.
    if (trueTypeFont) {
        trueTypeFont->SetHeight(height);
    }
}

bool TextStyle::IsBuiltInName(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    const size_t n = std::strlen(text);
    // A lone "(" fails, since its last character is the same "(", while "()" passes.
    return text[0] == '(' && text[n - 1] == ')';
}

// The marker may stand anywhere in a parenthesised name, so several styles can count as default
// ones.
bool TextStyle::IsDefaultName(const char* text) {
    if (!IsBuiltInName(text)) {
        return false;
    }
    char marker[8] = {};
    // Without its text every built-in name would count as the default one.
    return LoadStringToBuffer(kDefaultNameString, marker, sizeof marker) && marker[0] != '\0' &&
           std::strstr(text, marker) != nullptr;
}

bool TextStyle::ShowDialog(plat::Window* parent) {
    ZASSERT(GetKind() == ObjKind::kTextStyle);
    return GetTextHooks().RunTextStyleDialog(this, parent);
}

// --- records ---

bool TextStyle::ReadFontRecords(FileObj* stream) {
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        const uint8_t type = stream->GetRecordType();
        // The second name record ends the list of fonts. It has been read already when
        // StyleObj::Read takes over, and a stream that ends before it makes the whole read fail.
        if (type == kSecondNameRecordType) {
            return true;
        }
        std::unique_ptr<MorvelFont> font;
        if (type == kStrokeFontRecord) {
            font.reset(new (std::nothrow) Morvel3Font());
        } else if (type == kWindowsFontRecord) {
            font.reset(new (std::nothrow) WinFont(MorvelFont::kKindWindows));
        } else if (type == kTrueTypeFontRecord) {
            font.reset(new (std::nothrow) TTFont());
        } else {
            ZASSERT_FAILED();
            return false;
        }
        if (!font || !font->Read(*stream)) {
            ZASSERT_FAILED();
            return false;
        }
        // There is one slot for each sort, so a later record replaces an earlier one; a Windows
        // font goes into the stroke slot. The cast holds because this record type created a TTFont
        // above.
        if (type == kTrueTypeFontRecord) {
            trueTypeFont.reset(static_cast<TTFont*>(font.release()));
        } else {
            strokeFont = std::move(font);
        }
    }
}

bool TextStyle::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    trueTypeAllowed = 0;
    trueTypeShown = 0;
    // A record without these bytes leaves both switches off.
    if (stream->HasBytesLeft()) {
        stream->GetByte(&trueTypeAllowed);
        stream->GetByte(&trueTypeShown);
    }
    strokeFont.reset();
    trueTypeFont.reset();
    if (!ReadFontRecords(stream)) {
        return false;
    }
    // The same rule as in Set: a style that comes with only a TrueType font gets the default
    // stroke font and shows the TrueType one.
    if (!strokeFont) {
        ZASSERT(trueTypeFont != nullptr);
        trueTypeAllowed = 1;
        trueTypeShown = 1;
        strokeFont.reset(MakeDefaultStrokeFont());
        if (!strokeFont) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // Must follow the block above. With no font records at all, that block turns both switches on
    // and this one turns them off again, leaving a plain stroke style. Stored switches of 1 and 1
    // are likewise dropped when no TrueType font was read.
    if (!trueTypeFont) {
        trueTypeAllowed = 0;
        trueTypeShown = 0;
    }
    return StyleObj::Read(stream);
}

bool TextStyle::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = stream->BeginRecord(kRecordType) && stream->PutByte(trueTypeAllowed) &&
              stream->PutByte(trueTypeShown) && stream->EndRecord();
    // The fonts are written even if an earlier step failed, and ok gathers the outcome. They must
    // precede the base class's data, because reading stops looking for fonts at the second name
    // record.
    ok = (strokeFont != nullptr && strokeFont->Write(*stream)) && ok;
    if (trueTypeFont) {
        ok = trueTypeFont->Write(*stream) && ok;
    }
    return StyleObj::Write(stream) && ok;
}

// --- comparison and users ---

bool TextStyle::IsSameStyle(const StyleObj& other) const {
    const auto* o = dynamic_cast<const TextStyle*>(&other);
    if (o == nullptr || other.GetKind() != ObjKind::kTextStyle) {
        ZASSERT_FAILED();
        return false;
    }
    // Names and switches play no part in the comparison. A style without a stroke font equals
    // none, not even another one without.
    if (!strokeFont || !o->strokeFont) {
        return false;
    }
    if (!trueTypeFont && !o->trueTypeFont) {
        return strokeFont->IsEqual(*o->strokeFont);
    }
    if (trueTypeFont && o->trueTypeFont) {
        return strokeFont->IsEqual(*o->strokeFont) && trueTypeFont->IsEqual(*o->trueTypeFont);
    }
    return false;
}

bool TextStyle::GetSameStyleKey(uint64_t* key) const {
    // Only a stroke font of the stroke kind compares by its fields; a window font equals any.
    if (!strokeFont) {
        return false;
    }
    const MorvelFont& font = *strokeFont;
    if (typeid(font) != typeid(Morvel3Font)) {
        return false;
    }
    // Mixes height, stroke width, kind and family of the stroke font. The TrueType font adds only
    // its presence, as the lowest bit: a digest of 5 gives key 10 without one and 11 with one.
    // Styles with different TrueType fonts can therefore share a key, so equal keys do not replace
    // IsSameStyle.
    uint64_t digest = static_cast<uint32_t>(font.height);
    digest = digest * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(font.GetStrokeWidth());
    digest = digest * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(font.kind);
    digest = digest * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(font.family);
    *key = digest * 2 + (trueTypeFont ? 1 : 0);
    return true;
}

bool TextStyle::IsInUse() const {
    if (DrawObj* prototype = GetTextHooks().GetCurrentObject(ObjKind::kText)) {
        // An object of an unexpected kind cannot be asked, so the style is reported as in use.
        if (prototype->GetKind() != ObjKind::kText) {
            ZASSERT_FAILED();
            return true;
        }
        if (prototype->UsesStyle(this)) {
            return true;
        }
    }
    Design* design = CurrentDesign;
    bool used = false;
    ForEachTitleSheet(design,
                      [&](TitleSheet* sheet) { used = used || sheet->UsesTextStyle(this); });
    if (used) {
        return true;
    }
    // The walk stops at the first user and its answer is inverted: one user gives true, no users
    // or no layers give false.
    return !ForEachLayerObject(design, [&](DrawObj* obj) { return !obj->UsesStyle(this); });
}

bool TextStyle::UpdateUsers() {
    // Asks every object, whether or not it uses the style, and stops at the first that does not
    // fit. Without a design the answer is true.
    return ForEachLayerObject(CurrentDesign,
                              [&](DrawObj* obj) { return obj->FitsWithStyle(this); });
}

void TextStyle::ReplaceWith(StyleObj* other) {
    Design* design = CurrentDesign;
    if (design == nullptr || other == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DesignHooks& hooks = GetDesignHooks();
    hooks.ClearSelection(design->selectTool);
    ForEachTitleSheet(design, [&](TitleSheet* sheet) {
        // Title sheets are switched without a fit test; only the layer objects below can get their
        // old style back.
        if (sheet->UsesTextStyle(this)) {
            sheet->ReplaceTextStyle(this, other);
        }
    });
    if (design->layerMgr == nullptr) {
        return;
    }
    // Kept outside the layer loop so that the user is warned once per call, however many objects
    // do not fit.
    bool warned = false;
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        // Collected first: the objects leave and re-enter the index.
        std::vector<DrawObj*> users;
        {
            LocIter it(layer->GetLocator());
            for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
                if (obj->UsesStyle(this)) {
                    users.push_back(obj);
                }
            }
        }
        for (DrawObj* obj : users) {
            // The object leaves the design before its style changes and returns only after
            // UpdateBounds, so that it is filed by its new extent and not found under the old one.
            if (!hooks.RemoveObjectFromDesign(design->netMgr, obj)) {
                ZASSERT_FAILED();
            }
            obj->ReplaceStyle(this, other);
            // An object that does not fit keeps the old style, so this style can still have users
            // when the method returns.
            if (!obj->FitsWithStyle(other)) {
                obj->ReplaceStyle(other, this);
                if (!warned) {
                    WarningBox(kButtonsOk, kStyleNotReplaced, nullptr);
                    warned = true;
                }
            }
            obj->UpdateBounds();
            obj->Invalidate(true);
            if (!hooks.AddObjectToDesign(design->netMgr, obj)) {
                ZASSERT_FAILED();
            }
        }
    }
}

bool TextStyle::ModifyFrom(const TextStyle& edited) {
    auto fresh = std::unique_ptr<TextStyle>(new (std::nothrow) TextStyle(GetIndex()));
    if (!fresh || !edited.CopyTo(*fresh)) {
        return false;
    }
    ZASSERT(fresh->GetIndex() == GetIndex());
    // The copy, which bears this style's index, is the one tried against the objects. If one of
    // them does not fit, the method ends with this style's own names, fonts and switches
    // unchanged.
    const bool inUse = fresh->IsInUse();
    if (inUse && !fresh->UpdateUsers()) {
        return false;
    }
    // The copy is empty from here on, which is why inUse was determined earlier. Refiling and
    // redrawing must come after this line to work with the new fonts.
    TakeOver(*fresh);
    DesignHooks& hooks = GetDesignHooks();
    if (hooks.GetMacroState() == 1) {
        hooks.MacroWriteCommand(LoadResString(kMacroStyleCommand).c_str());
        hooks.MacroEndLine();
    }
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return true;
    }
    if (inUse) {
        hooks.ClearSelection(design->selectTool);
        if (design->layerMgr != nullptr) {
            for (Layer* layer : design->layerMgr->GetLayers()) {
                if (layer != nullptr && layer->GetLocator() != nullptr &&
                    !layer->GetLocator()->RefileAll()) {
                    ZASSERT_FAILED();
                }
            }
        }
        design->RefreshDocumentationObjects(false, false);
        hooks.RedrawAllViews();
    }
    // Reached for an unused style too: it needs no refiling or redrawing, but the design has still
    // changed.
    design->SetModified();
    return true;
}

// --- text design format ---

bool TextStyle::WriteTextForm(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char ownName[60] = {};
    GetName(ownName, sizeof ownName);
    // The keyword is followed by a quoted name in any case; a style with an empty name is written
    // under kUnnamedStyle.
    const std::string escaped = EscapeCString(ownName[0] != '\0' ? ownName : kUnnamedStyle);
    if (!WriteAsciiKeyword(writer, 10301) || !writer->WriteText("\"") ||
        !writer->WriteText(escaped.c_str()) || !writer->WriteText("\"\n") ||
        !writer->AdjustIndent(2)) {
        return false;
    }
    if (!strokeFont || !strokeFont->WriteText(writer) ||
        (trueTypeFont && !trueTypeFont->WriteText(writer))) {
        return false;
    }
    // A switch is written as on (10474) only if there is a TrueType font to go with it; a style
    // with just a stroke font gets 10381 twice.
    const bool hasTrueType = trueTypeFont != nullptr;
    if (!WriteAsciiKeyword(writer, 10575) ||
        !WriteAsciiKeyword(writer, hasTrueType && trueTypeAllowed ? 10474 : 10381) ||
        !WriteAsciiKeyword(writer, 10566) || !WriteAsciiKeyword(writer, 10576) ||
        !WriteAsciiKeyword(writer, hasTrueType && trueTypeShown ? 10474 : 10381) ||
        !WriteAsciiKeyword(writer, 10566)) {
        return false;
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}

bool AddQualityTextStyle(StyleMgr& styles, const char* name, const char* description,
                         double heightMils, double strokeMils) {
    Morvel3Font font;
    if (!font.Select("QUALITY", 3, MilsToUnits(heightMils), MilsToUnits(strokeMils), 400, 0)) {
        return false;
    }
    auto style = std::make_unique<TextStyle>(int16_t{0});
    // Set clones the font, so the local one may end with this function.
    if (!style->Set(name, description, nullptr, &font, false, false)) {
        return false;
    }
    StyleObj* added = style.release();
    // The style manager owns the style only once AddStyle has succeeded; a refused style is
    // deleted here.
    if (!styles.AddStyle(added)) {
        delete added;
        return false;
    }
    return true;
}
