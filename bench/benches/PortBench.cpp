// Drawing through the port against drawing straight with Cairo: 100,000 wide lines and
// 100,000 filled circles into a 2000 x 2000 raster, the same primitives both ways. Prints one
// line per figure, the ratio, and a digest of each raster.
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "cmn/geometry/AppEllps.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/NullDc.h"
#include "bench/benches/RasterBench.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"

namespace {

// The raster is square and this long on each side in pixels; Digest also takes it as the height
// and width of both surfaces it reads.
constexpr int32_t kSide = 2000;
// World units to one pixel. The world window is 2000 * 1000 = 2,000,000 units wide over 2000
// pixels, so a pixel coordinate times 1000 is its world coordinate, with no rounding loss.
constexpr int32_t kUnitsPerPixel = 1000;
constexpr int32_t kCount = 100000;
// Indexed with i % 4, so at least four entries must stay here. Neighbouring shapes differ in
// colour, which makes both ways of drawing set a new colour for each shape.
constexpr plat::Colour kColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

// Kept in whole pixels with y running down, as Cairo draws it; DrawThroughPort scales it and turns
// y over.
struct Line {
    int32_t x1, y1, x2, y2, width;  // pixels
    plat::Colour colour;
};
struct Circle {
    int32_t x, y, r;
    plat::Colour colour;
};

// A linear congruential step that relies on unsigned wrap-around. The low bits of such a sequence
// repeat after few steps, so the lowest eight are dropped and 24 bits are returned.
uint32_t Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// The seed is fixed, so every run draws the same shapes and the digests can be compared between
// runs. The order of the Next calls is part of the result: one call more or moved changes all the
// shapes after it.
void MakeShapes(std::vector<Line>& lines, std::vector<Circle>& circles) {
    uint32_t s = 12345;
    for (int32_t i = 0; i < kCount; ++i) {
        const int32_t x = static_cast<int32_t>(Next(s) % kSide);
        const int32_t y = static_cast<int32_t>(Next(s) % kSide);
        // The remainder is 0 to 200, so the offset runs from -100 to 100. A line from x = 1950
        // with dx = 100 ends at 2050, outside the raster, so some lines have to be clipped.
        const int32_t dx = static_cast<int32_t>(Next(s) % 201) - 100;
        const int32_t dy = static_cast<int32_t>(Next(s) % 201) - 100;
        // The width comes out as 6 to 15 pixels.
        lines.push_back(
            {x, y, x + dx, y + dy, 6 + static_cast<int32_t>(Next(s) % 10), kColours[i % 4]});
    }
    // The circles go on with the same random sequence, so another count of lines would change them
    // too.
    for (int32_t i = 0; i < kCount; ++i) {
        // The three values are drawn inside braces, where the language fixes the order from left
        // to right; in a plain function call the order would be open. The radius is 3 to 22
        // pixels.
        circles.push_back({static_cast<int32_t>(Next(s) % kSide),
                           static_cast<int32_t>(Next(s) % kSide),
                           3 + static_cast<int32_t>(Next(s) % 20), kColours[i % 4]});
    }
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Each shape in world units; the port maps them back onto the same pixels.
void DrawThroughPort(plat::Dc* dc, const std::vector<Line>& lines,
                     const std::vector<Circle>& circles, double& lineMs, double& circleMs) {
    bench::DcWindow window(dc);
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, kSide, kSide);
    port.SetWorldWindow(0, 0, kSide * kUnitsPerPixel, kSide * kUnitsPerPixel, false);
    port.isMapped = true;
    port.BeginDraw();
    // The clock starts after BeginDraw and is last read before EndDraw, so opening and closing the
    // drawing count in neither figure. DrawWithCairo leaves out its context's creation and the
    // flush in the same way.
    const auto t0 = std::chrono::steady_clock::now();
    for (const Line& l : lines) {
        // World y runs up and pixel y runs down, hence the subtraction: pixel row 500 becomes
        // (2000 - 500) * 1000 = 1,500,000. The width is scaled as well, 6 pixels to 6000 units.
        port.DrawClippedWideLine(AppPoint(l.x1 * kUnitsPerPixel, (kSide - l.y1) * kUnitsPerPixel),
                                 AppPoint(l.x2 * kUnitsPerPixel, (kSide - l.y2) * kUnitsPerPixel),
                                 l.width * kUnitsPerPixel, l.colour, 0);
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (const Circle& c : circles) {
        // Pen and brush get the same colour, so the rim does not stand out from the filling.
        // Selecting them is part of the timed work, as SetColour is on the Cairo side.
        port.SelectPen(APort::kPenSolid, 0, c.colour);
        port.SelectBrush(c.colour, false);
        port.FillEllipse(AppEllps(c.x * kUnitsPerPixel, (kSide - c.y) * kUnitsPerPixel,
                                  c.r * kUnitsPerPixel, c.r * kUnitsPerPixel));
    }
    const auto t2 = std::chrono::steady_clock::now();
    port.EndDraw();
    lineMs = Ms(t0, t1);
    circleMs = Ms(t1, t2);
}

// Cairo takes channels from 0 to 1, so 255 becomes 1.0; dividing by an integer 255 would leave
// only 0 or 1.
void SetColour(cairo_t* cr, plat::Colour c) {
    cairo_set_source_rgb(cr, plat::RedOf(c) / 255.0, plat::GreenOf(c) / 255.0,
                         plat::BlueOf(c) / 255.0);
}

// Draws in pixel coordinates on a surface the caller keeps; only the context made here is
// released.
void DrawWithCairo(cairo_surface_t* surface, const std::vector<Line>& lines,
                   const std::vector<Circle>& circles, double& lineMs, double& circleMs) {
    cairo_t* cr = cairo_create(surface);
    // Without antialiasing a pixel is either covered or not, so no blended edge colours reach the
    // digest.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Cairo's default cap cuts a line off square at its end point.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto t0 = std::chrono::steady_clock::now();
    for (const Line& l : lines) {
        SetColour(cr, l.colour);
        cairo_set_line_width(cr, l.width);
        // Adding a half moves the end from a pixel's corner to its centre: column 10 covers 10.0
        // to 11.0, with its centre at 10.5.
        cairo_move_to(cr, l.x1 + 0.5, l.y1 + 0.5);
        cairo_line_to(cr, l.x2 + 0.5, l.y2 + 0.5);
        cairo_stroke(cr);
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (const Circle& c : circles) {
        SetColour(cr, c.colour);
        // The fill before has emptied the path, so the arc starts without a line joining it to the
        // last circle.
        cairo_arc(cr, c.x, c.y, c.r, 0, 6.283185307179586);
        cairo_fill(cr);
    }
    const auto t2 = std::chrono::steady_clock::now();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    lineMs = Ms(t0, t1);
    circleMs = Ms(t1, t2);
}

// Folds the pixels row by row with an exclusive or and a wrapping multiplication, so a pixel's
// place counts as well as its colour. The surface must have 32 bits a pixel and be at least kSide
// on each side.
uint64_t Digest(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < kSide; ++y) {
        // The stride is in bytes and can exceed the row's pixels, so the offset is added before
        // the cast.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < kSide; ++x) {
            // The top byte is masked off because it carries no colour in Cairo's RGB24 format and
            // its content is undefined.
            h = (h ^ (row[x] & 0xFFFFFF)) * 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    std::vector<Line> lines;
    std::vector<Circle> circles;
    MakeShapes(lines, circles);

    std::unique_ptr<plat::RasterDc> raster = plat::RasterDc::Create(kSide, kSide);
    if (raster == nullptr) {
        std::fprintf(stderr, "no raster\n");
        return 1;
    }
    double portLines = 0, portCircles = 0;
    DrawThroughPort(raster.get(), lines, circles, portLines, portCircles);

    // A new image surface starts out black. It is painted white before any timing, and since the
    // digest reads every pixel the ground counts in it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* white = cairo_create(surface);
    cairo_set_source_rgb(white, 1, 1, 1);
    cairo_paint(white);
    cairo_destroy(white);
    double cairoLines = 0, cairoCircles = 0;
    DrawWithCairo(surface, lines, circles, cairoLines, cairoCircles);

    // Takes every call and draws nothing: what the port itself costs.
    bench::NullDc null(plat::DeviceKind::Raster, {kSide, kSide, 96, 96});
    // The same shapes pass through the same loops and mapping, so the port's time on the raster
    // less this time is roughly the device's share.
    double nullLines = 0, nullCircles = 0;
    DrawThroughPort(&null, lines, circles, nullLines, nullCircles);

    // The overall ratio is taken from the sums, not as the mean of the two ratios: 300 + 200 ms
    // against 200 + 200 ms gives 1.25, and above 1 the port is the slower.
    const double portTotal = portLines + portCircles;
    const double cairoTotal = cairoLines + cairoCircles;
    std::printf("port wide lines: %.1f ms\n", portLines);
    std::printf("port filled circles: %.1f ms\n", portCircles);
    std::printf("cairo wide lines: %.1f ms\n", cairoLines);
    std::printf("cairo filled circles: %.1f ms\n", cairoCircles);
    std::printf("port alone (no device) lines + circles: %.1f ms\n", nullLines + nullCircles);
    std::printf("ratio port / cairo: %.2f (lines %.2f, circles %.2f)\n", portTotal / cairoTotal,
                portLines / cairoLines, portCircles / cairoCircles);
    // The two digests are not compared with each other. Both go into the final digest, so a change
    // in either raster shows there.
    const uint64_t portDigest = Digest(raster->Surface());
    const uint64_t cairoDigest = Digest(surface);
    std::printf("digest port raster: %016llx\n", static_cast<unsigned long long>(portDigest));
    std::printf("digest cairo raster: %016llx\n", static_cast<unsigned long long>(cairoDigest));
    // Released only now, because Digest reads the pixels in the surface's own memory.
    cairo_surface_destroy(surface);
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(portDigest));
    digest.Add(static_cast<int64_t>(cairoDigest));
    return bench::Finish(digest.Value());
}
