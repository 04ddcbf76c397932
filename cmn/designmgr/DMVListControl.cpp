// The design manager list base.
#include "cmn/designmgr/DMVListControl.h"

#include <algorithm>
#include <unordered_map>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/dialogs/AStringSelectionList.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"
#include "cmn/designmgr/DMVSubclassedListControl.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionList.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Input.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Menu.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/Message.h"
#include "platform/framework/StaticControl.h"
#include "platform/resources/VirtualKeys.h"

namespace {

// Keeps a list view in step with a table of text rows, item i of the control standing for rows[i].
// LoadRows renews the rows, SortRows orders them and FillItems copies them out; this drops the
// selection, so it is carried over as key texts and put back by SelectRowsByKey. The user's
// selection changes are gathered into one posted message and passed on to the detail list and the
// board. Code that changes the control itself raises quiet_ meanwhile, so that its own
// notifications start nothing. Rows are found by key through keyIndex_ or through a cache built on
// demand, depending on the options.
bool SameKey(const std::string& a, const std::string& b) {
    return AString(a).Compare(AString(b));
}

// The form of a key under which equal keys meet in a hash: the program's string equality
// ends at the first zero byte and, ignoring case, compares ASCII letters in lower case.
std::string HashForm(const std::string& key) {
    // Without a zero byte, find answers npos and the whole key is taken. When case is ignored,
    // "R1" and "r1" both give "r1".
    std::string lower = key.substr(0, key.find('\0'));
    if (AString::IsCaseSensitive()) {
        return lower;
    }
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

// keyIndex keeps a standing map from key to row, batchFlags gathers sorting and detail updates
// until OnEventsProcessed, and syncEveryChange passes a selection on even when the same rows are
// selected as before.
DMVListOptions DMVListOptions::Schematic() {
    DMVListOptions options;
    options.listId = 4695;
    options.captionId = 4692;
    options.selectAllId = 4693;
    options.customizeId = 4694;
    options.keyIndex = true;
    options.batchFlags = true;
    options.equalIgnoringCase = true;
    options.syncEveryChange = true;
    options.schematicShortcuts = true;
    return options;
}

bool DMVListControl::KeyLess::operator()(const std::string& a, const std::string& b) const {
    // "R1" and "r1" are neither less than the other, so an ordered container using this comparison
    // takes them as one key.
    return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
}

DMVListControl::DMVListControl(const DMVListOptions& options)
    : options_(options),
      captionLabel_(std::make_unique<plat::StaticControl>(plat::ControlKind::Static,
                                                          options.captionId, 0)),
      customizeButton_(std::make_unique<plat::ButtonControl>(plat::ControlKind::PushButton,
                                                             options.customizeId, 0)),
      selectAllButton_(std::make_unique<plat::ButtonControl>(plat::ControlKind::PushButton,
                                                             options.selectAllId, 0)),
      listWindow_(std::make_unique<DMVSubclassedListControl>(this, options.listId)) {
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        Layout();
        return int64_t{0};
    });
    MapMessage(plat::kMsgCommand, [this](const plat::Message& m) -> int64_t {
        const uint32_t id = plat::CommandIdOf(m.first);
        const int32_t code = plat::NotifyCodeOf(m.first);
        if (id == options_.listId) {
            // One click can change several items and notify for each. The first notification posts
            // a message and sets the flag; the following ones find it set and post nothing, so
            // OnClick runs once, after the changes. Notifications sent while quiet_ is above zero
            // come from this class's own changes and are dropped.
            if (code == plat::kNotifyListViewItemChanged && quiet_ == 0 && !selectionPending_) {
                selectionPending_ = true;
                Post(kMsgSelectionPending);
            } else if (code == plat::kNotifyListViewColumnClick) {
                OnColumnClick(static_cast<int32_t>(m.second));
            } else if (code == plat::kNotifyListViewItemActivate) {
                if (HasSingleSelection()) {
                    OnItemActivate();
                }
            } else if (code == plat::kNotifyListViewBeginDrag) {
                OnBeginDrag();
            } else if (code == plat::kNotifyRightClick) {
                OnRightClick({plat::PointX(m.second), plat::PointY(m.second)});
            } else if (code == plat::kNotifyListViewEndLabelEdit) {
                OnEndLabelEdit(static_cast<int32_t>(m.second), listWindow_->EditedLabel());
            }
            return 0;
        }
        if (id == options_.selectAllId && code == plat::kNotifyClicked) {
            SelectAll();
            return 0;
        }
        if (id == options_.customizeId && code == plat::kNotifyClicked) {
            RunCommand(options_.customizeId);
            return 0;
        }
        // Other command ids go to RunCommand first; what it does not handle gets the default
        // treatment.
        return RunCommand(id) ? 1 : DefaultMessage(m);
    });
    // The menu's items follow the list, not the main frame's state of the same commands.
    MapUpdateRange(kFirstListCommand, kLastListCommand, [this](plat::CommandUi& ui) {
        ui.Enable(!IsCommandGreyed(ui.CommandId()));
    });
    // Alt shortcuts typed in the panel are the main frame's menus and commands.
    for (uint32_t id : {plat::kMsgSysKeyDown, plat::kMsgSysKeyUp}) {
        MapMessage(id, [](const plat::Message& m) {
            // The key state is read when the message is handled, so a system key handled after Alt
            // was released goes nowhere.
            if (TheMainFrame != nullptr && plat::IsAsyncKeyDown(plat::kKeyAlt)) {
                TheMainFrame->Post(m.id, m.first, m.second);
            }
            return int64_t{0};
        });
    }
    MapMessage(kMsgSelectionPending, [this](const plat::Message&) {
        // Cleared before OnClick, so that a selection change during the handling can post a new
        // message instead of being lost.
        selectionPending_ = false;
        OnClick();
        return int64_t{0};
    });
}

