/*
 * Checks the text that change events write to a file, one keyword line for most kinds. Each test
 * fills an event through Init, lets WriteLine write to a temporary file and compares both the text
 * and the answer. Keywords and line formats come from a string table set up by the fixture, and
 * the design in the current context decides the output format, so both must be in place before an
 * event is written. Attributes and nets are supplied by test hooks, which also show whether copies
 * are freed and whether recording pauses.
 */
#include "cmn/database/EcoEvent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "tests/cmn/database/EventFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::AsAttr;

class EcoEventTest : public ::testing::Test {
protected:
    // Formats 8093 to 8095 quote one, two or three arguments after the keyword. Format 8096 puts
    // three pieces inside one pair of quotes, the shape a node such as "U1-7" needs.
    EcoEventTest()
        : strings{{8067, "WASIS"},
                  {8070, "NETRENAME"},
                  {8071, "NETADD"},
                  {8072, "NETDEL"},
                  {8073, "NODEADD"},
                  {8074, "NODEDEL"},
                  {8076, "SPLIT"},
                  {8077, "DATTRADD"},
                  {8078, "DATTRMOD"},
                  {8079, "DATTRDEL"},
                  {8080, "COMPADD"},
                  {8081, "COMPDEL"},
                  {8082, "COMPREPL"},
                  {8083, "CATTRADD"},
                  {8084, "CATTRMOD"},
                  {8085, "CATTRDEL"},
                  {8086, "NATTRADD"},
                  {8087, "NATTRMOD"},
                  {8088, "NATTRDEL"},
                  {8180, "CLADD"},
                  {8181, "CLDEL"},
                  {8182, "CLREN"},
                  {8183, "CLATTRADD"},
                  {8184, "CLATTRMOD"},
                  {8185, "CLATTRDEL"},
                  {8186, "CLNETADD"},
                  {8187, "CLNETDEL"},
                  {8188, "C2CADD"},
                  {8189, "C2CDEL"},
                  {8190, "C2CATTRADD"},
                  {8191, "C2CATTRMOD"},
                  {8192, "C2CATTRDEL"},
                  {8564, "VINC"},
                  {8565, "VEXC"},
                  {8093, "%s \"%s\"\n"},
                  {8094, "%s \"%s\" \"%s\"\n"},
                  {8095, "%s \"%s\" \"%s\" \"%s\"\n"},
                  {8096, "%s \"%s\" \"%s%s%s\"\n"}},
          context(nullptr, nullptr, &design) {}

    // What the event writes, and its answer.
    std::pair<std::string, bool> Write(const EcoEvent& event) {
        // The file has no name to clean up: it disappears when it is closed.
        FILE* file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        const bool ok = event.WriteLine(file);
        // A stream opened for update must be repositioned between writing and reading, and the
        // text starts at the beginning.
        std::rewind(file);
        std::string text;
        // The character is kept as an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(file)) != EOF;) {
            text += static_cast<char>(c);
        }
        std::fclose(file);
        return {text, ok};
    }
    // Builds an event and fills it in one go. A refused Init is a non-fatal failure, so the test
    // goes on with the unfilled event; tests that expect a refusal call Init themselves.
    template <typename E, typename... A>
    std::unique_ptr<E> Make(A... args) {
        auto e = std::make_unique<E>();
        EXPECT_TRUE(e->Init(args...));
        return e;
    }

    test::ScopedResourceStrings strings;
    test::TestAttrHooks attrHooks;
    test::TestEcoHooks ecoHooks;
    Design design;
    // Declared after the design it points to, so the context is withdrawn before the design is
    // destroyed.
    test::ScopedCurrentContext context;
    // This and the next attribute differ only in the third text, which is enough to switch between
    // the short and the long line.
    test::TestAttr plain{{"WIDTH", "10", "", "", 53}};
    test::TestAttr extra{{"WIDTH", "10", "mil", "", 53}};
};

