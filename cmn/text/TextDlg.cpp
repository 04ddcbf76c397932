// The text dialog base: justification buttons, the preview and its rubber rectangle, and the
// folded layouts.
#include "cmn/text/TextDlg.h"

#include <string>

#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

// The radio button of each justification code (3 and 7 have none of their own).
constexpr uint32_t kJustificationButtons[11] = {1905, 1908, 1911, 1905, 1904, 1907,
                                                1910, 1905, 1903, 1906, 1909};
constexpr uint32_t kFirstButton = 1903;
constexpr uint32_t kLastButton = 1911;

}  // namespace

// The one instance is made on the first call and outlives every dialog, so a dialog opened later
// starts from the rectangles an earlier one left.
TextDialog::Layouts& TextDialog::SharedLayouts() {
    static Layouts layouts;
    return layouts;
}

// The view current at opening is kept in view_, and later preview restarts compare it with
// CurrentView. The preview starts as a default text, not as a copy of text.
TextDialog::TextDialog(MorvelText* text, int32_t mode, TextDialogOwner* owner, plat::Window* parent)
    : ADialog(kTemplateId, parent), text_(text), owner_(owner), view_(CurrentView), mode_(mode) {}

TextDialog::~TextDialog() {
    // A detached owner is null here and is not called.
    if (owner_ != nullptr) {
        owner_->OnTextDialogGone(this);
    }
}

void TextDialog::ShowJustification(int32_t code) {
    if (code < 0 || code > 10) {
        // Checking 1905 first clears the rest of the group, and unchecking it then leaves no
        // button set.
        CheckRadioButton(1905, kFirstButton, kLastButton);
        CheckButton(1905, false);
        return;
    }
    // The code is the index itself: code 6 checks button 1910, code 8 checks 1903.
    CheckRadioButton(kJustificationButtons[code], kFirstButton, kLastButton);
}

// The preview is erased while it still holds the text that was drawn; emptying it first would
// leave Erase() nothing to go by.
void TextDialog::CancelPreview(bool flag) {
    EndPreview(flag);
    preview_.SetText("");
}

void TextDialog::Close(bool flag) {
    if (owner_ == nullptr) {
        ZASSERT_FAILED();
    }
    Show(plat::kShowHide);
    CancelPreview(flag);
    SetItemText(kString, "");
    Destroy();
}

// Takes the preview off the port. When drawing cannot begin, the rubber rectangle and the tool
// tracking stay as they were. A true flag leaves the tool tracking.
bool TextDialog::EndPreview(bool flag) {
    APort* port = CurrentPort;
    if (port == nullptr || owner_ == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(owner_ != nullptr);
        return false;
    }
    if (!port->BeginDraw()) {
        return false;
    }
    rubber_.reset();
    preview_.Erase();
    if (!flag) {
        owner_->StopToolTracking();
    }
    port->EndDraw();
    return true;
}

void TextDialog::MakeRubberRectangle() {
    rubber_.reset();
    // The bounds are brought up to date first, as the text may have just changed.
    preview_.UpdateBounds();
    const AppRect& box = preview_.GetBounds();
    rubber_ = AppRect(AppRect::kCorners, box.left, box.bottom, box.right, box.top);
}

// Brings the preview, the OK button and, when placing, the tool tracking in line with the edit
// field. True means that the preview was drawn. Only the first 2000 characters are used.
bool TextDialog::UpdatePreview(bool startTool) {
    APort* port = CurrentPort;
    if (port == nullptr || owner_ == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(owner_ != nullptr);
        return false;
    }
    const std::string text = GetItemText(kString).substr(0, kMaxString);
    if (mode_ == kModePlace) {
        if (text.empty()) {
            preview_.SetText("");
            rubber_.reset();
            // With nothing to place, the tool tracks again only if the caller asks for it and it
            // is not tracking already.
            if (startTool && !owner_->IsToolTracking()) {
                owner_->StartToolTracking(true);
            }
            EnableItem(plat::kIdOk, false);
            return false;
        }
        if (owner_->IsToolTracking()) {
            owner_->StopToolTracking();
        }
        // The button is set before the drawing check, so it is right even when the port is busy
        // and the old preview stays.
        EnableItem(plat::kIdOk, true);
        if (port->IsDrawing()) {
            return false;
        }
        preview_.SetText(text.c_str());
        MakeRubberRectangle();
        if (!rubber_ || !port->BeginDraw()) {
            return false;
        }
        preview_.Draw(0, 0);
        port->EndDraw();
        return true;
    }
    if (!text.empty()) {
        EnableItem(plat::kIdOk, true);
    }
    if (port->IsDrawing() || !port->BeginDraw()) {
        return false;
    }
    // An empty field keeps the preview's former text and leaves the OK button alone.
    if (text.empty()) {
        preview_.Draw(0, 0);
    } else {
        preview_.SetText(text.c_str());
        DisplayMgrHooks* display = GetDisplayMgrHooks();
        preview_.Draw(
            1, display != nullptr ? static_cast<int32_t>(display->SelectionColor()) : 0xFFFFFF);
    }
    port->EndDraw();
    return true;
}

