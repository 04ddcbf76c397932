// The value forms and the header: numbers in the file's unit or their own, points, angles,
// the format version, colours, layer sets, designators, numbers beyond 32 bits, and what the
// file header and the board design header leave in the design.
#include "etc/ascii/AsciiValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Pcb/ascii/AsciiHeader.h"
#include "etc/ascii/AsciiParse.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/support/AssertRecorder.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

std::string Header(const char* units, const std::string& items = "") {
    return std::string("OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS ") + units +
           ")" + items + ")\n";
}

// A board design whose header carries the items.
std::string DesignHeader(const std::string& items) {
    // The items stand behind the three required children, and the empty multi-layer section
    // completes the smallest design the grammar takes.
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO)" +
           items + ") (MULTILAYER))";
}

class AsciiValuesTest : public AsciiTest {
protected:
    // The parse's trace: every reduced symbol with its value.
    std::string Trace(const std::string& text) {
        // The parser writes through a pointer to this local string, so the trace must be switched
        // off again before the function returns.
        std::string trace;
        SetTextParseTrace(&trace);
        // The trace is the return value, so the parse's own result goes into the member for the
        // test to check.
        result = Parse(text);
        SetTextParseTrace(nullptr);
        return trace;
    }
    // Neither 0 nor 1, the results the tests expect, so a check made before any parse fails.
    int32_t result = -1;
};

TEST_F(AsciiValuesTest, MeasuresTakeTheFileUnitOrTheirOwnAndPointsTwoMeasures) {
    // A millimetre is 100000 design units, so the first point is 100000, 200000. In the second
    // each coordinate has its own unit, which overrides the file's: 1 mil is 2540 and -0.5 inch is
    // -1270000.
    const std::string mm = Trace(Header("MM") + "(LIBRARY \"l\" (PATTERNDEF \"p\" (ORIGINALNAME "
                                                "\"p\") (MULTILAYER (REFPOINT (PT 1 2)) "
                                                "(REFPOINT (PT 1 MIL -0.5 IN)) (ATTR \"RefDes\" "
                                                "\"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\")))))");
    ASSERT_EQ(result, 0) << log;
    EXPECT_NE(mm.find("-> $$ = nterm point (100000 200000)"), std::string::npos);
    EXPECT_NE(mm.find("-> $$ = nterm point (2540 -1270000)"), std::string::npos);

    // The common header's unit is the mil: the bare 2 becomes 2 * 2540 = 5080, while the other two
    // carry their unit.
    ParseBody(DesignHeader(" (SOLDERSWELL 1 MIL) (PASTESWELL 2) (PLANESWELL 0.5 MM)"));
    EXPECT_EQ(design.solderMaskSwell, 2540);
    EXPECT_EQ(design.pasteSwell, 5080);
    EXPECT_EQ(design.planeSwell, 50000);
}

TEST_F(AsciiValuesTest, AnglesAreTenthsRoundedAwayFromZeroModuloAFullTurn) {
    struct Case {
        const char* degrees;
        int32_t tenths;
    };
    // Rounding comes before the modulo: 359.95 is 3599.5 tenths, rounds to 3600 and so wraps to 0.
    // The modulo keeps the sign, so -90 stays -900 and is not turned into 2700. Halves go away
    // from zero on both sides: -0.05 gives -1 and 12.35 gives 124.
    const Case cases[] = {{"90", 900},     {"359.94", 3599}, {"359.95", 0},  {"360", 0},
                          {"-90", -900},   {"450.0", 900},   {"359.96", 0},  {"-0.04", 0},
                          {"-0.05", -1},   {"12.35", 124}};
    for (const Case& c : cases) {
        // A polygon pad shape serves as the carrier, since ROTATION is legal there; the trace
        // shows the angle as the grammar passed it on.
        const std::string trace = Trace(std::string(kHeader) + "(LIBRARY \"l\" (PADSTYLEDEF \"p\" "
                                        "(HOLEDIAM 10) (PADSHAPE (LAYERNUMREF 1) (PADSHAPETYPE "
                                        "POLYGON) (SIDES 4) (ROTATION " +
                                        c.degrees + ") (OUTSIDEDIAM 10) (SHAPEOUTLINE (PT 0 0)))))");
        ASSERT_EQ(result, 0) << log;
        EXPECT_NE(trace.find("-> $$ = nterm rotation (" + std::to_string(c.tenths) + ")"),
                  std::string::npos)
            << c.degrees;
    }
}

