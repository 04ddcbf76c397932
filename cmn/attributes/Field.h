// A design-information field: a text that shows one item of design information (a title-block
// entry of the design's field sets, or a value the program computes when it is drawn), and its
// name in braces when there is no value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/attributes/FieldReg.h"
#include "cmn/text/MorvText.h"

// The variant being printed, for the variant fields.
struct FieldVariant {
    std::string name;
    std::string description;
};

class Field : public MorvelText {
public:
    static constexpr uint8_t kRecordType = 25;
    static constexpr int32_t kNameBufferSize = 22;
    // Kinds with a text of their own.
    static constexpr int32_t kDate = 8002;
    static constexpr int32_t kTime = 8004;
    static constexpr int32_t kFileName = 8007;
    static constexpr int32_t kLayerNumber = 8010;
    static constexpr int32_t kLayerCount = 8011;
    static constexpr int32_t kFileDate = 8018;
    static constexpr int32_t kNote = 8020;
    static constexpr int32_t kRevisionNote = 8021;
    static constexpr int32_t kGuid = 8022;
    static constexpr int32_t kLayerName = 25081;
    static constexpr int32_t kLayerName2 = 25082;
    static constexpr int32_t kVariantName = 25151;
    static constexpr int32_t kVariantDescription = 25152;

    Field();
    explicit Field(int32_t styleIndex);
    // The kind of the name from the field-name registry (user-defined when unknown).
    Field(const char* name, const char* value);
    ~Field() override;

    bool SetName(const char* name) override;
    // Any kind but the user-defined one, which is named with SetName.
    bool SetFieldKind(int32_t kind);
    int32_t GetFieldKind() const { return fieldKind; }
    void SetRow(int32_t number) { row = number; }
    int32_t GetRow() const { return row; }
    bool IsMixedKind() const { return mixedKind != 0; }
    // Empty for a mixed prototype; the user's name, or the kind's text.
    std::string GetDisplayName() const;
    // "{name}", with " n" for the note kinds.
    std::string GetPlaceholder() const;
    void ShowPlaceholder();
    // Recomputes the text from the kind; false for kind 0.
    bool Refresh();
    std::string GetValue();
    // The variant fields show the printed variant's name or description.
    void DrawForVariant(const FieldVariant* variant);

    // The text object's fields, kind, row, name and mixed-kind flag.
    bool CopyTo(Field& target) const;

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // A computed field keeps room for a longer value.
    void UpdateBounds() override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // False only when the field then covers the whole workspace.
    bool ApplyPrototype(const DrawObj* prototype) override;
    MorvelText* EditTextProperties(bool several, MorvelCollection* selection,
                                   bool defaults) override;

private:
    // The computed text; empty when the field has no value.
    std::string ComputeText();

    int32_t fieldKind = 0;
    std::unique_ptr<std::string> userName;
    int32_t mixedKind = 0;
    int32_t row = 0;
};
