// The readers of the schematic formats: the text design reader, stand-ins for those still to
// come, and their installation.
#include "Sch/document/SchFileReaders.h"

#include "Sch/ascii/SchTextImport.h"
#include "cmn/shell/ErrorBx.h"

namespace {

constexpr uint32_t kMsgUnreadable = 5239;

SchFileReaders gStandIn;
SchFileReaders* gReaders = nullptr;

}  // namespace

// The text design reader shows its own messages and keeps its log.
int32_t SchFileReaders::ImportTextDesign(SchDesign& design, const char* path) {
    return ImportSchTextDesign(design, path);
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
