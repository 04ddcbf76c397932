// The command script.
#include "programs/common/CommandScript.h"

#include <cerrno>
#include <cstdlib>

#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/framework/UnansweredDialogs.h"

namespace {

constexpr size_t kLongestLine = 4096;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

CommandScript::CommandScript(plat::Backend& inner, std::FILE* input, bool exitAtEnd,
                             std::string programName, uint32_t exitCommand)
    : inner_(inner),
      input_(input),
      exitAtEnd_(exitAtEnd),
      programName_(std::move(programName)),
      exitCommand_(exitCommand) {}

CommandScript::~CommandScript() {
    if (input_ != nullptr && input_ != stdin) {
        std::fclose(input_);
    }
}

uint32_t CommandScript::NextCommand() {
    char buffer[kLongestLine];
    while (input_ != nullptr && std::fgets(buffer, sizeof buffer, input_) != nullptr) {
        ++lineNumber_;
        std::string line = buffer;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        line = Trimmed(line);
        if (line.empty()) {
            continue;
        }
        char* end = nullptr;
        errno = 0;
        const unsigned long id = std::strtoul(line.c_str(), &end, 10);
        if (*end != '\0' || errno != 0 || id == 0 || id > 0xFFFF) {
            std::fprintf(stderr, "%s: command line %d: \"%s\" is not a command id\n",
                         programName_.c_str(), lineNumber_, line.c_str());
            ++errors_;
            continue;
        }
        return static_cast<uint32_t>(id);
    }
    return 0;
}

bool CommandScript::WaitForEvents(plat::MessageQueue& queue) {
    plat::Application* app = plat::TheApplication();
    plat::MainFrame* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    if (busy_ && busy_()) {
        return inner_.WaitForEvents(queue);
    }
    if (!ended_ && frame != nullptr && frame->Exists()) {
        if (const uint32_t command = NextCommand(); command != 0) {
            // A disabled command would not be carried out: the script is told so, and the run
            // ends with a status that says it.
            if (!frame->IsCommandAllowed(command)) {
                plat::ReportUnansweredDialog(
                    programName_ + ": command line " + std::to_string(lineNumber_),
                    "command " + std::to_string(command) + " is disabled now");
                return true;
            }
            frame->Post(plat::kMsgCommand, plat::PackCommand(command));
            return true;
        }
        ended_ = true;
        if (exitAtEnd_) {
            // A headless run ends with its script, also where a tool left waiting for a
            // point has disabled Exit: the window closes as Exit would close it.
            if (frame->IsCommandAllowed(exitCommand_)) {
                frame->Post(plat::kMsgCommand, plat::PackCommand(exitCommand_));
            } else {
                frame->Post(plat::kMsgClose);
            }
            return true;
        }
    }
    return inner_.WaitForEvents(queue);
}
