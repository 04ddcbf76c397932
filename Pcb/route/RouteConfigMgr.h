// A board document's own route configuration: the rip-up default and the arc output mode
// that the writers of route data ask for, and the names of the router's four companion files
// beside the design.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/RtCfgBase.h"

class Design;

class RouteConfigMgr : public RouteConfigBase {
public:
    static constexpr int32_t kDefaultArcOutputMode = 4;
    static constexpr uint8_t kDefaultRipUp = 1;
    // The error box of a design path too long for the companion names.
    static constexpr uint32_t kMsgPathTooLong = 9562;

    RouteConfigMgr();

    uint8_t GetRipUpDefault() override { return ripUpDefault; }
    int32_t GetArcOutputMode() override { return arcOutputMode; }

    // The defaults, all four names empty.
    void Reset();
    // The four names from the design's path; true with empty names when there is no design or
    // no path; false, with a message, when the path is too long for them.
    bool DeriveFileNames(Design* design);
    // The same from a path, for a design whose path is set only once its open succeeded.
    bool DeriveFileNames(const std::string& path);

    const std::string& GetStrategyFileName() const { return strategyFileName; }
    const std::string& GetRoutedFileName() const { return routedFileName; }
    const std::string& GetRouteLogFileName() const { return routeLogFileName; }
    const std::string& GetDoFileName() const { return doFileName; }

    int32_t arcOutputMode = kDefaultArcOutputMode;
    uint8_t ripUpDefault = kDefaultRipUp;

private:
    void ClearNames();

    std::string strategyFileName;
    std::string routedFileName;
    std::string routeLogFileName;
    std::string doFileName;
};
