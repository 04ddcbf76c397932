// Commands for a program run by a script: one command id per line ("#" starts a comment), read
// from a file or standard input and sent to the main window one at a time, each when the
// program has finished the one before. At the end of a headless run the program exits as if
// the user chose Exit.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Backend.h"

class CommandScript : public plat::Backend {
public:
    // Takes the stream (closes it unless it is standard input); the program's name begins
    // every complaint about a line, and its exit command ends a headless run.
    CommandScript(plat::Backend& inner, std::FILE* input, bool exitAtEnd, std::string programName,
                  uint32_t exitCommand);
    ~CommandScript() override;

    bool WaitForEvents(plat::MessageQueue& queue) override;
    bool WatchReadable(int fd, std::function<void()> readable) override {
        return inner_.WatchReadable(fd, std::move(readable));
    }
    void Unwatch(int fd) override { inner_.Unwatch(fd); }
    bool WindowsAreSeen() const override { return inner_.WindowsAreSeen(); }
    // While the query answers true (a session plays back) the commands wait and the run goes on.
    void SetBusyQuery(std::function<bool()> busy) { busy_ = std::move(busy); }
    // A program that serves others reads a pipe or terminal as lines come, instead of waiting
    // for the next line with everything else at a stop. False when the stream cannot be
    // watched (a file, which never keeps a reader waiting): it is read as before.
    bool WatchInput();
    // Lines that held no command id.
    int32_t ErrorCount() const { return errors_; }

private:
    // The next command id; 0 at the end.
    uint32_t NextCommand();
    // The command id of one line; 0 for a blank line, a comment or a line in error.
    uint32_t ParseLine(std::string line);
    // A watched stream: reads what is there, and takes the next whole line's command.
    void ReadWatched();
    uint32_t NextWatchedCommand();

    plat::Backend& inner_;
    std::FILE* input_;
    bool exitAtEnd_;
    std::string programName_;
    uint32_t exitCommand_;
    std::function<bool()> busy_;
    bool ended_ = false;
    int32_t lineNumber_ = 0;
    int32_t errors_ = 0;
    bool watched_ = false;
    bool inputEnded_ = false;
    std::string pending_;
};
