// The keyword table, filled from the keyword lists that the writers share.
#include "Pcb/ascii/AsciiKeywordMap.h"

#include "Pcb/ascii/AsciiTokens.h"

NameIdMap TextKeywordMap;

void BuildTextKeywordTable() {
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        TextKeywordMap.Add(TextOpeners[i], true, OpenerToken(i));
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        TextKeywordMap.Add(TextBareWords[i], true, BareWordToken(i));
    }
}

void ClearTextKeywordTable() {
    TextKeywordMap.Clear();
}
