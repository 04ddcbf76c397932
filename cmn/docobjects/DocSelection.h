// The selected objects that the properties operations of documentation objects compare: the
// collection handed to them, else the current design's selection tool.
#pragma once

#include <vector>

class DrawObj;
class MorvelCollection;

std::vector<DrawObj*> SelectedObjects(MorvelCollection* selection);
