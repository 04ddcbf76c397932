// The image registry of the router design file.
#include "Pcb/dsn/ImageRegistry.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <optional>
#include <span>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/attributes/Attr.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which plain char can hold for non-ASCII text.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// 0 for 0, 3 for the unset side 2, 1 for the two flipped codes.
int32_t FlipClass(const Pattern& pattern) {
    const uint8_t code = pattern.GetFlipped();
    // Only equality of the results matters: two components flipped with different codes fall in
    // one class, so Matches does not need to turn them upright on that account.
    return code == 0 ? 0 : code == 2 ? 3 : 1;
}

// Back to the top side and rotation 0 about its own origin.
void MakeUpright(Pattern& pattern) {
    if (pattern.GetFlipped() != 0) {
        pattern.Flip(nullptr, 0);
    }
    // The rotation is read after the flip, so the angle undone is the one the flip leaves. A full
    // turn is 3600, so 900 is completed by 2700, and 0 is skipped because it would ask for a whole
    // turn.
    if (pattern.GetRotation() != 0) {
        pattern.Rotate(3600 - pattern.GetRotation(), nullptr, 0);
    }
}

void MoveToOrigin(Pattern& pattern) {
    // The origin is copied first, so the offset stays fixed while the pattern moves.
    const AppPoint origin = pattern.GetOrigin();
    pattern.Translate(AppPoint(-origin.x, -origin.y), 0);
}

std::string FormatProgress(int32_t position, int32_t count) {
    const std::string format = LoadResString(ImageRegistry::kProgressText);
    const MessageArg args[] = {MessageArg(position), MessageArg(count)};
    return FormatMessage(format.c_str(), std::span(args));
}

plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

}  // namespace

// A component as comparisons see it: copies at the origin, made when first asked for, the
// component itself never moved.
struct ImageRegistry::Entry {
    explicit Entry(Pattern* c) : component(c) {}

    // Upright when asked and the component is flipped or turned; as it stands otherwise.
    Pattern* Form(bool upright) {
        // A component that already stands upright uses the standing form for both requests, so it
        // is never cloned twice.
        const bool turn = upright && (component->GetFlipped() != 0 || component->GetRotation() != 0);
        std::unique_ptr<Pattern>& form = turn ? uprightForm : standingForm;
        if (form == nullptr) {
            form.reset(static_cast<Pattern*>(component->Clone()));
            if (form == nullptr) {
                return nullptr;
            }
            if (turn) {
                MakeUpright(*form);
            }
            // Moving comes last, so the form ends at the origin whatever the flip and turn did to
            // its position. The entry keeps ownership of the form, and a caller that moves it must
            // put it back.
            MoveToOrigin(*form);
        }
        return form.get();
    }

    // Not owned: the component has to outlive the entry, which clones it or reads its pads only
    // when asked.
    Pattern* component;
    std::unique_ptr<Pattern> standingForm;
    std::unique_ptr<Pattern> uprightForm;
    std::vector<std::string> pinNames;
    // Pad number -> position in the pad list, the first pad of a number winning.
    std::unordered_map<int32_t, size_t> padPositions;
    // A separate flag, because an empty name list is also the correct result for a component
    // without pads.
    bool pinNamesMade = false;
};

namespace {

// Keeps a missing attribute apart from an empty one: in Matches, a component without it does not
// equal one whose value is an empty text.
std::optional<std::string> OutlineLayerText(const Pattern& component) {
    const Attr* attr = component.GetAttrById(Pattern::Attr14535);
    return attr != nullptr ? std::optional<std::string>(attr->GetValue()) : std::nullopt;
}

}  // namespace

bool ImageRegistry::Matches(Entry& a, Entry& b) {
    return Matches(a, b, false);
}

