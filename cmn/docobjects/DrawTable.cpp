// The table: columns and cells, copying, the properties prototype, records and the opening of
// its text-form block. The layout lives in DrawTableLayout.
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/DocDialogRules.h"

#include <algorithm>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kTypeKeywords[] = {20598, 20592, 20597, 20596, 20595, 20593};
constexpr int32_t kMaxCellPiece = 30000;

}  // namespace

DrawTable::DrawTable(const char* tableName)
    : lineWidth(MilsToUnits(10)), name(tableName != nullptr ? tableName : "") {
    SetKind(ObjKind::kDrawTable);
}

DrawTable::~DrawTable() = default;

// --- columns and cells ---

int32_t DrawTable::InsertColumn(const char* heading, int32_t position, bool force) {
    TableColumn column;
    column.heading = heading != nullptr ? heading : "";
    modified = true;
    if (position == -1) {
        columns.push_back(std::move(column));
        return ColumnCount() - 1;
    }
    if (position < 0 || position > ColumnCount()) {
        ZASSERT_FAILED();
        return -1;
    }
    if (force) {
        columns.insert(columns.begin() + position, std::move(column));
        return position;
    }
    if (position >= ColumnCount()) {
        return -1;
    }
    columns[static_cast<size_t>(position)] = std::move(column);
    return position;
}

bool DrawTable::DeleteColumn(int32_t index) {
    modified = true;
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns.erase(columns.begin() + index);
    return true;
}

bool DrawTable::SetColumnFormat(int32_t index, int32_t minimumWidth, int32_t format) {
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns[static_cast<size_t>(index)].minimumWidth = minimumWidth;
    columns[static_cast<size_t>(index)].format = format;
    return true;
}

bool DrawTable::SetCell(int32_t column, int32_t row, const char* text) {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= kMaxRows) {
        return false;
    }
    columns[static_cast<size_t>(column)].cells.Set(static_cast<size_t>(row),
                                                   text != nullptr ? text : "");
    rowCount = std::max(rowCount, row + 1);
    modified = true;
    return true;
}

bool DrawTable::GetColumnHeading(int32_t column, std::string& text) const {
    if (column < 0 || column >= ColumnCount()) {
        return false;
    }
    text = columns[static_cast<size_t>(column)].heading;
    return true;
}

bool DrawTable::GetCell(int32_t column, int32_t row, std::string& text) const {
    if (column < 0 || column >= ColumnCount() || row < 0) {
        return false;
    }
    const TableCells& cells = columns[static_cast<size_t>(column)].cells;
    if (static_cast<size_t>(row) >= cells.size()) {
        return false;
    }
    text = cells[static_cast<size_t>(row)];
    return true;
}

bool DrawTable::Clear() {
    columns.clear();
    DeleteMembers();
    rowCount = 0;
    modified = false;
    return true;
}

bool DrawTable::SetTextStyleIndex(int32_t index) {
    textStyleIndex = index;
    return true;
}

bool DrawTable::HandleCell(TableCell&) {
    return false;
}

// --- copying and properties ---

void DrawTable::CopyFrom(DrawTable& target) const {
    DrawCollection::CopyTo(&target);
    target.columns = columns;
    target.title = title;
    target.lineWidth = lineWidth;
    target.textStyleIndex = textStyleIndex;
    target.modified = modified;
    target.rowCount = rowCount;
    target.name = name;
    target.tableType = tableType;
    target.gridLines = gridLines;
}

DrawObj* DrawTable::Clone() const {
    ZASSERT_FAILED();
    return nullptr;
}

