// What both text design fuzz targets share: silent assertions, the import's message texts and
// a log that keeps nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/files/ReportWriter.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceText.h"

namespace asciifuzz {

class NullLog : public ReportWriter {
public:
    bool WriteText(const char* text) override { return text != nullptr; }
};

inline void Silent(const char*, int32_t) {}

// The log line formats and the messages of the scanner and the value forms.
inline void LoadMessages() {
    static std::unique_ptr<plat::ResourceModule> module = [] {
        std::string error;
        auto parsed = plat::ParseResourceModule(
            "STRINGTABLE\n"
            "    2191 \"Warning, line %s: %s\\n\"\n"
            "    2192 \"Error, line %s: %s\\n\"\n"
            "    5025 \"Not a valid number.\"\n"
            "    5263 \"The file ends inside a quoted string.\"\n"
            "    5264 \"%s\"\n"
            "    5276 \"The number %g is beyond the 32-bit range; %d is used.\"\n"
            "    5285 \"Layer number %d is outside 0 to 999.\"\n"
            "    5292 \"A quoted string is longer than %d characters.\"\n"
            "    5302 \"%s is not a valid reference designator.\"\n"
            "    5310 \"Out of memory.\"\n"
            "    6106 \"A point size is outside 0 to 10 mm.\"\n"
            "END\n",
            &error);
        plat::SetCurrentResourceModule(parsed.get());
        return parsed;
    }();
    SetAssertionCallback(Silent);
}

}  // namespace asciifuzz
