// Dock sides.
#include "platform/qt/QtDockSides.h"

namespace plat {

// Maps a dock side to Qt's areas with two switches, each of which leaves one docked edge to its
// default label: Top for tool bars and Left for panels share that label with Floating, which has
// no case.
Qt::ToolBarArea ToolBarAreaOf(DockSide side) {
    switch (side) {
        case DockSide::Bottom:
            return Qt::BottomToolBarArea;
        case DockSide::Left:
            return Qt::LeftToolBarArea;
        case DockSide::Right:
            return Qt::RightToolBarArea;
        default:
            return Qt::TopToolBarArea;
    }
}

Qt::DockWidgetArea DockAreaOf(DockSide side) {
    switch (side) {
        case DockSide::Top:
            return Qt::TopDockWidgetArea;
        case DockSide::Bottom:
            return Qt::BottomDockWidgetArea;
        case DockSide::Right:
            return Qt::RightDockWidgetArea;
        default:
            return Qt::LeftDockWidgetArea;
    }
}

}  // namespace plat
