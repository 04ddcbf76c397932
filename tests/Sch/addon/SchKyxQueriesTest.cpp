// The schematic topic's queries as a client makes them: the component, placed-symbol, pin,
// attribute and bus-net walks and look-ups over the fixture's small schematic.
#include "tests/Sch/addon/SchKyxFixture.h"

#include <cstring>
#include <set>
#include <utility>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"

namespace {

using test::KyxArgs;

const KyxRecordLayout& ComponentLayout() {
    return SchKyxLayout(SchKyxRecord::Component);
}
const KyxRecordLayout& SymbolLayout() {
    return SchKyxLayout(SchKyxRecord::Symbol);
}
const KyxRecordLayout& PinLayout() {
    return SchKyxLayout(SchKyxRecord::Pin);
}
const KyxRecordLayout& AttributeLayout() {
    return KyxLayout(KyxRecord::Attribute);
}
const KyxRecordLayout& NetLayout() {
    return KyxLayout(KyxRecord::Net);
}

// A request's parameters as data, so that a table of cases can hold them.
using Params = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;

// The terminator is counted in: "U1" becomes three bytes. The limits tested below are therefore in
// bytes, one more than the characters of the text.
std::vector<uint8_t> TextBytes(const std::string& text) {
    return std::vector<uint8_t>(text.c_str(), text.c_str() + text.size() + 1);
}
std::vector<uint8_t> IntBytes(int32_t value) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}
Params Ref(const std::string& reference) {
    return {{SchKyx::kReference, TextBytes(reference)}};
}
// The part number is taken as raw bytes and not as an integer, so that a case can send one of the
// wrong size.
Params RefAndPart(const std::string& reference, std::vector<uint8_t> part) {
    return {{SchKyx::kReference, TextBytes(reference)}, {SchKyx::kPartNumber, std::move(part)}};
}
Params BusName(const std::string& name) {
    return {{SchKyx::kBusName, TextBytes(name)}};
}

std::string TextOf(const std::vector<uint8_t>& record, const KyxRecordLayout& layout,
                   const char* field) {
    return std::string(KyxGetText(record, layout, field));
}

// Each test starts with a session already open, and closes it itself where the end of a session
// matters. The two overloads added here take parameters as data; the using declarations keep the
// inherited Call and Walk visible, which overloads of the same name would otherwise hide.
class SchKyxQueries : public test::SchKyxTest {
protected:
    void SetUp() override {
        SchKyxTest::SetUp();
        Start();
        ASSERT_EQ(Open(), Kyx::kDone);
    }
    using SchKyxTest::Call;
    using SchKyxTest::Walk;
    // Values go out as the bytes given, with nothing added or checked, so texts without a
    // terminator and integers of the wrong size reach the topic as they are.
    int32_t Call(const std::string& function, const Params& params) {
        KyxArgs arguments;
        for (const auto& [id, bytes] : params) {
            arguments.Bytes(id, bytes);
        }
        return Call(function, arguments);
    }
    // The parameters go with the first call alone; the next calls rely on what the topic kept. The
    // loop ends at the first code other than kDone and drops it, so a failed first call looks like
    // an empty walk, and the end code has been used up when the caller makes its own next call.
    std::vector<std::vector<uint8_t>> Walk(const std::string& first, const std::string& next,
                                           int32_t id, const Params& params) {
        std::vector<std::vector<uint8_t>> records;
        for (int32_t code = Call(first, params); code == Kyx::kDone; code = Call(next)) {
            records.push_back(Answer(id));
        }
        return records;
    }
    // The texts of one field over the records of a walk.
    std::vector<std::string> Names(const std::string& first, const std::string& next, int32_t id,
                                   const KyxRecordLayout& layout, const char* field,
                                   const Params& params = {}) {
        std::vector<std::string> names;
        for (const std::vector<uint8_t>& record : Walk(first, next, id, params)) {
            names.push_back(TextOf(record, layout, field));
        }
        return names;
    }
};