DrawObj* DrawTable::EditProperties(bool edit, MorvelCollection* selection, int32_t flag) {
    if (!edit) {
        return nullptr;
    }
    ZASSERT(flag == 0);
    ZASSERT(selection != nullptr);
    const std::vector<DrawObj*> objects = SelectedObjects(selection);
    if (objects.empty() || objects[0]->GetKind() != GetKind()) {
        return nullptr;
    }
    auto* prototype = static_cast<DrawTable*>(objects[0]->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const AString mixed = AString::LoadResString(kMixedMarker);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetKind() != ObjKind::kDrawTable) {
            ZASSERT_FAILED();
            continue;
        }
        const auto* other = static_cast<const DrawTable*>(objects[i]);
        if (AString(other->title).Differs(AString(prototype->title))) {
            prototype->title = mixed;
        }
        if (other->textStyleIndex != prototype->textStyleIndex) {
            prototype->textStyleIndex = -1;
        }
        if (other->lineWidth != prototype->lineWidth) {
            prototype->lineWidth = -1;
        }
    }
    return prototype;
}

bool DrawTable::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDrawTable) {
        ZASSERT_FAILED();
        return true;
    }
    const auto* p = static_cast<const DrawTable*>(prototype);
    Clear();
    if (AString(p->title).Differs(AString::LoadResString(kMixedMarker))) {
        title = p->title;
    }
    if (p->textStyleIndex != -1) {
        textStyleIndex = p->textStyleIndex;
    }
    if (p->lineWidth != -1) {
        lineWidth = p->lineWidth;
    }
    BeginWaitCursor();
    Fill();
    EndWaitCursor();
    return true;
}

// --- records ---

bool DrawTable::ReadColumn(FileObj* stream, TableColumn& column) {
    int32_t count = 0;
    if (!stream->GetStringValue(&column.heading) || !stream->GetInt32(&column.minimumWidth) ||
        !stream->GetInt32(&column.format) || !stream->GetInt32(&count)) {
        return false;
    }
    ZASSERT(!stream->HasBytesLeft());
    // Every layout builds a text this many letters wide.
    if (column.minimumWidth < 0 || column.minimumWidth >= kMaxMinimumWidth) {
        return false;
    }
    bool inCell = false;
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        const uint8_t type = stream->GetRecordType();
        if (type == FileObj::kListEnd) {
            break;
        }
        std::string piece;
        if (type == kCellRecord) {
            if (!stream->GetStringValue(&piece)) {
                return false;
            }
            column.cells.push_back(std::move(piece));
            inCell = true;
        } else if (type == kCellMoreRecord) {
            if (!stream->GetStringValue(&piece)) {
                return false;
            }
            if (!inCell) {
                column.cells.emplace_back();
                inCell = true;
            }
            column.cells.Append(column.cells.size() - 1, piece);
        }
    }
    ZASSERT(count == static_cast<int32_t>(column.cells.size()));
    return true;
}

bool DrawTable::ReadOldColumn(FileObj* stream, TableColumn& column) {
    int32_t count = 0;
    if (!stream->GetStringValue(&column.heading) || !stream->GetInt32(&column.minimumWidth) ||
        !stream->GetInt32(&column.format) || !stream->GetInt32(&count)) {
        return false;
    }
    if (column.minimumWidth < 0 || column.minimumWidth >= kMaxMinimumWidth || count < 0 ||
        count > stream->GetRecordLength() - stream->GetRecordCursor()) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string cell;
        if (!stream->GetStringValue(&cell)) {
            return false;
        }
        column.cells.push_back(std::move(cell));
    }
    return true;
}

bool DrawTable::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(GetKind() == ObjKind::kDrawTable);
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    int16_t changed = 0;
    int32_t columnCount = 0;
    if (!stream->GetStringValue(&title) || !stream->GetInt32(&lineWidth) ||
        !stream->GetInt32(&textStyleIndex) || !stream->GetInt16(&changed) ||
        !stream->GetInt32(&rowCount) || !stream->GetInt32(&columnCount) ||
        !stream->GetStringValue(&name) || !stream->GetInt32(&tableType)) {
        return false;
    }
    modified = changed != 0;
    gridLines = true;
    if (stream->HasBytesLeft()) {
        int16_t lines = 0;
        if (!stream->GetInt16(&lines)) {
            return false;
        }
        gridLines = lines != 0;
    }
    // Every row is measured and lined at the next layout.
    if (rowCount < 0 || rowCount > kMaxRows || columnCount < 0) {
        return false;
    }
    if (!stream->ReadRecord(DrawCollection::kRecordType) || !DrawCollection::Read(stream)) {
        return false;
    }
    // The children stay as read until the next layout.
    members.shrink_to_fit();
    for (int32_t i = 0; i < columnCount; ++i) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        TableColumn column;
        const uint8_t type = stream->GetRecordType();
        const bool ok = type == kColumnRecord      ? ReadColumn(stream, column)
                        : type == kOldColumnRecord ? ReadOldColumn(stream, column)
                                                   : false;
        // A column holding more cells than the table has rows would be laid out past them.
        if (!ok || static_cast<int64_t>(column.cells.size()) > rowCount) {
            return false;
        }
        column.cells.ShrinkToFit();
        columns.push_back(std::move(column));
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

