// The outside CAM platform's macro run.
#include "Pcb/odb/PirelMacroRunner.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "platform/ipc/CopyDataPacket.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/LockFile.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/system/ConfigPaths.h"
#include "platform/system/Process.h"

namespace {

// The registry's value is read up to this many bytes, the template up to this size.
constexpr size_t kMaxCommand = 1024;
// One mebibyte, 1048576 bytes. PrepareMacro reads one byte more than this to tell a template that
// just fits from one that is too long.
constexpr std::streamsize kMaxTemplate = 1 << 20;
constexpr int kConnectMs = 200;

// True for anything stat can reach, a folder included; false also when the path cannot be looked
// up, for instance for lack of permission.
bool Exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// The folder of a path with its separator; a path written on Windows may use "\".
std::string FolderOf(const std::string& path) {
    const size_t last = path.find_last_of("/\\");
    // A bare file name gives an empty string, so a path built on it is relative to the current
    // folder.
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// Strips spaces only, not tabs. Text made of spaces alone becomes empty, which ProgramOfCommand
// relies on for its last test.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Takes the program from an open command by cutting at the file placeholder: '/opt/cam/app' '%1'
// gives /opt/cam/app. Whatever follows the placeholder is dropped. A command without one within
// the first kMaxCommand bytes gives nothing.
std::optional<std::string> PirelMacroRunner::ProgramOfCommand(const std::string& command) {
    const std::string value = command.substr(0, std::min(command.size(), kMaxCommand));
    size_t at = value.find(" '%1'");
    if (at == std::string::npos) {
        at = value.find(" %1");
    }
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::string program = value.substr(0, at);
    if (!program.empty() && program.front() == '\'') {
        // Quotes are overwritten with spaces so that the trim below removes them together with any
        // blanks around them.
        program.front() = ' ';
    }
    if (!program.empty() && program.back() == '\'') {
        program.back() = ' ';
    }
    program = Trimmed(program);
    if (program.empty()) {
        return std::nullopt;
    }
    return program;
}

// Accepts one %d, then up to three %s, in that order, and %% for a percent sign. With number 0 and
// first "/jobs/a/", the text "%d %s" becomes "0 /jobs/a/". Fewer conversions are fine; anything
// else, such as %s before %d or a lone % at the end, gives nothing. Inserted text is not scanned
// again, so a % in a folder name stays.
std::optional<std::string> PirelMacroRunner::FillTemplate(const std::string& text, int32_t number,
                                                          const std::string& first,
                                                          const std::string& second,
                                                          const std::string& third) {
    const std::string* texts[] = {&first, &second, &third};
    std::string out;
    // Counts the conversions done: at 0 only %d is accepted, at 1 to 3 only %s, which takes
    // texts[conversion - 1], and at 4 neither.
    int32_t conversion = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        ++i;
        if (next == '%') {
            out += '%';
        } else if (next == 'd' && conversion == 0) {
            out += std::to_string(number);
            ++conversion;
        } else if (next == 's' && conversion >= 1 && conversion <= 3) {
            out += *texts[conversion - 1];
            ++conversion;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Empty when the user has no runtime folder, so callers must test the result before using it as a
// path.
std::string PirelMacroRunner::RuntimePath(const char* name) const {
    const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
    return folder ? folder.path + "/" + name : std::string();
}

bool PirelMacroRunner::IsClientBusy() const {
    const std::string lock = RuntimePath(kBusyLock);
    // Without a runtime folder there is no lock to look at, and the client counts as not busy.
    return !lock.empty() && plat::IsLockFileHeld(lock);
}

std::optional<std::string> PirelMacroRunner::FindPlatformPath() const {
    const std::optional<std::string> command = plat::ReadClassesRootValue(kProjectKey);
    if (!command) {
        return std::nullopt;
    }
    std::optional<std::string> program = ProgramOfCommand(*command);
    if (!program || !Exists(*program)) {
        return std::nullopt;
    }
    return program;
}

std::optional<std::string> PirelMacroRunner::FindTemplate() const {
    const std::optional<std::string> program = FindPlatformPath();
    if (!program) {
        return std::nullopt;
    }
    // The template is looked for below the program's own folder, so it is found only when the
    // registered program exists.
    const std::string path = FolderOf(*program) + "System/GrindleTemplate.bas";
    if (!Exists(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> PirelMacroRunner::PrepareMacro(int32_t number,
                                                          const std::string& jobFolder,
                                                          const std::string& second,
                                                          const std::string& third) {
    const std::optional<std::string> templatePath = FindTemplate();
    if (!templatePath) {
        return std::nullopt;
    }
    std::ifstream in(*templatePath, std::ios::binary);
    std::string text(kMaxTemplate + 1, '\0');
    // A template shorter than the buffer ends the read with the fail and end flags set, which is
    // normal; so only bad() and the count are tested. A count of 1048577 means the file is too
    // long.
    in.read(text.data(), kMaxTemplate + 1);
    if (in.bad() || in.gcount() > kMaxTemplate) {
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    const std::optional<std::string> macro = FillTemplate(text, number, jobFolder, second, third);
    if (!macro) {
        return std::nullopt;
    }
    // The macro goes beside the template under a fixed name, so each run overwrites the one before
    // and the folder must be writable.
    const std::string path = FolderOf(*templatePath) + "GrindleMacro.bas";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *macro;
    // Closing flushes the buffer, so a failed write, such as on a full disk, may show only after
    // this.
    out.close();
    if (!out) {
        return std::nullopt;
    }
    return path;
}

bool PirelMacroRunner::IsPlatformRunning() const {
    const std::string socket = RuntimePath(kPlatformSocket);
    // A connection that succeeds is the proof; it is a temporary and closes again at once.
    // SendRunScript therefore opens its own and can still fail if the platform has ended in
    // between.
    return !socket.empty() && plat::ConnectLocal(socket, kConnectMs).Valid();
}

bool PirelMacroRunner::SendRunScript(const std::string& macroPath) const {
    const std::string socket = RuntimePath(kPlatformSocket);
    if (socket.empty()) {
        return false;
    }
    const plat::UniqueFd platform = plat::ConnectLocal(socket, kConnectMs);
    if (!platform) {
        return false;
    }
    const std::string command = "ScriptingSystem:RunScript|ProcName=" + macroPath + ">";
    const std::vector<uint8_t> packet = plat::EncodeCopyData(
        kRunScriptData, std::span(reinterpret_cast<const uint8_t*>(command.data()), command.size()));
    return plat::SendPacket(platform.Get(), packet);
}

// The macro goes along on the command line, so no script packet is sent after the start. The
// result tells whether the platform answered in time, not whether the macro succeeded.
bool PirelMacroRunner::StartPlatform(const std::string& macroPath) {
    const std::optional<std::string> program = FindPlatformPath();
    if (!program) {
        return false;
    }
    const plat::StartResult started = plat::StartDetachedProgram(
        {*program, "-r", "ScriptingSystem:RunScript(ProcName=" + macroPath + ">)"});
    if (!started.started) {
        return false;
    }
    // The started platform is nobody's child to wait for: its end is its own business.
    bool running = false;
    // The socket is tested before each sleep and once more after the last, so running holds the
    // latest answer. Only the sleeps count towards kStartLimitMs; time spent connecting comes on
    // top.
    for (int32_t waited = 0; !(running = IsPlatformRunning()) && waited < kStartLimitMs;
         waited += kPollMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    // This wait has no time limit and ends when the lock is released or the user cancels. Without
    // an owner nobody could cancel it, so it is skipped.
    if (running && owner_ != nullptr) {
        while (IsClientBusy() && !owner_->IsCancelled()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
    }
    return running;
}

void PirelMacroRunner::Run(int32_t number, const std::string& jobFolder, const std::string& second,
                           const std::string& third) {
    // Tested before PrepareMacro, which would otherwise overwrite the macro file while the client
    // is still busy.
    if (IsClientBusy()) {
        // Over the dialog that waits, else over the main window.
        const plat::Window* owner =
            owner_ != nullptr ? static_cast<const plat::Window*>(owner_) : TheMainFrame;
        InfoBoxFmt(kButtonsOk, "Client busy. Try again later.", owner);
        return;
    }
    const std::optional<std::string> macro = PrepareMacro(number, jobFolder, second, third);
    if (!macro) {
        return;
    }
    // A running platform gets the macro over its socket; otherwise a new one is started with it.
    // Both results are dropped, so the caller does not learn of a failure.
    if (IsPlatformRunning()) {
        SendRunScript(*macro);
    } else {
        StartPlatform(*macro);
    }
}
