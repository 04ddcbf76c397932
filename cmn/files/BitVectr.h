// The bit-array record of design files: a BitArray (design views and CAM queue entries keep
// their layer sets in one) as bit count, word count and the words.
#pragma once

#include <cstdint>

class BitArray;
class FileObj;

constexpr uint8_t kBitArrayRecordType = 0x31;

bool WriteBitArray(const BitArray& bits, FileObj* stream);
// The record must be the current one, none of it read yet. A word count that does not match
// the bit count, or words that end early, fail the read and leave the array as it was.
bool ReadBitArray(BitArray& bits, FileObj* stream);
