// The print output dialog and the command-line print.
#define ZASSERT_SOURCE "Pcb/PrintFileDlg"
#include "Pcb/print/PrintFileDlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyDlg.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/print/PcbPrintDlg.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/database/Design.h"
#include "cmn/print/HeadlessPrint.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Message.h"
#include "platform/framework/UpDown.h"
#include "platform/graphics/PdfDc.h"

namespace {

// Drives printing from the dialog and from the command line. The list box shows the print
// manager's named items, and listed_ holds the matching pointers row by row; the selection lives
// in the list box until StoreSelection copies it into the items' flags, which the job reads.
// OnPrint checks the input, then either builds a temporary item for the board as displayed or goes
// through PrintSelected, and both end in RunJob. PrintFromCommandLine uses no controls: it sets
// the flags itself and leaves a reason in failure_ when it returns false.
constexpr const char* kUntitled = "Untitled";
constexpr size_t kDisplayedNameLength = 39;

bool SameNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// With no design or no variants manager the answer is false, so CheckVariants then reports every
// selected item that has a title.
bool HasVariant(const std::string& name) {
    Design* design = CurrentDesign;
    VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    return variants != nullptr && variants->FindVariant(AString(name)) != nullptr;
}

void ClearDesignSelection() {
    if (CurrentDesign != nullptr) {
        GetDesignHooks().ClearSelection(CurrentDesign->selectTool);
    }
}

plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

}  // namespace

// Null when no board design is current, so callers test the result before use.
PcbPrintMgr* CurrentPrintMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPrintMgr() : nullptr;
}

PrintFileDlg::PrintFileDlg(bool setupOnOpen, plat::Window* parent)
    : ADialog(kTemplateId, parent), setupOnOpen_(setupOnOpen) {}

PrintFileDlg::~PrintFileDlg() = default;

void PrintFileDlg::FillItemList() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    ListReset(kItems);
    listed_.clear();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (PrintItem* item : mgr->Items()) {
        const std::string name = item->GetNameString();
        if (name.empty()) {
            continue;
        }
        int32_t index = -1;
        ListAddString(kItems, name.c_str(), &index);
        // Row i of the list box must be listed_[i]. StoreSelection, CheckVariants and
        // MoveCaretItem rely on it, so a row and its pointer are always added together.
        listed_.push_back(item);
        if (item->GetFlag(PrintItem::kSelected)) {
            ListSetSel(kItems, true, index);
        }
    }
    UpdateOrderButtons();
}

void PrintFileDlg::UpdateOrderButtons() {
    const int32_t count = ListGetCount(kItems);
    int32_t caret = -1;  // none until an entry takes the caret
    ListGetCaret(kItems, &caret);
    const int32_t selected = ListGetSelCount(kItems);
    // Moving works on one entry, so it is off while several are selected. With four entries, caret
    // 0 allows only down and caret 3 only up; without a caret neither is allowed.
    const bool movable = selected <= 1 && caret >= 0;
    EnableItem(kMoveUp, movable && caret != 0);
    EnableItem(kMoveDown, movable && caret != count - 1);
}

void PrintFileDlg::StoreSelection() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return;
    }
    // Entries and items are matched by item: unnamed items are not listed.
    for (size_t i = 0; i < listed_.size(); ++i) {
        listed_[i]->SetFlag(PrintItem::kSelected,
                            ListIsSelected(kItems, static_cast<int32_t>(i)) > 0);
    }
    // A temporary item brings its own print mode, set in OnPrint, so the buttons must not
    // overwrite it while that item exists. PrintSelected sets the mode again after calling this.
    if (mgr->tempItemIndex < 0) {
        mgr->printMode = IsButtonChecked(kCheckMode) == 1     ? PcbPrintMgr::kModeInvalid
                         : IsButtonChecked(kViewArea) == 1    ? PcbPrintMgr::kModeViewArea
                         : IsButtonChecked(kAsDisplayed) == 1 ? PcbPrintMgr::kModeAsDisplayed
                                                              : PcbPrintMgr::kModeExtents;
    }
}

