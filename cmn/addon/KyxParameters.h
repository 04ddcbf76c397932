// Reading the parameters of an add-on call and adding those of its answer. A parameter of
// another size than the one a function reads counts as missing (32258): a record is never
// read from bytes that do not hold it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gen/ParameterBlock.h"

// 0 with the value, or 32258.
int32_t KyxReadInt(const ParameterBlock& arguments, int32_t id, int32_t* value);
// The record zero-filled, then read: 0, or 32258 when the parameter is missing or of another
// size than the record.
int32_t KyxReadRecord(const ParameterBlock& arguments, int32_t id, std::span<uint8_t> record);
// The text up to its first zero byte, or the whole parameter when it holds none; nothing when
// the parameter is missing.
std::optional<std::string> KyxReadText(const ParameterBlock& arguments, int32_t id);
// A name or reference the function reads into a buffer of the size (its terminator included):
// 0 with the text up to its first zero byte, 32258 when it is missing, 32236 when it is longer.
int32_t KyxReadBoundedText(const ParameterBlock& arguments, int32_t id, int32_t size,
                           std::string* text);

// The name a style record gives a style: its first 20 characters, without blanks, tabs,
// carriage returns and line feeds at either end.
std::string KyxStyleName(std::string_view recordName);

void KyxAddInt(ParameterBlock& answer, int32_t id, int32_t value);
void KyxAddRecord(ParameterBlock& answer, int32_t id, std::span<const uint8_t> record);
