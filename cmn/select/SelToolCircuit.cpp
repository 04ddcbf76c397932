// The naming and merging of the nets of a circuit paste: pasted nets that keep their names
// join the board's nets of those names and bring their attributes by the merge mode; every
// other pasted net gets a new name that nothing uses, with the net affix where the options
// say; the affixes step after each repeated paste.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "gen/Assert.h"

namespace {

// Longest affix that IncrementAffix accepts, and the length at which it stops growing one.
constexpr size_t kMaxAffix = 4;
// Longest name MakeUniqueNetName aims for, affix included; longer candidates are shortened.
constexpr size_t kMaxNetName = 30;
constexpr int32_t kDefaultNameLimit = 32767;
// After this many passes the net manager's own default name is taken.
constexpr int32_t kAffixPasses = 1001;
constexpr int32_t kMergeOverwrite = 1;
constexpr int32_t kMergeKeep = 2;
constexpr int32_t kMergeReplace = 3;
constexpr int32_t kMergeNone = 4;

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Ignores case, so a kept entry clk also covers a pasted net CLK.
bool IsKeptName(const std::vector<std::string>& kept, const std::string& name) {
    for (const std::string& entry : kept) {
        if (strcasecmp(entry.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// The digit string increased by one: an empty one becomes 1, a carry out of every digit
// puts a 1 in front.
std::string IncrementNumberText(std::string digits) {
    if (digits.empty()) {
        return "1";
    }
    // Works from the last digit back: a 9 turns to 0 and passes the carry on, any other digit
    // takes it and ends the loop. So 129 becomes 130, 099 becomes 100 with its length kept, and 99
    // becomes 100 through the 1 in front.
    for (size_t i = digits.size(); i-- > 0;) {
        if (std::isdigit(static_cast<unsigned char>(digits[i])) == 0) {
            ZASSERT_FAILED();
            return digits;
        }
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// A snapshot of the pointers, since First and Next step through a position held by the list
// itself. Callers can then remove entries or look up others while they loop.
std::vector<Attr*> AttributesOf(AttrMgr& list) {
    std::vector<Attr*> attrs;
    for (Attr* attr = list.First(); attr != nullptr; attr = list.Next()) {
        attrs.push_back(attr);
    }
    return attrs;
}

Attr* CloneAttr(const Attr& attr) {
    return static_cast<Attr*>(attr.Clone());
}

}  // namespace

// --- affixes ---

bool SelectTool::IncrementAffix(std::string& text) {
    if (text.size() > kMaxAffix) {
        ZASSERT_FAILED();
        return false;
    }
    bool carry = true;
    // The last character moves first and a wrap carries to the left, each character staying in its
    // own class: A9 becomes B0 and Az becomes Ba. Other characters are passed over with the carry
    // still pending, so A-9 becomes B-0.
    for (size_t i = text.size(); carry && i-- > 0;) {
        char& c = text[i];
        if (c >= '0' && c <= '9') {
            carry = c == '9';
            c = carry ? '0' : static_cast<char>(c + 1);
        } else if (c >= 'A' && c <= 'Z') {
            carry = c == 'Z';
            c = carry ? 'A' : static_cast<char>(c + 1);
        } else if (c >= 'a' && c <= 'z') {
            carry = c == 'z';
            c = carry ? 'a' : static_cast<char>(c + 1);
        }
    }
    // A carry left over at the front lengthens the text by an A at its end, so ZZ becomes AAA and
    // 99 becomes 00A. At four characters there is no room and the text starts over: ZZZZ becomes
    // AAAA. An empty affix stays empty.
    if (carry && !text.empty() && text.size() < kMaxAffix) {
        text += 'A';
    }
    return true;
}

void SelectTool::AdvanceRefDesAffix() {
    // The affix goes before the counter: with both options on, only the affix moves. With the
    // counter alone, a step of 10 takes it from 100 to 110.
    if (pasteOptions_.useRefDesAffix) {
        IncrementAffix(pasteOptions_.refDesAffix);
    } else if (pasteOptions_.useRefDesStep) {
        pasteOptions_.refDesCounter += pasteOptions_.refDesStep;
    }
}

void SelectTool::AdvanceNetAffix() {
    if (pasteOptions_.useNetAffix) {
        IncrementAffix(pasteOptions_.netAffix);
    }
}

// --- names ---

void SelectTool::CollectNets(SetMgr& target) {
    // Works on clones, so pastedNets_ itself keeps its nets and names. A clone that is redundant
    // or refused by the target is destroyed with its unique_ptr.
    for (SetObj* member = pastedNets_.First(); member != nullptr; member = pastedNets_.Next()) {
        std::unique_ptr<SetObj> copy(member->Clone());
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        std::string name = copy->GetNameString();
        // Renaming comes before the clone is added, because the nets already in target are part of
        // what the next new name is checked against.
        if (!IsKeptName(pasteOptions_.keptNetNames, name) &&
            !KeepsPastedNetName(static_cast<const Net&>(*copy))) {
            MakeUniqueNetName(name, target);
            copy->SetName(name.c_str());
        }
        if (IsPastedNetRedundant(static_cast<const Net&>(*copy))) {
            continue;
        }
        // The target owns the clone only when Add succeeds, so the release waits for its answer.
        if (target.Add(copy.get())) {
            copy.release();
        }
    }
}

// Puts a free name into name and answers true; on false, name is left as it was. Without the affix
// option it counts through the default names NET00001 to NET32767. With it, the candidates are
// built from the old name, the affix and a rising number.
bool SelectTool::MakeUniqueNetName(std::string& name, SetMgr& target) {
    Design* design = CurrentDesignOf();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::set<std::string> kept(pasteOptions_.keptNetNames.begin(),
                                     pasteOptions_.keptNetNames.end());
    // Net names are held in upper case.
    const auto taken = [&](const std::string& candidate) {
        // Three places are searched: the board, the pasted nets gathered so far and the kept
        // names. The last keeps a new name from claiming one that a pasted net still to come may
        // bring along.
        return nets->FindByName(candidate.c_str()) != nullptr ||
               target.FindByName(Upper(candidate).c_str()) != nullptr ||
               kept.count(candidate) != 0;
    };
    if (!pasteOptions_.useNetAffix) {
        for (int32_t i = 1; i <= kDefaultNameLimit; ++i) {
            char candidate[16];
            std::snprintf(candidate, sizeof candidate, "NET%05d", i);
            if (!taken(candidate)) {
                name = candidate;
                return true;
            }
        }
        return false;
    }
    const std::string& affix = pasteOptions_.netAffix;
    std::string base = name;
    // Makes room by cutting as many characters off the end as the affix has: a 30-character name
    // with the affix AB is cut to 28. The cut comes before the digits are split off, so trailing
    // digits go first.
    if (affix.size() + base.size() > kMaxNetName) {
        base.resize(base.size() > affix.size() ? base.size() - affix.size() : 0);
    }
    // Splits off the trailing digits, so DATA7 gives DATA and 7. With the affix X the positions 1,
    // 2 and 3 then build XDATA7, DATAX7 and DATA7X.
    size_t digitsFrom = base.size();
    while (digitsFrom > 0 && std::isdigit(static_cast<unsigned char>(base[digitsFrom - 1])) != 0) {
        --digitsFrom;
    }
    std::string text = base.substr(0, digitsFrom);
    std::string number = base.substr(digitsFrom);
    const auto build = [&]() -> std::string {
        switch (pasteOptions_.netAffixPosition) {
            case 1:
                return affix + text + number;
            case 2:
                return text + affix + number;
            case 3:
                return text + number + affix;
            default:
                ZASSERT_FAILED();
                return name;
        }
    };
    for (int32_t pass = 1; pass <= kAffixPasses; ++pass) {
        std::string candidate = build();
        if (candidate.size() > kMaxNetName) {
            const size_t over = candidate.size() - kMaxNetName;
            // The number can gain a digit between passes, as from 99 to 100, and push the
            // candidate over the limit. The text gives way first, since the number is what tells
            // one candidate from the next; the number is cut only when the text is too short.
            if (text.size() > over) {
                text.resize(text.size() - over);
            } else if (number.size() > over) {
                number.resize(number.size() - over);
            }
            candidate = build();
        }
        if (!taken(candidate)) {
            name = candidate;
            return true;
        }
        // A name without digits is tried bare first and numbered from 1 after that: CLK with the
        // affix X at position 2 gives CLKX, then CLKX1, then CLKX2.
        number = IncrementNumberText(number);
    }
    name = nets->MakeNewNetName();
    return true;
}

// --- merging ---

bool SelectTool::MergePastedNets(std::map<int32_t, int32_t>& indexMap) {
    Design* design = CurrentDesignOf();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr || design->ecoMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    EcoMgr* eco = design->ecoMgr;
    SetMgr collected;
    collected.Init(true);
    CollectNets(collected);
    const bool undoOpen = nets->GetUndoMgr().IsGroupOpen();
    // Each turn takes the first net out of the set, so First is asked again instead of Next.
    for (SetObj* first = collected.First(); first != nullptr; first = collected.First()) {
        const int32_t pastedIndex = first->GetIndex();
        std::unique_ptr<Net> pasted(
            static_cast<Net*>(collected.RemoveAt(static_cast<uint16_t>(pastedIndex))));
        if (pasted == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        int32_t boardIndex = 0;
        const std::string name = pasted->GetNameString();
        if (Net* existing = nets->FindNet(name.c_str())) {
            // Set ahead of the merge, so the pasted net still maps to the existing one when no
            // replacement can be made.
            boardIndex = existing->GetIndex();
            // A net marked in mergedNets_ is not merged into again; a further match only gets its
            // map entry and leaves the attributes alone. While the set is not allocated, every
            // match merges.
            if (!mergedNets_.IsAllocated() || !mergedNets_.Test(boardIndex)) {
                if (Net* merged = NetToMergeInto(existing)) {
                    MergeNetAttributes(*pasted, *merged);
                    boardIndex = merged->GetIndex();
                    if (mergedNets_.IsAllocated()) {
                        mergedNets_.Set(boardIndex);
                    }
                } else {
                    ZASSERT_FAILED();
                }
            }
        } else {
            // A net's index is signed 16-bit: past 32767 (or with no set) none is left, and
            // the pasted net stays out, its objects on no net.
            const uint16_t index = nets->FindFreeIndex();
            if (index > INT16_MAX) {
                continue;
            }
            pasted->SetIndex(static_cast<int16_t>(index));
            Net* added = pasted.get();
            if (!nets->Add(added)) {
                ZASSERT_FAILED();
                continue;
            }
            // Ownership has passed to the net manager; the plain pointer added serves the undo and
            // ECO records that follow.
            pasted.release();
            nets->RecordNetUndo(0, added);
            for (Attr* attr : AttributesOf(added->GetAttrs())) {
                eco->RecordNetAttrAdd(name.c_str(), attr, undoOpen);
            }
            boardIndex = index;
        }
        indexMap[pastedIndex] = boardIndex;
    }
    return true;
}

// Swaps the existing net for a new one with the same index, so references by index still fit. The
// caller must go on with the returned net, not with existing. If the swap fails, the unused net is
// destroyed and the answer is null.
Net* SelectTool::NetToMergeInto(Net* existing) {
    Design* design = CurrentDesignOf();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr || existing == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Net> replacement(nets->NewNet(static_cast<int16_t>(existing->GetIndex())));
    if (replacement == nullptr || !ReplaceBoardNet(existing, replacement.get())) {
        return nullptr;
    }
    return replacement.release();
}

// Suppose the board net has WIDTH=8 and SPACE=5, and the pasted net WIDTH=12 and COLOR=2.
// Overwrite gives WIDTH=12, SPACE=5, COLOR=2; keep gives WIDTH=8, SPACE=5, COLOR=2; replace gives
// WIDTH=12, COLOR=2; none changes nothing. Overwrite, keep and replace all leave the pasted list
// empty.
void SelectTool::MergeNetAttributes(Net& pasted, Net& board) {
    MergeNetLayerAttributes(pasted.GetLayerRules(), board.GetLayerRules());
    const std::string name = board.GetNameString();
    if (strcasecmp(pasted.GetNameString().c_str(), name.c_str()) != 0) {
        ZASSERT_FAILED();
        return;
    }
    Design* design = CurrentDesignOf();
    EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr;
    const bool undoOpen = design != nullptr && design->netMgr != nullptr &&
                          design->netMgr->GetUndoMgr().IsGroupOpen();
    AttrMgr& from = pasted.GetAttrs();
    AttrMgr& to = board.GetAttrs();
    switch (pasteOptions_.netMergeMode) {
        case kMergeReplace:
            // The deletions are recorded while the attributes still exist to give their names; the
            // clearing follows.
            for (Attr* attr : AttributesOf(to)) {
                if (eco != nullptr) {
                    eco->RecordNetAttrDelete(name.c_str(), attr->GetName().c_str(), undoOpen);
                }
            }
            to.Clear(true);
            for (Attr* attr : AttributesOf(from)) {
                // The attribute itself moves, so it has to leave the pasted list before the
                // board's list takes it, or both would hold it.
                from.Remove(attr);
                to.Add(attr);
                if (eco != nullptr) {
                    eco->RecordNetAttrAdd(name.c_str(), attr, undoOpen);
                }
            }
            break;
        case kMergeOverwrite:
        case kMergeKeep:
            for (Attr* attr : AttributesOf(from)) {
                Attr* held = to.FindByName(attr->GetName().c_str());
                if (held == nullptr) {
                    // The board gets a copy here, because the pasted list is cleared as a whole
                    // after the loop.
                    Attr* copy = CloneAttr(*attr);
                    to.Add(copy);
                    if (eco != nullptr) {
                        eco->RecordNetAttrAdd(name.c_str(), copy, undoOpen);
                    }
                } else if (pasteOptions_.netMergeMode == kMergeOverwrite) {
                    held->SetValue(attr->GetValue().c_str());
                    if (eco != nullptr) {
                        eco->RecordNetAttrModify(name.c_str(), held, undoOpen);
                    }
                }
            }
            from.Clear(true);
            break;
        case kMergeNone:
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
}

// Applies the merge mode layer by layer. Only layers named by the pasted net are visited, so the
// board net's rules for other layers stay even under kMergeReplace. Unlike the net's own
// attributes, these changes are not recorded with the ECO manager.
void SelectTool::MergeNetLayerAttributes(LayerRulesMgr& pasted, LayerRulesMgr& board) {
    const int32_t mode = pasteOptions_.netMergeMode;
    if (mode == kMergeNone) {
        return;
    }
    if (mode != kMergeReplace && mode != kMergeOverwrite && mode != kMergeKeep) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<std::string> layers;
    pasted.GetLayerNames(layers);
    for (const std::string& layer : layers) {
        AttrMgr* from = pasted.FindLayer(layer.c_str());
        if (from == nullptr) {
            continue;
        }
        AttrMgr* to = board.FindLayer(layer.c_str());
        if (to == nullptr) {
            // The board net has nothing on this layer that could clash, so the list is cloned
            // whole whichever of the three modes is set.
            if (AttrMgr* copy = from->Clone()) {
                board.SetLayer(layer.c_str(), copy);
            }
            if (mode != kMergeReplace) {
                from->Clear(true);
            }
            continue;
        }
        if (mode == kMergeReplace) {
            to->Clear(true);
            for (Attr* attr : AttributesOf(*from)) {
                from->Remove(attr);
                to->Add(attr);
            }
            continue;
        }
        for (Attr* attr : AttributesOf(*from)) {
            Attr* held = to->FindByName(attr->GetName().c_str());
            if (held == nullptr) {
                to->Add(CloneAttr(*attr));
            } else if (mode == kMergeOverwrite) {
                held->SetValue(attr->GetValue().c_str());
            }
        }
        from->Clear(true);
    }
}
