// The base of the design manager's lists: a caption, "&Customize" and "&Select All" above a
// report list of rows of texts. It keeps the rows, sorts them (natural order, ties on the key
// column), keeps the selection across rebuilds by key text, hands its selection to a detail
// list, re-sorts at the end of each batch of design events, and offers the board helpers the
// lists' commands use (select, deselect, highlight, centre). The schematic's lists turn on a
// key index, batch flags and an order that ignores case; the board's lists leave them off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cmn/database/Observer.h"
#include "cmn/designmgr/RowOrder.h"
#include "platform/framework/Window.h"

class Design;
class DrawObj;
class HighlightTool;
class HighlightTopicObj;
class AStringSelectionList;

namespace plat {
class ButtonControl;
class ListView;
class Menu;
class StaticControl;
}  // namespace plat

// How a list behaves where the two programs' lists differ.
struct DMVListOptions {
    // The control ids of the report list, the caption and the two buttons.
    uint32_t listId = 3646;
    uint32_t captionId = 3647;
    uint32_t selectAllId = 3668;
    uint32_t customizeId = 3670;
    // FindRow looks keys up in an index ordered ignoring case; the rows' changes keep it.
    bool keyIndex = false;
    // AddRow and UpdateRow mark the list for a sort at the end of the batch; a renamed key or
    // a removed selected row marks the selection changed, and the companion hears of it once,
    // at the end of the batch.
    bool batchFlags = false;
    // Rows whose cells are equal ignoring case keep their order (RowOrder::equalIgnoringCase).
    bool equalIgnoringCase = false;
    // Every selection change the user makes is handed on, even when the same items are
    // selected as before: a refill may have put other rows under them.
    bool syncEveryChange = false;
    // The shortcuts that reach the current view while the list has the focus are the
    // schematic viewer's (help and the panel's page and mode commands).
    bool schematicShortcuts = false;

    // The board's lists: all off, the board's ids.
    static DMVListOptions Board() { return {}; }
    // The schematic's lists: all on, ids 4692 to 4695.
    static DMVListOptions Schematic();
};

class DMVListControl : public plat::Window, public Observer {
public:
    static constexpr uint32_t kListId = 3646;
    static constexpr uint32_t kCaptionId = 3647;
    static constexpr uint32_t kSelectAllId = 3668;
    static constexpr uint32_t kCustomizeId = 3670;
    static constexpr int32_t kStripHeight = 20;
    // The list hands its selection on through this message, once per burst of item changes.
    static constexpr uint32_t kMsgSelectionPending = 0x400 + 0x3646;
    // The context menus' commands.
    static constexpr uint32_t kFirstListCommand = 34000;
    static constexpr uint32_t kLastListCommand = 34076;
    static constexpr int32_t kLabelLimit = 30;

    using ColumnDefs = std::vector<std::pair<std::string, int32_t>>;

    // Settings read from the settings file are clamped into these.
    static constexpr int32_t kMaxColumnWidth = 4096;

    explicit DMVListControl(const DMVListOptions& options = DMVListOptions::Board());
    ~DMVListControl() override;

    const DMVListOptions& GetOptions() const { return options_; }

