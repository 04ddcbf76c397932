// The image registry of the router design file.
#include "Pcb/dsn/ImageRegistry.h"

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
    return code == 0 ? 0 : code == 2 ? 3 : 1;
}

// Back to the top side and rotation 0 about its own origin.
void MakeUpright(Pattern& pattern) {
    if (pattern.GetFlipped() != 0) {
        pattern.Flip(nullptr, 0);
    }
    if (pattern.GetRotation() != 0) {
        pattern.Rotate(3600 - pattern.GetRotation(), nullptr, 0);
    }
}

void MoveToOrigin(Pattern& pattern) {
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
            MoveToOrigin(*form);
        }
        return form.get();
    }

    Pattern* component;
    std::unique_ptr<Pattern> standingForm;
    std::unique_ptr<Pattern> uprightForm;
    std::vector<std::string> pinNames;
    // Pad number -> position in the pad list, the first pad of a number winning.
    std::unordered_map<int32_t, size_t> padPositions;
    bool pinNamesMade = false;
};

namespace {

std::optional<std::string> OutlineLayerText(const Pattern& component) {
    const Attr* attr = component.GetAttrById(Pattern::Attr14535);
    return attr != nullptr ? std::optional<std::string>(attr->GetValue()) : std::nullopt;
}

}  // namespace

bool ImageRegistry::Matches(Entry& a, Entry& b) {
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
    const bool upright = FlipClass(*a.component) != FlipClass(*b.component) ||
                         a.component->GetRotation() != b.component->GetRotation();
    Pattern* first = a.Form(upright);
    Pattern* second = b.Form(upright);
    return first != nullptr && second != nullptr && first->GetCurrentGraphics() != nullptr &&
           second->GetCurrentGraphics() != nullptr &&
           first->GetCurrentGraphics()->IsEqual(*second->GetCurrentGraphics(), false);
}

bool ImageRegistry::IsSameImage(Pattern& a, Pattern& b) {
    Entry first(&a);
    Entry second(&b);
    return Matches(first, second);
}

ImageRegistry::ImageRegistry() = default;
ImageRegistry::~ImageRegistry() = default;

void ImageRegistry::Clear() {
    images_.clear();
    entries_.clear();
    candidates_.clear();
    counters_.clear();
    placed_.clear();
}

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
    return Folded(LibraryName(component)) + '\n' + Folded(component.GetPatternNameString());
}

void ImageRegistry::Register(Pattern* component) {
    if (component == nullptr || placed_.count(component) != 0) {
        ZASSERT(component != nullptr);
        return;
    }
    // Only images of the same library component and footprint can match: those are the
    // ones compared with, in image order, each by its first component.
    std::vector<int32_t>& candidates = candidates_[CandidateKey(*component)];
    Entry incoming(component);
    for (const int32_t index : candidates) {
        if (Matches(*entries_[static_cast<size_t>(index)], incoming)) {
            images_[static_cast<size_t>(index)]->components.push_back(component);
            placed_[component] = {index, component->GetNameString()};
            return;
        }
    }
    auto image = std::make_unique<Image>();
    image->name = MakeImageName(LibraryName(*component));
    image->components.push_back(component);
    const int32_t index = GetCount();
    images_.push_back(std::move(image));
    entries_.push_back(std::make_unique<Entry>(component));
    candidates.push_back(index);
    placed_[component] = {index, component->GetNameString()};
}

std::string ImageRegistry::MakeImageName(const std::string& base) {
    const int32_t count = ++counters_[Folded(base)];
    return base + "_" + std::to_string(count);
}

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

int32_t ImageRegistry::ImageOf(const Pattern* component) const {
    const auto found = placed_.find(component);
    return found != placed_.end() ? found->second.image : -1;
}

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
                name = "MiscPinDes" + std::to_string(counter++);
            }
            entry.padPositions.emplace(pad->padNumber, entry.pinNames.size());
            entry.pinNames.push_back(std::move(name));
        }
    }
    return entry.pinNames;
}

std::string ImageRegistry::PinLabel(const PadVia& pad) const {
    const auto found = placed_.find(pad.ownerPattern);
    if (found == placed_.end()) {
        const std::string refDes = pad.ownerPattern != nullptr ? pad.ownerPattern->GetNameString()
                                                               : std::string();
        return refDes + "-" + DSNExporter::PinDesString(pad);
    }
    return found->second.refDes + "-" + PinName(found->second.image, pad);
}

std::string ImageRegistry::PinNameOf(const PadVia& pad) const {
    return PinName(ImageOf(pad.ownerPattern), pad);
}

std::string ImageRegistry::PinName(int32_t index, const PadVia& pad) const {
    if (index >= 0) {
        const std::vector<std::string>& names = PinNames(index);
        const Entry& entry = *entries_[static_cast<size_t>(index)];
        const auto found = entry.padPositions.find(pad.padNumber);
        if (found != entry.padPositions.end()) {
            return names[found->second];
        }
    }
    return DSNExporter::PinDesString(pad);
}
