// The detail: a picture from an enhanced metafile or a block file shown at a scale on a
// documentation layer, with an underlined title and a caption beneath it; record 118, its
// generated members, drawing, handle drags, text form and properties. The base of diagrams.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/drawobjects/DrawCollection.h"

class DrawMetaFile;

class Detail : public DrawCollection {
public:
    static constexpr uint8_t kRecordType = 118;

    Detail();
    ~Detail() override;

    // Rebuilds every member from the source file, or from the picture given.
    virtual bool Regenerate(const DrawMetaFile* picture);
    // 0 keeps the picture's size; otherwise 0.1 to 100 of its natural size.
    void SetScale(double value);
    void SetTextStyleIndex(int32_t index);
    // The picture of the block file named by the source file; false (message 5146 or 55261)
    // when there is none.
    bool BuildPictureFromBlockFile(DrawMetaFile& picture);
    // The first picture member, or null.
    DrawMetaFile* GetPicture() const;

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Only on an existing non-signal layer 1 to 999.
    void SetLayer(int16_t layer) override;
    // A detail has no handles of its own: true deletes none and answers false, false deletes
    // the design's handle list.
    bool CanEditHandles(bool create) override;
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // Never rotated or mirrored.
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override { return true; }
    bool Rotate90(const AppPoint* centre, int32_t flag) override { return true; }
    bool Flip(const AppPoint* centre, int32_t flag) override { return true; }
    bool ApplyPrototype(const DrawObj* prototype) override;
    // The prototype of the selected details in the detail dialog; null in the viewers.
    DrawObj* EditProperties(bool fromSelection, MorvelCollection* selection,
                            int32_t flags) override;
    // The box corner of the current handle.
    bool GetReferencePoint(AppPoint& point) const override;

    // The prototype of the selection, or null.
    Detail* BuildPrototype(MorvelCollection* selection);
    // The detail's part into another detail (the collection, title, caption, source, style
    // and scale).
    void CopyDetailTo(Detail& target) const;

    std::string sourceFile;
    int32_t handleIndex = 0;
    AppPoint dragStart;
    int32_t startWidth = 0;
    int32_t startHeight = 0;
    double aspectFactor = 1.0;
    std::string title;
    std::string caption;
    int32_t textStyleIndex = 0;
    double scale = 1.0;

protected:
    // Caption, underline, title and the picture placed relative to the origin.
    void LayOut(DrawMetaFile& picture);
    // The layer's check; false when it is not taken.
    bool TakeLayer(int16_t layer);
    // The colour and raster operation the members are drawn with.
    bool DrawColour(bool plain, int32_t given, int32_t& colour, bool& merge) const;
    // The part of Read after the own record: record 98 and the collection.
    bool ReadDetailPart(FileObj* stream);
};
