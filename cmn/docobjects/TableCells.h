// The cells of one table column by row index. The tables that fill themselves from the design
// give a row of nets a cell for every component, nearly all of them empty; so only the cells
// that were given a text are held, in row order, beside the count of cells the column has. A
// cell never given a text reads as the empty text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

class TableCells {
public:
    struct Held {
        size_t row;
        std::string text;
    };

    // Every cell in row order, the ones never given a text as the empty text.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        const_iterator() = default;
        const_iterator(const std::vector<Held>* held, size_t row, size_t at)
            : held_(held), row_(row), at_(at) {}
        reference operator*() const {
            return at_ < held_->size() && (*held_)[at_].row == row_ ? (*held_)[at_].text
                                                                    : EmptyText();
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++row_;
            if (at_ < held_->size() && (*held_)[at_].row < row_) {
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
        const std::vector<Held>* held_ = nullptr;
        size_t row_ = 0;
        size_t at_ = 0;
    };

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The cell's text; the empty text for a cell never given one or past the column's end.
    const std::string& operator[](size_t row) const;
    // The cell's text to change; the column grows to hold the row.
    std::string& At(size_t row);
    // Shrinking drops the cells past the new end.
    void resize(size_t count);
    void push_back(std::string text);
    void emplace_back() { ++count_; }
    std::string& back() { return At(count_ - 1); }
    void clear();
    // Gives back the room the held cells grew into: a read column keeps its cells as they are.
    void ShrinkToFit() { held_.shrink_to_fit(); }

    const_iterator begin() const { return const_iterator(&held_, 0, 0); }
    const_iterator end() const { return const_iterator(&held_, count_, held_.size()); }
    // The cells that were given a text (an empty one included), in row order.
    const std::vector<Held>& HeldCells() const { return held_; }

    // Equal when every cell reads the same.
    bool operator==(const TableCells& other) const;
    bool operator!=(const TableCells& other) const { return !(*this == other); }

    static const std::string& EmptyText() {
        static const std::string empty;
        return empty;
    }

private:
    static bool RowBefore(const Held& held, size_t row) { return held.row < row; }

    std::vector<Held> held_;
    size_t count_ = 0;
};

inline const std::string& TableCells::operator[](size_t row) const {
    // A column filled row by row holds its cell at the row's own place.
    if (row < held_.size() && held_[row].row == row) {
        return held_[row].text;
    }
    const auto it = std::lower_bound(held_.begin(), held_.end(), row, RowBefore);
    return it != held_.end() && it->row == row ? it->text : EmptyText();
}

inline std::string& TableCells::At(size_t row) {
    count_ = std::max(count_, row + 1);
    if (held_.empty() || held_.back().row < row) {
        held_.push_back({row, std::string()});
        return held_.back().text;
    }
    const auto it = std::lower_bound(held_.begin(), held_.end(), row, RowBefore);
    if (it->row == row) {
        return it->text;
    }
    return held_.insert(it, Held{row, std::string()})->text;
}

inline void TableCells::resize(size_t count) {
    if (count < count_) {
        held_.erase(std::lower_bound(held_.begin(), held_.end(), count, RowBefore), held_.end());
    }
    count_ = count;
}

inline void TableCells::push_back(std::string text) {
    if (!text.empty()) {
        held_.push_back({count_, std::move(text)});
    }
    ++count_;
}

inline void TableCells::clear() {
    held_.clear();
    count_ = 0;
}

inline bool TableCells::operator==(const TableCells& other) const {
    return count_ == other.count_ && std::equal(begin(), end(), other.begin());
}
