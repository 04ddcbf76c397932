// Library components: pins, parts and views, the attached-pattern map, comparison, and the
// record sequence with its older forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Design.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/files/FileObj.h"
#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyList.h"
#include "cmn/attributes/PropertyValue.h"
#include "etc/Cmponent.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// Builds components through their setters or as hand-written record sequences, passes them through
// a record stream in memory and checks what is read back. Records turns a writing function into
// bytes and ReadComponent turns bytes into a component; the small writers for headers, pins and
// maps supply the older and the broken sequences. The fixture prepares the attribute registry, a
// font and a default text style, which the attributes need. Later tests work on components
// directly, checking pins, part texts, pad maps, comparison and the property list.
std::vector<uint8_t> Records(const std::function<void(FileObj&)>& write) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    write(stream);
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

// The first record is read here, before out.Read takes over the stream. A failure at any step
// gives false, and out may then be partly filled.
bool ReadComponent(const std::vector<uint8_t>& bytes, Cmponent& out) {
    test::MemoryRecordStream stream;
    return stream.OpenRead(bytes) && stream.ReadRecord(FileObj::kAnyType) && out.Read(&stream);
}

// The caller owns the pin until a component accepts it. When AddPin returns false the pin is still
// the caller's, and PinsPartsMapsAndComparison deletes its refused twin for that reason.
CmpPin* Pin(const char* designator, int32_t part, int32_t symbolPin) {
    auto* pin = new CmpPin();
    pin->SetDesignator(designator);
    pin->SetPinName(designator);
    pin->SetPartNumber(part);
    pin->SetSymbolPinNumber(symbolPin);
    return pin;
}

// The header of the given layout marker, with or without the optional fields.
void Header(FileObj& s, const char* marker, int16_t pins, bool optional) {
    s.BeginRecord(Cmponent::kHeaderRecord);
    s.PutByte(1);
    s.PutByte(3);
    s.PutByte(1);
    s.PutString(marker);
    s.PutInt16(0);
    s.PutInt16(pins);
    s.PutString("U");
    if (optional) {
        // In order: the alphanumeric flag, the component type, the long name and the part count.
        // OlderRecordFormsStillRead gets false, 7 and 2 for the flag, type and count when they are
        // written, and true, 0 and 3 when they are not.
        s.PutByte(0);
        s.PutInt16(7);
        s.PutString("LIB.lib");
        s.PutInt32(2);
    }
    s.EndRecord();
}

// This record follows both a header and a map's entries. After a map, its name is the one
// GetAttachedPatternNameString returns.
void Member(FileObj& s, const char* name) {
    s.BeginRecord(SetObj::kRecordType);
    s.PutInt16(4);
    s.PutString(name);
    s.EndRecord();
}

// A pin of the older record form: fields 1 to 7 only.
void OldPin(FileObj& s, const char* designator, uint8_t part, int16_t type = 3) {
    s.BeginRecord(CmpPin::kRecordType);
    s.PutString(designator);
    s.PutString("");
    s.PutByte(part);
    s.PutInt16(1);
    s.PutByte(0);
    s.PutByte(0);
    s.PutInt16(type);
    s.EndRecord();
}

// The first record holds only the count, and each entry then has a record of its own. Entry i is
// the pin index for pad index i, so {-1, 0, 1} makes three pads, with pin 0 on the second.
void Map(FileObj& s, std::vector<int16_t> entries, const char* name) {
    s.BeginRecord(PadPinMap::kRecordType);
    s.PutInt16(static_cast<int16_t>(entries.size()));
    s.EndRecord();
    for (const int16_t e : entries) {
        s.BeginRecord(PadPinMap::kEntryRecordType);
        s.PutInt16(e);
        s.EndRecord();
    }
    Member(s, name);
}

