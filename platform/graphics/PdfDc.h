// The printer: a device context that writes each printed page as one page of a PDF file, its
// figures as vector paths.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Dc.h"
#include "platform/graphics/PdfContent.h"
#include "platform/graphics/PdfWriter.h"

namespace plat {

namespace figure {
struct DPoint;
struct Figure;
}  // namespace figure

// The page in device pixels at the resolution; the file is written at the document's start.
struct PrintTarget {
    std::string outputPath;
    int32_t pageWidth = 2550;  // 8.5 inches at 300 pixels per inch
    int32_t pageHeight = 3300;
    int32_t pixelsPerInch = 300;
};

class PdfDc : public Dc {
public:
    // Null when the path is empty, the resolution not within 1..10000 or a page side not
    // within 1..1000000.
    static std::unique_ptr<PdfDc> Create(const PrintTarget& target);
    ~PdfDc() override;

    DeviceKind Kind() const override { return DeviceKind::Printer; }
    DeviceCaps Caps() const final;

    // StartDoc opens the file (false when it cannot be created, or a document is open);
    // StartPage and EndPage bracket each page, and a page that is started again, or left open
    // at the document's end, is dropped without a trace; EndDoc writes the file out and is
    // false when that fails or no page was printed; AbortDoc drops the document and its file.
    bool StartDoc(std::string_view name) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    bool AbortDoc() override;
    bool SetPageLandscape(bool landscape) override;
    int32_t PageCount() const { return pages_; }

    // Several documents in one file: once shared, each StartDoc..EndDoc is a job whose pages
    // are held until it ends and then follow the last job's; AbortDoc drops the job's pages
    // alone, and EndDoc is false for a job without pages. FinishShared writes the file out
    // (false when it cannot be, or no job printed a page). A spooler's context prints each
    // document on its own and does not share.
    virtual bool CanShareDocuments() const { return true; }
    void ShareDocuments() { shared_ = true; }
    bool IsShared() const { return shared_; }
    bool FinishShared();

    // Raster operations other than Copy and Nop print as Copy: paper has no XOR.
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const DevPoint* points, int32_t count) override;
    void Polygon(const DevPoint* points, int32_t count) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
               int32_t startY, int32_t endX, int32_t endY) override;
    void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void FrameRect(const DevRect& rect, const Brush& brush) override;
    void FloodFill(int32_t x, int32_t y, Colour border) override;
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, BlitOp op) override;

    const PrintTarget& Target() const { return target_; }

protected:
    explicit PdfDc(const PrintTarget& target);
    // Before the document starts.
    void SetOutputPath(std::string path) { target_.outputPath = std::move(path); }

private:
    // What the page's content stream has set last, so that a figure writes only what
    // changes: a board sets the same few colours and widths on thousands of figures.
    struct Ink {
        Colour fill = 0;
        int32_t fillPattern = -1;  // the page's pattern in use, or -1 for the colour
        Colour stroke = 0;
        double width = 1;
        int32_t cap = 0;
        int32_t join = 0;
        int32_t dash = 0;  // PenStyle, Solid for none
    };

    void DiscardPage();
    // The pages printed so far out to the file; false, the file gone, when there are none.
    bool WriteFile();
    // Whether the operation draws: a page is open, the raster operation paints and the clip
    // is not empty. Sets the stream's clip to the state's (a saved state only while the clip
    // is narrower than the page, and set again only when it changes).
    bool Begin();
    void SetStreamClip(bool clipped, const DevRect& box);
    void FillColour(Colour colour);
    void StrokeColour(Colour colour);
    // The brush as the fill, false for a null brush. A solid brush in the fill already set,
    // as most of a board's figures are, returns at once.
    bool FillBrush(const Brush& brush) {
        if (brush.style == BrushStyle::Solid && ink_.fillPattern < 0 && ink_.fill == brush.colour) {
            return true;
        }
        return SetFillBrush(brush);
    }
    bool SetFillBrush(const Brush& brush);
    void LineStyle(double width, int32_t cap, int32_t join, int32_t dash);
    template <typename AddPath>
    void StrokeWithPen(AddPath addPath);
    void DrawFigure(const figure::Figure& figure);
    void AddPolyline(const std::vector<figure::DPoint>& points, bool closed, double shift);
    void AddEllipse(double cx, double cy, double rx, double ry);
    void Point(double x, double y, const char* op);

    // A finished page of a shared job, held until the job ends.
    struct HeldPage {
        std::vector<std::string> content;
        std::vector<PdfResource> resources;
        uint32_t fonts = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    PrintTarget target_;
    PdfWriter writer_;
    bool shared_ = false;
    std::vector<HeldPage> held_;
    std::string title_;
    PdfContent content_;
    std::vector<PdfResource> resources_;
    // The hatches of the page's patterns, in the order of their names.
    struct PatternKey {
        Hatch hatch;
        Colour colour;
        bool opaque;
        Colour background;
        bool operator==(const PatternKey&) const = default;
    };
    std::vector<PatternKey> patterns_;
    int32_t images_ = 0;
    uint32_t fonts_ = 0;
    Ink ink_;
    Ink inkOutsideClip_;
    bool streamClipped_ = false;
    DevRect streamClip_;
    bool inDoc_ = false;
    bool inPage_ = false;
    int32_t pages_ = 0;
};

// Why the last document of a printer context failed (a file that cannot be written, a job
// without pages, a spooler that refused it); empty after a success or a clear.
const std::string& LastPrinterError();
void SetPrinterError(std::string reason);
void ClearPrinterError();

}  // namespace plat
