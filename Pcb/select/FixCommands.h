// Commands on the selection as objects: fixing and unfixing the selected objects, each object
// replaced by a copy in the new state inside one batch, so that one undo takes the command
// back.
#pragma once

#include <cstdint>

class Command {
public:
    virtual ~Command() = default;
    virtual bool Execute() = 0;
};

class FixCommands : public Command {
public:
    // Fix 1 fixes, 0 unfixes; true when every selected object that needed it changed.
    static bool SetFixed(bool fix);
    // More fixed objects than this post one event without an object.
    static constexpr int32_t kManyObjects = 20;
};

class FixCommand : public FixCommands {
public:
    bool Execute() override { return SetFixed(true); }
};

class UnfixCommand : public FixCommands {
public:
    bool Execute() override { return SetFixed(false); }
};