bool DrawTable::WriteColumn(FileObj* stream, const TableColumn& column) const {
    bool ok = stream->BeginRecord(kColumnRecord) && stream->PutString(column.heading.c_str()) &&
              stream->PutInt32(column.minimumWidth) && stream->PutInt32(column.format) &&
              stream->PutInt32(static_cast<int32_t>(column.cells.size())) && stream->EndRecord();
    const size_t piece =
        static_cast<size_t>(std::min<int32_t>(stream->GetRecordCapacity() - 1, kMaxCellPiece));
    for (auto cell = column.cells.begin(); ok && cell != column.cells.end(); ++cell) {
        const std::string_view text = cell.View();
        size_t at = 0;
        uint8_t type = kCellRecord;
        do {
            const std::string part(text.substr(at, piece));
            ok = piece > 0 && stream->BeginRecord(type) && stream->PutString(part.c_str()) &&
                 stream->EndRecord();
            at += piece;
            type = kCellMoreRecord;
        } while (ok && at < text.size());
    }
    const bool closed = stream->WriteEndRecord();
    return ok && closed;
}

bool DrawTable::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool head = stream->BeginRecord(kRecordType) && stream->PutString(title.c_str()) &&
                      stream->PutInt32(lineWidth) && stream->PutInt32(textStyleIndex) &&
                      stream->PutInt16(modified ? 1 : 0) && stream->PutInt32(rowCount) &&
                      stream->PutInt32(ColumnCount()) && stream->PutString(name.c_str()) &&
                      stream->PutInt32(tableType) && stream->PutInt16(gridLines ? 1 : 0) &&
                      stream->EndRecord();
    if (!head || !DrawCollection::Write(stream)) {
        return false;
    }
    bool ok = true;
    for (const TableColumn& column : columns) {
        if (!WriteColumn(stream, column)) {
            ok = false;
            break;
        }
    }
    const bool closed = stream->WriteEndRecord();
    return ok && closed;
}

// --- the text form ---

bool DrawTable::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char length[60];
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto text = [&](const char* t) { return writer->WriteText(t); };
    auto len = [&](int32_t v) {
        return UnitsToDesignText(v, length, sizeof length, false, false) != nullptr &&
               writer->WriteText(length);
    };
    bool ok = key(20594) && text(" ");
    if (ok && tableType >= 0 && tableType <= 5) {
        ok = key(kTypeKeywords[tableType]);
    }
    ok = ok && key(10567) && writer->AdjustIndent(2) && origin.Report(writer, at) && key(10567);
    if (ok && lineWidth != MilsToUnits(10)) {
        ok = key(10329) && len(lineWidth) && text(") ");
    }
    ok = ok && key(10119) && len(bounds.right - bounds.left) && text(" ") &&
         len(bounds.top - bounds.bottom) && text(") ") && key(10567);
    if (ok && rotation != 0) {
        ok = key(10276) && ReportDouble(writer, "%.1lf) ", rotation / 10.0);
    }
    if (ok && flipped != 0) {
        ok = key(10158) && key(10474) && text(") ");
    }
    if (ok) {
        const std::string quoted = " " + QuotedText(title);
        ok = key(20606) && text(quoted.c_str());
    }
    const std::string escaped = EscapeCString(TextStyleName(textStyleIndex, 100).c_str());
    return ok && key(10566) && key(10302) && text("\"") && text(escaped.c_str()) && text("\") ") &&
           key(10567);
}
