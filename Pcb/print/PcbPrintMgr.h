// The board's print manager: its named set of print items and section 700, the print job
// (printer port, pages cut from each selected item at its scale or fitted to one page, each
// page's objects drawn through the printer port), and the state the print dialogs, the
// preview and the region tool share (print mode, fit-all switch, work and temporary items).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cmn/attributes/Field.h"
#include "cmn/database/SetMgr.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class APort;
class AppRect;
class CancelDlg;
class DesignView;
class DisplayMgr;
class DrawObj;
class FileObj;
class PadVia;
class Pattern;
class PcbLayer;
class PrintItem;
class PrintPort;
class Variant;

namespace plat {
class Window;
}

class PcbPrintMgr : public SetMgr {
public:
    static constexpr uint8_t kSizeRecord = 40;
    static constexpr uint32_t kBuckets = 13;
    // Command id of the tool a region pick goes back to.
    static constexpr int32_t kDefaultToolId = 32816;
    // Print modes.
    static constexpr int32_t kModeExtents = 0;
    static constexpr int32_t kModeViewArea = 1;
    static constexpr int32_t kModeInvalid = 2;
    static constexpr int32_t kModeAsDisplayed = 3;
    // Texts of the job.
    static constexpr uint32_t kStrPrinting = 2188;
    static constexpr uint32_t kStrPrintingItem = 2189;
    static constexpr uint32_t kStrJobName = 2195;
    static constexpr uint32_t kMsgNoDrillSymbols = 5574;
    static constexpr uint32_t kStrMacroPrint = 7768;

    PcbPrintMgr();
    ~PcbPrintMgr() override;

    // Section 700 from the record after the section marker: record 40, the item groups and
    // the end record. The manager is emptied first; false at the first record that fails.
    bool Read(FileObj* stream);
    // Record 40, every item in index order and the end record.
    bool Write(FileObj* stream);

    PrintItem* GetItem(uint16_t index);
    // The first index a member can hold (slot 0 is the placeholder of this set).
    int32_t FirstIndex() const;
    // Every item in index order.
    std::vector<PrintItem*> Items();
    // Case-insensitive over the first 40 characters; null when none.
    PrintItem* FindItemNoCase(const char* name);

    // --- printing ---
    // Prints every item whose selection bit is set, in index order; true when the job ran to
    // its end (also when it had nothing to draw).
    bool Print(plat::Window* parent);
    // Prints the one item of the name by selecting it alone; every item's selection comes back.
    bool PrintByName(const char* name, plat::Window* parent);
    // Opens and closes the printer port of a job; the printer port and the print display
    // manager are current in between.
    bool BeginPrinting(const char* jobName);
    void EndPrinting();
    // The pages of the current item; false only when the user chose to stop the job.
    bool PrintItemPages(CancelDlg* dialog, const plat::DevRect& device, const GenRect& world);
    // Everything of the item in the tile, drawn into the current port; true when at least one
    // object was drawn.
    bool DrawItem(const GenRect& tile, const GenRect* clip, PrintItem& item, CancelDlg* dialog,
                  bool nested);
    // The preview's twin: no cancel polls, the search kept inside the workspace, fields in
    // patterns drawn plainly.
    bool DrawPreviewPage(const GenRect& tile, const GenRect* clip, PrintItem& item, bool nested);
    // The area the item prints, in world units.
    void GetExtents(PrintItem& item, GenRect& out);
    // The world area a port shows on a device rectangle grown by a few pixels on each side.
    static GenRect WorldAround(APort& port, const plat::DevRect& device, int32_t pixels);
    // The pads and vias the item prints that lie in the rectangle.
    void CollectPadsAndVias(const GenRect& rect, PrintItem& item, std::vector<PadVia*>& out);
    // Lets the screen handle its messages with its own port and display manager.
    void PollCancel(CancelDlg* dialog);
    // The item that prints a design view's content: the item with the view's layers and region.
    std::unique_ptr<PrintItem> MakeViewItem(PrintItem& item, const DesignView& view);
    // Whether the last job's document reached its printer (a PDF written, the spooler took
    // it): false when it had no page or the printer refused it.
    bool WasOutputWritten() const { return outputWritten_; }
    // Ends the output dialog with 1099 and opens the preview of the selected items; message
    // 61705 when it cannot start.
    void OpenPreview(plat::Window* outputDialog);
    // The macro line of printing and each item's.
    void WriteMacro();

