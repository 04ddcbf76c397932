// The parts list.
#include "Sch/designmgr/DMVPartsList.h"

#include <algorithm>
#include <cstdio>

#include "Sch/designmgr/DMVListTexts.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Lists the parts on the chosen sheets, one row per part, and runs the selection, highlight,
// centring and property commands on the selected rows. A row is known by its part's name, which
// FindPartByName turns back into a part when one is needed. ShowRowsFor reduces the chosen sheet
// names to sheet numbers, and ShowsPartOf tests parts against them, both for a full load and for a
// newly added part. Notifications about single parts, selection and renaming patch the rows
// concerned by key instead of reloading the list.
Symbol* AsPart(MorvelObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kSymbol
               ? dynamic_cast<Symbol*>(object)
               : nullptr;
}

// The texts the list loads once, in the order of its text indexes.
constexpr uint32_t kPartsTextIds[] = {dmvstr::kYes,      dmvstr::kNo,       dmvstr::kRefDes,
                                      dmvstr::kType,     dmvstr::kValue,    dmvstr::kSelected,
                                      dmvstr::kFlipped,  dmvstr::kRotation, dmvstr::kPinCount,
                                      dmvstr::kPattern,  dmvstr::kSheet};

}  // namespace

// A null part and a part without a name both give an empty key, which callers take to mean that
// there is no row to look for.
std::string PartKeyOf(const Symbol* part) {
    char name[Symbol::kMaxSymbolName + 1] = {};
    if (part == nullptr || part->GetName(name, sizeof name, 1) <= 0) {
        return std::string();
    }
    return name;
}

DMVPartsList::DMVPartsList() : DMVSchList(kPartsSlots) {
    // texts_ is indexed by constants such as kYes and kName, so kPartsTextIds has to keep their
    // order.
    for (uint32_t id : kPartsTextIds) {
        texts_.push_back(Text(id));
    }
}

DMVPartsList::~DMVPartsList() = default;

DMVListControl::ColumnDefs DMVPartsList::GetDefaultColumnDefs() const {
    ColumnDefs defs;
    for (size_t t : kDefaultHeadings) {
        defs.emplace_back(texts_[t], kDefaultWidth);
    }
    return defs;
}

std::vector<std::string> DMVPartsList::GetAllColumnTitles() {
    std::vector<std::string> titles;
    for (size_t t : kFixedHeadings) {
        titles.push_back(texts_[t]);
    }
    // Taken before any attribute is added: duplicates are sought only among the titles after this
    // count.
    const size_t fixed = titles.size();
    for (Symbol* part : AllParts()) {
        if (AttrMgr* attrs = part->GetAttributes()) {
            AddAttributeTitles(*attrs, fixed, titles);
        }
    }
    return titles;
}

void DMVPartsList::SetCaption() {
    SetCaptionText(Text(dmvstr::kPartsCaption));
}

// Finds the field behind each column once, so that Cell need not compare headings for every part.
// A heading that matches none of the fixed texts keeps -1 and is read as an attribute name.
std::vector<int32_t> DMVPartsList::ColumnFields(const ColumnDefs& defs) const {
    std::vector<int32_t> fields;
    for (const auto& [heading, width] : defs) {
        int32_t field = -1;
        // The search begins at kName because the yes and no texts are cell values and not
        // headings.
        for (size_t t = kName; t < kTextCount && field < 0; ++t) {
            if (Same(heading, texts_[t])) {
                field = static_cast<int32_t>(t);
            }
        }
        fields.push_back(field);
    }
    return fields;
}

std::string DMVPartsList::Cell(const Symbol* part, int32_t field, const std::string& heading) {
    switch (field) {
        case kName: {
            // A part read from a damaged file may lack its name or its type: the cell is empty.
            return PartKeyOf(part);
        }
        case kType:
            return part->GetAttributeValue(dmvstr::kTypeAttribute).value_or(std::string());
        case kValue:
            return part->GetAttributeValue(dmvstr::kValueAttribute).value_or(std::string());
        case kSelected:
            return texts_[part->IsSelected() ? kYes : kNo];
        case kFlipped:
            return texts_[part->GetFlipped() != 0 ? kYes : kNo];
        case kRotation: {
            char text[32];
            // The rotation is held in tenths, so 900 shows as 90.0.
            std::snprintf(text, sizeof text, "%.1f", part->GetRotation() * 0.1);
            return text;
        }
        case kPinCount:
            return std::to_string(part->Pins().size());
        case kPattern: {
            SchNetMgr* nets = GetNetMgr();
            // The pattern belongs to the component and not to the part, so it is reached through
            // the component's id; a missing component gives an empty cell.
            CmpInst* component =
                nets != nullptr ? nets->FindComponentById(part->GetComponentId()) : nullptr;
            return component != nullptr
                       ? component->GetAttachedPatternNameString().substr(0, kMaxPatternName)
                       : std::string();
        }
        case kSheet: {
            const std::string sheet = SheetName(part->GetLayer());
            ZASSERT(!sheet.empty());
            return sheet;
        }
        default: {
            // Field -1 ends up here: the heading itself is the attribute's name, and a part
            // without that attribute shows an empty cell.
            const Attr* attr = part->FindAttributeByName(heading.c_str());
            return attr != nullptr ? attr->GetValue() : std::string();
        }
    }
}