DMVListControl::~DMVListControl() {
    // No notification may reach the list while its parts go.
    if (ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr) {
        observers->RemoveObserver(this);
    }
    // The list window was given a pointer to this object, so it and the other children are
    // destroyed while the members they may call on still exist.
    listWindow_.reset();
    selectAllButton_.reset();
    customizeButton_.reset();
    captionLabel_.reset();
    DestroyUnmapped();
}

bool DMVListControl::CreateList(plat::Window* parent, const plat::Rect& rect) {
    if (!Create(parent, rect, true)) {
        return false;
    }
    const plat::Rect client = ClientRect();
    listWindow_->AddExtendedStyle(plat::ListView::kExFullRowSelect);
    if (!listWindow_->Create(this, {0, kStripHeight, client.right, client.bottom}, true) ||
        !captionLabel_->Create(this, {0, 0, client.right / 3, kStripHeight}, true) ||
        !customizeButton_->Create(this, {client.right / 3, 0, 2 * client.right / 3, kStripHeight},
                                  true) ||
        !selectAllButton_->Create(this, {2 * client.right / 3, 0, client.right, kStripHeight},
                                  true)) {
        return false;
    }
    customizeButton_->SetText("&Customize");
    selectAllButton_->SetText("&Select All");
    return true;
}

void DMVListControl::Layout() {
    // The size message leads here too and may come before the list window has been created. While
    // minimized the client area is no guide to the layout, so the children keep their places.
    if (!listWindow_->Exists() || GetShowState() == plat::ShowState::Minimized) {
        return;
    }
    const plat::Rect client = ClientRect();
    const int32_t w = client.right;
    const int32_t h = client.bottom;
    // The strip is shared in thirds, each edge computed by the same expression on both sides, so
    // rounding leaves no gap: a width of 100 gives 0 to 33, 33 to 66 and 66 to 100.
    captionLabel_->SetRect({0, 0, w / 3, kStripHeight});
    customizeButton_->SetRect({w / 3, 0, 2 * w / 3, kStripHeight});
    selectAllButton_->SetRect({2 * w / 3, 0, w, kStripHeight});
    // The bottom never rises above the strip; a client height smaller than the strip gives the
    // list an empty rectangle.
    listWindow_->SetRect({0, kStripHeight, w, std::max(kStripHeight, h)});
    OnSized(h);
}

void DMVListControl::SetCaptionText(const std::string& text) {
    captionLabel_->SetText(text);
}

std::unique_ptr<HighlightTool> DMVListControl::CreateHighlightTool() {
    return std::make_unique<HighlightTool>();
}

// --- virtual operations ---

void DMVListControl::SortRows() {
    // Even with no rows the control is refilled, which removes items left from before.
    if (rows.empty()) {
        FillItems();
        return;
    }
    // Natural order for this sort only: the switch is the whole program's.
    const AStringSwitchScope natural(AString::IsCaseSensitive(), true);
    // sortColumn may date from a wider set of columns, so it is clamped to the present ones; with
    // no columns it becomes 0.
    RowOrder order{ascending, KeyColumn(),
                   std::clamp(sortColumn, 0, std::max(0, GetColumnCount() - 1)),
                   options_.equalIgnoringCase};
    // Taken before sorting, while item numbers and rows still agree. Afterwards the same numbers
    // would name other rows.
    const std::vector<std::string> keys = GetSelectedKeys();
    SortRowRange(rows, PinnedRowCount(), order);
    if (options_.keyIndex) {
        // The index stores row numbers, and the sort has just changed them.
        RebuildKeyIndex();
    }
    FillItems();
    SelectRowsByKey(keys);
}

void DMVListControl::OnColumnClick(int32_t column) {
    // A click on a heading of an empty list leaves the sort column and direction alone.
    if (rows.empty()) {
        return;
    }
    if (column == sortColumn) {
        ascending = !ascending;
    } else {
        sortColumn = column;
        ascending = true;
    }
    SortRows();
}

void DMVListControl::OnClick() {
    OnSelectionChanged();
}

