// The per-design route configuration as the shared code sees it: the two questions the
// writers of route data ask. The board document installs its own answer.
#pragma once

#include <cstdint>

class RouteConfigBase {
public:
    virtual ~RouteConfigBase() = default;

    // The rip-up permission of a net whose "RIPUP" attribute is absent. The base has none to
    // give: it reports and answers 0.
    virtual uint8_t GetRipUpDefault();
    // How an arc is handed to the route data: 0 as straight pieces, otherwise as its outline.
    virtual int32_t GetArcOutputMode();
};
