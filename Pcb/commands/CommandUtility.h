// Small routines of board commands: the rows of the discrete placement dialog's list with
// their column order and sort, and the closing of outline lines into one polygon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AppPoly;
class Line;

class PlacementListRow {
public:
    PlacementListRow() = default;
    PlacementListRow(std::string first, std::string second, int32_t n1, int32_t n2)
        : text1(std::move(first)), text2(std::move(second)), number1(n1), number2(n2) {}

    std::string Number1Text() const { return std::to_string(number1); }
    std::string Number2Text() const { return std::to_string(number2); }
    // Both texts equal ignoring case; the numbers are not compared.
    bool operator==(const PlacementListRow& other) const;
    bool operator!=(const PlacementListRow& other) const { return !(*this == other); }

    std::string text1;
    std::string text2;
    int32_t number1 = 0;
    int32_t number2 = 0;
};

// The list's columns: 0 text1, 1 text2, 2 number2, 3 number1.
// Whether left sorts before right by the column; descending reverses the first key only.
bool CompareRows(const PlacementListRow& left, const PlacementListRow& right, int32_t column,
                 bool descending);
// Columns 0 to 3; another column is an internal error and leaves the rows.
void SortRows(std::vector<PlacementListRow>& rows, bool descending, int32_t column);

// Chains the lines end to end from the first into a closed ring of vertices appended to the
// polygon; the lines used are deleted and taken out of the vector. False when a chain breaks
// (the lines not used stay) or does not close within the tolerance.
bool ChainLinesToPolygon(std::vector<Line*>& lines, int32_t tolerance, AppPoly& polygon);
