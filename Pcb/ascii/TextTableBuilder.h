// The note and drill tables of a text design file.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>
#include <vector>

class AppPoint;
class DrawObj;
template <typename T>
class TextValueList;

inline constexpr uint32_t kTextUnknownTableKind = 19095;
inline constexpr uint32_t kTextBadTableInfo = 19096;



// "(COLUMN": the rows are taken. Null with error 5310.
TextTableColumn* MakeTextTableColumn(std::string* title, int32_t width,
                                     TextValueList<std::string>* rows);
// The column list with the column appended (both taken); null with error 5310.
TextTableInfo* AppendTextTableColumn(TextTableInfo* list, TextTableColumn* column);
// An information block of two values, or of three with the drill table's columns (taken).
TextTableInfo* MakeTextTableInfo(int32_t first, int32_t second);
TextTableInfo* MakeTextDrillTableInfo(int32_t units, int32_t precision, TextTableInfo* columns);
// "(TABLE": a note, revision-note or drill table at the location; the other kinds give error
// 19095 and none. A block that does not fit the kind gives error 19096 and is ignored. A width
// of 0 (absent) keeps the table's own line width. The title, style name and block are taken.
DrawObj* MakeTextTable(int32_t kind, const AppPoint* location, int32_t width, int32_t rotation,
                       int32_t flipped, std::string* title, std::string* styleName,
                       TextTableInfo* info);
