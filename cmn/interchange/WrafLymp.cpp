// The layer map's lookups, the layer map of a schematic import, and the pad stack of an older
// database.
#include "cmn/interchange/WrafLymp.h"

#include <algorithm>
#include <cstring>

#include "cmn/interchange/WrafObj4.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The length is measured in the buffer after the copy, so a name that was cut reports the
// characters the caller holds, not the name's full length. A copy that answers null is asserted
// and counts as length 0.
int32_t CopyName(const std::string& name, char* buffer, int32_t size) {
    if (StrCopyBounded(buffer, name.c_str(), size) == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

}  // namespace

// The rows are cut while they are still the caller's copy and moved in last, so no row kept by
// this path has a name over 8 characters or a board layer name over 30.
void WrafLayerMap::SetRows(std::vector<WrafLayerMapRow> rows) {
    for (WrafLayerMapRow& row : rows) {
        if (row.name.size() > WrafLayerMapRow::kMaxName) {
            row.name.resize(WrafLayerMapRow::kMaxName);
        }
        if (row.boardLayerName.size() > WrafLayerMapRow::kMaxBoardLayerName) {
            row.boardLayerName.resize(WrafLayerMapRow::kMaxBoardLayerName);
        }
    }
    rows_ = std::move(rows);
    // The remembered numbers were found in the old rows; kept, they would go on answering for rows
    // that are gone.
    idOfName_.clear();
    cursor_ = 0;
    ready_ = true;
}

int32_t WrafLayerMap::IdOfName(const char* name) const {
    ZASSERT(ready_);
    if (name == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // The entry starts at 0 and keeps it when no row matches, so misses are remembered as well.
    // The key is the exact spelling: "Top" and "TOP" make two entries with the same number.
    const auto [known, isNew] = idOfName_.try_emplace(name, 0);
    if (isNew) {
        for (const WrafLayerMapRow& row : rows_) {
            if (StrCompareNoCase(row.name.c_str(), name) == 0) {
                known->second = row.number;
                break;
            }
        }
    }
    return known->second;
}

// The pointer leads into the rows themselves and must not be kept across SetRows, which replaces
// them.
const WrafLayerMapRow* WrafLayerMap::RowOfNumber(int32_t number) const {
    ZASSERT(ready_);
    for (const WrafLayerMapRow& row : rows_) {
        if (row.number == number) {
            return &row;
        }
    }
    return nullptr;
}

bool WrafLayerMap::NameOfId(char* buffer, int32_t size, int32_t number) const {
    if (buffer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const WrafLayerMapRow* row = RowOfNumber(number);
    if (row == nullptr) {
        return false;
    }
    // The answer tells only whether a row was found; the copied length is not passed on. Without a
    // row the buffer stays as it was.
    CopyName(row->name, buffer, size);
    return true;
}

int32_t WrafLayerMap::TargetOfId(int32_t number) const {
    const WrafLayerMapRow* row = RowOfNumber(number);
    return row != nullptr ? row->target : 0;
}

int32_t WrafLayerMap::NameAtCursor(char* buffer, int32_t size) const {
    // With no rows even the starting cursor 0 is out of range, so this test covers the empty map
    // as well as the end of the walk. The buffer is not written then.
    if (cursor_ < 0 || static_cast<size_t>(cursor_) >= rows_.size()) {
        return 0;
    }
    return CopyName(rows_[static_cast<size_t>(cursor_)].name, buffer, size);
}

int32_t WrafLayerMap::FirstName(char* buffer, int32_t size) {
    cursor_ = 0;
    return NameAtCursor(buffer, size);
}

int32_t WrafLayerMap::NextName(char* buffer, int32_t size) {
    // The cursor stops one past the last row: with 3 rows it goes 0, 1, 2, 3 and stays at 3, so
    // further calls keep answering 0. FirstName has to come first, or the walk starts at the
    // second row.
    if (static_cast<size_t>(cursor_) < rows_.size()) {
        ++cursor_;
    }
    return NameAtCursor(buffer, size);
}

// --- the pad stack of an older database ---

int32_t Wraf_Pad::BuildFromOldDatabase(int32_t padIndex) {
    // Cleared first, so that a return of 0 without names means "nothing to keep here", which the
    // pad stack reads from firstName. 2 means that a name could not be read.
    firstName.reset();
    secondName.reset();
    const MdPadEntry* table = md_pad_table();
    if (table == nullptr || padIndex < 0 || padIndex >= md_pad_table_size()) {
        return 0;
    }
    const MdPadEntry& entry = table[padIndex];
    auto real = [](int32_t row) { return row != 0 && row != -1; };
    // The converted name of the definition of the pad's instance row.
    auto nameOf = [](int32_t row, std::string& name) {
        MdInstanceRow* instance = nullptr;
        if (md_instance(row, instance) != kMdOk || md_instance_definition_name(instance, name) != kMdOk) {
            return false;
        }
        WrafConvertText(name, WrafTextKind::Plain);
        return true;
    };
    std::string first;
    // These indexes take their one name from f1 alone; secondName stays unset, so the pad stack
    // builds a single definition for them.
    if (padIndex == 0 || (padIndex >= 51 && padIndex <= 99)) {
        if (!real(entry.f1)) {
            return 0;
        }
        if (!nameOf(entry.f1, first)) {
            return 2;
        }
        index = padIndex;
        firstName = first;
        return 0;
    }
    // A negative f4 makes f1 serve for both names. With f1 = 12 and f2 = 30, an f4 of -1 gives row
    // 12 twice, while an f4 of 0 gives rows 12 and 30.
    const int32_t second = entry.f4 < 0 ? entry.f1 : entry.f2;
    if (!real(entry.f1) || !real(second)) {
        return 0;
    }
    if (!nameOf(entry.f1, first)) {
        return 2;
    }
    index = padIndex;
    firstName = first;
    // Starting from the first name saves a second lookup when both rows are the same.
    std::string other = first;
    if (second != entry.f1 && !nameOf(second, other)) {
        return 2;
    }
    secondName = other;
    return 0;
}

int32_t Wraf_PAD_STACK::BuildFromOldDatabase() {
    pads.clear();
    definitions.clear();
    // One list serves the whole walk: every definition build gets the same one, across pads and
    // variants.
    std::vector<std::string> names;
    names.reserve(1000);
    // Bounded by the table as well as by the highest pad. An empty table gives at most -1, and the
    // loop does not run.
    const int32_t last = std::min(md_highest_pad(), md_pad_table_size() - 1);
    for (int32_t i = 0; i <= last; ++i) {
        auto pad = std::make_unique<Wraf_Pad>();
        pad->layer = WrafState().layer;
        if (pad->BuildFromOldDatabase(i) != 0) {
            return 2;
        }
        // Worked out before the pad is moved into the list, because `pad` is null after the move.
        const bool twoNames = pad->secondName && pad->firstName && *pad->secondName != *pad->firstName;
        if (pad->firstName) {
            pads.emplace_back(std::move(pad));
        }
        // Variant 1 is built only when the two names differ. Variant 0 is tried even for a pad
        // without a name; a definition that comes out nameless is dropped below.
        for (int32_t variant = 0; variant < (twoNames ? 2 : 1); ++variant) {
            auto definition = std::make_unique<Wraf_PAD_DEF>();
            definition->layer = WrafState().layer;
            if (definition->BuildFromOldDatabase(names, i, variant) != 0) {
                return 2;
            }
            if (!definition->name.empty()) {
                definitions.emplace_back(std::move(definition));
            }
        }
    }
    return 0;
}

// --- the layer map of a schematic import ---

void WrafLymp::Build(const std::vector<std::string>& layerTable) {
    std::vector<WrafLayerMapRow> rows;
    rows.reserve(static_cast<size_t>(kLastPredefined - kFirstPredefined + 1) + layerTable.size());
    auto named = [&rows](const std::string& name) {
        return std::any_of(rows.begin(), rows.end(), [&](const WrafLayerMapRow& row) {
            return StrCompareNoCase(row.name.c_str(), name.c_str()) == 0;
        });
    };
    // The predefined layers go in first, so a table layer with the same name gives way to them.
    for (int32_t id = kFirstPredefined; id <= kLastPredefined; ++id) {
        WrafLayerMapRow row;
        row.name = LoadResString(static_cast<uint32_t>(id)).substr(0, WrafLayerMapRow::kMaxName);
        row.number = id;
        rows.push_back(std::move(row));
    }
    for (size_t i = 0; i < layerTable.size(); ++i) {
        // Cut before the comparison, so two table names that differ only from the ninth character
        // on count as one, and the first wins.
        const std::string name = layerTable[i].substr(0, WrafLayerMapRow::kMaxName);
        if (named(name)) {
            continue;
        }
        WrafLayerMapRow row;
        row.name = name;
        // The index in the table, not the row. If the table is A, A, B and none is predefined, B
        // becomes row 19 (after 18 predefined rows and A) but keeps number 2.
        row.number = static_cast<int32_t>(i);
        rows.push_back(std::move(row));
    }
    // Sized while `rows` still holds its elements; after the move below its size could not be
    // relied on.
    used.assign(rows.size(), 0);
    selectedLayer = 0;
    SetRows(std::move(rows));
}

bool WrafLymp::IsUsedByDefault(int32_t number) {
    return number >= kFirstPredefined && number <= kLastPredefined && number != 11494 &&
           number != 11495;
}

void WrafLymp::ApplyDefaultUse() {
    const std::vector<WrafLayerMapRow>& rows = Rows();
    // Earlier choices are overwritten, and the flags follow the rows as they now stand, so Build
    // must come first.
    used.assign(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        used[i] = IsUsedByDefault(rows[i].number) ? 1 : 0;
    }
    selectedLayer = kDefaultSelected;
}

// The answer also indexes `used`, which runs parallel to the rows.
int32_t WrafLymp::RowOfName(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    const std::vector<WrafLayerMapRow>& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (StrCompareNoCase(rows[i].name.c_str(), name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool WrafLymp::NameOfNumber(char* buffer, int32_t size, int32_t number) const {
    // The ready test comes first, so asking before the map is built answers false instead of
    // reaching the lookup's assertion.
    return IsReady() && NameOfId(buffer, size, number);
}

int32_t WrafLymp::NumberOfName(const char* name) const {
    return IsReady() ? IdOfName(name) : 0;
}

bool WrafLymp::IsUsed(int32_t number) const {
    if (!IsReady()) {
        return false;
    }
    const std::vector<WrafLayerMapRow>& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].number == number) {
            // The first layer of that name decides, as the dialog and the saved choices do.
            const int32_t row = RowOfName(rows[i].name.c_str());
            // `used` is public and sized apart from the rows, hence the bounds test below: a row
            // without a flag counts as not used.
            const size_t at = row >= 0 ? static_cast<size_t>(row) : i;
            return at < used.size() && used[at] > 0;
        }
    }
    return false;
}
