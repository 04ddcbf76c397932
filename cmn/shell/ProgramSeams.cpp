// The seams both viewer programs fill alike.
#include "cmn/shell/ProgramSeams.h"

#include "cmn/database/Design.h"
#include "cmn/print/PrinterSetupDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/PrinterSetup.h"

// Passes requests from ports, the print setup command and designs on to the environment, the
// selection, the printer code and the installed shell hooks. Nothing is cached here: the
// environment, the current design and the hooks are looked up on each call, so a replacement takes
// effect at once. Without an environment the line width query answers false and leaves the
// caller's value as it was.
bool EnvironmentPortHooks::GetMinPrintedLineWidth(int32_t& pixels) {
    if (TheEnvironment == nullptr) {
        return false;
    }
    pixels = TheEnvironment->GetMinPrintedLineWidth();
    return true;
}

bool EnvironmentPortHooks::GetSelectionBounds(GenRect& bounds) {
    return GetCurrentSelectionBounds(bounds);
}

void EnvironmentPortHooks::HideCursorFeedback() {
    HideCurrentCursorFeedback();
}

std::string EnvironmentPortHooks::GetDefaultPrinterSetting() {
    return plat::DefaultPrinterSetting();
}

std::unique_ptr<plat::Dc> EnvironmentPortHooks::CreateDcFromNames(const std::string& driver,
                                                                  const std::string& device,
                                                                  const std::string& port) {
    plat::PrinterSetup setup;
    // The device goes before the driver here, the reverse of this method's own parameters. All are
    // strings, so a swap would compile unnoticed.
    if (!plat::LoadPrinterSetup(device, driver, port, setup)) {
        plat::SetPrinterError("\"" + device + "\" is not a printer this program prints on");
        return nullptr;
    }
    // Without a current design there is no path or title to derive the output path from, so an
    // empty path is passed.
    const std::string beside =
        CurrentDesign != nullptr
            ? plat::PdfPathBeside(CurrentDesign->GetPathString(), CurrentDesign->GetTitle())
            : plat::PdfPathBeside("");
    std::string reason;
    std::unique_ptr<plat::Dc> dc = plat::CreatePrinterDc(setup, beside, reason);
    if (dc == nullptr) {
        // The caller gets only a null pointer, so the reason is stored as the printer error, as
        // for an unknown printer above.
        plat::SetPrinterError(reason);
    }
    return dc;
}

bool PrintSetupAppHooks::RunPrintSetupDialog(PrinterSettings& settings) {
    return RunPrinterSetup(settings.device, settings.driver, settings.port);
}

namespace shellseams {

int32_t GetMacroState() {
    return GetShellHooks().IsMacroRecording() ? 1 : 0;
}

void MacroWriteCommand(const char* text) {
    // The hook takes a std::string, which must not be built from a null pointer, so null becomes
    // an empty command.
    GetShellHooks().MacroWriteCommand(text != nullptr ? text : "");
}

void MacroEndLine() {
    GetShellHooks().MacroEndLine();
}

// The leading :: in these wrappers reaches the global message boxes; a plain name would find this
// namespace's own functions first.
void ErrorBox(uint32_t messageId) {
    ::ErrorBox(kButtonsOk, messageId);
}

void ErrorBoxName(uint32_t messageId, const char* name) {
    ::ErrorBox(kButtonsOk, messageId, nullptr, name != nullptr ? name : "");
}

int32_t WarningBox(uint32_t messageId) {
    return ::WarningBox(kButtonsYesNo, messageId);
}

bool HasMainWindow() {
    return GetShellHooks().HasMainFrame();
}

std::string DesignPath(const Design* design) {
    return design != nullptr ? design->GetPathString() : std::string();
}

}  // namespace shellseams
