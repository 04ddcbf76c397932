// A string array in the archive form the drag formats of the design manager carry: a count
// (16 bits, or 0xFFFF and 32 bits), then per string a length (8 bits, or 0xFF and 16 bits, or
// 0xFF, 0xFFFF and 32 bits) and its bytes, all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> WriteStringArray(const std::vector<std::string>& texts);

// The block may come from another process: the count and every length are checked against
// the bytes that remain before anything is read. False, with out emptied, for a block that is
// short, carries bytes after its last string, or claims more than it holds.
bool ReadStringArray(const uint8_t* data, size_t size, std::vector<std::string>& out);
