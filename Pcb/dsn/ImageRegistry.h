// The footprint images of a router design file: the board's components grouped so that those
// of one library component and footprint with the same geometry share an image, each image
// named after its library component and a count ("NAND2_1", "NAND2_2"), and the pin names
// its pads take in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PadVia;
class Pattern;
class PcbDesign;

class ImageRegistry {
public:
    static constexpr uint32_t kProgressCaption = 21691;
    static constexpr uint32_t kProgressText = 21692;
    // The pin designator of a pad whose library component has no pin for it.
    static constexpr uint32_t kMissingPinText = 2054;

    struct Image {
        std::string name;
        // The design's components; never empty.
        std::vector<Pattern*> components;
    };

    ImageRegistry();
    ~ImageRegistry();
    ImageRegistry(const ImageRegistry&) = delete;
    ImageRegistry& operator=(const ImageRegistry&) = delete;

    // Every component of the design in the order of its component table, with a progress
    // dialog over the main window when there is one.
    void Build(PcbDesign& design);
    void Register(Pattern* component);
    void Clear();

    // Same library component and footprint (any case), the same outline layer attribute and
    // the same graphics once both are brought to the origin, upright and on the top side.
    static bool IsSameImage(Pattern& a, Pattern& b);
    // "%s_%d" with the base's next count; bases that differ in case only share a count.
    std::string MakeImageName(const std::string& base);
    // Fills the empty pattern with the copy of the component an image is described by: at the
    // origin, at rotation 0 and not flipped. False when the copy cannot be made.
    static bool MakeImagePattern(const Pattern& component, Pattern& pattern);
    // The library component's name of a component ("" when it has none).
    static std::string LibraryName(const Pattern& component);

    int32_t GetCount() const { return static_cast<int32_t>(images_.size()); }
    // Null outside 0 .. count - 1.
    const Image* GetImage(int32_t index) const;
    // -1 for a component that is in no image.
    int32_t ImageOf(const Pattern* component) const;

    // The pin names of the image's pads, by the pad's position in its first component: the
    // pin designator (at most 20 characters), or "MiscPinDes1", "MiscPinDes2", ... in pad
    // order for pads without a library pin.
    const std::vector<std::string>& PinNames(int32_t index) const;
    // The name the image gives the pad of one of its components; the pad's own designator
    // when the image has no pad of that number.
    std::string PinNameOf(const PadVia& pad) const;
    // The pad's pin as the network names it: the component's designator, "-", the pin name.
    std::string PinLabel(const PadVia& pad) const;
    // The same of a pad whose component and number are known: the pad itself is read only
    // where the image has no pin of that number.
    std::string PinLabel(const PadVia& pad, const Pattern* component, int32_t padNumber) const;
    // Brings the component's entry of the table into the cache ahead of its PinLabel.
    void FetchPlaced(const Pattern* component) const;

private:
    // A component with the copies its comparisons are made on.
    struct Entry;
    static bool Matches(Entry& a, Entry& b);
    // With inPlace, b is a component of the board compared where it lies, never copied, when
    // both stand alike; a is an image's, whose copies are kept.
    static bool Matches(Entry& a, Entry& b, bool inPlace);
    std::string PinName(int32_t index, const PadVia& pad) const;
    std::string PinName(int32_t index, int32_t padNumber, const PadVia& pad) const;
    // Library component and footprint, folded.
    static std::string CandidateKey(const Pattern& component);

    std::vector<std::unique_ptr<Image>> images_;
    std::vector<std::unique_ptr<Entry>> entries_;
    // Images that may match a component: by library component and footprint, folded.
    std::unordered_map<std::string, std::vector<int32_t>> candidates_;
    std::unordered_map<std::string, int32_t> counters_;
    // Each component's image and designator, in a flat table found by the component's address:
    // the network asks for it once for every pin.
    struct Placed {
        const Pattern* component = nullptr;
        int32_t image = -1;
        std::string refDes;
    };
    const Placed* FindPlaced(const Pattern* component) const;
    void AddPlaced(const Pattern* component, int32_t image);
    size_t SlotOf(const Pattern* component) const;
    // A power of two of slots, at most half of them taken.
    std::vector<Placed> placed_;
    size_t placedCount_ = 0;
};
