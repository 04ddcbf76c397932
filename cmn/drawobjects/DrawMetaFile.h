// The picture drawing object: an enhanced metafile placed in a rectangle on a layer, stored as
// record 100 with its bits in records 101, and played into the current port in one colour (a
// quarter turn with the port's rotation; a mirrored view shows a placeholder text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "platform/graphics/Metafile.h"

class DrawMetaFile;

// The colours of the display manager that a picture draws in.
class PictureColourHooks {
public:
    virtual ~PictureColourHooks() = default;
    virtual plat::Colour SelectionColour() { return 0xFFFFFF; }
    virtual plat::Colour PaletteColour(int32_t index) { return 0x00FFFF; }
    virtual bool UseOverrideColour() { return false; }
    virtual plat::Colour OverrideColour() { return 0xFFFFFF; }
    virtual plat::Colour LayerColour(int32_t layer) { return 0xFFFFFF; }
    virtual bool IsDimming() { return false; }
    virtual plat::Colour DimColour(plat::Colour colour) { return colour; }
    virtual bool IsMergeDrawing() { return false; }
};

// Installs the hooks (not owned); null goes back to the defaults. Returns the previous ones.
PictureColourHooks* SetPictureColourHooks(PictureColourHooks* hooks);

class DrawMetaFile : public DrawObj {
public:
    static constexpr uint8_t kPictureRecord = 100;
    static constexpr uint8_t kPictureDataRecord = 101;

    DrawMetaFile();
    DrawMetaFile(const DrawMetaFile& other);
    ~DrawMetaFile() override;

    // Record 100 is the current record: byte size, word count, scale (1.0 when absent); then
    // the base records and the records 101. False for anything missing or malformed, and for a
    // picture with a record type outside the accepted set.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Replaces the picture by one made from the bits; false (and no picture) when they are not
    // a picture at all.
    bool SetPictureBits(const uint8_t* bits, size_t size);
    const std::vector<uint8_t>& GetPictureBits() const { return bits_; }
    bool HasPicture() const { return !bits_.empty(); }
    // Every record of the picture is of an accepted type.
    bool CheckRecords() const { return valid_; }
    // The natural size at the rectangle's left-bottom corner; false when there is no readable
    // picture (the rectangle is kept).
    bool FitNaturalSize();
    bool SetScale(double scale);
    // An enhanced metafile file; false for one that cannot be read or is not a picture.
    bool LoadFile(const char* name);

    // Edit handles at the four corners (left-top, right-top, right-bottom, left-bottom), held by
    // the current design while this object owns them.
    bool CreateHandles();
    bool DeleteHandles();
    // 1 to 4: the first handle that contains the point; 0 for none.
    int32_t HandleIndexAt(const AppPoint& point) const;
    bool OwnsHandles() const;

    // The natural size at scale 1 in world units.
    bool GetNaturalSize(int32_t& width, int32_t& height) const;

    // --- drawing-object operations ---
    void UpdateBounds() override {}
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    // true creates the handles, false deletes them.
    bool CanEditHandles(bool show) override;
    // Draws the owned handles; drawing them again erases them.
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override { return false; }
    bool Rotate90(const AppPoint* centre, int32_t flag) override { return false; }
    bool GetReferencePoint(AppPoint& point) const override;
    // A picture prototype whose scale is set and differs: this picture takes it.
    bool ApplyPrototype(const DrawObj* prototype) override;
    // The properties dialog over a copy of the selected pictures (scale 0 when they differ),
    // or over the environment's prototype picture when none is selected.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // "(METAFILE": the lower-left corner, the size, the scale and the picture's bytes as
    // little-endian 32-bit words.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    void SetRect(int32_t left, int32_t bottom, int32_t right, int32_t top);

    int32_t anchorMode = 0;
    double scale = 1.0;
    AppPoint dragAnchor;
    int32_t startWidth = 0;
    int32_t startHeight = 0;
    double aspectRatio = 1.0;
    int32_t widthLimits[2] = {0, 0};
    int32_t heightLimits[2] = {0, 0};

private:
    // The rectangle a resize move to the point gives; false when it breaks a limit.
    bool ResizedRect(const AppPoint& point, const AppPoint& offset, AppRect& result) const;
    // Plays the picture into the port's device over the device rectangle in the colour.
    void Play(APort& port, const plat::DevRect& target, plat::Colour colour);

    std::vector<uint8_t> bits_;
    plat::Metafile picture_;
    bool valid_ = false;
};
