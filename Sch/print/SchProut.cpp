// The schematic print output dialog and the print of sheets named in a list.
#define ZASSERT_SOURCE "SchProut"
#include "Sch/print/SchProut.h"

#include <strings.h>

#include <cstdlib>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchOptionsSheet.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPrintSetupDlg.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/print/HeadlessPrint.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PrintBatch.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/framework/UpDown.h"
#include "platform/graphics/PdfDc.h"

namespace {

// The sizes are compared first because a string_view need not end in a zero byte: strncasecmp is
// then bounded by the one shared length. "Top" and "TOP" match, "Top" and "Top2" fail on size
// alone.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Null when there is no application object, so a print started without one is handed a null owner
// window.
plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

// Looked up afresh by each caller instead of being cached, so it follows whichever design is
// current. The callers test the result for null before using it.
SchPrintMgr* CurrentSchPrintMgr() {
    return GetSchPrintMgr(CurrentSchDesign());
}

// Null when no schematic design is current; the callers treat that as nothing to list or print.
SheetMgr* CurrentSheetMgr() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// The sheets of the sheet table in its order; the multi-layer sheet is never in it.
template <typename Visit>
void ForEachTableSheet(SheetMgr& sheets, Visit visit) {
    // The last index is inclusive and is read once, before the first visit, so a visitor must not
    // add or remove sheets. Empty slots are skipped, which lets visitors take a reference.
    const int32_t last = sheets.LastOrderIndex();
    for (int32_t index = 0; index <= last; ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            visit(*sheet);
        }
    }
}

// The sheet a list item names: the sheet of exactly that name, so that sheets whose names
// differ only in case keep an item and a flag each; else the one named so ignoring case.
Sheet* ListedSheetNamed(SheetMgr& sheets, const std::string& name) {
    // The walk cannot stop early, so the test for null keeps the first exact match. With sheets
    // "Top" and "TOP", the item "TOP" gets the second one; a search ignoring case might give "Top"
    // for both items.
    Sheet* exact = nullptr;
    ForEachTableSheet(sheets, [&](Sheet& sheet) {
        if (exact == nullptr && name == sheet.NameText()) {
            exact = &sheet;
        }
    });
    return exact != nullptr ? exact : sheets.FindSheetByName(name.c_str());
}

// While a print runs, reference designators show their part suffix as the print display
// settings say; the screen's choice comes back afterwards.
class PrintedPartSuffix {
public:
    // The screen's choice is read in the initializer, before the body overwrites it. When the
    // print display manager is not a SchDisplayMgr, nothing is changed and the destructor writes
    // back the same value.
    PrintedPartSuffix() : screen_(ShowsPartSuffix()) {
        if (auto* print = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr)) {
            SetShowsPartSuffix(print->partSuffix != 0);
        }
    }
    // Runs on every way out of the scope that holds the object, so a failed print restores the
    // screen's choice too.
    ~PrintedPartSuffix() { SetShowsPartSuffix(screen_); }
    // A copy would write the saved choice back a second time, possibly in the middle of another
    // print.
    PrintedPartSuffix(const PrintedPartSuffix&) = delete;
    PrintedPartSuffix& operator=(const PrintedPartSuffix&) = delete;

private:
    bool screen_;
};

}  // namespace

// "A,,B C" gives "A" and "B C": the empty name between the commas is dropped and the inner blank
// is kept. An empty text gives no names.
std::vector<std::string> SplitSheetList(std::string_view text, size_t limit, bool& tooMany) {
    std::vector<std::string> names;
    tooMany = false;
    size_t start = 0;
    // The bound includes text.size() because a trailing comma leaves start exactly there. The
    // search then finds no further comma and the loop ends without adding a name.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > start) {
            // Tested only once a further non-empty name has been found, so trailing commas do not
            // count. With a limit of 2, "A,B,," is complete, while "A,B,C" keeps A and B and sets
            // tooMany.
            if (names.size() == limit) {
                tooMany = true;
                break;
            }
            names.emplace_back(text.substr(start, end - start));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return names;
}

// Unlike ListedSheetNamed, which settles on one sheet, this collects every match: "top" picks both
// "Top" and "TOP". An unknown name gives an empty result and no error.
std::vector<Sheet*> SheetsNamed(SheetMgr& sheets, std::string_view name) {
    std::vector<Sheet*> named;
    ForEachTableSheet(sheets, [&](Sheet& sheet) {
        if (SameNoCase(sheet.NameText(), name)) {
            named.push_back(&sheet);
        }
    });
    return named;
}

