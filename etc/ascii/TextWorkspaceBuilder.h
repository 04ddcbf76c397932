// The workspace a text design file's "(WORKSPACESIZE" gives, for a board's layers or a
// schematic's sheets.
#pragma once

#include <cstdint>

class Design;
class LayerMgr;

inline constexpr uint32_t kTextWorkspaceNarrow = 5279;
inline constexpr uint32_t kTextWorkspaceWide = 5280;
inline constexpr uint32_t kTextWorkspaceLow = 5281;
inline constexpr uint32_t kTextWorkspaceHigh = 5282;
inline constexpr uint32_t kTextWorkspaceNotSet = 5332;

// The workspace from (0, 0), each side clamped to 1 to 60 inches with warnings 5279 to 5282
// (a negative side also moves the origin to it); false with error 5332 when the layers refuse
// it (an object would lie outside).
bool SetTextWorkspaceSize(Design& design, LayerMgr& layers, int32_t width, int32_t height);
