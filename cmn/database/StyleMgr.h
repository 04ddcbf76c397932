// The set manager of a design's named styles (text, pad and via styles): a default style at
// index 0 that is never deleted or renamed, a current style, and merging of styles by name
// without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cmn/database/SetMgr.h"

class StyleObj;

// What the style manager asks of the shell around the current design; the application
// installs them. Without hooks nothing is asked.
class StyleMgrHooks {
public:
    virtual ~StyleMgrHooks() = default;
    // Discards the current design's undo and redo records; false when it has no undo manager.
    virtual bool ClearUndoHistory() = 0;
    // The drawing bracket of the current port around a style replacement.
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
};

// Installs the hooks (not owned); null removes them. Returns the previous ones.
StyleMgrHooks* SetStyleMgrHooks(StyleMgrHooks* hooks);

class StyleMgr : public SetMgr {
public:
    StyleMgr();
    ~StyleMgr() override;

    // Styles enter only through InitWithDefault and AddStyle: always refused.
    bool Add(SetObj* member) override;
    // Sets the current index to 0 first; keepSlotZero spares the default style.
    bool Clear(bool keepSlotZero) override;
    // The first style in slot order whose name equals the given one without regard to case.
    virtual StyleObj* FindByNameNoCase(const char* name);

    // The style must carry index 0; it becomes the default and the current style.
    bool InitWithDefault(StyleObj* defaultStyle);
    // Merges the style in: on return the pointer names the style the manager holds, which
    // may be an older equal style (the caller's own is then deleted).
    bool AddStyle(StyleObj*& style);
    // Deletes an unused style other than the default.
    bool DeleteStyle(const char* name);
    // Keeps the style's index.
    bool RenameStyle(const char* oldName, const char* newName);
    // Every user of the first style is made to use the second; both stay.
    bool ReplaceStyle(const char* name, const char* replacementName);
    bool Merge(const char* name, const char* targetName) { return ReplaceStyle(name, targetName); }
    bool Rename(const char* oldName, const char* newName) { return RenameStyle(oldName, newName); }

    // While a batch of merges is open the caller changes no held style in place: the digests
    // of the styles along each chain of numbered names are then kept with the chain instead
    // of asked of every style at every merge. Batches nest.
    void BeginMergeBatch();
    void EndMergeBatch();
    class MergeBatch {
    public:
        explicit MergeBatch(StyleMgr& styles) : styles_(styles) { styles_.BeginMergeBatch(); }
        ~MergeBatch() { styles_.EndMergeBatch(); }
        MergeBatch(const MergeBatch&) = delete;
        MergeBatch& operator=(const MergeBatch&) = delete;

    private:
        StyleMgr& styles_;
    };

    bool SetCurrentByName(const char* name);
    bool SetCurrentByIndex(int16_t index);
    StyleObj* GetCurrent();
    StyleObj* GetDefault();
    int16_t GetCurrentIndex() const { return currentIndex; }

protected:
    void OnEntered(SetObj* member, const char* name) override;
    void OnLeft(SetObj* member, const char* name) override;

private:
    // The styles filed under one folded name, in slot order. Names rarely differ only in
    // case, so the first is held inline and a list is made only for the others.
    class FiledStyles {
    public:
        StyleObj* Front() const { return first; }
        bool Empty() const { return first == nullptr; }
        // Goes after the styles of a lower or equal index.
        void Insert(StyleObj* style);
        void Erase(const SetObj* style);

    private:
        StyleObj* first = nullptr;
        std::vector<StyleObj*> later;
    };
    // Styles by lower-cased name, so that a merge by name costs one lookup however many
    // styles a design loads.
    std::unordered_map<std::string, FiledStyles> byFoldedName;
    // The folded name each filed style went in under, at the style's index; a style whose
    // index changed while filed is looked for along the whole list.
    struct FiledKey {
        const SetObj* member = nullptr;
        std::string key;
    };
    std::vector<FiledKey> foldedKeyAt;
    FiledKey* FiledKeyOf(const SetObj* member);
    // For each first name (folded), the styles found at the name's unique names in order, each
    // the first of its name: a later style of that first name compares with them without a
    // lookup per name, and one of the same first name takes the name after them at once.
    // Forgotten whenever a style leaves or joins a name already held.
    struct TakenChain {
        // The first name as given, and the unique name after the last held style's, made
        // from it.
        std::string first;
        std::string after;
        std::vector<StyleObj*> held;
        // Inside a merge batch, each held style's digest (kNoKey for none), in step with held;
        // the places in held of each digest, linked in ascending order from the first place
        // of the digest through the next place of each (kNoPlace at the last); and the
        // places of the styles without one, ascending. Most digests are held once, so a
        // digest costs one entry and no list of its own.
        struct Places {
            uint32_t first;
            uint32_t last;
        };
        std::vector<uint64_t> keys;
        std::vector<uint32_t> nextOfKey;
        std::unordered_map<uint64_t, Places> placesOfKey;
        std::vector<uint32_t> heldWithoutKey;
    };
    static constexpr uint64_t kNoKey = ~uint64_t{0};
    static constexpr uint32_t kNoPlace = ~uint32_t{0};
    // Appends the style, held at the chain's next name, to the chain of the folded first
    // name and moves the name on; false (the chain forgotten) when the names ran out, or
    // when there is no such chain.
    bool HoldInChain(const std::string& folded, StyleObj* held);
    // Inside a merge batch: the first held style, in chain order, that the style is the same
    // as, visiting only those whose digest may match; the style is then deleted for it.
    bool SettledByKeyedChain(StyleObj*& style, const TakenChain& chain, uint64_t key);
    // Whether the held style may be the same as one of the given digest.
    bool MayBeSame(const TakenChain& chain, size_t at, bool keyed, uint64_t key) const;
    std::unordered_map<std::string, TakenChain> takenChains;
    int32_t mergeBatches = 0;

    int16_t currentIndex = -1;
};
