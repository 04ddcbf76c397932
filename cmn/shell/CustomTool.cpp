// Custom tools: their settings, shortcut resolution and start.
#include "cmn/shell/CustomTool.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/system/ProgramPath.h"
#include "platform/system/ShellLink.h"

namespace {

constexpr size_t kMaxText = 259;
constexpr size_t kMaxSearchPath = 260;

std::string Key(int32_t number, const char* part) {
    char key[32];
    // Two digits with a leading zero: number 3 and "Menu" give "Tool03 Menu".
    std::snprintf(key, sizeof key, "Tool%02d %s", number, part);
    return key;
}

std::string ReadValue(int32_t number, const char* part, const std::string& current) {
    plat::Application* app = plat::TheApplication();
    // The current value serves as the default, so a missing entry or a missing application leaves
    // the tool's field unchanged.
    return app != nullptr ? app->GetProfileString(CustomTool::kSection, Key(number, part), current)
                          : current;
}

int32_t ReadNumber(int32_t number, const char* part, int32_t current) {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetProfileInt(CustomTool::kSection, Key(number, part), current)
                          : current;
}

void WriteValue(int32_t number, const char* part, const std::string* value) {
    if (plat::Application* app = plat::TheApplication()) {
        // A null value is passed on as nullopt, which is distinct from writing an empty text. Save
        // uses it for a tool without a menu text.
        app->WriteProfileString(
            CustomTool::kSection, Key(number, part),
            value != nullptr ? std::optional<std::string_view>(*value) : std::nullopt);
    }
}

std::string Cut(std::string text) {
    if (text.size() > kMaxText) {
        text.resize(kMaxText);
    }
    return text;
}

// Where the system looks for a program named without a folder: the program's folder, the
// current folder, then the folders of PATH. Empty when not found.
std::string SearchProgramPath(const std::string& name) {
    // The order decides which of several files with the same name is found first.
    std::vector<std::string> folders = {plat::ProgramFolder(), plat::CurrentFolder()};
    if (const char* path = std::getenv("PATH")) {
        std::string list = path;
        size_t start = 0;
        // Splits PATH at the colons. For "/bin:/usr", 9 characters long, the first pass takes
        // "/bin" and moves to 5. The second finds no colon, takes "/usr" up to 9 and moves to 10,
        // which ends the loop.
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const std::string& folder : folders) {
        // Empty entries, as from two colons in a row, are skipped: they would otherwise turn into
        // a search of the root folder.
        if (folder.empty()) {
            continue;
        }
        const std::string candidate = folder + "/" + name;
        if (candidate.size() <= kMaxSearchPath && FileExists(candidate.c_str(), true)) {
            return candidate;
        }
    }
    return std::string();
}

}  // namespace

