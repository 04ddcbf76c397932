// The sheet manager: the sheets in number order, the display order, the current sheet and
// the sheets' group of records.
#define ZASSERT_SOURCE "Sch/SheetMgr"
#include "Sch/sheets/SheetMgr.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetView.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/Locator.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Frame.h"

// One value shared by all managers. AddSheet and RemoveSheet reset it on entry, so a call refused
// for a number outside 1 to 999 returns false with the error still 0.
uint32_t SheetMgr::lastError_ = 0;

namespace {

constexpr uint8_t kRectRecord = 3;
constexpr const char* kFixedSheetName = "MultiLayerSheet";
constexpr const char* kFirstSheetName = "Sheet1";

// User sheets only, 1 to 999: sheet 0 fails this test, which is what keeps it from being added,
// removed or made current through the functions below.
bool IsUserNumber(int32_t number) {
    return number >= 1 && number <= SheetMgr::kMaxSheet;
}

// Serves for table entries and for sheet numbers alike, since both run from 0 to 999. Sheet 0
// passes here, unlike in IsUserNumber.
bool IsOrderIndex(int32_t index) {
    return index >= 0 && index < SheetMgr::kOrderSize;
}

}  // namespace

SheetMgr::SheetMgr(Design* design) : design_(design) {
    SetKind(ObjKind::kSheetMgr);
    // The array's own initial value is all zeros, and 0 is a real sheet number; without the fill,
    // LastOrderIndex would take the table for full.
    order_.fill(-1);
}

SheetMgr::~SheetMgr() = default;

Sheet* SheetMgr::GetSheet(int32_t number) {
    // The list is kept in number order, so a halving search finds a sheet; numbers are unique,
    // so what it finds is the answer. A miss walks the whole list, in case a caller filled it
    // out of order.
    auto first = layers.begin();
    auto last = layers.end();
    while (first < last) {
        const auto middle = first + (last - first) / 2;
        // A null entry has no number to compare, so the halving stops and the walk below decides.
        if (*middle == nullptr) {
            break;
        }
        const int32_t found = (*middle)->GetNumber();
        if (found == number) {
            return static_cast<Sheet*>(*middle);
        }
        if (found < number) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    for (Layer* layer : layers) {
        if (layer != nullptr && layer->GetNumber() == number) {
            return static_cast<Sheet*>(layer);
        }
    }
    return nullptr;
}

Sheet* SheetMgr::GetCurrentSheet() {
    return GetSheet(currentLayer);
}

bool SheetMgr::Init() {
    if (layersReady) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t width = design_ != nullptr ? design_->workspaceWidth : kDefaultWorkspaceSize;
    const int32_t height = design_ != nullptr ? design_->workspaceHeight : kDefaultWorkspaceSize;
    workspace = AppRect(AppRect::kCorners, 0, 0, width, height);
    const struct {
        int32_t number;
        const char* name;
    } fixed[] = {{0, kFixedSheetName}, {1, kFirstSheetName}};
    for (const auto& f : fixed) {
        // Only sheet 1 starts visible, in step with currentLayer, which is set to 1 at the end.
        auto sheet = std::make_unique<Sheet>(f.number, f.number == 1);
        if (!sheet->Open(workspace, f.name)) {
            return false;
        }
        layers.push_back(sheet.get());
        AppendToOrder(sheet.release());
    }
    layersReady = true;
    currentLayer = 1;
    return true;
}

void SheetMgr::SortSheets() {
    const auto byNumber = [](const Layer* a, const Layer* b) {
        return a->GetNumber() < b->GetNumber();
    };
    // Sheets are written, and so mostly read, in number order.
    if (!std::is_sorted(layers.begin(), layers.end(), byNumber)) {
        std::stable_sort(layers.begin(), layers.end(), byNumber);
    }
}

// Does nothing for a manager without a design or a design without observers. The event carries the
// name rather than the sheet, so it can be sent after the sheet has been deleted.
void SheetMgr::PostEvent(bool added, const std::string& name) {
    ObserverMgr* observers = design_ != nullptr ? design_->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        return;
    }
    if (added) {
        observers->Notify(new SheetAddedEvent(AString(name)));
    } else {
        observers->Notify(new SheetDeletedEvent(AString(name)));
    }
    observers->Flush();
}

