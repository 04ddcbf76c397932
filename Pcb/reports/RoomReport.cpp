// The room report (kind 13): a row per room with its side, attributes and members, a row per
// component in a room with its rooms, and the list of components in no room.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/TextProperty.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Produces up to three parts in a fixed order: rooms with their members, components with their
// rooms, and components without a room. The first two share the row building and sorting helpers
// but each uses its own section of the definition, so the filter and sort keys are rebuilt between
// them. The second part turns the rooms' member lists around into a map from component to rooms,
// and names missing from that map feed the third. The third part's field is switched off in the
// definition while the first two are made.
constexpr int32_t kRoomField = 18030;
constexpr int32_t kSideField = 18031;
constexpr int32_t kComponentsField = 18032;
constexpr int32_t kNoRoomField = 18039;
constexpr size_t kNoRoomLine = 50;

// Each name after the names that are not greater in natural order; duplicates stay.
void SortNamesInto(const std::vector<std::string>& names, std::vector<std::string>& sorted) {
    for (const std::string& name : names) {
        const auto at = std::upper_bound(sorted.begin(), sorted.end(), name,
                                         [](const std::string& a, const std::string& b) {
                                             return StrCompareNumeric(a.c_str(), b.c_str()) < 0;
                                         });
        sorted.insert(at, name);
    }
}

// Gives the first match in the section, or null when the definition has no such field; callers
// have to test for that.
ReportField* FindFieldById(const ReportDefinition& definition, int32_t section, int32_t id) {
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        ReportField* field = definition.GetField(i, section);
        if (field != nullptr && field->id == id) {
            return field;
        }
    }
    return nullptr;
}

bool IsShown(const ReportDefinition& definition, int32_t section, int32_t id) {
    const ReportField* field = FindFieldById(definition, section, id);
    return field != nullptr && field->shown != 0;
}

}  // namespace

