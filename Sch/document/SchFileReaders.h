// The readers a schematic document hands a file to once its first line has named a format
// other than the binary one: the text design format, the older text schematic, the older
// binary database and the configuration-file test. The text design reader, the older
// database import and its configuration-file test are built in; the older text reader
// installs itself here, and until it does it refuses its file as unreadable (message 5239).
#pragma once

#include <cstdint>

class SchDesign;

class SchFileReaders {
public:
    // Whole-design reader results.
    static constexpr int32_t kRead = 0;
    static constexpr int32_t kCancelled = 1;
    static constexpr int32_t kFailed = 2;
    // The older import's further result: the file is of a version it cannot convert.
    static constexpr int32_t kUnsupportedVersion = 3;

    virtual ~SchFileReaders() = default;
    // Each reads into the design, which is current while it runs; the text readers show their
    // own messages, the older import leaves 2 and 3 to the dispatcher.
    virtual int32_t ImportTextDesign(SchDesign& design, const char* path);
    virtual int32_t ImportOlderTextSchematic(SchDesign& design, const char* path);
    virtual int32_t ImportOldSchematicDesign(SchDesign& design, const char* path);
    // Whether the path is a design configuration file, which the older import reads.
    virtual bool IsConfigurationFile(const char* path);
};

// Install (not owned); null goes back to the stand-in. Answers the previous readers.
SchFileReaders* SetSchFileReaders(SchFileReaders* readers);
SchFileReaders& GetSchFileReaders();