// The fields must come from these same defs, since they are read by column index without a bounds
// test.
DMVRow DMVPartsList::BuildRow(Symbol* part, const ColumnDefs& defs,
                              const std::vector<int32_t>& fields) {
    DMVRow row;
    row.reserve(defs.size());
    for (size_t c = 0; c < defs.size(); ++c) {
        row.push_back(Cell(part, fields[c], defs[c].first));
    }
    return row;
}

DMVRow DMVPartsList::BuildRow(Symbol* part) {
    // One copy of the columns serves both arguments, which keeps fields and headings in step.
    // Headings are matched again on each call, so LoadRows uses the other overload.
    const ColumnDefs defs = GetColumnDefs();
    return BuildRow(part, defs, ColumnFields(defs));
}

std::vector<Symbol*> DMVPartsList::AllParts() const {
    std::vector<Symbol*> parts;
    SchNetMgr* nets = GetNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return parts;
    }
    // The qualified names call the NetMgr versions directly, without virtual dispatch. The net
    // manager holds the position of the walk, so the parts are collected first and callers do
    // their own lookups only after it has ended.
    for (DrawObj* o = nets->NetMgr::FirstComponent(); o != nullptr;
         o = nets->NetMgr::NextComponent()) {
        if (auto* part = dynamic_cast<Symbol*>(o)) {
            parts.push_back(part);
        }
    }
    return parts;
}

bool DMVPartsList::ShowsPartOf(const Symbol* part) const {
    // A part's layer is its sheet number. The part must not be null.
    return allSheets_ || sheetNumbers_.count(part->GetLayer()) != 0;
}

void DMVPartsList::LoadRows() {
    rows.clear();
    // With no sheet chosen the list stays empty, and the design is not walked.
    if (!allSheets_ && sheetNumbers_.empty()) {
        return;
    }
    const ColumnDefs defs = GetColumnDefs();
    const std::vector<int32_t> fields = ColumnFields(defs);
    for (Symbol* part : AllParts()) {
        if (ShowsPartOf(part)) {
            rows.push_back(BuildRow(part, defs, fields));
        }
    }
}

void DMVPartsList::ShowRowsFor(const std::vector<std::string>& sheetNames, bool force) {
    if (!force && SameKeys(sheetNames, filter_)) {
        return;
    }
    filter_ = sheetNames;
    sheetNumbers_.clear();
    allSheets_ = false;
    const std::string all = Text(dmvstr::kAllSheets);
    for (const std::string& name : sheetNames) {
        // The entry for all sheets wins wherever it stands in the choice: chosen together with one
        // named sheet, it still shows every part, and the loop below does not run.
        allSheets_ = allSheets_ || Same(name, all);
    }
    SheetMgr* sheets = GetSheetMgr();
    for (size_t i = 0; !allSheets_ && i < sheetNames.size(); ++i) {
        Sheet* sheet = sheets != nullptr ? sheets->FindSheetByName(sheetNames[i].c_str()) : nullptr;
        if (sheet == nullptr) {
            // A sheet gone since its row was chosen: its parts are not listed.
            ZASSERT_FAILED();
            continue;
        }
        sheetNumbers_.insert(sheet->GetNumber());
    }
    // This comes last because loading the rows reads allSheets_ and sheetNumbers_.
    Refresh();
}