// Attributes are texts: a design with a text style and the attribute registry.
class CmponentTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the module, the font folder and the
    // design can be used. The names go into the module before InitAttributeRegistry, which looks
    // them up there.
    CmponentTest() {
        // The registry names every attribute id it knows from the resource module.
        test::AddAttributeNames(*plat::CurrentResourceModule());
        plat::CurrentResourceModule()->SetString(14526, "RefDes");
        InitAttributeRegistry();
        // The font file has to be in the folder before Select asks for it by name.
        test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
        Morvel3Font font;
        font.Select("QUALITY", 3, 1000, 100, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set("Default", "Default", &font, nullptr, false, false);
        design.GetTextStyles().InitWithDefault(style);
    }
    // The registry outlives a single test unless cleared. This body runs before the members are
    // destroyed, so the resource module is still there.
    ~CmponentTest() override { ClearAttributeRegistry(); }

    // The order of these members matters: the context points at the design, so the design is
    // declared before it and, as destruction runs in reverse, outlives it.
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::FontScope fonts;
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

TEST_F(CmponentTest, FullComponentRoundTrips) {
    Cmponent c(3);
    ASSERT_TRUE(c.SetName("LM358"));
    ASSERT_TRUE(c.SetLongName("opamps.lib"));
    ASSERT_TRUE(c.SetRefDesPrefix("U"));
    c.SetHomogeneous(false);
    c.componentType = 2;
    // Sizes the text tables before any text is set: two parts, with views 0 and 1 on and view 2
    // off. Parts count from 1 and views from 0, so the text at (2, 1) is the second view of the
    // second part.
    ASSERT_TRUE(c.ResizePartTexts(2, true, true, false));
    ASSERT_TRUE(c.SetPartText("OPAMP_A", 1, 0));
    ASSERT_TRUE(c.SetPartText("OPAMP_B", 2, 0));
    ASSERT_TRUE(c.SetPartText("IEEE_B", 2, 1));
    ASSERT_TRUE(c.AddPin(Pin("1", 1, 1)));
    ASSERT_TRUE(c.AddPin(Pin("2", 2, 1)));
    // Negative values in both fields have to survive the trip. The older pin record has one byte
    // for the part number and could not keep this -1.
    CmpPin* common = Pin("8", -1, 8);
    common->pinEquivalence = -2;
    ASSERT_TRUE(c.AddPin(common));
    ASSERT_TRUE(c.AttachPattern("SO8", 3));
    // Attaching gave pads 0, 1 and 2 the pins 0, 1 and 2; this makes the map {0, 1, 0}. The change
    // shows that the stored map is read back, and not simply rebuilt from the pad count.
    c.SetPinOfPad(2, 0);
    ASSERT_TRUE(c.SetStandardAttrValue("dual"));

    Cmponent back;
    ASSERT_TRUE(ReadComponent(Records([&](FileObj& s) { EXPECT_TRUE(c.Write(&s)); }), back));
    EXPECT_TRUE(back.IsSameAs(&c)) << back.lastCompareCode;
    EXPECT_EQ(back.GetNameString(), "LM358");
    EXPECT_EQ(back.GetIndex(), 3);
    EXPECT_EQ(back.GetLongNameString(), "opamps.lib");
    EXPECT_EQ(back.GetPartCount(), 2);
    char text[32];
    back.GetPartText(2, 1, text, sizeof text);
    EXPECT_STREQ(text, "IEEE_B");
    back.GetPartText(1, 0, text, sizeof text);
    EXPECT_STREQ(text, "OPAMP_A");
    back.GetRefDesPrefix(text, sizeof text);
    EXPECT_STREQ(text, "U");
    EXPECT_EQ(back.GetPin(2)->partNumber, -1);
    EXPECT_EQ(back.GetPin(2)->pinEquivalence, -2);
    EXPECT_EQ(back.GetAttachedPatternNameString(), "SO8");
    EXPECT_TRUE(back.GetActivePadPinMap()->HasSameMap(c.GetActivePadPinMap()));
    EXPECT_EQ(back.GetPinOfPad(2), 0);
    // Pad numbers count from 1 while map indexes count from 0: pad number 3 is index 2, which
    // holds pin 0, the pin designated "1".
    EXPECT_STREQ(back.GetPinForPadNumber(3)->GetDesignator(), "1");
    EXPECT_EQ(back.GetStandardAttrValue().value_or(""), "dual");
}

TEST_F(CmponentTest, EmptyComponentWritesItsFiveRecords) {
    Cmponent c;
    ASSERT_TRUE(c.SetName("X"));
    const auto bytes = Records([&](FileObj& s) { EXPECT_TRUE(c.Write(&s)); });
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenRead(bytes));
    std::vector<int> types;
    // The limit ends the loop on a stream that keeps giving records. At 10 it still lets surplus
    // records into the list, so that the comparison below shows them.
    while (stream.ReadRecord(FileObj::kAnyType) && types.size() < 10) {
        types.push_back(stream.GetRecordType());
        if (stream.GetRecordType() == Cmponent::kNameCountRecord) {
            int16_t n = -1;
            EXPECT_TRUE(stream.GetInt16(&n));
            EXPECT_EQ(n, 0);
        }
    }
    EXPECT_EQ(types, (std::vector<int>{0x0C, 0x81, 0x1D, 0, 0}));
}

