// The info point (kind 40, record 60): a marker at one point that carries a message, such as a
// rule violation found by the checks. Kinds 0 and 3 are numbered violations (3 a second state
// drawn as a triangle), 1 a violation of the second sort, 2 a plain note.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/drawobjects/VPointObj.h"

class InfoPoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 60;
    static constexpr uint8_t kMarkerRecord = 16;
    // Texts are stored cut to this many characters.
    static constexpr int32_t kStoredTextLimit = 31767;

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