TEST_F(EcoEventTest, KeywordLinesOfEachKindOfChange) {
    // The table holds factories because an initializer list is copied from and a unique_ptr cannot
    // be copied. Rows worth noting: a component added without a value is written with a single
    // space in quotes, and the owner kind of an attribute picks the keyword, with the design kind
    // taking no owner name.
    const std::vector<std::pair<std::function<std::unique_ptr<EcoEvent>()>, std::string>> cases = {
        {[&] { return Make<WasIsEvent>("R1", "R2"); }, "WASIS \"R1\" \"R2\"\n"},
        {[&] { return Make<NetRenameEvent>("A", "B"); }, "NETRENAME \"A\" \"B\"\n"},
        {[&] { return Make<NetAddEvent>("GND"); }, "NETADD \"GND\"\n"},
        {[&] { return Make<NetDeleteEvent>("GND"); }, "NETDEL \"GND\"\n"},
        {[&] { return Make<NetNodeAddEvent>("GND", "U1", "7"); }, "NODEADD \"GND\" \"U1-7\"\n"},
        {[&] { return Make<NetNodeDeleteEvent>("GND", "U1", "7"); }, "NODEDEL \"GND\" \"U1-7\"\n"},
        {[&] { return Make<CompAddEvent>("R0805", "R1", "10k"); },
         "COMPADD \"R0805\" \"R1\" \"10k\"\n"},
        {[&] { return Make<CompAddEvent>("R0805", "R1", nullptr); },
         "COMPADD \"R0805\" \"R1\" \" \"\n"},
        {[&] { return Make<CompDeleteEvent>("R1"); }, "COMPDEL \"R1\"\n"},
        {[&] { return Make<CompReplaceEvent>("R1", "R0805", "r0805"); },
         "COMPREPL \"R1\" \"R0805\" \"r0805\"\n"},
        {[&] { return Make<AttrDeleteEvent>(kEcoOwnerDesign, nullptr, "W"); }, "DATTRDEL \"W\"\n"},
        {[&] { return Make<AttrDeleteEvent>(kEcoOwnerComponent, "U1", "W"); },
         "CATTRDEL \"U1\" \"W\"\n"},
        {[&] { return Make<AttrDeleteEvent>(kEcoOwnerNet, "GND", "W"); },
         "NATTRDEL \"GND\" \"W\"\n"},
        {[&] { return Make<NetClassAddEvent>("PWR"); }, "CLADD \"PWR\"\n"},
        {[&] { return Make<NetClassDeleteEvent>("PWR"); }, "CLDEL \"PWR\"\n"},
        {[&] { return Make<NetClassRenameEvent>("PWR", "P2"); }, "CLREN \"PWR\" \"P2\"\n"},
        {[&] { return Make<NetClassAttrDeleteEvent>("PWR", "W"); }, "CLATTRDEL \"PWR\" \"W\"\n"},
        {[&] { return Make<NetClassNetAddEvent>("PWR", "VCC"); }, "CLNETADD \"PWR\" \"VCC\"\n"},
        {[&] { return Make<NetClassNetDeleteEvent>("PWR", "VCC"); }, "CLNETDEL \"PWR\" \"VCC\"\n"},
        {[&] { return Make<ClassToClassAddEvent>("A", "B"); }, "C2CADD \"A\" \"B\"\n"},
        {[&] { return Make<ClassToClassDeleteEvent>("A", "B"); }, "C2CDEL \"A\" \"B\"\n"},
        {[&] { return Make<ClassToClassAttrDeleteEvent>("A", "B", "GAP"); },
         "C2CATTRDEL \"A\" \"B\" \"GAP\"\n"},
        {[&] { return Make<VariantComponentIncludeEvent>("V1", "U1"); }, "VINC \"V1\" \"U1\"\n"},
        {[&] { return Make<VariantComponentExcludeEvent>("V1", "U1"); }, "VEXC \"V1\" \"U1\"\n"},
    };
    for (const auto& [make, expected] : cases) {
        EXPECT_EQ(Write(*make()), std::make_pair(expected, true));
    }
}

// The answer is false although nothing went wrong with the file. The comparison respects letter
// case: R0805 to r0805 in the table above is a real replacement.
TEST_F(EcoEventTest, AReplacementByTheSameTypeWritesNothing) {
    EXPECT_EQ(Write(*Make<CompReplaceEvent>("R1", "R0805", "R0805")),
              std::make_pair(std::string(), false));
}

