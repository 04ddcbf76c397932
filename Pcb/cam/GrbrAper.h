// Aperture definitions of the board's Gerber settings: the flash or draw tool under a D code,
// its shape and sizes, its records and the three-line description the reports show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Pcb/objects/PolyShape.h"
#include "cmn/database/SetObj.h"
#include "cmn/geometry/AppPoint.h"

class ApertureDfn : public SetObj {
public:
    // Record types: the first form, with rotation and offset, with the polygon shape.
    static constexpr uint8_t kRecordPlain = 50;
    static constexpr uint8_t kRecordRotated = 58;
    static constexpr uint8_t kRecordFull = 91;
    static constexpr int32_t kMaxName = 20;
    // Descriptions and the buffers they are handed in stay below this length.
    static constexpr int32_t kTextLimit = 260;

    // Shape codes (also the resource strings of their names).
    static constexpr int32_t kEllipse = 2500;
    static constexpr int32_t kPolygon = 2504;
    static constexpr int32_t kFirstRing = 2505;
    static constexpr int32_t kLastRing = 2508;
    static constexpr int32_t kDrillSymbol = 2513;
    // Usage codes; the label of each is the string after it.
    static constexpr int32_t kFlash = 2513;
    static constexpr int32_t kDraw = 2514;
    static constexpr int32_t kFlashDraw = 2515;

    // Index 0 and the defaults, for the binary reader.
    ApertureDfn();
    // Keeps a copy of the polygon shape only for the polygon shape code.
    ApertureDfn(int16_t dCode, int32_t sizeX, int32_t sizeY, int32_t holeOrGap, int16_t rotation,
                int32_t offsetX, int32_t offsetY, int32_t usage, int32_t shape,
                const PolyShape* polygon);
    ~ApertureDfn() override;

    bool SetName(const char* name) override;
    // Record 50, 58 or 91 is the current record, none of it read.
    bool Read(FileObj* stream) override;
    // Always record 91.
    bool Write(FileObj* stream) override;

    bool UpdateDescription();
    // The description rebuilt first, then the comment kept.
    void SetComment(const char* text);
    // Every shape but the polygon; the polygon only with a valid polygon shape.
    bool HasUsableShape() const;
    // A new copy for the caller; null when there is no polygon shape.
    PolyShape* CopyPolyShape() const;
    AppPoint GetSize() const { return AppPoint(sizeX, sizeY); }
    AppPoint GetOffset() const { return AppPoint(offsetX, offsetY); }
    // The size must be at least 260; the description's length copied, 0 without one.
    int32_t GetDescription(char* buffer, int32_t size);
    // Unit 0 the line in mils, 2 in millimetres, 4 in database units.
    int32_t GetDescriptionLine(char* buffer, int32_t size, int32_t unit);
    // The shape of a code stored in a file; false when no shape has it.
    static bool ShapeFromFileCode(int32_t fileCode, int32_t& shape);
    // The code a shape is stored under; -1 outside the shapes.
    static int32_t FileCodeOfShape(int32_t shape);
    static bool IsRingShape(int32_t shape) { return shape >= kFirstRing && shape <= kLastRing; }

    const std::optional<std::string>& GetDescriptionText() const { return description; }
    const std::optional<std::string>& GetComment() const { return comment; }
    const PolyShape* GetPolyShape() const { return polygon.get(); }

    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int16_t rotation = 0;
    int32_t holeOrGap = 0;
    int32_t usage = kDraw;
    int32_t shape = kEllipse;

private:
    std::unique_ptr<PolyShape> polygon;
    std::optional<std::string> description;
    std::optional<std::string> comment;
};
