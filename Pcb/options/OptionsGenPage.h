// The layer colour page of the display options: colour kinds 0 to 4 (vias, pads, lines, areas,
// texts) of nine layers at a time under a scroll bar, and the eleven special colours. It works
// on a copy of the screen display manager (or the print one, when the print dialog uses it
// alone) and copies it back at OK; a plane layer whose area colour changed gives its net the
// new colour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/dialogs/APaletteCtrl.h"
#include "cmn/optiondialogs/APropertySheet.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"

class OptionsGenPage : public APropertyPage {
public:
    static constexpr uint32_t kTemplateId = 648;
    static constexpr uint32_t kGrid = 2327;
    static constexpr uint32_t kScrollBar = 2699;
    static constexpr uint32_t kDefaults = 3513;
    static constexpr int32_t kRows = 9;
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kLastFirstLayer = 991;
    static constexpr std::array<uint32_t, kRows> kRowButtons = {2416, 2417, 2418, 2419, 2420,
                                                                2421, 2422, 2423, 2426};
    static constexpr std::array<uint32_t, kKinds> kColumnButtons = {2545, 2471, 2413, 2487, 2544};

    // The special colours: their colour table entry (or -1 for the three extra colours kept
    // outside the table), cell control, button and whether print mode offers them.
    struct Single {
        int32_t entry;
        uint32_t cell;
        uint32_t button;
        bool inPrint;
    };
    static const std::array<Single, 11> kSingles;

    explicit OptionsGenPage(bool printMode);
    ~OptionsGenPage() override;

    // The copy the page edits.
    PcbDisplayMgr& Working() { return print_ ? printCopy_ : screenCopy_; }
    int32_t FirstVisibleLayer() const { return first_; }
    // The row button's text for the layer: its name, or "(Layer%02d)".
    static std::string RowLabel(int32_t layer);
    // A scroll code of the bar (with the thumb position): the rows move, the colours shown so
    // far go into the copy first.
    void Scroll(int32_t code, int32_t position);
    void OnDefaults();

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnApply() override;

private:
    struct PlaneEntry {
        int32_t layer;
        int32_t netIndex;
        plat::Colour colour;
    };
    void LoadVisibleRows();
    void StoreVisibleRows();
    void ShowRowLabels();
    void ShowCells();
    void SetRowForAllKinds(int32_t row);
    void SetColumnForAllLayers(int32_t kind);
    void NotePlaneNets();
    static plat::Colour SingleColour(const PcbDisplayMgr& manager, const Single& single);
    static void SetSingleColour(PcbDisplayMgr& manager, const Single& single, plat::Colour colour);

    bool print_;
    PcbDisplayMgr screenCopy_;
    PcbPrintDisplayMgr printCopy_;
    int32_t first_ = 1;
    std::array<plat::Colour, kRows * kKinds> cells_{};
    APaletteCtrl grid_{kKinds, kRows, 0, kScrollBar};
    std::array<std::unique_ptr<APaletteCtrl>, 11> singles_;
    std::vector<PlaneEntry> planes_;
};
