// The find-errors dialog.
#define ZASSERT_SOURCE "cmn/FindErrorsDlg"
#include "cmn/rulesdialogs/FindErrorsDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"

namespace {

// Browses a design's error markers by number. Refresh gathers the markers from every layer into a
// map keyed by number, GetStatus says what stands at a number under the current filters, and
// ShowMarker turns that into message text. Commands follow one path: ReadControls copies the
// window into the members, a step changes the members, then UpdateControls and WriteControls put
// them back. The members outlive the window, so a reopened dialog resumes with its filters, number
// and place. The map holds plain pointers to the design's objects, so it is rebuilt whenever the
// window is activated.
constexpr uint32_t kAllCategories = 25051;
constexpr uint32_t kBoardNoun = 55728;
constexpr uint32_t kOtherNoun = 55727;
constexpr uint32_t kNoMarkersText = 55729;
constexpr uint32_t kBeyondLastText = 55730;
constexpr uint32_t kNoSuchMarkerText = 55731;
constexpr uint32_t kNoneVisibleText = 55504;
constexpr uint32_t kOutsideWorkArea = 5027;
// How many registry positions FillCategories asks for; the entry for all categories comes on top
// of these.
constexpr int32_t kBoardCategories = 13;
constexpr int32_t kOtherCategories = 9;
// Limits both the constructor's read buffer and the text ParsePlacement accepts, so the two have
// to change together.
constexpr int32_t kMaxPlacementText = 68;
constexpr int32_t kMinTrackMargin = 50;
constexpr int32_t kIgnoredKind = 3;

// Every bare line feed as carriage return and line feed, as the multi-line box wants.
std::string WithCarriageReturns(const std::string& text) {
    // A feed that already follows a carriage return is left alone, so "a\nb\r\nc" becomes
    // "a\r\nb\r\nc" and converting a text twice changes nothing.
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

std::string Format(uint32_t id, std::initializer_list<MessageArg> args) {
    return FormatMessage(LoadResString(id).c_str(), std::span(args.begin(), args.size()));
}

}  // namespace

// The place starts out unset and stays so when the settings file is absent, disabled, lacks the
// key or holds text ParsePlacement refuses; Open then leaves the window where it was created.
FindErrorsDlg::FindErrorsDlg(bool boardList, plat::Window* parent)
    : ADialog(kTemplateId, parent), boardList_(boardList), placement_(UnsetPlacement()) {
    SetCentred(false);
    if (TheIniFile == nullptr || !TheIniFile->IsEnabled()) {
        return;
    }
    char text[kMaxPlacementText + 1] = {};
    if (TheIniFile->HasKeyById(kPlacementKey, text, sizeof text)) {
        ParsePlacement(text, placement_);
    }
}

FindErrorsDlg::~FindErrorsDlg() = default;

bool FindErrorsDlg::HasWindow() const {
    return Exists();
}

bool FindErrorsDlg::Open() {
    if (HasWindow()) {
        Show(plat::kShowNormal);
        return true;
    }
    if (!CreateModeless(false)) {
        ZASSERT_FAILED();
        return false;
    }
    // The place is set before the window is shown, so it does not jump on screen. Only the copy is
    // clamped: placement_ keeps the stored rectangle even when today's screen is smaller.
    if (IsPlacementSet(placement_)) {
        plat::WindowPlacement placed = placement_;
        placed.normalRect = ClampOntoScreen(placed.normalRect, plat::ScreenBounds());
        SetPlacement(placed);
    }
    Show(plat::kShowNormal);
    return true;
}

bool FindErrorsDlg::OpenAt(int32_t number) {
    // Set before the window is made, because OnInitControls runs Refresh, which starts from this
    // index. For a design not seen before, a nonzero number is kept as given; for the same design
    // Refresh(true) may move it to a visible marker.
    currentIndex_ = number;
    if (HasWindow()) {
        // Without revalidation a nonzero number stays even when no marker has it, so the message
        // can say so.
        Refresh(false);
        UpdateControls();
        WriteControls();
        Show(plat::kShowNormal);
        plat::SetFocus(this);
        return true;
    }
    return Open();
}

void FindErrorsDlg::SavePlacement() {
    // With no window, placement_ still holds what Close recorded, or what was read at
    // construction, and that is written instead.
    if (HasWindow()) {
        GetPlacement(placement_);
    }
    if (TheIniFile != nullptr) {
        TheIniFile->WriteTextById(kPlacementKey, FormatPlacement(placement_).c_str());
    }
}

// --- the markers ---

int32_t FindErrorsDlg::LastIndex() const {
    // The map is ordered, so its last key is the highest number. An empty map gives -1, below
    // every number Refresh stores.
    return markers_.empty() ? -1 : markers_.rbegin()->first;
}

void FindErrorsDlg::Refresh(bool revalidate) {
    markers_.clear();
    const Design* design = CurrentDesign;
    if (design != nullptr && design->layerMgr != nullptr) {
        const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
        for (Layer* layer : design->layerMgr->GetLayers()) {
            Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
            if (index == nullptr) {
                continue;
            }
            LocIter walk(index);
            for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
                auto* marker = dynamic_cast<InfoPoint*>(obj);
                // A negative number has no place to step to.
                if (marker != nullptr && marker->number >= 0) {
                    // When two markers carry the same number, the one walked later replaces the
                    // earlier, so GetMarkerCount counts distinct numbers.
                    markers_[marker->number] = marker;
                }
            }
        }
    }
    // The search starts after 0 and reaches number 0 only by wrapping round. So first is 0 when
    // nothing is visible or when marker 0 is the only visible one.
    int32_t first = 0;
    if (NextVisible(0, first) != kVisible) {
        first = 0;
    }
    // For the same design a nonzero index is touched only on revalidation: one with a marker
    // stays, even if filtered out; a gap moves to the next visible number, or 0; one out of range
    // moves to the first visible, if there is one. With markers 2, 5 and 9 all visible, 3 becomes
    // 5 and 20 becomes 2.
    if (design == lastDesign_) {
        if (revalidate || currentIndex_ == 0) {
            if (markers_.empty()) {
                currentIndex_ = 0;
            } else if (currentIndex_ >= 0 && currentIndex_ <= LastIndex()) {
                int32_t next = 0;
                if (markers_.count(currentIndex_) == 0) {
                    currentIndex_ = NextVisible(currentIndex_, next) == kVisible ? next : 0;
                }
            } else if (first != 0) {
                currentIndex_ = first;
            }
        }
    } else if (currentIndex_ == 0) {
        currentIndex_ = first;
    }
    // Runs even when the index did not change, since the marker's text, its ignored state or its
    // presence may have.
    ShowMarker(currentIndex_);
    lastDesign_ = design;
}

