// The object statements of the older text board format: lines and from-tos, arcs, polygons
// with their point lines, texts, pads and vias; what they share (the deleted mark and the
// component number, the old layer numbers, the nets of the old net numbers, the way onto the
// board) and the plane layers their pads and vias tie to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Pcb/morvel2/Morvel2Parse.h"

class DrawObj;

// Board layers of the old layers that the fixed and the reset layers do not cover.
inline constexpr int32_t kMorvel2PowerPlane = 21;
inline constexpr int32_t kMorvel2GroundPlane = 22;
inline constexpr int32_t kMorvel2NotesLayer = 23;
// Old layer 15's stand-in: lines there are from-to connections.
inline constexpr int32_t kMorvel2Connections = 24;
// Old layer 17: keepouts, on board layer 0.
inline constexpr int32_t kMorvel2KeepoutLayer = 17;

// The component-number field: bit 15 marks a deleted object, the rest is the old component
// number (0 for a free object).
struct Morvel2ComponentField {
    bool deleted = false;
    int64_t number = 0;
};
Morvel2ComponentField SplitComponentField(int64_t field);

// A length of the format (mils) in database units.
int32_t Morvel2Mils(int64_t mils);

// The board layer of an old layer 0 to 22; old layer 15 only when connections are allowed.
bool MapOldLayer(int64_t oldLayer, bool connectionsAllowed, int32_t& boardLayer);
// The board has the layer, or it is one of 21, 22 (plane layers) and 23 (non-signal), made now.
bool EnsureOldLayer(Morvel2Import& import, int32_t boardLayer);
// The board net of the old net number, made (named string 8554 and a running number) on its
// first use; 0 when it cannot be made.
int16_t FindOrCreateOldNet(Morvel2Import& import, int32_t oldNumber);
// Onto the board through the net manager; false (the caller still owns it) when refused.
bool AddToBoard(Morvel2Import& import, DrawObj* object);
// The plane net made at the end for plane layer 21 or 22 when no pad or via tied it.
bool CreatePlaneNet(Morvel2Import& import, int32_t baseLayer);

// --- the statements (false ends the parse) ---
bool OnLineStatement(Morvel2Import& import, const Morvel2Fields& fields);
bool OnArcStatement(Morvel2Import& import, const Morvel2Fields& fields);
bool OnPolygonHeader(Morvel2Import& import, const Morvel2Fields& fields);
bool OnPointLine(Morvel2Import& import, int64_t x, int64_t y);
bool OnTextStatement(Morvel2Import& import, std::unique_ptr<std::string> text,
                     const Morvel2Fields& fields);
bool OnPadStatement(Morvel2Import& import, std::unique_ptr<std::string> pinName,
                    const Morvel2Fields& fields);
bool OnViaStatement(Morvel2Import& import, const Morvel2Fields& fields);
