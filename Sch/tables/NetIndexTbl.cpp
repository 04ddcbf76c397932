// The net index table: its rebuild from the nets, its record, copy and properties. The column
// groups layout lives in NetIndexTblLayout.
#define ZASSERT_SOURCE "Sch/NetIndexTbl"
#include "Sch/tables/NetIndexTbl.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/files/FileObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {

// Builds the table's two columns from the design's nets and reads, writes, copies and edits its
// settings. A rebuild fetches the net list, has ListSheets make the cell text for each net, keeps
// as rows the nets whose text is not empty, and ends in Layout, which draws them. ListSheets first
// walks the nodes to decide whether the net is listed, then walks them again to mark its sheets in
// a SheetMarks, which is drained into the cell. Applied properties go through the same rebuild,
// because the this-sheet-only setting changes which nets are listed.
constexpr size_t kSheetNameLength = 30;
constexpr size_t kComponentNameLength = 30;
constexpr int32_t kMaxSheet = 999;

// Null for a node that is not a pin, for a pin without an owner and for a pin of any other
// component type. The kind is tested first because the cast to Pin is unchecked.
const Symbol* ConnectorOf(const DrawObj& node) {
    if (node.GetKind() != ObjKind::kPin) {
        return nullptr;
    }
    const Symbol* symbol = static_cast<const Pin&>(node).GetOwner();
    return symbol != nullptr && symbol->GetComponentType() == Symbol::kSheetConnector ? symbol
                                                                                      : nullptr;
}

// The sheets a net is on and the connector zones there, by sheet number; one set serves every
// net of a rebuild, cleared where it was marked.
class SheetMarks {
public:
    // A sheet 0 is an internal error; numbers outside 1..999 are not sheets of the table.
    bool Mark(int32_t sheet) {
        if (sheet == 0) {
            ZASSERT_FAILED();
            return false;
        }
        if (sheet < 1 || sheet > kMaxSheet) {
            return false;
        }
        // The flag keeps a sheet from entering order_ twice, however many pins the net has on it.
        if (!marked_[static_cast<size_t>(sheet)]) {
            marked_[static_cast<size_t>(sheet)] = true;
            order_.push_back(sheet);
        }
        return true;
    }
    // Call it only after Mark has accepted the same sheet: the index is not checked here, and
    // Drain clears zones of marked sheets only, so a zone on an unmarked sheet would leak into a
    // later net.
    void AppendZone(int32_t sheet, const std::string& zone) {
        zones_[static_cast<size_t>(sheet)] += zone;
    }
    // The marked sheets in ascending number with their zones; the set is empty afterwards.
    template <class Fn>
    void Drain(Fn fn) {
        std::sort(order_.begin(), order_.end());
        for (int32_t sheet : order_) {
            fn(sheet, zones_[static_cast<size_t>(sheet)]);
            // Only the entries this net used are reset, so a net on three sheets costs three
            // resets and not a pass over all 1000 slots.
            marked_[static_cast<size_t>(sheet)] = false;
            zones_[static_cast<size_t>(sheet)].clear();
        }
        order_.clear();
    }

private:
    std::array<bool, kMaxSheet + 1> marked_{};
    std::array<std::string, kMaxSheet + 1> zones_{};
    std::vector<int32_t> order_;
};

std::string SheetEntryName(int32_t sheet) {
    SchSheetHooks& sheets = GetSchSheetHooks();
    if (!sheets.HasSheet(static_cast<int16_t>(sheet))) {
        ZASSERT_FAILED();
        return {};
    }
    std::string name = sheets.SheetName(static_cast<int16_t>(sheet));
    // A long name is cut to 30 bytes; a sheet with an empty name, say number 5, is listed as
    // "Sheet5".
    if (name.size() > kSheetNameLength) {
        name.resize(kSheetNameLength);
    }
    return name.empty() ? "Sheet" + std::to_string(sheet) : name;
}

void AppendEntry(std::string& cell, const std::string& entry) {
    if (!cell.empty()) {
        const size_t feed = cell.rfind('\n');
        // Counts the characters after the last line feed: for "ab,\ncd" the size is 6 and the feed
        // is at 3, which leaves 2.
        const size_t lastLine = feed == std::string::npos ? cell.size() : cell.size() - feed - 1;
        // The 2 is added on top of the entry's own length. With 50 characters on the line, an
        // entry of 7 gives 59 and stays, while one of 8 gives 60 and starts a new line.
        cell += lastLine + entry.size() + 2 >= NetIndexTbl::kSheetLineWidth ? ",\n" : ",";
    }
    cell += entry;
}

}  // namespace