// Names and outline text are compared first, since they cost little and rule out many pairs before
// any graphics are cloned. With inPlace, b's component is read where it lies on the board and is
// not changed.
bool ImageRegistry::Matches(Entry& a, Entry& b, bool inPlace) {
    if (a.component == b.component) {
        return true;
    }
    if (!SameNoCase(LibraryName(*a.component), LibraryName(*b.component)) ||
        !SameNoCase(a.component->GetPatternNameString(), b.component->GetPatternNameString())) {
        return false;
    }
    const std::optional<std::string> outlineA = OutlineLayerText(*a.component);
    const std::optional<std::string> outlineB = OutlineLayerText(*b.component);
    if (outlineA.has_value() != outlineB.has_value() ||
        (outlineA.has_value() && !SameNoCase(*outlineA, *outlineB))) {
        return false;
    }
    // Components placed alike are compared as they stand, and only differing ones are turned
    // upright. Two at rotation 900 need no turning, while 0 against 900 compares upright forms of
    // both.
    const bool upright = FlipClass(*a.component) != FlipClass(*b.component) ||
                         a.component->GetRotation() != b.component->GetRotation();
    if (inPlace && !upright) {
        // Both as they stand: the first's form at the origin is moved onto the second where it
        // lies, and back, rather than the second copied to the origin.
        Pattern* first = a.Form(false);
        PatternGraphics* second = b.component->GetCurrentGraphics();
        if (first == nullptr || first->GetCurrentGraphics() == nullptr || second == nullptr) {
            return false;
        }
        const AppPoint at = b.component->GetOrigin();
        first->Translate(at, 0);
        const bool same = first->GetCurrentGraphics()->IsEqual(*second, false);
        // The form is kept in a's entry and used again for later components, so it has to return
        // to the origin before the result goes back.
        first->Translate(AppPoint(-at.x, -at.y), 0);
        return same;
    }
    Pattern* first = a.Form(upright);
    Pattern* second = b.Form(upright);
    // A failed clone or missing graphics counts as no match, which makes Register give the
    // component an image of its own.
    return first != nullptr && second != nullptr && first->GetCurrentGraphics() != nullptr &&
           second->GetCurrentGraphics() != nullptr &&
           first->GetCurrentGraphics()->IsEqual(*second->GetCurrentGraphics(), false);
}

// Uses temporary entries, so the registry is neither consulted nor changed and the copies are
// freed on return.
bool ImageRegistry::IsSameImage(Pattern& a, Pattern& b) {
    Entry first(&a);
    Entry second(&b);
    return Matches(first, second);
}

ImageRegistry::ImageRegistry() = default;
// Defined here, where Entry is complete, because destroying the owned entries needs its full
// definition.
ImageRegistry::~ImageRegistry() = default;

// The tables are emptied together because candidates_ and placed_ hold indexes into images_ and
// entries_. The name counters restart as well, so the next image of a library component ends in _1
// again.
void ImageRegistry::Clear() {
    images_.clear();
    entries_.clear();
    candidates_.clear();
    counters_.clear();
    placed_.clear();
    placedCount_ = 0;
}

size_t ImageRegistry::SlotOf(const Pattern* component) const {
    // Fibonacci hashing of the address, whose low bits are the same for every object.
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(component) >> 4);
    // Needs a table that is not empty and whose size is a power of two. For 64 slots the shift is
    // 58, which leaves the top 6 bits, a slot from 0 to 63.
    const int shift = 64 - std::countr_zero(placed_.size());
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

const ImageRegistry::Placed* ImageRegistry::FindPlaced(const Pattern* component) const {
    // Null marks a free slot in the table, so a null component must be turned away here or it
    // would match one.
    if (placed_.empty() || component == nullptr) {
        return nullptr;
    }
    const size_t mask = placed_.size() - 1;
    // Probes slot after slot, wrapping at the end, until it meets the component or a free slot.
    // The loop ends because AddPlaced keeps at least half of the slots free.
    for (size_t slot = SlotOf(component);; slot = (slot + 1) & mask) {
        const Placed& placed = placed_[slot];
        if (placed.component == component) {
            return &placed;
        }
        if (placed.component == nullptr) {
            return nullptr;
        }
    }
}

