// The mirror of a framework window, chosen by its class.
#pragma once

#include <memory>

#include "platform/qt/QtMirror.h"

namespace plat {

// Frames, views, dialogs, bars and controls get their native widgets; any other window draws
// itself on a surface widget.
std::unique_ptr<QtMirror> MakeMirror(QtBackend& backend, Window& window);

}  // namespace plat