NetIndexTbl::NetIndexTbl() : DrawTable("DEFAULT TABLE") {
    tableType = kNetIndexTable;
}

int32_t NetIndexTbl::ClampColumnGroups(int32_t groups) {
    return std::clamp(groups, kMinColumnGroups, kMaxColumnGroups);
}

// --- the rebuild ---

namespace {

// The sheet list of a listed net (see NetIndexTbl::SheetList); the nodes walked are counted.
std::string ListSheets(const NetIndexTbl& table, Net& net, SheetMarks& marks, int64_t& walked) {
    auto* schNet = dynamic_cast<SchNet*>(&net);
    // Only power nets are listed; an empty string tells Rebuild to leave the net out.
    if (schNet == nullptr || !schNet->IsPowerNet()) {
        return {};
    }
    const int32_t ownSheet = table.GetLayer();
    bool connector = false;
    // The walk has to end at the first match, because connector is assigned afresh for each node
    // and a later one would set it back to false. With this-sheet-only set, a connector on another
    // sheet does not count.
    walked += ForEachNetNode(net, [&](DrawObj& node) {
        connector = ConnectorOf(node) != nullptr &&
                    (table.thisSheetOnly == 0 || node.GetLayer() == ownSheet);
        return !connector;
    });
    if (!connector) {
        return {};
    }
    ZASSERT(!net.GetNameString().empty());
    // Ports are marked apart from the nodes, so a sheet that holds the net only through a port is
    // listed as well, without a zone.
    for (const SchPort* port : schNet->Ports()) {
        if (port != nullptr) {
            marks.Mark(port->GetLayer());
        }
    }
    SchNetlistHooks& nets = GetSchNetlistHooks();
    walked += ForEachNetNode(net, [&](DrawObj& node) {
        if (node.GetKind() == ObjKind::kPin) {
            const int32_t sheet = node.GetLayer();
            std::string zone;
            // Mark stands first in the condition so that each pin marks its sheet, connector or
            // not. It also guards the rest: the zone is fetched and appended only for a sheet
            // number within 1..999.
            if (const Symbol* symbol = ConnectorOf(node);
                marks.Mark(sheet) && symbol != nullptr &&
                symbol->GetLocationText(static_cast<int16_t>(sheet), zone)) {
                marks.AppendZone(sheet, zone);
            }
            return true;
        }
        // A placeholder node puts the net on every sheet its component is placed on.
        char name[kComponentNameLength + 1] = {};
        // The cast to TempNode below is unchecked, so nodes of any other kind leave here.
        if (node.GetKind() != ObjKind::kDrawObj) {
            return true;
        }
        static_cast<TempNode&>(node).GetComponentName(name, sizeof name);
        // An empty name is not looked up; such a node marks no sheet, and neither does a name
        // without a component.
        const CmpInst* component = name[0] != 0 ? nets.FindComponentByName(name) : nullptr;
        if (component == nullptr) {
            return true;
        }
        for (const Symbol* symbol : component->NewSymbolList(true)) {
            marks.Mark(symbol->GetLayer());
        }
        return true;
    });
    std::string cell;
    marks.Drain([&](int32_t sheet, const std::string& zone) {
        AppendEntry(cell, SheetEntryName(sheet) + zone);
    });
    return cell;
}

}  // namespace

std::string NetIndexTbl::SheetList(Net& net) const {
    // Allocated on the heap because the set holds a thousand strings, which is a lot for a stack
    // frame.
    auto marks = std::make_unique<SheetMarks>();
    int64_t walked = 0;
    return ListSheets(*this, net, *marks, walked);
}

// Starts from an empty table, so the two headings become columns 0 and 1, which the row code below
// indexes directly. Both cells of a row are pushed together, keeping the columns equally long and
// in step with rowCount.
bool NetIndexTbl::Rebuild() {
    Clear();
    nodesWalked = 0;
    InsertColumn(LoadResString(kNetHeading).c_str(), -1, false);
    InsertColumn(LoadResString(kSheetsHeading).c_str(), -1, false);
    std::vector<Net*> nets;
    GetSchNetlistHooks().ListNets(nets);
    auto marks = std::make_unique<SheetMarks>();
    int32_t row = 0;
    for (Net* net : nets) {
        // Once kMaxRows rows are in, the remaining nets are passed over without walking their
        // nodes.
        if (net == nullptr || row >= kMaxRows) {
            continue;
        }
        std::string sheets = ListSheets(*this, *net, *marks, nodesWalked);
        if (sheets.empty()) {
            continue;
        }
        columns[0].cells.push_back(net->GetNameString());
        columns[1].cells.push_back(std::move(sheets));
        rowCount = ++row;
    }
    // Layout clears the flag again when it has drawn the table.
    modified = true;
    return Layout();
}

