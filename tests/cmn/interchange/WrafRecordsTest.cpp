// The interchange records read from their text: the shared reading rules (option dispatch,
// block skipping, text conversion), the option records and the reader state they set, and
// each family of records where its reading has a rule of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cmn/interchange/WrafLog.h"
#include "cmn/interchange/WrafObj4.h"
#include "tests/cmn/interchange/WrafTextFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

namespace K = WrafKeyword;
using test::WrafTextTest;

// Feeds short pieces of interchange text to the record readers and checks the answer, the fields
// filled and the reader state left behind. Read takes a record's body, after the keyword and with
// its closer, while Option takes a whole bracketed option. Both open their text anew, but
// WrafState() carries over between calls within a test, so the order of options and reads matters.
// The fixture resets that state around each test. A record that fails is still handed back, so
// some tests also look at what it held by then.
class WrafDispatch : public WrafTextTest {};

// The skip starts inside a block whose opener has already been read. The inner braces cancel out,
// so it is the closer after e, the first one without a partner here, that ends the skip and leaves
// "after" as the next word.
TEST_F(WrafDispatch, SkipBlockStopsAfterTheMatchingCloserAndFailsAtTheEnd) {
    FileTok& t = Open("a { b { c } d } e } after\n");
    EXPECT_TRUE(WrafSkipBlock(t));
    char word[16];
    ASSERT_TRUE(t.ReadWord(word, sizeof word));
    EXPECT_STREQ(word, "after");

    EXPECT_FALSE(WrafSkipBlock(Open("a { b }\n")));
}

TEST_F(WrafDispatch, OnlyOptionKeywordsReadAsOptions) {
    EXPECT_TRUE(Option("[Wd 2.5]"));
    EXPECT_EQ(WrafState().lineWidth, 2.5);
    // Option also answers false when the text lacks its opening bracket, so these keep theirs and
    // the refusal comes from what follows it. Apver and Arc do name records, but ones written in
    // braces.
    for (const char* text : {"[Apver 2.0]", "[Arc 1 2 3 4 5 6]", "[Tang 1]", "[ 1 ]"}) {
        EXPECT_FALSE(Option(text)) << text;
    }
}

