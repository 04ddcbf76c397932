// Locating components by name: the user chooses names in the strings dialog, and the tool
// hands the named components over one by one, each the only selection, waiting for the press
// that places it; after the last name the dialog is offered again.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <cctype>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/optiondialogs/SelectStringsDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kLocateStatusFormat = 55791;
// Names are read into this many bytes.
constexpr int32_t kNameBuffer = 34;
constexpr int32_t kSymbolKind = 35;
constexpr int32_t kPartKind = 43;

// The object's name in upper case; an empty name is an internal error (and still counts).
bool ReadUpperName(const DrawObj* object, std::string& name) {
    char buffer[kNameBuffer] = {};
    object->GetName(buffer, kNameBuffer, 0);
    name.assign(buffer, strnlen(buffer, sizeof buffer));
    ZASSERT(!name.empty());
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return true;
}

bool IsUnfixed(const DrawObj* object) {
    return !object->IsFixed();
}

}  // namespace

void SelectTool::GetSelectableNames(std::vector<std::string>& names) {
    Design* design = CurrentDesignOf();
    ZASSERT(design != nullptr && design->layerMgr != nullptr);
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        return;
    }
    for (DrawObj* component = nets->FirstComponent(); component != nullptr;
         component = nets->NextComponent()) {
        std::string name;
        if (IsUnfixed(component) && ReadUpperName(component, name)) {
            names.push_back(name);
        }
    }
}

void SelectTool::CollectSelectedNames(std::vector<std::string>& names) const {
    for (const DrawObj* object : selection_) {
        const int32_t objectKind = object->GetKind();
        std::string name;
        if ((objectKind == ObjKind::kPattern || objectKind == kSymbolKind ||
             objectKind == kPartKind) &&
            ReadUpperName(object, name)) {
            names.push_back(name);
        }
    }
}

bool SelectTool::ChooseLocateNames() {
    ZASSERT(kind == kSelectKind);
    bool result = true;
    std::vector<std::string> offered;
    std::vector<std::string> preselected;
    ListSelectableNames(offered);
    CollectSelectedNames(preselected);
    ZASSERT(TheMainFrame != nullptr);
    SelectStringsDlg dialog(nullptr);
    dialog.SetOffered(offered);
    dialog.SetChosen(preselected);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        dialog.GetChosen(locateNames_);
        locateIndex_ = 0;
        if (!locateNames_.empty()) {
            LocateNamedObject(locateNames_.front());
        } else {
            ZASSERT_FAILED();
        }
    } else {
        locateNames_.clear();
        state = kIdle;
        SetStatusText("");
        SelectCursorVariant(false);
        SetPromptId(kPromptIdle);
        result = false;
    }
    return result;
}

void SelectTool::LocateNamedObject(const std::string& name) {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DrawObj* component = design->netMgr->FindComponent(name.c_str());
    if (component == nullptr) {
        return;
    }
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    const bool drawing = port != nullptr && port->BeginDraw();
    DeselectAll(false, true, nullptr);
    if (frame_ != nullptr) {
        DropFrame();
    }
    component->SetSelected(true);
    DrawObjectNow(component);
    selection_.Add(component, nullptr);
    PostSelectionChanged(component);
    state = kLocateWaiting;
    UpdateSelectionFrame();
    if (drawing) {
        port->EndDraw();
    }
    pickPoint_ = GetPlacementPoint(component);
    SelectCursorVariant(true);
    SetPromptId(kPromptLocate);
}

void SelectTool::ShowLocateStatus() {
    if (locateIndex_ < 0 || locateIndex_ >= static_cast<int32_t>(locateNames_.size())) {
        return;
    }
    const std::string& name = locateNames_[static_cast<size_t>(locateIndex_)];
    SetStatusText(FormatSelectText(kLocateStatusFormat, {name}));
}

AppPoint SelectTool::GetPlacementPoint(DrawObj* object) const {
    AppPoint point;
    if (object != nullptr && !object->GetReferencePoint(point)) {
        point = AppPoint(object->GetBounds().left, object->GetBounds().bottom);
    }
    return point;
}
