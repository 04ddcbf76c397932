// The schematic frame's private and registered messages.
#include "Sch/frame/SchMainFrame.h"

void SchMainFrame::MapPrivateMessages() {}