// --- the reference parameter, shared by every look-up ---

TEST_F(SchKyxQueries, TheReferenceIsReadWithinItsLimitAndLookedUpExactly) {
    // The limit lies between 30 and 31 bytes: 29 characters with the terminator are read and
    // merely not found, while one more X is refused as too long before any look-up.
    const std::string longest(29, 'X');  // 30 bytes with the terminator
    const struct {
        const char* name;
        Params params;
        int32_t code;
    } cases[] = {
        {"found", Ref("U1"), Kyx::kDone},
        {"other case", Ref("u1"), Kyx::kNotFound},
        {"missing", {}, Kyx::kMissingParameter},
        {"empty", Ref(""), SchKyx::kEmptyReference},
        {"30 bytes", Ref(longest), Kyx::kNotFound},
        {"31 bytes", Ref(longest + "X"), SchKyx::kTooLong},
        // The text ends at its first zero byte, whatever follows.
        {"terminated early", Params{{SchKyx::kReference, {'U', '1', 0, 'Z'}}}, Kyx::kDone},
        {"no terminator", Params{{SchKyx::kReference, {'U', '1'}}}, Kyx::kDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("GetCompByRefDes", c.params), c.code);
        if (c.code == Kyx::kDone) {
            EXPECT_EQ(Text(SchKyx::kComponentRecord, ComponentLayout(), "reference designator"),
                      "U1");
        } else {
            // A refused or failed look-up must leave no record in the answer, which a client could
            // otherwise take for the component it asked for.
            EXPECT_TRUE(Answer(SchKyx::kComponentRecord).empty());
        }
    }
}

// --- components ---

TEST_F(SchKyxQueries, TheComponentWalkGivesEveryComponentOnceThenEnds) {
    // The comparison is of the full list, so the order, R1 before U1, is held as well as the
    // names.
    EXPECT_EQ(Names("GetFirstComponent", "GetNextComponent", SchKyx::kComponentRecord,
                    ComponentLayout(), "reference designator"),
              (std::vector<std::string>{"R1", "U1"}));
    // The walk stopped at 32163; it is over now.
    EXPECT_EQ(Call("GetNextComponent"), Kyx::kNoWalk);
}

TEST_F(SchKyxQueries, AComponentWalkKeepsItsSnapshotWhenTheTableIsWalkedMeanwhile) {
    ASSERT_EQ(Call("GetFirstComponent"), Kyx::kDone);
    // This empty loop runs the table's own walk to its end. If the topic shared that position, its
    // next call would find nothing; working from its own list, it still gives the second
    // component, U1.
    for (CmpInst* c = Nets().FirstComponent(nullptr); c != nullptr;
         c = Nets().NextComponent(nullptr)) {
    }
    ASSERT_EQ(Call("GetNextComponent"), Kyx::kDone);
    EXPECT_EQ(Text(SchKyx::kComponentRecord, ComponentLayout(), "reference designator"), "U1");
}

// --- placed symbols ---

TEST_F(SchKyxQueries, AComponentsSymbolsAreItsPlacedParts) {
    // U1 has two parts but only the first is placed, so the walk gives the single symbol U1:A and
    // ends.
    EXPECT_EQ(Names("GetFirstCompSymbol", "GetNextCompSymbol", SchKyx::kSymbolRecord,
                    SymbolLayout(), "reference", Ref("U1")),
              (std::vector<std::string>{"U1:A"}));
    EXPECT_EQ(Call("GetNextCompSymbol"), Kyx::kNoWalk);

    // A component with nothing placed has no symbol to give.
    auto unplaced = std::make_unique<CmpInst>();
    // The index is the component count taken before the insertion, that is, the position the new
    // component will take.
    unplaced->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount()));
    unplaced->SetName("C9");
    unplaced->ResizePartTexts(1, true, false, false);
    ASSERT_TRUE(GetSchNetlistHooks().AddComponent(unplaced.get(), nullptr));
    // The unique_ptr gives up ownership only after AddComponent has succeeded; if the assertion
    // above fails, the component is still freed here. Releasing earlier would leak it, and not
    // releasing would delete a component the netlist holds.
    unplaced.release();
    // The component is known, so the answer is kNoMoreItems and not kNotFound, and no walk is left
    // running.
    EXPECT_EQ(Call("GetFirstCompSymbol", Ref("C9")), Kyx::kNoMoreItems);
    EXPECT_EQ(Call("GetNextCompSymbol"), Kyx::kNoWalk);
}