SchPrintOutputDlg::SchPrintOutputDlg(bool openSetupAtStart, plat::Window* parent)
    : ADialog(kTemplateId, parent), openSetupAtStart_(openSetupAtStart) {}

SchPrintOutputDlg::~SchPrintOutputDlg() = default;

void SchPrintOutputDlg::FillSheetList() {
    // The list is emptied before the managers are looked up, so without a design it stays empty
    // and does not show sheets from an earlier fill.
    ListReset(kSheetList);
    SheetMgr* sheets = CurrentSheetMgr();
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    if (sheets == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t index = 1; index <= SheetMgr::kMaxSheet; ++index) {
        if (!sheets->IsValidIndex(index)) {
            continue;
        }
        Sheet* sheet = sheets->SheetAt(index);
        if (sheet == nullptr) {
            continue;
        }
        // The item number stays -1 when the add fails, and then nothing is selected. The selection
        // uses the position handed back by the add, not the loop index, because skipped indexes
        // make the two differ.
        int32_t item = -1;
        ListAddString(kSheetList, sheet->NameText(), &item);
        if (item >= 0 && mgr->GetSheetFlag(sheet->GetNumber()) != 0) {
            ListSetSel(kSheetList, true, item);
        }
    }
}

// Items are turned back into sheets by their text at each call, since the list holds names and not
// pointers. The result therefore has no null entries, but it can be shorter than the number of
// items or of selected items.
std::vector<Sheet*> SchPrintOutputDlg::ListedSheets(bool selectedOnly) const {
    std::vector<Sheet*> listed;
    SheetMgr* sheets = CurrentSheetMgr();
    if (sheets == nullptr) {
        return listed;
    }
    const int32_t count = ListGetCount(kSheetList);
    for (int32_t item = 0; item < count; ++item) {
        if (selectedOnly && ListIsSelected(kSheetList, item) <= 0) {
            continue;
        }
        std::string name;
        Sheet* sheet = ListGetTextString(kSheetList, item, name) && !name.empty()
                           ? ListedSheetNamed(*sheets, name)
                           : nullptr;
        // A sheet that went while the dialog was open is passed over.
        if (sheet == nullptr || sheet->GetNumber() < SchPrintMgr::kFirstSheet) {
            ZASSERT_FAILED();
            continue;
        }
        listed.push_back(sheet);
    }
    return listed;
}

