// Symbol definitions and component headers of a schematic's text library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextLibrary.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Field.h"
#include "etc/Cmponent.h"
#include "tests/Sch/ascii/SchTextBuildFixture.h"

namespace schtext {
namespace {

// Checks how symbol definitions and component headers are built, first by calling the builders
// directly and then by reading whole library text. In the direct tests, Define hands raw drawing
// objects to BuildSymbolDef and holds the result, so a null pointer stands for a refused
// definition. The outcome is then read from the log, the recorded message boxes and the import's
// error count, which outlast a single call and are reset between cases where it matters. The file
// tests compose a library from Definition and Library and look at the parse result and the placed
// symbol.
class SchTextLibraryTest : public SchTextBuildTest {
protected:
    std::unique_ptr<Symbol> Define(std::vector<DrawObj*> objects, bool withRefDes = true,
                                   const char* original = "RES") {
        // The designator goes in after the caller's objects, so a refused object is met before it,
        // and a refusal cannot be put down to a missing designator.
        if (withRefDes) {
            objects.push_back(Attribute("RefDes", "R?"));
        }
        return std::unique_ptr<Symbol>(
            BuildSymbolDef(Text("RES_DEF"), Text(original), Objects(objects)));
    }
    std::vector<DrawObj*> Pins(const std::vector<int32_t>& numbers) {
        std::vector<DrawObj*> pins;
        for (int32_t n : numbers) {
            pins.push_back(NumberedPin(n));
        }
        return pins;
    }
};

TEST_F(SchTextLibraryTest, PinsMustBeNumberedOneToTheirCountInAnyOrder) {
    struct Case {
        std::vector<int32_t> pins;
        bool taken;
    };
    // Order is free but the set must be exactly 1 to n: {2, 1, 3} passes, {1, 2, 4} has three pins
    // but no 3, and {0, 1} has two pins but no 2. No pins at all satisfies the rule trivially.
    for (const Case& c : {Case{{2, 1, 3}, true}, Case{{1, 2, 4}, false}, Case{{0, 1}, false},
                          Case{{}, true}}) {
        SCOPED_TRACE(testing::PrintToString(c.pins));
        TheTextImport().errorCount = 0;
        // Without this the fault logged for {0, 1} would still be found in the last case, which
        // expects none.
        log.clear();
        std::unique_ptr<Symbol> symbol = Define(Pins(c.pins));
        EXPECT_EQ(symbol != nullptr, c.taken);
        EXPECT_EQ(Logged(kSchTextPinsNotNumbered), !c.taken);
        if (symbol != nullptr) {
            EXPECT_EQ(symbol->Pins().size(), c.pins.size());
            EXPECT_EQ(symbol->GetComponentId(), 0);
        }
    }
    // A numbering fault is logged, not shown.
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(SchTextLibraryTest, RefusedObjectShowsItsBoxThenEndsTheDefinition) {
    struct Case {
        const char* what;
        std::vector<DrawObj*> objects;
        uint32_t box;
    };
    // Pins 1, 7, 7 break the numbering rule as well, but the repeat is refused when the second 7
    // is added, so the box for a repeated number is what appears.
    std::vector<DrawObj*> twoSevens = Pins({1, 7});
    twoSevens.push_back(NumberedPin(7));
    std::vector<Case> cases;
    cases.push_back({"two pins 7", twoSevens, Symbol::kPinNumberRepeated});
    cases.push_back({"a field", {new Field("Title", "x")}, Symbol::kKindNotInSymbol});
    cases.push_back({"a port", {new SchPort(0, 0, 0, 0)}, Symbol::kKindNotInSymbol});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The count of exactly one box below holds per case only if the boxes of the case before
        // are gone.
        boxes.Clear();
        EXPECT_EQ(Define(c.objects), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, LoadResString(c.box));
        EXPECT_TRUE(Logged(kSchTextDefinitionObjectRefused));
    }
}

TEST_F(SchTextLibraryTest, DefinitionNeedsAReferenceDesignatorWithAValue) {
    EXPECT_EQ(Define(Pins({1}), false), nullptr);
    EXPECT_TRUE(Logged(kSchTextDefinitionWithoutRefDes));
    log.clear();
    // The attribute is present but empty here. Passing false keeps Define from adding its own
    // "R?", which would satisfy the rule.
    EXPECT_EQ(Define({NumberedPin(1), Attribute("RefDes", "")}, false), nullptr);
    EXPECT_TRUE(Logged(kSchTextDefinitionWithoutRefDes));
}

TEST_F(SchTextLibraryTest, OriginalNameBecomesTheLibrarySymbolNameWhenItFits) {
    std::unique_ptr<Symbol> symbol = Define(Pins({1, 2}));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetSymbolNameString(), "RES");
    // One character too many for a symbol name. The definition is still built, with an empty
    // library name and without an error, so an overlong name costs the name and not the symbol.
    const std::string longName(31, 'N');
    symbol = Define(Pins({1}), true, longName.c_str());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetSymbolNameString(), "");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextLibraryTest, PartCountBeyondThePartBitsEndsTheRead) {
    struct Case {
        int32_t parts;
        bool taken;
    };
    // 5000 is the last count taken and 5001 the first refused. Zero parts is accepted, while
    // negative counts and the largest int32_t are refused rather than wrapped into range.
    for (const Case& c : {Case{0, true}, Case{5000, true}, Case{5001, false}, Case{-1, false},
                          Case{INT32_MAX, false}}) {
        SCOPED_TRACE(c.parts);
        // Otherwise the message left by 5001 would also satisfy the check for -1.
        log.clear();
        std::unique_ptr<Cmponent> component(
            BuildSchCompHeader(nullptr, 0, c.parts, 1, 0, Text("U"), 1));
        EXPECT_EQ(component != nullptr, c.taken);
        EXPECT_EQ(Logged(kTextOutOfMemory), !c.taken);
        if (component != nullptr) {
            EXPECT_EQ(component->GetPartCount(), c.parts);
        }
    }
}