// An item's title is looked up as a variant name; an empty title passes. Unknown ones are gathered
// into a single message, one line each. The list box is read directly because the flags have not
// been stored yet at this point.
bool PrintFileDlg::CheckVariants() {
    std::string unknown;
    for (size_t i = 0; i < listed_.size(); ++i) {
        PrintItem* item = listed_[i];
        if (ListIsSelected(kItems, static_cast<int32_t>(i)) <= 0 || item->GetTitle().empty()) {
            continue;
        }
        if (!HasVariant(item->GetTitle())) {
            unknown += "\n" + item->GetNameString() + " -> " + item->GetTitle();
        }
    }
    if (unknown.empty()) {
        return true;
    }
    ErrorBox(kButtonsOk, kMsgUnknownVariants, this, unknown);
    return false;
}

bool PrintFileDlg::MakeDisplayedItem() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (mgr == nullptr || layers == nullptr) {
        return false;
    }
    auto item = std::make_unique<PrintItem>();
    if (!item->AllocateFlags()) {
        return false;
    }
    const std::string format = LoadResString(kStrDisplayedItem);
    std::string name;
    // Counts up from 1 until no item has the name: with 1 and 2 taken, n stops at 3.
    // DeleteDisplayedItem removes the item by name, so the name has to be its own.
    for (int32_t n = 1;; ++n) {
        const MessageArg number[] = {MessageArg(n)};
        name = FormatMessage(format.c_str(), number).substr(0, kDisplayedNameLength);
        if (mgr->FindByName(name.c_str()) == nullptr) {
            break;
        }
    }
    item->SetName(name.c_str());
    const uint16_t index = mgr->FindFreeIndex();
    item->SetIndex(static_cast<int16_t>(index));
    for (int32_t bit : {PrintItem::kRefDes, PrintItem::kTypes, PrintItem::kValues, PrintItem::kPads,
                        PrintItem::kVias, PrintItem::kKeepouts, PrintItem::kConnections,
                        PrintItem::kSkipShapeless, PrintItem::kTitleSheets}) {
        item->SetFlag(bit, true);
    }
    item->printCutouts = 1;
    std::vector<int32_t> enabled;
    for (Layer* base : layers->GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        // Only enabled layers numbered 1 or higher go into the list, which is then sorted into
        // ascending order.
        if (layer != nullptr && layer->GetNumber() >= 1 && layer->IsEnabled()) {
            enabled.push_back(layer->GetNumber());
        }
    }
    std::sort(enabled.begin(), enabled.end());
    item->SetLayerList(enabled);
    // The screen's switches are copied into the item, and PrintItemPages applies them to the print
    // display manager.
    if (auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr)) {
        item->outlineDisplay = display->outlineDrawing;
        item->textDisplay = display->textDrawing;
    }
    item->SetFlag(PrintItem::kHoles, GetPadDisplayOptions().showHoles);
    // Print takes every selected item, so the others are cleared to leave only this one. The list
    // box is not touched, and StoreSelection later sets their flags again from its rows.
    for (PrintItem* other : mgr->Items()) {
        other->SetFlag(PrintItem::kSelected, false);
    }
    item->SetFlag(PrintItem::kSelected, true);
    // The manager takes the item over only on success. Until release is called the unique_ptr
    // still owns it, so a refused item is freed on return.
    if (!mgr->Add(item.get())) {
        ZASSERT_FAILED();
        return false;
    }
    // From here until DeleteDisplayedItem sets it back to -1, this index marks that a temporary
    // item exists.
    mgr->tempItemIndex = index;
    item.release();
    return true;
}

void PrintFileDlg::DeleteDisplayedItem() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr || mgr->tempItemIndex < 0) {
        return;
    }
    if (PrintItem* item = mgr->GetItem(static_cast<uint16_t>(mgr->tempItemIndex))) {
        mgr->DeleteByName(item->GetNameString().c_str());
    }
    // Reset even if the item was no longer found, so that StoreSelection sets the print mode
    // again.
    mgr->tempItemIndex = -1;
}

bool PrintFileDlg::OnInitControls() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    FillItemList();
    if (mgr->printMode == PcbPrintMgr::kModeAsDisplayed) {
        CheckButton(kAsDisplayed, true);
    } else {
        CheckButton(kViewArea, mgr->printMode == PcbPrintMgr::kModeViewArea);
    }
    CheckButton(kFitAll, mgr->fitAllToPage != 0);
    int32_t width = TheEnvironment != nullptr ? TheEnvironment->GetMinPrintedLineWidth() : 1;
    // A stored width outside 1 to kMaxLineWidth is shown as 1, which keeps the spin control within
    // its range.
    if (width < 1 || width > kMaxLineWidth) {
        width = 1;
    }
    if (auto* spin = GetControlAs<plat::UpDown>(kLineWidthSpin)) {
        spin->SetRange(1, kMaxLineWidth);
        spin->SetPosition(width);
    }
    SetItemInt(kLineWidthEdit, width, false);
    UpdateEnabledStates();
    if (AApp* app = TheAApp()) {
        SetItemText(kPrinterName, app->GetDefaultPrinterName().c_str());
    }
    if (setupOnOpen_) {
        // Posted rather than called, so the setup dialog opens only after this one has finished
        // initialising.
        Post(plat::kMsgCommand, plat::PackCommand(kSetup));
    }
    return true;
}