// --- copying and properties ---

DrawObj* NetIndexTbl::Clone() const {
    auto* copy = new (std::nothrow) NetIndexTbl();
    if (copy == nullptr) {
        return nullptr;
    }
    CopyFrom(*copy);
    copy->columnGroups = columnGroups;
    copy->groupsVary = groupsVary;
    copy->thisSheetOnly = thisSheetOnly;
    copy->thisSheetOnlyVaries = thisSheetOnlyVaries;
    return copy;
}

DrawObj* NetIndexTbl::EditProperties(bool edit, MorvelCollection* selection, int32_t flag) {
    auto* prototype = static_cast<NetIndexTbl*>(
        dynamic_cast<NetIndexTbl*>(DrawTable::EditProperties(edit, selection, flag)));
    if (prototype == nullptr) {
        return nullptr;
    }
    // The prototype holds one value for each setting; a selected table that differs from it raises
    // the matching varies flag, and ApplyProperties then leaves that setting alone on each table.
    for (DrawObj* obj : SelectedObjects(selection)) {
        const auto* other = dynamic_cast<const NetIndexTbl*>(obj);
        if (other == nullptr) {
            continue;
        }
        if (other->columnGroups != prototype->columnGroups) {
            prototype->groupsVary = 1;
        }
        if (other->thisSheetOnly != prototype->thisSheetOnly) {
            prototype->thisSheetOnlyVaries = 1;
        }
    }
    // A cancelled dialog ends the prototype here; otherwise the caller receives it.
    if (!GetSchToolHooks().RunPlaceTableDialog(prototype)) {
        delete prototype;
        return nullptr;
    }
    return prototype;
}

bool NetIndexTbl::ApplyProperties(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDrawTable) {
        ZASSERT_FAILED();
        return true;
    }
    const auto* p = static_cast<const DrawTable*>(prototype);
    Clear();
    // The mixed name is a marker, not a title: a prototype that still shows it leaves each table
    // its own title, just as -1 does for style and line width.
    if (AString(p->title).Differs(AString::LoadResString(kMixedName))) {
        title = p->title;
    }
    if (p->textStyleIndex != -1) {
        textStyleIndex = p->textStyleIndex;
    }
    if (p->lineWidth != -1) {
        lineWidth = p->lineWidth;
    }
    // The check above admits any kind of drawn table, so the settings of this class are taken only
    // when the prototype really is one.
    if (const auto* own = dynamic_cast<const NetIndexTbl*>(p)) {
        if (own->groupsVary == 0) {
            SetColumnGroups(own->columnGroups);
        }
        if (own->thisSheetOnlyVaries == 0) {
            thisSheetOnly = own->thisSheetOnly;
        }
    }
    Rebuild();
    return true;
}

// Left out of the text form, which goes on without it.
bool NetIndexTbl::WriteAscii(ReportWriter*, const AppPoint*) {
    return true;
}

// --- record ---

bool NetIndexTbl::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    // Both settings are optional: older tables stored neither or only the groups.
    if (stream->HasBytesLeft()) {
        int16_t groups = 0;
        if (!stream->GetInt16(&groups)) {
            return false;
        }
        SetColumnGroups(groups);
    }
    if (stream->HasBytesLeft()) {
        uint8_t flag = 0;
        if (!stream->GetByte(&flag)) {
            return false;
        }
        // Only the byte 1 turns the setting on; any other value reads as off. If the byte is
        // absent the field keeps the value it had.
        thisSheetOnly = flag == 1 ? 1 : 0;
    }
    return stream->ReadRecord(DrawTable::kRecordType) && DrawTable::Read(stream);
}

bool NetIndexTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The chain stops at the first step that fails. The clamp keeps the count within 1..100, so
    // the narrowing to int16 loses nothing.
    return stream->BeginRecord(kRecordType) &&
           stream->PutInt16(static_cast<int16_t>(ClampColumnGroups(columnGroups))) &&
           stream->PutByte(thisSheetOnly == 1 ? 1 : 0) && stream->EndRecord() &&
           DrawTable::Write(stream);
}