    // The work item's region; all zero without one. Setting without one does nothing.
    void GetRegion(AppRect& out) const;
    void SetRegion(int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Owned; null clears it.
    void SetWorkItem(PrintItem* item);
    PrintItem* GetWorkItem() const { return workItem.get(); }

    APort* savedPort = nullptr;
    DisplayMgr* savedDisplayMgr = nullptr;
    PrintItem* currentItem = nullptr;
    int32_t jobDrillSymbolSize = 0;
    // 0 each item's extents or region, 1 the active view's area, 3 the view as displayed.
    int32_t printMode = kModeExtents;
    uint8_t fitAllToPage = 0;
    int32_t tempItemIndex = -1;
    uint8_t regionPickRequested = 0;
    int32_t savedToolId = kDefaultToolId;
    // The output dialog that started a preview; nothing reads it.
    plat::Window* previewDialog = nullptr;

    PrintPort* GetPrinterPort() const { return printerPort_.get(); }

private:
    // What one drawing of an item works with.
    struct DrawPass {
        GenRect tile;
        GenRect search;
        const GenRect* clip = nullptr;
        CancelDlg* dialog = nullptr;
        bool nested = false;
        bool preview = false;
        Variant* variant = nullptr;
        FieldVariant fieldVariant;
        // The printed patterns, found once for every layer the pass draws, and for each layer
        // that their parts and attributes lie on, the places in that list of the patterns on it.
        std::vector<Pattern*> patterns;
        std::unordered_map<int32_t, std::vector<uint32_t>> patternsOnLayer;
        bool patternsFound = false;
        void AddPattern(Pattern* pattern, std::vector<int32_t>& layers);
        // The objects of all layers that the pass draws before the printed layers, each with
        // whether it is drawn as shown whatever its display state.
        struct ZeroObject {
            DrawObj* obj = nullptr;
            bool forced = false;
        };
        std::vector<ZeroObject> zeroObjects;
        bool zeroFound = false;
        // The pads and vias of the pass by what decides their shape on a layer (kind, side
        // and style): for each pad its group, and the first pad of each group.
        std::vector<uint32_t> padGroups;
        std::vector<PadVia*> groupFirsts;
    };

    // One page of the tile the port holds.
    void PrintPage(CancelDlg* dialog, PrintItem& item, const GenRect& extents);
    bool DrawItemPasses(const GenRect& tile, const GenRect* clip, PrintItem& item,
                        CancelDlg* dialog, bool nested, bool preview);
    // Each pass is false when the job was cancelled.
    bool DrawOne(DrawPass& pass, DrawObj* obj, bool forced);
    bool DrawLayerZero(DrawPass& pass, PrintItem& item);
    // One walk of the index of all layers over the pass's search area gathers what the three
    // walks of the pads, of the objects before the layers and of the patterns would find.
    void GatherAllLayers(DrawPass& pass, PrintItem& item, std::vector<PadVia*>& pads);
    bool DrawPrintedLayer(DrawPass& pass, PcbLayer& layer, PrintItem& item,
                          const std::vector<PadVia*>& pads);
    bool DrawPatternsOnLayer(DrawPass& pass, int32_t number, PrintItem& item);
    // Calls draw for each pattern in the pass's search area that its variant keeps and that
    // has a part or an attribute on the layer; false once the job is cancelled.
    template <typename DrawPattern>
    bool ForEachPrintedPattern(DrawPass& pass, int32_t layer, DrawPattern draw);
    void DrawViewContent(DrawPass& pass, DesignView& view, PrintItem& item);
    // Polls after an object; true when the job is cancelled.
    bool Cancelled(CancelDlg* dialog);

    std::unique_ptr<PrintPort> printerPort_;
    std::unique_ptr<PrintItem> workItem;
    bool outputWritten_ = false;
    bool drew_ = false;
};
