// The components list.
#include "Pcb/designmgr/DMVComponentsList.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "Pcb/designmgr/DMVComponentDrag.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kFixedTitles[] = {dmv::kRefDesTitle,  dmv::kTypeTitle,     dmv::kValueTitle,
                                     dmv::kOnBoardTitle, dmv::kSelectedTitle, dmv::kFixedTitle,
                                     dmv::kFlippedTitle, dmv::kRotationTitle, dmv::kPadCountTitle,
                                     dmv::kPatternTitle};

std::string TrueFalse(bool on) {
    return DMVBoardList::Title(on ? dmv::kTrueText : dmv::kFalseText);
}

}  // namespace

std::string FormatRotation(int16_t tenths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", tenths * 0.1);
    return text;
}

DMVComponentsList::DMVComponentsList() : DMVBoardList(kComponents) {
    RegisterDragFormats();
}

DMVComponentsList::~DMVComponentsList() {
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVComponentsList::DefaultColumnDefs() {
    ColumnDefs defs;
    for (uint32_t id :
         {dmv::kRefDesTitle, dmv::kTypeTitle, dmv::kValueTitle, dmv::kSelectedTitle}) {
        defs.emplace_back(Title(id), kDefaultWidth);
    }
    return defs;
}

void DMVComponentsList::SetCaption() {
    SetText(Title(dmv::kComponentsCaption));
}

bool DMVComponentsList::HasAllRoomsKey() const {
    const std::string all = Title(dmv::kAllRoomsKey);
    for (const std::string& key : masterKeys) {
        if (Same(key, all)) {
            return true;
        }
    }
    return false;
}

DMVRow DMVComponentsList::BuildRow(Pattern* component) {
    DMVRow row;
    const ColumnDefs defs = GetColumnDefs();
    row.reserve(defs.size());
    std::vector<std::string> titles;
    titles.reserve(std::size(kFixedTitles));
    for (uint32_t id : kFixedTitles) {
        titles.push_back(Title(id));
    }
    for (const auto& [title, width] : defs) {
        size_t which = 0;
        while (which < titles.size() && !Same(title, titles[which])) {
            ++which;
        }
        std::string cell;
        switch (which) {
            case 0:
                cell = component->GetNameString();
                break;
            case 1:
                cell = component->GetCompTypeAttr().value_or(std::string());
                break;
            case 2:
                cell = component->GetValueAttr().value_or(std::string());
                break;
            case 3:
                cell = TrueFalse(component->IsOnBoard());
                break;
            case 4:
                cell = TrueFalse(component->IsSelected());
                break;
            case 5:
                cell = TrueFalse(component->GetFixed() != 0);
                break;
            case 6:
                cell = TrueFalse(component->GetFlipped() != 0);
                break;
            case 7:
                cell = FormatRotation(component->GetRotation());
                break;
            case 8:
                cell = std::to_string(component->GetPadCount());
                break;
            case 9:
                cell = component->GetPatternNameString();
                break;
            default:
                // An attribute column; a title no component carries gives an empty cell.
                if (const Attr* attr = component->FindAttr(title.c_str())) {
                    cell = attr->GetValue();
                }
                break;
        }
        row.push_back(std::move(cell));
    }
    return row;
}

void DMVComponentsList::LoadRows() {
    rows.clear();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (HasAllRoomsKey()) {
        rows.reserve(static_cast<size_t>(nets->GetComponentCount()));
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            if (auto* pattern = dynamic_cast<Pattern*>(c)) {
                rows.push_back(BuildRow(pattern));
            }
        }
        return;
    }
    RoomMgr* rooms = design->roomMgr;
    if (rooms == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::unordered_set<const DrawObj*> listed;
    for (const std::string& key : masterKeys) {
        Room* room = rooms->FindByName(key);
        if (room == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        for (const std::string& member : room->GetComponents()) {
            // Member names come from the file; one without a board component is skipped.
            auto* pattern = dynamic_cast<Pattern*>(nets->FindComponent(member.c_str()));
            if (pattern != nullptr && listed.insert(pattern).second) {
                rows.push_back(BuildRow(pattern));
            }
        }
    }
}

std::vector<std::string> DMVComponentsList::GetAllColumnTitles() {
    std::vector<std::string> titles;
    for (uint32_t id : kFixedTitles) {
        titles.push_back(Title(id));
    }
    const size_t fixed = titles.size();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        return titles;
    }
    for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
        auto* pattern = dynamic_cast<Pattern*>(c);
        if (pattern == nullptr) {
            continue;
        }
        for (Attr* attr : pattern->Attrs()) {
            const std::string name = attr->GetName();
            bool seen = false;
            for (size_t i = fixed; i < titles.size() && !seen; ++i) {
                seen = Same(titles[i], name);
            }
            if (!seen && !name.empty()) {
                titles.push_back(name);
            }
        }
    }
    return titles;
}

