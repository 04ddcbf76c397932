// The title sheet a layer can carry: the border, the zone band with its separators and zone
// labels, and the title block (a drawing collection of texts, fields, lines, tables and
// pictures); record 93, the zone reference of a point and its drawing-exchange output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/geometry/AppPoint.h"
#include "platform/graphics/Dc.h"

class Field;
class FileObj;
class ReportWriter;
class StyleObj;
class Variant;

class TitleSheet {
public:
    static constexpr uint8_t kRecordType = 93;
    static constexpr int32_t kLetters = 1;
    static constexpr int32_t kNumbers = 2;
    static constexpr int32_t kMaxNameLength = 260;

    // Zones along one direction: the count, the label kind (1 letters, 2 numbers) and the
    // order (1 or 2).
    struct Zones {
        int32_t count = 1;
        int32_t labelKind = kNumbers;
        int32_t order = 1;
    };

    // Inset 500 mil from the current design's workspace (an internal failure without one).
    TitleSheet();
    virtual ~TitleSheet();
    TitleSheet(const TitleSheet&) = delete;
    TitleSheet& operator=(const TitleSheet&) = delete;

    void SetName(const std::string& text) { name = text; }
    void SetFrame(bool border, int32_t height, int32_t width, const AppPoint& at);
    // Each value only when it is not negative.
    void SetTitleBlockOffset(int32_t x, int32_t y);

    // The border and zone band from the frame and zone settings; nothing for an empty frame.
    void BuildFrame();
    void DrawFrame(plat::Colour colour);
    void RebuildAndDraw(plat::Colour colour);
    void DrawWithVariant(Variant* variant);
    void DrawForVariant(Variant* variant);
    // Every field of the title block re-evaluated, or those named as the field.
    void RefreshFields(const Field* field);
    // The title block's fields of the name go; true when one went.
    bool RemoveFields(const std::string& fieldName);
    bool UsesTextStyle(const StyleObj* style) const;
    void ReplaceTextStyle(const StyleObj* style, StyleObj* replacement);
    // The frame's inner lower-right corner; false, (0, 0), for an empty frame.
    bool GetTitleBlockCorner(AppPoint& corner) const;
    // "[" horizontal label, vertical label "]"; "?" for a part outside the frame.
    std::string ZoneOfPoint(const AppPoint& point) const;
    // The objects of a binary design file become the title block.
    bool LoadTitleBlock(const char* fileName, void* progress);

    // Record 93 must come next; a title block follows when record 98 does.
    virtual bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // "(TITLESHEET" of the text design format: name, scale, title block offset, frame, zones
    // (their text style by name, from the current design) and the title block's objects.
    bool WriteAscii(ReportWriter* writer) const;
    virtual plat::Colour GetColor();
    virtual bool WriteDxf(ReportWriter* writer, int32_t unit, const char* layerName, bool fourth,
                          int32_t fifth);

    DrawCollection* GetTitleBlock() const { return titleBlock.get(); }
    void SetTitleBlock(DrawCollection* block) { titleBlock.reset(block); }
    const DrawCollection& Border() const { return Frame().border; }
    const DrawCollection& ZoneBand() const { return Frame().zoneBand; }

    std::string name;
    double scaleValue = 1.0;
    int32_t lineWidth;
    Zones verticalZones;
    Zones horizontalZones;
    uint8_t showZones = 0;
    int16_t zoneTextStyleIndex = 0;
    int32_t frameHeight = 0;
    int32_t frameWidth = 0;
    AppPoint origin;
    uint8_t showBorder = 0;
    int32_t titleBlockOffsetX = 0;
    int32_t titleBlockOffsetY = 0;

protected:
    // Record 93 itself: the settings, all taken only when every field reads.
    bool ReadSettings(FileObj* stream);
    // Record 98 next: it becomes the title block; a failed read keeps the one held.
    bool ReadTitleBlock(FileObj* stream);

private:
    // The border's and zone band's pieces.
    struct FramePieces {
        DrawCollection border;
        DrawCollection zoneBand;
    };

    // Made when first built or asked for, numbered as if made with the title sheet: most
    // title sheets of a large design are never drawn.
    FramePieces& Frame() const;
    // The zone text style's font height times two; false without a zone style.
    bool ZoneBandWidth(int32_t& band, int32_t& style) const;
    // The frame's pieces as new objects: lines of the sheet's width, labels as centred texts.
    template <typename Line, typename Text>
    void MakeFrame(Line&& line, Text&& text, bool withBorder, bool withZones) const;

    std::unique_ptr<DrawCollection> titleBlock;
    // The serial numbers of the frame's two collections.
    int32_t frameSerial_;
    mutable std::unique_ptr<FramePieces> frame_;
};
