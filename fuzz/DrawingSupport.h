// What the object record targets draw and write with: a text writer and a recording window
// that keep nothing, and message boxes that answer yes at once.
#pragma once

#include "cmn/files/ReportWriter.h"
#include "cmn/view/PortHooks.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RecordingDc.h"

namespace fuzz {

class NullWriter : public ReportWriter {
public:
    bool WriteText(const char*) override { return true; }
};

class YesBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest&) override {
        return plat::MessageAnswer::Yes;
    }
};

class NullWindow : public PortWindow {
public:
    plat::Dc* AcquireDc() override { return &dc; }
    bool ReleaseDc(plat::Dc*) override { return true; }
    plat::RecordingDc dc{plat::DeviceCaps{400, 400, 96, 96}};
};

}  // namespace fuzz