void DMVComponentsList::ShowRowsFor(const std::vector<std::string>& keys, bool force) {
    if (SameKeys(keys, masterKeys) && !force) {
        return;
    }
    masterKeys = keys;
    Refresh();
    if (detailList != nullptr) {
        detailList->ShowRowsFor(GetSelectedKeys(), force);
    }
    DMVListControl::ShowRowsFor(keys, force);
}

std::vector<Pattern*> DMVComponentsList::GetSelectedComponents() {
    std::vector<Pattern*> components;
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return components;
    }
    for (const std::string& key : GetSelectedKeys()) {
        if (auto* pattern = dynamic_cast<Pattern*>(nets->FindComponent(key.c_str()))) {
            components.push_back(pattern);
        } else {
            ZASSERT_FAILED();
        }
    }
    return components;
}

void DMVComponentsList::UpdateRow(const std::string& refDes) {
    const int32_t index = FindRow(refDes);
    if (index < 0) {
        return;
    }
    auto* pattern = dynamic_cast<Pattern*>(design->netMgr->FindComponent(refDes.c_str()));
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(pattern));
    needsSort = true;
}

void DMVComponentsList::ResetBoardOverlapColumn() {
    const ColumnDefs defs = GetColumnDefs();
    for (size_t c = 0; c < defs.size(); ++c) {
        if (Same(defs[c].first, Title(dmv::kOnBoardTitle))) {
            for (int32_t i = 0; i < GetRowCount(); ++i) {
                DMVRow row = rows[static_cast<size_t>(i)];
                if (c < row.size()) {
                    row[c] = TrueFalse(false);
                }
                ReplaceRow(i, std::move(row));
            }
        }
    }
}

bool DMVComponentsList::IsSortedBySelectedColumn() {
    const ColumnDefs defs = GetColumnDefs();
    return sortColumn >= 0 && static_cast<size_t>(sortColumn) < defs.size() &&
           Same(defs[static_cast<size_t>(sortColumn)].first, Title(dmv::kSelectedTitle));
}

void DMVComponentsList::RebuildSelectedRows() {
    for (int32_t index : GetSelectedIndices()) {
        const std::string key = KeyOf(index);
        auto* pattern = dynamic_cast<Pattern*>(design->netMgr->FindComponent(key.c_str()));
        if (pattern == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        ReplaceRow(index, BuildRow(pattern));
    }
}

void DMVComponentsList::SelectChosen() {
    const std::vector<Pattern*> chosen = GetSelectedComponents();
    const bool wasEnabled = Observer::IsEnabled();
    Observer::SetEnabled(false);
    SelectInBoard(std::vector<DrawObj*>(chosen.begin(), chosen.end()), nullptr, true);
    Observer::SetEnabled(wasEnabled);
    if (IsSortedBySelectedColumn()) {
        needsSort = true;
    }
    RebuildSelectedRows();
}

void DMVComponentsList::DeselectChosen() {
    const std::vector<Pattern*> chosen = GetSelectedComponents();
    const bool wasEnabled = Observer::IsEnabled();
    Observer::SetEnabled(false);
    DeselectInBoard(std::vector<DrawObj*>(chosen.begin(), chosen.end()));
    Observer::SetEnabled(wasEnabled);
    RebuildSelectedRows();
    needsSort = true;
}

void DMVComponentsList::OnItemActivate() {
    if (!Enabled(34037)) {
        return;
    }
    ShowPropertiesOfChosen([this] {
        const std::vector<Pattern*> chosen = GetSelectedComponents();
        return std::vector<DrawObj*>(chosen.begin(), chosen.end());
    });
}

bool DMVComponentsList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case 34076:
            return !Enabled(34004) || SelectToolOf(design) == nullptr ||
                   SelectToolOf(design)->GetSelection().ToVector().empty();
        case 34009:
            return !Enabled(command) || !HasSingleSelection();
        default:
            return !Enabled(command);
    }
}

bool DMVComponentsList::RunCommand(uint32_t command) {
    std::vector<DrawObj*> chosen;
    if (command >= 34004 && command <= 34076) {
        for (Pattern* p : GetSelectedComponents()) {
            chosen.push_back(p);
        }
    }
    switch (command) {
        case 34004:
            SelectChosen();
            return true;
        case 34076:
            DeselectChosen();
            return true;
        case 34005:
            HighlightObjects(chosen);
            return true;
        case 34006:
            UnhighlightObjects(chosen);
            return true;
        case 34007:
        case 34008:
            for (DrawObj* c : chosen) {
                if (command == 34007) {
                    GetHighlightTool()->HighlightComponentNets(c);
                } else {
                    GetHighlightTool()->UnhighlightComponentNets(c);
                }
            }
            return true;
        case 34009: {
            if (!HasSingleSelection()) {
                ZASSERT_FAILED();
                return true;
            }
            DrawObj* c = design->netMgr->FindComponent(GetSelectedText(KeyColumn()).c_str());
            if (c == nullptr) {
                ZASSERT_FAILED();
                return true;
            }
            CenterOnObject(c);
            return true;
        }
        case 34037:
            OnItemActivate();
            return true;
        default:
            break;
    }
    if (command >= 34010 && command <= 34015) {
        StartClusterTool(GetPcbDesign(), chosen, static_cast<int32_t>(command - 34010));
        return true;
    }
    return DMVBoardList::RunCommand(command);
}