// The reverse of FillSheetList. It must run before anything that prints by flag, because selecting
// an item changes only the list. Flags of sheets that are not listed keep their value.
void SchPrintOutputDlg::ApplyListToFlags() {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    SheetMgr* sheets = CurrentSheetMgr();
    if (mgr == nullptr || sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t count = ListGetCount(kSheetList);
    for (int32_t item = 0; item < count; ++item) {
        std::string name;
        Sheet* sheet = ListGetTextString(kSheetList, item, name) && !name.empty()
                           ? ListedSheetNamed(*sheets, name)
                           : nullptr;
        if (sheet == nullptr || sheet->GetNumber() < SchPrintMgr::kFirstSheet) {
            ZASSERT_FAILED();
            continue;
        }
        mgr->SetSheetFlag(sheet->GetNumber(), ListIsSelected(kSheetList, item) > 0 ? 1 : 0);
    }
}

// Only reads the print manager. OnInitControls calls UpdateButtons after it, because the current
// view box set here may have to be cleared again for the present selection.
void SchPrintOutputDlg::ShowSettings() {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    CheckButton(kCurrentView, mgr->printMode == SchPrintMgr::kModeCurrentView);
    CheckButton(kFitAll, mgr->fitAll != 0);
    CheckButton(kOnOnePage, mgr->severalPerPage != 0);
    if (AApp* app = TheAApp()) {
        SetItemText(kPrinterName, app->GetDefaultPrinterName().c_str());
    }
}

int32_t SchPrintOutputDlg::SelectedCount() const {
    return ListGetSelCount(kSheetList);
}

void SchPrintOutputDlg::UpdateButtons() {
    // All three are enabled first and then disabled as needed, so a state left by an earlier
    // selection does not stick.
    EnableItem(kCurrentView, true);
    EnableItem(kPrint, true);
    EnableItem(kPreview, true);
    const int32_t selected = SelectedCount();
    if (selected <= 0) {
        EnableItem(kPrint, false);
        EnableItem(kPreview, false);
    }
    SheetMgr* sheets = CurrentSheetMgr();
    Sheet* current = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    const std::vector<Sheet*> chosen = ListedSheets(true);
    // The current view can be printed only when the single selected sheet is the current one. The
    // size test guards chosen[0]: an item whose sheet is gone counts as selected but yields no
    // sheet.
    const bool onlyCurrent = selected == 1 && chosen.size() == 1 && chosen[0] == current;
    if (!onlyCurrent) {
        // The box is cleared as well as disabled because Print and Preview read the box itself to
        // decide between the current view and the list.
        CheckButton(kCurrentView, false);
        EnableItem(kCurrentView, false);
    }
}

bool SchPrintOutputDlg::CheckVariant() {
    auto* print = dynamic_cast<SchPrintDisplayMgr*>(ThePrintDisplayMgr);
    const std::string name = print != nullptr ? print->GetVariantName() : std::string();
    // An empty name means no variant is set, or that the print display manager is of another type;
    // either way there is nothing to check.
    if (name.empty()) {
        return true;
    }
    SchDesign* design = CurrentSchDesign();
    VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    // A named variant with no design or no variants manager to look it up in counts as unknown and
    // is reported below.
    if (variants != nullptr && variants->FindVariant(AString(name)) != nullptr) {
        return true;
    }
    ErrorBox(kButtonsOk, kMsgUnknownVariant, this, name);
    return false;
}

bool SchPrintOutputDlg::OnInitControls() {
    sheetList_ = TitleTipListBox::Attach(*this, kSheetList);
    // Without an environment the width starts at 1. A stored 0 or 40000 is outside 1 to 32766 and
    // is shown as 1 too.
    int32_t width = TheEnvironment != nullptr ? TheEnvironment->GetMinPrintedLineWidth() : 1;
    if (width < kMinArcWidth || width > kMaxStoredArcWidth) {
        width = kMinArcWidth;
    }
    if (auto* spin = GetControlAs<plat::UpDown>(kArcWidthSpin)) {
        spin->SetRange(kMinArcWidth, kMaxArcWidth);
        spin->SetPosition(width);
    }
    SetItemInt(kArcWidthEdit, width, false);
    // The order matters: the sheets and their selection come first, then the stored check boxes,
    // and then UpdateButtons, which depends on both.
    FillSheetList();
    ShowSettings();
    UpdateButtons();
    if (openSetupAtStart_) {
        // Posted and not called directly, so the setup opens as an ordinary command after this
        // handler has returned. OpenSheetSetup clears the flag, so a later press of the button
        // opens the setup without it.
        Post(plat::kMsgCommand, plat::PackCommand(kSheetSetup));
    }
    return true;
}

void SchPrintOutputDlg::OpenSheetSetup() {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    if (mgr == nullptr) {
        return;
    }
    SchPrintSetupDlg setup(openSetupAtStart_, this);
    openSetupAtStart_ = false;
    setup.RunModal();
    // The setup can ask for a region to be picked in the drawing, which needs this modal dialog
    // out of the way. The end code tells the caller to start the pick.
    if (mgr->regionPickRequested != 0) {
        EndModal(kEndForRegionPick);
    }
}

// The checks run in a fixed order and the first one to fail ends the attempt with the dialog still
// open: variant, number of sheets on one page, arc width, printer.
bool SchPrintOutputDlg::OnPrint(bool preview) {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    if (mgr == nullptr) {
        return false;
    }
    if (!CheckVariant()) {
        return false;
    }
    // The test for more than zero comes before the cast because a negative count would turn into a
    // huge size_t. 128 selected sheets pass and 129 are refused, but only with the one-page box
    // checked.
    if (IsButtonChecked(kOnOnePage) == 1 && SelectedCount() > 0 &&
        static_cast<size_t>(SelectedCount()) > kMaxSheetsOnOnePage) {
        ErrorBox(kButtonsOk, kMsgTooManyOnOnePage, this);
        return false;
    }
    // A preview neither checks nor stores the arc width, so a bad entry in the field does not stop
    // it.
    if (!preview) {
        const std::string text = GetItemText(kArcWidthEdit);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        // The whole text must be a number from 1 to 100. "12x" stops at the x and is refused, as
        // are "0" and "101". An empty text is tested separately because strtol would leave end on
        // the terminating zero. A number too large for long comes back as the largest long and
        // fails the range test.
        if (text.empty() || *end != '\0' || value < kMinArcWidth || value > kMaxArcWidth) {
            ErrorBox(kButtonsOk, kMsgBadArcWidth, this);
            FocusItem(kArcWidthEdit);
            return false;
        }
        if (TheEnvironment != nullptr) {
            TheEnvironment->SetMinPrintedLineWidth(static_cast<int32_t>(value));
        }
    }
    AApp* app = TheAApp();
    // Without a default printer the printer setup is opened in place of the print. The attempt
    // still returns false, so the user has to press the button again.
    if (app == nullptr || app->GetDefaultPrinterName().empty()) {
        if (app != nullptr) {
            app->OnFilePrintSetup();
        }
        return false;
    }
    if (preview) {
        // Preview does not store the selection itself, so it is done here. Print does it in its
        // own sheets branch.
        ApplyListToFlags();
        return Preview();
    }
    return Print();
}

bool SchPrintOutputDlg::ReadyToPrint() {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    SheetMgr* sheets = CurrentSheetMgr();
    if (mgr == nullptr || sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Stored here as well as in the check box's handler, so that the print manager agrees with the
    // box at the moment of printing.
    mgr->severalPerPage = IsButtonChecked(kOnOnePage) == 1 ? 1 : 0;
    if (ListGetCount(kSheetList) <= 0) {
        ErrorBox(kButtonsOk, kMsgNoSheets, this);
        FocusItem(kSheetList);
        return false;
    }
    return true;
}

bool SchPrintOutputDlg::Print() {
    if (!ReadyToPrint()) {
        return false;
    }
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    SheetMgr* sheets = CurrentSheetMgr();
    // Declared before the branches so that it covers both kinds of print and is undone on each
    // return below.
    PrintedPartSuffix suffix;
    // The current view prints whichever sheet is current and leaves the flags alone. The kPrint
    // handler stores them afterwards, when the dialog closes.
    if (IsButtonChecked(kCurrentView) == 1) {
        mgr->printMode = SchPrintMgr::kModeCurrentView;
        return mgr->PrintSheet(this, sheets->GetCurrentSheet()) && mgr->WasOutputWritten();
    }
    // PrintFlaggedSheets is given no list and works from the flags, so the selection must be
    // stored first. The one-page print gets its sheets directly, in list order.
    ApplyListToFlags();
    mgr->printMode = SchPrintMgr::kModeSheets;
    const bool ran = mgr->severalPerPage != 0
                         ? mgr->PrintSheetsOnOnePage(this, ListedSheets(true))
                         : mgr->PrintFlaggedSheets(this);
    // A run that reports success still counts as failed when no output was written, which keeps
    // the dialog open.
    return ran && mgr->WasOutputWritten();
}

bool SchPrintOutputDlg::Preview() {
    if (!ReadyToPrint()) {
        return false;
    }
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    SheetMgr* sheets = CurrentSheetMgr();
    // The sheets are kept in a member, so the list handed to the preview lasts beyond this call.
    // It is cleared first to drop the sheets of an earlier preview.
    previewSheets_.clear();
    if (IsButtonChecked(kCurrentView) == 1) {
        mgr->printMode = SchPrintMgr::kModeCurrentView;
        if (Sheet* current = sheets->GetCurrentSheet()) {
            previewSheets_.push_back(current);
        }
    } else {
        mgr->printMode = SchPrintMgr::kModeSheets;
        previewSheets_ = ListedSheets(true);
    }
    return mgr->StartPreview(this, previewSheets_);
}

// Returns true for each control handled here and false for an unknown one. The three check box
// cases store their choice at once, so it outlasts the dialog however that is closed.
bool SchPrintOutputDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            // Cancel stores the selection just as OK does; neither restores the flags the dialog
            // opened with.
            ApplyListToFlags();
            EndModal(0);
            return true;
        case kSelectNone:
        case kSelectAll:
            if (code == plat::kNotifyClicked) {
                ListSelectRange(kSheetList, id == kSelectAll, 0, ListGetCount(kSheetList) - 1);
                UpdateButtons();
            }
            return true;
        case kSheetList:
            UpdateButtons();
            return true;
        case kCurrentView:
            if (mgr != nullptr) {
                mgr->printMode = IsButtonChecked(kCurrentView) == 1
                                     ? SchPrintMgr::kModeCurrentView
                                     : SchPrintMgr::kModeSheets;
            }
            return true;
        case kFitAll:
            if (mgr != nullptr) {
                mgr->fitAll = IsButtonChecked(kFitAll) == 1 ? 1 : 0;
            }
            return true;
        case kOnOnePage:
            if (mgr != nullptr) {
                mgr->severalPerPage = IsButtonChecked(kOnOnePage) == 1 ? 1 : 0;
            }
            return true;
        case kDisplayOptions:
            // The sheet edits the print settings alone: nothing here changes after it.
            RunSchOptionsSheet(true, this);
            return true;
        case kPrinterSetup:
            RunSchPrinterSetup(this);
            if (AApp* app = TheAApp()) {
                // The default printer may have changed in the setup, so the shown name is read
                // again.
                SetItemText(kPrinterName, app->GetDefaultPrinterName().c_str());
            }
            return true;
        case kSheetSetup:
            OpenSheetSetup();
            return true;
        case kPrint:
            // The print runs inside the callback. Only on success are the flags stored and the
            // dialog ended; this is also where they are stored after a current view print, which
            // skips ApplyListToFlags.
            if (PrintButtonEndsDialog(Text(), [this] { return OnPrint(false); })) {
                ApplyListToFlags();
                EndModal(0);
            }
            return true;
        case kPreview:
            // The result is not used: the dialog stays open whether or not the preview started.
            OnPrint(true);
            return true;
        default:
            return false;
    }
}