TEST_F(SchKyxQueries, ALookUpThatFailsLeavesTheRunningSymbolWalkAlone) {
    test::SchSheetBuilder builder(1);
    // Two placed parts are needed: the first call gives U7:A, the failed look-up comes in between,
    // and U7:B must still be waiting. A walk of one symbol could not show the difference.
    ASSERT_EQ(builder.Gate("U7", test::SchSheetBuilder::Mil(1000, 5000), 2).size(), 2u);
    ASSERT_EQ(Call("GetFirstCompSymbol", Ref("U7")), Kyx::kDone);
    EXPECT_EQ(Call("GetFirstCompSymbol", Ref("NONE")), Kyx::kNotFound);
    ASSERT_EQ(Call("GetNextCompSymbol"), Kyx::kDone);
    EXPECT_EQ(Text(SchKyx::kSymbolRecord, SymbolLayout(), "reference"), "U7:B");
}

TEST_F(SchKyxQueries, APlacedSymbolIsFoundByReferenceOrByPartNumber) {
    // Here the part belongs to the reference text, as in U1:A, whereas GetCompSymbolByPartNumber
    // takes the bare U1 and the number apart. Part 2 exists in the component but is not placed, so
    // either way of asking for it answers kNotFound.
    ASSERT_EQ(Call("GetCompSymbolByRefDes", Ref("U1:A")), Kyx::kDone);
    EXPECT_EQ(Int(SchKyx::kSymbolRecord, SymbolLayout(), "object id"), u1_->GetSerial());
    EXPECT_EQ(Call("GetCompSymbolByRefDes", Ref("U1:B")), Kyx::kNotFound);

    const struct {
        const char* name;
        Params params;
        int32_t code;
    } cases[] = {
        {"placed part", RefAndPart("U1", IntBytes(1)), Kyx::kDone},
        {"unplaced part", RefAndPart("U1", IntBytes(2)), Kyx::kNotFound},
        {"no part number", Ref("U1"), Kyx::kMissingParameter},
        // A part number of another size names part -1, which nothing is.
        {"short part number", RefAndPart("U1", {1, 0}), Kyx::kNotFound},
        {"no reference", Params{{SchKyx::kPartNumber, IntBytes(1)}}, Kyx::kMissingParameter},
        {"unknown component", RefAndPart("U9", IntBytes(1)), Kyx::kNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("GetCompSymbolByPartNumber", c.params), c.code);
        // The symbol record is present exactly when the code is kDone, in both directions.
        EXPECT_EQ(Answer(SchKyx::kSymbolRecord).empty(), c.code != Kyx::kDone);
    }
}

TEST_F(SchKyxQueries, TheSymbolWalkGivesEveryPlacedSymbolAndItsEndRepeats) {
    const std::vector<std::string> all = Names("GetFirstSymbol", "GetNextSymbol",
                                               SchKyx::kSymbolRecord, SymbolLayout(), "reference");
    // The set leaves the order of the symbols open; the size check below catches a symbol given
    // twice, which a set would hide.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), (std::set<std::string>{"R1", "U1:A"}));
    EXPECT_EQ(all.size(), 2u);
    // Unlike the component walk, which is gone once it has ended, this one goes on answering
    // kNoMoreItems however often it is asked.
    EXPECT_EQ(Call("GetNextSymbol"), Kyx::kNoMoreItems);
    EXPECT_EQ(Call("GetNextSymbol"), Kyx::kNoMoreItems);
}

