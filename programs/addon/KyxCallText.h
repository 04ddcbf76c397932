// What kyxcall reads from its command line and scripts and what it prints: parameters written
// as ID=VALUE (VALUE an int32, s:TEXT or x:HEX), answers printed parameter by parameter, the
// records the interface knows field by field from their layout tables.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cmn/addon/KyxRecords.h"
#include "gen/ParameterBlock.h"

struct KyxCallParameter {
    int32_t id = 0;
    std::vector<uint8_t> bytes;
};

// Nothing (and the reason) when the text is no ID=VALUE.
std::optional<KyxCallParameter> ParseKyxParameter(const std::string& text, std::string* problem);

// The answer, one line per parameter and one per field of a known record, each indented. A
// viewer's own records are looked up before the common ones.
std::string FormatKyxAnswer(const ParameterBlock& answer,
                            std::span<const KyxRecordLayout> viewerLayouts = {});

// The request of KYX_TOpenDesign (parameter 33) for the path, at the viewers' version.
std::vector<uint8_t> KyxOpenRequest(const std::string& path);
// The 33-byte value of a highlight poke: the name in a 31-byte field (cut to 30 characters,
// zero-terminated and zero-filled) and the 16-bit code.
std::vector<uint8_t> KyxHighlightValue(const std::string& name, int16_t code);
