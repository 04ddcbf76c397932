// The pattern page of the pattern sheet: the reference designator, value, component type,
// library, pattern name, rotation, location, side, flipped and fixed states and the three
// component attributes of one pattern, or of the combined pattern that stands for several.
// In the viewer every input is locked when the page is filled; leaving the page stores back
// what it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class AViewer;
class Cmponent;
class Pattern;

class PatternPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 512;
    static constexpr uint32_t kRefDes = 2200;
    static constexpr uint32_t kValue = 2201;
    static constexpr uint32_t kType = 2046;
    static constexpr uint32_t kLibrary = 2044;
    static constexpr uint32_t kAttachedPattern = 2793;
    static constexpr uint32_t kAttachedPatternLabel = 2794;
    static constexpr uint32_t kPatternName = 2052;
    static constexpr uint32_t kPatternNameLabel = 2807;
    static constexpr uint32_t kRotation = 2799;
    static constexpr uint32_t kX = 2202;
    static constexpr uint32_t kY = 2203;
    static constexpr uint32_t kSide = 2790;
    static constexpr uint32_t kFlipped = 3057;
    static constexpr uint32_t kFixed = 3058;
    static constexpr uint32_t kShowRefDes = 2049;
    static constexpr uint32_t kShowType = 2050;
    static constexpr uint32_t kShowValue = 2051;
    static constexpr uint32_t kTextStyleButton = 2476;
    static constexpr uint32_t kComponentButton = 3472;
    static constexpr uint32_t kRefDesStyle = 2045;
    static constexpr uint32_t kTypeStyle = 2047;
    static constexpr uint32_t kValueStyle = 2048;
    static constexpr uint32_t kGluePoints = 2306;
    static constexpr uint32_t kPickPoints = 2307;
    static constexpr uint32_t kPreview = 2795;

    PatternPropertyPage(MorvelPropertySheet* sheet, const std::vector<Pattern*>& patterns,
                        bool single);
    ~PatternPropertyPage() override;

    bool OnInitPage() override;
    bool OnLeavePage() override;
    // The sheet's cancel (0, code 1) closes the preview; OK and Cancel flush the design's
    // pending notices. The page's own inputs are locked and send nothing.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnViewerFit(uint32_t viewerId) override;
    void OnViewerDraw(uint32_t viewerId) override;

    // The page's own copy of the library component, made at the fill.
    const Cmponent* GetComponentCopy() const { return component_.get(); }
    // The unflipped, unturned copy the preview shows; null without one.
    const Pattern* GetPreviewPattern() const { return preview_.get(); }
    bool HasPreviewViewer() const { return viewer_ != nullptr; }

private:
    void FillSingle(Pattern& p);
    void FillSeveral(Pattern& p);
    void LockDown();
    void ShowAttrState(uint32_t id, const Pattern& p, int32_t attrId);
    void ShowRightReading(uint32_t id, const Pattern& p, int32_t attrId);
    // The three attribute style combos over the design's text styles.
    void FillTextStyles(const Pattern& p);
    // The glue and pick points of the current graphics as "x, y".
    void FillPointLists(const Pattern& p);
    // The open libraries' file names up to the first empty slot.
    void FillLibraries();
    // Several patterns: the board's used components and their attached pattern names.
    void FillUsedComponents(const Pattern& p);
    // False (message 5139) when the viewer cannot be made.
    bool MakePreview(const Pattern& p);
    void ClosePreview();
    void StoreSingle(Pattern& p);
    void StoreSeveral(Pattern& p);
    void StoreFixed(Pattern& p);

    const std::vector<Pattern*>& patterns_;
    bool single_;
    std::string firstRefDes_;
    std::unique_ptr<Cmponent> component_;
    std::unique_ptr<AViewer> viewer_;
    std::unique_ptr<Pattern> preview_;
    int32_t librarySlot_ = 0;
};
