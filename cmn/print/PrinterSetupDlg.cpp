// The printer setup dialog.
#define ZASSERT_SOURCE "cmn/PrinterSetupDlg"
#include "cmn/print/PrinterSetupDlg.h"

#include <cstdlib>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"
#include "platform/framework/FileDialog.h"
#include "platform/graphics/SpoolDc.h"
#include "platform/system/ConfigPaths.h"

// Fills the dialog's controls from a printer setup, reads them back on OK and accepts them after
// checks and a successful save. Until then setup_ keeps the starting values, so a refused or
// cancelled dialog leaves it unchanged. Two radio buttons choose between PDF file and system
// printer, and the enabled controls follow them. RunPrinterSetup loads the stored setup, runs the
// dialog and splits the confirmed result into the caller's strings.
PrinterSetupDlg::PrinterSetupDlg(const plat::PrinterSetup& setup, std::vector<std::string> printers,
                                 plat::Window* parent)
    : ADialog(kTemplateId, parent), setup_(setup), printers_(std::move(printers)) {}

PrinterSetupDlg::~PrinterSetupDlg() = default;

bool PrinterSetupDlg::OnInitControls() {
    // A stored system choice falls back to PDF when the printer list is empty, since there would
    // be nothing to select.
    const bool system = setup_.kind == plat::PrinterSetup::Kind::System && !printers_.empty();
    CheckRadioButton(system ? kSystemChoice : kPdfChoice, kPdfChoice, kSystemChoice);
    SetItemText(kPdfPath, setup_.pdfPath.c_str());
    ComboReset(kPrinters);
    for (const std::string& name : printers_) {
        ComboAddString(kPrinters, name.c_str(), nullptr);
    }
    // A stored printer name that is not in the list gives way to the first entry; with an empty
    // list no selection is tried.
    if (!printers_.empty() &&
        !ComboSelectExact(kPrinters, -1, setup_.printerName.c_str(), nullptr)) {
        ComboSetCurSel(kPrinters, 0);
    }
    ComboReset(kPaper);
    for (const plat::PaperSize& paper : plat::PaperSizes()) {
        ComboAddString(kPaper, paper.name, nullptr);
    }
    if (!ComboSelectExact(kPaper, -1, setup_.paper.c_str(), nullptr)) {
        ComboSetCurSel(kPaper, 0);
    }
    CheckRadioButton(setup_.landscape ? kLandscape : kPortrait, kPortrait, kLandscape);
    SetItemInt(kResolution, setup_.pixelsPerInch, false);
    // Has to follow the radio button setup above, because it reads the PDF button back.
    UpdateEnabledStates();
    return true;
}

void PrinterSetupDlg::UpdateEnabledStates() {
    const bool pdf = IsButtonChecked(kPdfChoice) != 0;
    EnableItem(kPdfPath, pdf);
    EnableItem(kBrowse, pdf);
    EnableItem(kPrinters, !pdf && !printers_.empty());
    EnableItem(kSystemChoice, !printers_.empty());
}

void PrinterSetupDlg::Browse() {
    plat::FileDialogRequest request;
    request.open = false;
    request.filters = plat::SplitFilter(LoadResString(kStrPdfFilter));
    request.defaultExtension = "pdf";
    request.fileName = GetItemText(kPdfPath);
    request.promptOverwrite = true;
    const auto answer = plat::RunFileDialog(request);
    // Without a chosen path the text already in the field stays.
    if (answer && !answer->paths.empty()) {
        SetItemText(kPdfPath, answer->paths.front().c_str());
    }
}

bool PrinterSetupDlg::ReadControls(plat::PrinterSetup& setup) {
    // Starting from setup_ keeps the settings of the kind that is not chosen: a switch to PDF
    // still carries the earlier printer name, and a switch to a system printer keeps the PDF path.
    setup = setup_;
    if (IsButtonChecked(kPdfChoice) != 0) {
        setup.kind = plat::PrinterSetup::Kind::PdfFile;
        setup.pdfPath = GetItemText(kPdfPath);
        // An empty path prints beside the design, as fresh settings do; a line end cannot be
        // stored.
        if (setup.pdfPath.find_first_of("\r\n") != std::string::npos) {
            ErrorBox(kButtonsOk, kMsgBadPath, this);
            FocusItem(kPdfPath);
            return false;
        }
    } else {
        setup.kind = plat::PrinterSetup::Kind::System;
        setup.printerName = ComboGetCurSelText(kPrinters);
        if (!plat::IsValidPrinterName(setup.printerName)) {
            ErrorBox(kButtonsOk, kMsgNoPrinter, this);
            return false;
        }
    }
    const std::string paper = ComboGetCurSelText(kPaper);
    // A paper name that is not found leaves the paper copied from setup_ in place.
    if (const plat::PaperSize* size = plat::FindPaperSize(paper)) {
        setup.paper = size->name;
    }
    setup.landscape = IsButtonChecked(kLandscape) != 0;
    bool ok = false;
    const int32_t resolution = GetItemInt(kResolution, &ok, false);
    // Both limits are themselves accepted values.
    if (!ok || resolution < plat::PrinterSetup::kMinResolution ||
        resolution > plat::PrinterSetup::kMaxResolution) {
        ErrorBox(kButtonsOk, kMsgBadResolution, this);
        FocusItem(kResolution);
        return false;
    }
    setup.pixelsPerInch = resolution;
    return true;
}

bool PrinterSetupDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kPdfChoice:
        case kSystemChoice:
            UpdateEnabledStates();
            return true;
        case kBrowse:
            Browse();
            return true;
        case plat::kIdOk: {
            plat::PrinterSetup setup;
            // True means the command was handled, not that it succeeded; the dialog stays open so
            // that the entry can be corrected.
            if (!ReadControls(setup)) {
                return true;
            }
            if (!plat::SaveDefaultPrinterSetup(setup)) {
                ErrorBox(kButtonsOk, kMsgNotStored, this, plat::WinIniPath().c_str());
                return true;
            }
            setup_ = setup;
            EndModal(plat::kIdOk);
            return true;
        }
        default:
            return false;
    }
}

bool RunPrinterSetup(std::string& device, std::string& driver, std::string& port,
                     plat::Window* parent) {
    PrinterSetupDlg dialog(plat::LoadDefaultPrinterSetup(), plat::ListSystemPrinters(), parent);
    // Cancelling returns before the three output strings are written.
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    return SplitPrinterSetting(plat::PrinterSettingOf(dialog.GetSetup()), device, driver, port);
}
