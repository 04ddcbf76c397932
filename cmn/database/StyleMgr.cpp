// Style manager: merging styles by name, the default and the current style.
#define ZASSERT_SOURCE "cmn/StyleMgr"
#include "cmn/database/StyleMgr.h"

#include <algorithm>
#include <cctype>

#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelArray.h"
#include "gen/Assert.h"

namespace {
// Null until SetStyleMgrHooks installs something, so each use tests it first. It is shared by all
// style managers, not kept per design.
StyleMgrHooks* TheHooks = nullptr;

// Room for the longest name and its terminating zero.
constexpr int32_t kStyleNameBuffer = StyleObj::kMaxStyleName + 1;

// The C library's case-insensitive compare in the C locale folds A to Z only.
std::string Fold(const char* name) {
    // The key stops at kMaxStyleName characters, so two longer names that agree that far share a
    // key. "Via-A" gives "via-a"; bytes outside A to Z pass unchanged.
    std::string key;
    for (const char* p = name; *p != '\0' && key.size() < StyleObj::kMaxStyleName; ++p) {
        const char c = *p;
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

// Marks the global current design, whichever manager made the change. With no current design it
// asserts and the caller's work goes on.
void SetCurrentDesignModified() {
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    CurrentDesign->SetModified();
}

// Whether the style needs no name of its own beside a held style of its present name: it is
// that style (nothing to merge), or an equal one, deleted for the held one.
bool SettledBy(StyleObj*& style, StyleObj* held) {
    // This test must come before the comparison: a style equals itself, and the delete below would
    // then free the held style and leave the set pointing at it.
    if (held == style) {
        ZASSERT_FAILED();
        return true;
    }
    if (!style->IsSameStyle(*held)) {
        return false;
    }
    // The caller's pointer is passed by reference and moves to the held style here. Any other copy
    // of the old pointer dangles from now on.
    delete style;
    style = held;
    SetCurrentDesignModified();
    return true;
}
}  // namespace

StyleMgrHooks* SetStyleMgrHooks(StyleMgrHooks* hooks) {
    StyleMgrHooks* previous = TheHooks;
    TheHooks = hooks;
    return previous;
}

StyleMgr::StyleMgr() = default;

StyleMgr::~StyleMgr() = default;

// Keeps first at the lowest index and later ascending behind it. With 3 and 7 filed, inserting 1
// moves 3 to the head of later and gives 1, 3, 7; inserting 5 instead places it just before 7.
void StyleMgr::FiledStyles::Insert(StyleObj* style) {
    if (first == nullptr) {
        first = style;
        return;
    }
    if (style->GetIndex() < first->GetIndex()) {
        later.insert(later.begin(), first);
        first = style;
        return;
    }
    // The upper bound puts a style behind those of equal index, so the one filed earlier stays
    // ahead.
    auto at = std::upper_bound(
        later.begin(), later.end(), style,
        [](const StyleObj* a, const StyleObj* b) { return a->GetIndex() < b->GetIndex(); });
    later.insert(at, style);
}

// Matches by pointer, not by index, so a style whose index changed while filed is still found.
// When the first style goes, the head of later takes its place; a style not filed here changes
// nothing.
void StyleMgr::FiledStyles::Erase(const SetObj* style) {
    later.erase(std::remove(later.begin(), later.end(), style), later.end());
    if (first != style) {
        return;
    }
    if (later.empty()) {
        first = nullptr;
        return;
    }
    first = later.front();
    later.erase(later.begin());
}

void StyleMgr::OnEntered(SetObj* member, const char* name) {
    std::string key = Fold(name);
    FiledStyles& filedStyles = byFoldedName[key];
    // A second style under a held name may have the lower index and become its Front, while chains
    // record the first style of each name. A name not held before cannot upset any chain, so the
    // chains survive it.
    if (!filedStyles.Empty()) {
        takenChains.clear();
    }
    auto* style = static_cast<StyleObj*>(member);
    filedStyles.Insert(style);
    // A negative index is filed at slot 0.
    const auto index = static_cast<size_t>(std::max<int16_t>(style->GetIndex(), 0));
    if (index >= foldedKeyAt.size()) {
        foldedKeyAt.resize(index + 1);
    }
    FiledKey entered{member, std::move(key)};
    // After the swap, entered holds the slot's former content: empty, this same member's older
    // key, or another style's key that must be kept.
    std::swap(foldedKeyAt[index], entered);
    if (entered.member != nullptr && entered.member != member) {
        // The slot was held by a style whose index changed while filed: it moves to the end.
        foldedKeyAt.push_back(std::move(entered));
    }
}

StyleMgr::FiledKey* StyleMgr::FiledKeyOf(const SetObj* member) {
    const int16_t index = member->GetIndex();
    // The member test matters as much as the range: the slot may belong to another style if an
    // index changed or if a displaced key was appended there.
    if (index >= 0 && static_cast<size_t>(index) < foldedKeyAt.size() &&
        foldedKeyAt[static_cast<size_t>(index)].member == member) {
        return &foldedKeyAt[static_cast<size_t>(index)];
    }
    // Slow path for styles not at their own index. Null means that the member was never filed or
    // has already left.
    for (FiledKey& filed : foldedKeyAt) {
        if (filed.member == member) {
            return &filed;
        }
    }
    return nullptr;
}

// The name passed in is ignored. The key stored on entry is used, so a style renamed while filed
// is still removed from the list it went into.
void StyleMgr::OnLeft(SetObj* member, const char*) {
    // Chains hold plain pointers to styles, and the leaving one may be about to be deleted, so
    // they are all dropped before anything else.
    takenChains.clear();
    FiledKey* filed = FiledKeyOf(member);
    if (filed == nullptr) {
        return;
    }
    auto listIt = byFoldedName.find(filed->key);
    if (listIt != byFoldedName.end()) {
        listIt->second.Erase(member);
        if (listIt->second.Empty()) {
            // Empty lists are not kept: SetCurrentByName dereferences Front of whatever entry it
            // finds.
            byFoldedName.erase(listIt);
        }
    }
    *filed = FiledKey{};
}

// Code in this class that does add a style calls SetMgr::Add by its qualified name to get past
// this refusal.
bool StyleMgr::Add(SetObj*) {
    ZASSERT_FAILED();
    return false;
}

bool StyleMgr::Clear(bool keepSlotZero) {
    currentIndex = 0;
    return SetMgr::Clear(keepSlotZero);
}

StyleObj* StyleMgr::FindByNameNoCase(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto it = byFoldedName.find(Fold(name));
    return it != byFoldedName.end() ? it->second.Front() : nullptr;
}

bool StyleMgr::InitWithDefault(StyleObj* defaultStyle) {
    if (defaultStyle == nullptr || defaultStyle->GetIndex() != 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (!InitWithBuckets(1, true)) {
        return false;
    }
    // The default has to be in the set before SetCurrentByName runs, because that call finds it
    // through byFoldedName. Until then the current index is -1.
    if (!SetMgr::Add(defaultStyle)) {
        return false;
    }
    ZASSERT(GetCount() == 1);
    char name[kStyleNameBuffer];
    defaultStyle->GetName(name, sizeof name, 0);
    if (!SetCurrentByName(name)) {
        ZASSERT_FAILED();
    }
    return true;
}

// Walks the unique names made from the style's first name until one is held by an equal style,
// which replaces the caller's, or is free. If A and B hold the first two names and the style
// equals neither, it takes the third; the chain then holds A, B and the style, and the next
// different style goes straight to the fourth. On a false return the style has not been deleted
// here.
bool StyleMgr::AddStyle(StyleObj*& style) {
    if (style == nullptr || members == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char first[kStyleNameBuffer];
    style->GetName(first, sizeof first, 0);
    const std::string folded = Fold(first);
    // Creates an empty chain for a first name not met before; an empty held list sends the style
    // through the full walk below.
    TakenChain& chain = takenChains[folded];
    // The names of the chain already known to be held: compare with their styles directly
    // (skipping those whose digest tells they differ) and take the name after the last one
    // at once.
    if (!chain.held.empty()) {
        uint64_t key = 0;
        const bool keyed = style->GetSameStyleKey(&key);
        // The digest index can be used only when the keys are in step with the held styles;
        // otherwise each place is asked in turn.
        if (keyed && mergeBatches > 0 && chain.keys.size() == chain.held.size()) {
            if (SettledByKeyedChain(style, chain, key)) {
                return true;
            }
        } else {
            for (size_t at = 0; at < chain.held.size(); ++at) {
                if (MayBeSame(chain, at, keyed, key) && SettledBy(style, chain.held[at])) {
                    return true;
                }
            }
        }
        std::string next;
        // The chain is shared by all spellings of the name, but its next name carries the letter
        // case of the first one. Another spelling steps through its own names, once per held
        // style: with three held under "via", a style named "VIA" advances three times.
        if (chain.first == first) {
            next = chain.after;
        } else {
            next = first;
            for (size_t i = 0; i < chain.held.size(); ++i) {
                std::string after;
                if (!NextUniqueStyleName(next.c_str(), &after)) {
                    return false;
                }
                next = std::move(after);
            }
        }
        // The loop below then starts just past the last held name instead of at the first.
        if (!style->SetName(next.c_str())) {
            return false;
        }
    } else {
        chain.first = first;
        chain.after = first;
    }
    bool recording = true;
    for (;;) {
        char name[kStyleNameBuffer];
        style->GetName(name, sizeof name, 0);
        // The lookup is still needed after a chain was used: its next name may be held by a style
        // that the chain has not recorded yet.
        StyleObj* existing = FindByNameNoCase(name);
        if (existing == nullptr) {
            // The index is set before the style is added, because OnEntered files it by that
            // index.
            style->SetIndex(static_cast<int16_t>(FindFreeIndex()));
            if (!SetMgr::Add(style)) {
                return false;
            }
            ZASSERT(GetCount() > 1);
            SetCurrentDesignModified();
            if (recording) {
                // The style now holds the chain's next name, first of it: the next style of
                // this first name compares with it there without looking the name up.
                HoldInChain(folded, style);
            }
            return true;
        }
        if (SettledBy(style, existing)) {
            return true;
        }
        // These names must follow the same order as those of NextUniqueStyleName, or the chain's
        // next name would not match the style's.
        if (!style->MakeUniqueName()) {
            return false;
        }
        if (recording) {
            // The chain's own names ran out before this style's: it is forgotten.
            recording = HoldInChain(folded, existing);
        }
    }
}

bool StyleMgr::HoldInChain(const std::string& folded, StyleObj* held) {
    // Looked up afresh rather than passed by reference, since adding a style can clear all the
    // chains.
    auto it = takenChains.find(folded);
    if (it == takenChains.end()) {
        return false;
    }
    TakenChain& chain = it->second;
    std::string after;
    // The next name is made before anything is appended, so a chain is either extended completely
    // or dropped.
    if (!NextUniqueStyleName(chain.after.c_str(), &after)) {
        takenChains.erase(it);
        return false;
    }
    chain.after = std::move(after);
    const auto at = static_cast<uint32_t>(chain.held.size());
    chain.held.push_back(held);
    if (mergeBatches > 0) {
        uint64_t heldKey = kNoKey;
        if (!held->GetSameStyleKey(&heldKey)) {
            // Sets the marker again in case the failed call wrote to the variable.
            heldKey = kNoKey;
        }
        chain.keys.push_back(heldKey);
        chain.nextOfKey.push_back(kNoPlace);
        // A real digest equal to the marker lands here too, and is therefore compared in full.
        if (heldKey == kNoKey) {
            chain.heldWithoutKey.push_back(at);
        } else if (const auto [found, isNew] =
                       chain.placesOfKey.try_emplace(heldKey, TakenChain::Places{at, at});
                   !isNew) {
            // Links the new place behind the last one of the same digest. If place 0 has the
            // digest and place 4 gets it too, nextOfKey[0] becomes 4 and so does last.
            chain.nextOfKey[found->second.last] = at;
            found->second.last = at;
        }
    }
    return true;
}

bool StyleMgr::SettledByKeyedChain(StyleObj*& style, const TakenChain& chain, uint64_t key) {
    // The places whose digest is the style's or unknown, merged in chain order: the same
    // styles, in the same order, that a walk asking MayBeSame of each would compare.
    const auto found = key == kNoKey ? chain.placesOfKey.end() : chain.placesOfKey.find(key);
    uint32_t equal = found != chain.placesOfKey.end() ? found->second.first : kNoPlace;
    const std::vector<uint32_t>& unknown = chain.heldWithoutKey;
    size_t u = 0;
    while (equal != kNoPlace || u < unknown.size()) {
        // Takes the lower of the two next places. Equal digests at 1 and 5 with an unknown at 3
        // are visited as 1, 3, 5. The order matters because the first match is the style the
        // caller is given.
        const bool takeEqual = u == unknown.size() || (equal != kNoPlace && equal < unknown[u]);
        uint32_t at = 0;
        if (takeEqual) {
            at = equal;
            equal = chain.nextOfKey[equal];
        } else {
            at = unknown[u++];
        }
        if (SettledBy(style, chain.held[at])) {
            return true;
        }
    }
    return false;
}

// False only when both digests are known and differ; every doubtful case is left to the full
// comparison.
bool StyleMgr::MayBeSame(const TakenChain& chain, size_t at, bool keyed, uint64_t key) const {
    if (!keyed) {
        return true;
    }
    uint64_t heldKey = kNoKey;
    if (mergeBatches > 0 && at < chain.keys.size()) {
        heldKey = chain.keys[at];
        // A digest that happens to equal the marker is compared in full.
        return heldKey == kNoKey || heldKey == key;
    }
    // Outside a batch the held style is asked each time, since it may have been changed in place
    // since it joined the chain.
    return !chain.held[at]->GetSameStyleKey(&heldKey) || heldKey == key;
}

void StyleMgr::BeginMergeBatch() {
    // Digests are kept only for chains made inside the batch.
    if (mergeBatches++ == 0) {
        takenChains.clear();
    }
}

void StyleMgr::EndMergeBatch() {
    if (mergeBatches <= 0) {
        ZASSERT_FAILED();
        return;
    }
    // Once the last batch closes, held styles may be changed in place again and the stored digests
    // could no longer be relied on.
    if (--mergeBatches == 0) {
        takenChains.clear();
    }
}

bool StyleMgr::DeleteStyle(const char* name) {
    if (name == nullptr || members == nullptr || members->GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    auto* style = static_cast<StyleObj*>(FindByName(name));
    // The default and any style in use are refused quietly, without an assertion.
    if (style == nullptr || style->GetIndex() == 0 || style->IsInUse()) {
        return false;
    }
    if (!DeleteByName(name)) {
        return false;
    }
    // If the deleted style was the current one, its slot is now empty and the default at index 0
    // becomes current.
    void* slot = nullptr;
    if (!members->GetAt(currentIndex, &slot)) {
        ZASSERT_FAILED();
    } else if (slot == nullptr) {
        void* defaultSlot = nullptr;
        if (!members->GetAt(0, &defaultSlot) || defaultSlot == nullptr) {
            ZASSERT_FAILED();
        }
        currentIndex = 0;
    }
    // Undo records may refer to the deleted style.
    if (TheHooks != nullptr && !TheHooks->ClearUndoHistory()) {
        ZASSERT_FAILED();
    }
    return true;
}

bool StyleMgr::RenameStyle(const char* oldName, const char* newName) {
    if (oldName == nullptr || newName == nullptr || members == nullptr ||
        members->GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    auto* style = static_cast<StyleObj*>(FindByName(oldName));
    if (style == nullptr || style->GetIndex() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    // The style's own present name is refused as well, since it finds the style itself.
    if (FindByName(newName) != nullptr) {
        return false;
    }
    // The style is taken out and added again rather than renamed in place, because byFoldedName
    // files it under the name it had on entry.
    if (RemoveAt(static_cast<uint16_t>(style->GetIndex())) != style) {
        ZASSERT_FAILED();
        return false;
    }
    // Copied before SetName, so that the old name is still there to restore.
    const std::string previous = style->GetNameString();
    if (style->SetName(newName) && SetMgr::Add(style)) {
        SetCurrentDesignModified();
        return true;
    }
    ZASSERT_FAILED();
    // Put the style back under its old name rather than lose it from the set.
    style->SetName(previous.c_str());
    SetMgr::Add(style);
    return false;
}

bool StyleMgr::ReplaceStyle(const char* name, const char* replacementName) {
    if (name == nullptr || replacementName == nullptr || members == nullptr ||
        members->GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    auto* style = static_cast<StyleObj*>(FindByName(name));
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Both styles are looked up before drawing begins, so no early return can leave the bracket
    // open.
    auto* replacement = static_cast<StyleObj*>(FindByName(replacementName));
    if (replacement == nullptr) {
        return false;
    }
    if (TheHooks != nullptr) {
        TheHooks->BeginDraw();
    }
    style->ReplaceWith(replacement);
    if (TheHooks != nullptr) {
        TheHooks->EndDraw();
    }
    return true;
}

bool StyleMgr::SetCurrentByName(const char* name) {
    if (members == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (name == nullptr || members->GetCount() == 0) {
        return false;
    }
    auto it = byFoldedName.find(Fold(name));
    if (it == byFoldedName.end()) {
        return false;
    }
    // Among names that differ only in case, the style with the lowest index becomes current.
    currentIndex = it->second.Front()->GetIndex();
    return true;
}

bool StyleMgr::SetCurrentByIndex(int16_t index) {
    if (index < 0 || members == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    void* slot = nullptr;
    // An empty slot is refused and leaves the current index as it was.
    if (!members->GetAt(index, &slot) || slot == nullptr) {
        return false;
    }
    currentIndex = index;
    return true;
}

StyleObj* StyleMgr::GetCurrent() {
    // The index is -1 until a default has been installed or a current style chosen.
    if (members == nullptr || currentIndex == -1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    void* slot = nullptr;
    if (!members->GetAt(currentIndex, &slot)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // An empty slot asserts, yet null is still returned, so callers can receive null here.
    ZASSERT(slot != nullptr);
    return static_cast<StyleObj*>(slot);
}

StyleObj* StyleMgr::GetDefault() {
    void* slot = nullptr;
    if (members == nullptr || !members->GetAt(0, &slot)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    ZASSERT(slot != nullptr);
    return static_cast<StyleObj*>(slot);
}