// Does not look for duplicates; Register checks with FindPlaced first. Growing moves the table, so
// a pointer from FindPlaced must not be kept across this call.
void ImageRegistry::AddPlaced(const Pattern* component, int32_t image) {
    // Starts at 64 slots and doubles, which keeps the size a power of two for the mask and SlotOf.
    // The 33rd component makes 66 > 64 and grows the table to 128.
    if ((placedCount_ + 1) * 2 > placed_.size()) {
        std::vector<Placed> old = std::move(placed_);
        placed_ = std::vector<Placed>(std::max<size_t>(64, old.size() * 2));
        for (Placed& placed : old) {
            if (placed.component != nullptr) {
                const size_t mask = placed_.size() - 1;
                // The slot depends on the table size, so every component has to be placed anew
                // after growing.
                size_t slot = SlotOf(placed.component);
                while (placed_[slot].component != nullptr) {
                    slot = (slot + 1) & mask;
                }
                placed_[slot] = std::move(placed);
            }
        }
    }
    const size_t mask = placed_.size() - 1;
    size_t slot = SlotOf(component);
    while (placed_[slot].component != nullptr) {
        slot = (slot + 1) & mask;
    }
    // The name is stored as it is now, and PinLabel uses this stored text instead of asking the
    // component again.
    placed_[slot] = {component, image, component->GetNameString()};
    ++placedCount_;
}

