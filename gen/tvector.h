// The generic growable vector: holds exactly as many elements as it was sized to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "gen/GenStr.h"

// Vectors are limited to what fits in 2 GB of elements.
inline constexpr uint32_t kTVectorMaxBytes = 0x7FFFFC00u;

template <class T>
class tvector {
public:
    tvector() = default;
    tvector(const tvector& other) { *this = other; }
    tvector(tvector&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    ~tvector() { delete[] items_; }

    tvector& operator=(const tvector& other) {
        if (this != &other && Resize(other.count_)) {
            for (uint32_t i = 0; i < count_; ++i) {
                items_[i] = other.items_[i];
            }
        }
        return *this;
    }
    tvector& operator=(tvector&& other) noexcept {
        if (this != &other) {
            delete[] items_;
            items_ = std::exchange(other.items_, nullptr);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }

    // Reallocates to exactly n elements, keeping the first min(old, n); the rest are
    // default-constructed. 0 frees the storage. False (vector unchanged) when the count is
    // beyond the limit or memory runs out.
    bool Resize(uint32_t n) {
        if (n == count_) {
            return true;
        }
        if (n > kTVectorMaxBytes / sizeof(T)) {
            ::ReportAssertion("gen/tvector.h", __LINE__);
            return false;
        }
        if (n == 0) {
            delete[] items_;
            items_ = nullptr;
            count_ = 0;
            return true;
        }
        T* fresh = new (std::nothrow) T[n]();
        if (fresh == nullptr) {
            return false;
        }
        const uint32_t kept = n < count_ ? n : count_;
        for (uint32_t i = 0; i < kept; ++i) {
            fresh[i] = std::move(items_[i]);
        }
        delete[] items_;
        items_ = fresh;
        count_ = n;
        return true;
    }

    uint32_t GetCount() const { return count_; }
    uint32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* data() { return items_; }
    const T* data() const { return items_; }
    T& operator[](uint32_t i) { return items_[i]; }
    const T& operator[](uint32_t i) const { return items_[i]; }
    T* begin() { return items_; }
    T* end() { return items_ + count_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }

private:
    T* items_ = nullptr;
    uint32_t count_ = 0;
};

template <class T>
using TVector = tvector<T>;
