// Keyboard shortcut tables.
#include "platform/framework/AcceleratorTable.h"

#include "platform/framework/ControlNotify.h"
#include "platform/framework/Input.h"
#include "platform/framework/Window.h"
#include "platform/resources/ResourceModule.h"

namespace plat {

// Maps a key with its modifier bits to a command id and turns key-down messages into command
// messages. The table is filled from a resource template or by single calls, and a lookup packs
// both parts into one number, so the same key with other modifiers is a separate entry. Translate
// runs ahead of normal key handling and tells its caller whether the key was used up.
AcceleratorTable::AcceleratorTable(const AcceleratorTemplate& table) {
    for (const AcceleratorEntry& entry : table.entries) {
        Set(entry.key, entry.modifiers, entry.commandId);
    }
}

// A pair that is already present is overwritten, so when a template lists the same key and
// modifiers twice, the later entry wins.
void AcceleratorTable::Set(int32_t key, uint32_t modifiers, uint32_t commandId) {
    commands_[Key(key, modifiers)] = commandId;
}

void AcceleratorTable::Remove(int32_t key, uint32_t modifiers) {
    commands_.erase(Key(key, modifiers));
}

std::optional<uint32_t> AcceleratorTable::Find(int32_t key, uint32_t modifiers) const {
    auto found = commands_.find(Key(key, modifiers));
    return found != commands_.end() ? std::optional<uint32_t>(found->second) : std::nullopt;
}

uint32_t HeldModifiers() {
    uint32_t modifiers = 0;
    modifiers |= IsAsyncKeyDown(kKeyControl) ? kModifierControl : 0;
    modifiers |= IsAsyncKeyDown(kKeyShift) ? kModifierShift : 0;
    modifiers |= IsAsyncKeyDown(kKeyAlt) ? kModifierAlt : 0;
    return modifiers;
}

bool AcceleratorTable::Translate(const Message& message, Window& target) const {
    if (message.id != kMsgKeyDown && message.id != kMsgSysKeyDown) {
        return false;
    }
    // The range is tested while the code still has 64 bits. Without this the cast below would cut
    // 0x100000053 down to 0x53 and match the entry for S.
    if (message.first > static_cast<uint64_t>(kKeyLastCode)) {
        return false;
    }
    // The modifiers held when the key went down, not now.
    const uint32_t modifiers = static_cast<uint32_t>(message.second) & 0xFF;
    const std::optional<uint32_t> command = Find(static_cast<int32_t>(message.first), modifiers);
    if (!command) {
        return false;
    }
    if (target.ResolveCommand(*command).IsEnabled()) {
        target.Send(kMsgCommand, PackCommand(*command, kNotifyAccelerator));
    }
    // A disabled command sends nothing but still answers true, so the key is used up and does not
    // arrive in a window as ordinary input.
    return true;
}

// The entries are copied into a table the caller owns, so later Set and Remove calls leave the
// resource's template as it was.
std::unique_ptr<AcceleratorTable> LoadAccelerators(uint32_t tableId) {
    const ResourceModule* module = CurrentResourceModule();
    const AcceleratorTemplate* found =
        module != nullptr ? module->FindAccelerators(tableId) : nullptr;
    return found != nullptr ? std::make_unique<AcceleratorTable>(*found) : nullptr;
}

}  // namespace plat