// The order of the tests matters: the empty map is told apart first, then the range, then gaps.
// With markers 2 and 5, number 6 is kOutOfRange, 3 is kEmptySlot, and 5 is kVisible or
// kFilteredOut. Only kVisible and kFilteredOut promise that the map has an entry.
FindErrorsDlg::Status FindErrorsDlg::GetStatus(int32_t index) const {
    if (markers_.empty()) {
        return kNoMarkers;
    }
    if (index < 0 || index > LastIndex()) {
        return kOutOfRange;
    }
    const auto it = markers_.find(index);
    if (it == markers_.end()) {
        return kEmptySlot;
    }
    return IsHidden(*it->second) ? kFilteredOut : kVisible;
}

// All three filters have to pass. List position 0 lets every category through, whatever
// categoryCode_ holds. The ignored filter is an equality, not an addition: with showIgnored_ on,
// only ignored markers are visible, and with it off, only the others.
bool FindErrorsDlg::IsHidden(const InfoPoint& marker) const {
    const bool category = categoryIndex_ == 0 || marker.ruleClass == categoryCode_;
    const bool ignoredState = (marker.GetInfoKind() == kIgnoredKind) == showIgnored_;
    const bool selection = !selectedOnly_ || marker.IsSelected();
    return !(category && ignoredState && selection);
}

FindErrorsDlg::Status FindErrorsDlg::NextVisible(int32_t from, int32_t& found) const {
    if (markers_.empty()) {
        return kNoMarkers;
    }
    // Once round: from the one after it to the end, then from the beginning up to it.
    const auto split = from < 0 ? markers_.begin() : markers_.upper_bound(from);
    // The wrap ends with the starting number itself, so a sole visible marker finds itself again.
    // With 2, 5 and 9 visible, from 5 gives 9 and from 9 gives 2. The start need not exist: from 3
    // gives 5.
    for (auto it = split; it != markers_.end(); ++it) {
        if (!IsHidden(*it->second)) {
            found = it->first;
            return kVisible;
        }
    }
    for (auto it = markers_.begin(); it != split; ++it) {
        if (!IsHidden(*it->second)) {
            found = it->first;
            return kVisible;
        }
    }
    return kFilteredOut;
}

