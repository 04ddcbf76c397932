// The metafile port: a drawing port whose device is a picture being recorded, an enhanced one
// or one of the older Windows format. The enhanced picture carries a description that names the
// maker and the picture's size in world units, which the picture object reads back when it
// places the picture; the older one is painted in the background colour first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/view/APort.h"

namespace plat {
class Dc;
class MetafileDc;
class WinMetafileDc;
}

// The first text of a picture description written by this program.
inline constexpr char kPictureMaker[] = "Ombrix Technologies, Inc.";

class MetaPort : public APort {
public:
    MetaPort(PortWindow* window, bool enhanced);
    ~MetaPort() override;

    bool BeginDraw() override;
    void EndDraw() override;
    bool GetPixelsPerInchX(int32_t& value) override;
    bool GetPixelsPerInchY(int32_t& value) override;
    bool IsMetafile() const override { return true; }

    // Called once after BeginDraw, before anything is drawn: maps the world rectangle onto the
    // picture's 16-bit device space and records it as the picture's window.
    bool SetPictureArea(const GenRect& world);

    // The finished enhanced picture; empty before the recording ends.
    const std::vector<uint8_t>& GetEnhMetaFile() const { return enhMetafile_; }
    bool HasEnhMetaFile() const { return hasEnh_; }
    // Hands the picture to the owner; the port no longer holds it.
    std::vector<uint8_t> TakeEnhMetaFile();
    // The finished picture of the older format; empty before the recording ends.
    const std::vector<uint8_t>& GetWinMetaFile() const { return winMetafile_; }
    bool HasWinMetaFile() const { return hasWin_; }
    std::vector<uint8_t> TakeWinMetaFile();

    // The description for a picture of the world rectangle: maker, NUL, "height width", two NULs.
    static std::string MakeDescription(const GenRect& picture);

    // The world area the picture shows; all zero means the current selection's bounds.
    GenRect pictureRect;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    plat::DevRect pictureDeviceRect;
    bool enhanced = true;

private:
    std::unique_ptr<plat::MetafileDc> metaDc_;
    std::unique_ptr<plat::WinMetafileDc> winDc_;
    std::vector<uint8_t> enhMetafile_;
    std::vector<uint8_t> winMetafile_;
    bool hasEnh_ = false;
    bool hasWin_ = false;
};
