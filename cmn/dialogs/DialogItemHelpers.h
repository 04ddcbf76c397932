// The helpers that address a dialog's controls by id: texts and numbers, buttons, edit fields,
// combo boxes, list boxes and list views. Dialogs offer them for their own controls, property
// pages for the controls of the sheet they belong to. An index out may be null; a missing
// window, a null text or buffer is an internal error after which the helper goes on and
// answers its failure value.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Dialog.h"

class MorvelSList;

namespace plat {
class ComboBox;
class ItemControl;
class ListBox;
class ListView;
}  // namespace plat

class DialogItemHelpers {
public:
    virtual ~DialogItemHelpers() = default;

    // --- general ---
    void SetTitle(const char* text);
    // Screen coordinates; false (an internal error) when the control does not exist.
    bool GetItemRect(uint32_t id, plat::Rect& rect) const;
    // Centres the control across the client area and moves it down by the offset.
    void MoveItemToBottom(uint32_t id, int32_t offset);
    // The form of a dialog that only shows: OK hidden, Cancel captioned with string 25092
    // ("Close") and centred across the client area at its height.
    void ShowCloseButtonOnly();
    std::string GetItemText(uint32_t id) const;
    // The text's length; 0 leaves the string as it was.
    int32_t GetItemTextTo(uint32_t id, std::string& text) const;
    // At most size - 1 characters and a terminator; the count copied.
    int32_t GetItemTextBuf(uint32_t id, char* buffer, int32_t size) const;
    int32_t GetItemTextLength(uint32_t id) const;
    bool SetItemText(uint32_t id, const char* text);
    bool SetItemTextById(uint32_t id, uint32_t stringId);
    // The text as a number; ok tells whether it was one (blanks around it allowed, a sign only
    // when signed). An unsigned number comes back in the 32 bits of the result.
    int32_t GetItemInt(uint32_t id, bool* ok, bool isSigned) const;
    bool SetItemInt(uint32_t id, int32_t value, bool isSigned);
    bool EnableItem(uint32_t id, bool enable);
    bool IsItemEnabled(uint32_t id) const;
    bool ShowItem(uint32_t id, bool show);
    bool FocusItem(uint32_t id);
    bool ItemHasFocus(uint32_t id) const;
    // Every change repaints at once here, so there is nothing to switch off.
    void SetItemRedraw(uint32_t id, bool redraw);
    TextSize GetItemTextExtent(uint32_t id, const char* text, int32_t length) const;

    // --- buttons ---
    bool CheckButton(uint32_t id, bool check);
    // 0, 1, or 2 for the indeterminate state of a three-state box.
    bool SetButtonState(uint32_t id, int32_t state);
    // Checks the button and clears the other radio buttons from first to last.
    bool CheckRadioButton(uint32_t id, uint32_t firstId, uint32_t lastId);
    int32_t IsButtonChecked(uint32_t id) const;

    // --- edit fields ---
    bool IsEditModified(uint32_t id) const;
    bool SetEditModified(uint32_t id, bool modified);
    bool EditLimitText(uint32_t id, int32_t maximum);
    bool EditSetReadOnly(uint32_t id, bool readOnly);
    bool EditSetSel(uint32_t id, int32_t start, int32_t end, bool keepScroll);

    // --- combo boxes ---
    bool ComboAddString(uint32_t id, const char* text, int32_t* indexOut);
    bool ComboInsertString(uint32_t id, int32_t index, const char* text, int32_t* indexOut);
    // Without regard to case, after the start index (-1: from the top).
    bool ComboFindString(uint32_t id, int32_t start, const char* text, int32_t* indexOut) const;
    bool ComboFindExact(uint32_t id, int32_t start, const char* text, int32_t* indexOut) const;
    bool ComboSelectString(uint32_t id, int32_t start, const char* text, int32_t* indexOut);
    bool ComboSelectExact(uint32_t id, int32_t start, const char* text, int32_t* indexOut);
    bool ComboSetCurSel(uint32_t id, int32_t index);
    bool ComboGetCurSel(uint32_t id, int32_t* indexOut) const;
    // -1 (an internal error) when nothing is selected.
    int32_t ComboGetCurSelIndex(uint32_t id) const;
    int32_t ComboGetCount(uint32_t id) const;
    // At most size - 1 characters; lengthOut gets the whole text's length.
    bool ComboGetItemText(uint32_t id, int32_t index, char* buffer, int32_t size,
                          int32_t* lengthOut) const;
    bool ComboGetItemTextLength(uint32_t id, int32_t index, int32_t* lengthOut) const;
    bool ComboGetCurSelTextBuf(uint32_t id, char* buffer, int32_t size) const;
    // At most 255 characters; empty when nothing is selected.
    std::string ComboGetCurSelText(uint32_t id) const;
    // 0 when the box has no edit part.
    int32_t ComboLimitText(uint32_t id, int32_t maximum);
    void ComboReset(uint32_t id);
    bool ComboSetUpperCase(uint32_t id, bool upperCase);
    // From now on every added text goes to its place in natural order.
    void MakeComboNaturalSorted(uint32_t id);

