// The hole range dialog: for the pad or via styles with a hole, the layers each one drills
// through, shown as a selected range of the layer list and as a cross-section drawing (a row
// per layer with the style's shape there, and a bar of the hole's width over the range). It
// only shows: nothing is written back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/AViewer.h"

class BitArray;
class DrawObj;
class PadViaStyle;
class StyleMgr;
class TextStyle;

class HoleRangeDlg : public ADialog {
public:
    static constexpr uint32_t kTemplate = 518;
    static constexpr uint32_t kStyleList = 2291;
    static constexpr uint32_t kLayerList = 2290;
    static constexpr uint32_t kPreview = 2256;
    static constexpr uint32_t kPadTitle = 57528;
    static constexpr uint32_t kViaTitle = 57527;
    static constexpr uint32_t kLabelStyleName = 2807;
    static constexpr uint32_t kCloseText = 25092;
    static constexpr uint32_t kNoMemoryMessage = 5139;

    // The style name and the bit set must be given (internal errors otherwise); the viewer
    // writes nothing back, so the set is not kept.
    HoleRangeDlg(bool padStyles, const char* styleName, BitArray* changed, plat::Window* parent);
    ~HoleRangeDlg() override;

    // The drawing of the current style, in the order it was made: per row a label and, where
    // the style has a shape, a line; the hole bar last.
    const std::vector<std::unique_ptr<DrawObj>>& GetPreviewObjects() const { return preview_; }
    // The style shown.
    int32_t GetCurrentEntry() const { return current_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnViewerFit(uint32_t viewerId) override;
    void OnViewerDraw(uint32_t viewerId) override;

private:
    struct StyleEntry {
        std::string name;
        int16_t start;
        int16_t end;
    };

    StyleMgr* Styles() const;
    PadViaStyle* StyleOf(const StyleEntry& entry) const;
    bool FillStyles();
    bool FillLayers();
    bool MakeLabelStyle();
    void SelectRange();
    void BuildPreview();

    bool padStyles_;
    std::string firstName_;
    std::vector<StyleEntry> styles_;
    std::vector<int16_t> layers_;
    int32_t current_ = 0;
    std::vector<std::unique_ptr<DrawObj>> preview_;
    TextStyle* labelStyle_ = nullptr;
    int16_t labelStyleIndex_ = 0;
    std::unique_ptr<AViewer> viewer_;
};
