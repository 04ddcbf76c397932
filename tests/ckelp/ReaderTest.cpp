// Text form and its reader: header, lexer, grammar, filters, tokens and bad input.

#include <gtest/gtest.h>

#include <string>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::DataFile;
using kelptest::Outline;
using kelptest::Read;
using kelptest::Slurp;
using kelptest::Text;

namespace {

int callbackRuns = 0;
void CountCallback() {
    ++callbackRuns;
}

bool ReadRaw(CKelp& k, const std::string& text, CKelp::EndCallback cb = nullptr,
             const char* filter = nullptr) {
    return k.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), cb, filter);
}

}  // namespace

TEST(KelpReader, ReadsNestedNodesFromFileAndStandsOnCommandBlock) {
    CKelp k;
    ASSERT_TRUE(k.bOpenFile(DataFile("nested.kelp").c_str(), nullptr, nullptr));
    EXPECT_EQ(Outline(k), "A(COMMAND_BLOCK)[x=1,2]{B(T)}");
    EXPECT_EQ(Text(k.szNodeName()), "A");
    EXPECT_EQ(k.nGetNodeCount(), 2);

    std::string text = Slurp(DataFile("nested.kelp"));
    text.replace(text.find("COMMAND_BLOCK"), 13, "CONFIGURATION");
    ASSERT_TRUE(ReadRaw(k, text));
    EXPECT_EQ(k.szNodeName(), nullptr);
    EXPECT_EQ(Outline(k), "A(CONFIGURATION)[x=1,2]{B(T)}");
}

TEST(KelpReader, HeaderChecks) {
    CKelp k;
    EXPECT_FALSE(ReadRaw(k, "kelp Version 1.00\n{ A ( COMMAND_BLOCK ) }\nEND_KELP\n"));
    EXPECT_STREQ(CKelp::szErrorString(), "Not a KELP file.");
    EXPECT_FALSE(ReadRaw(k, "KELP version 1.00\n"));
    EXPECT_STREQ(CKelp::szErrorString(), "Not a KELP file.");
    EXPECT_TRUE(ReadRaw(k, "KELP Version 1.01\n{ A ( COMMAND_BLOCK ) }\nEND_KELP\n"));
    EXPECT_STREQ(CKelp::szErrorString(), "Not proper KELP version.");
    EXPECT_EQ(Outline(k), "A(COMMAND_BLOCK)");
    // An empty text is an empty tree, not an error.
    EXPECT_TRUE(ReadRaw(k, ""));
    EXPECT_EQ(Outline(k), "");
}

TEST(KelpReader, LexerSplitsQuotesEscapesAndComments) {
    CKelp k;
    struct Case {
        const char* text;
        int32_t n;
        const char* token;
    } cases[] = {
        {"\"a^\"b\" next", 1, "a\"b"},
        {"\"^^\" next", 1, "^"},
        {"\"^x\" next", 1, "x"},
        {"\"\" next", 1, ""},
        {"\"\" next", 2, "next"},
        {"x\"y z\" w", 1, "xy z"},
        {"\"a\"b", 2, "b"},
        {"one /* c ** / still */ two", 2, "two"},
        {"a/* c */b", 1, "ab"},
        {"x//y z", 1, "x//y"},
        {"x //y z\nw", 2, "w"},
        {"x /y", 2, "/y"},
        {"a/b", 1, "a/b"},
        {"one two three", 4, nullptr},
        {"one two three", 0, ""},
        {"   ", 1, nullptr},
        {"tail", 1, "tail"},
        {"/* open comment", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* got = k.szNthToken(c.text, c.n);
        if (!c.token) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_EQ(Text(got), c.token);
        }
    }
    EXPECT_EQ(k.szNthToken(nullptr, 1), nullptr);
    EXPECT_EQ(Text(k.szNthToken("a \"b c\" d", 2)), "b c");
}

TEST(KelpReader, GrammarOfPropertiesAndNodes) {
    CKelp k;
    // A property named again in another case continues; one after a child's close goes to
    // the node read last; "()" is an empty parameter list.
    ASSERT_TRUE(Read(k,
                     "{ A ( COMMAND_BLOCK ) c = 1 C = 2 e = { B () } late = x }\r\n"
                     "{ Q junk ( T P ) }"));
    EXPECT_EQ(Outline(k), "A(COMMAND_BLOCK)[c=1,2;e=]{B()[late=x]} Q(T,P)");
}

TEST(KelpReader, QuotedStructuralTokensAreData) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ \"{\" ( COMMAND_BLOCK \")\" ) \"=\" = \"}\" \"END_KELP\" }"));
    EXPECT_EQ(Outline(k), "{(COMMAND_BLOCK,))[==},END_KELP]");
}

