// Node types, attribute selectors, locations and stored queries.

#include <gtest/gtest.h>

#include <string>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::Outline;
using kelptest::Read;
using kelptest::Text;

namespace {

// Resolves selector strings, type definitions, location paths and stored queries against small
// trees. In this fixture the first parameter of r1, Part, leads to a definition of that name,
// whose COLUMNS, DISPLAY and TYPES lists describe the parameters after the type. Selectors read
// and write through that link, so a change to the definition shows up in what the node reports.
// The queries work on a second fixture that holds both the stored queries and the nodes they
// search.
const char* kTyped =
    "{ Attrs ( ATTRIBUTE_DEF ) { Value ( A ) TYPE = Ohms } }\r\n"
    "{ Types ( NODE_TYPE_DEF ) { Part ( T ) COLUMNS = Name Value DISPLAY = Reference Amount\r\n"
    "    TYPES = Str Num } { Folder ( T ) } }\r\n"
    "{ Doc ( DOC_STRUCT ) { box ( Folder ) { r1 ( Part R1 10k ) Color = red blue Status = new\r\n"
    "    { pin ( Pin ) } } } }";

// Descends from Doc over box to r1. A failed ASSERT returns from this helper alone, which is why
// it is void, and the calling test would still run on.
void OnPart(CKelp& k) {
    ASSERT_TRUE(Read(k, kTyped));
    k.bSeekSection("DOC_STRUCT");
    k.szChildNode(true);
    k.szChildNode(true);
    ASSERT_EQ(Text(k.szNodeName()), "r1");
}

}  // namespace

TEST(KelpTypes, SelectorsReadNamesParametersAndProperties) {
    CKelp k;
    OnPart(k);
    // _Parm counts from the type: 0 is Part, 2 is 10k. A property counts from its name: Color 0 is
    // Color, 2 is blue, -1 joins the values as "red, blue" and -5 falls back to red. _ParmByCol
    // looks in COLUMNS and _Parm_ in DISPLAY; Value and Amount are both second there, so both give
    // 10k, while the unknown Other gives Part.
    struct Case {
        const char* selector;
        int32_t index;
        const char* value;
    } cases[] = {
        {"_Parm", 2, "10k"},
        {"_Parm", 0, "Part"},
        {"_Parm", 3, nullptr},
        {"_ParmByCol_Value", 1, "10k"},
        {"_Parm_Amount", 1, "10k"},
        {"_Parm_Other", 1, "Part"},
        {"_ParmName", 1, "Reference"},
        {"_ParmName", 0, "Simple Template"},
        {"_ParmName", 5, nullptr},
        {"_ParmNameByCol", 2, "Value"},
        {"_Ntd", 1, "Part"},
        {"_NAME", 1, "r1"},
        {"_Verbatim", 1, ""},
        {"_Comment", 1, nullptr},
        {"Color", 2, "blue"},
        {"Color", 0, "Color"},
        {"Color", -1, "red, blue"},
        {"Color", -5, "red"},
        {"Color", 3, nullptr},
        {"_[2]_Color", 1, "blue"},
        {"_[2]__Color", 1, "blue"},
        {"_[2]Color", 1, nullptr},
        {"_[2]_", 1, nullptr},
        {"_All_Color", 1, "red, blue"},
        {"_Prop[2]", 1, "new"},
        {"_Prop[9]", 1, nullptr},
        {"_PropName", 2, "Status"},
        {"_PropName[1]", 0, "Color"},
        {"_Up[Folder]_Name", 1, "box"},
        {"_Up[Nothing]_Name", 1, nullptr},
        {"_Up[Folder_Name", 1, nullptr},
        {"_Child[Pin]_Name", 1, "pin"},
        {"_Child[Pin]_Child[X]_Name", 1, nullptr},
        {"missing", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " " + std::to_string(c.index));
        // An index in brackets beats the argument, so _[2]_Color with 1 gives blue. _Up climbs to
        // an ancestor of the named type and _Child goes down to a child of it, before the rest of
        // the selector is applied.
        const char* got = k.szGetAttributeValue(c.selector, c.index);
        if (!c.value) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_EQ(Text(got), c.value);
        }
    }
    CKelp leaf(k);
    leaf.szChildNode(true);
    EXPECT_EQ(leaf.szGetAttributeValue("_Child[Item]_Name", 1), nullptr);
}

