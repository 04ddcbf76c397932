// The application base of both viewers: the user-interface resource module (found and loaded
// at start-up, freed last at exit), the main window class, the default printer and the
// print-setup command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Application.h"

namespace plat {
class ResourceModule;
}

// The printer the application prints on: device, driver and port.
struct PrinterSettings {
    std::string device;
    std::string driver;
    std::string port;
};

// What the application base asks of the event recorder and the printing set-up, which come
// with their own modules. The defaults answer as a program without them would.
class AppHooks {
public:
    virtual ~AppHooks() = default;
    virtual bool IsEventRecording() { return false; }
    // Inserts a delay event into the recording.
    virtual void AddRecordedDelay() {}
    // Lets the user choose the printer; false when cancelled or no printer dialog exists.
    virtual bool RunPrintSetupDialog(PrinterSettings& settings) { return false; }
};

// Installs the hooks (not owned); null goes back to the defaults. Returns the previous ones.
AppHooks* SetAppHooks(AppHooks* hooks);
AppHooks& GetAppHooks();

class IniFile;

class AApp : public plat::Application {
public:
    // Product codes of the programs.
    static constexpr int32_t kBoardViewer = 100;
    static constexpr int32_t kSchematicViewer = 400;

    AApp();
    ~AApp() override;

    // Each program names itself: the code recorded as the creating program and asked by shared
    // dialogs for board-only controls.
    virtual int32_t GetProductCode() const = 0;

    // Looks for the module in three places: the file named by the "<program>-RSCDLL" value of
    // the section in WIN.INI; <program><language>.res for the user's locale; <program>rsc.res.
    // The first that loads becomes the current resource module. False when none loads; the
    // current module is then unchanged.
    bool LoadResourceModule(const char* section, const char* programName);
    const plat::ResourceModule* GetResourceModule() const { return resourceModule_.get(); }

    static constexpr const char* kOleFailed = "Failed to initialize OLE!";
    // Entries of the recent-file list, which the start-up reads from the settings file and the
    // exit writes back.
    static constexpr size_t kRecentFileCount = 10;
    // What the first steps of a viewer's start-up came to.
    enum class ShellStart { Ready, NoResourceModule, Failed };
    // OLE stands in as a no-op that succeeds.
    virtual bool InitOle() { return true; }

    // Writes the recent-file list back and frees the resource module; derived applications
    // call it last in their own exit.
    int32_t ExitInstance(int32_t loopExitCode) override;

    // The device name of the application's printer; empty when there is none.
    std::string GetDefaultPrinterName() const;
    // The print-setup command: a delay goes into a running recording first, then the user
    // chooses the application's printer.
    void OnFilePrintSetup();
    // The application's printer, as printing takes it; false when there is none.
    bool GetPrinter(PrinterSettings& settings) const { return GetPrinterSettings(settings); }
    // The printer another program or the print setup chose for this run; null when none was.
    const PrinterSettings* GetChosenPrinter() const { return chosenPrinter_.get(); }
    // Another printer becomes the application's until the next choice.
    void SelectPrinter(const PrinterSettings& settings) {
        chosenPrinter_ = std::make_unique<PrinterSettings>(settings);
    }

protected:
    // The first steps of every viewer's start-up, in order: the main window class, OLE (a
    // failure is told and the start goes on), the resource module ("Resource File Not Loaded!"
    // when none loads), the assertion callback and the settings file in the settings folder,
    // which becomes the program's settings file and profile, and the recent-file list from it.
    ShellStart StartShell(const char* windowClass, const char* makerName, const char* programName,
                          const std::string& settingsFolder, std::unique_ptr<IniFile>& settings);

private:
    // The printer chosen in the print set-up, else the system's default.
    bool GetPrinterSettings(PrinterSettings& settings) const;

    std::unique_ptr<plat::ResourceModule> resourceModule_;
    std::unique_ptr<PrinterSettings> chosenPrinter_;
};

// The running application as the application base; null when there is none.
AApp* TheAApp();

// Registers the main window class of a program: redrawn on resizing, taking double clicks,
// with the program icon 140 and the arrow cursor. False when it cannot be registered.
bool RegisterMainWindowClass(const char* className);
inline constexpr uint32_t kProgramIconId = 140;
inline constexpr uint32_t kDocumentIconId = 141;

// The text shown when no resource module loads (no resource text exists yet to say it).
inline constexpr const char* kResourceFileNotLoaded = "Resource File Not Loaded!";

// Shows that plain box with the program name as its caption.
void ShowResourceFileNotLoaded(const char* programName);
