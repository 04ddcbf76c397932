// Typed property values of tables, reports, queries and the add-on interface: six small value
// classes that convert to and from each other as far as their type allows and compare with a
// value of any type.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/attributes/PropertyArena.h"
#include "cmn/util/AString.h"

// The type of a value; each is the resource string id of the type's name. A conversion that
// a type does not support throws the PropertyValueType of the value asked. Assign, the
// comparisons and Matches catch it and answer false; any other caller catches it itself.
enum PropertyValueType : int32_t {
    kPropertyTypeBase = 18000,
    kPropertyTypeInt = 18002,
    kPropertyTypeBool = 18003,
    kPropertyTypeString = 18005,
    kPropertyTypeAppUnit = 18006,
    kPropertyTypeDateTime = 18008,
    kPropertyTypeCompType = 18011,
};

// Component type codes and their names ("Normal", "Power", "Sheet Connector", "Module",
// "Link"), read ignoring case.
inline constexpr int32_t kCompTypeNormal = 0;
inline constexpr int32_t kCompTypePower = 1;
inline constexpr int32_t kCompTypeSheetConnector = 2;
inline constexpr int32_t kCompTypeModule = 3;
inline constexpr int32_t kCompTypeLink = 4;

// Two 32-bit words; no value class holds one.
struct PropertyPairValue {
    int32_t first = 0;
    int32_t second = 0;
};

class PropertyValue : public PropertyArenaObject {
public:
    virtual ~PropertyValue() = default;

    // Same class and payload; null when memory runs out.
    virtual std::unique_ptr<PropertyValue> Clone() const = 0;
    virtual PropertyValueType GetType() const { return kPropertyTypeBase; }
    // Takes the other value's payload through this class's own getter; false, unchanged,
    // when the other value cannot convert.
    virtual bool Assign(const PropertyValue& other) { return false; }

    // Setters: true when accepted; a refused one keeps the payload.
    virtual bool SetPairValue(PropertyPairValue value) { return false; }
    virtual bool SetCompType(int32_t code) { return false; }
    virtual bool SetDateTime(int32_t time) { return false; }
    virtual bool SetString(const AString& text) { return false; }
    virtual bool SetDouble(double value) { return false; }
    virtual bool SetBool(bool value) { return false; }
    virtual bool SetInt(int32_t value) { return false; }

    // Comparisons read both operands through this class's own getter; a type mismatch on
    // either side answers false.
    virtual bool IsEqual(const PropertyValue& other) const = 0;
    virtual bool IsLess(const PropertyValue& other) const = 0;
    virtual bool IsGreater(const PropertyValue& other) const = 0;
    virtual bool IsLessOrEqual(const PropertyValue& other) const = 0;
    virtual bool IsGreaterOrEqual(const PropertyValue& other) const = 0;
    virtual bool IsNotEqual(const PropertyValue& other) const = 0;
    // This value's text matched against the other value's text as a wildcard pattern.
    virtual bool Matches(const PropertyValue& other) const { return IsEqual(other); }
    bool NotMatches(const PropertyValue& other) const { return !Matches(other); }

    // Getters; each throws this value's GetType() where the class cannot convert.
    virtual int32_t GetInt() const { throw GetType(); }
    virtual bool GetBool() const { throw GetType(); }
    virtual double GetDouble() const { throw GetType(); }
    virtual AString GetString() const { throw GetType(); }
    virtual int32_t GetDateTime() const { throw GetType(); }
    virtual int32_t GetCompType() const { throw GetType(); }
    virtual PropertyPairValue GetPairValue() const { throw GetType(); }
};

// A new value of the type with its default payload; any other type is an internal error and
// gives null.
std::unique_ptr<PropertyValue> CreatePropertyValue(PropertyValueType type);

class PropertyValueInt : public PropertyValue {
public:
    PropertyValueInt() = default;
    explicit PropertyValueInt(int32_t value) : m_value(value) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeInt; }
    bool Assign(const PropertyValue& other) override;
    bool SetString(const AString& text) override;
    bool SetBool(bool value) override;
    bool SetInt(int32_t value) override;
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    bool GetBool() const override;
    double GetDouble() const override;
    AString GetString() const override;
    int32_t GetDateTime() const override;
    int32_t GetCompType() const override;

