// The layer map's lookups.
#include "cmn/interchange/WrafLymp.h"

#include <algorithm>
#include <cstring>

#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

int32_t CopyName(const std::string& name, char* buffer, int32_t size) {
    if (StrCopyBounded(buffer, name.c_str(), size) == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

}  // namespace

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
    cursor_ = 0;
    ready_ = true;
}

int32_t WrafLayerMap::IdOfName(const char* name) const {
    ZASSERT(ready_);
    if (name == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    for (const WrafLayerMapRow& row : rows_) {
        if (StrCompareNoCase(row.name.c_str(), name) == 0) {
            return row.number;
        }
    }
    return 0;
}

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
    CopyName(row->name, buffer, size);
    return true;
}

int32_t WrafLayerMap::TargetOfId(int32_t number) const {
    const WrafLayerMapRow* row = RowOfNumber(number);
    return row != nullptr ? row->target : 0;
}

int32_t WrafLayerMap::NameAtCursor(char* buffer, int32_t size) const {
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
    if (static_cast<size_t>(cursor_) < rows_.size()) {
        ++cursor_;
    }
    return NameAtCursor(buffer, size);
}
