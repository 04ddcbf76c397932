// The collections of the text design import: value lists that constructs hand upward while
// their children are read (items kept in file order, taken from the head), point lists, and
// the name tables that tie the library part of a file to its netlist and board part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "etc/ascii/TextKeyTable.h"
#include "cmn/attributes/Attr.h"

class AppPoint;
class AppPoly;
class Cmponent;
class Net;
class DrawObj;

// Writes error 5310 (out of memory) to the import's log.
void ReportTextOutOfMemory();

template <typename T>
class TextValueList {
public:
    // False when memory runs out; the item is freed then. An empty item is not kept, so that
    // PopFirst ends only past the last item.
    bool Append(std::unique_ptr<T> item) {
        if (item == nullptr) {
            return true;
        }
        try {
            items_.push_back(std::move(item));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // Null past the last item.
    std::unique_ptr<T> PopFirst() {
        if (head_ == items_.size()) {
            return nullptr;
        }
        return std::move(items_[head_++]);
    }
    size_t Size() const { return items_.size() - head_; }
    bool Empty() const { return Size() == 0; }

private:
    std::vector<std::unique_ptr<T>> items_;
    size_t head_ = 0;
};

// A new list holding the object; on failure error 5310, the object freed and none.
template <typename T>
TextValueList<T>* ValueListOf(T* object) {
    std::unique_ptr<T> owned(object);
    auto* list = new (std::nothrow) TextValueList<T>();
    if (list == nullptr || !list->Append(std::move(owned))) {
        delete list;
        ReportTextOutOfMemory();
        return nullptr;
    }
    return list;
}

// The list with the object appended; on failure error 5310, the list with its items and the
// object freed, and none: the caller must not touch the old list.
template <typename T>
TextValueList<T>* AppendToValueList(TextValueList<T>* list, T* object) {
    std::unique_ptr<T> owned(object);
    if (list == nullptr) {
        return ValueListOf(owned.release());
    }
    if (!list->Append(std::move(owned))) {
        delete list;
        ReportTextOutOfMemory();
        return nullptr;
    }
    return list;
}

using TextStringList = TextValueList<std::string>;

// A point list: a new polygon whose first vertex is the point, or the polygon with the point
// appended. The point is freed either way; on failure error 5310, the polygon freed, none.
AppPoly* NewPolyWithPoint(AppPoint* point);
AppPoly* AppendPointToPoly(AppPoly* poly, AppPoint* point);

// A table of entries found by a name: every inserted entry is kept, also two of the same name,
// and a lookup finds the first inserted. Names are compared byte by byte over at most 999
// characters.
template <typename Entry>
class TextNameTable {
public:
    static constexpr size_t kNameLimit = 999;

    // False when memory runs out.
    bool Insert(std::string_view name, std::unique_ptr<Entry> entry) {
        try {
            Entry* stored = entry.get();
            entries_.push_back(std::move(entry));
            first_.Insert(name.substr(0, kNameLimit), stored);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    Entry* Find(std::string_view name) const { return first_.Find(name.substr(0, kNameLimit)); }
    size_t Size() const { return entries_.size(); }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    TextKeyTable<Entry> first_;
};

// A definition name with its original name, or a designator with its value.
struct TextNamePair {
    std::string first;
    std::string second;
};

// A component instance: its designator and the component's index in the design's set.
struct TextInstanceEntry {
    std::string designator;
    int16_t componentIndex = 0;
};

// The attributes of a component instance, for the pattern placed for it.
struct TextInstanceAttrs {
    std::string designator;
    std::vector<std::unique_ptr<Attr>> attributes;
};

// The import's lookup tables, each made by its first insertion. The component and pattern
// definitions join them with the library components and patterns.
struct TextImportTables {
    TextImportTables();
    ~TextImportTables();
    TextImportTables(const TextImportTables&) = delete;
    TextImportTables& operator=(const TextImportTables&) = delete;

    // The library's component and pattern definitions by name.
    std::unique_ptr<TextNameTable<Cmponent>> componentDefinitions;
    // The board's library patterns.
    std::unique_ptr<TextNameTable<DrawObj>> patternDefinitions;
    std::unique_ptr<TextNameTable<TextNamePair>> componentNames;
    std::unique_ptr<TextNameTable<TextInstanceEntry>> instances;
    std::unique_ptr<TextNameTable<TextNamePair>> instanceValues;
    std::unique_ptr<TextNameTable<TextInstanceAttrs>> instanceAttrs;
    // The nets the file's net names have found so far, by the names as the file spells them.
    // An import neither removes nor renames a net, so what a name found stays what it finds.
    TextKeyTable<Net> foundNets;
    // The last definition found to agree with the library component of its original name:
    // the instances of one component follow one another, and neither changes in between.
    const Cmponent* agreedDefinition = nullptr;
    const Cmponent* agreedLibrary = nullptr;

    // Empties and deletes every table with what its entries own.
    void Clear();
};

// The table, made when there is none; null (error 5310 written) when it cannot be made.
template <typename Entry>
TextNameTable<Entry>* EnsureTextTable(std::unique_ptr<TextNameTable<Entry>>& table) {
    if (table == nullptr) {
        table.reset(new (std::nothrow) TextNameTable<Entry>());
        if (table == nullptr) {
            ReportTextOutOfMemory();
        }
    }
    return table.get();
}