void PrintFileDlg::UpdateEnabledStates() {
    // Printing as displayed needs no list selection, so the list and its buttons are disabled and
    // printing stays possible. The view area box is cleared because the two modes exclude each
    // other.
    if (IsButtonChecked(kAsDisplayed) == 1) {
        for (uint32_t id : {kItems, kSelectAll, kClearAll, kSetup, kDrillSymbols}) {
            EnableItem(id, false);
        }
        EnableItem(kPrint, true);
        EnableItem(kPreview, true);
        CheckButton(kViewArea, false);
        EnableItem(kViewArea, false);
        EnableItem(kFitAll, true);
    } else {
        for (uint32_t id : {kItems, kSelectAll, kClearAll, kSetup, kDrillSymbols}) {
            EnableItem(id, true);
        }
        const bool any = ListGetSelCount(kItems) > 0;
        for (uint32_t id : {kPrint, kPreview, kViewArea, kFitAll}) {
            EnableItem(id, any);
        }
        if (!any) {
            // The box is disabled here, and a tick left in it could not be taken off by the user.
            CheckButton(kFitAll, false);
        }
    }
    UpdateOrderButtons();
}

void PrintFileDlg::MoveCaretItem(int32_t direction) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    int32_t caret = -1;  // none until an entry takes the caret
    ListGetCaret(kItems, &caret);
    const int32_t target = caret + direction;
    if (mgr == nullptr || caret < 0 || target < 0 ||
        target >= static_cast<int32_t>(listed_.size())) {
        ZASSERT_FAILED();
        return;
    }
    // Must come before the list is rebuilt: FillItemList selects rows from the items' flags, and a
    // selection not yet stored would be lost.
    StoreSelection();
    std::vector<PrintItem*> order = listed_;
    // With A, B, C listed and the caret on B, moving up gives B, A, C.
    std::swap(order[caret], order[target]);
    // Unlisted (unnamed) items keep their places after the listed ones.
    for (PrintItem* item : mgr->Items()) {
        if (std::find(order.begin(), order.end(), item) == order.end()) {
            order.push_back(item);
        }
    }
    const int32_t count = static_cast<int32_t>(order.size());
    // Every item is taken out before any gets a new index, since RemoveAt finds an item by its
    // present index and a new one could collide with an item still there. The pointers are used
    // again below, so this relies on RemoveAt not deleting them.
    for (PrintItem* item : order) {
        mgr->RemoveAt(static_cast<uint16_t>(item->GetIndex()));
    }
    ZASSERT(mgr->CountMembers() == 0);
    // The items go back with consecutive indexes, so any gaps in the old numbering disappear.
    int32_t index = mgr->FirstIndex();
    for (PrintItem* item : order) {
        item->SetIndex(static_cast<int16_t>(index++));
        if (!mgr->Add(item)) {
            ZASSERT_FAILED();
            // A refused item has no owner left, so it is freed here. FillItemList then rebuilds
            // listed_ from the manager, which drops the stale pointer.
            delete item;
        }
    }
    ZASSERT(mgr->CountMembers() == count);
    // The selections were stored in the items, so they stay with them.
    FillItemList();
    if (auto* list = GetControlAs<plat::ListBox>(kItems)) {
        // The caret follows the moved item, so pressing the button again moves the same item
        // further.
        list->SetCaretIndex(target);
    }
    UpdateOrderButtons();
}

void PrintFileDlg::OpenSetup() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return;
    }
    // When setup opens by itself with the dialog, the list still shows the stored flags and
    // nothing needs saving.
    if (!setupOnOpen_) {
        StoreSelection();
    }
    PcbPrintDlg setup(setupOnOpen_, this);
    // Cleared after its first use, so later openings from the button are ordinary ones.
    setupOnOpen_ = false;
    setup.RunModal();
    // The region is picked in the board view, so this modal dialog has to close first. The region
    // tool posts the print command when it is done.
    if (mgr->regionPickRequested != 0) {
        EndModal(1);
        return;
    }
    // Setup can change the items, so the rows and the pointers in listed_ are read anew.
    FillItemList();
    UpdateEnabledStates();
}

