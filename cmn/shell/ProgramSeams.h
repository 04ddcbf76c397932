// The seams both viewer programs fill alike: the ports ask the environment for the minimum
// printed line width and the selection for its bounds, the print setup command runs its
// dialog, and a design reaches the main window, its message boxes and the macro recorder
// through the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/shell/AApp.h"
#include "cmn/view/PortHooks.h"

class Design;

class EnvironmentPortHooks : public PortHooks {
public:
    bool GetMinPrintedLineWidth(int32_t& pixels) override;
    bool GetSelectionBounds(GenRect& bounds) override;
    void HideCursorFeedback() override;
    std::string GetDefaultPrinterSetting() override;
    // The stored printer; a PDF printer without a path of its own writes beside the current
    // design.
    std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string& driver,
                                                const std::string& device,
                                                const std::string& port) override;
};

class PrintSetupAppHooks : public AppHooks {
public:
    bool RunPrintSetupDialog(PrinterSettings& settings) override;
};

// What every design asks of the shell, over a viewer's own design hooks.
namespace shellseams {
int32_t GetMacroState();
void MacroWriteCommand(const char* text);
void MacroEndLine();
void ErrorBox(uint32_t messageId);
void ErrorBoxName(uint32_t messageId, const char* name);
int32_t WarningBox(uint32_t messageId);
bool HasMainWindow();
// The crash log's question for a design's file path; empty without a design.
std::string DesignPath(const Design* design);
}  // namespace shellseams

template <class Base>
class ShellDesignHooks : public Base {
public:
    int32_t GetMacroState() override { return shellseams::GetMacroState(); }
    void MacroWriteCommand(const char* text) override { shellseams::MacroWriteCommand(text); }
    bool MacroEndLine() override {
        shellseams::MacroEndLine();
        return true;
    }
    void ErrorBox(uint32_t messageId) override { shellseams::ErrorBox(messageId); }
    void ErrorBoxName(uint32_t messageId, const char* name) override {
        shellseams::ErrorBoxName(messageId, name);
    }
    int32_t WarningBox(uint32_t messageId) override { return shellseams::WarningBox(messageId); }
    bool HasMainWindow() override { return shellseams::HasMainWindow(); }
};
