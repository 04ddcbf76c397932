// Pad keys of the design manager lists: "%s-%s" of a pad's reference designator and pin
// designator. A reference designator may itself hold '-' (J-1), so a key is resolved by trying
// every '-' in turn, from the first, until one names a component that has the pin.
#pragma once

#include <string>

class NetMgr;
class PadVia;

// Empty for a pad outside a component or without a pin.
std::string PadKeyOf(const PadVia* pad);
// Null when no split of the key names a component's pad.
PadVia* FindPadByKey(NetMgr* nets, const std::string& key);
// The split at which the key names a component of the board; else the split at the first
// '-'. False when the key has no '-' with text on both sides.
bool SplitPadKey(NetMgr* nets, const std::string& key, std::string& refDes, std::string& pin);
