// The fields page of the design information sheet: the fields of one of the design's field
// sets, sorted by name without regard to case, and the choice of the set. The page hides its
// editing buttons whenever it is shown; their commands (add, edit, delete a field, with the
// placed fields and title-sheet fields kept in step) still work when they arrive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class DesignInfoSheet;
class DrawObj;
class Field;
class FieldMgr;

class DesInfoFieldsPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 313;
    static constexpr uint32_t kGrid = 1700;
    static constexpr uint32_t kSetLabel = 1754;
    static constexpr uint32_t kSetCombo = 1635;
    static constexpr uint32_t kFieldSets = 1642;
    static constexpr uint32_t kAdd = 1699;
    static constexpr uint32_t kDelete = 1685;
    static constexpr uint32_t kEdit = 1747;
    static constexpr uint32_t kSeveralValues = 2037;

    // The sheet must not be null; the mode goes to the field manager with each set.
    DesInfoFieldsPage(DesignInfoSheet* sheet, int32_t mode);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnLeavePage() override { return true; }

    int32_t CurrentSet() const { return currentSet_; }
    // Inserts the row before the first whose name is greater, ignoring case; its index.
    int32_t InsertSorted(const std::string& name, const std::string& value);

    void OnAddField();
    void OnEditField();
    void OnDeleteField();
    // The placed fields of the field's name show its value again, and so do the title sheets.
    void RefreshPlacedFields(const Field& field);

private:
    FieldMgr* Fields() const;
    void FillFieldSets();
    void FillGrid();
    // The grid's current row as a field; false (an internal error) without one.
    bool CurrentRowField(int32_t& row, std::string& name, std::string& value) const;
    // The placed fields (kind 15) of the name on every layer.
    static std::vector<DrawObj*> PlacedFields(const std::string& name);
    static void RemovePlacedFields(const std::string& name);

    DesignInfoSheet* owner_;
    int32_t mode_;
    int32_t currentSet_ = 0;
};
