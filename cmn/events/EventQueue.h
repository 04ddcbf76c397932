// The recorder's queue of events, which owns them.
#pragma once

#include <deque>
#include <memory>

#include "cmn/events/Event.h"

using EventQueue = std::deque<std::unique_ptr<Event>>;