private:
    int32_t m_value = 0;
};

class PropertyValueBool : public PropertyValue {
public:
    PropertyValueBool() = default;
    explicit PropertyValueBool(bool value) : m_value(value ? 1 : 0) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeBool; }
    bool Assign(const PropertyValue& other) override;
    // "True"/"Yes" and "False"/"No" ignoring case, then exactly "1" or "0"; else refused.
    bool SetString(const AString& text) override;
    bool SetBool(bool value) override;
    bool SetInt(int32_t value) override;
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    bool GetBool() const override;
    AString GetString() const override;

private:
    uint8_t m_value = 0;
};

class PropertyValueString : public PropertyValue {
public:
    PropertyValueString() = default;
    explicit PropertyValueString(const AString& value) : m_value(value) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeString; }
    bool Assign(const PropertyValue& other) override;
    bool SetString(const AString& text) override;
    bool SetDouble(double value) override;
    bool SetBool(bool value) override;
    bool SetInt(int32_t value) override;
    // Equality ignores case; the order comparisons are natural order ignoring case.
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    // Ignores case.
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    bool GetBool() const override;
    double GetDouble() const override;
    AString GetString() const override;
    // 0 when the text does not parse as a date and time.
    int32_t GetDateTime() const override;
    int32_t GetCompType() const override;

private:
    AString m_value;
};

// A length in database units (10 nm). Its text is in the environment's display unit.
class PropertyValueAppUnit : public PropertyValue {
public:
    PropertyValueAppUnit() = default;
    explicit PropertyValueAppUnit(int32_t value) : m_value(value) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeAppUnit; }
    // A string is read as a length; any other value by its raw number.
    bool Assign(const PropertyValue& other) override;
    // Parses a length; a text that does not parse sets 0 and answers false.
    bool SetString(const AString& text) override;
    bool SetBool(bool value) override;
    bool SetInt(int32_t value) override;
    // Raw values; a string operand is read as a length.
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    bool GetBool() const override;
    double GetDouble() const override;
    AString GetString() const override;
    int32_t GetDateTime() const override;

private:
    int32_t m_value = 0;
};

// Seconds since 1 January 1970, shown in local time.
class PropertyValueDateTime : public PropertyValue {
public:
    PropertyValueDateTime() = default;
    explicit PropertyValueDateTime(int32_t value) : m_value(value) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeDateTime; }
    bool Assign(const PropertyValue& other) override;
    bool SetDateTime(int32_t time) override;
    // A text that does not parse keeps the value and answers false.
    bool SetString(const AString& text) override;
    bool SetInt(int32_t value) override;
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    // A pattern at exactly midnight matches every time of that day.
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    // "%m/%d/%Y %H:%M:%S" in local time.
    AString GetString() const override;
    int32_t GetDateTime() const override;

private:
    int32_t m_value = 0;
};

class PropertyValueCompType : public PropertyValue {
public:
    PropertyValueCompType() = default;
    explicit PropertyValueCompType(int32_t value) : m_value(value) {}

    std::unique_ptr<PropertyValue> Clone() const override;
    PropertyValueType GetType() const override { return kPropertyTypeCompType; }
    bool Assign(const PropertyValue& other) override;
    bool SetCompType(int32_t code) override;
    // Only the five names, ignoring case.
    bool SetString(const AString& text) override;
    bool SetInt(int32_t value) override;
    bool IsEqual(const PropertyValue& other) const override;
    bool IsLess(const PropertyValue& other) const override;
    bool IsGreater(const PropertyValue& other) const override;
    bool IsLessOrEqual(const PropertyValue& other) const override;
    bool IsGreaterOrEqual(const PropertyValue& other) const override;
    bool IsNotEqual(const PropertyValue& other) const override;
    bool Matches(const PropertyValue& other) const override;
    int32_t GetInt() const override;
    // The code's name; empty for a code outside 0 to 4.
    AString GetString() const override;
    int32_t GetCompType() const override;

private:
    int32_t m_value = 0;
};
