// A named rule for showing drill symbols on a documentation layer: the symbol size and colour,
// which holes (by plating, by object and by layer span) get a symbol, and its record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/Dc.h"

class FileObj;
class PadVia;

class DrillSymbolDisplayConfig {
public:
    static constexpr uint8_t kRecordType = 0xA4;
    static constexpr int32_t kMaxName = 20;
    static constexpr int32_t kDefaultSize = 203200;
    // Plating filter.
    static constexpr int32_t kPlatedOnly = 0;
    static constexpr int32_t kNonPlatedOnly = 1;
    static constexpr int32_t kBothPlatings = 2;
    // Object filter.
    static constexpr int32_t kPadsOnly = 0;
    static constexpr int32_t kViasOnly = 1;
    static constexpr int32_t kBothObjects = 2;
    static constexpr int16_t kNoLayer = -1;

    // The colour is the display manager's highlight colour.
    DrillSymbolDisplayConfig();
    // The name must be valid (an internal error otherwise, and it is kept all the same).
    explicit DrillSymbolDisplayConfig(const char* name);
    DrillSymbolDisplayConfig(const DrillSymbolDisplayConfig& other) = default;
    DrillSymbolDisplayConfig& operator=(const DrillSymbolDisplayConfig& other) = default;
    virtual ~DrillSymbolDisplayConfig() = default;

    // 1 to 20 characters.
    static bool IsValidName(const char* name);
    // A valid name and size; a span (both layers above 0) of two layers of the board that are
    // not documentation layers and run downwards between the top and the bottom layer.
    bool IsValid() const;
    // Whether a pad or via with a hole gets a symbol under this rule.
    bool Matches(const PadVia& object) const;

    // Record 0xA4 is the current record, none of it read.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;

    const std::string& GetName() const { return name_; }
    void SetName(const char* name) { name_ = name != nullptr ? name : ""; }
    int32_t GetSize() const { return size_; }
    // A size of 0 or less is an internal error and is not taken.
    void SetSize(int32_t size);
    int32_t GetPlatingFilter() const { return plating_; }
    void SetPlatingFilter(int32_t filter) { plating_ = filter; }
    plat::Colour GetColour() const { return colour_; }
    void SetColour(plat::Colour colour) { colour_ = colour; }
    int32_t GetObjectFilter() const { return objects_; }
    void SetObjectFilter(int32_t filter) { objects_ = filter; }
    int16_t GetStartLayer() const { return startLayer_; }
    int16_t GetEndLayer() const { return endLayer_; }
    void SetSpan(int16_t start, int16_t end) {
        startLayer_ = start;
        endLayer_ = end;
    }
    bool HasSpan() const { return startLayer_ > 0 || endLayer_ > 0; }

    // Every field equal.
    bool operator==(const DrillSymbolDisplayConfig& other) const = default;

private:
    std::string name_;
    int32_t size_ = kDefaultSize;
    int32_t plating_ = kBothPlatings;
    plat::Colour colour_ = 0;
    int32_t objects_ = kBothObjects;
    int16_t startLayer_ = kNoLayer;
    int16_t endLayer_ = kNoLayer;
};

// The filter of a pair of "included" flags: both or neither give both, else the one set.
int32_t FilterFromFlags(bool first, bool second);