// A message is its format filled in, read whole or cut to the format size asked (the longest
// on the heap), then cut to the limit; an argument longer than the room kept for it still comes
// whole, and a message without its format is refused.
TEST(WrafMessageText, FillsTheFormatReadAsAskedAndCutsTheText) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    constexpr uint32_t kId = 15913;
    const std::string longFormat = std::string(600, 'f') + " %s end %d";
    resources.Module().SetString(kId, "Pad %s of %s on stack %d");
    const std::string longName(300, 'n');
    EXPECT_EQ(WrafMessageText(kId, 350, 500, {"P1", "U7", 12}), "Pad P1 of U7 on stack 12");
    // The limit counts characters of the finished message: "Pad P1 of " is exactly 10.
    EXPECT_EQ(WrafMessageText(kId, 350, 10, {"P1", "U7", 12}), "Pad P1 of ");
    // The format size counts the terminator, so 11 reads the 10 characters "Pad %s of ". The later
    // conversions are cut off with the rest, which is why one argument is enough.
    EXPECT_EQ(WrafMessageText(kId, 11, 500, {"P1"}), "Pad P1 of ");
    EXPECT_EQ(WrafMessageText(kId, 350, 1000, {longName.c_str(), "U7", 3}),
              "Pad " + longName + " of U7 on stack 3");

    resources.Module().SetString(kId, longFormat.c_str());
    EXPECT_EQ(WrafMessageText(kId, 700, 1000, {"x", 4}), std::string(600, 'f') + " x end 4");
    // A size of 601 keeps the 600 letters and the terminator. No conversion is left in the format,
    // so no arguments are passed.
    EXPECT_EQ(WrafMessageText(kId, 601, 1000, {}), std::string(600, 'f'));

    resources.Module().SetString(kId, "");
    // Made after the successful messages, so the count of 1 belongs to the refused one.
    test::AssertRecorder asserts;
    EXPECT_EQ(WrafMessageText(kId, 350, 500, {}), std::nullopt);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(WrafConvertText, FollowsItsKind) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    struct Case {
        const char* text;
        int32_t kind;
        // "1\xF1" "2" is written in two pieces because a hex escape takes in the hex digits that
        // follow it: \xF12 would be read as one character.
        const char* converted;
    };
    // With the C++ escapes resolved, the first text is A\BC: backslash and B together give a
    // space, a doubled backslash gives one, and one at the end is dropped. A closing apostrophe
    // becomes a leading tilde unless it is the whole text. Kinds 1 and 2 turn space, comma and
    // hyphen into underscores, kind 3 just the space. Kind 4 doubles a tilde found in the text but
    // not the one made from the apostrophe. Both %%d are replaced, but of two %%c just the first.
    const Case cases[] = {
        {"A\\BC", 0, "A C"},         {"a\\\\b", 0, "a\\b"},       {"end\\", 0, "end"},
        {"CLK'", 0, "~CLK"},         {"'", 0, "'"},               {"A B,C-D", 0, "A B,C-D"},
        {"A B,C-D", 1, "A_B_C_D"},   {"A B,C-D", 2, "A_B_C_D"},   {"A B,C-D", 3, "A_B,C-D"},
        {"A B,C-D", 4, "A B,C-D"},   {"X~Y", 4, "X~~Y"},          {"X~Y", 0, "X~Y"},
        {"D0'", 4, "~D0"},           {"5%%d%%d", 0, "5\xF8\xF8"},  {"%%c%%c", 0, "\xED%%c"},
        {"1%%p2", 0, "1\xF1" "2"},
    };
    // The same with the codes loaded each time and kept by an import's scope.
    for (const bool kept : {false, true}) {
        // Empty on the first pass, so conversions run without a scope; on the second it holds one
        // until the pass ends.
        std::optional<WrafTextCodesScope> scope;
        if (kept) {
            scope.emplace();
        }
        for (const Case& c : cases) {
            std::string text = c.text;
            EXPECT_TRUE(WrafConvertText(text, c.kind));
            EXPECT_EQ(text, c.converted) << c.text << " kind " << c.kind << " kept " << kept;
        }
    }
}

TEST(WrafConvertText, AnOpenScopeKeepsTheCodesItLoadedUntilItCloses) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    auto converted = [](std::string text) {
        EXPECT_TRUE(WrafConvertText(text, WrafTextKind::Plain));
        return text;
    };
    {
        const WrafTextCodesScope scope;
        // Converting before the module's string changes makes sure that the outer scope has loaded
        // the old code.
        EXPECT_EQ(converted("5%%d"), "5\xF8");
        resources.Module().SetString(WrafText::CodeDegree, "#d");
        EXPECT_EQ(converted("5%%d #d"), "5\xF8 #d");
        {
            const WrafTextCodesScope inner;
            // The inner scope loads the codes afresh: #d is now the degree code and %%d is plain
            // text. Once it closes, the outer scope's older codes apply again.
            EXPECT_EQ(converted("5%%d #d"), "5%%d \xF8");
        }
        EXPECT_EQ(converted("#d%%d"), "#d\xF8");
    }
    EXPECT_EQ(converted("5%%d #d"), "5%%d \xF8");

    // A code the module lacks is reported on every conversion, kept or not.
    resources.Module().SetString(WrafText::CodeDiameter, "");
    test::AssertRecorder asserts;
    {
        const WrafTextCodesScope scope;
        // The code that can't be loaded stays in the text as written, and the %%p after it is
        // still converted.
        EXPECT_EQ(converted("%%c%%p"), "%%c\xF1");
        EXPECT_EQ(converted("%%c"), "%%c");
    }
    EXPECT_EQ(converted("%%c"), "%%c");
    // One report for each of the three conversions, two inside the scope and one after it. A scope
    // that remembered the failed load and kept quiet would give fewer.
    EXPECT_EQ(asserts.Count(), 3u);
}

TEST_F(WrafDispatch, ANetNameThatFillsItsFieldWithTildesIsCutToTheField) {
    // 47 characters of '~' double to 94: the name keeps the field's 47.
    const auto net = Read<Wraf_N>(std::string(47, '~').append(" }"));
    ASSERT_TRUE(net.ok);
    EXPECT_EQ(net->name, std::string(47, '~'));
}

