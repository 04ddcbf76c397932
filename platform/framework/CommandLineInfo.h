// The program's command line as the framework reads it: a file to open or print, the printer to
// print to, and the switches of embedded and automated starts. Programs derive their own record
// to take further options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class CommandLineInfo {
public:
    enum class ShellCommand { NewFile, OpenFile, Print, PrintTo, Dde, Unregister, Nothing };

    CommandLineInfo() = default;
    virtual ~CommandLineInfo() = default;

    // Called for each parameter in order; a flag comes without its sign. The base passes flags
    // to ParseFlag and the rest to ParseValue, then ParseLast.
    virtual void ParseParam(std::string_view text, bool isFlag, bool isLast);

    bool showSplash = true;
    bool runEmbedded = false;
    bool runAutomated = false;
    ShellCommand shellCommand = ShellCommand::NewFile;
    std::string fileName;
    std::string printerName;
    std::string driverName;
    std::string portName;

protected:
    // Print ("p"), print-to ("pt"), "dde", "embedding", "automation", "unregister" and
    // "unregserver", without regard to case; others are ignored.
    void ParseFlag(std::string_view flag);
    // The file name first; after print-to the printer, driver and port.
    void ParseValue(std::string_view value);
    // With the last parameter a new-file command that has a file name becomes an open.
    void ParseLast(bool isLast);
};

// Whether a parameter is a flag: it begins with a hyphen, or with a slash and holds no further
// slash ("/p", while "/home/designs/a.pcb" stays a path). The flag's text without its sign.
bool IsCommandLineFlag(std::string_view parameter, std::string_view* flag = nullptr);

// Hands every parameter (the program's name not among them) to the record.
void ParseCommandLine(CommandLineInfo& info, const std::vector<std::string>& parameters);

}  // namespace plat
