// One sheet of a schematic: a layer of the design with its own spatial index, a name of at
// most 30 characters, an optional title sheet and the print settings kept with it (record 46).
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/Layer.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class Sheet : public Layer {
public:
    static constexpr uint8_t kRecordType = 46;
    static constexpr int32_t kMaxNameLength = 30;
    static constexpr int32_t kMaxNumber = 999;

    explicit Sheet(int32_t number = 0, bool visible = false);
    // Deletes the title sheet and the index, and with the index the objects filed in it.
    ~Sheet() override;

    std::string GetNameString() const override;
    // The stored name, terminated, without a copy.
    const char* NameText() const { return name_; }
    // Names are set with SetName(const char*) below; the base slot refuses.
    bool SetName(const char*) override { return false; }
    // Record 46 with its title sheet after it; the fields after the name may be missing.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Opens the layer (its index over the workspace) and names it; false when already open
    // or the name cannot be set.
    bool Open(const AppRect& workspace, const char* name);
    // At most 30 characters are kept; false for null.
    bool SetSheetName(const char* name);
    using MorvelObj::GetName;
    // At most size - 1 characters and a terminator; the length copied.
    int32_t GetName(char* buffer, int32_t size) const;
    bool IsOpen() const { return hasIndex; }
    bool IsVisible() const { return flag != 0; }
    void SetVisible(bool visible) { flag = visible ? 1 : 0; }
    // Only the current sheet is shown: what works on the shown layers (select all, select
    // highlighted, a pick, a highlight's drawing) leaves the other sheets alone.
    bool IsDisplayed() const override { return IsVisible(); }
    // A sheet read from a file takes its number there.
    void SetNumber(int32_t n) { number = n; }

    // The print offset moves a tiled print against the page, a distance on paper.
    AppPoint GetPrintOffset() const { return AppPoint(printOffsetX, printOffsetY); }
    void SetPrintOffset(const AppPoint& offset) {
        printOffsetX = offset.x;
        printOffsetY = offset.y;
    }

    uint8_t printOption1 = 1;
    uint8_t printOption2 = 1;
    uint8_t printOption3 = 0;
    int32_t printMode = 0;
    double printScale = 1.0;
    int32_t printOffsetX = 0;
    int32_t printOffsetY = 0;
    int32_t printX1 = 0;
    int32_t printY1 = 0;
    int32_t printX2 = 0;
    int32_t printY2 = 0;

private:
    // The fields after the name, each only while the record has bytes left.
    bool ReadOptionalFields(FileObj* stream);

    char name_[kMaxNameLength + 1] = {};
};
