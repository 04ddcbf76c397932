// The symbol page of the symbol property sheet (template 639): designator, pattern, part,
// value, origin, type name, library, attribute visibility, alternate, rotation, mirror and
// text styles of the template. In the viewer every field only shows.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/geometry/AppPoint.h"

class CmpInst;
class SymSht;
class Symbol;

class SymPg : public MorvelPropertyPage {
public:
    static constexpr uint32_t kRefDes = 4060;
    static constexpr uint32_t kPattern = 4061;
    static constexpr uint32_t kPart = 4062;
    static constexpr uint32_t kValue = 4064;
    static constexpr uint32_t kOriginX = 4065;
    static constexpr uint32_t kOriginY = 4066;
    static constexpr uint32_t kTypeName = 4494;
    static constexpr uint32_t kLibrary = 4495;
    static constexpr uint32_t kShowRefDes = 4016;
    static constexpr uint32_t kShowTypeName = 4017;
    static constexpr uint32_t kShowValue = 4018;
    static constexpr uint32_t kAlternate0 = 4336;
    static constexpr uint32_t kAlternate1 = 4337;
    static constexpr uint32_t kAlternate2 = 4338;
    static constexpr uint32_t kRotation = 4389;
    static constexpr uint32_t kMirrored = 4478;
    static constexpr uint32_t kRefDesStyle = 4393;
    static constexpr uint32_t kValueStyle = 4640;
    static constexpr uint32_t kTypeNameStyle = 4641;
    static constexpr uint32_t kStyleButton = 4187;
    static constexpr uint32_t kUnused = 4658;
    static constexpr uint32_t kEditTitle = 2537;
    static constexpr uint32_t kDefaultsTitle = 2538;

    // The template pointer stays the sheet's caller's.
    SymPg(SymSht* sheet, Symbol** prototype, int32_t mode);
    ~SymPg() override;

    bool OnInitPage() override;
    // Takes the fields into the page: the sheet may end from another page.
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    int32_t LibraryIndex() const { return libraryIndex_; }
    bool ChoiceChanged() const { return choiceChanged_; }

    // The messages of a refused OK.
    static constexpr uint32_t kBadCoordinate = 5027;
    static constexpr uint32_t kBadRefDes = 5095;
    static constexpr uint32_t kSymbolNotFound = 5526;
    static constexpr uint32_t kBadPart = 5528;
    static constexpr uint32_t kJoinNeedsPart = 5532;
    static constexpr uint32_t kCannotJoin = 5545;
    static constexpr uint32_t kOtherGate = 5546;
    static constexpr uint32_t kSharedPinsDiffer = 5667;
    static constexpr uint32_t kNoLibrary = 5752;
    static constexpr uint32_t kReplaceValue = 5998;
    static constexpr uint32_t kSetValue = 5999;

private:
    // What the fields held when the page was last left.
    struct Fields {
        std::string refDes;
        std::string value;
        std::string pattern;
        std::string part;
        std::string originX;
        std::string originY;
        bool originModified[2] = {false, false};
        bool partEnabled = false;
        std::string typeText;
        int32_t shown[3] = {2, 2, 2};  // designator, type name, value: 1, 0 or 2 mixed
        int32_t alternate = -1;
    };
    void TakeFields();
    void AfterChoiceCommand();
    void RunStyleDialog();
    void OnTypeNameCommand(int32_t code);
    void OnLibraryCommand(int32_t code);

    // OK (SymPgApply.cpp): the checks first, then the template takes the fields; false, the
    // template as it was, after a refusal.
    bool ApplyToTemplate();
    bool ReloadFromLibrary();
    void ProposeLibraryValue(const CmpInst& component, const Symbol& loaded);
    bool CheckRefDes(CmpInst*& joined);
    bool CheckPart(CmpInst* component, CmpInst* joined, int32_t& newPart);
    bool CheckSharedPins(const CmpInst* joined, int32_t newPart);
    bool CheckOrigin(AppPoint& origin);
    void ApplyRefDes();
    void ApplyTypeName();
    void ApplyValue();
    void ApplyPattern(CmpInst* component);
    bool Refuse(uint32_t field, uint32_t messageId, const std::string& argument = {});
    bool RefDesChanged() const;

    Symbol* Template() const { return *prototype_; }
    void InitEditMode(CmpInst* component);
    void InitDefaultsMode();
    void ShowComponent(const CmpInst& component);
    void ShowAlternates(const CmpInst& component);
    void ShowVisibility();
    void ShowTexts();
    void ShowPlacement();
    void ShowStyles();
    void MakeReadOnly();
    void FillLibraries();
    void FillSymbolNames(bool refresh);
    bool OriginIsFixed() const;

    SymSht* sheet_;
    Symbol** prototype_;
    int32_t mode_;
    std::string typeName_;
    int32_t libraryIndex_ = -1;
    int32_t initialLibraryIndex_ = -1;
    std::string initialTypeName_;
    int32_t namesFilledFor_ = -1;
    bool choiceChanged_ = false;
    bool everChanged_ = false;
    Fields fields_;
};