bool SheetMgr::RenameSheet(Sheet* sheet, const char* name) {
    if (sheet == nullptr || name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string old = sheet->GetNameString();
    if (!sheet->SetSheetName(name)) {
        return false;
    }
    // The name is read back because SetSheetName may have cut it. Two names that differ only after
    // character 30 are stored alike, so the comparison below sees no change and sends no event.
    const std::string now = sheet->GetNameString();
    ObserverMgr* observers = design_ != nullptr ? design_->GetObserverMgr() : nullptr;
    if (observers != nullptr && !old.empty() && !now.empty() && old != now) {
        observers->Notify(new SheetNameChangedEvent(AString(old), AString(now)));
        observers->Flush();
    }
    return true;
}

bool SheetMgr::AddSheet(Sheet* sheet) {
    ZASSERT(layersReady);
    lastError_ = 0;
    if (sheet == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = sheet->GetNumber();
    if (!IsUserNumber(number)) {
        ZASSERT_FAILED();
        return false;
    }
    // Numbers must stay unique, because GetSheet returns the first match its search meets. The
    // checks all come before the sheet enters the list, so a refused sheet still belongs to the
    // caller.
    if (GetSheet(number) != nullptr) {
        lastError_ = kErrorSheetExists;
        return false;
    }
    layers.push_back(sheet);
    SortSheets();
    // The list is sorted by number, but the display order takes the new sheet last: adding 5 to
    // sheets 0, 1 and 7 gives the list 0, 1, 5, 7 and the order 0, 1, 7, 5.
    AppendToOrder(sheet);
    // As on removal, a sheet without a name is announced to nobody: an event needs a name.
    if (!sheet->GetNameString().empty()) {
        PostEvent(true, sheet->GetNameString());
    }
    return true;
}

bool SheetMgr::RemoveSheet(int32_t number) {
    ZASSERT(layersReady);
    lastError_ = 0;
    if (!IsUserNumber(number)) {
        return false;
    }
    Sheet* sheet = GetSheet(number);
    if (sheet == nullptr) {
        lastError_ = kErrorNoSheet;
        return false;
    }
    RemoveFromOrder(number);
    layers.erase(std::find(layers.begin(), layers.end(), sheet));
    // The name is copied before the delete because the event needs it afterwards. By the time
    // observers hear of the removal, the sheet is gone from both the order and the list.
    const std::string name = sheet->GetNameString();
    delete sheet;
    if (!name.empty()) {
        PostEvent(false, name);
    }
    return true;
}

Sheet* SheetMgr::FindSheetByName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return nullptr;
    }
    // No stored name is longer than 30 characters.
    if (std::strlen(name) > static_cast<size_t>(Sheet::kMaxNameLength)) {
        return nullptr;
    }
    // The list is in number order, so sheet 0 comes first.
    for (Layer* layer : layers) {
        auto* sheet = static_cast<Sheet*>(layer);
        if (strcasecmp(sheet->NameText(), name) == 0) {
            return sheet;
        }
    }
    return nullptr;
}

SheetView* AsSheetView(AView* view) {
    return dynamic_cast<SheetView*>(view);
}

// A view follows only if it has a port, belongs to this design, sits in the active child window
// and shows a sheet other than the requested one. A result that is not null therefore means that
// CurrentView and its port are not null either.
SheetView* SheetMgr::SwitchingView(int32_t number) const {
    AView* view = CurrentView;
    if (view == nullptr || view->GetPort() == nullptr || view->GetDesign() != design_) {
        return nullptr;
    }
    // Only the view of the active child window follows the switch.
    plat::ChildFrame* frame = view->GetFrame();
    plat::MainFrame* main = frame != nullptr ? frame->GetMainFrame() : nullptr;
    if (main == nullptr || main->GetActiveChild() != frame) {
        return nullptr;
    }
    SheetView* shown = AsSheetView(view);
    return shown != nullptr && shown->GetShownSheet() != number ? shown : nullptr;
}