// The columns now shown come first, in their order and ticked, and the remaining titles follow
// unticked. Customize relies on this: the key column's index and the widths of the shown columns
// apply to the choices unchanged.
AStringSelectionList DMVListControl::GetColumnChoices() {
    AStringSelectionList choices;
    for (const auto& [title, width] : GetColumnDefs()) {
        choices.Add(title, 1);
    }
    for (const std::string& title : GetAllColumnTitles()) {
        bool present = false;
        for (int32_t i = 0; i < choices.GetCount() && !present; ++i) {
            present = StrCompareNoCase(choices.GetText(i).c_str(), title.c_str()) == 0;
        }
        if (!present) {
            choices.Add(title, 0);
        }
    }
    return choices;
}

// This and the other bodies below that just assert stand for operations a list has to override
// before it uses them; they answer empty or zero values so that the callers can go on.
std::vector<std::string> DMVListControl::GetAllColumnTitles() {
    ZASSERT_FAILED();
    return {};
}

DMVListControl::ColumnDefs DMVListControl::GetColumnDefs() {
    ZASSERT_FAILED();
    return {};
}

void DMVListControl::SetColumnDefs(const ColumnDefs&) {
    ZASSERT_FAILED();
}

int32_t DMVListControl::GetColumnCount() {
    return static_cast<int32_t>(GetColumnDefs().size());
}

int32_t DMVListControl::GetKeyColumn() {
    ZASSERT_FAILED();
    return 0;
}

void DMVListControl::SetKeyColumn(int32_t) {
    ZASSERT_FAILED();
}

// A stored key column can lie outside the present columns and is clamped: 5 with three columns
// gives 2. With no columns the answer is 0, so callers still compare it with the row's size.
int32_t DMVListControl::KeyColumn() {
    const int32_t count = GetColumnCount();
    return count > 0 ? std::clamp(GetKeyColumn(), 0, count - 1) : 0;
}

DMVListControl::ColumnDefs DMVListControl::CheckColumnSet(ColumnDefs defs,
                                                          bool dropUnknownHeadings) {
    std::vector<std::string> known;
    // The titles are asked for only when they are needed, since the base version of
    // GetAllColumnTitles asserts.
    if (dropUnknownHeadings) {
        known = GetAllColumnTitles();
    }
    const auto isKnown = [&known](const std::string& heading) {
        return std::any_of(known.begin(), known.end(), [&heading](const std::string& k) {
            return StrCompareNoCase(k.c_str(), heading.c_str()) == 0;
        });
    };
    ColumnDefs checked;
    for (auto& [heading, width] : defs) {
        // An empty heading is dropped in either mode. Kept columns stay in order, with negative
        // widths raised to 0 and large ones lowered to kMaxColumnWidth.
        if (heading.empty() || (dropUnknownHeadings && !isKnown(heading))) {
            continue;
        }
        checked.emplace_back(std::move(heading), std::clamp(width, 0, kMaxColumnWidth));
    }
    return checked;
}

void DMVListControl::Customize(const std::vector<DMVListControl*>& lists) {
    // Widths the user has dragged exist only in the control until now; saving them first lets the
    // dialog start from them and keeps them in its result.
    SaveColumnWidths();
    const ColumnDefs defs = GetColumnDefs();
    if (defs.empty()) {
        ZASSERT_FAILED();
        return;
    }
    const AStringSelectionList choices = GetColumnChoices();
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < choices.GetCount(); ++i) {
        widths.push_back(static_cast<size_t>(i) < defs.size()
                             ? defs[static_cast<size_t>(i)].second
                             : DMVCustomizeDialog::kNewColumnWidth);
    }
    DMVCustomizeDialog dialog(choices, KeyColumn(), widths);
    if (!dialog.Run()) {
        return;
    }
    struct Kept {
        std::vector<std::string> keys;
        std::string sortTitle;
    };
    std::vector<Kept> kept;
    // The selection and sort column of all lists are noted before any definition changes. The sort
    // column is kept by title because its number may change, and a null list still gets an entry,
    // so that kept[i] belongs to lists[i].
    for (DMVListControl* list : lists) {
        Kept k;
        if (list != nullptr) {
            k.keys = list->GetSelectedKeys();
            if (list->sortColumn >= 0 && static_cast<size_t>(list->sortColumn) < defs.size()) {
                k.sortTitle = defs[static_cast<size_t>(list->sortColumn)].first;
            }
        } else {
            ZASSERT_FAILED();
        }
        kept.push_back(std::move(k));
    }
    ColumnDefs newDefs;
    const int32_t newKey = dialog.GetResult(newDefs);
    // The key column and definitions are set once, through this list, and the loop below then has
    // every attached list rebuild itself from its own definitions.
    SetKeyColumn(newKey);
    SetColumnDefs(newDefs);
    for (size_t i = 0; i < lists.size(); ++i) {
        DMVListControl* list = lists[i];
        if (list == nullptr || list->design == nullptr) {
            continue;
        }
        int32_t found = -1;
        for (size_t d = 0; d < newDefs.size() && found < 0; ++d) {
            if (!kept[i].sortTitle.empty() &&
                StrCompareNoCase(newDefs[d].first.c_str(), kept[i].sortTitle.c_str()) == 0) {
                found = static_cast<int32_t>(d);
            }
        }
        // A column sorted at 2 that the user moved to the front is found at 0 and keeps its
        // direction. If it was hidden, sorting falls back to the key column, ascending.
        if (found >= 0) {
            list->sortColumn = found;
        } else {
            list->sortColumn = newKey;
            list->ascending = true;
        }
        list->RebuildColumns();
        list->LoadRows();
        // SortRows starts by reading the selected keys, so the control must already show the newly
        // loaded rows; otherwise old item numbers would be looked up in new rows. The selection
        // noted at the start is put back after the sort.
        list->FillItems();
        list->SortRows();
        list->SelectRowsByKey(kept[i].keys);
        if (list->detailList != nullptr) {
            list->detailList->ShowRowsFor(list->GetSelectedKeys(), true);
        }
    }
}

