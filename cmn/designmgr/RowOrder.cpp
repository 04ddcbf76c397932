// Row order of the design manager lists.
#include "cmn/designmgr/RowOrder.h"

#include <algorithm>
#include <cstring>

#include "cmn/util/AString.h"
#include "gen/GenStr.h"

namespace {

// Orders rows of cell texts for a stable sort. SortRowRange sorts through RowCompare, which
// compares the sort column first and the key column on a tie, using one of the two text
// comparisons as the RowOrder asks. Cell supplies this shared empty text for a column that a row
// lacks, so short rows need no special case.
const std::string kEmpty;

const std::string& Cell(const DMVRow& row, int32_t column) {
    return column >= 0 && static_cast<size_t>(column) < row.size()
               ? row[static_cast<size_t>(column)]
               : kEmpty;
}

int32_t Sign(int32_t v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool EqualTexts(const std::string& a, const std::string& b) {
    if (AString::IsCaseSensitive()) {
        return a == b;
    }
    return a.size() == b.size() && StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

int32_t CompareCellTexts(const std::string& a, const std::string& b) {
    if (EqualTexts(a, b)) {
        return 0;
    }
    int32_t order = 0;
    if (AString::IsNaturalOrder()) {
        order = AString::IsCaseSensitive() ? StrCompareNumeric(a.c_str(), b.c_str())
                                           : StrCompareNumericNoCase(a.c_str(), b.c_str());
    } else {
        order = AString::IsCaseSensitive() ? std::strcmp(a.c_str(), b.c_str())
                                           : StrCompareNoCase(a.c_str(), b.c_str());
    }
    // Natural order finds a01 and a1 alike; the byte comparison then puts a01 first, because '0'
    // is below '1'.
    if (order == 0) {
        order = a.compare(b);
    }
    return Sign(order);
}

int32_t CompareCellTextsNoCase(const std::string& a, const std::string& b) {
    return Sign(StrCompareNumericNoCase(a.c_str(), b.c_str()));
}

bool RowCompare(const DMVRow& a, const DMVRow& b, const RowOrder& order) {
    const auto compare = order.equalIgnoringCase ? CompareCellTextsNoCase : CompareCellTexts;
    int32_t result = compare(Cell(a, order.sortColumn), Cell(b, order.sortColumn));
    if (result == 0 && order.sortColumn != order.keyColumn) {
        result = compare(Cell(a, order.keyColumn), Cell(b, order.keyColumn));
    }
    // Descending tests for greater instead of negating the ascending answer. Equal rows must give
    // false both ways, or the sort would have no valid order.
    return order.ascending ? result < 0 : result > 0;
}

void SortRowRange(std::vector<DMVRow>& rows, size_t first, const RowOrder& order) {
    if (first >= rows.size()) {
        return;
    }
    std::stable_sort(
        rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
        [&order](const DMVRow& a, const DMVRow& b) { return RowCompare(a, b, order); });
}
