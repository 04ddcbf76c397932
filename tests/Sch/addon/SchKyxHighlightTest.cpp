// The schematic's highlight functions on the small schematic: each takes only the objects its
// record describes, answers the refreshed record, checks the colour, and tells the
// cross-probing partner what it highlighted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Sch/objects/Junction.h"
#include "cmn/view/HighlightTool.h"
#include "tests/Sch/addon/SchKyxFixture.h"

namespace test {
namespace {

// Hears what the cross-probing partner would be told.
class RecordingPartner : public HighlightTopicObj {
public:
    // Keeps each notice in the order it arrives, so a test can compare the whole list and catch a
    // missing, repeated or extra one.
    bool ObjectHighlighted(DrawObj* object, uint8_t code) override {
        objects.emplace_back(object, code);
        return true;
    }
    // The objects belong to the design, not to this list; a test clears it before the call it
    // wants to look at.
    std::vector<std::pair<DrawObj*, uint8_t>> objects;
};

// A pair of functions and the record they take.
struct Kind {
    // The end of the function name: "Wire" becomes "HighlightWire" or "UnHighlightWire", and the
    // fixture's Call puts "KYX_T" in front.
    const char* name;
    SchKyxRecord record;
};

class SchKyxHighlight : public SchKyxTest {
protected:
    void SetUp() override {
        SchKyxTest::SetUp();
        Start();
        // The topic being replaced is kept so that TearDown can put it back.
        previous_ = SetHighlightTopic(&partner_);
    }
    void TearDown() override {
        // The partner is a member of this fixture, so it has to be unhooked before it dies, and
        // here also before the base class shuts the viewer down.
        SetHighlightTopic(previous_);
        SchKyxTest::TearDown();
    }

    static const KyxRecordLayout& Layout(const Kind& kind) { return SchKyxLayout(kind.record); }
    // The function's record naming the object.
    static std::vector<uint8_t> Naming(const Kind& kind, const DrawObj* object) {
        // Only the object id is filled in, so the object has to be found by its serial number
        // alone.
        return Record(Layout(kind), {{"object id", object->GetSerial()}});
    }
    int32_t Highlight(const Kind& kind, const DrawObj* object, int32_t colour) {
        return Call(
            std::string("Highlight") + kind.name,
            KyxArgs().Bytes(Layout(kind).parameterId, Naming(kind, object)).Int(18, colour));
    }

