// Sets the current view, port and design for the lifetime of the object and puts back the
// triple that was current before.
#pragma once

#include "cmn/shell/ContextMgr.h"

namespace test {

class ScopedCurrentContext {
public:
    ScopedCurrentContext(AView* view, APort* port, Design* design)
        : view_(CurrentView), port_(CurrentPort), design_(CurrentDesign) {
        CurrentView = view;
        CurrentPort = port;
        CurrentDesign = design;
    }
    ~ScopedCurrentContext() {
        CurrentView = view_;
        CurrentPort = port_;
        CurrentDesign = design_;
    }
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;

private:
    AView* view_;
    APort* port_;
    Design* design_;
};

}  // namespace test
