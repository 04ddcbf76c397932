// The route status line: the board frame's second status line, made from its own template and
// hidden until a route wants it, with two fields the route tool fills while it routes: the
// length of the routed net, and the connection at the route's head with its pads and lengths.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cmn/shell/StatusLine.h"

class RouteStatusLine : public StatusLine {
public:
    static constexpr uint32_t kTemplateId = 105;
    static constexpr uint32_t kBarId = 32832;
    // Sets a field: first the field's index (0 or 1), the text in the message's data.
    static constexpr uint32_t kMsgSetField = 1025;
    static constexpr int32_t kFieldCount = 2;
    // The fields' controls, and the bar's own list.
    static constexpr uint32_t kFieldIds[kFieldCount] = {1021, 1022};
    static constexpr uint32_t kListId = 1020;

    RouteStatusLine();

    // The field's text as last set; empty for an index that is no field.
    const std::string& GetField(int32_t field) const;

protected:
    void OnInitBar() override;

private:
    int64_t OnSetField(const plat::Message& message);

    std::array<std::string, kFieldCount> fields_;
};

// The frame's route status line, published while the frame exists; null without one.
extern RouteStatusLine* CurrentRouteStatusLine;

// Sends the field's text to the published route status line, when there is one.
void ShowRouteStatus(int32_t field, const std::string& text);
