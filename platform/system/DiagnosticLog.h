// The log of outside input that was refused or only partly read (a settings file too large to
// read whole, a font name that is not a name): one line each, on standard error unless a sink
// takes them.
#pragma once

#include <functional>
#include <string_view>

namespace plat {

using LogSink = std::function<void(std::string_view line)>;

// Control characters in the line are shown as "?".
void LogLine(std::string_view line);

// Sends the lines to the sink (an empty one puts standard error back); answers the one before.
LogSink SetLogSink(LogSink sink);

}  // namespace plat
