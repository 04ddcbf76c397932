// The base of a design's layers: a numbered design object that owns the spatial index of the
// objects drawn on it and, when the design places one there, a title sheet.
#pragma once

#include <cstdint>

#include "cmn/database/MorvelObj.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Locator;
class TitleSheet;

class Layer : public MorvelObj {
public:
    static constexpr int32_t kKind = 33;

    Layer(int32_t number, uint8_t flag);
    // Deletes the index (and with it every object on the layer) and the title sheet.
    ~Layer() override;

    // The base layer has no record of its own.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    virtual bool IsNonSignal() const { return true; }
    // Shown in the views; only displayed layers count for a fit. The board layer keeps a flag.
    virtual bool IsDisplayed() const { return true; }

    // Made once, as soon as the design's workspace is known.
    bool CreateIndex(const AppRect& workspace);

    int32_t GetNumber() const { return number; }
    uint8_t GetFlag() const { return flag; }
    int32_t GetValue() const { return value; }
    void SetValue(int32_t v) { value = v; }
    bool HasIndex() const { return hasIndex; }
    Locator* GetLocator() const { return index; }
    // The layer owns the title sheet (which is no drawing object: it is drawn before the
    // layer's objects and stored with the layer); setting another deletes the old one.
    TitleSheet* GetTitleSheet() const { return titleSheet; }
    void SetTitleSheet(TitleSheet* sheet);

protected:
    bool hasIndex = false;
    int32_t number;
    uint8_t flag;
    TitleSheet* titleSheet = nullptr;
    int32_t value = 0;
    Locator* index = nullptr;
};