void DMVComponentsList::OnBeginDrag() {
    if (GetSelectedCount() == 0) {
        return;
    }
    RunComponentDrag(WriteComponentDragPayload(GetSelectedKeys()), dropSource);
}

// --- design events ---

void DMVComponentsList::OnCompMove(const AString& refDes) {
    UpdateRow(refDes);
}

void DMVComponentsList::OnCompAdd(const AString&, const AString& refDes, const AString&) {
    const int32_t index = FindRow(refDes);
    auto* pattern = dynamic_cast<Pattern*>(design->netMgr->FindComponent(refDes.c_str()));
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    bool show = false;
    if (index < 0) {
        show = HasAllRoomsKey();
        for (size_t i = 0; !show && i < masterKeys.size(); ++i) {
            Room* room =
                design->roomMgr != nullptr ? design->roomMgr->FindByName(masterKeys[i]) : nullptr;
            show = room != nullptr && room->ContainsComponent(refDes);
        }
    }
    if (show) {
        AddRow(BuildRow(pattern));
        needsSort = true;
    } else if (index >= 0) {
        ReplaceRow(index, BuildRow(pattern));
        if (detailList != nullptr) {
            detailList->ShowRowsFor(GetSelectedKeys(), true);
        }
        needsSort = true;
    }
}

void DMVComponentsList::OnCompDelete(const AString& refDes) {
    if (design->netMgr->FindComponent(refDes.c_str()) != nullptr) {
        return;
    }
    const int32_t index = FindRow(refDes);
    if (index >= 0) {
        DeleteRow(index);
    }
}

void DMVComponentsList::OnWasIs(const AString& was, const AString& is) {
    const int32_t index = FindRow(was);
    if (index < 0) {
        return;
    }
    auto* pattern = dynamic_cast<Pattern*>(design->netMgr->FindComponent(is.c_str()));
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(pattern));
    needsSort = true;
}

void DMVComponentsList::OnCompAttrAdd(const AString& component, const Attr*) {
    UpdateRow(component);
}
void DMVComponentsList::OnCompAttrModify(const AString& component, const Attr*) {
    UpdateRow(component);
}
void DMVComponentsList::OnCompAttrDelete(const AString& component, const AString&) {
    UpdateRow(component);
}

void DMVComponentsList::OnRoomRename(const AString& oldName, const AString& newName) {
    for (std::string& key : masterKeys) {
        if (Same(key, oldName)) {
            key = newName;
            break;
        }
    }
}

void DMVComponentsList::OnRoomComponentAdd(const AString& room, const AString& component) {
    bool keyed = false;
    for (const std::string& key : masterKeys) {
        keyed = keyed || Same(key, room);
    }
    if (!keyed || FindRow(component) >= 0) {
        return;
    }
    if (auto* pattern = dynamic_cast<Pattern*>(design->netMgr->FindComponent(component.c_str()))) {
        AddRow(BuildRow(pattern));
        needsSort = true;
    }
}

void DMVComponentsList::OnRoomComponentDelete(const AString& room, const AString& component) {
    bool keyed = false;
    for (const std::string& key : masterKeys) {
        keyed = keyed || Same(key, room);
    }
    const int32_t index = FindRow(component);
    if (!keyed || index < 0 || HasAllRoomsKey()) {
        return;
    }
    for (const std::string& key : masterKeys) {
        if (Same(key, room) || design->roomMgr == nullptr) {
            continue;
        }
        if (Room* other = design->roomMgr->FindByName(key);
            other != nullptr && other->ContainsComponent(component)) {
            return;
        }
    }
    DeleteRow(index);
}

void DMVComponentsList::OnObjectSelectionChanged(MorvelObj* object) {
    if (object == nullptr) {
        const std::vector<std::string> keys = GetSelectedKeys();
        LoadRows();
        FillItems();
        SelectRowsByKey(keys);
        needsSort = true;
        return;
    }
    if (auto* pattern = dynamic_cast<Pattern*>(object)) {
        UpdateRow(pattern->GetNameString());
    }
}

void DMVComponentsList::OnAllObjectSelectionChanged(bool flag) {
    if (!Observer::IsEnabled()) {
        return;
    }
    const ColumnDefs defs = GetColumnDefs();
    for (size_t c = 0; c < defs.size(); ++c) {
        if (Same(defs[c].first, Title(dmv::kSelectedTitle))) {
            for (int32_t i = 0; i < GetRowCount(); ++i) {
                DMVRow row = rows[static_cast<size_t>(i)];
                if (c < row.size()) {
                    row[c] = TrueFalse(flag);
                }
                ReplaceRow(i, std::move(row));
            }
        }
    }
    needsSort = true;
}
