// A custom tool: an outside program the user lists among the main window's commands, with its
// menu text, arguments, working folder, show mode and prompt flag, kept in the section "Custom
// Tools" of the settings file. A program given as a Windows shortcut (".lnk") takes the
// shortcut's arguments, folder and show mode. The list of the 16 tools a main frame keeps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/Process.h"

class CustomTool {
public:
    static constexpr int32_t kMaxTools = 16;
    static constexpr const char* kSection = "Custom Tools";

    CustomTool() = default;

    void SetMenuText(const std::string& text) { menuText_ = text; }
    // Resolves a shortcut.
    void SetCommand(const std::string& command);
    // Ignored while the values come from a shortcut.
    void SetArguments(const std::string& arguments);
    void SetDirectory(const std::string& directory);
    std::string GetMenuText() const { return menuText_; }
    std::string GetCommand() const { return command_; }
    std::string GetArguments() const { return arguments_; }
    std::string GetDirectory() const { return directory_; }
    int32_t GetPrompt() const { return prompt_; }
    int32_t GetDisplay() const { return display_; }
    bool IsFromShortcut() const { return fromShortcut_ != 0; }

    // Tool number 1 to 16, keys "Tool%02d Menu" and the others.
    void Load(int32_t number);
    // An empty menu text removes the tool's keys.
    void Save(int32_t number) const;

    // Reads a shortcut file; true only when it could be read whole.
    static bool ReadShellLink(const std::string& path, std::string& target, std::string& arguments,
                              std::string& directory, int32_t& showCommand,
                              std::string* description = nullptr, uint16_t* hotKey = nullptr,
                              std::string* iconPath = nullptr, int32_t* iconIndex = nullptr);

    // Starts the program (a shortcut's target) with the arguments split into an argument
    // vector, in the working folder; never through a shell. Nobody waits for it: it is reaped
    // when it ends.
    plat::StartResult Start() const;

private:
    void ResolveShortcut();
    static bool CheckNumber(int32_t number);

    std::string menuText_;
    std::string command_;
    std::string arguments_;
    std::string directory_;
    int32_t prompt_ = 0;
    int32_t display_ = 1;
    int32_t fromShortcut_ = 0;
};

// The tools a main frame lists under the commands 39001 to 39016, one slot per tool number;
// slots of tools without a menu text stay empty.
class CustomToolList {
public:
    static constexpr uint32_t kFirstCommand = 39001;
    static constexpr uint32_t kLastCommand = kFirstCommand + CustomTool::kMaxTools - 1;

    void Load();
    // Every slot saves under its number; an empty one removes its keys.
    void Save() const;
    // Slot 0 to 15; null when empty.
    const CustomTool* Get(int32_t slot) const;
    const CustomTool* ForCommand(uint32_t commandId) const;
    int32_t Count() const;
    // Starts the tool of the command; false when the slot is empty or the program did not start.
    bool StartTool(uint32_t commandId) const;

private:
    std::array<std::unique_ptr<CustomTool>, CustomTool::kMaxTools> tools_;
};
