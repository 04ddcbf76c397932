// Hands a written ODB++ job to the outside CAM platform: finds the platform through the open
// command of its project key in the registry, fills the script template installed beside it
// with the job folder, writes the result as a macro file, and asks the running platform to run
// it or starts the platform with it. The platform keeps its socket and its busy lock in the
// user's runtime folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CancelDlg;

class PirelMacroRunner {
public:
    static constexpr const char* kProjectKey = "VantrellPCBProject\\Shell\\Open\\Command";
    // Names in the runtime folder.
    static constexpr const char* kBusyLock = "ClientBusy";
    static constexpr const char* kPlatformSocket = "VantrellPCBProject.sock";
    // The copy-data identifier of a script command.
    static constexpr uint32_t kRunScriptData = 2;
    // How the start waits for the platform.
    static constexpr int32_t kPollMs = 500;
    static constexpr int32_t kStartLimitMs = 30000;

    // With an owner the start also waits while the platform is busy, keeping the owner's
    // messages flowing.
    explicit PirelMacroRunner(CancelDlg* owner) : owner_(owner) {}
    virtual ~PirelMacroRunner() = default;

    // The macro of the job folder (with its separator) run by the platform; nothing happens
    // when no platform is registered or its template cannot be used, and only "Client busy."
    // is ever shown.
    void Run(int32_t number, const std::string& jobFolder, const std::string& second,
             const std::string& third);

    // The program of an open command: the text before " '%1'" (else " %1"), without its
    // enclosing single quotes and blanks; none when the command names no "%1" that way.
    static std::optional<std::string> ProgramOfCommand(const std::string& command);
    // The template filled with our own substitution: "%d" takes the number, then up to three
    // "%s" the texts in order, "%%" a percent sign; any other conversion, or conversions out of
    // that order, leave nothing.
    static std::optional<std::string> FillTemplate(const std::string& text, int32_t number,
                                                   const std::string& first,
                                                   const std::string& second,
                                                   const std::string& third);

    // The registered program, when it names an existing file.
    std::optional<std::string> FindPlatformPath() const;
    // "System/GrindleTemplate.bas" beside the program, when it exists.
    std::optional<std::string> FindTemplate() const;
    // The macro "GrindleMacro.bas" written beside the template; none when it cannot be.
    std::optional<std::string> PrepareMacro(int32_t number, const std::string& jobFolder,
                                            const std::string& second, const std::string& third);
    bool IsClientBusy() const;
    // Whether the platform's socket takes a connection of ours.
    bool IsPlatformRunning() const;
    // The script command to the running platform; false when it is not there or refused it.
    bool SendRunScript(const std::string& macroPath) const;
    // Starts the platform with the command and waits (polling) until its socket answers;
    // false when it cannot be started or does not answer in time.
    bool StartPlatform(const std::string& macroPath);

private:
    std::string RuntimePath(const char* name) const;

    CancelDlg* owner_;
};
