// What the schematic option pages share: the current sheet, the selection they drop before
// checking a changed size, and the refiling of objects whose size changed.
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;
class Tool;

inline constexpr int32_t kDesignUnitsPerMil = 2540;

// The number of the sheet now shown; -1 without a design.
int32_t CurrentSheetNumber();
// The current tool when it is the selection tool; null otherwise.
Tool* ActiveSelectTool();
// Clears the selection when the current tool is the selection tool.
void ClearCurrentSelection();
// Each object leaves its sheet's index, takes its new bounds and goes back; those on the
// shown sheet are drawn when drawing.
void RefileObjects(const std::vector<DrawObj*>& objects, int32_t shownSheet, bool drawing);