// Unlike NextVisible it refuses a start of 0 or less, so stepping back from 0 does not wrap to the
// end.
FindErrorsDlg::Status FindErrorsDlg::PrevVisible(int32_t from, int32_t& found) const {
    if (markers_.empty()) {
        return kNoMarkers;
    }
    if (from <= 0) {
        return kOutOfRange;
    }
    // A start beyond the end is pulled back to the last marker, which may then itself be the
    // answer. With 2, 5 and 9 visible, from 20 gives 9, from 5 gives 2, and from 2 nothing lies
    // below, so the second loop gives 9.
    const int32_t start = from > LastIndex() ? LastIndex() : from - 1;
    // Once round downwards: from the start to the beginning, then from the end to the start.
    const auto split = markers_.upper_bound(start);
    // A reverse iterator refers to the element before its base, so this begins at the highest
    // number not above start; a split at the beginning equals rend() and skips the loop.
    for (auto it = std::make_reverse_iterator(split); it != markers_.rend(); ++it) {
        if (!IsHidden(*it->second)) {
            found = it->first;
            return kVisible;
        }
    }
    for (auto it = markers_.rbegin(); it != std::make_reverse_iterator(split); ++it) {
        if (!IsHidden(*it->second)) {
            found = it->first;
            return kVisible;
        }
    }
    return kFilteredOut;
}

std::string FindErrorsDlg::Noun() const {
    return LoadResString(boardList_ ? kBoardNoun : kOtherNoun).substr(0, 3);
}

// Changes members only; the window follows when the caller runs WriteControls. The index is kept
// even where no marker stands, so the typed number remains in the field, except that a design
// without markers resets it to 0.
void FindErrorsDlg::ShowMarker(int32_t index) {
    currentIndex_ = index;
    const std::string noun = Noun();
    switch (GetStatus(index)) {
        case kVisible: {
            // The kVisible status guarantees the entry, so at() cannot throw here.
            const InfoPoint& marker = *markers_.at(index);
            messageText_ = "\r\n" + WithCarriageReturns(marker.GetDescription());
            ignored_ = marker.GetInfoKind() == kIgnoredKind;
            break;
        }
        case kNoMarkers:
            messageText_ = Format(kNoMarkersText, {noun});
            currentIndex_ = 0;
            break;
        case kOutOfRange: {
            // The message names the highest number still visible under the filters, which can be
            // lower than LastIndex(), and 0 when all are filtered out.
            int32_t last = 0;
            for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
                if (!IsHidden(*it->second)) {
                    last = it->first;
                    break;
                }
            }
            messageText_ = Format(kBeyondLastText, {noun, index, last});
            break;
        }
        case kEmptySlot:
            messageText_ = Format(kNoSuchMarkerText, {noun, index});
            break;
        case kFilteredOut:
            messageText_ = LoadResString(kNoneVisibleText);
            break;
    }
}

void FindErrorsDlg::ShowNext() {
    int32_t found = 0;
    if (NextVisible(currentIndex_, found) == kVisible) {
        ShowMarker(found);
    }
}

void FindErrorsDlg::ShowPrevious() {
    int32_t found = 0;
    if (PrevVisible(currentIndex_, found) == kVisible) {
        ShowMarker(found);
    }
}

// After a filter change the current marker stays if it still passes; otherwise the next visible
// one is taken. When none is left the index is kept, so loosening the filter brings the same
// marker back.
void FindErrorsDlg::ShowFirstVisibleFromCurrent() {
    if (GetStatus(currentIndex_) == kVisible) {
        ShowMarker(currentIndex_);
        return;
    }
    int32_t found = 0;
    if (NextVisible(currentIndex_, found) == kVisible) {
        ShowMarker(found);
    } else {
        messageText_ = LoadResString(kNoneVisibleText);
    }
}

void FindErrorsDlg::SetCategoryFilter(int32_t index, int32_t code) {
    categoryIndex_ = index;
    categoryCode_ = code;
}

void FindErrorsDlg::ShowNumberTyped() {
    ShowMarker(currentIndex_);
}

