// The order of the design manager lists' rows: texts in natural order (digit runs by value),
// ties on the sort column broken by the key column in the same direction. Two orders: the
// board's follows the case setting and tells texts that sort alike apart bytewise; the
// schematic's ignores case and lets rows equal ignoring case stay where they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using DMVRow = std::vector<std::string>;

// Three-way order of two cell texts under the string switches (case sensitivity, natural
// order). Texts equal under those rules answer 0; texts that differ but sort alike (a01 and
// a1) are told apart bytewise, so that the order stays strict.
int32_t CompareCellTexts(const std::string& a, const std::string& b);

// Three-way order of two cell texts ignoring case, in natural order, whatever the string
// switches say. Texts equal ignoring case, or alike by value (a01 and a1), answer 0.
int32_t CompareCellTextsNoCase(const std::string& a, const std::string& b);

struct RowOrder {
    bool ascending = true;
    int32_t keyColumn = 0;
    int32_t sortColumn = 0;
    // Cells equal ignoring case are equal: rows equal in both columns keep their order under
    // the stable sort, in both directions.
    bool equalIgnoringCase = false;
};

// True when row a comes before row b. Strict: a row never comes before itself, so the sort
// stays defined. A column past a row's end reads as an empty text.
bool RowCompare(const DMVRow& a, const DMVRow& b, const RowOrder& order);

// Sorts rows [first, end) in that order; rows equal in both columns keep their order.
void SortRowRange(std::vector<DMVRow>& rows, size_t first, const RowOrder& order);