TEST_F(CmponentTest, OlderRecordFormsStillRead) {
    // The older layout: the marker slot names the pattern, which gets pad n to pin n.
    Cmponent old;
    ASSERT_TRUE(ReadComponent(Records([](FileObj& s) {
                                  Header(s, "DIP8", 8, false);
                                  Member(s, "OLD");
                                  const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
                                  for (const char* n : names) {
                                      OldPin(s, n, 255);
                                  }
                                  // One end record is enough here. The current layout has a list
                                  // of maps after the pins, closed by a second end record, as the
                                  // next sequences show.
                                  s.WriteEndRecord();
                              }),
                              old));
    EXPECT_EQ(old.GetAttachedPatternNameString(), "DIP8");
    EXPECT_EQ(old.GetPadCount(), 8);
    EXPECT_EQ(old.GetPinOfPad(7), 7);
    // The byte form of a part number of -1 reads as 255.
    EXPECT_EQ(old.GetPin(0)->partNumber, 255);
    // A header without its optional fields.
    EXPECT_TRUE(old.alphanumeric);
    EXPECT_EQ(old.componentType, 0);
    EXPECT_EQ(old.GetLongNameString(), "");
    EXPECT_EQ(old.GetPartCount(), 3);

    // The marker in other letter case is the current layout; of two map lists the second
    // stays; the older map record holds its entries itself.
    Cmponent current;
    ASSERT_TRUE(ReadComponent(Records([](FileObj& s) {
                                  Header(s, "QUARDEMADEUSDOIT", 0, true);
                                  Member(s, "NEW");
                                  s.WriteEndRecord();
                                  Map(s, {0, -1}, "FIRST");
                                  Map(s, {-1, 0, 1}, "SECOND");
                                  s.WriteEndRecord();
                              }),
                              current));
    EXPECT_EQ(current.GetAttachedPatternNameString(), "SECOND");
    // The second map replaces the first: three pads, not the two of the first map or five from
    // both together.
    EXPECT_EQ(current.GetPadCount(), 3);
    EXPECT_EQ(current.GetPartCount(), 2);
    EXPECT_EQ(current.componentType, 7);
    EXPECT_FALSE(current.alphanumeric);

    Cmponent packed;
    ASSERT_TRUE(ReadComponent(Records([](FileObj& s) {
                                  Header(s, Cmponent::kLayoutMarker, 0, true);
                                  Member(s, "PACKED");
                                  s.WriteEndRecord();
                                  s.BeginRecord(PadPinMap::kOldRecordType);
                                  // Count and entries share this record: 2 pads, then pin 1 for
                                  // pad 0 and pin 0 for pad 1. The crossed order tells a map that
                                  // was read from one filled in by default.
                                  s.PutInt16(2);
                                  s.PutInt16(1);
                                  s.PutInt16(0);
                                  s.EndRecord();
                                  Member(s, "P2");
                                  s.WriteEndRecord();
                              }),
                              packed));
    EXPECT_EQ(packed.GetPinOfPad(0), 1);
    EXPECT_EQ(packed.GetAttachedPatternNameString(), "P2");
}

// The pin types are 0 to 10, each with its word in the text form; a stored number that is none
// of them reads as the unknown type, as every other form shows it, so that the binary and text
// forms of the component say the same.
TEST_F(CmponentTest, APinTypeOutsideTheTypesReadsAsUnknown) {
    // 10 and 11 lie on either side of the upper end and -1 just below the lower one. 300 does not
    // fit a byte, so it also goes through the whole 16-bit field.
    const int16_t stored[] = {0, 2, 10, 11, -1, 300};
    const int32_t read[] = {0, 2, 10, 0, 0, 0};
    Cmponent component;
    ASSERT_TRUE(ReadComponent(Records([&](FileObj& s) {
                                  Header(s, Cmponent::kLayoutMarker, 6, true);
                                  Member(s, "TYPES");
                                  int n = 0;
                                  for (const int16_t type : stored) {
                                      // Each pin needs a designator of its own, "1" to "6",
                                      // because a repeated one makes the whole read fail.
                                      OldPin(s, std::to_string(++n).c_str(), 1, type);
                                  }
                                  s.WriteEndRecord();
                                  s.WriteEndRecord();
                              }),
                              component));
    Cmponent back;
    // Writing the component again shows that the replaced type is what gets stored, and that the
    // number first read does not come back.
    ASSERT_TRUE(ReadComponent(Records([&](FileObj& s) { ASSERT_TRUE(component.Write(&s)); }),
                              back));
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(component.GetPin(i)->pinType, read[i]) << stored[i];
        EXPECT_EQ(back.GetPin(i)->pinType, read[i]) << stored[i];
    }
}

