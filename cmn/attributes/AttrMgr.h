// The attribute list of one owner (a design object, a net, a class, a layer or the design):
// it owns its attributes, finds them by name or id, passes geometric operations on, compares
// and applies edited lists, matches attribute patterns, reads and writes the list, and opens
// the attribute dialogs on it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/database/DataChangeCount.h"

namespace plat {
class Window;
}

class AppPoint;
class Attr;
class FileObj;
class ReportWriter;

class AttrMgr {
public:
    static constexpr uint8_t kRecordType = 31;
    // Called with an attribute that was added, deleted or modified.
    using Callback = std::function<void(Attr*)>;

    AttrMgr() = default;
    // Deletes every attribute.
    ~AttrMgr();
    AttrMgr(const AttrMgr&) = delete;
    AttrMgr& operator=(const AttrMgr&) = delete;

    void Add(Attr* attr);
    // Takes the attribute out without deleting it; null when it is not in the list.
    Attr* Remove(Attr* attr);
    void Clear(bool deleteAttributes);
    int32_t GetCount() const { return static_cast<int32_t>(list_.size()); }

    // The attributes in list order, without touching the list's walk.
    const std::vector<Attr*>& Attributes() const { return list_; }

    // Every change of a list (an attribute added, taken out or deleted) or of an attribute's
    // name or value counts in the process's data change count.
    static uint64_t ChangeCount() { return DataChangeCount::Value(); }
    static void NoteChange() { DataChangeCount::Note(); }
    // One walk at a time per list.
    Attr* First();
    Attr* Next();

    // Registry names compare by id, user-defined names by text without regard to case.
    Attr* FindByName(const char* name) const;
    Attr* FindLike(const Attr& attr) const;
    Attr* FindById(int32_t id) const;
    Attr* FindMatching(int32_t id) const;

    // A list of clones; null when a clone fails.
    AttrMgr* Clone() const;
    // Appends clones to the target, which must be empty; the first failed clone empties it.
    bool CopyTo(AttrMgr& target) const;

    bool TranslateAll(const AppPoint& offset, int32_t flag);
    bool RotateAll(int32_t angle, const AppPoint* centre, int32_t flag);
    bool Rotate90All(const AppPoint* centre, int32_t flag);
    bool FlipAll(const AppPoint* centre, int32_t flag);

    // Which attributes the new list added, deleted or modified (by value, ignoring case).
    static void Diff(AttrMgr* oldList, AttrMgr* newList, const Callback& added,
                     const Callback& deleted, const Callback& modified);
    // Every pattern attribute has one of its name here whose value matches the pattern's
    // ("?" any character, a trailing "*" any rest, case ignored, empty matches all).
    bool MatchesPattern(const AttrMgr& pattern) const;
    // Applies an edited group list: the remove marker (string 2027) deletes, the several-values
    // marker (string 2037) keeps each value, other values replace; new names are added hidden.
    bool ApplyChanges(const AttrMgr& edited);

    // The list record (type 31, read by the caller), the attributes and a list-end record.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) const;
    // The attribute sheet over this list, with the caption when one is given; the sheet's
    // result.
    int32_t RunPropertySheet(plat::Window* parent, const char* caption, AttrPageOptions options);
    // The attribute dialog in its edit mode on the attribute of the name; false when there is
    // none or the dialog was cancelled.
    bool EditAttrByName(plat::Window* parent, const char* name, int32_t option = 0);

private:
    std::vector<Attr*> list_;
    uint32_t cursor_ = 0;
};
