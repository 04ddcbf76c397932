// Cross-reference files: any bytes read as a file with a log writer, then every lookup the
// import makes over what was read: each entry's name and pins both ways, and the duplicate
// groups with their members. Internal assertions count as findings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cmn/interchange/WrafXref.h"
#include "cmn/reports/RptWritr.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::Setup();
    const std::string path = sessionfuzz::WriteInput("input.xrf", data, size);
    PagedReportWriter log;
    if (!log.Open("/dev/null", PagedReportWriter::kModeCreate, nullptr, true)) {
        return 0;
    }
    WrafXref xref;
    xref.ReadFile(path.c_str(), &log);

    char name[257];
    char first[8];
    char second[24];
    for (bool group = xref.FirstDuplicateGroup(name, sizeof name); group;
         group = xref.NextDuplicateGroup(name, sizeof name)) {
        const std::string secondName = name;
        for (bool member = xref.FirstGroupMember(name, sizeof name); member;
             member = xref.NextGroupMember(name, sizeof name)) {
        }
        for (bool pin = xref.FindPins(secondName.c_str(), nullptr, first, sizeof first, second,
                                      sizeof second);
             pin; pin = xref.NextPins(first, sizeof first, second, sizeof second)) {
            xref.MapName(second, name, sizeof name);
        }
        xref.NumberOf(secondName.c_str(), nullptr);
        xref.WordOf(nullptr, secondName.c_str(), name, sizeof name);
    }
    log.Close(false);
    return 0;
}