TEST_F(CmponentTest, BrokenSequencesFail) {
    // After the attribute list only the end record may follow.
    Cmponent c;
    EXPECT_FALSE(ReadComponent(Records([](FileObj& s) {
                                   Header(s, Cmponent::kLayoutMarker, 0, true);
                                   Member(s, "A");
                                   s.BeginRecord(31);
                                   s.EndRecord();
                                   s.WriteEndRecord();
                                   Member(s, "B");
                               }),
                               c));
    // A part count that would size tables of billions of names is refused.
    EXPECT_FALSE(ReadComponent(Records([](FileObj& s) {
                                   s.BeginRecord(Cmponent::kHeaderRecord);
                                   s.PutByte(1);
                                   s.PutByte(1);
                                   s.PutByte(7);
                                   s.PutString(Cmponent::kLayoutMarker);
                                   s.PutInt16(0);
                                   s.PutInt16(0);
                                   s.PutString("");
                                   s.PutByte(1);
                                   s.PutInt16(0);
                                   s.PutString("");
                                   // The sequence is otherwise carried through to its name and
                                   // both end records, so the refusal does not come from a stream
                                   // cut short.
                                   s.PutInt32(0x7FFFFFFF);
                                   s.EndRecord();
                                   Member(s, "HUGE");
                                   s.WriteEndRecord();
                                   s.WriteEndRecord();
                               }),
                               c));
    // Two pins of one designator.
    EXPECT_FALSE(ReadComponent(Records([](FileObj& s) {
                                   Header(s, Cmponent::kLayoutMarker, 2, true);
                                   Member(s, "DUP");
                                   OldPin(s, "A1", 1);
                                   // Designators are compared without regard to case, so "a1"
                                   // repeats "A1". AddPin applies the same rule in the next test.
                                   OldPin(s, "a1", 1);
                                   s.WriteEndRecord();
                                   s.WriteEndRecord();
                               }),
                               c));
}

TEST_F(CmponentTest, PinsPartsMapsAndComparison) {
    Cmponent c;
    ASSERT_TRUE(c.AddPin(Pin("A1", 1, 1)));
    auto* twin = Pin("a1", 1, 2);
    EXPECT_FALSE(c.AddPin(twin));
    delete twin;

    // Two parts with two views to three parts with the normal view only.
    ASSERT_TRUE(c.ResizePartTexts(2, true, true, false));
    c.SetHomogeneous(false);
    c.SetPartText("N1", 1, 0);
    c.SetPartText("N2", 2, 0);
    c.SetPartText("I1", 1, 1);
    // Growing the table keeps the texts of views that stay, so "N2" is still there. Part 3 starts
    // empty, and the texts of the dropped view are gone.
    ASSERT_TRUE(c.ResizePartTexts(3, true, false, false));
    char text[32];
    c.GetPartText(2, 0, text, sizeof text);
    EXPECT_STREQ(text, "N2");
    c.GetPartText(3, 0, text, sizeof text);
    // The buffer still holds "N2" from the call before, so this also checks that a missing text is
    // written out as an empty string.
    EXPECT_STREQ(text, "");
    c.GetPartText(1, 1, text, sizeof text);
    EXPECT_STREQ(text, "");
    // In a homogeneous component the parts share the text of part 1, so part 3 now gives "N1"
    // although its own text is empty.
    c.SetHomogeneous(true);
    c.GetPartText(3, 0, text, sizeof text);
    EXPECT_STREQ(text, "N1");

    // The pad count does not depend on the pins: there are 14 pads here for a component with one
    // pin. Index 13 is the last pad, and index 14 is past the end and gives -1.
    ASSERT_TRUE(c.AttachPattern("P14", 14));
    EXPECT_EQ(c.GetPinOfPad(13), 13);
    EXPECT_EQ(c.GetPinOfPad(14), -1);
    // Attaching another pattern replaces the map, leaving 2 pads and not 16.
    ASSERT_TRUE(c.AttachPattern("P2", 2));
    EXPECT_EQ(c.GetPadCount(), 2);
    {
        test::AssertRecorder asserts;
        // The component has one pin, so pin index 2 is out of range. The call raises one
        // assertion, which the recorder counts, and leaves pad 0 on pin 0.
        c.SetPinOfPad(0, 2);
        EXPECT_EQ(asserts.Count(), 1);
    }
    EXPECT_EQ(c.GetPinOfPad(0), 0);
    // A name may have at most 30 characters. A longer one is refused, not cut.
    EXPECT_FALSE(c.SetName(std::string(31, 'n').c_str()));
    EXPECT_TRUE(c.SetName(std::string(30, 'n').c_str()));

    Cmponent a;
    Cmponent b;
    a.ResizePartTexts(1, true, false, false);
    // A part with no view switched on compares equal to one with only the normal view. The third
    // view, switched on below, makes the two differ.
    b.ResizePartTexts(1, false, false, false);
    EXPECT_TRUE(a.IsSameAs(&b));
    b.ResizePartTexts(1, true, false, true);
    EXPECT_FALSE(a.IsSameAs(&b));
    EXPECT_EQ(a.lastCompareCode, 5805);
}

}  // namespace