// Does nothing unless the dialog's view is the current one. The argument reaches UpdatePreview()
// as its permission to start the tool, which EndPreview(false) has just stopped.
void TextDialog::RestartPreview(bool argument) {
    if (view_ != nullptr && view_ == CurrentView) {
        EndPreview(false);
        UpdatePreview(argument);
    }
}

void TextDialog::OnViewEvent(bool argument) {
    if (owner_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!owner_->IsToolTracking() || !preview_.GetTextString().empty()) {
        // Also taken while the tool is tracking if the preview has text; only tracking with an
        // empty preview restarts the tool by itself.
        RestartPreview(argument);
    } else if (view_ != nullptr && view_ == CurrentView) {
        owner_->StopToolTracking();
        owner_->StartToolTracking(true);
    }
}

bool TextDialog::IsStringEmpty() const {
    return GetItemText(kString).empty();
}

bool TextDialog::ContainsPoint(const AppPoint& point) const {
    const APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const plat::Rect r = ScreenRect();
    AppPoint a(r.left, r.bottom);
    AppPoint b(r.right, r.top);
    if (!port->DeviceToWorld(a) || !port->DeviceToWorld(b)) {
        return false;
    }
    // The smaller and larger coordinate are picked after the conversion, so the test holds
    // whichever way the port's axes run.
    return point.x > std::min(a.x, b.x) && point.x < std::max(a.x, b.x) &&
           point.y > std::min(a.y, b.y) && point.y < std::max(a.y, b.y);
}

void TextDialog::SetApplyCaption(bool apply) {
    SetItemTextById(kApply, apply ? 55764 : 55765);
    FocusItem(kString);
}

// Finds out how far the window is folded now by which controls lie below its bottom edge, takes
// its rectangle for that layout and derives others by moving only the bottom edge.
void TextDialog::ComputeLayouts() {
    Layouts& layouts = SharedLayouts();
    const plat::Rect w = ScreenRect();
    plat::Rect ok;
    plat::Rect middleMark;
    plat::Rect smallMark;
    plat::Rect fullMark;
    plat::Rect edit;
    GetItemRect(plat::kIdOk, ok);
    GetItemRect(kFoldMiddle, middleMark);
    GetItemRect(kFoldSmall, smallMark);
    GetItemRect(kFoldFull, fullMark);
    GetItemRect(kString, edit);
    // The OK button is cut off, so the window is at its small height. A middle mark at 300 puts
    // the middle bottom at 299.
    if (ok.top > w.bottom) {
        layouts.middle = w;
        layouts.middle.bottom = middleMark.top - 1;
        layouts.small = w;
        layouts.full = w;
        layouts.full.bottom = fullMark.bottom + 9;
    } else if (smallMark.top > w.bottom) {
        layouts.middle = w;
        layouts.full = w;
        layouts.full.bottom = fullMark.bottom + 9;
    } else {
        layouts.full = w;
        layouts.middle = w;
        layouts.middle.bottom = middleMark.top - 1;
        layouts.small = w;
        // The small layout ends below the top of the edit field by 12 dialog units, turned into
        // pixels, and 5 pixels more: 24 pixels from the mapping give edit.top + 29.
        layouts.small.bottom = edit.top + MapDialogRect({0, 0, 0, 12}).Height() + 5;
    }
    if (layouts.mainWindowMoved) {
        RebaseLayouts();
    }
}

// Moves each layout, its size unchanged, so that its lower-right corner meets the main window's.
// With the frame's right at 1000, a layout from 700 to 900 moves to 800 to 1000.
void TextDialog::RebaseLayouts() {
    Layouts& layouts = SharedLayouts();
    const plat::Application* app = plat::TheApplication();
    const plat::MainFrame* main = app != nullptr ? app->GetMainFrame() : nullptr;
    if (main == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const plat::Rect frame = main->ScreenRect();
    for (plat::Rect* r : {&layouts.small, &layouts.middle, &layouts.full}) {
        // A layout that was not yet filled in still has zero edges and is passed over.
        if (r->bottom <= 0 || r->right <= 0) {
            ZASSERT_FAILED();
            continue;
        }
        const int32_t dx = frame.right - r->right;
        const int32_t dy = frame.bottom - r->bottom;
        r->left += dx;
        r->right += dx;
        r->top += dy;
        r->bottom += dy;
    }
    // Cleared only after the move, so without a main window the request stays for the next
    // ComputeLayouts().
    layouts.mainWindowMoved = false;
}