TEST_F(SchKyxQueries, TheSymbolWalkIsTheTopicsOwnAndANextWithoutAFirstStartsIt) {
    // Straight after the open, the next function starts the walk.
    ASSERT_EQ(Call("GetNextSymbol"), Kyx::kDone);
    const std::string first = Text(SchKyx::kSymbolRecord, SymbolLayout(), "reference");
    // The netlist manager's own walk of its symbols runs to its end meanwhile...
    for (DrawObj* s = Nets().NetMgr::FirstComponent(); s != nullptr;
         s = Nets().NetMgr::NextComponent()) {
    }
    // ...and the topic's walk still gives the other symbol.
    ASSERT_EQ(Call("GetNextSymbol"), Kyx::kDone);
    const std::string second = Text(SchKyx::kSymbolRecord, SymbolLayout(), "reference");
    // Either symbol may come first; the pair must be the two different ones, which also rules out
    // that the walk started over.
    EXPECT_EQ(std::set<std::string>({first, second}), (std::set<std::string>{"R1", "U1:A"}));
    EXPECT_EQ(Call("GetNextSymbol"), Kyx::kNoMoreItems);
}

// --- pins ---

TEST_F(SchKyxQueries, AComponentsPinsArePlacedPinsOrLibraryPinsNumberedInOneRun) {
    // U1 has two pins in each of its two parts. The running number goes on across the parts, 1 and
    // 2 for the placed one and 3 and 4 for the other, and here it equals the pin designator.
    const std::vector<std::vector<uint8_t>> pins =
        Walk("GetFirstCompPin", "GetNextCompPin", SchKyx::kPinRecord, Ref("U1"));
    ASSERT_EQ(pins.size(), 4u);
    for (size_t i = 0; i < pins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(KyxGetInt(pins[i], PinLayout(), "running number"), static_cast<int32_t>(i + 1));
        EXPECT_EQ(TextOf(pins[i], PinLayout(), "pin designator"), std::to_string(i + 1));
    }
    // Part 1 is placed: its pins are the symbol's, found by their ids.
    EXPECT_EQ(KyxGetInt(pins[0], PinLayout(), "object id"), u1_->Pins()[0]->GetSerial());
    EXPECT_EQ(KyxGetInt(pins[1], PinLayout(), "object id"), u1_->Pins()[1]->GetSerial());
    EXPECT_EQ(KyxGetInt(pins[0], PinLayout(), "sheet number"), 1);
    // Part 2 is not: library pins, with no place on a sheet.
    for (size_t i : {size_t{2}, size_t{3}}) {
        // The part number is filled in for a library pin too; the position and the sheet number
        // have no value to give and are zero.
        EXPECT_EQ(KyxGetInt(pins[i], PinLayout(), "part number"), 2);
        EXPECT_EQ(KyxGetInt(pins[i], PinLayout(), "x"), 0);
        EXPECT_EQ(KyxGetInt(pins[i], PinLayout(), "sheet number"), 0);
    }
    EXPECT_EQ(Call("GetNextCompPin"), Kyx::kNoWalk);
}

TEST_F(SchKyxQueries, APlacedSymbolsPinsComeInTheOrderOfItsPinArray) {
    const std::vector<std::vector<uint8_t>> pins =
        Walk("GetFirstSymbolPin", "GetNextSymbolPin", SchKyx::kPinRecord, Ref("R1"));
    ASSERT_EQ(pins.size(), r1_->Pins().size());
    for (size_t i = 0; i < pins.size(); ++i) {
        // The ids are compared index by index, so a walk that sorted the pins or went through the
        // library's list in another order would fail.
        EXPECT_EQ(KyxGetInt(pins[i], PinLayout(), "object id"), r1_->Pins()[i]->GetSerial());
    }
    EXPECT_EQ(Call("GetNextSymbolPin"), Kyx::kNoWalk);
    EXPECT_EQ(Call("GetFirstSymbolPin", Ref("R2")), Kyx::kNotFound);
}