// The components are collected before the first is registered, which also gives the progress
// dialog its total. Their order decides the image indexes and the numbers in the image names.
// Nothing is cleared here: components already registered are kept and skipped.
void ImageRegistry::Build(PcbDesign& design) {
    std::vector<Pattern*> components;
    if (NetMgr* nets = design.netMgr) {
        for (DrawObj* obj = nets->FirstComponent(); obj != nullptr; obj = nets->NextComponent()) {
            if (obj->GetKind() == ObjKind::kPattern) {
                components.push_back(static_cast<Pattern*>(obj));
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    const int32_t count = static_cast<int32_t>(components.size());
    std::unique_ptr<PercentCancelDlg> progress;
    if (plat::Window* main = MainWindow()) {
        const std::string caption = LoadResString(kProgressCaption);
        progress = std::make_unique<PercentCancelDlg>(main, caption.c_str(),
                                                      FormatProgress(0, count).c_str(), 0, count,
                                                      true, false);
    }
    for (int32_t i = 0; i < count; ++i) {
        Register(components[static_cast<size_t>(i)]);
        if (progress != nullptr) {
            progress->SetProgress(FormatProgress(i, count).c_str(), i);
        }
    }
}

std::string ImageRegistry::LibraryName(const Pattern& component) {
    const Cmponent* library = component.GetComponent();
    ZASSERT(library != nullptr);
    return library != nullptr ? library->GetNameString() : std::string();
}

std::string ImageRegistry::CandidateKey(const Pattern& component) {
    // The line break keeps the two names apart, so "ab" with "c" and "a" with "bc" get different
    // keys. Folding the case matches the comparison in Matches.
    return Folded(LibraryName(component)) + '\n' + Folded(component.GetPatternNameString());
}

void ImageRegistry::Register(Pattern* component) {
    if (component == nullptr || FindPlaced(component) != nullptr) {
        ZASSERT(component != nullptr);
        return;
    }
    // Only images of the same library component and footprint can match: those are the
    // ones compared with, in image order, each by its first component.
    std::vector<int32_t>& candidates = candidates_[CandidateKey(*component)];
    // One entry serves the whole loop, so a form cloned for one candidate is reused for the next.
    Entry incoming(component);
    for (const int32_t index : candidates) {
        if (Matches(*entries_[static_cast<size_t>(index)], incoming, true)) {
            images_[static_cast<size_t>(index)]->components.push_back(component);
            AddPlaced(component, index);
            return;
        }
    }
    auto image = std::make_unique<Image>();
    image->name = MakeImageName(LibraryName(*component));
    image->components.push_back(component);
    // Taken before the push, so it is the position the new image and its entry will both have. The
    // two lists must grow together, as one index serves both.
    const int32_t index = GetCount();
    images_.push_back(std::move(image));
    entries_.push_back(std::make_unique<Entry>(component));
    candidates.push_back(index);
    AddPlaced(component, index);
}

// Spellings that differ only in case share a counter: R0805 gives R0805_1, and a later r0805 gives
// r0805_2. Only the library name counts, so different footprints of it are numbered in one series.
std::string ImageRegistry::MakeImageName(const std::string& base) {
    const int32_t count = ++counters_[Folded(base)];
    return base + "_" + std::to_string(count);
}

// Fills the caller's pattern with an upright copy at the origin and leaves the component as it is.
// If copying fails it returns false, with the component index already set in the pattern.
bool ImageRegistry::MakeImagePattern(const Pattern& component, Pattern& pattern) {
    pattern.SetComponentIndex(component.GetComponentIndex());
    if (!component.CopyTo(pattern)) {
        return false;
    }
    pattern.ClearOnBoard();
    MakeUpright(pattern);
    MoveToOrigin(pattern);
    return true;
}

const ImageRegistry::Image* ImageRegistry::GetImage(int32_t index) const {
    if (index < 0 || index >= GetCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return images_[static_cast<size_t>(index)].get();
}

// Gives -1 for a component that is not registered, which PinName takes as having no image.
int32_t ImageRegistry::ImageOf(const Pattern* component) const {
    const Placed* placed = FindPlaced(component);
    return placed != nullptr ? placed->image : -1;
}

// The names come from the image's first component and serve all the others. They are made on the
// first call, together with padPositions.
const std::vector<std::string>& ImageRegistry::PinNames(int32_t index) const {
    static const std::vector<std::string> none;
    if (index < 0 || index >= GetCount()) {
        ZASSERT_FAILED();
        return none;
    }
    Entry& entry = *entries_[static_cast<size_t>(index)];
    if (!entry.pinNamesMade) {
        entry.pinNamesMade = true;
        const std::string missing = LoadResString(kMissingPinText);
        int32_t counter = 1;
        for (const PadVia* pad : entry.component->Pads()) {
            std::string name = DSNExporter::PinDesString(*pad);
            if (name == missing) {
                // Only pads without a designator advance the counter: 1, missing, missing becomes
                // 1, MiscPinDes1, MiscPinDes2.
                name = "MiscPinDes" + std::to_string(counter++);
            }
            // The size before the push is the position of this name, and emplace leaves an earlier
            // entry for the same pad number untouched.
            entry.padPositions.emplace(pad->padNumber, entry.pinNames.size());
            entry.pinNames.push_back(std::move(name));
        }
    }
    return entry.pinNames;
}

std::string ImageRegistry::PinLabel(const PadVia& pad) const {
    return PinLabel(pad, pad.ownerPattern, pad.padNumber);
}

std::string ImageRegistry::PinLabel(const PadVia& pad, const Pattern* component,
                                    int32_t padNumber) const {
    const Placed* placed = FindPlaced(component);
    // An unregistered component is labelled with its current name and the pad's own designator.
    // Without a component the label starts with the hyphen.
    if (placed == nullptr) {
        const std::string refDes = component != nullptr ? component->GetNameString()
                                                        : std::string();
        return refDes + "-" + DSNExporter::PinDesString(pad);
    }
    return placed->refDes + "-" + PinName(placed->image, padNumber, pad);
}

void ImageRegistry::FetchPlaced(const Pattern* component) const {
    if (!placed_.empty()) {
        // Only a hint to load the slot where a later lookup of this component begins; it changes
        // no result. The check for an empty table is needed because SlotOf cannot work on one.
        __builtin_prefetch(&placed_[SlotOf(component)]);
    }
}

std::string ImageRegistry::PinNameOf(const PadVia& pad) const {
    return PinName(ImageOf(pad.ownerPattern), pad);
}

std::string ImageRegistry::PinName(int32_t index, const PadVia& pad) const {
    return PinName(index, pad.padNumber, pad);
}

std::string ImageRegistry::PinName(int32_t index, int32_t padNumber, const PadVia& pad) const {
    if (index >= 0) {
        // PinNames has to be called before padPositions is searched, since it is what fills the
        // map.
        const std::vector<std::string>& names = PinNames(index);
        const Entry& entry = *entries_[static_cast<size_t>(index)];
        const auto found = entry.padPositions.find(padNumber);
        if (found != entry.padPositions.end()) {
            return names[found->second];
        }
    }
    // Reached without an image, or when the image's first component has no pad of this number.
    return DSNExporter::PinDesString(pad);
}