TEST(KelpTypes, TypeInformationOfDefinitionsAndAttributes) {
    CKelp k;
    OnPart(k);
    // Here the index counts list entries from 0, so DISPLAY 1 is Amount, whereas _ParmName counts
    // parameters and gives Reference for 1.
    EXPECT_EQ(Text(k.szTypeInfo("DISPLAY", 1)), "Amount");
    EXPECT_EQ(Text(k.szTypeInfo("COLUMNS", -1)), "Name");
    EXPECT_EQ(k.szTypeInfo("COLUMNS", 7), nullptr);
    CKelp scratch;
    // An attribute definition of the column wins; the scratch object stays on it.
    EXPECT_EQ(Text(k.szGetAttributeType("_ParmByCol_Value", 1, &scratch)), "Ohms");
    EXPECT_EQ(Text(scratch.szNodeName()), "Value");
    // No attribute definition exists for column Name, so the type comes from the first TYPES
    // entry, and the scratch object must lose the node it kept from the call before.
    EXPECT_EQ(Text(k.szGetAttributeType("_Parm", 1, &scratch)), "Str");
    EXPECT_EQ(scratch.szNodeName(), nullptr);
    EXPECT_EQ(Text(k.szGetAttributeType("_Parm_Unknown", 1, nullptr)), "Str");
    EXPECT_EQ(Text(k.szGetAttributeType("_Parm", 0, nullptr)), "Simple Template");
    EXPECT_EQ(Text(k.szGetAttributeType("Color", 1, nullptr)), "Text");

    EXPECT_TRUE(k.bSetTypeInfo("DISPLAY", 0, "Ref"));
    EXPECT_EQ(Text(k.szGetAttributeValue("_ParmName", 1)), "Ref");
    EXPECT_TRUE(k.bSetTypeInfo("DISPLAY", 9, "ignored"));
    EXPECT_FALSE(k.bSetTypeInfo("DISPLAY", 0, nullptr));
    CKelp def(k);
    def.bSeekSection("NODE_TYPE_DEF");
    def.szChildNode(true);
    EXPECT_EQ(Text(def.szFirstPropVal("__EditState")), "Changed");
    EXPECT_EQ(Text(def.szTypeInfo("TYPES", 1)), "Num");  // a definition is its own
    k.szChildNode(true);
    EXPECT_EQ(k.szTypeInfo("COLUMNS", 0), nullptr);  // type Pin has no definition
}

TEST(KelpTypes, SelectorsWriteThroughToTheNode) {
    CKelp k;
    OnPart(k);
    k.vEnableDirtyBit(false);
    // An index past the parameters returns true but stores nothing: the outline below has no x. A
    // property index past its values appends instead, so Status becomes new, old.
    EXPECT_TRUE(k.bSetAttributeValue("_Parm", 5, "x"));
    EXPECT_TRUE(k.bSetAttributeValue("Status", 3, "old"));
    EXPECT_TRUE(k.bSetAttributeValue("_Parm_Amount", 1, "22k"));
    EXPECT_TRUE(k.bSetAttributeValue("_ParmByCol_Name", 1, "R2"));
    // Writing index -1 replaces the whole list. The text is split at blanks outside quotes, giving
    // the two values green and dark red, and Color now follows Status.
    EXPECT_TRUE(k.bSetAttributeValue("Color", -1, "green \"dark red\""));
    EXPECT_TRUE(k.bSetAttributeValue("Size", 2, "4"));
    EXPECT_TRUE(k.bSetAttributeValue("_[1]_Status", 7, "first"));
    EXPECT_TRUE(k.bSetAttributeValue("_Up[Folder]_Name", 1, "crate"));
    EXPECT_FALSE(k.bSetAttributeValue("_Up[None]_Name", 1, "x"));
    EXPECT_TRUE(k.bSetAttributeValue("Status", 0, "State"));
    CKelp doc(k);
    doc.bSeekSection("DOC_STRUCT");
    EXPECT_EQ(Outline(doc).substr(Outline(doc).find("crate")),
              "crate(Folder){r1(Part,R2,22k)[State=first,old;Color=green,dark red;Size=4]"
              "{pin(Pin)}}}");
    CKelp none;
    EXPECT_FALSE(none.bSetAttributeValue("_Name", 1, "x"));
}

TEST(KelpTypes, WritingSelectorsRecordsEditState) {
    CKelp k;
    OnPart(k);
    // This write records nothing on r1 itself but marks its parent box. The _Ntd write below marks
    // r1 as changed although the type stays Part.
    k.bSetAttributeValue("__NewCheckOutState", 1, "out");
    EXPECT_EQ(k.szFirstPropVal("__EditState"), nullptr);
    CKelp box(k);
    box.szParentNode(true);
    EXPECT_TRUE(box.bHasProp("##ChildCheckOut"));
    k.bSetAttributeValue("_Ntd", 1, "Part");
    EXPECT_EQ(Text(k.szFirstPropVal("__EditState")), "Changed");
}

TEST(KelpTypes, ValidNtdName) {
    char text[] = "a.b c[1]!`x";
    EXPECT_STREQ(CKelp::szValidNtdName(text), "a_b_c_1___x");
    EXPECT_EQ(CKelp::szValidNtdName(nullptr), nullptr);
}