void FindErrorsDlg::GoToMarker() {
    // Refreshes the message first, so a number that cannot be jumped to leaves its explanation in
    // the box.
    ShowNumberTyped();
    if (GetStatus(currentIndex_) != kVisible) {
        return;
    }
    InfoPoint* marker = markers_.at(currentIndex_);
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return;
    }
    LayerMgr* layers = design->layerMgr;
    // A marker on layer 0 leaves the current layer as it is.
    if (marker->GetLayer() != 0) {
        layers->SetCurrentLayer(marker->GetLayer(), 1);
    }
    const AppPoint& location = marker->GetPoint();
    const AppRect& area = layers->GetWorkspace();
    // The edges count as inside, and y grows upwards: bottom is the smaller value. The test
    // precedes any movement of the view or cursor, but the layer has already been switched.
    if (location.x < area.left || location.x > area.right || location.y < area.bottom ||
        location.y > area.top) {
        ErrorBoxArgs(0, kOutsideWorkArea, this, std::span<const MessageArg>());
        return;
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->CenterOn(location, 2);
    }
    WarpCursorTo(location);
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    }
    // The selection tool is the current tool and in the middle of no operation.
    SelectTool* tool = CurrentSelectTool();
    // The selection is replaced only when the marker is not yet in it, so a larger selection that
    // contains the marker survives. A different tool or a running operation keeps its state, and
    // the jump then only moves the view.
    if (!marker->IsSelected() && tool != nullptr && design->GetCurrentTool() == tool &&
        !design->IsCurrentToolActive()) {
        tool->DeselectAll(false, true, nullptr);
        tool->AddToSelection(marker, false, nullptr);
        tool->UpdateSelectionFrame();
    }
}

// --- the window ---