// The base takes no filter and merely records its present selection, against which
// OnSelectionChanged compares later.
void DMVListControl::ShowRowsFor(const std::vector<std::string>&, bool) {
    rememberedSelection = GetSelectedIndices();
}

void DMVListControl::Attach(Design* newDesign, DMVListControl* newDetail) {
    ZASSERT(newDesign != nullptr);
    design = newDesign;
    detailList = newDetail;
    highlightTopic = GetHighlightTopic();
    if (ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr) {
        observers->AddObserver(this);
    } else {
        ZASSERT_FAILED();
    }
    highlightTool = CreateHighlightTool();
    // A newly attached list sorts by its key column. This needs to be set before SortRows below.
    sortColumn = KeyColumn();
    SetCaption();
    LoadRows();
    RebuildColumns();
    // Filled before sorting for the same reason as in Customize: SortRows reads the selection
    // through item numbers that must match the rows. The window is shown last, when rows, order
    // and first selection are in place.
    FillItems();
    SortRows();
    SelectInitialRows();
    Show(plat::kShow);
}

// --- rows and selection ---

int32_t DMVListControl::GetSelectedCount() const {
    return listWindow_->SelectedCount();
}

bool DMVListControl::IsRowSelected(int32_t row) const {
    // The row count and the item count differ while rows are being exchanged, so the index is held
    // against both before the control is asked.
    return row >= 0 && row < GetRowCount() && row < listWindow_->Count() &&
           listWindow_->IsSelected(row);
}

bool DMVListControl::HasSingleSelection() const {
    return GetSelectedCount() == 1;
}

std::string DMVListControl::GetSelectedText(int32_t column) const {
    const std::vector<int32_t> selected = GetSelectedIndices();
    ZASSERT(selected.size() == 1);
    // With none or several rows selected there is no single answer, and the text comes back empty.
    // So does a column the row does not have.
    if (selected.size() != 1) {
        return {};
    }
    const DMVRow& row = rows[static_cast<size_t>(selected.front())];
    const std::string text = column >= 0 && static_cast<size_t>(column) < row.size()
                                 ? row[static_cast<size_t>(column)]
                                 : "";
    ZASSERT(!text.empty());
    return text;
}

std::vector<std::string> DMVListControl::GetSelectedKeys() {
    std::vector<std::string> keys;
    const int32_t key = KeyColumn();
    for (int32_t index : GetSelectedIndices()) {
        const DMVRow& row = rows[static_cast<size_t>(index)];
        // A row too short to have a key cell gives an empty key, so the result still has one entry
        // for each selected row.
        keys.push_back(static_cast<size_t>(key) < row.size() ? row[static_cast<size_t>(key)] : "");
    }
    return keys;
}

std::vector<int32_t> DMVListControl::GetSelectedIndices() const {
    std::vector<int32_t> selected = listWindow_->SelectedItems();
    // Items beyond the rows cannot be told apart from rows; they do not count.
    selected.erase(
        std::remove_if(selected.begin(), selected.end(),
                       [this](int32_t i) { return i >= static_cast<int32_t>(rows.size()); }),
        selected.end());
    return selected;
}

void DMVListControl::SelectRowsByKey(const std::vector<std::string>& keys) {
    // The notifications caused below are not to count as the user's. Callers therefore tell the
    // detail list themselves where it has to follow.
    ++quiet_;
    for (int32_t i : listWindow_->SelectedItems()) {
        listWindow_->SetSelected(i, false);
    }
    const int32_t focused = listWindow_->FocusedItem();
    if (focused >= 0) {
        listWindow_->SetFocused(focused, false);
    }
    if (!keys.empty()) {
        const int32_t key = KeyColumn();
        std::unordered_map<std::string, int32_t> first;
        // Runs from the last row to the first so that the first row with a key wins: if rows 3 and
        // 7 share a key, 7 is stored and then overwritten by 3.
        for (int32_t i = static_cast<int32_t>(rows.size()) - 1; i >= 0; --i) {
            const DMVRow& row = rows[static_cast<size_t>(i)];
            first[HashForm(static_cast<size_t>(key) < row.size() ? row[static_cast<size_t>(key)]
                                                                 : "")] = i;
        }
        int32_t last = -1;
        for (const std::string& k : keys) {
            const auto found = first.find(HashForm(k));
            if (found != first.end()) {
                listWindow_->SetSelected(found->second, true);
                last = found->second;
            }
        }
        // The focus goes to the row of the last key that was found; keys no longer present are
        // passed over.
        if (last >= 0) {
            listWindow_->SetFocused(last, true);
        }
    }
    --quiet_;
}

