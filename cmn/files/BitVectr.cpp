// The bit-array record.
#define ZASSERT_SOURCE "cmn/BitVectr"
#include "cmn/files/BitVectr.h"

#include <cstdint>
#include <vector>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

bool WriteBitArray(const BitArray& bits, FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t wordCount = bits.GetWordCount();
    // The record counts its words in 16 bits.
    if (wordCount > INT16_MAX) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kBitArrayRecordType) || !stream->PutInt32(bits.GetBitCount()) ||
        !stream->PutInt16(static_cast<int16_t>(wordCount))) {
        return false;
    }
    const uint32_t* words = bits.GetWords();
    for (int32_t i = 0; i < wordCount; ++i) {
        if (!stream->PutUInt32(words != nullptr ? words[i] : 0u)) {
            return false;
        }
    }
    return stream->EndRecord();
}

bool ReadBitArray(BitArray& bits, FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kBitArrayRecordType) {
        return false;
    }
    int32_t bitCount = 0;
    int16_t wordCount = 0;
    if (!stream->GetInt32(&bitCount) || !stream->GetInt16(&wordCount)) {
        return false;
    }
    // The word count must be the one the bit count needs.
    if (bitCount < 0 ||
        static_cast<int64_t>(wordCount) != (static_cast<int64_t>(bitCount) + 31) / 32) {
        return false;
    }
    std::vector<uint32_t> words(static_cast<size_t>(wordCount));
    for (uint32_t& w : words) {
        if (!stream->GetUInt32(&w)) {
            return false;
        }
    }
    if (bitCount == 0) {
        // An array never shrinks to no bits: the empty record fits only an empty one.
        return bits.GetBitCount() == 0;
    }
    if (!bits.Reallocate(bitCount)) {
        return false;
    }
    for (int32_t i = 0; i < bitCount; ++i) {
        if ((words[static_cast<size_t>(i / 32)] >> (i % 32)) & 1u) {
            bits.Set(i);
        }
    }
    return true;
}
