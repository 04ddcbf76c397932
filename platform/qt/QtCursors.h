// The framework's cursors as Qt cursors: the system shapes, and the resource module's PNG
// pictures with their hot spots.
#pragma once

#include <QCursor>

#include "platform/framework/Cursor.h"

namespace plat {

// An empty cursor (or one whose picture cannot be read) is the arrow.
QCursor ToQtCursor(const Cursor& cursor);

}  // namespace plat
