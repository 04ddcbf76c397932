// The readers of the schematic formats: the text design reader and the older database import
// built in, a stand-in for the older text reader, and their installation.
#include "Sch/document/SchFileReaders.h"

#include "Sch/ascii/SchTextImport.h"
#include "Sch/olddb/SchMdIn.h"
#include "cmn/shell/ErrorBx.h"

namespace {

constexpr uint32_t kMsgReaderUnreadable = 5239;

SchFileReaders gStandIn;
SchFileReaders* gReaders = nullptr;

}  // namespace

// The text design reader shows its own messages and keeps its log.
int32_t SchFileReaders::ImportTextDesign(SchDesign& design, const char* path) {
    return ImportSchTextDesign(design, path);
}

int32_t SchFileReaders::ImportOlderTextSchematic(SchDesign&, const char* path) {
    ErrorBox(0, kMsgReaderUnreadable, nullptr, path);
    return kFailed;
}

// The import leaves the messages of results 2 and 3 to the dispatcher.
int32_t SchFileReaders::ImportOldSchematicDesign(SchDesign& design, const char* path) {
    return ::ImportOldSchematicDesign(design, path);
}

bool SchFileReaders::IsConfigurationFile(const char* path) {
    return IsDesignConfigurationFile(path);
}

SchFileReaders* SetSchFileReaders(SchFileReaders* readers) {
    SchFileReaders* previous = gReaders;
    gReaders = readers;
    return previous;
}

SchFileReaders& GetSchFileReaders() {
    return gReaders != nullptr ? *gReaders : gStandIn;
}
