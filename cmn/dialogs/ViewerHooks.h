// What dialogs and property pages hear from their small viewer windows: a viewer asks for its
// view rectangle before each repaint, lets its owner draw the contents while its port is
// current, and passes its mouse input on with the point in world units.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class ViewerHooks {
public:
    virtual ~ViewerHooks() = default;

    virtual void OnViewerFit(uint32_t viewerId) {}
    virtual void OnViewerDraw(uint32_t viewerId) {}
    virtual void OnViewerMouseMove(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) {}
    virtual void OnViewerLButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                                       const AppPoint& point) {}
    virtual void OnViewerLButtonDown(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) {}
    virtual void OnViewerLButtonUp(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) {}
    virtual void OnViewerRButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                                       const AppPoint& point) {}
    virtual void OnViewerRButtonDown(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) {}
    virtual void OnViewerRButtonUp(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) {}
};
