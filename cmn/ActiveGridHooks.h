// The current design's active grid as the lines' outlines ask for it.
#pragma once

#include "cmn/Line.h"

class ActiveGridHooks : public LineGridHooks {
public:
    // Without a current design or grid the point stays as it is.
    AppPoint Snap(const AppPoint& p) override;
    AppPoint Step(const AppPoint& p, int32_t xDirection, int32_t yDirection) override;
};
