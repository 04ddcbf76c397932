// The layer map of an import: rows that pair an older design's layer names and numbers with
// the board layers chosen for them. The board import fills the rows and marks the map ready;
// the readers and converters look layers up by name and by number.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct WrafLayerMapRow {
    static constexpr size_t kMaxName = 8;
    static constexpr size_t kMaxBoardLayerName = 30;

    std::string name;  // the older layer's name, at most 8 characters
    int32_t number = 0;
    std::string boardLayerName;
    int32_t target = 0;  // the board layer or layer kind chosen
};

class WrafLayerMap {
public:
    // Names are cut to their fields; the map is ready afterwards.
    void SetRows(std::vector<WrafLayerMapRow> rows);
    const std::vector<WrafLayerMapRow>& Rows() const { return rows_; }
    bool IsReady() const { return ready_; }

    // The number of the first row of that name, without regard to case; 0 when none.
    int32_t IdOfName(const char* name) const;
    // The name of the first row of that number, cut to size - 1; false when none.
    bool NameOfId(char* buffer, int32_t size, int32_t number) const;
    // The target of the first row of that number; 0 when none.
    int32_t TargetOfId(int32_t number) const;
    // The walk over the row names: each copies the name (cut to size - 1) and answers its
    // length, 0 past the last row.
    int32_t FirstName(char* buffer, int32_t size);
    int32_t NextName(char* buffer, int32_t size);

protected:
    // The board import edits the rows it filled (names and targets) in place.
    std::vector<WrafLayerMapRow>& MutableRows() {
        idOfName_.clear();
        return rows_;
    }

private:
    const WrafLayerMapRow* RowOfNumber(int32_t number) const;
    int32_t NameAtCursor(char* buffer, int32_t size) const;

    bool ready_ = false;
    int32_t cursor_ = 0;
    std::vector<WrafLayerMapRow> rows_;
    // The number IdOfName found for each name asked, so that the rows are searched once per
    // name however many records ask; forgotten whenever the rows are set or edited.
    mutable std::unordered_map<std::string, int32_t> idOfName_;
};

// The layer map of a schematic import: the predefined layers (ids 11491 to 11508) and the
// database's own, each with a used flag, and the layer that carries symbol graphics. The
// converters read it as any layer map, by name and number.
class WrafLymp : public WrafLayerMap {
public:
    static constexpr int32_t kFirstPredefined = 11491;
    static constexpr int32_t kLastPredefined = 11508;
    static constexpr int32_t kDefaultSelected = 11493;

    // The predefined layers, then each layer of the table whose name none has yet (its index
    // in the table as its id); every layer ignored until the default use is applied.
    void Build(const std::vector<std::string>& layerTable);
    // Every predefined layer but 11494 and 11495 used, the database's own ignored; the
    // symbol graphics on 11493.
    void ApplyDefaultUse();
    static bool IsUsedByDefault(int32_t number);
    // The row of the first layer of the name, without regard to case; -1 when none.
    int32_t RowOfName(const char* name) const;
    bool NameOfNumber(char* buffer, int32_t size, int32_t number) const;
    int32_t NumberOfName(const char* name) const;
    // Whether the flag of the first layer of the id's name is above 0; false for an unknown id.
    bool IsUsed(int32_t number) const;

    std::vector<int32_t> used;  // by row
    int32_t selectedLayer = 0;
};
