// The layer map of an older database import on the board: each database layer's row with the
// board layer that receives its objects (name, number, type, routing direction), the rows the
// database marks as signal layers, the default mapping by the rows' keyword numbers, and the
// import options the mapping dialog edits (hole defaults, pours, apertures, tool table, cross-
// reference file).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/interchange/WrafLymp.h"

class PcbLayer;
class Wraf_Lyrphid;
class Wraf_Lyrstr;
class Wraf_PAD_STACK;

// The board fields of a row that the interchange row does not carry.
struct PcbLayerMapRowInfo {
    int32_t type = 2;       // 0 signal, 1 plane, 2 non-signal
    int32_t direction = 0;  // 0, 1 or 2
    bool signal = false;    // the database lists the layer as a signal layer
};

// Drill diameters in database units by pad-stack number 0 to 999, from a tool table.
using DrillTable = std::array<int32_t, 1000>;

class PcbWrafLayerMap : public WrafLayerMap {
public:
    static constexpr int32_t kPadHoleDefault = 50800;  // 20 mil
    static constexpr int32_t kViaHoleDefault = 25400;  // 10 mil
    // The keyword numbers of the database's layer names.
    static constexpr int32_t kFirstLayerKeyword = 11491;
    static constexpr int32_t kLastLayerKeyword = 11557;
    static constexpr int32_t kInnerPrefix = 11531;
    static constexpr uint32_t kUnmappedText = 11566;
    static constexpr int32_t kFirstUserLayer = 12;
    static constexpr int32_t kLastUserLayer = 999;

    // Rows from the names (with the signal flags of the pairs) and the default mapping; the
    // cross-reference name is the path with the extension ".FIL". False without names or
    // without the current board's layers.
    bool InitFromLayers(const Wraf_Lyrstr* names, const Wraf_Lyrphid* pairs, const char* path);
    void ApplyDefaults();
    void ApplyDefault(size_t row);

    // The interchange readers' lookups under their board names.
    int32_t NumberOfName(const char* name) const { return IdOfName(name); }
    int32_t BoardLayerOf(int32_t number) const { return TargetOfId(number); }
    bool NameOfNumber(int32_t number, char* buffer, int32_t size) const {
        return NameOfId(buffer, size, number);
    }

    // The mapping dialog of the template over this map; true for OK.
    bool RunDialog(uint32_t templateId);

    // --- rows ---
    size_t RowCount() const { return Rows().size(); }
    const WrafLayerMapRow& Row(size_t i) const { return Rows()[i]; }
    const PcbLayerMapRowInfo& Info(size_t i) const { return info_[i]; }
    // The row by old layer name, without regard to case; -1 when none.
    int32_t RowOfName(const std::string& name) const;
    bool IsMapped(size_t i) const { return Row(i).target != 0; }
    // The unmapped text as board name, no board layer; the type and direction are left.
    void Unmap(size_t i);
    // Unmapped with the type of a free row: signal when the database marks it, else
    // non-signal, direction 0.
    void UnmapAsFree(size_t i);
    // The row takes the board layer's name, number, type and direction.
    void MapTo(size_t i, const PcbLayer& layer);
    // The row's own fields set directly (from settings).
    void SetRow(size_t i, const std::string& boardName, int32_t number, int32_t type,
                int32_t direction);
    // The old layer numbers of the rows whose names begin with "BAR", ascending.
    std::vector<int32_t> BarrierNumbers() const;

    // The old layer number of a name: its keyword number, else the position counted from 1.
    static int32_t KeywordNumberOf(const std::string& name, int32_t position);
    static std::string UnmappedText();
    // The name is the inner-layer prefix (keyword 11531) followed by a decimal number n.
    static bool InnerLayerNumber(const std::string& name, int32_t& n);

    bool valid = false;
    int32_t padHole = kPadHoleDefault;
    int32_t viaHole = kViaHoleDefault;
    bool pourOption = true;
    bool apertureOption = false;
    std::string crossReferenceName;
    std::unique_ptr<DrillTable> drillTable;
    Wraf_PAD_STACK* padStack = nullptr;

    // A user layer of the current board with the name and type at the first free number from
    // 12 to `last`; null when none is free or the board refuses it.
    static PcbLayer* CreateLayer(const std::string& name, int32_t type, int32_t last);
    // The current board's user layer (number above 11) of the name goes.
    static void RemoveUserLayerNamed(const std::string& name);

private:
    std::vector<PcbLayerMapRowInfo> info_;
};