void DMVListControl::SelectRow(int32_t row) {
    if (row < 0 || row >= GetRowCount() || row >= listWindow_->Count()) {
        return;
    }
    // Adds the row to the selection; rows already selected stay so.
    ++quiet_;
    listWindow_->SetSelected(row, true);
    listWindow_->SetFocused(row, true);
    --quiet_;
}

std::string DMVListControl::KeyOf(int32_t row) {
    if (row < 0 || row >= GetRowCount()) {
        return {};
    }
    const DMVRow& cells = rows[static_cast<size_t>(row)];
    const size_t key = static_cast<size_t>(KeyColumn());
    return key < cells.size() ? cells[key] : std::string();
}

std::string DMVListControl::CellOf(const DMVRow& row, int32_t column) const {
    return column >= 0 && static_cast<size_t>(column) < row.size()
               ? row[static_cast<size_t>(column)]
               : std::string();
}

void DMVListControl::RebuildKeyIndex() {
    keyIndex_.clear();
    indexHasDuplicates_ = false;
    const int32_t key = KeyColumn();
    for (size_t i = 0; i < rows.size(); ++i) {
        ZASSERT(static_cast<size_t>(key) < rows[i].size());
        // For equal keys emplace keeps the earlier row and reports failure. The flag tells
        // ReplaceRow that removing an entry could hide another row with the same key.
        if (!keyIndex_.emplace(CellOf(rows[i], key), static_cast<int32_t>(i)).second) {
            indexHasDuplicates_ = true;
        }
    }
}

int32_t DMVListControl::FindRow(const std::string& key) {
    if (options_.keyIndex) {
        const auto found = keyIndex_.find(key);
        return found != keyIndex_.end() ? found->second : -1;
    }
    const int32_t column = KeyColumn();
    // The cache holds for one key column and one setting of the case switch, since HashForm
    // depends on that setting. A change of either, or a call that cleared firstRowsKnown_, has it
    // built again here.
    if (!firstRowsKnown_ || firstRowsColumn_ != column ||
        firstRowsCaseSensitive_ != AString::IsCaseSensitive()) {
        FindFirstRows(column);
    }
    const auto found = firstRows_.find(HashForm(key));
    return found != firstRows_.end() ? found->second : -1;
}

void DMVListControl::FindFirstRows(int32_t column) {
    firstRows_.clear();
    firstRows_.reserve(rows.size());
    const int32_t count = GetColumnCount();
    // The decrement within the test lets an unsigned index run down to 0 and stop. Going backwards
    // leaves the first of several equal keys in the map, as in SelectRowsByKey.
    for (size_t i = rows.size(); i-- > 0;) {
        ZASSERT(static_cast<int32_t>(rows[i].size()) == count);
        if (column >= 0 && static_cast<size_t>(column) < rows[i].size()) {
            firstRows_[HashForm(rows[i][static_cast<size_t>(column)])] = static_cast<int32_t>(i);
        }
    }
    firstRowsKnown_ = true;
    firstRowsColumn_ = column;
    firstRowsCaseSensitive_ = AString::IsCaseSensitive();
}

void DMVListControl::AddRow(DMVRow texts) {
    ZASSERT(static_cast<int32_t>(texts.size()) == GetColumnCount());
    if (options_.keyIndex) {
        const int32_t key = KeyColumn();
        ZASSERT(static_cast<size_t>(key) < texts.size());
        // The row is not yet stored, so GetRowCount() is the number it is about to get: with 4
        // rows the new one is row 4.
        if (!keyIndex_.emplace(CellOf(texts, key), GetRowCount()).second) {
            indexHasDuplicates_ = true;
        }
    }
    if (options_.batchFlags) {
        needsSort = true;
    }
    if (firstRowsKnown_ && firstRowsColumn_ >= 0 &&
        static_cast<size_t>(firstRowsColumn_) < texts.size()) {
        // emplace leaves an existing entry alone, so an earlier row with the same key remains the
        // one found. The text has to be read before the move below empties it.
        firstRows_.emplace(HashForm(texts[static_cast<size_t>(firstRowsColumn_)]), GetRowCount());
    }
    rows.push_back(std::move(texts));
    ++quiet_;
    const int32_t index = listWindow_->InsertItem(listWindow_->Count(),
                                                  rows.back().empty() ? "" : rows.back().front());
    SetItemTexts(index);
    --quiet_;
}

bool DMVListControl::DeleteRow(int32_t index) {
    ZASSERT(index >= 0 && index < GetRowCount());
    if (index < 0 || index >= GetRowCount()) {
        return false;
    }
    // Asked before anything is removed, because afterwards the index belongs to the next row.
    const bool wasSelected = IsRowSelected(index);
    rows.erase(rows.begin() + index);
    // The rows behind the deleted one have moved up by one, so cached row numbers no longer hold;
    // the key index is rebuilt below for the same reason.
    firstRowsKnown_ = false;
    ++quiet_;
    listWindow_->DeleteItem(index);
    --quiet_;
    if (options_.keyIndex) {
        RebuildKeyIndex();
    }
    if (options_.batchFlags && wasSelected) {
        selectionChanged = true;
    }
    return wasSelected;
}

