// Block compression in the implode format: a bit stream of literals and back-references into
// a sliding dictionary of 1024, 2048 or 4096 bytes, driven by caller-supplied callbacks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// Fills up to `size` bytes of `buffer` and answers how many; 0 at the end of the input.
using CompressionReadFn = uint32_t (*)(uint8_t* buffer, uint32_t size, void* context);
// Takes `size` bytes; false stops the run (the call then answers kCompressionAborted).
using CompressionWriteFn = bool (*)(const uint8_t* data, uint32_t size, void* context);

constexpr uint32_t kLiteralsBinary = 0;
constexpr uint32_t kLiteralsAscii = 1;

enum CompressionResult : int32_t {
    kCompressionOk = 0,
    kCompressionBadDictionary = 1,  // dictionary size other than 1024, 2048, 4096
    kCompressionBadMode = 2,        // literal mode other than binary
    kCompressionBadData = 3,        // malformed or truncated stream
    kCompressionAborted = 4,        // the write callback refused
    kCompressionBadWorkBuffer = 5,  // null, too small or misaligned work buffer
};

// Work buffers, aligned to alignof(std::max_align_t). One buffer of the larger size serves both.
extern const size_t kImplodeWorkSize;
extern const size_t kExplodeWorkSize;

// Packs everything `read` delivers; binary literals only.
int32_t Implode(CompressionReadFn read, CompressionWriteFn write, void* work, size_t workSize,
                void* context, uint32_t literalMode, uint32_t dictionarySize);

// Unpacks one stream up to its end marker. Never writes before the output's start; a stream
// that ends before its end marker is kCompressionBadData.
int32_t Explode(CompressionReadFn read, CompressionWriteFn write, void* work, size_t workSize,
                void* context);

// Room ImplodeChanged needs to pack `size` bytes.
constexpr uint32_t ImplodeChangedRoom(uint32_t size) {
    return size + size / 8 + 24;
}
constexpr uint32_t kImplodeChangedLimit = 16384;  // the longest input it takes

// Packs `input`, held whole in memory, into `out` (at least ImplodeChangedRoom(size) bytes),
// writing the very bytes Implode writes for it. `before` (`beforeSize` bytes, or none) is the
// packing Implode made of an earlier input whose first `unchanged` bytes were those of `input`:
// its bits are kept up to the last copy that ends 2 bytes or more ahead of the first change, as
// no choice of the packer up to there read a byte past that copy's end + 1.
int32_t ImplodeChanged(const uint8_t* input, uint32_t size, const uint8_t* before,
                       uint32_t beforeSize, uint32_t unchanged, uint8_t* out, uint32_t outRoom,
                       uint32_t* outSize, void* work, size_t workSize, uint32_t dictionarySize);

}  // namespace plat
