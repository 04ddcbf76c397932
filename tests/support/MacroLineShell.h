// Shell hooks that record a macro: each line written as "command key=value ...".
#pragma once

#include <string>
#include <vector>

#include "cmn/shell/ShellHooks.h"

namespace test {

// Takes the place of the shell hooks while it lives and gathers macro lines: a command starts the
// line, parameters extend it, and ending it stores a copy. The previous hooks return with the
// destructor, so nested shells must go in reverse order.
class MacroLineShell : public ShellHooks {
public:
    MacroLineShell() : previous_(SetShellHooks(this)) {}
    ~MacroLineShell() override { SetShellHooks(previous_); }
    MacroLineShell(const MacroLineShell&) = delete;
    MacroLineShell& operator=(const MacroLineShell&) = delete;

    bool IsMacroRecording() override { return true; }
    void MacroWriteCommand(const std::string& text) override { line = text; }
    void MacroWriteParam(const std::string& key, const std::string& value) override {
        line += " " + key + "=" + value;
    }
    // The text also stays in line until the next command replaces it.
    void MacroEndLine() override { lines.push_back(line); }

    std::string line;
    std::vector<std::string> lines;

private:
    ShellHooks* previous_;
};

}  // namespace test
