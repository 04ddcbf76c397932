// What the rules check managers of both viewers share: the program's table of check types
// (category, severity and default severity by type id) and a design's set of the marker
// numbers in use, bounded so that a number from a file cannot make the set huge.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class LayerMgr;

class RulesCheckCore {
public:
    // Marker numbers above this are not tracked.
    static constexpr int32_t kMaxErrorNumber = 1 << 20;

    struct CheckType {
        int32_t category = 0;
        int32_t severity = 0;
        int32_t defaultSeverity = 0;
    };
    // Ordered by type id.
    using CheckTypeTable = std::map<int32_t, CheckType>;

    // Makes the entry when missing; a second registration of an id replaces the values.
    static void RegisterCheckType(int32_t category, int32_t id, int32_t defaultSeverity,
                                  int32_t severity);
    // Null for an id never registered.
    static const CheckType* FindCheckType(int32_t id);
    // False, nothing changed, for an id never registered.
    static bool SetCheckTypeSeverity(int32_t id, int32_t severity);
    static const CheckTypeTable& GetCheckTypes();
    // The table is one per program run; the end of the run (and a test) empties it.
    static void ClearCheckTypes();

    static bool IsTrackedNumber(int32_t number) { return number >= 1 && number <= kMaxErrorNumber; }

    // Gives the set its first bit when it has no storage yet.
    void EnsureMarkerNumbers();
    bool HasMarkerNumbers() const { return allocated_; }
    int32_t GetMarkerNumberCount() const { return static_cast<int32_t>(used_.size()); }
    // The set holds numbers 1 to the count (at most kMaxErrorNumber), none of them used.
    void ResetMarkerNumbers(int32_t count);
    // Moves the number up to the lowest number at or above it (and at least 1) that is not in
    // use, growing the set to hold it; the number is not marked.
    void FindFreeMarkerNumber(int32_t& number);
    // False, nothing marked, for a number outside 1 to the set's size.
    bool SetMarkerNumberUsed(int32_t number);
    bool IsMarkerNumberUsed(int32_t number) const;

    // The set made anew from the numbers of the info points on every layer (a schematic's
    // sheets); numbers below 1 or above the bound are left out. The count of layers without
    // a spatial index, which are passed over.
    int32_t RebuildMarkerNumbers(const LayerMgr& layers);

private:
    void GrowMarkerNumbers(int32_t count);

    std::vector<bool> used_;
    bool allocated_ = false;
};
