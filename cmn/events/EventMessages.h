// The session recorder's messages: plain boxes that are never redirected into a batch file.
#pragma once

#include <string>

void ShowPlainEventMessage(const std::string& text);