Symbol* FindPartByName(SchNetMgr* nets, const std::string& name) {
    if (nets == nullptr || name.empty()) {
        return nullptr;
    }
    // The net manager files parts under their names with digit suffixes; a part named with a
    // letter suffix (U1:A) is found through its component.
    if (auto* part = dynamic_cast<Symbol*>(nets->FindComponent(name.c_str()))) {
        return part;
    }
    Symbol* part = name.find(':') != std::string::npos ? nets->FindSymbol(name.c_str()) : nullptr;
    // FindSymbol's answer counts only when its own name equals the one asked for, ignoring case;
    // U1:B coming back for U1:A is turned down.
    return part != nullptr && StrCompareNoCase(PartKeyOf(part).c_str(), name.c_str()) == 0
               ? part
               : nullptr;
}

Symbol* DMVPartsList::FindPart(const std::string& name) const {
    return FindPartByName(GetNetMgr(), name);
}

std::vector<Symbol*> DMVPartsList::GetSelectedParts() {
    std::vector<Symbol*> parts;
    for (const std::string& key : GetSelectedKeys()) {
        // A key whose part went (a damaged design) is skipped.
        if (Symbol* part = FindPart(key)) {
            parts.push_back(part);
        }
    }
    return parts;
}

void DMVPartsList::HandleRequest(DMVRequest& request) {
    // A part stands for itself in both kinds of request, so the same objects answer either one.
    const bool collects =
        request.kind == DMVRequest::kSelectObjects || request.kind == DMVRequest::kShowObjects;
    if (collects && AnswerCollect(request, SelectedObjects())) {
        return;
    }
    DMVSchList::HandleRequest(request);
}

bool DMVPartsList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case kDeselect: {
            SelectTool* tool = SelectToolOf(design);
            // Deselecting follows the availability of kSelect and needs something selected in the
            // design; the rows selected in this list do not matter here.
            return !IsAvailable(kSelect) || tool == nullptr || tool->GetSelection().IsEmpty();
        }
        case kCenter:
            return !IsAvailable(kCenter) || !HasSingleSelection();
        default:
            return DMVSchList::IsCommandGreyed(command);
    }
}

std::vector<DrawObj*> DMVPartsList::SelectedObjects() {
    const std::vector<Symbol*> parts = GetSelectedParts();
    return std::vector<DrawObj*>(parts.begin(), parts.end());
}

bool DMVPartsList::RunCommand(uint32_t command) {
    switch (command) {
        case kProperties:
            if (IsAvailable(kProperties)) {
                DMVShowObjectProperties(SelectedObjects());
            }
            return true;
        case kSelect:
            DMVSelectObjects(SelectedObjects());
            return true;
        case kDeselect:
            DMVDeselectObjects(SelectedObjects());
            return true;
        case kHighlight:
        case kUnhighlight:
            DMVHighlightObjects(SelectedObjects(), command == kHighlight, DMVHighlightTopic());
            return true;
        case kHighlightNets:
        case kUnhighlightNets:
            HighlightNetsOfParts(command == kHighlightNets);
            return true;
        case kCenter: {
            const std::vector<Symbol*> parts = GetSelectedParts();
            ZASSERT(parts.size() == 1);
            // One selected row can still yield no part, because GetSelectedParts skips keys that
            // find none.
            if (parts.size() == 1) {
                CenterOnObject(parts.front());
            }
            return true;
        }
        default:
            return DMVSchList::RunCommand(command);
    }
}

void DMVPartsList::HighlightNetsOfParts(bool on) {
    // The cast also gives null for a highlight tool of another type, and the command then does
    // nothing.
    auto* tool = dynamic_cast<SchHighlightTool*>(GetHighlightTool());
    if (tool == nullptr) {
        return;
    }
    for (Symbol* part : GetSelectedParts()) {
        // The tool takes drawing objects, so each part's pins are copied into a vector of that
        // type.
        const std::vector<DrawObj*> pins(part->Pins().begin(), part->Pins().end());
        if (on) {
            tool->HighlightPinNets(pins);
        } else {
            tool->UnhighlightPinNets(pins);
        }
    }
}

void DMVPartsList::OnObjectAdded(MorvelObj* object) {
    Symbol* part = AsPart(object);
    const std::string name = PartKeyOf(part);
    // Null objects and objects that are not parts also end here, since AsPart gives null and the
    // key is then empty; below this test the part is not null.
    if (name.empty()) {
        return;
    }
    const int32_t row = FindRow(name);
    // A part whose name already has a row refreshes that row, so no key appears twice.
    if (row >= 0) {
        ReplaceRow(row, BuildRow(part));
    } else if (ShowsPartOf(part)) {
        AddRow(BuildRow(part));
    }
}