    // --- list boxes ---
    bool ListAddString(uint32_t id, const char* text, int32_t* indexOut);
    // The list's items are texts; false at the first that cannot be added.
    bool ListAddStrings(uint32_t id, MorvelSList& texts);
    bool ListInsertString(uint32_t id, int32_t index, const char* text, int32_t* indexOut);
    bool ListInsertStringById(uint32_t id, int32_t index, uint32_t stringId, int32_t* indexOut);
    bool ListDeleteString(uint32_t id, int32_t index, int32_t* countOut);
    bool ListFindString(uint32_t id, int32_t start, const char* text, int32_t* indexOut) const;
    bool ListFindExact(uint32_t id, int32_t start, const char* text, int32_t* indexOut) const;
    bool ListSelectString(uint32_t id, int32_t start, const char* text, int32_t* indexOut);
    int32_t ListGetCount(uint32_t id) const;
    // -1 (an internal error) when there is no focus item.
    int32_t ListGetCaretIndex(uint32_t id) const;
    bool ListGetCaret(uint32_t id, int32_t* indexOut) const;
    bool ListGetCaretText(uint32_t id, char* buffer, int32_t size) const;
    // At most 255 characters.
    std::string ListGetCaretTextString(uint32_t id) const;
    // At most size - 1 characters; lengthOut gets the whole text's length.
    bool ListGetText(uint32_t id, int32_t index, char* buffer, int32_t size,
                     int32_t* lengthOut) const;
    bool ListGetTextLength(uint32_t id, int32_t index, int32_t* lengthOut) const;
    bool ListGetTextString(uint32_t id, int32_t index, std::string& text) const;
    // Positive when selected; 0 when not or on error.
    int32_t ListIsSelected(uint32_t id, int32_t index) const;
    bool ListHasSelection(uint32_t id) const;
    int32_t ListGetSelCount(uint32_t id) const;
    // The number of indexes written.
    int32_t ListGetSelItems(uint32_t id, int32_t maximum, int32_t* indexes) const;
    // -1 clears the selection and answers false.
    bool ListSetCurSel(uint32_t id, int32_t index);
    // The single selection; -1 for none.
    int32_t ListGetCurSel(uint32_t id) const;
    // Index -1: every item.
    bool ListSetSel(uint32_t id, bool select, int32_t index);
    bool ListSelectRange(uint32_t id, bool select, int32_t first, int32_t last);
    int32_t ListGetTopIndex(uint32_t id) const;
    bool ListSetTopIndex(uint32_t id, int32_t index);
    bool ListSetHorizontalExtent(uint32_t id, int32_t pixels);
    bool ListSetTabStops(uint32_t id, int32_t count, const int32_t* stops);
    void ListReset(uint32_t id);
    void MakeListNaturalSorted(uint32_t id);

    // --- list views (a missing control is an internal error) ---
    void ListViewAddExStyle(uint32_t id, uint32_t styles);
    // Format 0 left, 1 right, 2 centred; a width of -1 keeps the default.
    void ListViewInsertColumn(uint32_t id, int32_t column, const char* title, int32_t format,
                              int32_t width, int32_t subItem);
    // At the end, or with sorted at its place in natural order: 1 and the index, 0 on failure.
    int32_t ListViewInsertItem(uint32_t id, const char* text, int32_t* indexOut, bool sorted);
    std::string ListViewGetItemText(uint32_t id, int32_t item, int32_t subItem) const;
    int32_t ListViewGetItemTextBuf(uint32_t id, int32_t item, int32_t subItem, char* buffer,
                                   int32_t size) const;
    void ListViewSetItemText(uint32_t id, int32_t item, int32_t subItem, const char* text);
    // 1 and the index, 0 when none: equal to the text, or beginning with it.
    int32_t ListViewFindItem(uint32_t id, int32_t start, const char* text, int32_t* indexOut,
                             bool exact) const;
    int32_t ListViewGetCount(uint32_t id) const;
    int32_t ListViewGetFocusedItem(uint32_t id) const;
    bool ListViewIsSelected(uint32_t id, int32_t item) const;
    int32_t ListViewGetSelCount(uint32_t id) const;
    // The number of selected items; at most capacity indexes are written.
    int32_t ListViewGetSelItems(uint32_t id, int32_t capacity, int32_t* indexes) const;
    bool ListViewSelectItem(uint32_t id, bool select, int32_t item);
    // The last answer; false when first > last.
    bool ListViewSelectRange(uint32_t id, bool select, int32_t first, int32_t last);
    // Scrolls the item to the top; false for an item that does not exist.
    bool ListViewScrollToItem(uint32_t id, int32_t item);
    void ListViewDeleteAll(uint32_t id);

protected:
    // The dialog whose controls the helpers address; null (an internal error) without a window.
    virtual plat::Dialog* ItemHost() const = 0;

    plat::Control* Item(uint32_t id) const;
    template <class T>
    T* ItemAs(uint32_t id) const {
        return dynamic_cast<T*>(Item(id));
    }
    plat::ListView* RequiredListView(uint32_t id) const;
    // At most size - 1 characters and a terminator; the count copied, 0 for no buffer.
    static int32_t CopyText(const std::string& text, char* buffer, int32_t size);
    // An index or count that a box answered: false for an error (below 0), else stored when
    // there is somewhere to store it.
    static bool StoreAnswer(int32_t value, int32_t* out);
    // What combo and list boxes share: a text added, inserted or found (null box: false).
    static bool AddItem(plat::ItemControl* box, const char* text, int32_t* indexOut);
    static bool InsertItem(plat::ItemControl* box, int32_t index, const char* text,
                           int32_t* indexOut);
    static bool FindItem(const plat::ItemControl* box, int32_t start, const char* text, bool exact,
                         int32_t* indexOut);
    // The first 255 characters, as the string helpers of boxes give an item's text.
    static std::string ShortItemText(std::string text);
};