void DMVListControl::ReplaceRow(int32_t index, DMVRow texts) {
    if (index < 0 || index >= GetRowCount()) {
        ZASSERT_FAILED();
        return;
    }
    DMVRow& row = rows[static_cast<size_t>(index)];
    const int32_t key = KeyColumn();
    // Copies, not references: the next assignment replaces the row they come from.
    const std::string oldKey = CellOf(row, key);
    const std::string oldSortText = CellOf(row, sortColumn);
    row = std::move(texts);
    const std::string newKey = CellOf(row, key);
    // Two comparisons are in use. Going from "R1" to "r1" changes the stored text, so the lookups
    // are renewed, but where the program's string comparison ignores case it is the same key and
    // the detail list need not be told.
    const bool keyChanged = !SameKey(oldKey, newKey);
    if (oldKey != newKey) {
        firstRowsKnown_ = false;
    }
    if (options_.keyIndex && oldKey != newKey) {
        // With duplicates a second row may have to take over the old key, and only a full rebuild
        // finds it.
        if (indexHasDuplicates_) {
            RebuildKeyIndex();
        } else {
            const auto old = keyIndex_.find(oldKey);
            if (old != keyIndex_.end() && old->second == index) {
                keyIndex_.erase(old);
            }
            // The new key may already belong to another row. With A in row 0 and B in row 1,
            // changing B to A removes B, fails to add A, and the rebuild keeps row 0 and marks the
            // duplicate.
            if (!keyIndex_.emplace(newKey, index).second) {
                RebuildKeyIndex();
            }
        }
    }
    if (options_.batchFlags) {
        // The order is disturbed only when the text in the sort column changes; the sort itself
        // waits for OnEventsProcessed.
        if (!SameKey(oldSortText, CellOf(row, sortColumn))) {
            needsSort = true;
        }
        if (keyChanged) {
            selectionChanged = true;
        }
    }
    ++quiet_;
    SetItemTexts(index);
    --quiet_;
}

void DMVListControl::SetItemTexts(int32_t index) {
    const DMVRow& row = rows[static_cast<size_t>(index)];
    for (size_t c = 0; c < row.size(); ++c) {
        listWindow_->SetItemText(index, static_cast<int32_t>(c), row[c]);
    }
}

void DMVListControl::RebuildColumns() {
    const ColumnDefs defs = GetColumnDefs();
    // Without definitions the old columns stay rather than leaving the control with none.
    if (defs.empty()) {
        return;
    }
    ++quiet_;
    // The columns behind a deleted one move down, so deleting number 0 until none is left removes
    // them all.
    while (listWindow_->ColumnCount() > 0) {
        listWindow_->DeleteColumn(0);
    }
    for (const auto& [title, width] : defs) {
        ZASSERT(!title.empty());
        listWindow_->InsertColumn(listWindow_->ColumnCount(),
                                  {title, plat::ListView::Align::Left, width});
    }
    --quiet_;
}

void DMVListControl::FillItems() {
    // Every refill and sort ends here: the rows may stand in another order.
    firstRowsKnown_ = false;
    ++quiet_;
    // The selection and focus go with the items. Callers that need them note the keys beforehand
    // and select again.
    listWindow_->DeleteAllItems();
    const int32_t count = GetColumnCount();
    for (size_t i = 0; i < rows.size(); ++i) {
        ZASSERT(static_cast<int32_t>(rows[i].size()) == count);
        // The first cell is the item's own text; the others are set as the texts of columns 1 and
        // up.
        listWindow_->InsertItem(static_cast<int32_t>(i), rows[i].empty() ? "" : rows[i].front());
        for (size_t c = 1; c < rows[i].size(); ++c) {
            listWindow_->SetItemText(static_cast<int32_t>(i), static_cast<int32_t>(c), rows[i][c]);
        }
    }
    --quiet_;
}

void DMVListControl::Refresh() {
    // SortRows keeps a selection too, but here it would run after LoadRows and look up the old
    // item numbers in the new rows. The keys are therefore taken before loading and applied again
    // after the sort.
    const std::vector<std::string> keys = GetSelectedKeys();
    keyIndex_.clear();
    LoadRows();
    // Sorting fills the list.
    SortRows();
    SelectRowsByKey(keys);
    // What the detail list is told now is what a later selection change compares with: a
    // refill that left other rows selected must not pass for no change.
    rememberedSelection = GetSelectedIndices();
    if (detailList != nullptr) {
        detailList->ShowRowsFor(GetSelectedKeys(), true);
    }
}

void DMVListControl::OnSelectionChanged() {
    ZASSERT(design != nullptr);
    const std::vector<int32_t> current = GetSelectedIndices();
    // Row numbers are compared, not keys. Unless syncEveryChange is set, clicking a row that is
    // already the sole selection stops here, sparing the detail list and the board.
    if (current == rememberedSelection && !options_.syncEveryChange) {
        return;
    }
    if (detailList != nullptr) {
        detailList->ShowRowsFor(GetSelectedKeys(), false);
        ApplySelectionToBoard();
    }
    RedrawBoardIfNeeded();
    rememberedSelection = current;
}

