// Objects that take commands by id through their message map: a table from a command id or an
// id range to a handler, and from ids to update handlers that set a command's state.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/framework/CommandUi.h"

namespace plat {

class CommandTarget {
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    // Carries out a command along the routing chain. False when no handler took it: the
    // command is refused, which is not an error.
    bool ExecuteCommand(uint32_t commandId);

    // Asks the chain for the command's state. Without an update handler a command is enabled
    // exactly when some handler on the chain would take it.
    CommandUi QueryCommand(uint32_t commandId);
    // Runs the chain's update handler of the command on ui; false when it has none.
    bool UpdateCommand(uint32_t commandId, CommandUi& ui);
    // For menus and toolbars: the update handler's state, enabled (when the handler did not
    // say) exactly when some handler on the chain would take the command.
    CommandUi ResolveCommand(uint32_t commandId);

    // One step of routing: this target's own map, then the next targets. Derived targets that
    // route further override it and call HandleOwn where their order puts themselves.
    enum class Route { Execute, Update, Probe };
    virtual bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui);

    // Every id this target's own map holds a handler for, ranges spelt out, in order.
    std::vector<uint32_t> OwnCommandIds() const;

protected:
    bool HandleOwn(uint32_t commandId, Route route, CommandUi* ui);

    void MapCommand(uint32_t commandId, std::function<void()> handler);
    // A range handler answers whether it took the command; false lets routing go on.
    void MapCommandRange(uint32_t firstId, uint32_t lastId, std::function<bool(uint32_t)> handler);
    void MapUpdate(uint32_t commandId, std::function<void(CommandUi&)> handler);
    void MapUpdateRange(uint32_t firstId, uint32_t lastId, std::function<void(CommandUi&)> handler);

private:
    struct CommandRange {
        uint32_t first, last;
        std::function<bool(uint32_t)> handler;
    };
    struct UpdateRange {
        uint32_t first, last;
        std::function<void(CommandUi&)> handler;
    };
    std::unordered_map<uint32_t, std::function<void()>> commands_;
    std::vector<CommandRange> commandRanges_;
    std::unordered_map<uint32_t, std::function<void(CommandUi&)>> updates_;
    std::vector<UpdateRange> updateRanges_;
};

}  // namespace plat
