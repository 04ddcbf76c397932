// An attribute: a named value attached to a design object, a net, a class, a layer or the
// design, shown like a text. Its name is one of the attribute registry's, kept as that name's
// string id, or a user-defined one kept as text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cmn/attributes/AttrReg.h"
#include "cmn/text/MorvText.h"

class Attr : public MorvelText {
public:
    static constexpr uint8_t kRecordType = 15;
    // A name is read into this many bytes (so at most 21 characters).
    static constexpr int32_t kNameBufferSize = 22;
    static constexpr int32_t kMaxExtraText = 2000;
    static constexpr int32_t kUntyped = 53;
    // Built-in text attributes of components.
    static constexpr int32_t kFirstSpecialId = 14526;
    static constexpr int32_t kTypeId = 14527;
    static constexpr int32_t kValueId = 14528;

    Attr();
    explicit Attr(int32_t styleIndex);
    ~Attr() override;

    // Names the attribute: the registry's id (and value type) for a registered name, else the
    // user-defined id with the name kept; the extra texts are emptied and the value becomes the
    // name in braces.
    bool SetName(const char* name) override;
    bool AssignName(const char* name);
    using MorvelText::GetName;
    // The user's name for the user-defined id, else the registry name's text.
    std::string GetName() const;
    int32_t GetNameBuf(char* buffer, int32_t size) const;
    std::string GetValue() const { return GetTextString(); }
    int32_t GetValueBuf(char* buffer, int32_t size) const { return GetText(buffer, size); }
    // At most 1999 characters are kept.
    bool SetValue(const char* value);

    int32_t GetId() const { return id; }
    bool HasId(int32_t value) const { return id == value; }
    bool IsUserDefined() const { return id == kUserAttributeId; }
    bool IsSpecialTextAttr() const { return id >= kFirstSpecialId && id <= kValueId; }
    bool IsTypeOrFirstAttr() const { return id == kFirstSpecialId || id == kTypeId; }
    bool IsValueAttr() const { return id == kValueId; }
    bool IsSameName(const Attr& other) const;
    int32_t GetValueType() const { return valueType; }
    void SetValueType(int32_t type) { valueType = type; }
    const std::string& GetFirstExtra() const;
    const std::string& GetSecondExtra() const;
    // Each at most 2000 characters.
    void SetExtraTexts(const char* first, const char* second);

    // The text object's fields, id, user name, extra texts and value type.
    bool CopyTo(Attr& target) const;

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    MorvelText* EditTextProperties(bool several, MorvelCollection* selection,
                                   bool defaults) override;

private:
    // The naming of AssignName without the value.
    void TakeName(const char* name);
    // The same without the registered value type; gives the id it took.
    int32_t TakeNameAndId(const char* name);

    // The user's name (none for a registered name) and the extra texts are nearly always
    // absent, so they live apart in one block, made when one of them is set and dropped when
    // none is left.
    struct RareTexts {
        std::optional<std::string> userName;
        std::string first;
        std::string second;
    };
    // Null when the attribute has no user's name.
    const std::string* UserName() const;
    RareTexts& Rare();
    void DropRareIfUnused();
    void ClearUserName();

    int32_t id = 0;
    int32_t valueType = kUntyped;
    std::unique_ptr<RareTexts> rare;
};
