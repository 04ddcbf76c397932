// Placement list rows and the outline chain.
#include "Pcb/commands/CommandUtility.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The key orders of the columns: A text1, B text2, C number1, D number2.
constexpr int32_t kKeyOrder[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {3, 0, 1, 2}, {2, 0, 1, 3}};

// The numbers come back as decimal text, so that CompareRows can put all four keys through the
// same string comparison.
std::string Key(const PlacementListRow& row, int32_t key) {
    switch (key) {
        case 0:
            return row.text1;
        case 1:
            return row.text2;
        case 2:
            return row.Number1Text();
        default:
            return row.Number2Text();
    }
}

// Tests each axis by itself, so the reach is a square: with tolerance 5, (0, 0) and (5, 5) touch.
// The 64-bit difference keeps coordinates far apart from overflowing.
bool Within(const AppPoint& a, const AppPoint& b, int32_t tolerance) {
    return std::llabs(int64_t{a.x} - b.x) <= tolerance &&
           std::llabs(int64_t{a.y} - b.y) <= tolerance;
}

}  // namespace

bool PlacementListRow::operator==(const PlacementListRow& other) const {
    return StrCompareNoCase(text1.c_str(), other.text1.c_str()) == 0 &&
           StrCompareNoCase(text2.c_str(), other.text2.c_str()) == 0;
}

bool CompareRows(const PlacementListRow& left, const PlacementListRow& right, int32_t column,
                 bool descending) {
    if (column < 0 || column > 3) {
        ZASSERT_FAILED();
        return false;
    }
    // The first key that differs decides. For column 2 the order is number2, text1, text2,
    // number1, so rows with the same number2 are ordered by text1, ascending even when the column
    // itself descends.
    for (int32_t i = 0; i < 4; ++i) {
        std::string a = Key(left, kKeyOrder[column][i]);
        std::string b = Key(right, kKeyOrder[column][i]);
        if (i == 0 && descending) {
            std::swap(a, b);
        }
        const int32_t order = StrCompareNumeric(a.c_str(), b.c_str());
        if (order != 0) {
            return order < 0;
        }
    }
    // Rows equal in all four keys sort before each other in neither direction, as std::sort
    // requires of its comparison.
    return false;
}

void SortRows(std::vector<PlacementListRow>& rows, bool descending, int32_t column) {
    if (column < 0 || column > 3) {
        ZASSERT_FAILED();
        return;
    }
    std::sort(rows.begin(), rows.end(),
              [column, descending](const PlacementListRow& a, const PlacementListRow& b) {
                  return CompareRows(a, b, column, descending);
              });
}

bool ChainLinesToPolygon(std::vector<Line*>& lines, int32_t tolerance, AppPoly& polygon) {
    if (lines.empty()) {
        return true;
    }
    Line* first = lines.front();
    lines.erase(lines.begin());
    // The start is kept for the closing test and not stored as a vertex, since the last line of a
    // closed ring comes back to it. A square drawn from (0, 0) through (10, 0), (10, 10) and (0,
    // 10) gives (10, 0), (10, 10), (0, 10), (0, 0).
    const AppPoint start = first->StartPoint();
    AppPoint end = first->EndPoint();
    delete first;
    std::vector<AppPoint> vertices{end};
    while (!lines.empty()) {
        auto touching = std::find_if(lines.begin(), lines.end(), [&](const Line* line) {
            return Within(line->StartPoint(), end, tolerance) ||
                   Within(line->EndPoint(), end, tolerance);
        });
        if (touching == lines.end()) {
            return false;
        }
        Line* line = *touching;
        lines.erase(touching);
        // A line may be drawn in either direction: the chain goes on from the end that does not
        // touch. When both ends touch, the start counts as the touching one.
        end = Within(line->StartPoint(), end, tolerance) ? line->EndPoint() : line->StartPoint();
        delete line;
        vertices.push_back(end);
    }
    if (!Within(end, start, tolerance)) {
        return false;
    }
    // The polygon is left alone until the ring is known to close; only a failing Append can leave
    // it partly filled.
    for (const AppPoint& p : vertices) {
        if (!polygon.Append(p)) {
            return false;
        }
    }
    return true;
}
