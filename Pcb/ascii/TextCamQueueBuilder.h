// The CAM queue entries of the Gerber and NC drill settings of a text design file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/cam/GrbrCamq.h"

class BitArray;
class SetMgr;

inline constexpr uint32_t kTextCamEntryRefused = 5342;

using TextCamQueue = std::vector<std::unique_ptr<CamQueueEntry>>;

// The settings block that holds the entries opens: what an earlier block left goes.
void BeginTextCamQueue();
// "(CAMQUEUEENTRY": an entry of the staged output options, named, on the layers of the set.
// False (error 5310) when it cannot be made. Takes the name and the layers.
bool AddTextCamQueueEntry(std::string* name, BitArray* layers);
// The entries of the open block, in file order; none are left behind.
TextCamQueue TakeTextCamQueue();
// The entries replace the members of the queue, each under its next free index; false (error
// 5342 with the name) at the first one it refuses.
bool SetTextCamQueue(SetMgr& queue, TextCamQueue entries);
