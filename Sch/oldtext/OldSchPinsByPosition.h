// The sheet completion's steps for parts: pins that connect by position joined to what lies
// at their place, and the power parts put in with their nets.
#pragma once

struct OldSchReader;

inline constexpr unsigned kOldSchPositionalNoNet = 5568;

// Each noted pin joins the net of the symbol pin or wire at its place; with nothing there, a
// pin tied by its own name to a net is untied. False when the design refused a step.
bool ConnectPositionalPins(OldSchReader& reader);

// Each power part's component is named, numbered and added, and its symbol put in; a pin on a
// wire of a user-named net without nodes brings the power net into that net.
bool PlacePowerParts(OldSchReader& reader);
