// The diagram: a detail whose drawing its concrete class generates from design data (the
// layer stack-up diagram), with a name, a style and a line width; record 111, its text form
// and its properties prototype.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/docobjects/Detail.h"

class Diagram : public Detail {
public:
    static constexpr uint8_t kRecordType = 111;

    explicit Diagram(const char* name);
    ~Diagram() override;

    // The base has no drawing of its own.
    bool Regenerate(const DrawMetaFile* picture) override;
    bool CopyTo(Diagram& other) const;
    bool SetStyle(int32_t value);
    void SetLineWidth(int32_t width) { lineWidth = width; }

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The abstract base makes no copy of itself (an internal failure).
    DrawObj* Clone() const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    // The prototype of the selected diagrams; the concrete diagram shows it.
    DrawObj* EditProperties(bool fromSelection, MorvelCollection* selection,
                            int32_t flags) override;

    int32_t style = 1;
    std::string name;
    int32_t lineWidth = 25400;
};
