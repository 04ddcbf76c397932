// The application base: resource module search, main window class and printer.
#include "cmn/shell/AApp.h"

#include <cstdio>
#include <string>

#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/IniFile.h"
#include "cmn/view/PortHooks.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/WindowClass.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ConfigPaths.h"
#include "platform/system/ProgramPath.h"
#include "platform/system/UserLocale.h"

namespace {

// Carries the application from start to exit. StartShell registers the window class, starts OLE,
// finds the resource module and opens the settings, in that order, and reports which step stopped
// it. The application owns the resource module while the framework holds a raw pointer to it as
// the current one, so both ExitInstance and the destructor withdraw that pointer before the module
// goes. Printer questions are answered from the user's choice in the setup dialog, or else from
// the default setting.
constexpr size_t kMaxModuleName = 259;

AppHooks defaultHooks;
AppHooks* installedHooks = nullptr;

std::unique_ptr<plat::ResourceModule> TryLoad(const std::string& name) {
    std::string error;
    auto module = plat::LoadResourceModuleByName(name, &error);
    // Null comes back for a missing module and a broken one alike; only a filled error text tells
    // them apart.
    if (module == nullptr && !error.empty()) {
        // A module that is there but broken is worth a line: the search silently goes on.
        std::fprintf(stderr, "resource module %s\n", error.c_str());
    }
    return module;
}

}  // namespace

AppHooks* SetAppHooks(AppHooks* hooks) {
    AppHooks* previous = installedHooks;
    installedHooks = hooks;
    // Null when nothing was installed; passing that null back in later returns to the default
    // hooks.
    return previous;
}

AppHooks& GetAppHooks() {
    return installedHooks != nullptr ? *installedHooks : defaultHooks;
}

AApp::AApp() = default;

AApp::~AApp() {
    // Another module may have become current since, and that one must stay.
    if (resourceModule_ != nullptr && plat::CurrentResourceModule() == resourceModule_.get()) {
        plat::SetCurrentResourceModule(nullptr);
    }
}

AApp* TheAApp() {
    return dynamic_cast<AApp*>(plat::TheApplication());
}

bool AApp::LoadResourceModule(const char* section, const char* programName) {
    if (section == nullptr || programName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Three names are tried until one loads. For program "demo" and language "ENU" they are the
    // value of the key "demo-RSCDLL" in the given section, then demoENU.res, then demorsc.res. A
    // name that fails to load just leads on to the next.
    const std::string program = programName;
    std::unique_ptr<plat::ResourceModule> module;
    if (auto named = plat::ReadWinIniString(section, program + "-RSCDLL")) {
        // Longer names are cut, not refused: 300 characters become the first 259.
        if (named->size() > kMaxModuleName) {
            named->resize(kMaxModuleName);
        }
        if (!named->empty()) {
            module = TryLoad(*named);
        }
    }
    if (module == nullptr) {
        const std::string language = plat::UserLanguageAbbreviation();
        if (!language.empty()) {
            module = TryLoad(program + language + ".res");
        }
    }
    if (module == nullptr) {
        module = TryLoad(program + "rsc.res");
    }
    // On failure the member and the current module are left untouched.
    if (module == nullptr) {
        return false;
    }
    ZASSERT(module != nullptr);
    resourceModule_ = std::move(module);
    plat::SetCurrentResourceModule(resourceModule_.get());
    return true;
}

int32_t AApp::ExitInstance(int32_t loopExitCode) {
    SaveRecentFileList();
    if (resourceModule_ != nullptr) {
        if (plat::CurrentResourceModule() == resourceModule_.get()) {
            // Withdrawn before the reset, or the framework would go on pointing at a freed module.
            plat::SetCurrentResourceModule(nullptr);
        }
        resourceModule_.reset();
    }
    return plat::Application::ExitInstance(loopExitCode);
}

bool AApp::GetPrinterSettings(PrinterSettings& settings) const {
    // A printer chosen in the setup dialog takes precedence over the default for the life of this
    // object.
    if (chosenPrinter_ != nullptr) {
        settings = *chosenPrinter_;
        return true;
    }
    return SplitPrinterSetting(GetPortHooks().GetDefaultPrinterSetting(), settings.device,
                               settings.driver, settings.port);
}

std::string AApp::GetDefaultPrinterName() const {
    PrinterSettings settings;
    return GetPrinterSettings(settings) ? settings.device : std::string();
}

void AApp::OnFilePrintSetup() {
    AppHooks& hooks = GetAppHooks();
    if (hooks.IsEventRecording()) {
        hooks.AddRecordedDelay();
    }
    PrinterSettings settings;
    // The result is not needed: without a default printer the dialog still opens, on whatever the
    // settings then hold.
    GetPrinterSettings(settings);
    if (hooks.RunPrintSetupDialog(settings)) {
        // Reached only when the dialog reports success, so otherwise the earlier choice stays.
        chosenPrinter_ = std::make_unique<PrinterSettings>(std::move(settings));
    }
}

bool RegisterMainWindowClass(const char* className) {
    if (className == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    plat::WindowClass windowClass;
    windowClass.name = className;
    windowClass.style =
        plat::kClassVerticalRedraw | plat::kClassHorizontalRedraw | plat::kClassDoubleClicks;
    windowClass.iconId = kProgramIconId;
    windowClass.cursorId = plat::kCursorArrow;
    return plat::RegisterWindowClass(windowClass);
}

void ShowResourceFileNotLoaded(const char* programName) {
    plat::MessageBoxRequest request;
    // A null name gives an empty caption.
    request.caption = programName != nullptr ? programName : "";
    request.text = kResourceFileNotLoaded;
    request.buttons = plat::MessageButtons::Ok;
    request.icon = plat::MessageIcon::Error;
    plat::ShowMessageBox(request);
}

AApp::ShellStart AApp::StartShell(const char* windowClass, const char* makerName,
                                  const char* programName, const std::string& settingsFolder,
                                  std::unique_ptr<IniFile>& settings) {
    if (!RegisterMainWindowClass(windowClass)) {
        return ShellStart::Failed;
    }
    // A failure here is only reported and the start goes on, whereas a missing window class or
    // resource module ends it.
    if (!InitOle()) {
        plat::MessageBoxRequest request;
        request.caption = programName;
        request.text = kOleFailed;
        plat::ShowMessageBox(request);
    }
    if (!LoadResourceModule(makerName, programName)) {
        ShowResourceFileNotLoaded(programName);
        return ShellStart::NoResourceModule;
    }
    // Set only once the resource module is in place, so assertions raised earlier do not reach
    // this callback.
    SetAssertionCallback(AssertionCallback);
    ZASSERT(settings == nullptr);
    settings = std::make_unique<IniFile>();
    settings->OpenIn(makerName, programName, settingsFolder, plat::CurrentFolder(), true);
    // The global is a raw pointer into the caller's unique_ptr, so the caller has to keep the
    // settings alive for as long as the global is used.
    TheIniFile = settings.get();
    // Settings without a path give an empty profile path.
    SetProfilePath(settings->GetPath().value_or(""));
    LoadRecentFileList(kRecentFileCount);
    return ShellStart::Ready;
}