class WrafOptions : public WrafTextTest {};

TEST_F(WrafOptions, JustificationAndMirrorKeepWhatTheyRecognise) {
    struct Case {
        const char* option;
        bool ok;
        int32_t justification;
    };
    for (const Case& c : {Case{"[Tj \"RT\"]", true, 10}, Case{"[Tj \"LB\"]", true, 0},
                          Case{"[Tj \"cc\"]", true, 5}, Case{"[Tj \"RX\"]", false, 2}}) {
        // Set to 7 before each option so that an untouched value would show. RX leaves 2: the R is
        // stored before the X is refused, so a failed option has still changed the setting. With T
        // as second letter the same R makes 10.
        WrafState().textJustification = 7;
        EXPECT_EQ(Option(c.option), c.ok) << c.option;
        EXPECT_EQ(WrafState().textJustification, c.justification) << c.option;
    }
    EXPECT_TRUE(Option("[Tm \"y\"]"));
    EXPECT_EQ(WrafState().textMirror, 1);
    // Unlike a refused justification, a refused mirror word leaves the earlier value alone.
    EXPECT_FALSE(Option("[Tm \"X\"]"));
    EXPECT_EQ(WrafState().textMirror, 1);
}

TEST_F(WrafOptions, LayersComeFromTheLayerMapAndNeedOne) {
    EXPECT_TRUE(Option("[Ly \"silk\"]"));
    EXPECT_EQ(WrafState().layer, 3);
    // An unknown layer name is no error; it reads as layer 0.
    EXPECT_TRUE(Option("[Ly \"NOWHERE\"]"));
    EXPECT_EQ(WrafState().layer, 0);
    // Put back to 3 so that the 0 expected below has to come from the failed option and not from
    // the unknown name before it.
    WrafState().layer = 3;
    WrafState().layerMap = nullptr;
    EXPECT_FALSE(Option("[Ly \"SILK\"]"));
    EXPECT_EQ(WrafState().layer, 0);
}

TEST_F(WrafOptions, ABadValueFailsAndLeavesTheSetting) {
    // Neither value is the one a fresh state has (0.0 and 1), so a failure that reset the setting
    // would show as well as one that overwrote it.
    WrafState().lineWidth = 3.0;
    WrafState().lineStyle = 2;
    EXPECT_FALSE(Option("[Wd wide]"));
    EXPECT_EQ(WrafState().lineWidth, 3.0);
    EXPECT_FALSE(Option("[Ls \"WAVY\"]"));
    EXPECT_EQ(WrafState().lineStyle, 2);
    EXPECT_TRUE(Option("[Ls \"dotted\"]"));
    EXPECT_EQ(WrafState().lineStyle, 3);
}

TEST_F(WrafOptions, RecordsTakeTheSettingsCurrentAtTheirCloser) {
    const auto early = Read<Wraf_Arc>("1 2 3 4 5 6}");
    ASSERT_TRUE(early.ok);
    EXPECT_EQ(early->width, 0.0);
    EXPECT_EQ(early->lineStyle, 1);

    // These options are read from texts of their own. They reach the next arc through WrafState(),
    // which opening a new text does not reset.
    ASSERT_TRUE(Option("[Wd 0.5]"));
    ASSERT_TRUE(Option("[Ls \"DASHED\"]"));
    ASSERT_TRUE(Option("[Ly \"BOTTOM\"]"));
    const auto late = Read<Wraf_Arc>("1 2 3 4 5 6}");
    ASSERT_TRUE(late.ok);
    EXPECT_EQ(late->width, 0.5);
    EXPECT_EQ(late->lineStyle, 2);
    EXPECT_EQ(late->layer, 2);

    // A rectangle drawn with no width gets 1.
    WrafState().lineWidth = 0.0;
    const auto rect = Read<Wraf_R>("0 0 10 10}");
    ASSERT_TRUE(rect.ok);
    // The early arc kept its width of 0.0, so the 1 is put in by the rectangle and is not a rule
    // of the shared state.
    EXPECT_EQ(rect->width, 1.0);

    // Sizes and directions are cut toward zero when the record takes them: 2.7 gives 2, and -1.9
    // gives -1 where rounding down would give -2.
    ASSERT_TRUE(Option("[Dts 2.7]"));
    ASSERT_TRUE(Option("[Dtd -1.9]"));
    const auto text = Read<Wraf_DT>("\"42\" 1 2}");
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text->textSize, 2);
    EXPECT_EQ(text->textDirection, -1);
}