void DMVListControl::SaveColumnWidths() {
    ColumnDefs defs = GetColumnDefs();
    for (size_t i = 0; i < defs.size(); ++i) {
        // The control's column i is taken for definition i, so this has to run while the control
        // still shows these definitions.
        if (const plat::ListView::Column* column =
                listWindow_->GetColumn(static_cast<int32_t>(i))) {
            defs[i].second = column->width;
        }
    }
    if (!defs.empty()) {
        SetColumnDefs(defs);
    }
}

void DMVListControl::FocusFirstSelected() {
    const std::vector<int32_t> selected = GetSelectedIndices();
    // With nothing selected the first row gets the focus without being selected. In an empty list
    // index 0 fails the count test below.
    const int32_t index = selected.empty() ? 0 : selected.front();
    plat::SetFocus(listWindow_.get());
    ++quiet_;
    if (index < listWindow_->Count()) {
        listWindow_->SetFocused(index, true);
    }
    --quiet_;
}

// --- what the user does ---

void DMVListControl::ClickRow(int32_t index) {
    if (index < 0 || index >= listWindow_->Count()) {
        return;
    }
    // Does what a mouse click does to the selection but in silence, and then calls OnClick
    // directly, so the effects have taken place when the call returns instead of waiting for the
    // posted message.
    ++quiet_;
    for (int32_t i : listWindow_->SelectedItems()) {
        if (i != index) {
            listWindow_->SetSelected(i, false);
        }
    }
    listWindow_->SetSelected(index, true);
    listWindow_->SetFocused(index, true);
    --quiet_;
    OnClick();
}

void DMVListControl::CtrlClickRow(int32_t index) {
    if (index < 0 || index >= listWindow_->Count()) {
        return;
    }
    ++quiet_;
    listWindow_->SetSelected(index, !listWindow_->IsSelected(index));
    --quiet_;
    OnClick();
}

void DMVListControl::SelectAll() {
    ++quiet_;
    for (int32_t i = 0; i < listWindow_->Count(); ++i) {
        listWindow_->SetSelected(i, true);
    }
    if (listWindow_->Count() > 0) {
        listWindow_->SetFocused(listWindow_->Count() - 1, true);
    }
    --quiet_;
    OnSelectionChanged();
}

void DMVListControl::DoubleClickRow(int32_t index) {
    ClickRow(index);
    // Asked after the click has been handled, since OnClick can change the selection.
    if (HasSingleSelection()) {
        OnItemActivate();
    }
}

void DMVListControl::ClickColumn(int32_t column) {
    OnColumnClick(column);
}

// --- board helpers ---

void DMVListControl::GetBoardSelection(std::vector<DrawObj*>& objects,
                                       std::vector<DrawObj*>* owners) {
    objects.clear();
    if (owners != nullptr) {
        owners->clear();
    }
    SelectTool* tool = SelectToolOf(design);
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (DrawObj* object : tool->GetSelection().ToVector()) {
        objects.push_back(object);
        if (owners != nullptr) {
            // Kept parallel to objects: the owner at an index belongs to the object at that index,
            // the form SelectInBoard takes back.
            owners->push_back(tool->GetSelection().OwnerOf(object));
        }
    }
}