// Tool numbers in the settings start at 1, while the slots of the list start at 0.
bool CustomTool::CheckNumber(int32_t number) {
    if (number < 1 || number > kMaxTools) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

void CustomTool::SetCommand(const std::string& command) {
    command_ = command;
    // If the command is a shortcut this may replace the command with a full path and overwrite
    // arguments, directory, display and prompt.
    ResolveShortcut();
}

void CustomTool::SetArguments(const std::string& arguments) {
    // While the tool comes from a shortcut, the shortcut's own arguments stand and others are
    // silently ignored.
    if (fromShortcut_ == 0) {
        arguments_ = arguments;
    }
}

void CustomTool::SetDirectory(const std::string& directory) {
    if (fromShortcut_ == 0) {
        directory_ = directory;
    }
}

void CustomTool::Load(int32_t number) {
    if (!CheckNumber(number)) {
        return;
    }
    SetMenuText(ReadValue(number, "Menu", menuText_));
    // The command must be set before the fields below: resolving it decides whether their stored
    // values are accepted or the shortcut's values stay.
    SetCommand(ReadValue(number, "Command", command_));
    SetArguments(ReadValue(number, "Arguments", arguments_));
    SetDirectory(ReadValue(number, "Directory", directory_));
    const int32_t display = ReadNumber(number, "Display", display_);
    const int32_t prompt = ReadNumber(number, "Prompt", prompt_);
    // These two have no setter that checks for a shortcut here, so the same rule is applied by
    // hand.
    if (fromShortcut_ == 0) {
        display_ = display;
        prompt_ = prompt;
    }
}

void CustomTool::Save(int32_t number) const {
    if (!CheckNumber(number)) {
        return;
    }
    const char* parts[] = {"Menu", "Command", "Arguments", "Directory", "Display", "Prompt"};
    // A tool without a menu text counts as no tool, so null is written for all six of its entries.
    if (menuText_.empty()) {
        for (const char* part : parts) {
            WriteValue(number, part, nullptr);
        }
        return;
    }
    // In the same order as the parts above, because the loop pairs them by index.
    const std::string values[] = {menuText_,
                                  command_,
                                  arguments_,
                                  directory_,
                                  std::to_string(display_),
                                  std::to_string(prompt_)};
    for (size_t i = 0; i < std::size(parts); ++i) {
        WriteValue(number, parts[i], &values[i]);
    }
}

void CustomTool::ResolveShortcut() {
    const AFilenameString extension = AFilenameString(command_).Extension();
    // Only a command ending in .lnk, in any case, is a shortcut. Any other command leaves the
    // fields alone.
    if (command_.empty() || ::strcasecmp(extension.c_str(), ".lnk") != 0) {
        return;
    }
    // A name that does not exist as given is looked up in the program search folders. If it is
    // found, the full path replaces the command, so later reads need no search.
    if (!FileExists(command_.c_str(), true)) {
        const std::string found = SearchProgramPath(command_);
        if (found.empty()) {
            return;
        }
        command_ = found;
    }
    std::string target;
    std::string arguments;
    std::string directory;
    int32_t showCommand = 1;
    if (!ReadShellLink(command_, target, arguments, directory, showCommand)) {
        return;
    }
    // Lowered for a moment because the two setters refuse changes while it is set. It is raised
    // again once the shortcut's values are in.
    fromShortcut_ = 0;
    SetArguments(arguments);
    SetDirectory(directory);
    display_ = showCommand;
    prompt_ = 0;
    fromShortcut_ = 1;
}

bool CustomTool::ReadShellLink(const std::string& path, std::string& target, std::string& arguments,
                               std::string& directory, int32_t& showCommand,
                               std::string* description, uint16_t* hotKey, std::string* iconPath,
                               int32_t* iconIndex) {
    const std::optional<plat::ShellLink> link = plat::ReadShellLink(path);
    // On failure none of the outputs is written, so callers keep their starting values.
    if (!link) {
        return false;
    }
    target = Cut(link->target);
    arguments = Cut(link->arguments);
    directory = Cut(link->workingFolder);
    showCommand = link->showCommand;
    // The last four outputs are optional, and null means the caller does not want them.
    if (description != nullptr) {
        *description = Cut(link->description);
    }
    if (hotKey != nullptr) {
        *hotKey = link->hotKey;
    }
    if (iconPath != nullptr) {
        *iconPath = Cut(link->iconPath);
    }
    if (iconIndex != nullptr) {
        *iconIndex = link->iconIndex;
    }
    return true;
}

plat::StartResult CustomTool::Start() const {
    std::string program = command_;
    // The link is read again at each start, so a target changed since loading is followed.
    // Arguments and directory still come from the fields filled when the shortcut was resolved.
    if (fromShortcut_ != 0) {
        std::string arguments;
        std::string directory;
        int32_t showCommand = 1;
        if (!ReadShellLink(command_, program, arguments, directory, showCommand)) {
            // Without a readable link there is no target, and the name is emptied so that the .lnk
            // file itself is not passed as the program.
            program.clear();
        }
    }
    std::vector<std::string> argv = plat::SplitCommandLine(arguments_);
    // The program is put in after the split, as one element, so spaces in its path do not break it
    // apart.
    argv.insert(argv.begin(), program);
    return plat::StartDetachedProgram(argv, directory_);
}

void CustomToolList::Load() {
    for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
        auto tool = std::make_unique<CustomTool>();
        tool->Load(slot + 1);
        // A tool without a menu text leaves its slot null, so gaps between tools keep their
        // places. Slot 0 holds Tool01.
        tools_[slot] = tool->GetMenuText().empty() ? nullptr : std::move(tool);
    }
}

void CustomToolList::Save() const {
    for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
        if (tools_[slot] != nullptr) {
            tools_[slot]->Save(slot + 1);
        } else {
            // An empty slot is saved through a fresh tool, so that entries of a tool formerly in
            // that slot do not come back at the next load.
            CustomTool().Save(slot + 1);
        }
    }
}

const CustomTool* CustomToolList::Get(int32_t slot) const {
    return slot >= 0 && slot < CustomTool::kMaxTools ? tools_[slot].get() : nullptr;
}

const CustomTool* CustomToolList::ForCommand(uint32_t commandId) const {
    // Tested before the subtraction, which is unsigned and would wrap for an id below the first.
    // kFirstCommand itself gives slot 0.
    if (commandId < kFirstCommand || commandId > kLastCommand) {
        return nullptr;
    }
    return Get(static_cast<int32_t>(commandId - kFirstCommand));
}

int32_t CustomToolList::Count() const {
    int32_t count = 0;
    for (const auto& tool : tools_) {
        count += tool != nullptr ? 1 : 0;
    }
    return count;
}

bool CustomToolList::StartTool(uint32_t commandId) const {
    const CustomTool* tool = ForCommand(commandId);
    // False both when the command has no tool and when the start fails.
    return tool != nullptr && tool->Start().started;
}
