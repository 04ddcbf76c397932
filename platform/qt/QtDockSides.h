// The edges that the framework docks bars along, as Qt's tool bar and dock widget areas.
#pragma once

#include <Qt>

#include "platform/framework/ControlBar.h"

namespace plat {

// Top for a floating bar.
Qt::ToolBarArea ToolBarAreaOf(DockSide side);
// Left for a floating panel.
Qt::DockWidgetArea DockAreaOf(DockSide side);

}  // namespace plat