// --- attributes ---

TEST_F(SchKyxQueries, ASymbolsAttributesAreAllOfItsOwnAndTheirEndRepeats) {
    std::vector<std::string> expected;
    // The expected values are read from the symbol itself, so the test does not depend on which
    // attributes the fixture gives R1. The check that there are some keeps two empty lists from
    // passing as equal.
    for (const Attr* attr : r1_->GetAttributes()->Attributes()) {
        expected.push_back(attr->GetValue());
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Names("GetFirstSymAttribute", "GetNextSymAttribute", Kyx::kAttributeRecord,
                    AttributeLayout(), "value", Ref("R1")),
              expected);
    // Names has already received one kNoMoreItems; a second one shows that the list is kept at its
    // end and not dropped.
    EXPECT_EQ(Call("GetNextSymAttribute"), Kyx::kNoMoreItems);

    // The session's end takes the list away.
    ASSERT_EQ(Close(), Kyx::kDone);
    ASSERT_EQ(Open(), Kyx::kDone);
    EXPECT_EQ(Call("GetNextSymAttribute"), Kyx::kNoWalk);
}

TEST_F(SchKyxQueries, AComponentsAttributesStartWithItsReferenceWithoutThePart) {
    CmpInst* u1 = Nets().FindComponentByName("U1");
    ASSERT_NE(u1, nullptr);
    // The attribute is added to the component and not to its symbol, and it is expected as the
    // last value. After AddAttr succeeds the component holds the raw pointer, so the test does not
    // delete it.
    auto* library = new Attr();
    library->SetName("Maker");
    library->SetValue("ACME");
    ASSERT_TRUE(u1->AddAttr(library));

    ASSERT_EQ(Call("GetFirstCompAttribute", Ref("U1")), Kyx::kDone);
    EXPECT_EQ(Int(Kyx::kAttributeRecord, AttributeLayout(), "component id"), u1->GetSerial());
    std::vector<std::string> values{Text(Kyx::kAttributeRecord, AttributeLayout(), "value")};
    while (Call("GetNextCompAttribute") == Kyx::kDone) {
        values.push_back(Text(Kyx::kAttributeRecord, AttributeLayout(), "value"));
    }
    ASSERT_FALSE(values.empty());
    // The symbol's own reference is U1:A; the walk gives the component's, with the part taken off.
    EXPECT_EQ(values.front(), "U1");
    EXPECT_EQ(values.back(), "ACME");
    // The placed symbol itself keeps its part.
    EXPECT_EQ(u1_->GetRefDes().value_or(""), "U1:A");

    // The copy goes with its walk, whether a new walk or the session's end replaces it.
    ASSERT_EQ(Call("GetFirstCompAttribute", Ref("U1")), Kyx::kDone);
    // The second first call comes while the walk of U1 is still running, and must answer from R1
    // at once.
    ASSERT_EQ(Call("GetFirstCompAttribute", Ref("R1")), Kyx::kDone);
    EXPECT_EQ(Text(Kyx::kAttributeRecord, AttributeLayout(), "value"), "R1");
    ASSERT_EQ(Close(), Kyx::kDone);
    EXPECT_EQ(Call("GetNextCompAttribute"), Kyx::kNoWalk);
}

// --- the nets of a bus ---