void SchPrintOutputDlg::Fail(std::string reason) {
    failure_ = std::move(reason);
}

bool SchPrintOutputDlg::PrintSheetsByName(const std::string& sheetList) {
    // The reason and the job count belong to one call, so both are reset before the first possible
    // return.
    failure_.clear();
    jobs_ = 0;
    SchPrintMgr* mgr = CurrentSchPrintMgr();
    SheetMgr* sheets = CurrentSheetMgr();
    if (mgr == nullptr || sheets == nullptr) {
        Fail("no schematic design is open");
        return false;
    }
    // These settings are written to the print manager and not put back, so they still hold after
    // the call.
    mgr->printMode = SchPrintMgr::kModeSheets;
    mgr->fitAll = 1;
    std::vector<Sheet*> chosen;
    // The whole text is compared with the two reserved words before any splitting. Inside a longer
    // list such a word is taken as an ordinary sheet name.
    if (SameNoCase(sheetList, LoadResString(kStrAllSheets))) {
        ForEachTableSheet(*sheets, [&](Sheet& sheet) { chosen.push_back(&sheet); });
    } else if (SameNoCase(sheetList, LoadResString(kStrMarkedSheets))) {
        ForEachTableSheet(*sheets, [&](Sheet& sheet) {
            if (mgr->GetSheetFlag(sheet.GetNumber()) != 0) {
                chosen.push_back(&sheet);
            }
        });
    } else {
        bool tooMany = false;
        // A name given twice prints its sheets twice, since duplicates are not removed. Names that
        // match no sheet add nothing, and the call fails only when nothing at all was chosen.
        for (const std::string& name : SplitSheetList(sheetList, kMaxListedNames, tooMany)) {
            for (Sheet* sheet : SheetsNamed(*sheets, name)) {
                chosen.push_back(sheet);
            }
        }
        // Too many names is asserted but is not an error for the caller: the first 50 names still
        // print.
        ZASSERT(!tooMany);
    }
    if (chosen.empty()) {
        Fail("no sheet of the design is chosen for printing");
        return false;
    }
    PrintedPartSuffix suffix;
    bool printed = false;
    std::string reason;
    // The dialog shows no window: the jobs' cancel dialogs belong to the window it was lent.
    plat::Window* owner = Parent() != nullptr ? Parent() : MainWindow();
    for (Sheet* sheet : chosen) {
        // Cleared before each job so that an error read below comes from this job and not from an
        // earlier one.
        plat::ClearPrinterError();
        // Counted before the outcome is known, so failed jobs are included.
        ++jobs_;
        if (mgr->PrintSheet(owner, sheet)) {
            printed = true;
        } else if (reason.empty()) {
            reason = !mgr->GetStopReason().empty()       ? mgr->GetStopReason()
                     : !plat::LastPrinterError().empty() ? plat::LastPrinterError()
                                                         : "the printer could not be opened";
        }
    }
    // One printed sheet is enough for success. If two of three jobs fail, the result is true and
    // the reason stays empty.
    if (!printed) {
        Fail(reason);
    }
    return printed;
}

bool PrintSheetList(const std::string& sheetList, std::string& failure) {
    failure.clear();
    // Created before the dialog so that the batch is in place when the first job starts, and every
    // job falls inside it.
    PrintBatch batch;
    // Window-less: the cancel dialogs of the jobs belong to the main frame.
    SchPrintOutputDlg dialog(false, MainWindow());
    const bool printed = dialog.PrintSheetsByName(sheetList);
    // Finish is called even when no job printed, so the batch is closed on every path. Its result
    // is kept apart because the jobs can succeed while the output does not get written.
    const bool written = batch.Finish();
    // The dialog's reason goes first, since it names the cause. The batch's failure is reported
    // only when the jobs themselves succeeded.
    if (!printed) {
        failure = dialog.GetFailureReason();
    } else if (!written) {
        failure = !plat::LastPrinterError().empty() ? plat::LastPrinterError()
                                                    : "nothing was printed";
    }
    return printed && written;
}