TEST_F(WrafOptions, AnOptionInsideAPictureAppliesToTheMembersAfterIt) {
    const auto picture = Read<Wraf_PIC>("{L 0 0 1 1} [Wd 7] {L 1 1 2 2} {T \"x\" 0 0}}");
    ASSERT_TRUE(picture.ok);
    // Four parts are written but three kept, because the option changes the state and adds no
    // member. The unchecked casts below rely on the items staying in text order.
    ASSERT_EQ(picture->items.size(), 3u);
    EXPECT_EQ(static_cast<Wraf_L&>(*picture->items[0]).width, 0.0);
    EXPECT_EQ(static_cast<Wraf_L&>(*picture->items[1]).width, 7.0);
    EXPECT_EQ(static_cast<Wraf_L&>(*picture->items[1]).points.size(), 2u);
}

class WrafHeaderRecords : public WrafTextTest {};

TEST_F(WrafHeaderRecords, AnEnvironmentTakesItsChildrenInAnyOrderAndTheLastOfAKind) {
    const auto env = Read<Wraf_ENVIRONMENT>(
        "DESIGN {DBunit \"mm\"} {WRAFvrev 8.5} {Program \"out\"} {DBunit \"INCH\"} "
        "{Lyrstr \"TOP\" 1 \"BOT\" 2} {Ssymtbl 3 -1 4 5 6 -2 7 8} {ROTP 0.5}}");
    ASSERT_TRUE(env.ok);
    // INCH, the later of the two units, gives 1; the mm before it would have given 2.
    EXPECT_EQ(env->dbUnit->unitCode, 1);
    EXPECT_EQ(env->formatVersion->value, 8.5);
    EXPECT_EQ(env->program->text, "out");
    ASSERT_EQ(env->layerNames->entries.size(), 2u);
    EXPECT_EQ(env->layerNames->entries[1].name, "BOT");
    // The eight numbers form two entries of four, 3 -1 4 5 and 6 -2 7 8. The second number of an
    // entry sets its flag: -1 gives 1 and -2 gives 0.
    ASSERT_EQ(env->padTable->entries.size(), 2u);
    EXPECT_EQ(env->padTable->entries[0].flag, 1);
    EXPECT_EQ(env->padTable->entries[1].flag, 0);
    // 0.5 counts as set, so the value is not cut to a whole number before it is tested.
    EXPECT_TRUE(env->rotp->flag);

    EXPECT_FALSE(Read<Wraf_ENVIRONMENT>("{WRAFvrev 8.5} [Wd 1] }").ok);
    EXPECT_FALSE(Read<Wraf_ENVIRONMENT>("{Ssymtbl 3 -3 4 5} }").ok);
}

TEST_F(WrafHeaderRecords, ViewValuesFollowTheirWords) {
    const auto view = Read<Wraf_VIEW>("{Mode symb} {Lv 4} {Vw a {b {c}} \"d\"} {Gs 1 2}}");
    ASSERT_TRUE(view.ok);
    EXPECT_EQ(view->mode->mode, 1);
    EXPECT_EQ(view->layerView->first, 4);
    EXPECT_TRUE(view->layerView->values.empty());
    // Gs follows the Vw block with its nested braces. Were that block left at its first closer,
    // the reader would be out of step by the time it got here.
    EXPECT_EQ(view->gridSpacing->point, (WrafPoint{1, 2}));
    // An unknown mode word fails the record, whereas an unknown unit word, such as cubits below,
    // shows as unit code 0.
    EXPECT_FALSE(Read<Wraf_Mode>("SYMBOL}").ok);
    EXPECT_FALSE(Read<Wraf_ROTP>("0}")->flag);
    EXPECT_EQ(Read<Wraf_DBunit>("\"mm\"}")->unitCode, 2);
    EXPECT_EQ(Read<Wraf_DBunit>("\"cubits\"}")->unitCode, 0);
}

