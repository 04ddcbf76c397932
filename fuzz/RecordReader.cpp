// Reads arbitrary bytes as a record stream: in memory with a chosen block size, and as a design
// file on disk through the layout opener (plain and compressed blocks).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/files/FileObj.h"
#include "fuzz/BytesStream.h"
#include "gen/GenStr.h"

namespace {

void Silent(const char*, int32_t) {}

// What an object reader does: peek, read, take values in every width, skip the rest.
void ReadAll(FileObj& f) {
    // Each record or section marker takes one pass, so the cap ends the run even on a stream that
    // never reports its end.
    for (int i = 0; i < 100000; ++i) {
        const uint8_t type = f.PeekType();
        if (type == FileObj::kAnyType) {
            return;
        }
        if (type == FileObj::kSectionMarker) {
            f.ReadSectionCode();
            continue;
        }
        // The type was peeked before this call because the choices below depend on it; kAnyType
        // lets a record of whatever type load.
        if (!f.ReadRecord(FileObj::kAnyType)) {
            return;
        }
        if (type == FileHeader::kRecordType) {
            FileHeader h;
            h.Read(&f);
        }
        uint8_t b;
        int16_t i16;
        int32_t i32;
        double d;
        float fl;
        char text[16];
        std::string s;
        // Results are ignored, so after a failed read the next one is still tried on the same
        // record. Type 8 gives 2 and reads a string, then a double; remainders 4 and 5 go straight
        // to the byte loop.
        switch (type % 6) {
            case 0:
                f.GetInt16(&i16);
                f.GetInt32(&i32);
                break;
            case 1:
                f.GetString(text, sizeof(text));
                break;
            case 2:
                f.GetStringValue(&s);
                f.GetDouble(&d);
                break;
            case 3:
                f.GetFloat(&fl);
                f.NextStringLength();
                break;
            default:
                break;
        }
        // The second test matters: a GetByte that fails with bytes still left ends the loop
        // instead of spinning.
        while (f.HasBytesLeft() && f.GetByte(&b)) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    if (size < 1) {
        return 0;
    }
    const uint8_t how = data[0];
    data += 1;
    size -= 1;
    // With the top bit clear the rest of the byte picks the sizes. For 0x45 (69), 69 % 3 = 0 takes
    // block size 16, 69 >> 2 = 17 and 17 % 3 = 2 takes record size 4096, and bit 0x40 asks for the
    // signature check.
    if ((how & 0x80) == 0) {
        static const int16_t kBlockSizes[] = {16, 64, 4096};
        static const int16_t kRecordSizes[] = {8, 64, 4096};
        fuzz::BytesStream s(data, size);
        s.SetBuffers(kRecordSizes[(how >> 2) % 3], kBlockSizes[how % 3]);
        if ((how & 0x40) != 0) {
            s.CheckBlockSignature('I', 'I', 2, 4);
        }
        ReadAll(s);
        return 0;
    }
    // The process id keeps parallel fuzzing processes off each other's file; within one process
    // each run overwrites the same path.
    static const std::string path = "/tmp/zentor-fuzz-record-" + std::to_string(getpid()) + ".dsn";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (OpenDesignFileLayouts(path.c_str(), &file, &header, 'I', 'I')) {
        ReadAll(*file);
        file->Close();
    }
    std::remove(path.c_str());
    return 0;
}
