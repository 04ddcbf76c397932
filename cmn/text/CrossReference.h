// A cross reference: a text of its own kind that the display manager shows or hides as a
// group, with its own record and its own place in the text design format.
#pragma once

#include "cmn/text/MorvText.h"

class CrossReference : public MorvelText {
public:
    static constexpr uint8_t kRecordType = 103;

    CrossReference();
    // The index must not be negative.
    explicit CrossReference(int32_t styleIndex);
    ~CrossReference() override;

    // Base fields, placement and style, and a copy of the string (which must be there).
    bool CopyTo(CrossReference& target) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // 0 while cross references are not shown; -1 for the unset state.
    int8_t IsVisible() const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    MorvelText* EditTextProperties(bool several, MorvelCollection* selection,
                                   bool defaults) override;
};
