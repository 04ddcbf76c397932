// The pad and via style list: filling, the buttons and their commands.
#define ZASSERT_SOURCE "Pcb/CurPad"
#include "Pcb/dialogs/CurPad.h"

#include <new>

#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Runs the list of pad or via styles and opens dialogs on the selected one. Each row is a
// two-character prefix and the style name, and the prefix shows which style is current. FillList
// puts the default style in row 0, and SelectedStyle and UpdateButtons rely on that position. The
// array changed_ is made before the list is filled, handed to the hole range dialog, and passed on
// by Close to have the style changes applied.
constexpr const char* kMark = "* ";
// Must be as long as kMark: names then line up in the list, and GetSelectedName can cut two
// characters from either kind of row.
constexpr const char* kNoMark = "  ";
constexpr uint32_t kSimpleText = 2750;
constexpr uint32_t kFullText = 2751;
constexpr uint32_t kHoleRangeText = 57525;

}  // namespace

CurPadViaDlg::CurPadViaDlg(bool isPad, plat::Window* parent) : PadViaDlg(isPad, nullptr, parent) {}

CurPadViaDlg::CurPadViaDlg(bool isPad, const char* name, plat::Window* parent)
    : PadViaDlg(isPad, name, parent) {}

CurPadViaDlg::~CurPadViaDlg() = default;

// Ends the dialog with -2 when there is no style set or the change array cannot be allocated,
// which sets these failures apart from the 0 of a normal close.
bool CurPadViaDlg::OnInitControls() {
    if (styles_ == nullptr) {
        EndModal(-2);
        return false;
    }
    // The nothrow form gives null instead of an exception, and the bits are allocated in a second
    // step that can fail on its own. The reset after a failure keeps the rule that a non-null
    // changed_ is ready for use.
    changed_.reset(new (std::nothrow) BitArray(styles_->GetCount() + 1));
    if (changed_ == nullptr || !changed_->Allocate()) {
        changed_.reset();
        EndModal(-2);
        return false;
    }
    FillList();
    UpdateButtons();
    SetItemText(kCurrentName, currentName_.c_str());
    // While an undo group is open no style may be opened. UpdateButtons watches this for the
    // simple view only, so the full view is switched off here.
    if (GetBoardNetHooks().IsUndoGroupOpen()) {
        EnableItem(kSimpleView, false);
        EnableItem(kFullView, false);
    }
    return true;
}

void CurPadViaDlg::FillList() {
    ListReset(kStyles);
    std::string defaultItem;
    bool hasDefault = false;
    for (SetObj* member = styles_->First(); member != nullptr; member = styles_->Next()) {
        const std::string name = member->GetNameString();
        const std::string item = (name == currentName_ ? kMark : kNoMark) + name;
        // The default style, index 0, is held back and inserted at row 0 after the loop, so its
        // place does not depend on where the set lists it or where the list puts added rows.
        if (member->GetIndex() == 0) {
            defaultItem = item;
            hasDefault = true;
            continue;
        }
        ListAddString(kStyles, item.c_str(), nullptr);
    }
    if (hasDefault) {
        ListInsertString(kStyles, 0, defaultItem.c_str(), nullptr);
    }
    int32_t found = -1;
    // The current row is looked up with its mark, so for a current style Via1 the text is "*
    // Via1". If no row is found, the selection is not set here.
    const std::string marked = kMark + currentName_;
    if (ListFindString(kStyles, -1, marked.c_str(), &found) && found >= 0) {
        ListSetCurSel(kStyles, found);
    }
}

std::string CurPadViaDlg::GetSelectedName() const {
    std::string item = ListGetCaretTextString(kStyles);
    // Only one prefix is cut, so a name that itself begins with such characters keeps them.
    if (item.rfind(kMark, 0) == 0 || item.rfind(kNoMark, 0) == 0) {
        item.erase(0, 2);
    }
    return item;
}

PadViaStyle* CurPadViaDlg::SelectedStyle() const {
    if (styles_ == nullptr || ListGetCount(kStyles) == 0) {
        return nullptr;
    }
    // Row 0 is taken as the default style without a search by name; other rows are found by their
    // text with the prefix removed.
    SetObj* style = ListGetCaretIndex(kStyles) == 0
                        ? styles_->GetDefault()
                        : styles_->FindByName(GetSelectedName().c_str());
    if (style == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return static_cast<PadViaStyle*>(style);
}

void CurPadViaDlg::UpdateButtons() {
    const bool undoOpen = GetBoardNetHooks().IsUndoGroupOpen();
    // Below the default row the simple view needs a style with a simple kind other than 0. The
    // default row depends only on the undo group.
    if (ListGetCaretIndex(kStyles) > 0) {
        const PadViaStyle* style = SelectedStyle();
        EnableItem(kSimpleView, style != nullptr && style->GetSimpleKind() != 0 && !undoOpen);
    } else {
        EnableItem(kSimpleView, !undoOpen);
    }
    for (const uint32_t id : kHiddenButtons) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    SetItemTextById(kSimpleView, kSimpleText);
    SetItemTextById(kFullView, kFullText);
    SetItemTextById(kHoleRange, kHoleRangeText);
}

// OK, Cancel and a double click all end here, so Cancel does not discard changes. They are applied
// before the redraw is requested, so that the views are drawn with the new styles.
void CurPadViaDlg::Close() {
    if (changed_ != nullptr && styles_ != nullptr) {
        GetBoardNetHooks().ApplyPadViaStyleChange(*changed_, styles_, isPad_);
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
    EndModal(0);
}

bool CurPadViaDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kSimpleView:
        case kFullView: {
            // Without a style no dialog opens, but the buttons are refreshed all the same. After
            // an edit the refresh matters because the style's simple kind may differ.
            if (PadViaStyle* style = SelectedStyle()) {
                int32_t result = 0;
                if (id == kSimpleView) {
                    style->EditSimple(this, result);
                } else {
                    style->EditComplex(this, result);
                }
            }
            UpdateButtons();
            return true;
        }
        case kHoleRange: {
            const std::string name = GetSelectedName();
            // The dialog takes the change array by reference, so it can run only when the array
            // exists.
            if (changed_ != nullptr) {
                GetBoardDrillHooks().RunHoleRangeDialog(isPad_, name.c_str(), *changed_, this);
            }
            UpdateButtons();
            return true;
        }
        case kStyles:
            if (code == plat::kNotifyListSelChange) {
                UpdateButtons();
            } else if (code == plat::kNotifyListDoubleClick) {
                Close();
            }
            return true;
        case plat::kIdOk:
        case plat::kIdCancel:
            Close();
            return true;
        default:
            return false;
    }
}