    RecordingPartner partner_;
    HighlightTopicObj* previous_ = nullptr;
};

const Kind kBus{"Bus", SchKyxRecord::Bus};
const Kind kPin{"Pin", SchKyxRecord::Pin};
const Kind kPort{"Port", SchKyxRecord::Port};
const Kind kSymbol{"Symbol", SchKyxRecord::Symbol};
const Kind kWire{"Wire", SchKyxRecord::Wire};

TEST_F(SchKyxHighlight, EachFunctionHighlightsTheObjectsItsRecordDescribesAndAnswersTheirRecord) {
    Pin* pin = r1_->Pins().front();
    // The net wire and the bus are both Wire objects, and the Wire and Bus functions each take
    // either of them.
    const std::vector<std::pair<Kind, DrawObj*>> taken = {
        {kWire, clk_}, {kWire, bus_},  {kBus, bus_},   {kBus, clk_},
        {kPin, pin},   {kPort, port_}, {kSymbol, u1_},
    };
    // The seven rows use colours 1 to 7, so a colour left over from the row before cannot pass for
    // the new one.
    uint8_t colour = 1;
    for (const auto& [kind, object] : taken) {
        SCOPED_TRACE(std::string(kind.name) + " of kind " + std::to_string(object->GetKind()));
        partner_.objects.clear();
        ASSERT_EQ(Highlight(kind, object, colour), Kyx::kDone);
        EXPECT_EQ(object->GetHighlightColor(0), colour);
        EXPECT_EQ(Int(Layout(kind).parameterId, Layout(kind), "object id"), object->GetSerial());
        EXPECT_EQ(Int(Layout(kind).parameterId, Layout(kind), "highlight colour"), colour);
        // Comparing the whole list requires exactly one notice, with the object and the colour
        // just given.
        EXPECT_EQ(partner_.objects, (std::vector<std::pair<DrawObj*, uint8_t>>{{object, colour}}));

        // The unhighlight needs no colour.
        const std::vector<uint8_t> record = Naming(kind, object);
        ASSERT_EQ(Call(std::string("UnHighlight") + kind.name,
                       KyxArgs().Bytes(Layout(kind).parameterId, record)),
                  Kyx::kDone);
        EXPECT_EQ(object->GetHighlightColor(0), 0);
        EXPECT_EQ(Int(Layout(kind).parameterId, Layout(kind), "highlight colour"), 0);
        // Stays within 1 to 20 however many rows there are: 7 gives 8, and 20 wraps to 1, never to
        // 0, which means no highlight.
        colour = static_cast<uint8_t>(colour % 20 + 1);
    }
}

TEST_F(SchKyxHighlight, AnObjectOfAnotherKindIsNeitherHighlightedNorFilledAsTheFunctionsKind) {
    // The junction lies on the CLK wire, halfway between its ends at 1000 and 2000 mil.
    Junction* dot = SchSheetBuilder(1).Dot(SchSheetBuilder::Mil(1500, 3000));
    ASSERT_NE(dot, nullptr);
    // Each object is on the design and named by its real serial number, so only its kind can be
    // the reason for the refusal.
    const std::vector<std::pair<Kind, DrawObj*>> refused = {
        {kWire, port_},
        {kBus, r1_},
        {kPin, u1_},
        {kPin, clk_},
        {kPort, bus_},
        {kSymbol, clk_},
        {kSymbol, r1_->Pins().front()},
        {kWire, dot},
    };
    for (const auto& [kind, object] : refused) {
        SCOPED_TRACE(std::string(kind.name) + " of kind " + std::to_string(object->GetKind()));
        partner_.objects.clear();
        // Colour 5 is in range, which rules out a colour error as the answer.
        EXPECT_EQ(Highlight(kind, object, 5), Kyx::kNotFound);
        EXPECT_EQ(object->GetHighlightColor(0), 0);
        EXPECT_TRUE(Answer(Layout(kind).parameterId).empty());
        EXPECT_TRUE(partner_.objects.empty());
    }
}

TEST_F(SchKyxHighlight, TheColourRunsFromZeroToTwentyAndEveryCallMarksTheDesignChanged) {
    const std::vector<uint8_t> record = Naming(kSymbol, r1_);
    // No object has the id -7, so a well-formed record with a good colour still answers not found.
    const std::vector<uint8_t> nothing =
        Record(SchKyxLayout(SchKyxRecord::Symbol), {{"object id", -7}});
    // The rows run in order on the same R1, and the last column is its colour after the call: the
    // first row sets 20, the five refused rows must leave it, and the last clears it with 0.
    // Parameter 55 is the symbol record and 18 the colour.
    const struct {
        std::function<void(KyxArgs&)> write;
        int32_t code;
        uint8_t colour;
    } cases[] = {
        {[&](KyxArgs& a) { a.Bytes(55, record).Int(18, 20); }, Kyx::kDone, 20},
        {[&](KyxArgs& a) { a.Bytes(55, record).Int(18, 21); }, Kyx::kBadHighlightColour, 20},
        {[&](KyxArgs& a) { a.Bytes(55, record).Int(18, -1); }, Kyx::kBadHighlightColour, 20},
        {[&](KyxArgs& a) { a.Bytes(55, record); }, Kyx::kMissingParameter, 20},
        {[&](KyxArgs& a) { a.Int(18, 3); }, Kyx::kMissingParameter, 20},
        {[&](KyxArgs& a) { a.Bytes(55, nothing).Int(18, 3); }, Kyx::kNotFound, 20},
        {[&](KyxArgs& a) { a.Bytes(55, record).Int(18, 0); }, Kyx::kDone, 0},
    };
    for (const auto& c : cases) {
        // Both marks are reset before each row, so what is found afterwards comes from this call,
        // refused ones included.
        Design().SetModifiedFlag(false);
        Design().changed = 0;
        KyxArgs arguments;
        c.write(arguments);
        EXPECT_EQ(Call("HighlightSymbol", arguments), c.code);
        EXPECT_EQ(r1_->GetHighlightColor(0), c.colour);
        EXPECT_TRUE(Design().IsModified());
        EXPECT_NE(Design().changed, 0);
    }
}

}  // namespace
}  // namespace test