bool PrintFileDlg::ReadLineWidth(int32_t& width) {
    const std::string text = GetItemText(kLineWidthEdit);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text has to be a number in range: "12x" stops at the x and is refused, as are an
    // empty text and 0. A number too big for long comes back as the largest long and fails the
    // upper limit. On false, width is left unchanged.
    if (text.empty() || *end != '\0' || value < 1 || value > kMaxLineWidth) {
        return false;
    }
    width = static_cast<int32_t>(value);
    return true;
}

// The manager must not be null; OnPrint has checked it. A preview counts as run once it is opened,
// while a print counts only if the job went through and output was written.
bool PrintFileDlg::RunJob(bool preview) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (preview) {
        mgr->OpenPreview(this);
        return true;
    }
    return mgr->Print(this) && mgr->WasOutputWritten();
}

bool PrintFileDlg::PrintSelected(bool preview) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr->Items().empty()) {
        ErrorBox(kButtonsOk, kMsgNoItems, this);
        return false;
    }
    StoreSelection();
    bool any = false;
    // Only listed items count, so a selected item without a name does not make the job valid by
    // itself.
    for (PrintItem* item : listed_) {
        any = any || item->GetFlag(PrintItem::kSelected);
    }
    if (!any) {
        ErrorBox(kButtonsOk, kMsgNoneSelected, this);
        return false;
    }
    // Set after StoreSelection, which has just written a mode of its own.
    mgr->printMode =
        IsButtonChecked(kViewArea) == 1 ? PcbPrintMgr::kModeViewArea : PcbPrintMgr::kModeExtents;
    mgr->fitAllToPage = IsButtonChecked(kFitAll) == 1 ? 1 : 0;
    ClearDesignSelection();
    return RunJob(preview);
}

bool PrintFileDlg::OnPrint(bool preview) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return false;
    }
    if (!preview) {
        int32_t width = 0;
        if (!ReadLineWidth(width)) {
            ErrorBox(kButtonsOk, kMsgBadLineWidth, this);
            FocusItem(kLineWidthEdit);
            return false;
        }
        if (!CheckVariants()) {
            return false;
        }
        // Stored only once the width and the variants have both passed, so a refused print leaves
        // the setting as it was.
        if (TheEnvironment != nullptr) {
            TheEnvironment->SetMinPrintedLineWidth(width);
        }
    } else if (!CheckVariants()) {
        return false;
    }
    AApp* app = TheAApp();
    // Without a default printer the setup is offered and this attempt ends; the user has to press
    // the button again.
    if (app == nullptr || app->GetDefaultPrinterName().empty()) {
        if (app != nullptr) {
            app->OnFilePrintSetup();
        }
        return false;
    }
    if (IsButtonChecked(kAsDisplayed) == 1) {
        if (!MakeDisplayedItem()) {
            return false;
        }
        // In this mode GetExtents takes the area from the screen port, so the page shows what the
        // board view shows.
        mgr->printMode = PcbPrintMgr::kModeViewArea;
        mgr->fitAllToPage = IsButtonChecked(kFitAll) == 1 ? 1 : 0;
        ClearDesignSelection();
        const bool ran = RunJob(preview);
        // After a preview the temporary item stays in the manager, and StoreSelection gives the
        // listed items their selection back without changing the mode. After a print it is deleted
        // at once.
        if (preview) {
            StoreSelection();
        } else {
            DeleteDisplayedItem();
        }
        return ran;
    }
    return PrintSelected(preview);
}