TEST(KelpReader, FilterKeepsChosenSectionWhole) {
    CKelp k;
    const char* text =
        "{ Cmd ( COMMAND_BLOCK ) p = 1 { c1 ( T ) } }\r\n"
        "{ Conf ( CONFIGURATION ) { k1 ( T ) { k2 ( T ) } } }\r\n"
        "{ Doc ( DOC_STRUCT ) { d1 ( T ) } }";
    ASSERT_TRUE(Read(k, text, "configuration"));
    EXPECT_EQ(Outline(k), "Cmd(COMMAND_BLOCK)[p=1] Conf(CONFIGURATION){k1(T){k2(T)}}");
    EXPECT_EQ(k.nGetNodeCount(), 6);  // also the ones not kept, up to the stop
    ASSERT_TRUE(Read(k, text, "NOTHING"));
    EXPECT_EQ(Outline(k), "Cmd(COMMAND_BLOCK)[p=1] Conf(CONFIGURATION) Doc(DOC_STRUCT)");
    // Filters beginning with @, # or $ are reserved: such a read takes nothing.
    EXPECT_FALSE(Read(k, text, "#CONFIGURATION"));
    EXPECT_EQ(Outline(k), "Cmd(COMMAND_BLOCK)[p=1] Conf(CONFIGURATION) Doc(DOC_STRUCT)");
    // A later read without a filter keeps everything again.
    ASSERT_TRUE(Read(k, text));
    EXPECT_EQ(k.nGetNodeCount(), 7);
}

TEST(KelpReader, CallbackRunsBeforeEveryKeptNodeButTheFirstAndAtTheEnd) {
    CKelp k;
    callbackRuns = 0;
    ASSERT_TRUE(ReadRaw(k, "KELP Version 1.00 { A ( T ) { B ( T ) } } { C ( T ) } END_KELP\n",
                        CountCallback));
    EXPECT_EQ(callbackRuns, 3);
    callbackRuns = 0;
    // Without a blank after it the end marker is never delivered.
    ASSERT_TRUE(ReadRaw(k, "KELP Version 1.00 { A ( T ) } END_KELP", CountCallback));
    EXPECT_EQ(callbackRuns, 0);
    EXPECT_EQ(Outline(k), "A(T)");
}

TEST(KelpReader, EverythingAfterEndMarkerIsIgnored) {
    CKelp k;
    ASSERT_TRUE(ReadRaw(k, "KELP Version 1.00 { A ( T ) } END_KELP { B ( T ) } garbage \""));
    EXPECT_EQ(Outline(k), "A(T)");
}

TEST(KelpReader, LongTokensAreReadWhole) {
    for (size_t length : {25000u, 100000u}) {
        std::string value(length, 'v');
        CKelp k;
        ASSERT_TRUE(Read(k, "{ A ( COMMAND_BLOCK ) p = " + value + " \"" + value + "\" }"));
        EXPECT_EQ(std::string(k.szFirstPropVal("p")), value);
        EXPECT_EQ(std::string(k.szNextPropVal()), value);
    }
}

TEST(KelpReader, MalformedInputNeverFails) {
    struct Case {
        const char* what;
        const char* body;
        const char* outline;
    } cases[] = {
        {"unterminated comment", "{ A ( T ) } /* never closed { B ( T ) }", "A(T)"},
        {"unterminated quote", "{ A ( T ) p = \"open", "A(T)[p=]"},
        {"missing closing braces", "{ A ( T ) { B ( T ) { C ( T )", "A(T){B(T){C(T)}}"},
        {"extra closing braces", "} } { A ( T ) } } } { B ( T ) }", "A(T) B(T)"},
        {"no parameter list", "{ A x = 1 ( T ) }", "A(T)"},
        // The sink moves "=" ahead of the token before it, here the closing parenthesis.
        {"stray equals", "= = = { A ( T ) = = }", "A(T,=)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKelp k;
        EXPECT_TRUE(Read(k, c.body));
        EXPECT_EQ(Outline(k), c.outline);
    }
}

TEST(KelpReader, FileCutAtEveryByteReadsWithoutHarm) {
    std::string text = Slurp(DataFile("report_definition.kelp"));
    ASSERT_FALSE(text.empty());
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        CKelp k;
        bool ok = ReadRaw(k, text.substr(0, cut));
        // Only a cut inside the header can turn the text into something else.
        if (!ok) {
            EXPECT_STREQ(CKelp::szErrorString(), "Not a KELP file.") << cut;
        }
        EXPECT_TRUE(ok || cut < 18) << cut;
        Outline(k);
    }
}

TEST(KelpReader, DeepNestingIsBoundedWithClearError) {
    std::string atLimit = "KELP Version 1.00\n";
    for (int i = 0; i < 10000; ++i) {
        atLimit += "{ n ( T ) ";
    }
    CKelp k;
    ASSERT_TRUE(ReadRaw(k, atLimit));
    k.bAttach(1u);
    int depth = 0;
    while (k.szChildNode(true)) {
        ++depth;
    }
    EXPECT_EQ(depth, 10000);
    CKelp deeper;
    EXPECT_FALSE(ReadRaw(deeper, atLimit + "{ n ( T ) "));
    EXPECT_STREQ(CKelp::szErrorString(), "KELP nodes nested too deep.");
}

TEST(KelpReader, TokenizeQuotesWhatTheReaderWouldSplitOrTakeAsStructure) {
    CKelp k;
    struct Case {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"{", "\"{\""},
        {"=", "\"=\""},
        {"END_KELP", "\"END_KELP\""},
        {"END_KELPX", "END_KELPX"},
        {"a\"b", "\"a^\"b\""},
        {"a^b", "\"a^^b\""},
        {"a b", "\"a b\""},
        {"a=b", "a=b"},
        {"{{", "{{"},
        {"//x", "\"//x\""},
        {"a/*b", "\"a/*b\""},
        {"a\rb", "\"a\rb\""},
        {"a/b", "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(k.szTokenize(c.text)), c.quoted);
    }
    EXPECT_EQ(Text(k.szTokenize(nullptr)), "\"\"");
}
