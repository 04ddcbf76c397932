// The info point (kind 40, record 60): a marker at one point that carries a message, such as a
// rule violation found by the checks. Kinds 0 and 3 are numbered violations (3 a second state
// drawn as a triangle), 1 a violation of the second sort, 2 a plain note.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/drawobjects/VPointObj.h"

// The design's error browser, which the rule checks own. Until they come the default opens
// nothing and answers true, so that asking for an info point's properties is no error.
class ErrorBrowserHooks {
public:
    virtual ~ErrorBrowserHooks() = default;
    // Activates the browser (made first when it has no window) at the violation number;
    // false when it cannot be opened.
    virtual bool OpenAt(int32_t number) { return true; }
};

// Install (not owned); null goes back to the default. Answers the previous one.
ErrorBrowserHooks* SetErrorBrowserHooks(ErrorBrowserHooks* hooks);
ErrorBrowserHooks& GetErrorBrowserHooks();

class InfoPoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 60;
    static constexpr uint8_t kMarkerRecord = 16;
    // Texts are stored cut to this many characters, and written to the text form cut to
    // the second.
    static constexpr int32_t kStoredTextLimit = 31767;
    static constexpr int32_t kTextFormLimit = 2000;

    InfoPoint(const AppPoint& location, const char* text, int32_t number);
    InfoPoint(const AppPoint& location, const char* text, int32_t ruleClass, int32_t rule,
              int32_t number, int32_t kind);
    ~InfoPoint() override;

    // 0..3 are stored; any other value stores 0 and answers false.
    bool SetKind(int32_t value);
    int32_t GetInfoKind() const { return infoKind; }
    int32_t GetText(char* buffer, int32_t size) const;
    int32_t GetTextLength() const;
    const std::string& GetTextString() const { return text; }
    std::string GetDescription() const;
    // The text itself up to the maximum; else cut to maximum - 4 and, when that holds a line
    // feed, after its last line feed, followed by "...\n".
    std::string GetTruncatedText(int32_t maximum) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Kind 3 only while the display shows them.
    int8_t IsVisible() const override;
    DrawObj* Clone() const override;
    APopupMenu* GetPopupMenu() override;
    // The text design form. While the design's text-form option is clear, points of the
    // rules 56, 110 and 111 are left out (true).
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Opens the error browser at the lowest number among the selected info points (this one
    // without a selection); nothing is edited, so the answer is null.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Never on paper; not at all while hidden.
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    int32_t GetSymbolSize() const override;

    int32_t number = 0;
    int32_t ruleClass = 0;
    int32_t rule = 0;

private:
    std::string text;
    int32_t infoKind = 0;
};
