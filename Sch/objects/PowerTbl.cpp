// The power table: the power net test, the rebuild from the nets, its record, copy, properties
// and text form.
#define ZASSERT_SOURCE "Sch/PowerTbl"

#include "Sch/objects/PowerTbl.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <new>
#include <vector>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Builds and keeps a table that shows which component pins join which power net. Fill drives it:
// IsPowerNet picks the nets, one walk over their nodes lists the components and collects the pins,
// then the components are put in order and AppendPin writes each net's pins into cells. The base
// table is used turned round: an element of columns is one row as seen, and the index within its
// cells is a component's column. components_ is filled only while Fill runs. Read and Write handle
// the settings and filter as a record that comes before the base table's.
constexpr uint32_t kMixedFilter = 25001;
constexpr size_t kFilterSize = 255;
constexpr size_t kNetNameSize = 31;
constexpr size_t kOriginalNameSize = 20;
constexpr size_t kPatternNameSize = 31;
constexpr size_t kMinCellWidth = 20;

// The component name of a drawn pin, without its part: normal components only.
std::string DrawnPinComponent(const Pin& pin) {
    const CmpInst* component = pin.GetComponent();
    // An empty result makes Fill list no component for this pin. The pin itself can still be
    // collected there, under the name GetComponentName gives.
    if (component == nullptr || component->componentType != Symbol::kNormal) {
        return {};
    }
    std::string base;
    SplitPartRef(component->GetNameString().c_str(), &base);
    return base;
}

// The designator prefix: the name without its part and trailing number.
std::string RefDesPrefix(const std::string& name) {
    RefDesParts parts;
    // A name that does not split into prefix and number falls back to its whole base name, so only
    // a filter equal to that base name lets it through.
    if (SplitRefDes(name.c_str(), parts)) {
        return parts.prefix;
    }
    std::string base;
    SplitPartRef(name.c_str(), &base);
    return base;
}