// The library as a file reads it, with an instance R1 of the component RES.
class SchTextLibraryFileTest : public SchTextTest {
protected:
    static std::string Definition(const char* original, std::initializer_list<int> pins) {
        std::string text = "(SYMBOLDEF \"RES_DEF\" (ORIGINALNAME \"" + std::string(original) + "\")\n";
        for (const int n : pins) {
            // Each pin gets its own place, since y is 100 times its number: pins 1 and 2 lie at
            // 100 and 200.
            text += "(PIN (PINNUM " + std::to_string(n) + ") (PT 0 " + std::to_string(100 * n) +
                    ") (DEFAULTPINDES \"" + std::to_string(n) + "\"))\n";
        }
        return text + "(ATTR \"RefDes\" \"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\")))\n";
    }
    // Only NUMPARTS follows the argument; both pins and the attached symbol stay in part 1. The
    // component attaches its symbol by the name RES, which is the ORIGINALNAME of a definition and
    // not its RES_DEF.
    static std::string Library(const std::string& definitions, int32_t parts = 1) {
        return "(LIBRARY \"l\"\n" + definitions +
               "(COMPDEF \"RES\" (ORIGINALNAME \"RES\") (COMPHEADER (NUMPINS 2) (NUMPARTS " +
               std::to_string(parts) +
               ") (REFDESPREFIX \"R\"))\n"
               " (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0))\n"
               " (COMPPIN \"2\" (PARTNUM 1) (SYMPINNUM 2) (GATEEQ 0) (PINEQ 0))\n"
               " (ATTACHEDSYMBOL (PARTNUM 1) (ALTTYPE NORMAL) (SYMBOLNAME \"RES\"))))\n"
               "(NETLIST \"n\" (COMPINST \"R1\" (COMPREF \"RES\")))\n";
    }
};

TEST_F(SchTextLibraryFileTest, FirstOfTwoDefinitionsOfANameIsPlaced) {
    // Both definitions are called RES_DEF but differ in original name and pin count, so the placed
    // symbol tells which one was used: RES with 2 pins, not OTHER with 3.
    const std::string library = Library(Definition("RES", {1, 2}) + Definition("OTHER", {1, 2, 3}));
    ASSERT_EQ(ParseDesign("(SYMBOL (SYMBOLREF \"RES_DEF\") (REFDESREF \"R1\") (PARTNUM 1) "
                          "(PT 1000 1000))",
                          library),
              0)
        << log;
    EXPECT_EQ(errors, 0) << log;
    const Symbol* placed = schematic.design->GetSchNetMgr()->FindSymbol("R1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetSymbolNameString(), "RES");
    EXPECT_EQ(placed->Pins().size(), 2u);
}

TEST_F(SchTextLibraryFileTest, BadDefinitionOrPartCountStopsTheRead) {
    struct Case {
        const char* what;
        std::string library;
        const char* message;
    };
    // The second library holds no symbol definitions, so the part count is the fault under test
    // there.
    const Case cases[] = {
        {"pins 1, 2, 4", Library(Definition("RES", {1, 2, 4})), "are not numbered 1 to their count"},
        {"5001 parts", Library("", 5001), "Out of memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parse(Header() + c.library + DesignBlock()), 1);
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(Logged(c.message)) << log;
    }
}

}  // namespace
}  // namespace schtext