void DMVPartsList::OnObjectDeleted(MorvelObj* object) {
    // The row is found by the name read from the object itself, so the object must still be
    // readable during this notification.
    const std::string name = PartKeyOf(AsPart(object));
    const int32_t row = name.empty() ? -1 : FindRow(name);
    if (row >= 0) {
        DeleteRow(row);
    }
}

void DMVPartsList::UpdateSelectedCell(Symbol* part, int32_t column) {
    const std::string name = PartKeyOf(part);
    // The column is -1 while the selected column is hidden; stopping here keeps that value from
    // being cast to a huge index below.
    const int32_t row = name.empty() || column < 0 ? -1 : FindRow(name);
    if (row < 0) {
        return;
    }
    // A copy of the row is changed and handed back, so the other cells stay as they are without
    // being read from the part again.
    DMVRow cells = GetRows()[static_cast<size_t>(row)];
    const std::string& now = texts_[part->IsSelected() ? kYes : kNo];
    // A cell that already shows the right text is left alone, which spares a needless row
    // replacement.
    if (static_cast<size_t>(column) < cells.size() && !Same(cells[static_cast<size_t>(column)], now)) {
        cells[static_cast<size_t>(column)] = now;
        ReplaceRow(row, std::move(cells));
    }
}

void DMVPartsList::OnObjectSelectionChanged(MorvelObj* object) {
    if (Symbol* part = AsPart(object)) {
        UpdateSelectedCell(part, FindColumn(texts_[kSelected]));
    }
}

void DMVPartsList::OnAllObjectSelectionChanged(bool) {
    // A change of tool clears the whole selection with this one notification: every shown
    // part's cell follows, or it would go on saying yes.
    const int32_t column = FindColumn(texts_[kSelected]);
    if (column < 0) {
        return;
    }
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        if (Symbol* part = FindPart(KeyOf(row))) {
            UpdateSelectedCell(part, column);
        }
    }
}

std::vector<Symbol*> DMVPartsList::PartsOf(SchNetMgr& nets, CmpInst& component) {
    // A batch renames components by the thousand: the parts are looked up under the names
    // they are filed by, each part's number after the component's name, rather than found in
    // a walk over every part of the design.
    std::vector<Symbol*> parts;
    const std::string name = component.GetNameString();
    const int32_t count = component.GetPartCount();
    // With 3 parts the numbers 1, 2 and 3 are tried. With a count of 1 or less only 0 is tried,
    // and the break at the end of the first turn keeps a count of 1 from going on to number 1.
    for (int32_t p = count > 1 ? 1 : 0; p <= std::max(count, 0); ++p) {
        auto* part = dynamic_cast<Symbol*>(
            nets.FindComponent(MakePartRef(name.c_str(), p, false).c_str()));
        // The id test turns down a part that is filed under the expected name but belongs to
        // another component.
        if (part != nullptr && part->GetComponentId() == component.GetIndex()) {
            parts.push_back(part);
        }
        if (count <= 1) {
            break;
        }
    }
    // A single hit is enough to return; the walk below runs only when no name led to a part.
    if (!parts.empty()) {
        return parts;
    }
    // Parts filed under other names (a damaged design) are found by walking them all; the
    // walk comes first, so that building their rows cannot move the component's cursor.
    for (Symbol* s = component.FirstSymbol(); s != nullptr; s = component.NextSymbol()) {
        parts.push_back(s);
    }
    return parts;
}

void DMVPartsList::OnWasIs(const AString& was, const AString& is) {
    SchNetMgr* nets = GetNetMgr();
    // The component is looked up by its new name, while the rows still carry keys made from the
    // old one.
    CmpInst* component = nets != nullptr ? nets->FindComponentByName(is.c_str()) : nullptr;
    if (component == nullptr) {
        return;
    }
    for (Symbol* part : PartsOf(*nets, *component)) {
        const std::string name = PartKeyOf(part);
        if (name.empty()) {
            ZASSERT_FAILED();
            return;
        }
        // The old reference with the part's suffix: U7:2 was U1:2.
        const size_t colon = name.rfind(':');
        // Without a colon in the new name the old key is simply the old reference.
        const std::string oldKey = was + (colon != std::string::npos ? name.substr(colon) : "");
        const int32_t row = FindRow(oldKey);
        // Parts on sheets that are not shown have no row and are passed over. The rebuilt row
        // carries the new name, so later lookups must use that.
        if (row >= 0) {
            ReplaceRow(row, BuildRow(part));
        }
    }
}
