// A printer page a test can look at, and poppler's tools to read back a PDF: a raster page
// that takes print jobs, so that a job draws through the raster device exactly what it sends
// a PDF page, the program's port hooks with that printer, and the tools run as child
// programs.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmn/view/PortHooks.h"
#include "platform/graphics/RasterDc.h"

extern char** environ;

namespace test {

// A raster page that takes print jobs, so that a job draws through the raster device exactly
// what it sends a PDF page. The page is the test's: it outlives the job's device.
class RasterPrinterDc : public plat::Dc {
public:
    RasterPrinterDc(plat::RasterDc& page, int32_t pixelsPerInch)
        : inner_(&page), ppi_(pixelsPerInch) {
        inner_->SetResolution(ppi_, ppi_);
    }
    int32_t Pages() const { return pages_; }

    plat::DeviceKind Kind() const override { return plat::DeviceKind::Printer; }
    plat::DeviceCaps Caps() const override {
        return {inner_->Width(), inner_->Height(), ppi_, ppi_};
    }
    bool StartDoc(std::string_view) override { return true; }
    bool StartPage() override { return true; }
    bool EndPage() override {
        if (onEndPage) {
            onEndPage();
        }
        return ++pages_ > 0;
    }
    // Runs while the page's port is still current.
    std::function<void()> onEndPage;
    bool EndDoc() override { return pages_ > 0; }
    bool AbortDoc() override { return true; }
    // A job that turns its pages gets the raster this answers for the orientation (the test's,
    // of the turned size); without it, or when it answers null, the page keeps its orientation.
    std::function<plat::RasterDc*(bool landscape)> onTurn;
    bool SetPageLandscape(bool landscape) override {
        plat::RasterDc* page = onTurn ? onTurn(landscape) : nullptr;
        if (page == nullptr) {
            return false;
        }
        inner_ = page;
        inner_->SetResolution(ppi_, ppi_);
        return true;
    }

    plat::Pen SetPen(const plat::Pen& pen) override {
        inner_->SetPen(pen);
        return Dc::SetPen(pen);
    }
    plat::Brush SetBrush(const plat::Brush& brush) override {
        inner_->SetBrush(brush);
        return Dc::SetBrush(brush);
    }
    plat::RasterOp SetRop(plat::RasterOp op) override {
        inner_->SetRop(op);
        return Dc::SetRop(op);
    }
    plat::BackgroundMode SetBackgroundMode(plat::BackgroundMode mode) override {
        inner_->SetBackgroundMode(mode);
        return Dc::SetBackgroundMode(mode);
    }
    plat::Colour SetBackgroundColour(plat::Colour colour) override {
        inner_->SetBackgroundColour(colour);
        return Dc::SetBackgroundColour(colour);
    }
    plat::Colour SetTextColour(plat::Colour colour) override {
        inner_->SetTextColour(colour);
        return Dc::SetTextColour(colour);
    }
    uint32_t SetTextAlign(uint32_t align) override {
        inner_->SetTextAlign(align);
        return Dc::SetTextAlign(align);
    }
    plat::FillMode SetFillMode(plat::FillMode mode) override {
        inner_->SetFillMode(mode);
        return Dc::SetFillMode(mode);
    }
    void SetFont(const plat::Font& font) override {
        inner_->SetFont(font);
        Dc::SetFont(font);
    }
    void SetClipRect(const plat::DevRect& rect) override {
        inner_->SetClipRect(rect);
        Dc::SetClipRect(rect);
    }
    void IntersectClipRect(const plat::DevRect& rect) override {
        inner_->IntersectClipRect(rect);
        Dc::IntersectClipRect(rect);
    }
    void RemoveClip() override {
        inner_->RemoveClip();
        Dc::RemoveClip();
    }
    int32_t SaveState() override {
        inner_->SaveState();
        return Dc::SaveState();
    }
    bool RestoreState() override {
        inner_->RestoreState();
        return Dc::RestoreState();
    }
    void MoveTo(int32_t x, int32_t y) override {
        inner_->MoveTo(x, y);
        Dc::MoveTo(x, y);
    }
    void LineTo(int32_t x, int32_t y) override {
        inner_->LineTo(x, y);
        Dc::MoveTo(x, y);
    }
    void Polyline(const plat::DevPoint* p, int32_t n) override { inner_->Polyline(p, n); }
    void Polygon(const plat::DevPoint* p, int32_t n) override { inner_->Polygon(p, n); }
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
        inner_->Rectangle(l, t, r, b);
    }
    void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override {
        inner_->RoundRect(l, t, r, b, w, h);
    }
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
        inner_->Ellipse(l, t, r, b);
    }
    void Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
             int32_t ey) override {
        inner_->Arc(l, t, r, b, sx, sy, ex, ey);
    }
    void Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
               int32_t ey) override {
        inner_->Chord(l, t, r, b, sx, sy, ex, ey);
    }
    void Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
             int32_t ey) override {
        inner_->Pie(l, t, r, b, sx, sy, ex, ey);
    }
    void SetPixel(int32_t x, int32_t y, plat::Colour colour) override {
        inner_->SetPixel(x, y, colour);
    }
    void TextOut(int32_t x, int32_t y, std::string_view text) override {
        inner_->TextOut(x, y, text);
    }
    void FrameRect(const plat::DevRect& rect, const plat::Brush& brush) override {
        inner_->FrameRect(rect, brush);
    }
    void FloodFill(int32_t x, int32_t y, plat::Colour border) override {
        inner_->FloodFill(x, y, border);
    }
    bool BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, plat::Dc* source, int32_t sx,
                int32_t sy, plat::BlitOp op) override {
        return inner_->BitBlt(x, y, w, h, source, sx, sy, op);
    }