namespace {

// Joins the properties with "|" for comparing as one string. A "-" marks a property whose flag is
// 0, and "=" with text follows only if there is a value object: "Value-=dual" is hidden with a
// value, "Note-" hidden without one.
std::string PropertyNames(const PropertyList& list) {
    std::string names;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const Property* p = list.GetAt(i);
        names += (i > 0 ? "|" : "") + std::string(p->GetName()) + (p->GetFlag() != 0 ? "" : "-") +
                 (p->GetValue() != nullptr ? "=" + std::string(p->GetValue()->GetString()) : "");
    }
    return names;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns a pointer.
Attr* UserAttr(const char* name, const char* value) {
    auto* a = new Attr(0);
    EXPECT_TRUE(a->SetName(name));
    EXPECT_TRUE(a->SetValue(value));
    return a;
}

TEST_F(CmponentTest, PropertiesListTheStandardFieldsThenTheAttributes) {
    Cmponent c(1);
    ASSERT_TRUE(c.SetName("LM358"));
    ASSERT_TRUE(c.AddPin(Pin("1", 1, 1)));
    ASSERT_TRUE(c.AddPin(Pin("2", 1, 2)));
    ASSERT_TRUE(c.AttachPattern("SO8", 2));
    ASSERT_TRUE(c.SetStandardAttrValue("dual"));
    // The three dates cover a text that parses, an empty one and one that is no date. Only the
    // first shows up with a value in the list.
    ASSERT_TRUE(c.AddAttr(UserAttr("Create Date", "03/03/2005")));
    ASSERT_TRUE(c.AddAttr(UserAttr("Modify Date", "")));
    ASSERT_TRUE(c.AddAttr(UserAttr("Verify Date", "not a date")));
    ASSERT_TRUE(c.AddAttr(UserAttr("Maker", "TI")));
    ASSERT_TRUE(c.AddAttr(UserAttr("Note", "")));

    std::unique_ptr<PropertyList> list;
    ASSERT_TRUE(c.BuildPropertyList(list));
    ASSERT_NE(list, nullptr);
    const std::string names = PropertyNames(*list);
    // The library has no name, the prefix is empty (hidden field), the three dates stand in
    // the registry's order (only a parsed one has a value), the value attribute comes last of
    // the fields; attributes follow, hidden.
    EXPECT_EQ(names.substr(0, names.find("|Create Date")),
              "Component Name=LM358|Component Library|Component Type=Normal|Number of Pads=2|"
              "Number of Pins=2|Number of Parts=0|Homogeneous=True|Alphanumeric=True|"
              "Has IEEE=False|Has DeMorgan=False|RefDes Prefix-|Pattern Name=SO8");
    EXPECT_NE(names.find("|Create Date="), std::string::npos);
    EXPECT_NE(names.find("|Modify Date|Verify Date|Value-=dual|"), std::string::npos);
    // The substring runs to the end of the list, so this also proves that nothing follows the two
    // user attributes.
    EXPECT_EQ(names.substr(names.find("|Value-")), "|Value-=dual|Maker-=TI|Note-");
    // Second from the end is Maker, the first attribute that is not one of the standard fields.
    EXPECT_EQ(list->GetAt(list->GetSize() - 2)->GetId(), 18202);

    test::AssertRecorder asserts;
    EXPECT_FALSE(c.BuildPropertyList(list));  // must come in empty
    EXPECT_EQ(asserts.Count(), 1u);
}

}  // namespace
