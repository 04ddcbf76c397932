// Command maps and the route through them.
#include "platform/framework/CommandTarget.h"

#include <algorithm>

namespace plat {

bool CommandTarget::ExecuteCommand(uint32_t commandId) {
    return RouteCommand(commandId, Route::Execute, nullptr);
}

CommandUi CommandTarget::QueryCommand(uint32_t commandId) {
    CommandUi ui(commandId);
    if (!RouteCommand(commandId, Route::Update, &ui) || !ui.WasUpdated()) {
        CommandUi fallback(commandId);
        fallback.Enable(RouteCommand(commandId, Route::Probe, nullptr));
        return fallback;
    }
    return ui;
}

bool CommandTarget::UpdateCommand(uint32_t commandId, CommandUi& ui) {
    return RouteCommand(commandId, Route::Update, &ui);
}

CommandUi CommandTarget::ResolveCommand(uint32_t commandId) {
    CommandUi ui(commandId);
    UpdateCommand(commandId, ui);
    if (!ui.EnableWasSet()) {
        ui.Enable(RouteCommand(commandId, Route::Probe, nullptr));
    }
    return ui;
}

bool CommandTarget::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    return HandleOwn(commandId, route, ui);
}

bool CommandTarget::HandleOwn(uint32_t commandId, Route route, CommandUi* ui) {
    switch (route) {
        case Route::Execute: {
            if (auto found = commands_.find(commandId); found != commands_.end()) {
                // A copy: the handler may change this target's map.
                auto handler = found->second;
                handler();
                return true;
            }
            for (size_t i = 0; i < commandRanges_.size(); ++i) {
                if (commandId >= commandRanges_[i].first && commandId <= commandRanges_[i].last) {
                    auto handler = commandRanges_[i].handler;
                    if (handler(commandId)) {
                        return true;
                    }
                }
            }
            return false;
        }
        case Route::Probe:
            if (commands_.count(commandId) != 0) {
                return true;
            }
            // A range handler can still decline at run time; holding the id is what counts.
            for (const CommandRange& range : commandRanges_) {
                if (commandId >= range.first && commandId <= range.last) {
                    return true;
                }
            }
            return false;
        case Route::Update: {
            if (ui == nullptr) {
                return false;
            }
            if (auto found = updates_.find(commandId); found != updates_.end()) {
                auto handler = found->second;
                handler(*ui);
                return true;
            }
            for (size_t i = 0; i < updateRanges_.size(); ++i) {
                if (commandId >= updateRanges_[i].first && commandId <= updateRanges_[i].last) {
                    auto handler = updateRanges_[i].handler;
                    handler(*ui);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

std::vector<uint32_t> CommandTarget::OwnCommandIds() const {
    std::vector<uint32_t> ids;
    ids.reserve(commands_.size());
    for (const auto& [id, handler] : commands_) {
        ids.push_back(id);
    }
    for (const CommandRange& range : commandRanges_) {
        for (uint64_t id = range.first; id <= range.last; ++id) {
            ids.push_back(static_cast<uint32_t>(id));
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void CommandTarget::MapCommand(uint32_t commandId, std::function<void()> handler) {
    commands_[commandId] = std::move(handler);
}

void CommandTarget::MapCommandRange(uint32_t firstId, uint32_t lastId,
                                    std::function<bool(uint32_t)> handler) {
    commandRanges_.push_back(CommandRange{firstId, lastId, std::move(handler)});
}

void CommandTarget::MapUpdate(uint32_t commandId, std::function<void(CommandUi&)> handler) {
    updates_[commandId] = std::move(handler);
}

void CommandTarget::MapUpdateRange(uint32_t firstId, uint32_t lastId,
                                   std::function<void(CommandUi&)> handler) {
    updateRanges_.push_back(UpdateRange{firstId, lastId, std::move(handler)});
}

}  // namespace plat