private:
    plat::RasterDc* inner_;
    int32_t ppi_;
    int32_t pages_ = 0;
};

// Runs a program with the arguments; its standard output, or nothing when it failed.
inline bool RunTool(const std::vector<std::string>& arguments, std::string* output = nullptr) {
    std::string out;
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (output != nullptr) {
        *output = out;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A field of pdfinfo's report, its value without the padding; empty when it is not there.
inline std::string PdfInfoField(const std::string& info, const std::string& name) {
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) {
        return {};
    }
    const size_t start = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

// Whether poppler's pdfinfo and pdftoppm are on the PATH.
inline bool HasPopplerTools() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    bool info = false;
    bool render = false;
    for (size_t start = 0; start <= dirs.size();) {
        const size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path dir = dirs.substr(start, colon - start);
        info = info || std::filesystem::exists(dir / "pdfinfo");
        render = render || std::filesystem::exists(dir / "pdftoppm");
        start = colon + 1;
    }
    return info && render;
}

// The program's port hooks, with the printer a device the test makes.
class HeldPrinter : public PortHooks {
public:
    explicit HeldPrinter(std::function<std::unique_ptr<plat::Dc>()> make)
        : program_(&GetPortHooks()), make_(std::move(make)) {
        previous_ = SetPortHooks(this);
    }
    ~HeldPrinter() override { SetPortHooks(previous_); }
    HeldPrinter(const HeldPrinter&) = delete;
    HeldPrinter& operator=(const HeldPrinter&) = delete;

    bool GetBackgroundColour(plat::Colour& colour) override {
        return program_->GetBackgroundColour(colour);
    }
    bool GetMinPrintedLineWidth(int32_t& pixels) override {
        return program_->GetMinPrintedLineWidth(pixels);
    }
    // The test's device; when it makes none, the program's printer.
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        std::unique_ptr<plat::Dc> dc = make_();
        return dc != nullptr ? std::move(dc) : program_->CreatePrinterDc();
    }
    std::string GetDefaultPrinterSetting() override { return program_->GetDefaultPrinterSetting(); }
    std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string& driver,
                                                const std::string& device,
                                                const std::string& port) override {
        return program_->CreateDcFromNames(driver, device, port);
    }
    bool GetSelectionBounds(GenRect& bounds) override {
        return program_->GetSelectionBounds(bounds);
    }

private:
    PortHooks* program_;
    PortHooks* previous_ = nullptr;
    std::function<std::unique_ptr<plat::Dc>()> make_;
};

}  // namespace test