    // --- the list's own virtual operations ---
    virtual void LoadRows() {}
    virtual void SetCaption() {}
    virtual void SortRows();
    // The rows kept on top in every sort (an all-rooms or all-nets row).
    virtual int32_t PinnedRowCount() const { return 0; }
    virtual void OnItemActivate() {}
    virtual void OnColumnClick(int32_t column);
    virtual void OnClick();
    // The user began dragging the selected rows out of the list.
    virtual void OnBeginDrag() {}
    virtual void SelectInitialRows() {}
    virtual AStringSelectionList GetColumnChoices();
    virtual std::vector<std::string> GetAllColumnTitles();
    virtual ColumnDefs GetColumnDefs();
    virtual void SetColumnDefs(const ColumnDefs& defs);
    virtual int32_t GetColumnCount();
    virtual uint32_t GetContextMenuId() { return 0; }
    // A right click at a point of the list window: the context menu of the selected rows,
    // whose chosen command comes back to the list.
    virtual void OnRightClick(plat::Point client);
    // Greys the items whose command is greyed now, submenus too.
    virtual void PrepareContextMenu(plat::Menu& popup, uint32_t menuId);
    // Whether the context menu item is greyed now; the commands run through RunCommand.
    virtual bool IsCommandGreyed(uint32_t command) { return true; }
    // The end of an in-place rename of the row: the text typed, nothing when cancelled. The
    // base takes the edit-labels style off the list window again.
    virtual void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text);
    virtual bool RunCommand(uint32_t command) { return false; }
    virtual void RedrawBoardIfNeeded() {}
    // After a selection was handed to the detail list: the panel's cross-select.
    virtual void ApplySelectionToBoard() {}
    virtual int32_t GetKeyColumn();
    virtual void SetKeyColumn(int32_t index);
    // Runs the column dialog and applies its result to every list given (this one among them).
    virtual void Customize(const std::vector<DMVListControl*>& lists);
    virtual void ShowRowsFor(const std::vector<std::string>& masterKeys, bool force);
    // The keys selected in the master list; force refills even when they did not change.
    void SetFilterKeys(const std::vector<std::string>& masterKeys, bool force) {
        ShowRowsFor(masterKeys, force);
    }
    virtual void Attach(Design* design, DMVListControl* detailList);
    // Who hears that the report list lost the focus (the schematic page, which gives the focus
    // back to the list used last); nothing when none is set.
    void SetFocusLostHandler(std::function<void(DMVListControl*)> handler) {
        focusLost_ = std::move(handler);
    }
    void NotifyOwnerOfFocusLoss() {
        if (focusLost_) {
            focusLost_(this);
        }
    }
    // Creates the window with its caption, buttons and list under the parent.
    bool CreateList(plat::Window* parent, const plat::Rect& rect);

    // The key column clamped into the shown columns (a stored index may be anything).
    int32_t KeyColumn();
    // A column set read from the settings file made fit to show: empty headings, and when
    // asked the headings GetAllColumnTitles does not know, are dropped; widths are clamped
    // into [0, kMaxColumnWidth].
    ColumnDefs CheckColumnSet(ColumnDefs defs, bool dropUnknownHeadings);

    // --- rows and selection ---
    int32_t GetSelectedCount() const;
    bool IsRowSelected(int32_t row) const;
    bool HasSingleSelection() const;
    std::string GetSelectedText(int32_t column) const;
    std::vector<std::string> GetSelectedKeys();
    std::vector<int32_t> GetSelectedIndices() const;
    void SelectRowsByKey(const std::vector<std::string>& keys);
    // Selects and focuses the row, the others left as they are; an index out of range does
    // nothing.
    void SelectRow(int32_t row);
    int32_t FindRow(const std::string& key);
    void AddRow(DMVRow texts);
    // Removes the row and its item; true when the row was selected.
    bool DeleteRow(int32_t index);
    // Replaces the row's cells. A changed key moves in the key index at once, so a later
    // look-up of the old key in the same batch does not find this row.
    void ReplaceRow(int32_t index, DMVRow texts);
    // Maps every row's key to its index; of equal keys the first row wins.
    void RebuildKeyIndex();
    void RebuildColumns();
    void FillItems();
    void Refresh();
    void OnSelectionChanged();
    void SaveColumnWidths();
    void FocusFirstSelected();
    // Starts renaming the first selected row in place, at most 30 characters.
    bool BeginLabelEdit();

    const std::vector<DMVRow>& GetRows() const { return rows; }
    // The key cell of a row; empty for a row or key column out of range.
    std::string KeyOf(int32_t row);
    int32_t GetRowCount() const { return static_cast<int32_t>(rows.size()); }
    bool IsAscending() const { return ascending; }
    int32_t GetSortColumn() const { return sortColumn; }
    bool NeedsSort() const { return needsSort; }
    bool IsSelectionChanged() const { return selectionChanged; }
    Design* GetDesign() const { return design; }
    DMVListControl* GetDetailList() const { return detailList; }
    plat::ListView* GetListWindow() const { return listWindow_.get(); }

    // --- what the user does ---
    // A click on a row (alone selected), a click with Ctrl on a row (toggled), Select All and
    // a double click.
    void ClickRow(int32_t index);
    void CtrlClickRow(int32_t index);
    void SelectAll();
    void DoubleClickRow(int32_t index);
    void ClickColumn(int32_t column);

    // --- board helpers ---
    void GetBoardSelection(std::vector<DrawObj*>& objects, std::vector<DrawObj*>* owners);
    void SelectInBoard(const std::vector<DrawObj*>& objects, const std::vector<DrawObj*>* owners,
                       bool honourMask);
    void DeselectInBoard(const std::vector<DrawObj*>& objects);
    void HighlightObjects(const std::vector<DrawObj*>& objects);
    void UnhighlightObjects(const std::vector<DrawObj*>& objects);
    void CenterOnObject(DrawObj* object);

    void OnEventsProcessed() override;

protected:
    // The highlight tool the list uses; the board lists use the board's.
    virtual std::unique_ptr<HighlightTool> CreateHighlightTool();
    // A size change laid out; the board lists store their height.
    virtual void OnSized(int32_t height) {}
    HighlightTool* GetHighlightTool() const { return highlightTool.get(); }

    void Layout();
    // The list's title in the caption above it.
    void SetCaptionText(const std::string& text);

    std::unique_ptr<HighlightTool> highlightTool;
    HighlightTopicObj* highlightTopic = nullptr;
    DMVListControl* detailList = nullptr;
    std::vector<DMVRow> rows;
    Design* design = nullptr;
    bool ascending = true;
    int32_t sortColumn = 0;
    bool needsSort = false;
    bool selectionChanged = false;
    std::vector<int32_t> rememberedSelection;

private:
    struct KeyLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void SetItemTexts(int32_t index);
    std::string CellOf(const DMVRow& row, int32_t column) const;
    void FindFirstRows(int32_t column);

    DMVListOptions options_;
    std::function<void(DMVListControl*)> focusLost_;
    std::map<std::string, int32_t, KeyLess> keyIndex_;
    // Set when two rows share a key (a damaged design): a rename then rebuilds the index, so
    // that the other row keeps its place in it.
    bool indexHasDuplicates_ = false;
    // Without the ordered index: the first row of each key in the program's string equality,
    // made by the first search after the rows, their order, the key column or the case rule
    // changed. A batch of changed names then costs one walk of the rows, not one per name.
    std::unordered_map<std::string, int32_t> firstRows_;
    bool firstRowsKnown_ = false;
    bool firstRowsCaseSensitive_ = true;
    int32_t firstRowsColumn_ = -1;

    std::unique_ptr<plat::StaticControl> captionLabel_;
    std::unique_ptr<plat::ButtonControl> customizeButton_;
    std::unique_ptr<plat::ButtonControl> selectAllButton_;
    std::unique_ptr<plat::ListView> listWindow_;
    // Set while the list changes item states itself.
    int32_t quiet_ = 0;
    bool selectionPending_ = false;
};
