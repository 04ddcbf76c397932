// The data blocks of metafile pictures in a text design file, checked as they are read.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr uint32_t kTextBadDataBlock = 19097;
inline constexpr uint32_t kTextDrillTablePrecisionZero = 19098;

// "(NUMBYTES" of "(BINARYDATA": a new block of that many bytes, in 32-bit words. A negative
// count gives error 19097 and a block that takes no data.
void BeginTextDataBlock(int32_t byteCount);
// One data word. A word beyond the block's size gives error 19097 once per word, and the
// block loses its data.
void AddTextDataWord(uint32_t word);
// The end of the block: its words when it holds exactly as many as its byte count needs;
// otherwise error 19097 (once per block) and nothing. The block is closed either way. Without
// a place for the words, the block's bytes wait for TakeTextDataBytes.
bool EndTextDataBlock(std::vector<uint32_t>* words);
// The bytes of the block that ended last (its byte count of them, the words little-endian);
// empty once taken.
std::vector<uint8_t> TakeTextDataBytes();
// "(DIMPRECISION" of a drill table: 0 is legal and gives warning 19098; a value outside 0 to 5
// becomes 3.
int32_t TextDrillTablePrecision(int32_t precision);