// The component is asked for a net by pin designator, so pins without one are passed over; net id
// 0 counts as no net. One netted pin is enough.
bool HasNettedHiddenPowerPin(const CmpInst& component) {
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        const CmpPin* pin = component.GetPin(i);
        if (pin != nullptr && pin->GetDesignator() != nullptr &&
            component.GetPowerPinNetId(pin->GetDesignator()) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

PowerTbl::PowerTbl(uint8_t hidden, uint8_t all, const char* prefix)
    : DrawTable("DEFAULT TABLE"), hiddenOnly(hidden), allComponents(all),
      filter(prefix != nullptr ? prefix : "") {
    tableType = kPowerTable;
}

void PowerTbl::SetFilterText(const char* text) {
    filter = text != nullptr ? text : "";
}

// The walk goes on only while no node has qualified, so a later ordinary pin cannot overwrite a
// true result. A drawn pin without a library pin never qualifies. For example, a net whose only
// power pin belongs to part 1 is a power net when hidden is false, but not when it is true.
bool PowerTbl::IsPowerNet(Net& net, bool hidden) {
    bool power = false;
    ForEachNetNode(net, [&](DrawObj& node) {
        if (node.GetKind() == ObjKind::kDrawObj) {
            power = true;
        } else if (node.GetKind() == ObjKind::kPin) {
            const CmpPin* libraryPin = static_cast<Pin&>(node).GetComponentPin();
            power = libraryPin != nullptr && libraryPin->pinType == CmpInst::kPowerPinType &&
                    (!hidden || libraryPin->partNumber == 0);
        }
        return !power;
    });
    return power;
}

// --- the rebuild ---

int32_t PowerTbl::ListedIndex(std::string_view component) const {
    const auto it = components_.find(component);
    return it != components_.end() ? it->second : -1;
}

void PowerTbl::AppendPin(int32_t row, int32_t entry, std::string_view pin) {
    // Here row indexes columns and entry indexes the cells of that row. Pins of components at or
    // beyond kMaxRows are dropped without notice.
    if (row < 0 || row >= ColumnCount() || entry < 0 || entry >= kMaxRows) {
        return;
    }
    // In place, with what SetCell keeps: the cells grown to the entry, the row count, the mark.
    TableColumn& net = columns[static_cast<size_t>(row)];
    const std::string_view cell = net.cells[static_cast<size_t>(entry)];
    std::string added;
    if (!cell.empty()) {
        // Only the text after the last line feed counts towards the width. With heading "VCC" the
        // width is 20: a cell "1,2,3,4,5,6,7,8,9" has 17 characters, so "10" needs 2 + 17 + 1 = 20
        // and stays on the line. The next pin, "11", needs 2 + 20 + 1 = 23 and goes to a new line,
        // while its comma stays at the end of the old one.
        const size_t width = std::max(kMinCellWidth, net.heading.size());
        const size_t feed = cell.rfind('\n');
        const size_t lastLine = feed == std::string::npos ? cell.size() : cell.size() - feed - 1;
        added += ',';
        if (width < pin.size() + lastLine + 1) {
            added += '\n';
        }
    }
    added += pin;
    net.cells.Append(static_cast<size_t>(entry), added);
    rowCount = std::max(rowCount, entry + 1);
    modified = true;
}

bool PowerTbl::Fill() {
    // The headings go in before any net, because the component loop below writes to them as rows
    // 0, 1 and 2.
    Clear();
    components_.clear();
    for (uint32_t id : kHeadings) {
        InsertColumn(LoadResString(id).c_str(), -1, false);
    }
    SchNetlistHooks& nets = GetSchNetlistHooks();
    std::vector<Net*> all;
    nets.ListNets(all);
    std::vector<Net*> power;
    for (Net* net : all) {
        if (net != nullptr && IsPowerNet(*net, hiddenOnly != 0)) {
            power.push_back(net);
        }
    }
    // One walk over the power nets' nodes: the listed components, each once (equal names as
    // met), and each node's component and pin for the pin rows, which are filled once the
    // components have their columns. The component names a placeholder holds stay put while
    // the table fills; a drawn pin's are kept here. The pins' texts are copied one after the
    // other as they are met, so that the rows read them from one place rather than from every
    // node of the design again. A placeholder's component is the one its own node listed or
    // found (a name cut to 30 characters finds none); a drawn pin's is looked up by its name
    // once all are listed.
    constexpr int32_t kByName = -2;
    // The pin's text is kept as an offset and a size, not a view, because pinTexts may move its
    // characters as it grows. The field listed is an index into the names in the order met, -1 for
    // no listed component, or kByName for a look-up left until the walk is over.
    struct PinNode {
        size_t net;
        std::string_view component;
        size_t pinAt;
        size_t pinSize;
        int32_t listed;
    };
    std::vector<PinNode> pinNodes;
    std::string pinTexts;
    auto keepPin = [&pinTexts](std::string_view pin) {
        pinTexts += pin;
        return pinTexts.size() - pin.size();
    };
    // A deque leaves its elements where they are when it grows at the end, so the views in
    // pinNodes stay valid. In a vector, short names would move with their strings and leave the
    // views dangling.
    std::deque<std::string> drawnNames;
    // An empty filter lets every component through, even when allComponents is 0.
    const bool filtered = !filter.empty() && allComponents == 0;
    std::vector<std::string> listed;
    for (size_t n = 0; n < power.size(); ++n) {
        ForEachNetNode(*power[n], [&](DrawObj& node) {
            std::string drawn;
            std::string_view name;
            // This points into pinNodes, so it is good only until the next element is added; it is
            // set and used within the handling of a single node.
            PinNode* placeholderPin = nullptr;
            if (node.GetKind() == ObjKind::kPin) {
                const auto& pin = static_cast<Pin&>(node);
                drawn = DrawnPinComponent(pin);
                name = drawn;
                // With hidden pins only, a drawn pin adds no text to the rows, but its component
                // can still be listed further down.
                if (hiddenOnly == 0) {
                    char owner[32];
                    pin.GetComponentName(owner, sizeof owner);
                    std::string base;
                    SplitPartRef(owner, &base);
                    const std::string& component = drawnNames.emplace_back(std::move(base));
                    const std::string designator = pin.GetDesignatorString();
                    pinNodes.push_back(
                        {n, component, keepPin(designator), designator.size(), kByName});
                }
            } else if (node.GetKind() == ObjKind::kDrawObj) {
                const auto& placeholder = static_cast<TempNode&>(node);
                if (const std::string* held = placeholder.ComponentName()) {
                    name = *held;
                    if (const std::string* pin = placeholder.PinName()) {
                        placeholderPin = &pinNodes.emplace_back(
                            PinNode{n, *held, keepPin(*pin), pin->size(), -1});
                    }
                }
            }
            const bool whole = name.size() <= 30;
            name = name.substr(0, 30);
            if (name.empty()) {
                return true;
            }
            // A name already listed skips the filter and the hidden pin test. Names that fail
            // those tests are not remembered, so they are tested again at each node that carries
            // them, and their placeholder pins keep listed at -1.
            if (const auto found = components_.find(name); found != components_.end()) {
                if (placeholderPin != nullptr && whole) {
                    placeholderPin->listed = found->second;
                }
                return true;
            }
            if (filtered && AString(RefDesPrefix(std::string(name))) != AString(filter)) {
                return true;
            }
            if (hiddenOnly != 0) {
                const CmpInst* component = nets.FindComponentByName(std::string(name).c_str());
                if (component == nullptr || !HasNettedHiddenPowerPin(*component)) {
                    return true;
                }
            }
            // The index is the place in the order met, not the final column; columnOf translates
            // it once the names are sorted.
            const auto index = static_cast<int32_t>(listed.size());
            if (placeholderPin != nullptr && whole) {
                placeholderPin->listed = index;
            }
            components_.emplace(name, index);
            listed.emplace_back(name);
            return true;
        });
    }
    const std::vector<int32_t> order = NaturalOrder(listed);
    // The column of each listed component.
    std::vector<int32_t> columnOf(listed.size(), -1);
    // Each order[i] is an index into listed, and columnOf is the inverse. If the names were met as
    // U10, U2 and order is {1, 0}, then U2 gets column 0, U10 gets column 1, and columnOf is {1,
    // 0}.
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t column = static_cast<int32_t>(i);
        const std::string& name = listed[static_cast<size_t>(order[i])];
        columnOf[static_cast<size_t>(order[i])] = column;
        SetCell(0, column, name.c_str());
        const CmpInst* component = nets.FindComponentByName(name.c_str());
        // A name the netlist hooks cannot resolve keeps its column with the designator alone.
        if (component == nullptr) {
            continue;
        }
        if (component->HasOriginalName()) {
            SetCell(1, column, component->GetOriginalNameString().substr(0, kOriginalNameSize).c_str());
        }
        const std::string pattern = component->GetAttachedPatternNameString();
        if (!pattern.empty()) {
            SetCell(2, column, pattern.substr(0, kPatternNameSize).c_str());
        }
    }
    // pinNodes was filled net by net in the order of power, so each net's pins are one run and a
    // single cursor can pass over them. Every way out of the loop body must move node to end: left
    // behind, it would stand on an older net's pin, and every later net would find an empty run.
    auto node = pinNodes.begin();
    std::vector<int32_t> entries;
    std::vector<size_t> byEntry;
    for (size_t n = 0; n < power.size(); ++n) {
        std::string netName;
        nets.GetNetName(power[n]->GetIndex(), netName);
        netName = netName.substr(0, kNetNameSize);
        const auto end =
            std::find_if(node, pinNodes.end(), [n](const PinNode& p) { return p.net != n; });
        // A net without a name gets no row, and its pins are left out.
        if (netName.empty()) {
            node = end;
            continue;
        }
        // toupper is defined only for values of unsigned char and EOF, so the characters are taken
        // as unsigned to keep those above 127 valid.
        std::transform(netName.begin(), netName.end(), netName.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The row reaches to its last pin's component.
        entries.clear();
        int32_t last = -1;
        bool any = false;
        for (auto p = node; p != end; ++p) {
            const int32_t listedAs = p->listed != kByName
                                         ? p->listed
                                         : (!p->component.empty() ? ListedIndex(p->component) : -1);
            const int32_t entry = listedAs >= 0 ? columnOf[static_cast<size_t>(listedAs)] : -1;
            entries.push_back(entry);
            any = any || entry >= 0;
            // any and last differ on purpose at the limit: a net whose listed components all lie
            // at or beyond kMaxRows still gets its row, but last stays -1 and no cells are made.
            if (entry < kMaxRows) {
                last = std::max(last, entry);
            }
        }
        if (!any) {
            node = end;
            continue;
        }
        const int32_t row = InsertColumn(netName.c_str(), -1, false);
        if (row >= 0 && row < ColumnCount() && last >= 0) {
            TableCells& cells = columns[static_cast<size_t>(row)].cells;
            cells.resize(std::max(cells.size(), static_cast<size_t>(last) + 1));
        }
        // The cells filled in column order, each component's pins in the net's order: a row
        // holds only its components' cells, and each is then added at the row's end.
        byEntry.clear();
        // For entries {2, 0, 2, -1}, byEntry starts as {0, 1, 2} and is sorted to {1, 0, 2}:
        // column 0 is filled first, then both pins of column 2 in the order met. The sort has to
        // be stable to keep that order within a cell.
        for (size_t k = 0; k < entries.size(); ++k) {
            if (entries[k] >= 0 && entries[k] < kMaxRows) {
                byEntry.push_back(k);
            }
        }
        std::stable_sort(byEntry.begin(), byEntry.end(),
                         [&entries](size_t a, size_t b) { return entries[a] < entries[b]; });
        for (size_t k : byEntry) {
            const PinNode& p = node[static_cast<std::ptrdiff_t>(k)];
            AppendPin(row, entries[k], std::string_view(pinTexts).substr(p.pinAt, p.pinSize));
        }
        node = end;
    }
    // The index served this rebuild only; after this, ListedIndex finds nothing until the next
    // Fill.
    components_.clear();
    return Layout();
}

// --- copies and properties ---

DrawObj* PowerTbl::Clone() const {
    // The constructor sets the two settings and the filter, and the inherited CopyFrom does the
    // rest. It is called on the source, so its argument is the table being filled. components_ is
    // not carried over, as Fill makes it anew.
    auto* copy = new (std::nothrow) PowerTbl(hiddenOnly, allComponents, filter.c_str());
    if (copy != nullptr) {
        CopyFrom(*copy);
    }
    return copy;
}

bool PowerTbl::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDrawTable) {
        ZASSERT_FAILED();
        return false;
    }
    // A setting marked as mixed leaves this table's own value alone. A prototype that is another
    // sort of table passes the kind test but contributes only what the base applies.
    if (const auto* t = dynamic_cast<const PowerTbl*>(prototype)) {
        if (t->hiddenOnly != kMixed) {
            hiddenOnly = t->hiddenOnly;
        }
        if (t->allComponents != kMixed) {
            allComponents = t->allComponents;
        }
        if (t->filter != LoadResString(kMixedFilter)) {
            filter = t->filter;
        }
    }
    return DrawTable::ApplyPrototype(prototype);
}

