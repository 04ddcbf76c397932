// The design view: a frame on a documentation layer that shows a region of the live board,
// limited to a set of layers, scaled and optionally mirrored, with an underlined title and a
// caption under it; record 142, its layout, text form, moves, handle resize and properties,
// and its drawing on screen and the port mapping that printing uses.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "gen/BitArray.h"

class APort;
class Layer;

class DesignView : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 142;
    static constexpr int32_t kLayerBits = 1000;
    static constexpr uint8_t kMixedMirror = 255;
    // A scale read from a file outside (0, kMaxScale] is refused.
    static constexpr double kMaxScale = 1e9;

    DesignView();
    // The text design format reader's view: the templates (when given) are copied, the
    // layout is made.
    DesignView(const AppPoint& anchor, int32_t styleIndex, double scale, uint8_t mirror,
               const MorvelText* titleTemplate, const MorvelText* captionTemplate,
               const AppRect& region, const BitArray& layers);
    ~DesignView() override;

    // The frame: the frame position and the region's size times the scale.
    AppRect GetViewRect() const;
    std::string GetTitle() const { return title.GetTextString(); }
    std::string GetCaption() const { return caption.GetTextString(); }
    void SetTitle(const char* text);
    void SetCaption(const char* text);
    void SetTextStyleIndex(int32_t index);
    void ClearLayers() { layerSet.ClearAll(); }
    // Takes the bits of layers 0 to 999 from the given array (any count, allocated or not).
    void SetLayerBits(const BitArray& layers);
    void SetLayerBit(int32_t layer);
    bool HasLayerBit(int32_t layer) const;
    // Clears the bits of layers the board has no more.
    void DropMissingLayers();
    void Layout();
    // The layer only when it is an existing non-signal layer 1 to 999.
    bool TakeLayer(int16_t layer);
    // Gives the port the mapping that shows the region in the frame (mirrored for a mirrored
    // view), with the current port as the reference.
    void SetupPortMapping(APort& port) const;
    void DrawDrillSymbols(const std::vector<Layer*>& layers, const std::vector<DrawObj*>& objects);
    // The prototype of the selection, or null; sets the multi-selection flag.
    DesignView* BuildPrototype(MorvelCollection* selection, bool& several);

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SetSelected(bool on) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool on) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    void SetLayer(int16_t layer) override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool CanEditHandles(bool create) override;
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override { return true; }
    bool Rotate90(const AppPoint* centre, int32_t flag) override { return true; }
    bool Flip(const AppPoint* centre, int32_t flag) override { return true; }
    bool ApplyPrototype(const DrawObj* prototype) override;
    DrawObj* EditProperties(bool fromSelection, MorvelCollection* selection,
                            int32_t flags) override;
    bool GetReferencePoint(AppPoint& point) const override;

    BitArray layerSet{kLayerBits};
    AppRect region;
    uint8_t mirror = 0;
    AppPoint anchor;
    AppPoint framePosition;
    MorvelText title{0};
    MorvelText caption{0};
    Line underline{1, Line::kPenContinuous};
    int32_t textStyleIndex = 0;
    double scale = 1.0;
    int32_t handleIndex = 0;
    AppPoint dragStart;
    int32_t startWidth = 0;
    int32_t startHeight = 0;
    double aspectFactor = 1.0;
    int32_t minimumWidth = 0;
    int32_t maximumWidth = 0;
    int32_t minimumHeight = 0;
    int32_t maximumHeight = 0;

private:
    // The colour rule of the view's drawing: true with the colour to use.
    bool ChooseColour(int32_t& colour) const;
    void DrawContent(bool useColour, int32_t colour);
    void DrawXorOutline();
    void DrawTexts(bool useColour, int32_t colour);
    bool DrawsContent() const;
    // Title, underline and caption, for the state and move operations they share.
    template <typename Fn>
    void ForEachPart(Fn&& fn) {
        fn(title);
        fn(underline);
        fn(caption);
    }
    void Normalise(MorvelText& text);
};