AppRect SheetMgr::FirstShowing(Sheet& sheet) const {
    const int32_t width = workspace.right;
    const int32_t height = workspace.top;
    Locator* index = sheet.GetLocator();
    if (index == nullptr) {
        return AppRect(AppRect::kCorners, 0, 0, width, height);
    }
    index->RecomputeExtent();
    const AppRect& e = index->GetExtent();
    // An extent without width and height, even one at a single point, gives no area to show, so
    // the whole workspace is used.
    if (e.right == e.left && e.top == e.bottom) {
        return AppRect(AppRect::kCorners, 0, 0, width, height);
    }
    // The corners mode puts the two corners in order.
    return AppRect(AppRect::kCorners, std::min(e.left, width), std::min(e.bottom, height),
                   std::max(e.right, 0), std::max(e.top, 0));
}

// The steps depend on their order: the old sheet's rectangle is saved while the view still shows
// that sheet, then the current number and the visible flags change, and only then does the view
// get the new sheet and its rectangle.
bool SheetMgr::SetCurrentSheet(int32_t number, bool redraw) {
    // A number that names no user sheet changes nothing: not the visible flags, not the view.
    Sheet* target = IsUserNumber(number) ? GetSheet(number) : nullptr;
    if (target == nullptr) {
        return false;
    }
    AView* view = CurrentView;
    // The tool is cancelled while the old sheet is still current, and only if the sheet really
    // changes and a redraw was asked for; Read passes false and leaves the tool alone.
    if (number != currentLayer && redraw && view != nullptr && view->GetPort() != nullptr) {
        if (SelectTool* tool = SelectToolOf(design_)) {
            tool->Cancel();
        }
    }
    // This compares with the sheet the view shows, not with currentLayer, so a view that lags
    // behind is brought into step even when the number is already current.
    SheetView* switching = SwitchingView(number);
    if (switching != nullptr) {
        const GenRect& shown = view->GetPort()->worldWindow;
        switching->SetSheetRect(switching->GetShownSheet(),
                                AppRect(AppRect::kCorners, shown.left, shown.bottom, shown.right,
                                        shown.top));
        view->InvalidateArea(nullptr, false);
    }
    if (!LayerMgr::SetCurrentLayer(number)) {
        return false;
    }
    for (Layer* layer : layers) {
        static_cast<Sheet*>(layer)->SetVisible(layer->GetNumber() == number);
    }
    if (switching != nullptr) {
        switching->SetShownSheet(number);
        AppRect rect = switching->GetSheetRect(number);
        // A sheet never left has an all-zero kept rectangle, whose width and height of 0 fail this
        // test, so FirstShowing supplies the area. A kept rectangle at least 1 wide and 1 high is
        // used as it is.
        if (rect.right - rect.left < 1 || rect.top - rect.bottom < 1) {
            rect = FirstShowing(*target);
        }
        view->GetPort()->SetWorldWindow(rect.left, rect.bottom, rect.right, rect.top, false);
    }
    if (redraw) {
        GetDesignHooks().RedrawAllViews();
    }
    return true;
}

bool SheetMgr::SetCurrentLayer(int32_t number, int32_t redraw) {
    return SetCurrentSheet(number, redraw != 0);
}

int16_t SheetMgr::NumberAt(int32_t index) const {
    if (!IsOrderIndex(index)) {
        ZASSERT_FAILED();
        return -1;
    }
    return order_[index];
}

