// A keyboard shortcut table: a key with Ctrl, Shift and Alt gives a command that is sent to a
// frame before the key reaches a window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/framework/Message.h"
#include "platform/resources/AcceleratorTemplate.h"

namespace plat {

class Window;

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(const AcceleratorTemplate& table);

    // Replaces what the key with the modifiers (kModifier* bits) gave.
    void Set(int32_t key, uint32_t modifiers, uint32_t commandId);
    void Remove(int32_t key, uint32_t modifiers);
    std::optional<uint32_t> Find(int32_t key, uint32_t modifiers) const;
    size_t Count() const { return commands_.size(); }

    // For a key-down message: the command of the key with the modifiers it carries goes to the
    // target as a shortcut command when the target's route enables it. True when the key
    // belongs to the table, so that it reaches no window.
    bool Translate(const Message& message, Window& target) const;

private:
    static uint32_t Key(int32_t key, uint32_t modifiers) {
        return (static_cast<uint32_t>(key) << 8) | (modifiers & 0xFF);
    }
    std::unordered_map<uint32_t, uint32_t> commands_;
};

// The modifier bits of the keys held now.
uint32_t HeldModifiers();

// The table with the id of the current resource module; null when there is none.
std::unique_ptr<AcceleratorTable> LoadAccelerators(uint32_t tableId);

}  // namespace plat