class WrafGraphicRecords : public WrafTextTest {};

TEST_F(WrafGraphicRecords, PointListsEndTheirOwnWay) {
    EXPECT_TRUE(Read<Wraf_L>("}").ok);
    EXPECT_FALSE(Read<Wraf_L>("1 2 3}").ok);  // an x without its y
    EXPECT_FALSE(Read<Wraf_Pv>("1 2 {}").ok);
    // The same three numbers that fail a Wraf_L are accepted here, with second left at 0.
    const auto fill = Read<Wraf_Fl>("1 2 3}");
    ASSERT_TRUE(fill.ok);
    EXPECT_EQ(fill->second, 0);
    const auto poly = Read<Wraf_Poly>("{Ol 1 0 0} {Pv 1 1} {Ol 2 5 5} [Wd 1] {Cv 0 0 3}}");
    ASSERT_TRUE(poly.ok);
    // A second Ol replaces the first, while Pv and Cv members are gathered in separate lists. The
    // option between them is accepted and adds to neither.
    EXPECT_EQ(poly->outline->value, 2);
    EXPECT_EQ(poly->vertexLists.size(), 1u);
    EXPECT_EQ(poly->arcVertices.size(), 1u);
}

TEST_F(WrafGraphicRecords, NetGraphicsKeepEveryMember) {
    std::string body;
    for (int32_t i = 0; i < 250; ++i) {
        body += "{V " + std::to_string(i) + " 0 1}";
    }
    const auto graphics = Read<Wraf_DG>(body + "}");
    ASSERT_TRUE(graphics.ok);
    EXPECT_EQ(graphics->items.size(), 250u);
}

TEST_F(WrafGraphicRecords, ADimensionRefusesOtherPartsWithAnAssertion) {
    // The recorder has to exist before the read, since the assertion is raised during it.
    test::AssertRecorder assertions;
    EXPECT_FALSE(Read<Wraf_DIMENSION>("{Arrow head} {L 0 0 1 1}}").ok);
    EXPECT_TRUE(assertions.Raised("cmn/WrafObj2"));
}

class WrafPadRecords : public WrafTextTest {};

TEST_F(WrafPadRecords, PadNamesAreFileNamesAndEachPadDefinitionChildComesOnce) {
    // The text itself holds doubled backslashes, which stand for single ones. The folders are
    // dropped up to the last separator, backslash or slash, but the .pad ending stays.
    const auto one = Read<Wraf_Pad>("3 \"C:\\\\pads\\\\round.pad\"}");
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one->firstName, "round.pad");
    EXPECT_FALSE(one->secondName.has_value());
    const auto two = Read<Wraf_Pad>("3 \"lib/a\" \"b\"}");
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two->firstName, "a");
    EXPECT_EQ(two->secondName, "b");

    const auto def = Read<Wraf_PAD_DEF>("sq {PIC {L 0 0 1 1}} {ATR}}");
    ASSERT_TRUE(def.ok);
    EXPECT_NE(def->picture.get(), nullptr);
    // An empty {ATR} still makes a record, so the pointer tells whether the child was present, not
    // whether it held anything.
    EXPECT_NE(def->attributes.get(), nullptr);
    EXPECT_FALSE(Read<Wraf_PAD_DEF>("sq {PIC} {PIC}}").ok);
    // The second Pad lacks its opener. A pad stack refuses such a bare keyword, though an
    // attribute list passes over one.
    EXPECT_FALSE(Read<Wraf_PAD_STACK>("{Pad 1 \"a\"} Pad 2 \"b\"}}").ok);
}

class WrafSymbolRecords : public WrafTextTest {};

