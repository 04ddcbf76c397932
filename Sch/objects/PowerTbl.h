// The power table (kind 58, record 108): a table on a sheet that lists, for the components of
// the design (all, or those of one designator prefix), which of their pins join which power net;
// hidden power pins, which no symbol draws, are seen here. Its rows are rebuilt from the nets at
// every recompute; only its two settings and the filter are its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cmn/docobjects/DrawTable.h"

class Net;

class PowerTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 108;
    static constexpr uint8_t kMixed = 255;
    // The three heading rows: designator, original name, pattern.
    static constexpr uint32_t kHeadings[3] = {3123, 3124, 3125};

    // Hidden power pins only (1) or every power pin and every drawn pin of a power net (0);
    // every component (1) or those of the filter's designator prefix (0).
    PowerTbl(uint8_t hiddenOnly, uint8_t allComponents, const char* filter);

    void SetFilterText(const char* text);
    // A net with a placeholder node, or a drawn pin of pin type power (of part 0 when only
    // hidden power pins count).
    static bool IsPowerNet(Net& net, bool hiddenOnly);

    bool Fill() override;
    // An empty design shows the heading rows.
    bool LaysOutHeadingsAlone() const override { return true; }
    bool HasCellHandler() const override { return false; }
    DrawObj* Clone() const override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;

    uint8_t hiddenOnly;
    uint8_t allComponents;
    std::string filter;

private:
    // Names looked up by their characters, without a string made for each look-up.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

    // Appended to the entry's cell of the row: after a comma, on a new line when the last line
    // would pass the width of the row's name (at least 20).
    void AppendPin(int32_t row, int32_t entry, std::string_view pin);
    // The component's place (by exact name) among those listed, in the order met; -1 when
    // not listed.
    int32_t ListedIndex(std::string_view component) const;

    NameIndex components_;
};
