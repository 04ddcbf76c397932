// The cells of one table column by row index. The tables that fill themselves from the design
// give a row of nets a cell for every component, nearly all of them empty; so only the cells
// that were given a text are held, in row order, beside the count of cells the column has. A
// cell never given a text reads as the empty text. The held texts lie back to back in one
// buffer, each entry keeping its row and where its text starts: a design's tables hold
// thousands of short cells, and a string of their own would cost each of them four words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TableCells {
public:
    // Every cell in row order, the ones never given a text as the empty text.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        const_iterator() = default;
        const_iterator(const TableCells* cells, size_t row, size_t at)
            : cells_(cells), row_(row), at_(at) {}
        std::string operator*() const { return std::string(View()); }
        // The cell's text without a copy; valid until the column changes.
        std::string_view View() const {
            return at_ < cells_->held_.size() && cells_->held_[at_].row == row_
                       ? cells_->HeldText(at_)
                       : std::string_view();
        }
        const_iterator& operator++() {
            ++row_;
            if (at_ < cells_->held_.size() && cells_->held_[at_].row < row_) {
                ++at_;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return row_ == other.row_; }
        bool operator!=(const const_iterator& other) const { return row_ != other.row_; }

    private:
        const TableCells* cells_ = nullptr;
        size_t row_ = 0;
        size_t at_ = 0;
    };

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The cell's text; the empty text for a cell never given one or past the column's end.
    std::string_view operator[](size_t row) const;
    // The column grows to hold the row.
    void Set(size_t row, std::string_view text);
    // The piece added at the end of the cell's text; the column grows to hold the row.
    void Append(size_t row, std::string_view piece);
    // Shrinking drops the cells past the new end.
    void resize(size_t count);
    void push_back(std::string_view text);
    void emplace_back() { ++count_; }
    void clear();
    // Gives back the room the held cells grew into: a read column keeps its cells as they are.
    void ShrinkToFit() {
        held_.shrink_to_fit();
        texts_.shrink_to_fit();
    }

    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, count_, held_.size()); }
    size_t HeldCount() const { return held_.size(); }
    // Calls fn(row, text) for the cells that were given a text (an empty one included), in row
    // order.
    template <class Fn>
    void ForEachHeld(Fn fn) const {
        for (size_t i = 0; i < held_.size(); ++i) {
            fn(static_cast<size_t>(held_[i].row), HeldText(i));
        }
    }

    // Equal when every cell reads the same.
    bool operator==(const TableCells& other) const;
    bool operator!=(const TableCells& other) const { return !(*this == other); }

private:
    // Rows stay below the tables' row limit and a column's texts far below 4 GB, so 32 bits
    // hold both.
    struct Held {
        uint32_t row;
        uint32_t start;
    };

    static bool RowBefore(const Held& held, size_t row) { return held.row < row; }
    size_t TextEnd(size_t at) const {
        return at + 1 < held_.size() ? held_[at + 1].start : texts_.size();
    }
    std::string_view HeldText(size_t at) const {
        const size_t start = held_[at].start;
        return std::string_view(texts_).substr(start, TextEnd(at) - start);
    }
    // The place of the row's held cell, made (empty) when there is none.
    size_t HeldAt(size_t row);
    // The held text at the place becomes the given one; the texts after it move.
    void Replace(size_t at, size_t keep, std::string_view added);

    std::vector<Held> held_;
    std::string texts_;
    size_t count_ = 0;
};

inline std::string_view TableCells::operator[](size_t row) const {
    // A column filled row by row holds its cell at the row's own place.
    if (row < held_.size() && held_[row].row == row) {
        return HeldText(row);
    }
    const auto it = std::lower_bound(held_.begin(), held_.end(), row, RowBefore);
    return it != held_.end() && it->row == row ? HeldText(static_cast<size_t>(it - held_.begin()))
                                               : std::string_view();
}

inline size_t TableCells::HeldAt(size_t row) {
    count_ = std::max(count_, row + 1);
    const auto start = static_cast<uint32_t>(texts_.size());
    if (held_.empty() || held_.back().row < row) {
        held_.push_back({static_cast<uint32_t>(row), start});
        return held_.size() - 1;
    }
    const auto it = std::lower_bound(held_.begin(), held_.end(), row, RowBefore);
    if (it->row == row) {
        return static_cast<size_t>(it - held_.begin());
    }
    // An empty text where the next one starts. The insert may move the entries: their start
    // is taken after it.
    const uint32_t at = it->start;
    const auto inserted = held_.insert(it, Held{static_cast<uint32_t>(row), at});
    return static_cast<size_t>(inserted - held_.begin());
}

inline void TableCells::Replace(size_t at, size_t keep, std::string_view added) {
    // A text taken from this column is copied before the buffer changes under it.
    const std::less<const char*> before;
    if (!added.empty() && !before(added.data(), texts_.data()) &&
        before(added.data(), texts_.data() + texts_.size())) {
        Replace(at, keep, std::string(added));
        return;
    }
    const size_t start = held_[at].start;
    const size_t end = TextEnd(at);
    if (at + 1 == held_.size()) {
        // The last text, as a column filled in row order has it: no other text moves.
        texts_.resize(start + keep);
        texts_.append(added);
        return;
    }
    const std::string text = std::string(texts_, start, keep).append(added);
    texts_.replace(start, end - start, text);
    const auto moved = static_cast<uint32_t>(text.size() - (end - start));
    for (size_t i = at + 1; i < held_.size(); ++i) {
        held_[i].start += moved;
    }
}

inline void TableCells::Set(size_t row, std::string_view text) {
    Replace(HeldAt(row), 0, text);
}

inline void TableCells::Append(size_t row, std::string_view piece) {
    const size_t at = HeldAt(row);
    Replace(at, TextEnd(at) - held_[at].start, piece);
}

inline void TableCells::resize(size_t count) {
    if (count < count_) {
        const auto it = std::lower_bound(held_.begin(), held_.end(), count, RowBefore);
        if (it != held_.end()) {
            texts_.resize(it->start);
        }
        held_.erase(it, held_.end());
    }
    count_ = count;
}

inline void TableCells::push_back(std::string_view text) {
    if (!text.empty()) {
        held_.push_back({static_cast<uint32_t>(count_), static_cast<uint32_t>(texts_.size())});
        texts_.append(text);
    }
    ++count_;
}

inline void TableCells::clear() {
    held_.clear();
    texts_.clear();
    count_ = 0;
}

inline bool TableCells::operator==(const TableCells& other) const {
    if (count_ != other.count_) {
        return false;
    }
    for (auto a = begin(), b = other.begin(); a != end(); ++a, ++b) {
        if (a.View() != b.View()) {
            return false;
        }
    }
    return true;
}