TEST_F(WrafSymbolRecords, PinsReadByTheReaderMode) {
    const auto pin = Read<Wraf_P>("A,B {Pt 3} {Lq 1} {Ploc 5 6}}");
    ASSERT_TRUE(pin.ok);
    EXPECT_EQ(pin->name, "A_B");
    EXPECT_EQ(pin->type->number, 3);
    // The same children with Lq ahead of Pt are refused: a pin's children have a fixed order.
    EXPECT_FALSE(Read<Wraf_P>("A {Lq 1} {Pt 3} {Ploc 5 6}}").ok);
    EXPECT_FALSE(Read<Wraf_Pt>("\"IN\"}").ok);

    // The mode changes both rules seen above: the name keeps its comma and Pt takes a quoted word
    // instead of a number. It stays in force for the pin list below, whose Pt words are quoted
    // too.
    WrafState().mode = kWrafSchematicMode;
    const auto schematic = Read<Wraf_P>("A,B {Pt \"IN\"} {Lq 1} {Ploc 5 6}}");
    ASSERT_TRUE(schematic.ok);
    EXPECT_EQ(schematic->name, "A,B");
    EXPECT_EQ(schematic->type->text, "IN");

    const auto pins = Read<Wraf_PIN_DEF>("{P A {Pt \"x\"} {Lq 1} {Ploc 0 0}} [Tr 1] "
                                         "{P B {Pt \"y\"} {Lq 2} {Ploc 1 1}}}");
    ASSERT_TRUE(pins.ok);
    ASSERT_EQ(pins->pins.size(), 2u);
    // The index is the pin's place among the pins; the option between them does not use one up.
    EXPECT_EQ(pins->pins[1]->index, 1);
}

TEST_F(WrafSymbolRecords, APackagePinFlagsNumbersThatAreAllEqual) {
    struct Case {
        const char* body;
        uint8_t flag;
    };
    // A lone number has no other to equal and is not flagged. 3 4 3 would pass a test of the two
    // ends, and 4 4 3 a test of the first pair.
    for (const Case& c : {Case{"p 3 3 3}", 1}, Case{"p 3 4 3}", 0}, Case{"p 3}", 0},
                          Case{"p 4 4 3}", 0}}) {
        const auto pin = Read<Wraf_Sp>(c.body);
        ASSERT_TRUE(pin.ok) << c.body;
        EXPECT_EQ(pin->allEqual, c.flag) << c.body;
    }
    // Section pins must be board pin names.
    EXPECT_FALSE(Read<Wraf_Sd>("A 1 \xE9 }").ok);
    const auto failed = Read<Wraf_PKG>("{Sd A 1 B\xE9}}");
    EXPECT_FALSE(failed.ok);
    // The section is in the list although its own read failed, so a failed package can hold a
    // partly read section; ok has to be checked first.
    EXPECT_EQ(failed->sections.size(), 1u);
}

class WrafNetRecords : public WrafTextTest {};

TEST_F(WrafNetRecords, NetsTakeEachChildOnceInEitherOrder) {
    const auto net = Read<Wraf_N>("D0' {ATR} {DG {W 0 0 1 1}}}");
    ASSERT_TRUE(net.ok);
    EXPECT_EQ(net->name, "~D0");
    ASSERT_NE(net->graphics.get(), nullptr);
    EXPECT_EQ(net->graphics->items.size(), 1u);
    // A repeated child fails a net, where an environment would let the last one win.
    EXPECT_FALSE(Read<Wraf_N>("D1 {ATR} {ATR}}").ok);
}

TEST_F(WrafNetRecords, FlagsTakeTheirWords) {
    EXPECT_FALSE(Read<Wraf_Mr>("\"X\"}").ok);
    EXPECT_EQ(Read<Wraf_Ps>("\"b\"}")->flag, 1);
    EXPECT_FALSE(Read<Wraf_Ps>("\"Y\"}").ok);
    const auto jumper = Read<Wraf_Jmp>("\"N\"}");
    // N is a valid word whose flag is 0, so ok is checked too: the flag alone could not tell it
    // from a field never set.
    EXPECT_TRUE(jumper.ok);
    EXPECT_EQ(jumper->flag, 0);
    // The colon is what is refused: U1 with the same two numbers is accepted in the Wraf_ASG read
    // further on.
    EXPECT_FALSE(Read<Wraf_Rd>("\"U:1\" 0 0}").ok);
}

