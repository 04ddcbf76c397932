// The board frame's selection commands: what select all, select highlighted, properties,
// clear selection, highlight, unhighlight, unhighlight all, view components, modify nets and
// the measure tool do on the current design.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}
class Tool;

// Each answers false when there is no current design with a board selection tool.
bool RunSelectAll();
bool RunSelectHighlighted();
// The properties of the selection while the selection tool (or the cluster tool) is current.
bool RunObjectProperties();
// The selection is emptied, one event without object tells the observers, and they hear it.
bool RunClearSelection();
// The selected objects take the current highlight colour, or lose their highlight.
bool RunHighlightSelection(bool on);
bool RunUnhighlightAll();
// The dialogs run modally over the parent; the view then goes to a chosen component or node.
bool RunViewComponents(plat::Window* parent);
bool RunModifyNets(plat::Window* parent);
// Commands 32975 to 32980 turn the selected components or put them on a side, 32981 swaps two;
// nothing unless the selection tool is the current tool.
bool RunComponentCommand(uint32_t id);
// A new measure tool for the frame to make current.
Tool* NewMeasureTool();