void FindErrorsDlg::FillCategories() {
    ComboReset(kCategoryList);
    int32_t at = 0;
    auto* list = GetControlAs<plat::ComboBox>(kCategoryList);
    if (list == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (ComboAddString(kCategoryList, LoadResString(kAllCategories).c_str(), &at)) {
        // The item data carries the rule class code that ReadControls fetches back and IsHidden
        // compares with the marker's ruleClass.
        list->SetItemData(at, 0);
    }
    const int32_t count = boardList_ ? kBoardCategories : kOtherCategories;
    for (int32_t i = 0; i < count; ++i) {
        int32_t code = 0;
        const bool known = boardList_ ? RuleRegistry::GetBoardCategoryAt(i, &code)
                                      : RuleRegistry::GetSchematicCategoryAt(i, &code);
        const std::string name = boardList_ ? RuleRegistry::GetBoardCategoryNameAt(i)
                                            : RuleRegistry::GetSchematicCategoryNameAt(i);
        if (known && ComboAddString(kCategoryList, name.c_str(), &at)) {
            list->SetItemData(at, code);
        }
    }
    // Restores the choice kept from an earlier window, as the list is rebuilt each time the
    // controls are initialised.
    ComboSetCurSel(kCategoryList, categoryIndex_);
}

void FindErrorsDlg::ReadControls() {
    if (!HasWindow()) {
        return;
    }
    int32_t selected = 0;
    auto* list = GetControlAs<plat::ComboBox>(kCategoryList);
    if (list != nullptr && ComboGetCurSel(kCategoryList, &selected) && selected >= 0) {
        categoryIndex_ = selected;
        categoryCode_ = static_cast<int32_t>(list->ItemData(selected));
    }
    bool ok = false;
    const int32_t typed = GetItemInt(kNumberField, &ok, true);
    // Text that is not a number leaves the current index unchanged.
    if (ok) {
        currentIndex_ = typed;
    }
    showIgnored_ = IsButtonChecked(kShowIgnored) == 1;
    selectedOnly_ = IsButtonChecked(kSelectedOnly) == 1;
    ignored_ = IsButtonChecked(kIgnoredToggle) == 1;
}

void FindErrorsDlg::WriteControls() {
    if (!HasWindow()) {
        return;
    }
    ComboSetCurSel(kCategoryList, categoryIndex_);
    SetItemInt(kNumberField, currentIndex_, true);
    SetItemText(kMessageText, messageText_.c_str());
    CheckButton(kShowIgnored, showIgnored_);
    CheckButton(kSelectedOnly, selectedOnly_);
    CheckButton(kIgnoredToggle, ignored_);
}

// Has to run before WriteControls, since it can still replace the message text.
void FindErrorsDlg::UpdateControls() {
    const Status status = GetStatus(currentIndex_);
    int32_t next = 0;
    const bool followed = NextVisible(currentIndex_, next) == kVisible;
    bool navigation = true;
    bool onMarker = true;
    if (status == kNoMarkers) {
        const std::string noun = Noun();
        messageText_ = Format(kNoMarkersText, {noun});
        navigation = false;
        onMarker = false;
    } else if (status != kVisible) {
        // On a gap or a filtered-out number, navigation stays enabled as long as a visible marker
        // can be reached, so the user can step away from it.
        navigation = followed;
        onMarker = false;
    }
    if (!HasWindow()) {
        return;
    }
    for (const uint32_t id : {kNumberField, kSpin, kShowButton}) {
        EnableItem(id, navigation);
    }
    EnableItem(kGoToButton, onMarker);
    EnableItem(kIgnoredToggle, onMarker);
}

bool FindErrorsDlg::OnInitControls() {
    FillCategories();
    EnableItem(kIgnoredToggle, false);
    ShowItem(kIgnoredToggle, false);
    AttachSpin(kNumberField, kSpin, 0);
    Refresh(true);
    UpdateControls();
    // The baseline from which OnDialogSize computes growth; until it is set, size messages are
    // ignored.
    const plat::Rect client = ClientRect();
    lastClientWidth_ = client.Width();
    lastClientHeight_ = client.Height();
    plat::Rect anchor;
    if (GetItemRect(kSizeAnchor, anchor)) {
        const plat::Point corner = ScreenToClient(plat::Point{anchor.right, anchor.bottom});
        minTrackWidth_ = corner.x + kMinTrackMargin;
        minTrackHeight_ = corner.y + kMinTrackMargin;
    }
    // On activation the controls are read first, so that a typed number or changed filter is not
    // overwritten, and then the markers are gathered anew, as the design may have changed while
    // another window was active.
    MapMessage(plat::kMsgActivate, [this](const plat::Message& message) {
        if (message.first != 0) {
            ReadControls();
            Refresh(false);
            UpdateControls();
            WriteControls();
        }
        return int64_t{0};
    });
    WriteControls();
    return true;
}

bool FindErrorsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    // Comes before the switch because the handlers work on members: the number and filters in the
    // window have to be there first.
    ReadControls();
    switch (id) {
        case kCategoryList:
        case kShowIgnored:
        case kSelectedOnly:
            ShowFirstVisibleFromCurrent();
            break;
        case kSpin:
            // A positive code steps to lower numbers, anything else to higher ones.
            if (code > 0) {
                ShowPrevious();
            } else {
                ShowNext();
            }
            break;
        case kShowButton:
            ShowNumberTyped();
            break;
        case kGoToButton:
            GoToMarker();
            break;
        default:
            return false;
    }
    UpdateControls();
    WriteControls();
    return true;
}

bool FindErrorsDlg::OnDialogSize(int32_t, int32_t width, int32_t height) {
    // Both are zero before OnInitControls has measured the client area, and without a baseline the
    // whole client size would be taken as growth.
    if (lastClientWidth_ == 0 && lastClientHeight_ == 0) {
        return false;
    }
    plat::Control* text = GetControl(kMessageText);
    if (text != nullptr) {
        // The box keeps its top left corner and follows the client's growth.
        const plat::Rect now = text->GetRect();
        plat::Rect grown = now;
        // The edge moves by the difference from the last size: a client going from 400 to 460 wide
        // moves it 60 to the right. The maximum keeps a shrinking box from turning inside out.
        grown.right = std::max(now.left, now.right + width - lastClientWidth_);
        grown.bottom = std::max(now.top, now.bottom + height - lastClientHeight_);
        text->SetRect(grown);
    }
    lastClientWidth_ = width;
    lastClientHeight_ = height;
    return false;
}

// The controls and the place have to be read while the window exists, so destroying it comes last.
// Closing by the frame, OK and Cancel all end here.
void FindErrorsDlg::Close() {
    ReadControls();
    GetPlacement(placement_);
    ShowMarker(currentIndex_);
    DestroyModeless();
}

bool FindErrorsDlg::OnDialogClose() {
    Close();
    return true;
}

void FindErrorsDlg::OnOK() {
    Close();
}

void FindErrorsDlg::OnCancel() {
    Close();
}

// --- the stored place ---