DrawObj* PowerTbl::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    // The cast is unchecked, so the base must return a PowerTbl here. This method deletes it when
    // the dialog is refused and otherwise hands it to the caller.
    auto* t = static_cast<PowerTbl*>(DrawTable::EditProperties(several, selection, flag));
    if (t == nullptr) {
        return nullptr;
    }
    const std::string mixed = LoadResString(kMixedFilter);
    for (DrawObj* obj : SelectedObjects(selection)) {
        const auto* other = dynamic_cast<const PowerTbl*>(obj);
        if (obj->GetKind() != ObjKind::kDrawTable || other == nullptr) {
            ZASSERT(obj->GetKind() == ObjKind::kDrawTable);
            continue;
        }
        // A value once marked as mixed stays so. With filters "U", "R", "U", the second table
        // turns the filter into the mixed text, and the third differs from that text and sets it
        // again.
        if (other->hiddenOnly != t->hiddenOnly) {
            t->hiddenOnly = kMixed;
        }
        if (other->allComponents != t->allComponents) {
            t->allComponents = kMixed;
        }
        if (other->filter != t->filter) {
            t->filter = mixed;
        }
    }
    if (!GetSchToolHooks().RunPlaceTableDialog(t)) {
        delete t;
        return nullptr;
    }
    return t;
}

