// The command script.
#include "programs/common/CommandScript.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/framework/UnansweredDialogs.h"

namespace {

// For fgets this bounds one line, terminator included. For a watched stream it is only the size of
// one read, since those lines gather in pending_.
constexpr size_t kLongestLine = 4096;

// Carriage returns go too, so files with CRLF line ends work: " 100\r\n" has first 1 and last 3,
// which gives the 3 characters "100".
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

// Closes the stream that program::Run opened. Ended closes it only on paths where no script was
// made, so it is closed once.
CommandScript::~CommandScript() {
    if (input_ != nullptr && input_ != stdin) {
        std::fclose(input_);
    }
}

uint32_t CommandScript::ParseLine(std::string line) {
    // Blank and comment lines count as well, so the number in a message matches the line in the
    // file.
    ++lineNumber_;
    if (const size_t hash = line.find('#'); hash != std::string::npos) {
        line.resize(hash);
    }
    line = Trimmed(line);
    if (line.empty()) {
        return 0;
    }
    char* end = nullptr;
    // strtoul reports overflow only through errno, which must be cleared first. Zero is refused
    // because it means "no command" to the callers; "12x" stops short of the terminator and 70000
    // is above 65535.
    errno = 0;
    const unsigned long id = std::strtoul(line.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || id == 0 || id > 0xFFFF) {
        std::fprintf(stderr, "%s: command line %d: \"%s\" is not a command id\n",
                     programName_.c_str(), lineNumber_, line.c_str());
        // Reading goes on after a bad line, but program::Run then answers kExitUsage whatever the
        // loop returned.
        ++errors_;
        return 0;
    }
    return static_cast<uint32_t>(id);
}

// Skips lines without a command, so 0 means the stream ended, failed or was null from the start.
// fgets may block here.
uint32_t CommandScript::NextCommand() {
    char buffer[kLongestLine];
    while (input_ != nullptr && std::fgets(buffer, sizeof buffer, input_) != nullptr) {
        if (const uint32_t command = ParseLine(buffer); command != 0) {
            return command;
        }
    }
    return 0;
}

bool CommandScript::WatchInput() {
    if (input_ == nullptr || watched_) {
        return watched_;
    }
    // Must come before the first NextCommand: ReadWatched reads the descriptor directly and would
    // miss bytes already in the stdio buffer.
    const int fd = ::fileno(input_);
    watched_ = fd >= 0 && inner_.WatchReadable(fd, [this] { ReadWatched(); });
    return watched_;
}

void CommandScript::ReadWatched() {
    char buffer[kLongestLine];
    // One read for each call, as a second could block with nothing left to read.
    const ssize_t got = ::read(::fileno(input_), buffer, sizeof buffer);
    if (got > 0) {
        pending_.append(buffer, static_cast<size_t>(got));
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    // The end of the stream, or a stream that fails: what is left is the last line.
    inner_.Unwatch(::fileno(input_));
    inputEnded_ = true;
}

uint32_t CommandScript::NextWatchedCommand() {
    // With "100\n200\n3" pending, successive calls give 100 and 200; the "3" stays until its
    // newline or the end of the input arrives.
    for (size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (const uint32_t command = ParseLine(std::move(line)); command != 0) {
            return command;
        }
    }
    if (inputEnded_ && !pending_.empty()) {
        // The exchange empties pending_, so an unfinished last line is parsed once.
        return ParseLine(std::exchange(pending_, std::string()));
    }
    return 0;
}

bool CommandScript::WaitForEvents(plat::MessageQueue& queue) {
    plat::Application* app = plat::TheApplication();
    plat::MainFrame* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    // Tested before a line is taken, so no command is lost while a session plays.
    if (busy_ && busy_()) {
        return inner_.WaitForEvents(queue);
    }
    if (!ended_ && frame != nullptr && frame->Exists()) {
        if (const uint32_t command = watched_ ? NextWatchedCommand() : NextCommand();
            command != 0) {
            // A disabled command would not be carried out: the script is told so, and the run
            // ends with a status that says it.
            if (!frame->IsCommandAllowed(command)) {
                plat::ReportUnansweredDialog(
                    programName_ + ": command line " + std::to_string(lineNumber_),
                    "command " + std::to_string(command) + " is disabled now");
                // Nothing is posted for this line; the next call takes the following one.
                return true;
            }
            frame->Post(plat::kMsgCommand, plat::PackCommand(command));
            return true;
        }
        if (watched_ && !inputEnded_) {
            // The callback reads what comes; its command is posted at the next wait.
            return inner_.WaitForEvents(queue);
        }
        // Set before the exit is posted, so that later calls go straight to the inner wait and do
        // not post it again.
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