plat::WindowPlacement FindErrorsDlg::UnsetPlacement() {
    plat::WindowPlacement placement;
    placement.flags = UINT32_MAX;
    placement.showCommand = UINT32_MAX;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    placement.normalRect = {-1, -1, -1, -1};
    return placement;
}

bool FindErrorsDlg::IsPlacementSet(const plat::WindowPlacement& placement) {
    const plat::Rect& r = placement.normalRect;
    // One coordinate other than -1 is enough to count as set; flags and showCommand are not looked
    // at.
    return r.left != -1 || r.top != -1 || r.right != -1 || r.bottom != -1;
}

std::string FindErrorsDlg::FormatPlacement(const plat::WindowPlacement& p) {
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand,
                  p.minPosition.x, p.minPosition.y, p.maxPosition.x, p.maxPosition.y,
                  p.normalRect.left, p.normalRect.top, p.normalRect.right, p.normalRect.bottom);
    return text;
}

// Numbers are gathered in a local array and stored only after the last check, so no failure leaves
// a half-filled record.
bool FindErrorsDlg::ParsePlacement(const std::string& text, plat::WindowPlacement& placement) {
    if (text.empty() || text.size() > static_cast<size_t>(kMaxPlacementText)) {
        return false;
    }
    int64_t values[10] = {};
    const char* at = text.c_str();
    for (int32_t i = 0; i < 10; ++i) {
        char* end = nullptr;
        const long long value = std::strtoll(at, &end, 10);
        if (end == at) {
            return false;
        }
        // The first two are unsigned 32-bit fields, the rest signed ones.
        const bool fits = i < 2 ? value >= INT32_MIN && value <= static_cast<long long>(UINT32_MAX)
                                : value >= INT32_MIN && value <= INT32_MAX;
        if (!fits) {
            return false;
        }
        values[i] = value;
        at = end;
        if (i < 9) {
            if (*at != ',') {
                return false;
            }
            ++at;
        }
    }
    // Rejects anything after the tenth number, an eleventh value included.
    if (*at != '\0') {
        return false;
    }
    placement.flags = static_cast<uint32_t>(values[0]);
    placement.showCommand = static_cast<uint32_t>(values[1]);
    placement.minPosition = {static_cast<int32_t>(values[2]), static_cast<int32_t>(values[3])};
    placement.maxPosition = {static_cast<int32_t>(values[4]), static_cast<int32_t>(values[5])};
    placement.normalRect = {static_cast<int32_t>(values[6]), static_cast<int32_t>(values[7]),
                            static_cast<int32_t>(values[8]), static_cast<int32_t>(values[9])};
    return true;
}

// Sizes are limited first, so that the upper bound for each corner is never below the lower one,
// as std::clamp requires; the screen itself must not be inverted. On a 1920 by 1080 screen at the
// origin, {1800, 900, 2200, 1200} becomes {1520, 780, 1920, 1080}. The 64-bit arithmetic keeps
// extreme stored coordinates from overflowing, and an inverted rectangle gets size 0.
plat::Rect FindErrorsDlg::ClampOntoScreen(const plat::Rect& rect, const plat::Rect& screen) {
    const int64_t screenWidth = static_cast<int64_t>(screen.right) - screen.left;
    const int64_t screenHeight = static_cast<int64_t>(screen.bottom) - screen.top;
    const int64_t width =
        std::clamp<int64_t>(static_cast<int64_t>(rect.right) - rect.left, 0, screenWidth);
    const int64_t height =
        std::clamp<int64_t>(static_cast<int64_t>(rect.bottom) - rect.top, 0, screenHeight);
    const int64_t left = std::clamp<int64_t>(rect.left, screen.left, screen.right - width);
    const int64_t top = std::clamp<int64_t>(rect.top, screen.top, screen.bottom - height);
    return plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                      static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

// The member order matters: dialog_ is built before the hooks are installed, so a command arriving
// through them finds a complete dialog.
FindErrorsHost::FindErrorsHost(bool boardList)
    : dialog_(boardList, nullptr), previous_(SetErrorBrowserHooks(this)) {}

FindErrorsHost::~FindErrorsHost() {
    // The hooks go back first, so no command can reach the dialog while it is torn down. Restoring
    // the saved pointer means that nested hosts have to end in reverse order of their creation.
    SetErrorBrowserHooks(previous_);
    if (dialog_.RunState() == ADialog::kRunningModeless) {
        dialog_.DestroyModeless();
    }
}
