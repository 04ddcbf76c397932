// design_info FILE...: opens binary design files the way the viewers do and prints what they
// hold: the block layout found, the header record, and the records by type and section. Exits
// non-zero when a file cannot be opened or is damaged, naming where the damage was met.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

// Where the walk stopped, for the damage message.
std::string Where(const DesignFile& stream, int32_t records, int32_t section) {
    return "record " + std::to_string(records + 1) + " of section " + std::to_string(section) +
           ", byte " + std::to_string(stream.GetBlockPosition()) +
           " of the block at file offset " + std::to_string(stream.GetBlockFileOffset());
}

// Walks the records after the header; a section marker starts a new section. Every section
// ends with a list-end record: a file where one does not, or where a record or block cannot be
// read, is damaged, and the answer says where (empty when the file is whole).
std::string PrintRecords(DesignFile& stream) {
    std::map<int32_t, std::map<uint8_t, int32_t>> countsBySection;
    int32_t section = 0;
    int32_t records = 0;
    bool sectionOpen = false;
    uint8_t lastType = FileObj::kListEnd;
    std::string damage;
    while (damage.empty()) {
        if (!stream.ReadRecord(FileObj::kAnyType)) {
            if (stream.IsDamaged()) {
                damage = "a record or block that cannot be read at " +
                         Where(stream, records, section);
            } else if (sectionOpen && lastType != FileObj::kListEnd) {
                damage = "section " + std::to_string(section) +
                         " ends without its end record at the end of the file";
            }
            break;
        }
        const uint8_t type = stream.GetRecordType();
        if (type == FileObj::kSectionMarker) {
            if (sectionOpen && lastType != FileObj::kListEnd) {
                damage = "section " + std::to_string(section) +
                         " ends without its end record at " + Where(stream, records, section);
                break;
            }
            int16_t code = 0;
            if (!stream.GetInt16(&code) || code < 1) {
                damage = "a section marker without a section code at " +
                         Where(stream, records, section);
                break;
            }
            ++records;
            section = code;
            sectionOpen = true;
            lastType = type;
            continue;
        }
        ++records;
        lastType = type;
        ++countsBySection[section][type];
    }
    std::printf("  records      %d\n", records);
    for (const auto& [code, counts] : countsBySection) {
        std::printf("  section %-4d", code);
        for (const auto& [type, count] : counts) {
            std::printf(" type %u x%d", static_cast<unsigned>(type), count);
        }
        std::printf("\n");
    }
    return damage;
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
    const std::string damage = PrintRecords(*stream);
    stream->Close();
    if (!damage.empty()) {
        std::fprintf(stderr, "%s: damaged file: %s\n", path, damage.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: design_info FILE...\n");
        return 2;
    }
    bool allRead = true;
    for (int i = 1; i < argc; ++i) {
        allRead = Describe(argv[i]) && allRead;
    }
    return allRead ? 0 : 1;
}