TEST_F(AsciiValuesTest, ScaleByUnitCode) {
    struct Case {
        double value;
        int32_t unit;
        int32_t units;
    };
    // Unlike angles, measures lose their fraction toward zero: 0.00001 inch is 25.4 units and
    // gives 25. Unit code 4 applies no factor, so 2.9 gives 2 and -2.9 gives -2.
    const Case cases[] = {{1.5, kUnitMm, 150000},    {0.00001, kUnitInch, 25},
                          {1.0, kUnitMil, 2540},     {-0.5, 4, 0},
                          {2.9, 4, 2},               {-2.9, 4, -2},
                          {0.5, kUnitCm, 500000},    {-0.00002, kUnitMil, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleTextValue(c.value, c.unit), c.units) << c.value << " " << c.unit;
    }
    // Code 5 is outside the known units: the result is 0 and one assertion is raised, which the
    // recorder catches. It is created after the loop, so it counts this call alone.
    test::AssertRecorder assertions;
    EXPECT_EQ(ScaleTextValue(1.0, 5), 0);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(AsciiValuesTest, NumbersBeyondThirtyTwoBitsAreSaturatedWithAWarning) {
    // Measures, angles and integers; a digit run of any length.
    const std::string items = " (SOLDERSWELL 1E300) (PASTESWELL -1E300 MM) (PLANESWELL 99E999)";
    // The second number gives the lower limit. 99E999 is too large even for a double and still
    // ends at the upper limit like the first.
    ParseBody(DesignHeader(items));
    EXPECT_EQ(design.solderMaskSwell, INT32_MAX);
    EXPECT_EQ(design.pasteSwell, INT32_MIN);
    EXPECT_EQ(design.planeSwell, INT32_MAX);
    EXPECT_EQ(warnings, 3);
    // The message quotes the number as the file has it, before the unit's factor, and the value
    // used instead.
    EXPECT_NE(log.find("Warning, line 3: The number 1e+300 is beyond the 32-bit range; "
                       "2147483647 is used."),
              std::string::npos)
        << log;

    // Four hundred nines exceed a double's range as well, and -3000000000 lies below the smallest
    // 32-bit integer.
    const std::string trace = Trace(Header("MIL") + "(LIBRARY \"l\" (PADSTYLEDEF \"p\" (HOLEDIAM 10) "
                                    "(STARTRANGE " + std::string(400, '9') + ") (ENDRANGE -3000000000) "
                                    "(PADSHAPE (LAYERNUMREF 1) (PADSHAPETYPE POLYGON) (SIDES 4) "
                                    "(ROTATION 1E300) (OUTSIDEDIAM 10) (SHAPEOUTLINE (PT 0 0)))))");
    EXPECT_EQ(result, 0) << log;
    // The three saturated numbers, and the style's shape.
    EXPECT_EQ(warnings, 4) << log;
    EXPECT_NE(trace.find("-> $$ = nterm startrange (2147483647)"), std::string::npos);
    EXPECT_NE(trace.find("-> $$ = nterm endrange (-2147483648)"), std::string::npos);
    // The angle is limited first and reduced to a turn afterwards: 2147483647 modulo 3600 leaves
    // 847 tenths.
    EXPECT_NE(trace.find("-> $$ = nterm rotation (" + std::to_string(INT32_MAX % 3600) + ")"),
              std::string::npos);
}

TEST_F(AsciiValuesTest, FormatVersionIsMajorPlusMinorAsAFraction) {
    struct Case {
        const char* numbers;
        float version;
    };
    // The minor number's digits are put behind the point, so its trailing zeros count for nothing:
    // "3 10" is 3.1, which is less than "3 5", and "1 100" is 1.1.
    const Case cases[] = {{"3 25", 3.25f}, {"3 5", 3.5f}, {"3 10", 3.1f}, {"3 0", 3.0f},
                          {"1 100", 1.1f}};
    for (const Case& c : cases) {
        ASSERT_EQ(Parse(std::string("OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION ") + c.numbers +
                        ") (FILEUNITS IN))"),
                  0);
        EXPECT_EQ(TheTextImport().formatVersion, c.version) << c.numbers;
    }
    EXPECT_EQ(TheTextImport().fileUnit, kUnitInch);
}

TEST_F(AsciiValuesTest, JustificationConstraintUnitsAndPinTypesGiveTheirCodes) {
    const std::string trace = Trace(std::string(kHeader) + "(NETLIST \"n\" (GLOBALATTRS "
        "(ATTR \"a\" \"1\" (JUSTIFY CENTER) (TEXTSTYLEREF \"s\")) "
        "(ATTR \"b\" \"2\" (TEXTSTYLEREF \"s\") (CONSTRAINTUNITS CELSIUS))))"
        "(LIBRARY \"l\")");
    // The library after the netlist ends the parse; the attributes have been read by then.
    EXPECT_EQ(result, 1);
    // Each attribute leaves out one of the two optional items, so both the read and the default
    // codes appear: the first has a justification (5) and the default constraint unit (53), the
    // second the default justification (0) and a unit of its own (56).
    EXPECT_NE(trace.find("-> $$ = nterm justify (5)"), std::string::npos);
    EXPECT_NE(trace.find("-> $$ = nterm justify_opt (0)"), std::string::npos);
    EXPECT_NE(trace.find("-> $$ = nterm constraintunits_opt (53)"), std::string::npos);
    EXPECT_NE(trace.find("-> $$ = nterm constraintunits (56)"), std::string::npos);

    const std::string pins = Trace(std::string(kHeader) + "(LIBRARY \"l\" (COMPDEF \"c\" "
        "(ORIGINALNAME \"c\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) (REFDESPREFIX \"U\")) "
        "(COMPPIN \"1\" (PINNAME \"A\") (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0) "
        "(PINTYPE THREESTATE))))");
    EXPECT_EQ(result, 0) << log;
    EXPECT_NE(pins.find("-> $$ = nterm pintype (9)"), std::string::npos);
    EXPECT_NE(pins.find("-> $$ = nterm pinname_string (\"A\")"), std::string::npos);
}

TEST_F(AsciiValuesTest, ColoursAreThirtyTwoBitHexNumbers) {
    struct Case {
        const char* text;
        uint32_t colour;
        int32_t warnings;
    };
    // The colour is a quoted string, so its digits are not a hex token of the scanner. A 0x
    // prefix, a leading blank and either case are taken. Nine digits exceed 32 bits and are cut to
    // the maximum with a warning, whereas text that is not hex gives 0 silently.
    const Case cases[] = {{"FF0000", 0x00FF0000u, 0},  {"0xff00ff00", 0xFF00FF00u, 0},
                          {" 1a", 0x1Au, 0},            {"1FFFFFFFF", 0xFFFFFFFFu, 1},
                          {"zz", 0u, 0},                {"", 0u, 0}};
    for (const Case& c : cases) {
        const std::string trace = Trace(std::string(kHeader) + "(NETLIST \"n\" (NET \"GND\" "
                                        "(NETCOLOR \"" + c.text + "\")))");
        ASSERT_EQ(result, 0) << log;
        EXPECT_NE(trace.find("-> $$ = nterm netcolor (" + std::to_string(c.colour) + ")"),
                  std::string::npos)
            << c.text;
        // The count is that of one parse: the case after the warning expects 0 again.
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
}

TEST_F(AsciiValuesTest, LayerOutsideTheLayerSetEndsTheParseWithAnError) {
    // The list always holds 999, the highest number allowed, and the text breaks off where the
    // layer under test is put in. The five parentheses added by board close everything from that
    // reference to the design.
    const std::string view = "(DESIGNVIEW (PT 0 0) (TEXTSTYLEREF \"s\") (SCALEFACTOR 1) "
                             "(DESIGNREGION (PT 0 0) (PT 1 1)) (LAYERLIST (LAYERNUMREF 999) "
                             "(LAYERNUMREF ";
    auto board = [&](const char* layer) {
        return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
               "(DESIGNINFO)) (MULTILAYER " + view + layer + ")))))";
    };
    EXPECT_EQ(ParseBody(board("0")), 0) << log;
    EXPECT_EQ(ParseBody(board("1000")), 1);
    // The log is compared whole, which shows that the range error ends the parse without a syntax
    // error after it.
    EXPECT_EQ(log, "Error, line 3: Layer number 1000 is outside 0 to 999.\n");
    EXPECT_EQ(ParseBody(board("-1")), 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(AsciiValuesTest, InvalidInstanceNameIsKeptWithAWarning) {
    // 32 characters in all. This name and the one with a blank in it each give a warning; R1 gives
    // none, hence two.
    const std::string name = "U" + std::string(31, '1');
    const std::string trace =
        Trace(std::string(kHeader) +
              "(LIBRARY \"l\" (COMPDEF \"c\" (ORIGINALNAME \"c\") (COMPHEADER (NUMPINS 0) "
              "(NUMPARTS 1) (REFDESPREFIX \"U\")))) "
              "(NETLIST \"n\" (COMPINST \"" + name + "\" (COMPREF \"c\")) "
              "(COMPINST \"R 1\" (COMPREF \"c\")) (COMPINST \"R1\" (COMPREF \"c\")))");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(warnings, 2);
    EXPECT_NE(log.find("Warning, line 3: " + name + " is not a valid reference designator."),
              std::string::npos)
        << log;
    // The blank is still in the name the grammar passes on: the warning neither repairs nor drops
    // it.
    EXPECT_NE(trace.find("-> $$ = nterm compinst_name (\"R 1\")"), std::string::npos);
}

TEST_F(AsciiValuesTest, FileHeaderGivesTheDesignItsIdentifierAndProgram) {
    // The design gets an identifier first, to show that a header without GUIDSTRING leaves it
    // alone.
    design.NewGuid();
    const std::string before = design.GetGuidString();
    ASSERT_EQ(Parse(Header("MIL")), 0);
    EXPECT_EQ(design.GetGuidString(), before);

    const std::string guid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    // The time stamp, programs and other texts belong between the version and the unit, where
    // Header has no place for them. They are inserted at the length of the text up to the version,
    // which must match Header's beginning to the character.
    ASSERT_EQ(Parse(Header("MIL", " (GUIDSTRING \"" + guid + "\")").insert(
                        std::string("OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION 3 5)").size(),
                        " (TIMESTAMP 2024 5 17 12 30 0) (PROGRAM \"Old\" \"1.0\") (COPYRIGHT "
                        "\"c\") (PROGRAM \"Writer\" \"7.2\") (FILEAUTHOR \"a\") (HEADERSTRING "
                        "\"h\")")),
              0)
        << log;
    EXPECT_EQ(design.GetGuidString(), guid);
    // The header names two programs; the later one stays.
    EXPECT_STREQ(design.GetFileHeader().GetProgramName(), "Writer");
    EXPECT_STREQ(design.GetFileHeader().GetVersion(), "7.2");
}

TEST_F(AsciiValuesTest, LibrarySectionEndsAtTheLibrarysEnd) {
    ASSERT_EQ(ParseBody(""), 0);
    // The flag is still set after a file with no library at all; it is the end of the LIBRARY
    // construct that clears it.
    EXPECT_TRUE(TheTextImport().librarySection);
    ASSERT_EQ(ParseBody("(LIBRARY \"l\")"), 0);
    EXPECT_FALSE(TheTextImport().librarySection);
}

TEST_F(AsciiValuesTest, DesignHeaderDefaultsAndPointSizesUpToTenMillimetres) {
    // A value that is not the default, so the check proves that a header without the item writes
    // the default over it.
    design.gluePointSize = 1;
    ASSERT_EQ(ParseBody(DesignHeader("")), 0);
    EXPECT_EQ(design.solderMaskSwell, 0);
    EXPECT_EQ(design.gluePointSize, kDefaultPointSize);
    EXPECT_EQ(design.testPointPrintSize, kDefaultPointSize);

    // Both ends of the range are allowed: 10 mm is 1000000 units, and an explicit 0 is kept and
    // not taken for a missing size.
    ASSERT_EQ(ParseBody(DesignHeader(" (GLUEPOINTSIZE 10 MM) (TESTPOINTSIZEPRINT 0)")), 0);
    EXPECT_EQ(design.gluePointSize, 1000000);
    EXPECT_EQ(design.testPointPrintSize, 0);

    // 394 mil is 1000760 units, just above 10 mm, where 393 mil (998220) would still fit; -1 falls
    // below the range.
    for (const char* items : {" (SOLDERSWELL 3) (REFPOINTSIZE 394 MIL)",
                              " (SOLDERSWELL 3) (PICKPOINTSIZEPRINT -1)"}) {
        design.gluePointSize = 7;
        EXPECT_EQ(ParseBody(DesignHeader(items)), 1);
        EXPECT_EQ(log, "Error, line 3: A point size is outside 0 to 10 mm.\n");
        // The swell stands before the bad item and is already stored (3 * 2540) when the parse
        // ends. The glue point size keeps its old 7: after an error not even the default is
        // written.
        EXPECT_EQ(design.solderMaskSwell, 7620);
        EXPECT_EQ(design.gluePointSize, 7);
    }
}

}  // namespace
