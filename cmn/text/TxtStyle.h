// The text style of a design: a named style that owns a stroke font and, optionally, a
// TrueType font with the switches that allow and show it; its records, its text design format
// block and the operations that test, refit and switch the texts that use it.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/database/StyleObj.h"

namespace plat {
class Window;
}

class AppPoint;
class MorvelFont;
class ReportWriter;
class TTFont;

// The fonts of a style handed out as copies.
struct TextFontPair {
    std::unique_ptr<MorvelFont> stroke;
    std::unique_ptr<MorvelFont> trueType;
    bool allowed = false;
    bool shown = false;
};

class TextStyle : public StyleObj {
public:
    static constexpr uint8_t kRecordType = 0x16;
    static constexpr uint8_t kStrokeFontRecord = 41;
    static constexpr uint8_t kWindowsFontRecord = 48;
    static constexpr uint8_t kTrueTypeFontRecord = 89;

    explicit TextStyle(int16_t index);
    ~TextStyle() override;

    // The fonts are cloned (a kind-4 font is the TrueType one); without a stroke font the
    // design's default "QUALITY" font is taken, and with TrueType allowed but no TrueType font
    // an "Arial" one is made. Shown implies allowed.
    bool Set(const char* name, const char* secondName, const MorvelFont* fontA,
             const MorvelFont* fontB, bool allowed, bool shown);
    // Into another text style.
    bool CopyTo(StyleObj& target) const;
    bool GetFonts(TextFontPair& pair) const;
    // Takes the other's index, names, fonts and switches; the other is left without them.
    void TakeOver(TextStyle& other);
    void DetachAll();
    void FreeFonts();

    MorvelFont* GetStrokeFont() const { return strokeFont.get(); }
    TTFont* GetTrueTypeFont() const { return trueTypeFont.get(); }
    bool IsTrueTypeAllowed() const { return trueTypeAllowed != 0; }
    bool IsTrueTypeShown() const { return trueTypeShown != 0; }
    int32_t GetHeight() const;
    void SetHeight(int32_t height);

    // "(...)"; the default style's built-in name also holds the text of string 2373.
    static bool IsBuiltInName(const char* name);
    static bool IsDefaultName(const char* name);

    // The style dialog, which only shows the style; false when it cannot be made.
    bool ShowDialog(plat::Window* parent);
    // Applies an edited copy to this style of the design; false, nothing changed, when a text
    // would leave the workspace.
    bool ModifyFrom(const TextStyle& edited);

    // The style record (0x16), the font records and the style-object records; the caller has
    // read the first.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsSameStyle(const StyleObj& other) const override;
    bool GetSameStyleKey(uint64_t* key) const override;
    bool IsInUse() const override;
    bool UpdateUsers() override;
    void ReplaceWith(StyleObj* other) override;
    virtual bool WriteTextForm(ReportWriter* writer, const AppPoint* origin);

private:
    // A new "QUALITY" stroke font of the current design; null (an internal failure) without
    // one.
    static MorvelFont* MakeDefaultStrokeFont();
    bool ReadFontRecords(FileObj* stream);

    std::unique_ptr<MorvelFont> strokeFont;
    std::unique_ptr<TTFont> trueTypeFont;
    uint8_t trueTypeAllowed = 0;
    uint8_t trueTypeShown = 0;
};

class StyleMgr;

// Adds a style on the "QUALITY" stroke font alone, its height and stroke width in mils; false
// when the font or the style cannot be made (nothing is added then).
bool AddQualityTextStyle(StyleMgr& styles, const char* name, const char* description,
                         double heightMils, double strokeMils);
