// The framework's command-line record.
#include "platform/framework/CommandLineInfo.h"

#include <strings.h>

namespace plat {
namespace {

bool SameNoCase(std::string_view a, const char* b) {
    const std::string text(a);
    return ::strcasecmp(text.c_str(), b) == 0;
}

}  // namespace

void CommandLineInfo::ParseParam(std::string_view text, bool isFlag, bool isLast) {
    if (isFlag) {
        ParseFlag(text);
    } else {
        ParseValue(text);
    }
    ParseLast(isLast);
}

void CommandLineInfo::ParseFlag(std::string_view flag) {
    if (SameNoCase(flag, "pt")) {
        shellCommand = ShellCommand::PrintTo;
    } else if (SameNoCase(flag, "p")) {
        shellCommand = ShellCommand::Print;
    } else if (SameNoCase(flag, "unregister") || SameNoCase(flag, "unregserver")) {
        shellCommand = ShellCommand::Unregister;
    } else if (SameNoCase(flag, "dde")) {
        shellCommand = ShellCommand::Dde;
    } else if (SameNoCase(flag, "embedding")) {
        runEmbedded = true;
        showSplash = false;
    } else if (SameNoCase(flag, "automation")) {
        runAutomated = true;
        showSplash = false;
    }
}

void CommandLineInfo::ParseValue(std::string_view value) {
    if (fileName.empty()) {
        fileName = value;
    } else if (shellCommand == ShellCommand::PrintTo && printerName.empty()) {
        printerName = value;
    } else if (shellCommand == ShellCommand::PrintTo && driverName.empty()) {
        driverName = value;
    } else if (shellCommand == ShellCommand::PrintTo && portName.empty()) {
        portName = value;
    }
}

void CommandLineInfo::ParseLast(bool isLast) {
    if (!isLast) {
        return;
    }
    if (shellCommand == ShellCommand::NewFile && !fileName.empty()) {
        shellCommand = ShellCommand::OpenFile;
    }
    showSplash = !runEmbedded && !runAutomated;
}

bool IsCommandLineFlag(std::string_view parameter, std::string_view* flag) {
    if (parameter.size() < 2) {
        return false;
    }
    const bool hyphen = parameter.front() == '-';
    const bool slash = parameter.front() == '/' && parameter.find('/', 1) == std::string_view::npos;
    if (!hyphen && !slash) {
        return false;
    }
    if (flag != nullptr) {
        *flag = parameter.substr(1);
    }
    return true;
}

void ParseCommandLine(CommandLineInfo& info, const std::vector<std::string>& parameters) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        std::string_view flag;
        const bool isFlag = IsCommandLineFlag(parameters[i], &flag);
        info.ParseParam(isFlag ? flag : std::string_view(parameters[i]), isFlag,
                        i + 1 == parameters.size());
    }
}

}  // namespace plat