bool PrintFileDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kItems:
            UpdateEnabledStates();
            return true;
        case kSelectAll:
        case kClearAll:
            if (code == plat::kNotifyClicked) {
                // One handler serves both buttons: the flag is true for selecting and false for
                // clearing, over rows 0 to count - 1.
                ListSelectRange(kItems, id == kSelectAll, 0, ListGetCount(kItems) - 1);
                UpdateEnabledStates();
            }
            return true;
        case kMoveUp:
        case kMoveDown:
            MoveCaretItem(id == kMoveUp ? -1 : 1);
            return true;
        case kSetup:
            OpenSetup();
            return true;
        case kDrillSymbols: {
            AttachDrillSymDlg drill(this);
            drill.RunModal();
            return true;
        }
        case kOptions:
            // The general options page comes with the options sheet.
            return true;
        case kViewArea:
        case kAsDisplayed:
        case kCheckMode:
        case kFitAll:
            UpdateEnabledStates();
            return true;
        case kPrinterSetup:
            if (AApp* app = TheAApp()) {
                app->OnFilePrintSetup();
                SetItemText(kPrinterName, app->GetDefaultPrinterName().c_str());
            }
            return true;
        case kPrint:
            if (PrintButtonEndsDialog(Text(), [this] { return OnPrint(false); })) {
                // Needed after printing as displayed too, since that cleared the listed items'
                // flags.
                StoreSelection();
                EndModal(1);
            }
            return true;
        // The result is ignored, and the dialog stays open after a preview.
        case kPreview:
            OnPrint(true);
            return true;
        // Cancel keeps the selection just as OK does; both end the dialog with 1.
        case plat::kIdOk:
        case plat::kIdCancel:
            StoreSelection();
            EndModal(1);
            return true;
        default:
            return false;
    }
}

void PrintFileDlg::Fail(std::string reason) {
    failure_ = std::move(reason);
}

// The choice is the word for all items, the word for the marked items, or a list of names
// separated by commas. Case is ignored throughout, and each return of false leaves its reason in
// failure_.
bool PrintFileDlg::PrintFromCommandLine(const std::string& itemChoice) {
    failure_.clear();
    PcbDesign* design = CurrentPcbDesign();
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (design == nullptr || mgr == nullptr) {
        Fail("no board design is open");
        return false;
    }
    // Set in the manager without being put back, so they still hold after the call.
    mgr->printMode = PcbPrintMgr::kModeExtents;
    mgr->fitAllToPage = 1;
    std::string title = design->GetTitle();
    // An empty title is treated as untitled, so both are refused by the one test below.
    if (title.empty()) {
        title = kUntitled;
    }
    if (SameNoCase(title, kUntitled)) {
        Fail("an untitled design is not printed");
        return false;
    }
    const std::vector<PrintItem*> items = mgr->Items();
    bool any = false;
    if (SameNoCase(itemChoice, LoadResString(kStrAllItems))) {
        for (PrintItem* item : items) {
            item->SetFlag(PrintItem::kSelected, true);
        }
        any = !items.empty();
    } else if (SameNoCase(itemChoice, LoadResString(kStrMarkedItems))) {
        // The stored flags are used unchanged. An unnamed item does not count toward any here.
        for (PrintItem* item : items) {
            any = any || (!item->GetNameString().empty() && item->GetFlag(PrintItem::kSelected));
        }
    } else {
        std::vector<std::string> names;
        size_t start = 0;
        // "Top,Bottom" gives "Top" from 0 to 3, then "Bottom" from 4 on. Spaces are kept, so "Top,
        // Bottom" yields " Bottom", which matches only a name with that space. A trailing comma
        // adds an empty name, which matches nothing. Names beyond kMaxCommandLineNames are
        // dropped.
        while (names.size() < kMaxCommandLineNames && start <= itemChoice.size()) {
            const size_t comma = itemChoice.find(',', start);
            const size_t end = comma == std::string::npos ? itemChoice.size() : comma;
            names.push_back(itemChoice.substr(start, end - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        for (PrintItem* item : items) {
            const std::string name = item->GetNameString();
            const bool named =
                !name.empty() && std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                    return SameNoCase(n, name);
                });
            // Set for every item, so earlier selections are replaced. A name that fits no item is
            // passed over as long as another one matches.
            item->SetFlag(PrintItem::kSelected, named);
            any = any || named;
        }
    }
    if (!any) {
        Fail(items.empty() ? "the design has no print items"
                           : "no print item of the design is chosen for printing");
        return false;
    }
    // Cleared first, so that an error read after the job is not left over from an earlier one.
    plat::ClearPrinterError();
    const bool ran = mgr->Print(MainWindow());
    if (ran && mgr->WasOutputWritten()) {
        return true;
    }
    const std::string& reason = plat::LastPrinterError();
    // The printer's own message comes first. Without one, a job that ran but wrote no output is
    // told apart from one that returned false.
    Fail(!reason.empty() ? reason
         : ran           ? "nothing was printed"
                         : "the printer could not be opened");
    return false;
}
