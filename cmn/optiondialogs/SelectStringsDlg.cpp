// The strings selection dialog.
#include "cmn/optiondialogs/SelectStringsDlg.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"

namespace {

// Lets the user pick strings by selecting rows or by typing a name or pattern. OK runs
// AcceptChoice, where selected rows win and the typed text counts only when nothing is selected. A
// pattern with a '?' or a trailing '*' just selects its matches and leaves the dialog open, so a
// second OK takes them; a plain name that matches ends the dialog at once. chosen_ brings the
// initial selection in and carries the result out.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

bool SelectStringsDlg::OnInitControls() {
    MakeListNaturalSorted(kList);
    SetItemRedraw(kList, false);
    for (const std::string& text : offered_) {
        ListAddString(kList, text.c_str(), nullptr);
    }
    SetItemRedraw(kList, true);
    if (chosen_.empty()) {
        FocusItem(kNameEdit);
    }
    for (const std::string& text : chosen_) {
        int32_t index = -1;
        // A chosen string that is not among those offered selects nothing.
        if (ListFindExact(kList, -1, text.c_str(), &index) && index >= 0) {
            ListSetSel(kList, true, index);
        }
    }
    EditLimitText(kNameEdit, kMaxName);
    if (offered_.empty()) {
        EnableItem(1, false);
    }
    // False goes with the focus set on the name field above: a Windows dialog answers so when it
    // has placed the focus itself.
    return chosen_.empty() ? false : true;
}

void SelectStringsDlg::SelectAll(bool select) {
    const int32_t count = ListGetCount(kList);
    // An empty list would give -1 as the last index.
    if (count > 0) {
        ListSelectRange(kList, select, 0, count - 1);
    }
}

bool SelectStringsDlg::SelectMatching(const std::string& pattern, bool prefix) {
    bool matched = false;
    const int32_t count = ListGetCount(kList);
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        ListGetTextString(kList, i, text);
        for (size_t at = 0; at < pattern.size() && at < text.size(); ++at) {
            // Each '?' is copied into the working copy of the entry, so that a plain comparison
            // matches there. For R?5, the entry R15 becomes R?5 and matches, while R125 becomes
            // R?25 and does not.
            if (pattern[at] == '?') {
                text[at] = '?';
            }
        }
        const bool match = prefix ? text.compare(0, pattern.size(), pattern) == 0 : text == pattern;
        if (match) {
            ListSetSel(kList, true, i);
            // The caret follows the selection, as a click would move it.
            if (auto* list = ItemAs<plat::ListBox>(kList)) {
                list->SetCaretIndex(i);
            }
            matched = true;
        }
    }
    return matched;
}

void SelectStringsDlg::RefuseAndMark(const std::string& pattern) {
    ErrorBox(kButtonsOk, kMsgNoMatch, this, pattern.c_str());
    // The range 0 to -1 marks the whole text, ready to be typed over.
    EditSetSel(kNameEdit, 0, -1, false);
}

bool SelectStringsDlg::AcceptChoice() {
    const int32_t selectedCount = ListGetSelCount(kList);
    if (selectedCount > 0) {
        std::vector<int32_t> rows(static_cast<size_t>(selectedCount));
        const int32_t got = ListGetSelItems(kList, selectedCount, rows.data());
        // Only the rows the list really reported are kept; a negative count is taken as none.
        rows.resize(static_cast<size_t>(std::max(got, 0)));
        chosen_.clear();
        for (int32_t row : rows) {
            std::string text;
            ListGetTextString(kList, row, text);
            ZASSERT(!text.empty());
            chosen_.push_back(text);
        }
        return true;
    }
    std::string typed = GetItemText(kNameEdit);
    // Trimming through data() does not change the string's own size, so it is set from the trimmed
    // length.
    typed.resize(std::strlen(StrTrim(typed.data())));
    const std::string pattern = Upper(typed);
    if (pattern.empty()) {
        return false;
    }
    if (pattern == "*") {
        SelectAll(true);
        return false;
    }
    if (pattern.back() == '*') {
        // R1* is searched as the prefix R1, which matches R1 and R10 but not R2.
        if (!SelectMatching(pattern.substr(0, pattern.size() - 1), true)) {
            RefuseAndMark(pattern);
        }
        EditSetSel(kNameEdit, 0, -1, false);
        return false;
    }
    if (pattern.find('?') == std::string::npos) {
        if (SelectMatching(pattern, false)) {
            // SelectMatching moved the caret to the last match, so its text is the matched entry.
            // Several equal entries still give one string.
            chosen_ = {ListGetCaretTextString(kList)};
            return true;
        }
        RefuseAndMark(pattern);
        return false;
    }
    // The matches stay selected for a second OK.
    if (!SelectMatching(pattern, false)) {
        ErrorBox(kButtonsOk, kMsgNoMatch, this, pattern.c_str());
    }
    EditSetSel(kNameEdit, 0, -1, false);
    return false;
}

bool SelectStringsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kList:
            if (code == plat::kNotifyListDoubleClick) {
                const std::string text = ListGetCaretTextString(kList);
                ZASSERT(!text.empty());
                // A double click replaces the whole choice with this one entry, even when other
                // rows are selected.
                chosen_ = {text};
                EndModal(1);
                return true;
            }
            return false;
        case kNameEdit:
            if (code == plat::kNotifyEditChange) {
                // Without this, AcceptChoice would take the rows still selected and ignore the
                // name being typed.
                SelectAll(false);
                return true;
            }
            return false;
        case kClearAll:
            SelectAll(false);
            return true;
        case kSelectAll:
            SelectAll(true);
            return true;
        case 1:
            if (AcceptChoice()) {
                EndModal(1);
            }
            return true;
        case 2:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
