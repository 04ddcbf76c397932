// The note and drill tables of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiTable"
#include "Pcb/ascii/TextTableBuilder.h"

#include <memory>
#include <new>
#include <utility>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "Pcb/drill/DrillSymTbl.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/GenMath.h"

namespace {

// Applies the block to a note table: number direction and wrap width.
void ApplyNoteInfo(NoteDrawTbl& table, const TextTableInfo& info) {
    table.ascending = static_cast<uint8_t>(info.first);
    table.wrapWidth = info.second;
}

// Moves the titles and row texts out of the block instead of copying them, hence the non-const
// reference. The block's columns must not be read again afterwards.
void ApplyDrillInfo(DrillSymTbl& table, TextTableInfo& info) {
    table.unit = info.first;
    table.precision = info.second;
    std::vector<DrillSymTbl::UserColumn> columns;
    columns.reserve(info.columns.size());
    for (TextTableColumn& column : info.columns) {
        columns.push_back({std::move(column.title), std::move(column.rows), column.width});
    }
    // The block brings only columns of the user's own, so the list of hole lines is passed empty.
    std::vector<DrillSymTbl::HoleLine> none;
    table.SetContents(none, columns);
}

}  // namespace

// Both arguments are owned from the first lines on, so the failing path frees them too. A null
// title or null row list leaves that part of the column at its default.
TextTableColumn* MakeTextTableColumn(std::string* title, int32_t width,
                                     TextValueList<std::string>* rows) {
    const std::unique_ptr<std::string> ownedTitle(title);
    const std::unique_ptr<TextValueList<std::string>> ownedRows(rows);
    try {
        auto column = std::make_unique<TextTableColumn>();
        if (ownedTitle != nullptr) {
            column->title = *ownedTitle;
        }
        column->width = width;
        if (ownedRows != nullptr) {
            column->rows.reserve(ownedRows->Size());
            // PopFirst hands over one string at a time and null once the list is empty, which ends
            // the loop. The rows keep their order.
            while (std::unique_ptr<std::string> row = ownedRows->PopFirst()) {
                column->rows.push_back(std::move(*row));
            }
        }
        return column.release();
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return nullptr;
    }
}

// Builds the list call by call: columns A, B and C come as (null, A), (list, B), (list, C), each
// call passing on the result of the one before. A null column leaves the list unchanged. When
// memory runs out, the list gathered so far is freed with the new column.
TextTableInfo* AppendTextTableColumn(TextTableInfo* list, TextTableColumn* column) {
    std::unique_ptr<TextTableInfo> owned(list);
    const std::unique_ptr<TextTableColumn> ownedColumn(column);
    try {
        if (owned == nullptr) {
            owned = std::make_unique<TextTableInfo>();
        }
        if (ownedColumn != nullptr) {
            owned->columns.push_back(std::move(*ownedColumn));
        }
        return owned.release();
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return nullptr;
    }
}

TextTableInfo* MakeTextTableInfo(int32_t first, int32_t second) {
    auto* info = new (std::nothrow) TextTableInfo();
    if (info == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // The count tells the form of the block, two values or three parts, and not how many columns
    // it holds. MakeTextTable checks it against the table kind.
    info->count = 2;
    info->first = first;
    info->second = second;
    return info;
}

// Turns the column list itself into the finished block, so the result is the same object as a
// non-null argument. Without columns a two-value block is made and then relabelled: units 1 and
// precision 3 give count 3, first 1, second 3 and no columns.
TextTableInfo* MakeTextDrillTableInfo(int32_t units, int32_t precision, TextTableInfo* columns) {
    TextTableInfo* info = columns != nullptr ? columns : MakeTextTableInfo(0, 0);
    // Null here means that MakeTextTableInfo failed, and it has already reported the error.
    if (info == nullptr) {
        return nullptr;
    }
    info->count = 3;
    info->first = units;
    info->second = precision;
    return info;
}

DrawObj* MakeTextTable(int32_t kind, const AppPoint* location, int32_t width, int32_t rotation,
                       int32_t flipped, std::string* title, std::string* styleName,
                       TextTableInfo* info) {
    // Ownership is taken before the kind is looked at, so the early returns below free all three.
    const std::unique_ptr<std::string> ownedTitle(title);
    const std::unique_ptr<std::string> ownedStyle(styleName);
    const std::unique_ptr<TextTableInfo> ownedInfo(info);
    std::unique_ptr<DrawTable> table;
    try {
        // Both note kinds share one class and differ in the constructor's argument. The casts
        // further down rely on this switch pairing each kind with its class.
        switch (kind) {
            case DrawTable::kNoteTable:
                table = std::make_unique<NoteDrawTbl>(0);
                break;
            case DrawTable::kRevisionNoteTable:
                table = std::make_unique<NoteDrawTbl>(1);
                break;
            case DrawTable::kDrillTable:
                table = std::make_unique<DrillSymTbl>();
                break;
            default:
                TextImportError(kTextUnknownTableKind);
                return nullptr;
        }
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (ownedInfo != nullptr) {
        const int32_t wanted = kind == DrawTable::kDrillTable ? 3 : 2;
        // A block of the wrong form is reported but does not stop the table, which goes on with
        // its default contents.
        if (ownedInfo->count != wanted) {
            TextImportError(kTextBadTableInfo);
        } else if (kind == DrawTable::kDrillTable) {
            ApplyDrillInfo(static_cast<DrillSymTbl&>(*table), *ownedInfo);
        } else {
            ApplyNoteInfo(static_cast<NoteDrawTbl&>(*table), *ownedInfo);
        }
    }
    table->tableType = kind;
    if (width > 0) {
        table->lineWidth = width;
    }
    if (location != nullptr) {
        const AppPoint& origin = table->GetOrigin();
        // Moves by the difference between the wanted place and the present origin: from (100, 50)
        // to (500, 300) is a shift of (400, 250). The subtraction is done in 64 bits because two
        // 32-bit coordinates can lie further apart than 32 bits can hold.
        table->Translate(AppPoint(Clamp32(int64_t{location->x} - origin.x),
                                  Clamp32(int64_t{location->y} - origin.y)),
                         0);
    }
    if (rotation != 0) {
        // The centre is a copy, so it stays fixed while the table turns. Rotation follows the
        // move, so the table turns about its final place, and it precedes the flip, because a
        // quarter turn and a flip give another result in the other order.
        const AppPoint centre = table->GetOrigin();
        table->Rotate(rotation, &centre, 0);
    }
    if (flipped != 0) {
        const AppPoint centre = table->GetOrigin();
        table->Flip(&centre, 0);
    }
    if (ownedTitle != nullptr) {
        table->title = *ownedTitle;
    }
    table->SetTextStyleIndex(FindTextStyleIndex(ownedStyle.get()));
    // Comes last, when the kind, contents, position, title and text style are all set.
    table->BuildPlaceholder();
    return table.release();
}