void DMVListControl::SelectInBoard(const std::vector<DrawObj*>& objects,
                                   const std::vector<DrawObj*>* owners, bool honourMask) {
    SelectTool* tool = SelectToolOf(design);
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (tool == nullptr || observers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Owners that do not pair up with the objects cannot be used; the selection goes on without
    // them.
    if (owners != nullptr && owners->size() != objects.size()) {
        ZASSERT_FAILED();
        owners = nullptr;
    }
    // Observers are silenced during the loop, so selecting many objects brings one event at the
    // end instead of one for each. The earlier state is remembered because the caller may already
    // have had them off.
    const bool wasOn = observers->IsEnabled();
    observers->SetEnabled(false);
    for (size_t i = 0; i < objects.size(); ++i) {
        DrawObj* object = objects[i];
        if (object == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (object->IsSelected()) {
            continue;
        }
        if (owners != nullptr) {
            tool->AddToSelection(object, honourMask, (*owners)[i]);
        } else {
            tool->AddToSelection(object, true, nullptr);
        }
    }
    tool->UpdateSelectionFrame();
    // Must precede Notify, so that the one event reaches the observers if they were on before;
    // Flush then has it dealt with before this method returns.
    observers->SetEnabled(wasOn);
    observers->Notify(new ObjectSelectionChangedEvent(nullptr));
    observers->Flush();
}

void DMVListControl::DeselectInBoard(const std::vector<DrawObj*>& objects) {
    SelectTool* tool = SelectToolOf(design);
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (tool == nullptr || observers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool wasOn = observers->IsEnabled();
    observers->SetEnabled(false);
    for (DrawObj* object : objects) {
        if (object == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Objects not selected are passed over. The silencing and the single closing event work as
        // in SelectInBoard.
        if (object->IsSelected()) {
            tool->Deselect(object);
        }
    }
    tool->UpdateSelectionFrame();
    observers->SetEnabled(wasOn);
    observers->Notify(new ObjectSelectionChangedEvent(nullptr));
    observers->Flush();
}

void DMVListControl::HighlightObjects(const std::vector<DrawObj*>& objects) {
    ZASSERT(highlightTool != nullptr);
    // The tool exists from Attach on; before that the loop does nothing beyond the assertion. Null
    // objects are skipped.
    for (DrawObj* object : objects) {
        if (object != nullptr && highlightTool != nullptr) {
            highlightTool->HighlightObjectCurrent(object, highlightTopic);
        }
    }
}

void DMVListControl::UnhighlightObjects(const std::vector<DrawObj*>& objects) {
    ZASSERT(highlightTool != nullptr);
    for (DrawObj* object : objects) {
        if (object != nullptr && highlightTool != nullptr) {
            highlightTool->UnhighlightObject(object, highlightTopic);
        }
    }
}

void DMVListControl::CenterOnObject(DrawObj* object) {
    if (object == nullptr || design == nullptr || design->layerMgr == nullptr ||
        TheViewMgr == nullptr || CurrentView == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    LayerMgr* layers = design->layerMgr;
    // Goes to the object's layer if another one is current. A current layer number of 0 is left as
    // it is.
    if (object->GetLayer() != layers->GetCurrentLayerNumber() &&
        layers->GetCurrentLayerNumber() != 0) {
        layers->SetCurrentLayer(object->GetLayer());
    }
    AppPoint point;
    // An object without a reference point is represented by the left bottom corner of its bounds.
    if (!object->GetReferencePoint(point)) {
        const AppRect& bounds = object->GetBounds();
        point = AppPoint(bounds.left, bounds.bottom);
    }
    // The view is moved before the cursor, so that the point is in view when the cursor is put on
    // it.
    TheViewMgr->CenterOn(point, 2);
    WarpCursorTo(point);
    plat::SetFocus(CurrentView);
}

void DMVListControl::OnEventsProcessed() {
    // Sorting comes first and keeps the selection by key, so the keys sent to the detail list
    // below are those of the final order.
    if (needsSort) {
        SortRows();
        needsSort = false;
    }
    if (options_.batchFlags) {
        // With batchFlags, deletions and key changes have merely set the flag, and a run of them
        // costs the detail list one update here. Other lists have no such record and tell the
        // detail list each time.
        if (selectionChanged && detailList != nullptr) {
            detailList->SetFilterKeys(GetSelectedKeys(), false);
        }
        selectionChanged = false;
    } else if (detailList != nullptr) {
        detailList->ShowRowsFor(GetSelectedKeys(), false);
    }
}

void DMVListControl::OnRightClick(plat::Point client) {
    // No menu while a tool is at work in the design, when the list has no menu of its own, or when
    // no row is selected for its commands.
    if (design == nullptr || design->IsCurrentToolActive() || GetContextMenuId() == 0 ||
        GetSelectedCount() == 0) {
        return;
    }
    const uint32_t menuId = GetContextMenuId();
    std::unique_ptr<plat::Menu> menu = plat::LoadMenu(menuId);
    // The popup is the first submenu of the loaded menu and belongs to it, so menu has to live
    // until TrackPopupMenu returns.
    plat::Menu* popup = menu != nullptr ? menu->Submenu(0) : nullptr;
    if (popup == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    PrepareContextMenu(*popup, menuId);
    // The point is relative to the list window, while the menu needs screen coordinates.
    plat::TrackPopupMenu(*popup, listWindow_->ClientToScreen(client), *this);
}

void DMVListControl::PrepareContextMenu(plat::Menu& popup, uint32_t menuId) {
    for (size_t i = 0; i < popup.Count(); ++i) {
        const plat::MenuItem& item = popup.Item(i);
        // Submenus are gone through in the same way to any depth. Entries without a command, such
        // as separators, are left alone.
        if (plat::Menu* sub = popup.Submenu(i)) {
            PrepareContextMenu(*sub, menuId);
        } else if (item.commandId != 0) {
            popup.EnableCommand(item.commandId, !IsCommandGreyed(item.commandId));
        }
    }
}

bool DMVListControl::BeginLabelEdit() {
    const std::vector<int32_t> selected = GetSelectedIndices();
    if (selected.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // Label editing is allowed only for this edit; OnEndLabelEdit takes the style away again, so
    // that an ordinary click on a label does not start one.
    listWindow_->SetStyle(plat::style::kEditLabels, true);
    listWindow_->SetLabelLimit(kLabelLimit);
    return listWindow_->EditLabel(selected.front());
}

void DMVListControl::OnEndLabelEdit(int32_t, const std::optional<std::string>&) {
    // The base ignores the text typed and just ends the permission given by BeginLabelEdit. An
    // override that uses the text still has to see that the style is removed.
    listWindow_->SetStyle(plat::style::kEditLabels, false);
}
