// Patterns from library components: loading a component from the open component libraries
// into a new pattern (or the octagon placeholder for a component that names none), the load's
// error state, and the small helpers that live with it (the orientation angle, the contact
// point of two connected objects, splitting a line).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/geometry/AppPoint.h"

class Cmponent;
class DrawObj;
class Line;
class Pattern;

// The application's table of open component library files, searched in slot order. The
// library files own the real one; until they are built none is open.
class ComponentLibraries {
public:
    static constexpr int32_t kSlots = 100;
    virtual ~ComponentLibraries() = default;
    // Empty for an empty slot.
    virtual std::string GetPath(int32_t slot) { return {}; }
    virtual bool HasComponent(int32_t slot, const char* name) { return false; }
    virtual bool ReadComponent(int32_t slot, const char* name, Cmponent& out) { return false; }
    virtual bool HasPattern(int32_t slot, const char* name) { return false; }
    virtual bool ReadPattern(int32_t slot, const char* name, Pattern& out) { return false; }
};

// Install (not owned); null goes back to the default. Answers the previous one.
ComponentLibraries* SetComponentLibraries(ComponentLibraries* libraries);
ComponentLibraries& GetComponentLibraries();

// The component of the name, from the library of the path (any open one when empty), and a
// new pattern of it; both out pointers must be null on entry. The component is the design's
// own when it holds an equal one. False with the error code and text set.
bool LoadLibComponent(const char* name, const char* libraryPath, Cmponent*& component,
                      Pattern*& pattern, bool allowPlaceholder);
int32_t GetLibLoadErrorCode();
// A copy of the last failure's message.
std::string GetLibLoadErrorText();
void FormatLibLoadError(int32_t code, const char* componentName, const char* first = nullptr,
                        const char* second = nullptr, const char* third = nullptr);
bool LoadAttachedPattern(const char* patternName, int32_t slot, const Cmponent& component,
                         Pattern*& pattern);
// One pad per pin at the origin inside an octagon on Top Silk; the component's map becomes
// pad n to pin n under the placeholder's name.
bool BuildPlaceholderPattern(Cmponent& component, Pattern*& pattern);

// The angle the orientation graphics are chosen by: with the board's orientation offset.
int32_t NormalizeGraphicsAngle(int32_t angle, bool flipped);
// Where two connected pads, vias or lines meet; false for other pairs or when they do not.
bool ContactPoint(const DrawObj* a, const DrawObj* b, AppPoint& out);
// Two new lines split at the point; false (nothing made) at an end point or for pads and vias.
bool SplitLineAt(const DrawObj* line, const AppPoint& point, std::unique_ptr<Line>& first,
                 std::unique_ptr<Line>& second);
