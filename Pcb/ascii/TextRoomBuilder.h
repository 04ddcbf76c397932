// The rooms of a text design file: built by their construct, admitted to the board and its
// room manager when the design block closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class PcbNetMgr;

inline constexpr uint32_t kTextBadRoomName = 55265;
inline constexpr uint32_t kTextRoomLayer = 55266;
inline constexpr uint32_t kTextBadRoomOutline = 55267;
inline constexpr uint32_t kTextRoomMemberRefused = 55268;

// "(ROOM": null (the error logged) for an outline that is no rectangle, a refused attribute or
// designator. Takes every argument; the polygon's outline becomes the room's.
DrawObj* MakeTextRoom(std::string* name, int32_t fillPattern, int32_t placementSide, int32_t fixed,
                      TextStringList* members, TextObjectList* attributes, DrawObj* outline);
// A room of a layer's contents onto the board: its name must be valid and free (55265), its
// layer one that takes rooms (55266); false then. A room the board refuses is logged (5339)
// and left out, as other objects are.
bool AddTextRoom(PcbNetMgr& nets, std::unique_ptr<DrawObj> room);
// Every designator the rooms hold names a placed component; false (5317) at the first that
// does not.
bool CheckTextRoomMembers(PcbNetMgr& nets);