bool PcbCustomReportsDlg::GenerateRoomReport(ReportDefinition& definition) {
    const Design* design = GetDesign();
    RoomMgr* roomMgr = design != nullptr ? design->roomMgr : nullptr;
    // This exit comes before the definition is changed and before the wait begins, so it has
    // nothing to undo.
    if (design == nullptr || design->reportMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const bool formatted = format == 1;
    // Formatted text joins names with a comma and a space; other formats use the user's separator,
    // so the names in one cell are split by the same mark as the report's cells.
    const std::string joining = formatted ? ", " : std::string(separator);
    const bool componentListShown = IsShown(definition, 0, kComponentsField);
    const bool roomsShown = IsShown(definition, 1, kRoomField);
    const bool componentsShown = IsShown(definition, 1, kComponentsField);
    ReportField* noRoomField = FindFieldById(definition, 1, kNoRoomField);
    const bool noRoomWanted = noRoomField != nullptr && noRoomField->shown != 0;
    // Hidden here so that the section 1 table does not treat the third part's field as one of its
    // columns. The change is made in the caller's definition, so it has to be undone on every way
    // out.
    if (noRoomWanted) {
        noRoomField->shown = 0;
    }
    const std::vector<std::string> firstColumns = UserColumns(definition, 0);
    const std::vector<std::string> secondColumns = UserColumns(definition, 1);

    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    BeginReportWait();
    // Each return from here on goes through finish. Leaving without it would keep the wait
    // running, leave sortKeys filled, and could leave the definition with its field hidden.
    const auto finish = [&](bool result) {
        if (noRoomWanted) {
            noRoomField->shown = 1;
        }
        EndReportWait();
        sortKeys.clear();
        return result;
    };

    // The sort works on a local vector, so the manager's own order is untouched. Rooms of equal
    // name keep their relative order. Without a room manager there are no rooms, and every named
    // component then counts as being in no room.
    std::vector<Room*> rooms = roomMgr != nullptr ? roomMgr->GetRooms() : std::vector<Room*>();
    std::stable_sort(rooms.begin(), rooms.end(), [](const Room* a, const Room* b) {
        return StrCompareNumeric(a->GetNameString().c_str(), b->GetNameString().c_str()) < 0;
    });
    ReportRows rows;
    const std::string noMember = AString::LoadResString(12507);
    for (Room* room : rooms) {
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(kRoomField, room->GetNameString()));
        const int32_t side = room->GetPlacementSide();
        // Sides 1 to 3 map to strings 2731 to 2733, so side 2 reads string 2732. Another side
        // still adds the property, with a null value, and the room keeps its row.
        if (side >= 1 && side <= 3) {
            row->Add(TextProperty(kSideField, AString::LoadResString(static_cast<uint32_t>(2730 + side))));
        } else {
            ZASSERT_FAILED();
            row->Add(std::make_unique<Property>(kSideField, AString(), nullptr));
        }
        AttrMgr& attrs = room->GetRules();
        for (const Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
            if (attr == nullptr || attr->IsSpecialTextAttr()) {
                continue;
            }
            row->Add(AttrProperty(attr->GetName(), *attr));
        }
        AddDesignAttrColumns(*row, firstColumns);
        std::vector<std::string> members;
        // Sorted into a new vector, which leaves the room's own member list as it is.
        SortNamesInto(room->GetComponents(), members);
        std::string text;
        if (members.empty()) {
            text = noMember;
        }
        for (size_t i = 0; i < members.size(); ++i) {
            const bool last = i + 1 == members.size();
            text += members[i];
            if (!last) {
                text += joining;
            }
            // Looks ahead so that a line is closed before the next name would overrun it. With a
            // column width of 10 and members U1, U2, U10, U11, the text "U1, U2, " has 8
            // characters, and 8 + 3 + 1 is over 10, so it becomes a row; "U10, U11" follows as the
            // last one.
            const size_t next = last ? 0 : members[i + 1].size();
            if (componentListShown && formatted &&
                text.size() + next + 1 > static_cast<size_t>(definition.columnWidth)) {
                // A continuation row the filter refuses drops that chunk alone.
                std::unique_ptr<PropertyList> chunk = row->Clone();
                chunk->Add(TextProperty(kComponentsField, text));
                AcceptRow(rows, std::move(chunk), filter.get(), definition, 0);
                text.clear();
            }
        }
        // Text is empty here when the last name was itself sent out as a chunk; the base row is
        // then dropped, as it would only repeat the room without members.
        if (!text.empty()) {
            row->Add(TextProperty(kComponentsField, text));
            AcceptRow(rows, std::move(row), filter.get(), definition, 0);
        }
    }
    SortRows(rows);
    // Chunks cloned from one room carry the same name, side and attributes, which is why repeats
    // are marked after sorting has put the rows in their final order.
    if (componentListShown && format != 0 && format != 3) {
        MarkRepeatedRows(rows, kComponentsField);
    }
    if (format == 3 && !BeginTreeReport(definition)) {
        return finish(false);
    }
    if (format == 3) {
        if (!WriteTreeHeader(definition, 0) || !WriteTreeRows(definition, rows, 0)) {
            return finish(false);
        }
    } else {
        if (formatted || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 0);
            writer.WriteText(AString::LoadResString(13517).c_str());
        }
        WriteRows(definition, rows, 0);
    }

    // Second table: the components in rooms.
    filter.reset();
    sortKeys.clear();
    CollectSortFields(definition, 1);
    BuildFilter(definition, 1, filter);
    const std::string rule(72, '=');
    if (formatted) {
        writer.WriteText((rule + "\n").c_str());
    }
    std::unordered_map<std::string, std::vector<std::string>> roomsOf;
    for (const Room* room : rooms) {
        // A component listed by two rooms gets two entries. The map's own order does not matter,
        // because the rows are made by walking the sorted names below.
        for (const std::string& member : room->GetComponents()) {
            roomsOf[member].push_back(room->GetNameString());
        }
    }
    std::vector<std::string> names;
    if (NetMgr* nets = design->netMgr) {
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            const std::string name = c->GetNameString();
            if (name.empty()) {
                ZASSERT_FAILED();
                continue;
            }
            names.push_back(name);
        }
    }
    // This order also settles the third part, whose names are collected in this sequence and not
    // sorted again.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return StrCompareNumeric(a.c_str(), b.c_str()) < 0;
    });
    std::vector<std::string> noRoom;
    for (const std::string& name : names) {
        const auto found = roomsOf.find(name);
        // Tested before the check on shown columns, so components without a room are still
        // gathered when the second table has no columns to fill.
        if (found == roomsOf.end()) {
            if (noRoomWanted) {
                noRoom.push_back(name);
            }
            continue;
        }
        if (!roomsShown && !componentsShown) {
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        AddDesignAttrColumns(*row, secondColumns);
        row->Add(TextProperty(kComponentsField, name));
        std::vector<std::string> roomNames;
        SortNamesInto(found->second, roomNames);
        std::string text;
        for (size_t i = 0; i < roomNames.size(); ++i) {
            text += roomNames[i];
            // The last name completes the row, which is moved away, so the loop must end here. For
            // rooms A and B, formatted text gives the two rows "A, " and "B", while other formats
            // give one row with both names.
            if (i + 1 == roomNames.size()) {
                row->Add(TextProperty(kRoomField, text));
                AcceptRow(rows, std::move(row), filter.get(), definition, 1);
                break;
            }
            text += joining;
            if (formatted) {
                std::unique_ptr<PropertyList> chunk = row->Clone();
                chunk->Add(TextProperty(kRoomField, text));
                AcceptRow(rows, std::move(chunk), filter.get(), definition, 1);
                text.clear();
            }
        }
    }
    SortRows(rows);
    if (roomsShown || (componentsShown && formatted)) {
        MarkRepeatedRows(rows, kRoomField);
    }
    if (format == 3) {
        if (!WriteTreeHeader(definition, 1) || !WriteTreeRows(definition, rows, 1)) {
            return finish(false);
        }
    } else {
        if (formatted || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 1);
        }
        WriteRows(definition, rows, 1);
    }
    if (!noRoomWanted) {
        return finish(true);
    }

    // The components in no room.
    noRoomField->shown = 1;
    filter.reset();
    sortKeys.clear();
    CollectSortFields(definition, 1);
    BuildFilter(definition, 1, filter);
    ReportRows noRoomRows;
    for (const std::string& name : noRoom) {
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(kNoRoomField, name));
        // Without a filter each name is kept. A row holds this one property, which is why the code
        // below can read it with GetAt(0).
        if (filter == nullptr || filter->Evaluate(*row)) {
            noRoomRows.push_back(std::move(row));
        }
    }
    const std::string title = AString::LoadResString(kNoRoomField);
    if (format == 3) {
        std::string joined;
        for (const auto& row : noRoomRows) {
            // A tree takes the whole list as a single value, joined with commas whatever separator
            // the user chose.
            joined += (joined.empty() ? "" : ", ") + CellText(*noRoomField, row->GetAt(0));
        }
        CKelpEx cursor;
        const bool ok = AddTreeTable(title.c_str(), cursor) &&
                        AddTreeTableProperty(title.c_str(), joined.c_str());
        return finish(ok);
    }
    if (formatted) {
        writer.WriteText(("\n\n" + title + "\n" + rule + "\n\n").c_str());
    } else if (format == 0 && definition.columnTitlesOn != 0) {
        writer.WriteText((Quoted(title) + "\n").c_str());
    }
    std::string line;
    // Breaks the list into lines of at least kNoRoomLine characters, apart from the last. In
    // formatted text, names of 10 characters reach 46 after four and 58 after five, so each full
    // line holds five.
    for (size_t i = 0; i < noRoomRows.size(); ++i) {
        const std::string name = CellText(*noRoomField, noRoomRows[i]->GetAt(0));
        line += format == 0 ? Quoted(name) : name;
        if (i + 1 == noRoomRows.size()) {
            writer.WriteText(line.c_str());
        } else if (line.size() >= kNoRoomLine) {
            // In format 0 the separator stays at the end of a broken line, so the list remains
            // separated across the break; other formats end the line with the bare name.
            if (format == 0) {
                line += separator;
            }
            writer.WriteText((line + "\n").c_str());
            line.clear();
        } else {
            line += joining;
        }
    }
    return finish(true);
}