TEST_F(SchKyxQueries, ABusGivesEachOfItsNetsOnceInIncreasingOrderWhateverItsNamesCase) {
    // Two more entries: D0 again, and CLK, whose number is below the D nets' though its entry
    // comes last.
    BusNet* data = Nets().FindBusNetByName("DATA");
    ASSERT_NE(data, nullptr);
    test::SchSheetBuilder onLogic(2);
    onLogic.SetDerivation(false);
    const int32_t clk = test::SchSheetBuilder::NetId("CLK");
    const int32_t d0 = test::SchSheetBuilder::NetId("D0");
    const int32_t d1 = test::SchSheetBuilder::NetId("D1");
    // These two checks make the ordering visible. With CLK numbered below D0 and D0 below D1,
    // while the entry of CLK is added last, a list in order of entry would differ from the sorted
    // one expected below.
    ASSERT_LT(clk, d0);
    ASSERT_LT(d0, d1);
    ASSERT_NE(onLogic.Entry(test::SchSheetBuilder::Mil(1000, 2500), 0, data->GetIndex(), d0),
              nullptr);
    ASSERT_NE(onLogic.Entry(test::SchSheetBuilder::Mil(1000, 2800), 0, data->GetIndex(), clk),
              nullptr);

    std::vector<int32_t> ids;
    // The bus is called DATA; asking for "data" finds it, unlike component references, which are
    // compared exactly.
    for (const std::vector<uint8_t>& record :
         Walk("GetFirstBusNet", "GetNextBusNet", Kyx::kNetRecord, BusName("data"))) {
        ids.push_back(KyxGetInt(record, NetLayout(), "net id"));
    }
    // The second entry of D0 must not give a second record: four entries or more lead to three
    // nets.
    EXPECT_EQ(ids, (std::vector<int32_t>{clk, d0, d1}));
    EXPECT_EQ(Call("GetNextBusNet"), Kyx::kNoWalk);
}

TEST_F(SchKyxQueries, AFailingBusLookUpLeavesTheEarlierListEmpty) {
    const struct {
        const char* name;
        Params params;
        int32_t code;
    } cases[] = {
        {"25 characters", BusName(std::string(25, 'D')), SchKyx::kTooLong},
        {"unknown bus", BusName("ADDR"), Kyx::kNoMoreItems},
        {"missing", {}, Kyx::kMissingParameter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good walk is started before each failing one, so that there is a list to lose. Even a
        // missing parameter ends it, in contrast to the symbol walk of a component, which survives
        // a failed look-up.
        ASSERT_EQ(Call("GetFirstBusNet", BusName("DATA")), Kyx::kDone);
        EXPECT_EQ(Call("GetFirstBusNet", c.params), c.code);
        EXPECT_EQ(Call("GetNextBusNet"), Kyx::kNoWalk);
    }
    // 21 bytes with the terminator is the longest name read.
    EXPECT_EQ(Call("GetFirstBusNet", BusName(std::string(20, 'D'))), Kyx::kNoMoreItems);
}

// --- the next functions without a walk ---

TEST_F(SchKyxQueries, EveryNextAnswersNoWalkBeforeItsFirstAndAfterItsEnd) {
    const struct {
        const char* first;
        const char* next;
        Params params;
    } walks[] = {
        {"GetFirstComponent", "GetNextComponent", {}},
        {"GetFirstCompSymbol", "GetNextCompSymbol", Ref("R1")},
        {"GetFirstCompPin", "GetNextCompPin", Ref("R1")},
        {"GetFirstSymbolPin", "GetNextSymbolPin", Ref("R1")},
        {"GetFirstBusNet", "GetNextBusNet", BusName("DATA")},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.next);
        // Each row's next function must have no walk yet, although the rows before it have run
        // theirs: the walks do not share a position.
        EXPECT_EQ(Call(w.next), Kyx::kNoWalk);
        int32_t code = Call(w.first, w.params);
        ASSERT_EQ(code, Kyx::kDone);
        int calls = 0;
        // The counter stops after 99 next calls. A walk that never ended would then leave the code
        // at kDone and fail the check below instead of hanging the test.
        while (code == Kyx::kDone && ++calls < 100) {
            code = Call(w.next);
        }
        EXPECT_EQ(code, Kyx::kNoMoreItems);
        EXPECT_EQ(Call(w.next), Kyx::kNoWalk);
    }
    // The symbol attribute walk is missing only before its first call.
    EXPECT_EQ(Call("GetNextSymAttribute"), Kyx::kNoWalk);
}

}  // namespace