// Counts along the run from entry 0 and stops at the first negative entry: 0, 3, 1, -1 gives 2,
// and an empty table gives -1. Anything after a gap is not seen.
int32_t SheetMgr::LastOrderIndex() const {
    int32_t last = -1;
    while (last + 1 < kOrderSize && order_[last + 1] >= 0) {
        ++last;
    }
    return last;
}

int16_t SheetMgr::IndexOfSheetNumber(int32_t number) const {
    if (!IsOrderIndex(number)) {
        ZASSERT_FAILED();
        return -1;
    }
    for (int32_t i = 0; i < kOrderSize; ++i) {
        if (order_[i] == number) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

Sheet* SheetMgr::SheetAt(int32_t index) {
    if (!IsOrderIndex(index)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Testing for less than 1 covers both the unused entries, which hold -1, and sheet 0.
    return order_[index] < 1 ? nullptr : GetSheet(order_[index]);
}

bool SheetMgr::IsValidIndex(int32_t index) const {
    return IsUserNumber(index) && order_[index] > 0;
}

bool SheetMgr::MoveUp(int32_t index) {
    if (!IsUserNumber(index)) {
        ZASSERT_FAILED();
        return false;
    }
    // Entry 1 cannot move up, because entry 0 is kept for sheet 0.
    if (index <= 1) {
        return false;
    }
    std::swap(order_[index], order_[index - 1]);
    return true;
}

bool SheetMgr::MoveDown(int32_t index) {
    if (!IsUserNumber(index)) {
        ZASSERT_FAILED();
        return false;
    }
    // The last used entry stays put: swapping it with the -1 after it would leave a gap in the
    // run. The test also keeps index + 1 inside the table, since the last entry is at most 999.
    if (index >= LastOrderIndex()) {
        return false;
    }
    std::swap(order_[index], order_[index + 1]);
    return true;
}

bool SheetMgr::MoveSheet(int32_t number, int32_t targetIndex) {
    if (!IsUserNumber(number) || !IsUserNumber(targetIndex)) {
        ZASSERT_FAILED();
        return true;
    }
    // Moves the sheet one place at a time, so the others keep their relative order: with 0, 1, 2,
    // 3, 4, moving sheet 4 to index 2 goes through index 3 and ends as 0, 1, 4, 2, 3. A target
    // past the run stops at its last entry, where MoveDown returns false. An unlisted number gives
    // -1 and the loop never starts.
    for (int32_t at = IndexOfSheetNumber(number); at > 0 && at != targetIndex;
         at = IndexOfSheetNumber(number)) {
        const bool moved = at < targetIndex ? MoveDown(at) : MoveUp(at);
        if (!moved) {
            break;
        }
    }
    return true;
}

int32_t SheetMgr::AppendToOrder(const Sheet* sheet) {
    const int32_t number = sheet != nullptr ? sheet->GetNumber() : -1;
    if (!IsOrderIndex(number)) {
        ZASSERT_FAILED();
        return -1;
    }
    const int32_t at = LastOrderIndex() + 1;
    if (at >= kOrderSize) {
        ZASSERT_FAILED();
        return -1;
    }
    order_[at] = static_cast<int16_t>(number);
    return at;
}

void SheetMgr::RemoveFromOrder(int32_t number) {
    if (!IsUserNumber(number)) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t i = 1; i < kOrderSize; ++i) {
        if (order_[i] == number) {
            // Closes the gap at once, so the used entries stay in one run: removing 2 from 0, 1,
            // 2, 3 leaves 0, 1, 3 and then -1. The copy shifts everything down one place, and the
            // last entry is refilled because nothing moves into it.
            std::copy(order_.begin() + i + 1, order_.end(), order_.begin() + i);
            order_[kOrderSize - 1] = -1;
            return;
        }
    }
    ZASSERT_FAILED();
}

void SheetMgr::ResetOrder() {
    order_.fill(-1);
}

bool SheetMgr::ClearAll() {
    // All sheets are checked before the first one is cleared, so an open iteration over a later
    // sheet cannot leave the earlier ones already emptied.
    for (Layer* layer : layers) {
        const Locator* index = layer->GetLocator();
        if (index != nullptr && index->GetActiveIterations() != 0) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // Goes by number rather than through the list, because RemoveSheet erases from the list during
    // the loop.
    for (int32_t number = kMaxSheet; number >= 0; --number) {
        Sheet* sheet = GetSheet(number);
        if (sheet == nullptr) {
            continue;
        }
        if (sheet->GetLocator() != nullptr && !sheet->GetLocator()->Clear(true)) {
            return false;
        }
        if (number > 1) {
            RemoveSheet(number);
        }
    }
    // The sheet that was current may have been deleted above, so sheet 1, which is kept, takes
    // over.
    SetCurrentSheet(1, true);
    return true;
}

// Empties only the list; order_ and currentLayer keep their values, so the caller has to set both
// again, as Read does.
void SheetMgr::DeleteAllSheets() {
    for (Layer* layer : layers) {
        const Locator* index = layer->GetLocator();
        ZASSERT(index == nullptr ||
                (index->GetObjectCount() == 0 && index->GetSideList().empty()));
        delete layer;
    }
    layers.clear();
}

// The record is a series of pairs, entry then sheet number: 2, 5 puts sheet 5 at entry 2. Gaps and
// numbers without a sheet pass here, as the sheets are read later; SettleOrder judges the result.
// The table must be reset beforehand, since an occupied entry counts as a duplicate.
bool SheetMgr::ReadOrder(FileObj* stream) {
    if (!stream->ReadRecord(kOrderRecord)) {
        return false;
    }
    std::array<bool, kOrderSize> numberSeen{};
    while (stream->HasBytesLeft()) {
        int16_t index = 0;
        int16_t number = 0;
        if (!stream->GetInt16(&index) || !stream->GetInt16(&number)) {
            return false;
        }
        // Entries are checked before they are stored: the table has 1000 places, and a
        // number stands in it once.
        if (!IsOrderIndex(index) || !IsOrderIndex(number) || order_[index] >= 0 ||
            numberSeen[number]) {
            return false;
        }
        numberSeen[number] = true;
        order_[index] = number;
    }
    return true;
}

bool SheetMgr::ReadSheets(FileObj* stream) {
    // Numbers already taken, by sheets present or read before: a table, not a search of the
    // list per sheet read.
    std::array<bool, kOrderSize> taken{};
    for (const Layer* layer : layers) {
        if (IsOrderIndex(layer->GetNumber())) {
            taken[layer->GetNumber()] = true;
        }
    }
    while (stream->PeekType() == Sheet::kRecordType) {
        if (!stream->ReadRecord(Sheet::kRecordType)) {
            return false;
        }
        auto sheet = std::make_unique<Sheet>();
        if (!sheet->Read(stream)) {
            return false;
        }
        const int32_t number = sheet->GetNumber();
        if (!IsOrderIndex(number) || taken[number]) {
            return false;
        }
        taken[number] = true;
        // A copy is passed because Open writes the name into the sheet's own buffer with memcpy,
        // whose source and destination must not overlap.
        const std::string name = sheet->GetNameString();
        if (!sheet->Open(workspace, name.c_str())) {
            return false;
        }
        layers.push_back(sheet.release());
    }
    return true;
}

bool SheetMgr::OrderNamesEverySheet() const {
    const int32_t last = LastOrderIndex();
    // The run must be as long as the list and begin with sheet 0. With four sheets, LastOrderIndex
    // has to be 3.
    if (last + 1 != static_cast<int32_t>(layers.size()) || order_[0] != 0) {
        return false;
    }
    // An entry after a gap is invisible to LastOrderIndex, so the rest of the table is checked for
    // strays.
    for (int32_t i = last + 1; i < kOrderSize; ++i) {
        if (order_[i] >= 0) {
            return false;
        }
    }
    // The entries are distinct (checked as they were read), so each sheet in the list being
    // present once means the run covers the list.
    std::array<bool, kOrderSize> ordered{};
    for (int32_t i = 0; i <= last; ++i) {
        ordered[order_[i]] = true;
    }
    for (const Layer* layer : layers) {
        if (!IsOrderIndex(layer->GetNumber()) || !ordered[layer->GetNumber()]) {
            return false;
        }
    }
    return true;
}

void SheetMgr::SettleOrder(bool fromRecord) {
    if (fromRecord && OrderNamesEverySheet()) {
        return;
    }
    // A record that does not fit is dropped as a whole, not repaired. The rebuilt order is
    // ascending only because Read has called SortSheets before this.
    ResetOrder();
    for (const Layer* layer : layers) {
        AppendToOrder(static_cast<const Sheet*>(layer));
    }
}

bool SheetMgr::Read(FileObj* stream) {
    if (stream == nullptr || stream->GetRecordType() != kRecordType || !stream->AtRecordStart()) {
        ZASSERT_FAILED();
        return false;
    }
    uint8_t initialised = 0;
    int32_t current = 0;
    if (!stream->GetByte(&initialised) || !stream->GetInt16AsInt(&current)) {
        return false;
    }
    AppRect rect;
    if (!stream->ReadRecord(kRectRecord) || !rect.Read(stream)) {
        return false;
    }
    // Each sheet's index covers the rectangle: it must be a real area within 60 inches.
    if (rect.left != 0 || rect.bottom != 0 || rect.right < 1 || rect.top < 1 ||
        rect.right > kDefaultWorkspaceSize || rect.top > kDefaultWorkspaceSize) {
        return false;
    }
    workspace = rect;
    if (design_ != nullptr) {
        design_->workspaceWidth = rect.right - rect.left;
        design_->workspaceHeight = rect.top - rect.bottom;
    }
    // ReadOrder refuses entries already in use, so the previous order must be gone before it runs.
    ResetOrder();
    const bool hasOrder = stream->PeekType() == kOrderRecord;
    if (hasOrder && !ReadOrder(stream)) {
        return false;
    }
    // The old sheets have to go first: ReadSheets treats the numbers of sheets still in the list
    // as taken and would fail on the first repeat.
    DeleteAllSheets();
    layersReady = true;
    if (!ReadSheets(stream)) {
        return false;
    }
    SortSheets();
    if (!stream->ReadRecord(FileObj::kAnyType) || stream->GetRecordType() != FileObj::kListEnd) {
        return false;
    }
    SettleOrder(hasOrder);
    // A current number that names no user sheet falls back to the first one shown.
    if (!IsUserNumber(current) || GetSheet(current) == nullptr) {
        ZASSERT(IsUserNumber(current));
        // Entry 1 is reliable only after SettleOrder. It is -1 when fewer than two sheets were
        // read, and then the whole read fails.
        current = NumberAt(1);
        if (current < 1) {
            return false;
        }
    }
    SetCurrentSheet(current, false);
    return true;
}

bool SheetMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The sequence is fixed by Read: the manager's record, the workspace rectangle, the display
    // order, the sheets, then the end record.
    if (!stream->BeginRecord(kRecordType) || !stream->PutByte(layersReady ? 1 : 0) ||
        !stream->PutInt16(static_cast<int16_t>(currentLayer)) || !stream->EndRecord() ||
        !workspace.Write(stream) || !stream->BeginRecord(kOrderRecord)) {
        return false;
    }
    for (int32_t i = 0; i < kOrderSize; ++i) {
        // Unused entries are left out, which is why each number is stored with its index. Read
        // resets the table to -1 first, so the entries left out come back as unused.
        if (order_[i] >= 0 &&
            (!stream->PutInt16(static_cast<int16_t>(i)) || !stream->PutInt16(order_[i]))) {
            return false;
        }
    }
    if (!stream->EndRecord()) {
        return false;
    }
    for (Layer* layer : layers) {
        if (!layer->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}