TEST_F(WrafNetRecords, AttributeListsGroupTheirItemsAndPassOverStrayKeywords) {
    const auto list = Read<Wraf_ATR>(
        "Arc {Info {Sc 50 60} [Ts 2] {Nl 1 1} {Iat FIXED 1}} {Fields {Nat A B} Arc {At N V 1 2}} "
        "{Info {Ty 2}} {Arc}");
    ASSERT_TRUE(list.ok);
    // Sc, Nl and Iat from the first Info and Ty from the second make the four settings; Nat and At
    // are the two attributes. The stray Arc words, bare or in braces, add nothing.
    ASSERT_EQ(list->settings.size(), 4u);
    EXPECT_EQ(static_cast<Wraf_Sc&>(*list->settings[0]).point, (WrafPoint{50, 60}));
    // The 2 comes from [Ts 2], read just before Nl inside the same block.
    EXPECT_EQ(static_cast<Wraf_Nl&>(*list->settings[1]).settings.size, 2.0);
    EXPECT_EQ(list->attributes.size(), 2u);
    EXPECT_FALSE(Read<Wraf_ATR>("{Info {Nat A B}}}").ok);
    EXPECT_FALSE(Read<Wraf_ATR>("12}").ok);
}

TEST_F(WrafNetRecords, InstanceAndDefinitionNamesLoseALibraryExtension) {
    const auto instance = Read<Wraf_I>("C:\\\\lib\\\\R1.lib REF_1 {CN 1 GND}}");
    ASSERT_TRUE(instance.ok);
    EXPECT_EQ(instance->name, "R1");
    EXPECT_EQ(instance->connections->words, (std::vector<std::string>{"1", "GND"}));
    const auto bad = Read<Wraf_I>("R2.sym U:1 {IPT 1}}");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad->name, "R2.sym");
    // The reference with a colon fails the instance, yet the IPT after it has been read: the
    // failure is carried to the end instead of stopping the read.
    EXPECT_NE(bad->pinTypes.get(), nullptr);

    EXPECT_EQ(Read<Wraf_COMP_DEF>("dip14.PRT {Als 2}}")->name, "dip14");
    const auto unnamed = Read<Wraf_ASG>("{Pn \"1\" 0 0} {Rd \"U1\" 0 0}}");
    ASSERT_TRUE(unnamed.ok);
    EXPECT_TRUE(unnamed->name.empty());
}

class WrafApertureRecords : public WrafTextTest {};

TEST_F(WrafApertureRecords, AperturesCheckTheirFieldsAndPointCounts) {
    const auto two = Read<Wraf_Aprnum>("7 {Shpts 2 0 0 1 1} {Shape ROUND} {Od 10} {Od 12}}");
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two->vertices->size(), 2u);
    EXPECT_EQ(two->shape, "ROUND");
    EXPECT_EQ(two->size, 12.0);
    // The leading count has to match the points: 3 is announced and two pairs follow.
    EXPECT_FALSE(Read<Wraf_Aprnum>("7 {Shpts 3 0 0 1 1}}").ok);
    EXPECT_FALSE(Read<Wraf_Aprnum>("7 {Als 1}}").ok);
    EXPECT_FALSE(Read<Wraf_Aprnum>("7 Od 1}").ok);

    WrafState().layer = 3;
    const auto table = Read<Wraf_APERTURE_TABLE>("{Apfile one} {Aprnum 1} {Apfile two} {Apver 2}}");
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table->file->name, "two");
    // The current layer is 3, but the version record keeps 0 and does not take it.
    EXPECT_EQ(table->version->layer, 0);
    EXPECT_EQ(table->apertures.size(), 1u);
}

TEST_F(WrafApertureRecords, TheTopRecordSkipsItsBlockAndReportsTheMisuse) {
    test::AssertRecorder assertions;
    // The read answers true in spite of the assertion, so a caller carries on after the block; a
    // dimension with a wrong part asserts and fails.
    EXPECT_TRUE(Read<Wraf_COMPONENT>("{anything {at all}}}").ok);
    EXPECT_TRUE(assertions.Raised("cmn/WrafObj4"));
}

}  // namespace