// --- records and text form ---

bool PowerTbl::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    const bool own = stream->GetRecordType() == kRecordType;
    uint8_t first = 0;
    uint8_t second = 0;
    std::string text;
    // The fields must be read in the order Write puts them. The members are assigned even when
    // reading fails, so after a false result the table may hold zeros and an empty filter instead
    // of its former settings.
    const bool fields = stream->GetByte(&first) && stream->GetByte(&second) &&
                        stream->GetStringValue(&text);
    hiddenOnly = first;
    allComponents = second;
    filter = text.substr(0, kFilterSize);
    // The base reads its data from a record of its own, so that record has to be fetched before
    // DrawTable::Read is called.
    return own && fields && stream->ReadRecord(DrawTable::kRecordType) && DrawTable::Read(stream);
}

bool PowerTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The filter is cut to 255 characters, the same limit Read applies, and the base's record must
    // follow this one.
    return stream->BeginRecord(kRecordType) && stream->PutByte(hiddenOnly) &&
           stream->PutByte(allComponents) &&
           stream->PutString(filter.substr(0, kFilterSize).c_str()) && stream->EndRecord() &&
           DrawTable::Write(stream);
}

bool PowerTbl::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto indent = [&](int32_t n) { return writer->AdjustIndent(n); };
    // The first setting says whether every pin counts: false while only hidden ones do. The
    // settings are the format's bool words, which its reader takes, not the program's texts
    // for yes and no.
    bool ok = DrawTable::WriteAscii(writer, origin) && key(20603) && key(10567) && indent(2) &&
              key(20604) && writer->WriteText(" ") && writer->WriteText(TextBool(hiddenOnly != 1)) &&
              key(10566) && key(20605) && writer->WriteText(" ") &&
              writer->WriteText(TextBool(allComponents == 1));
    // The filter is written only when components are chosen by prefix, even if it is empty. This
    // block takes back its own indent.
    if (ok && allComponents == 0) {
        ok = key(10567) && indent(2) && key(10272) &&
             ReportPrintf(writer, " \"%s\"", {filter}) && key(10566) && indent(-2);
    }
    // Outside the filter block this method indents by 2 once and takes back 2 twice, so the base's
    // text, written first, has to leave one level open for the two to balance.
    return ok && key(10566) && indent(-2) && key(10566) && indent(-2) && key(10569) &&
           key(10567);
}
