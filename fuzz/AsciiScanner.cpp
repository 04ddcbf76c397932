// The text design scanner over arbitrary bytes: every token to the end, an overflow or a
// cancel; strings freed as they come. The keyword table is built once and kept, so that each
// run costs the scan alone.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/TextImportState.h"
#include "fuzz/AsciiFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    asciifuzz::LoadMessages();
    TextImportState& state = TheTextImport();
    state.Reset();
    state.log = std::make_unique<asciifuzz::NullLog>();
    static const bool built = (BuildTextKeywordTable(), true);
    (void)built;
    OpenTextInputFromMemory(reinterpret_cast<const char*>(data), size);
    for (;;) {
        TextValue value{};
        const int32_t token = LexTextToken(&value);
        if (token == kTokenString) {
            delete value.text;
        }
        if (token <= kTokenCancel) {
            break;
        }
    }
    CloseTextInput();
    state.log.reset();
    return 0;
}
