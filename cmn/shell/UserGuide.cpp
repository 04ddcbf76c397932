// The Help command: the installed user's guide, opened by the desktop's program.
#include "cmn/shell/UserGuide.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "platform/framework/Dialog.h"
#include "platform/system/ProgramPath.h"

namespace {

constexpr uint32_t kGuideIsAt = 5080;
constexpr uint32_t kGuideMissing = 5081;
constexpr uint32_t kGuideNotOpened = 5082;

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string UserGuidePath(const std::string& programFolder) {
    return programFolder + "/../share/doc/zentor/user-guide.md";
}

bool ShowUserGuide(const plat::Window* owner) {
    const std::string folder = plat::ProgramFolder();
    std::string guide = UserGuidePath(folder.empty() ? std::string(".") : folder);
    if (!IsFile(guide)) {
        ErrorBox(kButtonsOk, kGuideMissing, owner, guide);
        return false;
    }
    char resolved[PATH_MAX];
    if (::realpath(guide.c_str(), resolved) != nullptr) {
        guide = resolved;
    }
    // Headless nobody would see the desktop's program: the run is told where the guide is.
    if (plat::DialogsAnswerHeadless()) {
        InfoBox(kButtonsOk, kGuideIsAt, owner, guide);
        return true;
    }
    if (!GetShellHooks().OpenWithShell(guide)) {
        ErrorBox(kButtonsOk, kGuideNotOpened, owner, guide);
        return false;
    }
    return true;
}
