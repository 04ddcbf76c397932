// design_info FILE...: opens binary design files the way the viewers do and prints what they
// hold: the block layout found, the header record, and the records by type and section.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/files/FileObj.h"

namespace {

const char* LayoutName(DesignFileLayout layout) {
    switch (layout) {
        case DesignFileLayout::kPlain4096:
            return "plain blocks of 4096 bytes";
        case DesignFileLayout::kPlain32767:
            return "plain blocks of 32767 bytes";
        case DesignFileLayout::kCompressed32767:
            return "compressed blocks of 32767 bytes";
    }
    return "unknown";
}

void PrintHeader(const FileHeader& header) {
    std::printf("  written by   %s %s (file type %d, format version %d)\n", header.GetProgramName(),
                header.GetVersion(), header.GetFileType(), header.GetFormatVersion());
    std::printf("  date         %s\n", header.GetDate());
    std::printf("  design id    %s\n", header.GetGuid()[0] != '\0' ? header.GetGuid() : "(none)");
}

// Walks the records after the header; a section marker starts a new section.
void PrintRecords(FileObj& stream) {
    std::map<int32_t, std::map<uint8_t, int32_t>> countsBySection;
    int32_t section = 0;
    int32_t records = 0;
    while (stream.ReadRecord(FileObj::kAnyType)) {
        ++records;
        if (stream.GetRecordType() == FileObj::kSectionMarker) {
            int16_t code = 0;
            if (stream.GetInt16(&code)) {
                section = code;
            }
            continue;
        }
        ++countsBySection[section][stream.GetRecordType()];
    }
    std::printf("  records      %d\n", records);
    for (const auto& [code, counts] : countsBySection) {
        std::printf("  section %-4d", code);
        for (const auto& [type, count] : counts) {
            std::printf(" type %u x%d", static_cast<unsigned>(type), count);
        }
        std::printf("\n");
    }
}

bool Describe(const char* path) {
    std::unique_ptr<DesignFile> stream;
    FileHeader header;
    DesignFileLayout layout = DesignFileLayout::kPlain4096;
    if (!OpenDesignFileLayouts(path, &stream, &header, 'I', 'I', &layout)) {
        std::fprintf(stderr, "%s: not a binary design file this program can open\n", path);
        return false;
    }
    std::printf("%s: binary design file, %s\n", path, LayoutName(layout));
    PrintHeader(header);
    PrintRecords(*stream);
    stream->Close();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: design_info FILE...\n");
        return 2;
    }
    bool allOpened = true;
    for (int i = 1; i < argc; ++i) {
        allOpened = Describe(argv[i]) && allOpened;
    }
    return allOpened ? 0 : 1;
}