// The plain attribute gives name and value only. One filled text brings in all three further
// fields, the empty ones as empty quotes: "WIDTH" "10" "mil" "" "".
TEST_F(EcoEventTest, AttributeLinesTakeTheShortFormOnlyForAnUntypedBareAttribute) {
    struct Case {
        std::unique_ptr<EcoEvent> event;
        std::string line;
    };
    // A plain array is initialised in place, so the rows can own their events directly.
    Case cases[] = {
        {Make<AttrAddEvent>(kEcoOwnerDesign, nullptr, AsAttr(plain)),
         "DATTRADD \"WIDTH\" \"10\"\n"},
        {Make<AttrModifyEvent>(kEcoOwnerDesign, nullptr, AsAttr(extra)),
         "DATTRMOD \"WIDTH\" \"10\" \"mil\" \"\" \"\"\n"},
        {Make<AttrAddEvent>(kEcoOwnerComponent, "U1", AsAttr(plain)),
         "CATTRADD \"U1\" \"WIDTH\" \"10\"\n"},
        {Make<AttrModifyEvent>(kEcoOwnerNet, "GND", AsAttr(extra)),
         "NATTRMOD \"GND\" \"WIDTH\" \"10\" \"mil\" \"\" \"\"\n"},
        {Make<NetClassAttrAddEvent>("PWR", AsAttr(plain)), "CLATTRADD \"PWR\" \"WIDTH\" \"10\"\n"},
        {Make<NetClassAttrModifyEvent>("PWR", AsAttr(extra)),
         "CLATTRMOD \"PWR\" \"WIDTH\" \"10\" \"mil\" \"\" \"\"\n"},
        {Make<ClassToClassAttrAddEvent>("A", "B", AsAttr(plain)),
         "C2CATTRADD \"A\" \"B\" \"WIDTH\" \"10\"\n"},
        {Make<ClassToClassAttrModifyEvent>("A", "B", AsAttr(plain)),
         "C2CATTRMOD \"A\" \"B\" \"WIDTH\" \"10\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(*c.event), std::make_pair(c.line, true));
    }
}

TEST_F(EcoEventTest, ANetSplitWritesOneLinePerNewNetWithItsNodes) {
    // The split copies its nets while recording is switched off, so it needs a manager whose
    // switch can be watched.
    design.ecoMgr = new EcoMgr(&design);
    design.ecoMgr->SetRecording(true);
    const std::string longName(40, 'N');
    ecoHooks.nets["A1"] = {5, "A1", {{"U1", "1"}, {"U2", "2"}, {"U3", "3"}}};
    // The net is looked up as A2 but carries a 40-letter name, which shows that the line uses the
    // name found with the net and cuts it to 30. The 35-letter pin is cut to 30 as well.
    ecoHooks.nets["A2"] = {6, longName, {{"R1", "1"}, {"R2", "2"}, {"R3", std::string(35, 'P')}}};
    auto split = Make<NetSplitEvent>("A", std::vector<AString>{"A1", "A2"});
    // The hook noted the switch at each of the two copies: off both times, and back on afterwards.
    EXPECT_EQ(ecoHooks.recordingDuringCopy, (std::vector<bool>{false, false}));
    EXPECT_TRUE(design.ecoMgr->IsRecording());
    // Every node is followed by a space, the last one too, so each line ends in a space before the
    // line break.
    EXPECT_EQ(Write(*split),
              std::make_pair("SPLIT \"A\" \"A1\" \"U1-1\" \"U2-2\" \"U3-3\" \n"
                             "SPLIT \"A\" \"" +
                                 std::string(30, 'N') + "\" \"R1-1\" \"R2-2\" \"R3-" +
                                 std::string(30, 'P') + "\" \n",
                             true));

    // Each event owns its copies.
    std::unique_ptr<DesignChangeEvent> clone(split->Clone());
    // Destroying the clone must leave the nodes of the original readable.
    clone.reset();
    EXPECT_EQ(split->GetNewNets().at(0).nodes.at(2).component, "U3");

    NetSplitEvent missing;
    // The first net is found and the second is not, so the whole Init fails, and recording must be
    // switched on again on this path too.
    EXPECT_FALSE(missing.Init("A", {"A1", "nowhere"}));
    EXPECT_TRUE(design.ecoMgr->IsRecording());
    // No new nets means no lines, yet the answer is true: there was nothing to write and nothing
    // failed.
    EXPECT_EQ(Write(*Make<NetSplitEvent>("A", std::vector<AString>{})),
              std::make_pair(std::string(), true));
    // The test created this manager, so it deletes it and clears the design's pointer before the
    // design goes.
    delete design.ecoMgr;
    design.ecoMgr = nullptr;
}

// This format has neither keyword nor quotes. Other kinds of change have no place in it; they are
// skipped with the answer true so that writing a list can go on.
TEST_F(EcoEventTest, TheWasIsFormatWritesOnlyReferenceChanges) {
    design.SetEcoFormat(kEcoFormatWasIs);
    EXPECT_EQ(Write(*Make<WasIsEvent>("R1", "R2")), std::make_pair(std::string("R1 R2\n"), true));
    EXPECT_EQ(Write(*Make<NetAddEvent>("GND")), std::make_pair(std::string(), true));
    EXPECT_EQ(Write(*Make<AttrAddEvent>(kEcoOwnerNet, "GND", AsAttr(plain))),
              std::make_pair(std::string(), true));

    test::AssertRecorder rec;
    // A format the events do not know is an error, unlike a skipped change: false, and an
    // assertion is raised.
    design.SetEcoFormat(2);
    EXPECT_EQ(Write(*Make<WasIsEvent>("R1", "R2")), std::make_pair(std::string(), false));
    EXPECT_TRUE(rec.Raised("cmn/EcoEvent"));
}

// Each of the six refusals raises one assertion: a second Init, a null name, an unknown owner
// kind, a design attribute with an owner name, a net attribute without one, and a null attribute.
TEST_F(EcoEventTest, InitialisersRefuseWhatTheEventCannotHold) {
    test::AssertRecorder rec;
    NetAddEvent twice;
    EXPECT_TRUE(twice.Init("A"));
    EXPECT_FALSE(twice.Init("B"));
    // The refused second call must not have disturbed the first name.
    EXPECT_EQ(twice.GetNetName(), "A");
    EXPECT_FALSE(NetRenameEvent().Init("A", nullptr));
    EXPECT_FALSE(AttrAddEvent().Init(4, "X", AsAttr(plain)));
    EXPECT_FALSE(AttrAddEvent().Init(kEcoOwnerDesign, "X", AsAttr(plain)));
    EXPECT_FALSE(AttrAddEvent().Init(kEcoOwnerNet, nullptr, AsAttr(plain)));
    EXPECT_FALSE(AttrAddEvent().Init(kEcoOwnerNet, "GND", nullptr));
    EXPECT_EQ(rec.Count(), 6u);
    // No attribute copy may be left behind by a refused Init.
    EXPECT_EQ(attrHooks.live, 0);

    // A copy that fails is a run-time failure, not misuse: Init answers false but the assertion
    // count stays at six.
    attrHooks.failCopies = true;
    EXPECT_FALSE(NetClassAttrAddEvent().Init("PWR", AsAttr(plain)));
    EXPECT_EQ(rec.Count(), 6u);
}

TEST_F(EcoEventTest, AnEmptyEventOrAMissingFileOrDesignWritesNothing) {
    // Writing an unfilled event is refused before the recorder exists; the two assertions counted
    // at the end are for the null file and the missing design.
    EXPECT_EQ(Write(NetAddEvent()), std::make_pair(std::string(), false));
    test::AssertRecorder rec;
    EXPECT_FALSE(Make<NetAddEvent>("A")->WriteLine(nullptr));
    test::ScopedCurrentContext none(nullptr, nullptr, nullptr);
    EXPECT_EQ(Write(*Make<NetAddEvent>("A")), std::make_pair(std::string(), false));
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(EcoEventTest, AResourceFormatNeverReadsMoreThanItWasGiven) {
    // Only %s takes an argument and %% gives a percent sign; %d and %n are copied as they stand.
    // Here a and b fill the first two %s, and the third has nothing left and becomes empty, hence
    // the two spaces before the last sign.
    EXPECT_EQ(FormatEcoLine("%s %d %n %s %s %%", {"a", "b"}), "a %d %n b  %");
    // A null argument counts as an empty text, and a null format gives an empty line.
    EXPECT_EQ(FormatEcoLine("%s", {nullptr}), "");
    EXPECT_EQ(FormatEcoLine(nullptr, {"a"}), "");
}

}  // namespace
