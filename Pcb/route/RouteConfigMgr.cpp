// The per-design route configuration: defaults and the router's companion file names.
#include "Pcb/route/RouteConfigMgr.h"

#include <climits>

#include "cmn/database/Design.h"
#include "cmn/shell/ErrorBx.h"

namespace {

// The longest path the system takes, terminator included.
constexpr size_t kPathLimit = PATH_MAX;

}  // namespace

RouteConfigMgr::RouteConfigMgr() {
    Reset();
}

void RouteConfigMgr::Reset() {
    arcOutputMode = kDefaultArcOutputMode;
    ripUpDefault = kDefaultRipUp;
    ClearNames();
}

void RouteConfigMgr::ClearNames() {
    strategyFileName.clear();
    routedFileName.clear();
    routeLogFileName.clear();
    doFileName.clear();
}

bool RouteConfigMgr::DeriveFileNames(Design* design) {
    return DeriveFileNames(design != nullptr ? design->GetPathName() : std::string());
}

bool RouteConfigMgr::DeriveFileNames(const std::string& path) {
    ClearNames();
    if (path.empty()) {
        return true;
    }
    // Stored designs may carry either separator; the name starts after the last of them.
    const size_t separator = path.find_last_of("\\/");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    const size_t stemEnd = dot != std::string::npos && dot > nameStart ? dot : path.size();
    if (stemEnd + 5 > kPathLimit || path.size() + 1 > kPathLimit) {
        ErrorBox(kButtonsOk, kMsgPathTooLong, nullptr, path.c_str());
        return false;
    }
    const std::string stem = path.substr(0, stemEnd);
    const std::string folder = path.substr(0, nameStart);
    strategyFileName = stem + ".STR";
    doFileName = stem + ".DO";
    routedFileName = folder + "R" + path.substr(nameStart);
    routeLogFileName = folder + "R" + path.substr(nameStart, stemEnd - nameStart) + ".LOG";
    return true;
}
