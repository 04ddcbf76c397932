// Whether the current drawing port is inside a drawing batch: objects the nets change are drawn
// and erased only then.
#pragma once

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"

inline bool IsPortDrawing() {
    return CurrentPort != nullptr && CurrentPort->IsDrawing();
}
