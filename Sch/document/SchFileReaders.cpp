// The stand-in readers of the schematic formats still to come, and their installation.
#include "Sch/document/SchFileReaders.h"

#include "cmn/shell/ErrorBx.h"

namespace {

constexpr uint32_t kMsgUnreadable = 5239;

SchFileReaders gStandIn;
SchFileReaders* gReaders = nullptr;

}  // namespace

int32_t SchFileReaders::ImportTextDesign(SchDesign&, const char* path) {
    ErrorBox(0, kMsgUnreadable, nullptr, path);
    return kFailed;
}

int32_t SchFileReaders::ImportOlderTextSchematic(SchDesign&, const char* path) {
    ErrorBox(0, kMsgUnreadable, nullptr, path);
    return kFailed;
}

// The refusal is said here, so the dispatcher is told only that the read failed.
int32_t SchFileReaders::ImportOldSchematicDesign(SchDesign&, const char* path) {
    ErrorBox(0, kMsgUnreadable, nullptr, path);
    return kCancelled;
}

SchFileReaders* SetSchFileReaders(SchFileReaders* readers) {
    SchFileReaders* previous = gReaders;
    gReaders = readers;
    return previous;
}

SchFileReaders& GetSchFileReaders() {
    return gReaders != nullptr ? *gReaders : gStandIn;
}