namespace {

// A query's _Area names the group to search. Its clauses give a node type and property patterns; a
// nested clause applies to children, and _QueryTarget picks the node to report.
const char* kQueries =
    "{ Doc ( DOC_STRUCT )\r\n"
    "  { q ( __DOC_STRUCT_GROUP__ QUERIES )\r\n"
    "    { first ( _QUERY_DEF ) _Area = \"DOC_STRUCT PARTS\" }\r\n"
    "    { byName ( _QUERY_DEF ) _Area = \"DOC_STRUCT PARTS\"\r\n"
    "      { c1 ( Clause Part ) _Name = _Subst2 } }\r\n"
    "    { withPin ( _QUERY_DEF ) _Area = \"DOC_STRUCT PARTS\"\r\n"
    "      { c1 ( Clause Part ) _Name = *ab } }\r\n"
    "    { pinned ( _QUERY_DEF ) _Area = \"DOC_STRUCT PARTS\"\r\n"
    "      { c1 ( Clause Part ) Kind = ab* { c2 ( Clause Pin ) _QueryTarget = 1 _Name = P2 } } } "
    "}\r\n"
    "  { parts ( __DOC_STRUCT_GROUP__ PARTS )\r\n"
    "    { xxABxx ( Part ) Kind = ABcd { P1 ( Pin ) } { P2 ( Pin ) } }\r\n"
    "    { ab ( Part ) Kind = xab }\r\n"
    "    { AB ( Part ) Kind = abX { P2 ( Pin ) } } } }";

}  // namespace

TEST(KelpTypes, LocationsFindSectionsGroupsAndTypes) {
    CKelp k;
    ASSERT_TRUE(Read(k, kQueries));
    k.bSeekSection("DOC_STRUCT");
    CKelp::Handle at = k.dwNodeAddr();
    CKelp::Handle def = k.dwFindLocation("DOC_STRUCT QUERIES _QUERY_DEF", false);
    ASSERT_NE(def, 0u);
    EXPECT_EQ(k.dwNodeAddr(), at);
    EXPECT_EQ(k.dwFindLocation("DOC_STRUCT NOPE", true), 0u);
    EXPECT_EQ(k.dwNodeAddr(), at);
    CKelp::Handle pin = k.dwFindLocation("DOC_STRUCT PARTS Part Pin", true);
    EXPECT_EQ(pin, k.dwNodeAddr());
    EXPECT_EQ(Text(k.szNodeName()), "P1");
    EXPECT_EQ(k.dwFindLocation("NOSECTION", false), 0u);
    EXPECT_EQ(k.dwFindLocation("", false), 0u);
    CKelp q(def);
    EXPECT_EQ(Text(q.szNodeName()), "first");
}

TEST(KelpTypes, StructuredQueriesMatchPatternsAndSubstitutions) {
    CKelp k;
    ASSERT_TRUE(Read(k, kQueries));
    CKelp query;
    query.bAttach(k.dwSectionAddr("DOC_STRUCT"));
    CKelp target;
    // *ab: contains, ignoring case; ab*: begins with; ab: equal.
    std::string names;
    // The query object starts in the section that holds the queries, and target is moved to each
    // hit. The search goes on from where the two stand, so both must be passed on unchanged until
    // 0 ends the loop.
    for (CKelp::Handle h = k.dwStructuredQuery("withPin", nullptr, &query, &target); h;
         h = k.dwStructuredNext(nullptr, &query, &target)) {
        names += Text(target.szNodeName()) + " ";
    }
    EXPECT_EQ(names, "xxABxx ab AB ");
    // _Subst2 stands for the second word of the text, ab. It has to equal the name apart from
    // case, so ab and AB match but xxABxx does not.
    EXPECT_NE(k.dwStructuredQuery("byName", "zz ab", &query, &target), 0u);
    EXPECT_EQ(Text(target.szNodeName()), "ab");
    EXPECT_NE(k.dwStructuredNext("zz ab", &query, &target), 0u);
    EXPECT_EQ(Text(target.szNodeName()), "AB");
    // The query target of the second level is reported.
    ASSERT_NE(k.dwStructuredQuery("pinned", nullptr, &query, &target), 0u);
    EXPECT_EQ(Text(target.szNodeName()), "P2");
    CKelp parent(target);
    EXPECT_EQ(Text(parent.szParentNode(false)), "xxABxx");
    EXPECT_EQ(k.dwStructuredQuery("first", nullptr, &query, &target), 0u);  // no clause
    EXPECT_EQ(k.dwStructuredQuery("missing", nullptr, &query, &target), 0u);
    CKelp empty;
    EXPECT_EQ(empty.dwStructuredQuery("withPin", nullptr, &query, &target), 0u);
}
